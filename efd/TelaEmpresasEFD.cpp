/*
 * Adds to the export screen a panel where the user lists companies, one code per line, and gives
 * the period and the target path. The values come from a hand-off, which locks the inputs, or,
 * when the window shows with an empty list, from the session's company and today's date. Before a
 * run, verificaParametros copies the edits into the base's run parameters, checks them and writes
 * the listed companies under key 1, then looks up the assessment period, which needs the company
 * and dates settled by then. A failed check shows a message and throws ui::Abort, so the steps
 * after it do not run.
 */
#include "efd/TelaEmpresasEFD.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "routines/Rotinas.h"

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

namespace efd {

namespace {

// A company of the list, when the user may access it.
constexpr auto Q_Empresa = R"SQL(
SELECT codigo_empresa, concat('(', to_char(codigo_empresa, '09'), ') ', razao_social) AS razao_social, uf
  FROM KORVA_FIS.EMPRESA empresa
 WHERE empresa.codigo_empresa IN (SELECT codigo_empresa FROM korva.empresas_permitidas)
   AND codigo_empresa = CAST(:codigo_empresa AS numeric)
 ORDER BY razao_social
)SQL";

// The companies the user may access, for the lookup.
constexpr auto Q_EmpresasPermitidas = R"SQL(SELECT codigo_empresa AS "Empresa",
       concat('(', to_char(codigo_empresa, '09'), ') ', razao_social) AS "Razão Social", uf AS "UF"
  FROM KORVA_FIS.EMPRESA
 WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva.empresas_permitidas))SQL";

// The assessment period of the run's company and dates (its principal row, not an ST row of a state), for the
// records that read the period row.
constexpr auto Q_PeriodoDaEmpresa = R"SQL(
SELECT id_apuracao_icms
  FROM KORVA_FIS.APURACAO_ICMS
 WHERE codigo_empresa = :codigo_empresa
   AND tipo = 'P'
   AND data_inicial = :data_inicial
   AND data_final = :data_final
 ORDER BY id_apuracao_icms
 LIMIT 1
)SQL";

const QString semEmpresa = QStringLiteral("É necessário informar a empresa!");
const QString semArquivo = QStringLiteral("Por favor especifique o arquivo antes de continuar.");

// The widget is created as a child of `pai`, which deletes it under Qt's ownership, so the
// pointers kept by the screen are not freed here.
template <class T> T* componente(QWidget* pai, const char* nome, const QRect& onde) {
    auto* w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    w->setGeometry(onde);
    return w;
}

// The modifiers must be empty: F3 with Shift, Ctrl or Alt does not match.
bool teclaF3(const QKeyEvent* event) {
    return event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier;
}

// Does not return: the exception leaves the caller once the message is closed, so the checks that
// call it need no return of their own.
void recusa(ui::MessageKind tipo, const QString& mensagem) {
    ui::messageBox(tipo, mensagem);
    throw ui::Abort();
}

} // namespace

// The captions are set after montaPainel because retranslateUi writes to the labels created there.
// The class-qualified call names the version a constructor would reach anyway, since virtual calls
// made here do not go to a further derived class.
TelaEmpresasEFD::TelaEmpresasEFD(const ConfiguracaoTela& configuracao, const ConfiguracaoEmpresas& empresas,
                                 QWidget* AOwner)
    : TF_ExportacaoEFD(configuracao, AOwner), m_empresas(empresas) {
    cxdDataBase->setObjectName(QStringLiteral("cxDateEdit1"));
    montaPainel();
    TelaEmpresasEFD::retranslateUi();
}

TelaEmpresasEFD::~TelaEmpresasEFD() = default;

void TelaEmpresasEFD::montaPainel() {
    // The company list on the left, the period and the path on the right, above the block H group.
    auto* painel = componente<QWidget>(clientArea(), "PainelEmpresas", QRect());
    // The children are placed by absolute coordinates and give the panel no size of their own, so
    // its height is fixed. The list ends lowest, at 24 + 72 = 96; a taller child needs a larger
    // value here.
    painel->setFixedHeight(100);
    lblEmpresa = componente<QLabel>(painel, "Label1", QRect(8, 6, 200, 16));
    MemoEmpresa = componente<ui::Memo>(painel, "MemoEmpresa", QRect(8, 24, 420, 72));
    MemoEmpresa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b_empresa = componente<ui::SpeedButton>(painel, "b_empresa", QRect(432, 24, 24, 24));
    b_empresa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Label3 = componente<QLabel>(painel, "Label3", QRect(470, 6, 100, 16));
    Edit_Data_Inicial = componente<ui::DateEdit>(painel, "Edit_Data_Inicial", QRect(470, 24, 110, 24));
    Label2 = componente<QLabel>(painel, "Label2", QRect(586, 28, 12, 16));
    Edit_Data_Final = componente<ui::DateEdit>(painel, "Edit_Data_Final", QRect(602, 24, 110, 24));
    Label8 = componente<QLabel>(painel, "Label8", QRect(470, 52, 100, 16));
    Edit1 = componente<ui::Edit>(painel, "Edit1", QRect(470, 70, 440, 24));
    SpeedButton2 = componente<ui::SpeedButton>(painel, "SpeedButton2", QRect(914, 70, 24, 24));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Index 0 puts the panel above what the layout already holds. The cast is not checked at run
    // time, so the client area's layout must be a QVBoxLayout.
    static_cast<QVBoxLayout*>(clientArea()->layout())->insertWidget(0, painel);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension receives this one.
    SaveDialog1->setDefaultSuffix(QStringLiteral("TXT"));
    SaveDialog1->setNameFilters({QStringLiteral("Arquivo Texto (*.txt *.TXT)"), QStringLiteral("Todos (*)")});
    // The run replaces an existing file: no question of the dialog's own.
    SaveDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);

    Q_Empresa = new db::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    // Inside the class, plain Q_Empresa is the query object; the namespace is what selects the SQL
    // text of the same name.
    Q_Empresa->sql().setText(QString::fromUtf8(efd::Q_Empresa));

    // The list, the period and the path, then the block H group.
    setTabOrder(MemoEmpresa, Edit_Data_Inicial);
    setTabOrder(Edit_Data_Inicial, Edit_Data_Final);
    setTabOrder(Edit_Data_Final, Edit1);
    setTabOrder(Edit1, CheckBox2);
    painel->setProperty(ui::kOrdemTabExplicita, true);

    ui::connectGuarded(b_empresa, &QToolButton::clicked, this, [this] { b_empresaClick(b_empresa); });
    ui::connectGuarded(SpeedButton2, &QToolButton::clicked, this,
                       [this] { SpeedButton2Click(SpeedButton2); });
    // Without this option the two key handlers stay unconnected, and the buttons are the way to
    // the lookup and the save dialog.
    if (m_empresas.teclasF3) {
        ui::connectGuarded(MemoEmpresa, &ui::Memo::keyDown, this,
                           [this](QKeyEvent* event, bool* handled) { MemoEmpresaKeyDown(event, handled); });
        ui::connectGuarded(Edit1, &ui::CustomEdit::keyDown, this,
                           [this](QKeyEvent* event, bool* handled) { Edit1KeyDown(event, handled); });
    }
    // The base's block H steps take the period's dates from the run parameters: they follow the edits.
    ui::connectGuarded(Edit_Data_Inicial, &QLineEdit::textChanged, this,
                       [this] { v_DataInicial = Edit_Data_Inicial->date(); });
    ui::connectGuarded(Edit_Data_Final, &QLineEdit::textChanged, this,
                       [this] { v_DataFinal = Edit_Data_Final->date(); });
    Edit_Data_Final->setOnExit([this](QObject* sender) { Edit_Data_FinalExit(sender); });
}

// Usable only once montaPainel has created the four labels.
void TelaEmpresasEFD::retranslateUi() {
    TF_ExportacaoEFD::retranslateUi();
    lblEmpresa->setText(tr("Empresa"));
    Label3->setText(tr("Período"));
    Label2->setText(tr("a"));
    Label8->setText(tr("Salvar em"));
}

// Takes the company, period and path from the caller and locks them. The line added to the list
// keeps FormShow from putting its defaults over these values, and m_entregue keeps
// preencheEmpresas from replacing the run's company with the first one listed.
void TelaEmpresasEFD::preencheExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial,
                                            const QDate& dataFinal, const QString& caminhoArquivo) {
    TF_ExportacaoEFD::preencheExportacaoEFD(CodigoEmpresa, dataInicial, dataFinal, caminhoArquivo);
    MemoEmpresa->appendPlainText(QString::number(CodigoEmpresa));
    Edit_Data_Inicial->setDate(dataInicial);
    Edit_Data_Final->setDate(dataFinal);
    cxdDataBase->setDate(dataFinal);
    Edit1->setText(caminhoArquivo);
    m_entregue = true;
    HabilitarParametros(false);
}

// Locks or unlocks the inputs in two ways: the list and the path turn read-only, so their text can
// still be scrolled and selected, while the dates and buttons are disabled. The state is kept in
// m_habilitados because chkRegistroH010Click has to restore it later.
void TelaEmpresasEFD::HabilitarParametros(bool a) {
    m_habilitados = a;
    const QPalette::ColorRole fundo = a ? QPalette::Base : QPalette::Button;
    MemoEmpresa->setReadOnly(!a);
    Edit1->setReadOnly(!a);
    pintaFundo(MemoEmpresa, fundo);
    pintaFundo(Edit1, fundo);
    // The casts give the braced list a single element type; the loop could not deduce one from the
    // different pointer types.
    for (QWidget* w : {static_cast<QWidget*>(b_empresa), static_cast<QWidget*>(Edit_Data_Inicial),
                       static_cast<QWidget*>(Edit_Data_Final), static_cast<QWidget*>(SpeedButton2)})
        w->setEnabled(a);
}

// An empty list is the sign that nothing was handed over. The defaults go in before the base's own
// FormShow runs, and the focus is set after it, so the base's step cannot move it away from the
// list.
void TelaEmpresasEFD::FormShow(QObject* Sender) {
    // Opened without a hand-off: the session's company and today, editable.
    if (MemoEmpresa->toPlainText().isEmpty()) {
        const QVariant atual = BuscaEmpresaAtual();
        // A provisional value: preencheEmpresas replaces it with the first company listed when the
        // parameters are checked.
        v_CodigoEmpresa = atual.toInt();
        MemoEmpresa->appendPlainText(atual.toString());
        const QDate hoje = QDate::currentDate();
        Edit_Data_Inicial->setDate(hoje);
        Edit_Data_Final->setDate(hoje);
        cxdDataBase->setDate(hoje);
        for (QWidget* w : {static_cast<QWidget*>(MemoEmpresa), static_cast<QWidget*>(Edit_Data_Inicial),
                           static_cast<QWidget*>(Edit_Data_Final), static_cast<QWidget*>(cxdDataBase)}) {
            w->setEnabled(true);
            pintaFundo(w, QPalette::Base);
        }
    }
    TF_ExportacaoEFD::FormShow(Sender);
    MemoEmpresa->setFocus(Qt::OtherFocusReason);
}

// Each pick is appended as a new line, so several companies are chosen by repeating the lookup. A
// null result leaves the list as it was.
void TelaEmpresasEFD::b_empresaClick(QObject*) {
    if (MemoEmpresa->isEnabled() && MemoEmpresa->isVisible())
        MemoEmpresa->setFocus(Qt::OtherFocusReason);
    const QVariant empresa =
        F_PesquisaGlobal5->Open(QString::fromUtf8(Q_EmpresasPermitidas), 1, 2, 2, pgWordSearch, QString());
    if (!empresa.isNull())
        MemoEmpresa->appendPlainText(empresa.toString());
}

// Suggests a name from the month of the initial date: 15/03/2012 is formatted with the month at
// positions 3 and 4, which gives "03" and the file EFD-03.txt. The path edit changes only when the
// dialog is accepted with a file selected.
void TelaEmpresasEFD::SpeedButton2Click(QObject*) {
    const QString mes = Edit_Data_Inicial->date().toString(QStringLiteral("dd/MM/yyyy")).mid(3, 2);
    SaveDialog1->setDirectory(QDir::homePath());
    SaveDialog1->selectFile(QStringLiteral("EFD-") + mes + QStringLiteral(".txt"));
    if (ui::showModal(SaveDialog1) != ui::ModalResult::Ok || SaveDialog1->selectedFiles().isEmpty())
        return;
    Edit1->setText(SaveDialog1->selectedFiles().constFirst());
}

// F3 acts only through an enabled button: a locked list or path takes no company and no path.
void TelaEmpresasEFD::MemoEmpresaKeyDown(QKeyEvent* event, bool*) {
    if (teclaF3(event) && b_empresa->isEnabled())
        b_empresaClick(b_empresa);
}

void TelaEmpresasEFD::Edit1KeyDown(QKeyEvent* event, bool*) {
    if (teclaF3(event) && SpeedButton2->isEnabled())
        SpeedButton2Click(SpeedButton2);
}

// Copies the final date into the base date when the user leaves the field. Setting the date from
// code does not pass through here, so the hand-off and FormShow set both edits themselves.
void TelaEmpresasEFD::Edit_Data_FinalExit(QObject*) {
    if (cxdDataBase->isEnabled())
        cxdDataBase->setDate(Edit_Data_Final->date());
}

void TelaEmpresasEFD::chkRegistroH010Click(QObject* Sender) {
    // The base runs first because what it does to the inputs is corrected below.
    TF_ExportacaoEFD::chkRegistroH010Click(Sender);
    // The editor's load step disables the list and the period; switching the editor gives them back, but
    // never unlocks what the hand-off locked.
    MemoEmpresa->setEnabled(true);
    // The list is enabled even after a hand-off, since its lock is the read-only flag, which is
    // not touched here; only its colour has to follow m_habilitados. The dates are locked by being
    // disabled, so theirs is the enabled state itself.
    pintaFundo(MemoEmpresa, m_habilitados ? QPalette::Base : QPalette::Button);
    for (QWidget* w : {static_cast<QWidget*>(Edit_Data_Inicial), static_cast<QWidget*>(Edit_Data_Final)}) {
        w->setEnabled(m_habilitados);
        pintaFundo(w, m_habilitados ? QPalette::Base : QPalette::Button);
    }
}

// Both ends of the period must lie within the window, limits included, and a limit that is not a
// valid date is not tested. With a window starting on 01/01/2012, a period from 20/12/2011 to
// 05/01/2012 is refused with the `antes` message because its first day falls outside.
void TelaEmpresasEFD::verificaJanela() const {
    const JanelaDatas& j = m_empresas.janela;
    const QDate inicio = Edit_Data_Inicial->date();
    const QDate fim = Edit_Data_Final->date();
    if (j.inicio.isValid() && (fim < j.inicio || inicio < j.inicio))
        recusa(ui::MessageKind::Warning, j.antes);
    if (j.fim.isValid() && (fim > j.fim || inicio > j.fim))
        recusa(ui::MessageKind::Warning, j.depois);
}

// Rebuilds key 1 from the list, in line order and skipping blank lines. Lines "3", "" and "7"
// store 3 and 7 and, without a hand-off, make 3 the run's company. A bad line aborts with the
// earlier ones already stored; the clearing at the start removes them on the next attempt.
void TelaEmpresasEFD::preencheEmpresas() {
    LimpaClausulaIN(1);
    std::optional<int> primeira;
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    const QStringList linhas = MemoEmpresa->toPlainText().split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        const QString codigo = linha.trimmed();
        if (codigo.isEmpty())
            continue;
        // A line that is no number names no company either.
        bool existe = false;
        // The digits are tested before the query because its text is cast to numeric: "3a" would
        // raise a database error instead of the message below.
        if (numero.match(codigo).hasMatch()) {
            Q_Empresa->close();
            Q_Empresa->paramByName(QStringLiteral("codigo_empresa")).setAsString(codigo);
            Q_Empresa->open();
            // The query reads only companies the user may access, so an existing company outside
            // that set gets the same message as an unknown one.
            existe = !Q_Empresa->isEmpty();
        }
        if (!existe) {
            ui::messageBox(ui::MessageKind::Error,
                           QStringLiteral("Empresa (") + linha + QStringLiteral(") não cadastrada!"));
            if (MemoEmpresa->isEnabled() && MemoEmpresa->isVisible())
                MemoEmpresa->setFocus(Qt::OtherFocusReason);
            throw ui::Abort();
        }
        // Read while the query is still open on this line's row; the next number closes it.
        const double empresa = Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asFloat();
        InsereClausulaIN(1, empresa);
        if (!primeira)
            primeira = int(empresa);
    }
    Q_Empresa->close();
    // After a hand-off the run stays with the company it was given, even if another one comes
    // first in the list.
    if (!m_entregue && primeira)
        v_CodigoEmpresa = *primeira;
}

// Returns with the run parameters and key 1 filled, or throws at the first check that fails. The
// dates are stored before the window is tested, and the companies are stored before the path is
// tested, so an abort can leave those already changed.
void TelaEmpresasEFD::verificaParametros() {
    v_DataInicial = Edit_Data_Inicial->date();
    v_DataFinal = Edit_Data_Final->date();
    verificaJanela();
    if (MemoEmpresa->toPlainText().isEmpty()) {
        ui::messageBox(ui::MessageKind::Error, semEmpresa);
        if (MemoEmpresa->isEnabled() && MemoEmpresa->isVisible())
            MemoEmpresa->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    preencheEmpresas();
    if (Edit1->text().isEmpty())
        recusa(ui::MessageKind::Information, semArquivo);
    // The hand-off stores the file from the trimmed path.
    v_caminhoArquivo = Edit1->text().trimmed();
    // Comes after preencheEmpresas, which may have changed the company this lookup uses.
    v_idApuracaoIcms = periodoDaEmpresa();
}

// Both dates must equal those of the stored period: with an assessment from 01/03 to 31/03, a run
// from 01/03 to 15/03 finds none and gets 0. If several rows match, the lowest id is taken.
int TelaEmpresasEFD::periodoDaEmpresa() const {
    db::Query q;
    q.sql().setText(QString::fromUtf8(Q_PeriodoDaEmpresa));
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(v_CodigoEmpresa);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(v_DataInicial);
    q.paramByName(QStringLiteral("data_final")).setAsDate(v_DataFinal);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

// Replaces the base's "empresa" value but does not add one: when the base's map lacks the key, it
// stays absent. The company goes in as text, though the member is an integer.
QVariantMap TelaEmpresasEFD::valoresDaExecucao() const {
    QVariantMap v = TF_ExportacaoEFD::valoresDaExecucao();
    // Block H's stored list is the company's handed over, with or without the editor.
    if (v.contains(QStringLiteral("empresa")))
        v.insert(QStringLiteral("empresa"), QString::number(v_CodigoEmpresa));
    return v;
}

} // namespace efd
