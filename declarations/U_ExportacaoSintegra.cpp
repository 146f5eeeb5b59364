/*
 * Writes a company's Sintegra file for one period from the options on the form, together with two
 * text files that list inconsistent record 54 and record 71 rows. The generate button copies the
 * options into an Execucao, which the later steps share, and registers a check and a post-commit
 * step before the run starts. abreConsultas then opens the main queries in an order that matters,
 * because some results feed later queries. geraArquivo walks the rows in layout order and adds the
 * state blocks. The record 90 totals come last, since they need the counts gathered on the way.
 */
#include "declarations/U_ExportacaoSintegra.h"

#include "declarations/ConfiguracaoDeclaracoes.h"
#include "declarations/ExecucaoDeclaracao.h"
#include "declarations/U_ExportacaoSintegraSql.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"
#include "routines/GravarRegistro.h"
#include "routines/Rotinas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <algorithm>
#include <functional>

// Bare file names, joined to the folder of the Sintegra file where the side files are created,
// removed and opened. Changing a name here leaves side files written under the old name where none
// of these places look.
const QString TF_ExportacaoSintegra::ArquivoInconsistencia54 =
    QStringLiteral("Inconsistência Registro54.txt");
const QString TF_ExportacaoSintegra::ArquivoInconsistencia71 =
    QStringLiteral("Inconsistência Registro71.txt");

namespace {

// Compared with QString::size(), so it counts characters of the text before it is encoded.
constexpr int TamanhoLinha = 126;

// Records whose GRF switch is 1 in GRF mode (their entries then only the GRF-flagged ones); every other
// record query takes 1 outside GRF mode and gives rows only then.
const char* const RegistrosFiltroGRF[] = {"Q_Registro50", "Q_Registro51", "Q_Registro54", "Q_Registro75"};

// The text of the current row's columns de to ate (inclusive), as the query formatted them.
QString campos(const db::Dataset& q, int de, int ate) {
    // Columns are zero-based and joined without a separator, so the SQL has to deliver each one at
    // its full layout width. For example, campos(q, 0, 4) joins five columns.
    QString texto;
    for (int i = de; i <= ate; ++i)
        texto += db::valueToText(q.field(i).value());
    return texto;
}

// One line of the file: a CR, LF or TAB inside a field is written as a blank, and a line that is not 126
// characters stops the run before it shifts the fields of a record.
void gravaLinha(ArquivoTexto& arquivo, const QString& registro, QString linha) {
    // The replacement is one character for one, so it cannot change the length tested below. The
    // line is taken by value, which leaves the caller's text as it was.
    for (QChar& c : linha)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    // The record name and the offending line go into the message so that the faulty query can be
    // found. The exception leaves before writeLine, so the bad line is not written.
    if (linha.size() != TamanhoLinha)
        throw declaracoes::ErroLeiauteRegistro(
            QStringLiteral("Registro %1: a linha \"%2\" tem %3 caracteres, o leiaute pede %4.")
                .arg(registro, linha)
                .arg(linha.size())
                .arg(TamanhoLinha)
                .toStdString());
    arquivo.writeLine(linha);
}

// The number of rows a record query reports in its REGISTRO<n> column; 0 without rows.
int contagem(db::Query* q, const QString& coluna) {
    // A query that was not opened counts as zero rather than failing on the field access below.
    if (!q->isOpen() || q->isEmpty())
        return 0;
    // Writing the rows has left the cursor past the last one, so it has to go back to a row before
    // the column can be read.
    q->first();
    return q->fieldByName(coluna).asInteger();
}

// Cuts or pads with blanks on the right to exactly tamanho characters: "ABC" with 5 becomes "ABC"
// and two blanks, "ABCDEF" with 5 becomes "ABCDE".
QString texto(const QString& valor, int tamanho) {
    return valor.left(tamanho).leftJustified(tamanho, u' ');
}

} // namespace

// The state of one press of the generate button.
struct TF_ExportacaoSintegra::Execucao {
    // Both switches hold "S" or "N" and go unchanged into the SAIDA and ENTRADA parameters of the
    // queries that have them.
    QString saida;
    QString entrada;
    bool grf = false;
    bool tipo5475 = false;
    bool tipo74 = false;
    bool ms = false;
    QDate dataBase;
    // Stays "N" until the record 74 query has returned rows. abreConsultas passes it to queries
    // with an INVENTARIO parameter at the moment each is opened.
    QString inventario = QStringLiteral("N");
    // These four counters are raised as lines are written. The other records take their totals
    // from a column of their own query, see gravaTotais.
    int registro54 = 0;
    int registro74 = 0;
    int registro75 = 0;
    int registro88 = 0;
    // The 88-SF line, read from the installation settings before the file is created.
    QString linha88SF;
    // The side files of this run; each takes its place only with the committed Sintegra file.
    QString pasta;
    // Both pointers stay null until the first inconsistency is found. After the commit, null
    // therefore means that this run had nothing to report for that record.
    std::unique_ptr<ArquivoTexto> lateral54;
    std::unique_ptr<ArquivoTexto> lateral71;
};

TF_ExportacaoSintegra::TF_ExportacaoSintegra(QWidget* parent) : TF_Print_Form5(parent) {
    setObjectName(QStringLiteral("F_ExportacaoSintegra"));
    // Generation runs from the base's B_Visualiza button, which retranslateUi relabels, so the
    // print button has no use on this form.
    B_Imprime->setVisible(false);

    auto* grade = new QGridLayout(clientArea());
    tpArquivo = new ui::RadioGroup(clientArea());
    tpArquivo->setObjectName(QStringLiteral("tpArquivo"));
    tpArquivo->setColumns(3);
    grade->addWidget(tpArquivo, 0, 0, 1, 3);

    auto* labelUf = new QLabel(clientArea());
    // This label is no member, so retranslateUi finds it again by object name. Renaming it here
    // alone would leave it without text; the same goes for Label2 further down.
    labelUf->setObjectName(QStringLiteral("Label1"));
    Edit1 = new ui::Edit(clientArea());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(2);
    Edit1->setMaximumWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    labelUf->setBuddy(Edit1);
    grade->addWidget(labelUf, 1, 0);
    grade->addWidget(Edit1, 1, 1, Qt::AlignLeft);

    CheckBox1 = new ui::CheckBox(clientArea());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new ui::CheckBox(clientArea());
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new ui::CheckBox(clientArea());
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    grade->addWidget(CheckBox1, 2, 0);
    grade->addWidget(CheckBox2, 2, 1);
    grade->addWidget(CheckBox3, 2, 2);

    Label7 = new QLabel(clientArea());
    Label7->setObjectName(QStringLiteral("Label7"));
    Edit_Data_Base = new ui::DateEdit(clientArea());
    Edit_Data_Base->setObjectName(QStringLiteral("Edit_Data_Base"));
    Label7->setBuddy(Edit_Data_Base);
    Label7->setVisible(false);
    Edit_Data_Base->setVisible(false);
    grade->addWidget(Label7, 3, 0);
    grade->addWidget(Edit_Data_Base, 3, 1);

    rdgCodigoOperacao = new ui::RadioGroup(clientArea());
    rdgCodigoOperacao->setObjectName(QStringLiteral("rdgCodigoOperacao"));
    grade->addWidget(rdgCodigoOperacao, 4, 0, 1, 3);

    auto* labelFinalidade = new QLabel(clientArea());
    labelFinalidade->setObjectName(QStringLiteral("Label2"));
    ComboBox1 = new ui::ComboBox(clientArea());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    labelFinalidade->setBuddy(ComboBox1);
    grade->addWidget(labelFinalidade, 5, 0);
    grade->addWidget(ComboBox1, 5, 1);

    b_Inconsistencia = new ui::SpeedButton(ToolBar1);
    b_Inconsistencia->setObjectName(QStringLiteral("b_Inconsistencia"));
    QFont negrito = b_Inconsistencia->font();
    negrito.setBold(true);
    b_Inconsistencia->setFont(negrito);
    b_Inconsistencia->setStyleSheet(QStringLiteral("color: navy"));
    ToolBar1->insertWidget(ToolBar1->indexOf(ToolButton1), b_Inconsistencia);

    // The name given to each query also matters at run time: abreConsultas compares objectName()
    // with RegistrosFiltroGRF to choose the value of the GRF parameter.
    Q_Registro10 = novaQuery(this, "Q_Registro10", sintegra_sql::Q_Registro10);
    Q_Registro11 = novaQuery(this, "Q_Registro11", sintegra_sql::Q_Registro11);
    Q_Registro50 = novaQuery(this, "Q_Registro50", sintegra_sql::Q_Registro50);
    Q_Registro51 = novaQuery(this, "Q_Registro51", sintegra_sql::Q_Registro51);
    Q_Registro53 = novaQuery(this, "Q_Registro53", sintegra_sql::Q_Registro53);
    Q_Registro54 = novaQuery(this, "Q_Registro54", sintegra_sql::Q_Registro54);
    Q_Registro61 = novaQuery(this, "Q_Registro61", sintegra_sql::Q_Registro61);
    Q_Registro70 = novaQuery(this, "Q_Registro70", sintegra_sql::Q_Registro70);
    Q_Registro71 = novaQuery(this, "Q_Registro71", sintegra_sql::Q_Registro71);
    Q_Registro74 = novaQuery(this, "Q_Registro74", sintegra_sql::Q_Registro74);
    Q_Registro75 = novaQuery(this, "Q_Registro75", sintegra_sql::Q_Registro75);
    Q_Registro76 = novaQuery(this, "Q_Registro76", sintegra_sql::Q_Registro76);
    Q_Registro77 = novaQuery(this, "Q_Registro77", sintegra_sql::Q_Registro77);
    Q_Registro85 = novaQuery(this, "Q_Registro85", sintegra_sql::Q_Registro85);
    Q_Registro86 = novaQuery(this, "Q_Registro86", sintegra_sql::Q_Registro86);
    Q_Registro88_01 = novaQuery(this, "Q_Registro88_01", sintegra_sql::Q_Registro88_01);
    Q_Registro88_02 = novaQuery(this, "Q_Registro88_02", sintegra_sql::Q_Registro88_02);
    Q_Registro88ST = novaQuery(this, "Q_Registro88ST", sintegra_sql::Q_Registro88ST);
    Q_Registro88SemMovimento = novaQuery(this, "Q_Registro88SemMovimento", sintegra_sql::Q_Registro88SemMovimento);
    Q_Registro88EC = novaQuery(this, "Q_Registro88EC", sintegra_sql::Q_Registro88EC);
    Q_Registro88C = novaQuery(this, "Q_Registro88C", sintegra_sql::Q_Registro88C);
    Q_Registro88D = novaQuery(this, "Q_Registro88D", sintegra_sql::Q_Registro88D);
    Q_Registro88E = novaQuery(this, "Q_Registro88E", sintegra_sql::Q_Registro88E);
    Q_Registro88T = novaQuery(this, "Q_Registro88T", sintegra_sql::Q_Registro88T);
    Q_Registro88M = novaQuery(this, "Q_Registro88M", sintegra_sql::Q_Registro88M);
    Q_Registro90 = novaQuery(this, "Q_Registro90", sintegra_sql::Q_Registro90);

    ui::connectGuarded(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    ui::connectGuarded(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    // textEdited fires for typing but not for setText, so the handler does not trigger itself.
    // setText moves the cursor to the end, hence the saved position; without it, a letter typed in
    // front would throw the cursor behind the text.
    ui::connectGuarded(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = Edit1->cursorPosition();
        Edit1->setText(t.toUpper());
        Edit1->setCursorPosition(cursor);
    });
    ui::connectGuarded(b_Inconsistencia, &QToolButton::clicked, this, [this] { b_InconsistenciaClick(); });

    // The texts come first because they also fill the radio groups, and index 2 can be selected
    // only once the items exist. FormCreate runs last, as it changes CheckBox3, which must have
    // been created.
    TF_ExportacaoSintegra::retranslateUi();
    tpArquivo->setItemIndex(2);
    rdgCodigoOperacao->setItemIndex(2);
    FormCreate();
}

TF_ExportacaoSintegra::~TF_ExportacaoSintegra() = default;

void TF_ExportacaoSintegra::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Sintegra"));
    B_Visualiza->setText(tr("&Gerar Arquivo"));
    B_Visualiza->setToolTip(tr("Gera o arquivo"));
    B_Imprime->setText(QString());
    b_Inconsistencia->setText(tr("&Inconsistência"));
    // The selection is saved and put back around setItems, so that a change of language does not
    // lose the user's choice. The operation code and the purpose below are handled in the same
    // way.
    const int arquivo = tpArquivo->itemIndex();
    tpArquivo->setTitle(tr("Gerar Arquivos"));
    tpArquivo->setItems({tr("Entrada"), tr("Saída"), tr("Ambos")});
    tpArquivo->setItemIndex(arquivo);
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(tr("UF"));
    CheckBox1->setText(tr("Tipo 54, 75"));
    CheckBox2->setText(tr("Tipo 74"));
    CheckBox3->setText(tr("Tipo 88 GRF"));
    Label7->setText(tr("Data Base"));
    const int operacao = rdgCodigoOperacao->itemIndex();
    rdgCodigoOperacao->setTitle(tr("Código Operação"));
    rdgCodigoOperacao->setItems(
        {tr("1 - Interestaduais - Somente Operações Sujeitas ao Regime de Substituição Tributária."),
         tr("2 - Interestaduais - Operações com ou sem Substituição Tributária."),
         tr("3 - Totalidade das Operações do Informante")});
    rdgCodigoOperacao->setItemIndex(operacao);
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label2")))
        l->setText(tr("Finalidade"));
    const int finalidade = ComboBox1->currentIndex();
    ComboBox1->setItems({tr("1 - Normal"), tr("2 - Retificação")});
    ComboBox1->setCurrentIndex(finalidade);
}

// Takes the same path as the button, so the options are whatever the widgets hold at that moment.
// FormShow is not called from here, and its resets are not applied by this call.
void TF_ExportacaoSintegra::geraSemTela() {
    B_VisualizaClick(this);
}

void TF_ExportacaoSintegra::FormCreate() {
    // The base's creation step ran in its constructor; here the GRF option shows only where some entry
    // category is flagged for it.
    db::Query q;
    q.sql().add(QStringLiteral(" SELECT N.* "));
    q.sql().add(QStringLiteral(" FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA N "));
    q.sql().add(QStringLiteral(" WHERE N.REGISTRO_88_GRF=1 "));
    q.open();
    const bool temGRF = !q.isEmpty();
    // A run reads isChecked() and not the visibility, so a hidden box left ticked would still
    // switch GRF mode on.
    if (!temGRF)
        CheckBox3->setChecked(false);
    CheckBox3->setVisible(temGRF);
}

void TF_ExportacaoSintegra::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    ComboBox1->setCurrentIndex(0);
    b_Inconsistencia->setVisible(false);
    CheckBox2->setChecked(false);
    // Called directly because setChecked(false) emits no toggled signal when the box is already
    // clear, and the base date must be hidden in that case too.
    CheckBox2Click();
}

void TF_ExportacaoSintegra::CheckBox2Click() {
    Label7->setVisible(CheckBox2->isChecked());
    Edit_Data_Base->setVisible(CheckBox2->isChecked());
}

// GRF mode fixes the other options: no record 74, records 54 and 75 on, entries only. The boxes
// are set before they are disabled, and a run reads their state whether they are enabled or not.
// Clearing the box unlocks them but does not bring back the earlier choices; the direction goes to
// "Entrada" both ways.
void TF_ExportacaoSintegra::CheckBox3Click() {
    const bool grf = CheckBox3->isChecked();
    if (grf) {
        CheckBox2->setChecked(false);
        CheckBox1->setChecked(true);
    }
    CheckBox2->setEnabled(!grf);
    CheckBox1->setEnabled(!grf);
    tpArquivo->setItemIndex(0);
    tpArquivo->setEnabled(!grf);
}

void TF_ExportacaoSintegra::b_InconsistenciaClick() {
    // The folder is worked out from v_arquivo at the time of the click, not kept from the last
    // run.
    DiretorioSalvo = QFileInfo(v_arquivo.trimmed()).absolutePath();
    const struct {
        const QString& arquivo;
        const char* ausente;
    } laterais[] = {
        {ArquivoInconsistencia54, "Arquivo de Inconsistência do Registro54 não encontrado!"},
        {ArquivoInconsistencia71, "Arquivo de Inconsistência do Registro71 não encontrado!"},
    };
    // The two files are handled independently. If only one of them exists, it is opened and a
    // message reports the other as not found.
    for (const auto& l : laterais) {
        const QString caminho = QDir(DiretorioSalvo).filePath(l.arquivo);
        if (QFileInfo::exists(caminho))
            ui::abreComProgramaDoDesktop(caminho);
        else
            ui::messageBox(ui::MessageKind::Information, QString::fromUtf8(l.ausente));
    }
}

void TF_ExportacaoSintegra::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);

    // The callbacks below capture this object by reference. It must outlive the whole run, so none
    // of them may be kept for use after this method returns.
    Execucao e;
    // Exit and entry switches of "Entrada", "Saída", "Ambos".
    static const char* const saida[] = {"N", "S", "S"};
    static const char* const entrada[] = {"S", "N", "S"};
    // An index outside the tables is pulled to the nearest end: -1 is read as 0, "Entrada", which
    // gives saida "N" and entrada "S".
    const int direcao = qBound(0, tpArquivo->itemIndex(), 2);
    e.saida = QLatin1String(saida[direcao]);
    e.entrada = QLatin1String(entrada[direcao]);
    e.grf = CheckBox3->isChecked();
    e.tipo5475 = CheckBox1->isChecked();
    e.tipo74 = CheckBox2->isChecked();
    // The company's own state decides on the Mato Grosso do Sul block, not the UF typed in Edit1,
    // which only goes to the queries as a parameter.
    e.ms = v_uf_empresa.trimmed().toUpper() == QLatin1String("MS");
    e.dataBase = Edit_Data_Base->date();
    e.pasta = QFileInfo(v_arquivo.trimmed()).absolutePath();

    // Windows-1252 stores a character in one byte, so a line that passes the 126-character check
    // also takes 126 bytes, not counting the line end. In UTF-8 an accented letter would take two.
    declaracoes::ExecucaoDeclaracao execucao(v_arquivo, {CodigoPagina::Windows1252, false});
    execucao.defineVerificacao([&] {
        // The base date is needed only for record 74, so an empty date does not stop a run without
        // it. Abort is thrown after the message has told the user what is missing.
        if (e.tipo74 && !e.dataBase.isValid()) {
            ui::messageBox(ui::MessageKind::Warning,
                           QStringLiteral("Informe a Data Base do inventário. Por favor, verifique!"));
            throw ui::Abort();
        }
        if (e.ms) {
            // In the record's order, so that the first missing setting is the one named.
            const ConfiguracaoDeclaracoes cfg = ConfiguracaoDeclaracoes::carrega();
            e.linha88SF = QStringLiteral("88SF");
            e.linha88SF += texto(cfg.exige(ConfiguracaoDeclaracao::SintegraShRazaoSocial), 35);
            e.linha88SF += cfg.exige(ConfiguracaoDeclaracao::SintegraShCnpj);
            e.linha88SF += cfg.exige(ConfiguracaoDeclaracao::SintegraShCpfTecnico);
            e.linha88SF += cfg.exige(ConfiguracaoDeclaracao::SintegraShFone);
            // The fixed parts take 4 + 35 + 50 + 1 = 90 characters. The CNPJ, CPF and telephone
            // settings are added as stored, without padding, so together they must have exactly
            // 36, or gravaLinha rejects the line at the end of the block.
            e.linha88SF +=
                texto(cfg.exige(ConfiguracaoDeclaracao::SintegraShEmail), 50) + QStringLiteral("1");
        }
    });
    // The side files take their place with the Sintegra file: a section that ran replaces its side file
    // by this run's lines, or removes it when it had none.
    execucao.defineDepoisDoCommit([&] {
        // Removing the file when there is no lateral matters as much as the commit: an old list
        // left in the folder would look like the result of this run.
        const auto substitui = [&](std::unique_ptr<ArquivoTexto>& lateral, const QString& nome) {
            if (lateral)
                lateral->commit();
            else
                QFile::remove(QDir(e.pasta).filePath(nome));
        };
        // Without records 54 and 75 nothing was checked for record 54, so a side file from an
        // earlier run stays. Record 71 is written in each run and needs no such condition.
        if (e.tipo5475)
            substitui(e.lateral54, ArquivoInconsistencia54);
        substitui(e.lateral71, ArquivoInconsistencia71);
    });
    executa(execucao, [&](ArquivoTexto& arquivo) { geraArquivo(arquivo, e); });
}

void TF_ExportacaoSintegra::abreConsultas(Execucao& e) {
    // Sets the parameters common to the record queries and opens the query. Each optional
    // parameter is looked up first, because the queries do not all declare the same ones. Values
    // are read from e at the time of the call, so a later change to e reaches only queries opened
    // after it.
    const auto abre = [&](db::Query* q) {
        defineEmpresaEPeriodo(q);
        db::Params& p = q->params();
        if (p.find(QStringLiteral("SAIDA")))
            p.byName(QStringLiteral("SAIDA")).setAsString(e.saida);
        if (p.find(QStringLiteral("ENTRADA")))
            p.byName(QStringLiteral("ENTRADA")).setAsString(e.entrada);
        if (p.find(QStringLiteral("UF")))
            p.byName(QStringLiteral("UF")).setAsString(Edit1->text().trimmed().toUpper());
        if (p.find(QStringLiteral("GRF"))) {
            const bool filtroGRF =
                std::any_of(std::begin(RegistrosFiltroGRF), std::end(RegistrosFiltroGRF),
                            [&](const char* n) { return q->objectName() == QLatin1String(n); });
            // In GRF mode Q_Registro50 gets 1 (true == true) and Q_Registro53 gets 0 (false ==
            // true). Outside it, Q_Registro50 gets 0 and Q_Registro53 gets 1.
            p.byName(QStringLiteral("GRF")).setAsInteger(filtroGRF == e.grf ? 1 : 0);
        }
        if (p.find(QStringLiteral("DATA_BASE")))
            p.byName(QStringLiteral("DATA_BASE")).setAsDate(e.dataBase);
        if (p.find(QStringLiteral("INVENTARIO")))
            p.byName(QStringLiteral("INVENTARIO")).setAsString(e.inventario);
        q->open();
    };

    Q_Registro10->close();
    // These two parameters belong to record 10 alone, so they are set here before abre opens the
    // query. The operation code is the index plus one: the third option, index 2, is sent as 3.
    Q_Registro10->paramByName(QStringLiteral("CODIGO_OPERACAO"))
        .setAsInteger(rdgCodigoOperacao->itemIndex() + 1);
    Q_Registro10->paramByName(QStringLiteral("FINALIDADE"))
        .setAsInteger(ComboBox1->currentIndex() == 0 ? 1 : 2);
    abre(Q_Registro10);
    abre(Q_Registro11);
    abre(Q_Registro50);
    abre(Q_Registro51);
    abre(Q_Registro53);
    // A record that was not asked for has its query closed, so that rows from an earlier run on
    // the same form do not stay in it.
    if (e.tipo5475)
        abre(Q_Registro54);
    else
        Q_Registro54->close();
    abre(Q_Registro61);
    abre(Q_Registro70);
    abre(Q_Registro71);
    // Record 74 has to be opened before the queries that depend on the inventory. Once it has
    // rows, a query opened later with an INVENTARIO parameter receives "S"; opened earlier, it
    // would have received "N".
    if (e.tipo74) {
        abre(Q_Registro74);
        if (!Q_Registro74->isEmpty())
            e.inventario = QStringLiteral("S");
    } else {
        Q_Registro74->close();
    }
    if (e.tipo5475)
        abre(Q_Registro75);
    else
        Q_Registro75->close();
    abre(Q_Registro76);
    abre(Q_Registro77);
    abre(Q_Registro85);
    // Must stay between the two queries: it reads the rows of record 85 and fills the list under
    // key 3 that record 86 depends on.
    preencheChave3();
    abre(Q_Registro86);
    abre(Q_Registro88_01);
    abre(Q_Registro88_02);
    abre(Q_Registro88ST);
}

void TF_ExportacaoSintegra::preencheChave3() {
    // The invoice numbers of the record-85 rows that are no direct export, in one statement. Field 4 is the
    // fixed "1", so the list stays empty and record 86 has no line.
    QStringList numeros;
    for (Q_Registro85->first(); !Q_Registro85->eof(); Q_Registro85->next())
        if (Q_Registro85->fieldByName(QStringLiteral("CAMPO04")).asString() != QLatin1String("1"))
            numeros << Q_Registro85->fieldByName(QStringLiteral("CAMPO13")).asString();
    Q_Registro85->first();
    // The list is cleared before the test for an empty result. Otherwise a run without numbers
    // would leave those of an earlier run in the table for record 86.
    LimpaClausulaIN(3);
    if (numeros.isEmpty())
        return;
    db::Query insere;
    // The numbers travel as one bound text that the database splits into rows: "101,102" inserts
    // two rows with key 3. A comma inside a number would split it, and repeated numbers are
    // inserted as often as they occur.
    insere.sql().setText(QStringLiteral("INSERT INTO korva.clausula_in (chave, caracter) "
                                        "SELECT 3, unnest(string_to_array(:NUMEROS, ','))"));
    insere.paramByName(QStringLiteral("NUMEROS")).setAsString(numeros.join(u','));
    insere.execSql();
}

void TF_ExportacaoSintegra::linhaInconsistencia(Execucao& e, int registro, const QString& linha) {
    // Any number other than 54 selects the record 71 file. The reference lets the creation below
    // fill the pointer in e, which the post-commit step looks at.
    std::unique_ptr<ArquivoTexto>& lateral = registro == 54 ? e.lateral54 : e.lateral71;
    b_Inconsistencia->setVisible(true);
    // The file is created with the first inconsistency, and later lines of the same run go to the
    // same object. Creating it in advance would leave an empty side file where the old one should
    // be removed.
    if (!lateral)
        lateral = std::make_unique<ArquivoTexto>(
            QDir(e.pasta).filePath(registro == 54 ? ArquivoInconsistencia54 : ArquivoInconsistencia71));
    lateral->writeLine(linha);
}

void TF_ExportacaoSintegra::geraArquivo(ArquivoTexto& arquivo, Execucao& e) {
    abreConsultas(e);

    // Writes the first campos_ columns of each row, so 12 means columns 0 to 11; columns after
    // them can serve counts or checks without reaching the file. The callback runs after the line
    // is written and before the cursor moves on, so it can still read the current row.
    const auto grava = [&](db::Query* q, const QString& registro, int campos_,
                           const std::function<void()>& depois) {
        for (q->first(); !q->eof(); q->next()) {
            gravaLinha(arquivo, registro, campos(*q, 0, campos_ - 1));
            if (depois)
                depois();
        }
    };

    grava(Q_Registro10, QStringLiteral("10"), 12, {});
    grava(Q_Registro11, QStringLiteral("11"), 8, {});
    grava(Q_Registro50, QStringLiteral("50"), 17, {});
    grava(Q_Registro51, QStringLiteral("51"), 14, {});
    grava(Q_Registro53, QStringLiteral("53"), 15, {});
    if (e.tipo5475)
        grava(Q_Registro54, QStringLiteral("54"), 16, [&] {
            ++e.registro54;
            const auto f = [&](int i) { return db::valueToText(Q_Registro54->field(i).value()); };
            // The row has already been written and counted at this point. The inconsistency is
            // reported in the side file but does not keep the record out of the Sintegra file.
            if (f(5) == QLatin1String("0000"))
                linhaInconsistencia(
                    e, 54,
                    QStringLiteral("REGISTRO: %1 ORIGEM: %2 NOTA: %3 SERIE: %4 NATUREZA OPERAÇÃO: %5 "
                                   "SITUAÇÃO TRIBUTÁRIA: %6")
                        .arg(f(0), Q_Registro54->fieldByName(QStringLiteral("ORIGEM")).asString(), f(4), f(3),
                             f(5), f(6)));
        });
    grava(Q_Registro61, QStringLiteral("61"), 16, {});
    grava(Q_Registro70, QStringLiteral("70"), 17, {});
    grava(Q_Registro71, QStringLiteral("71"), 18, [&] {
        // A missing SEQUENCIAL_NOTA marks a freight document with no invoice attached. As with
        // record 54, the line itself stays in the file.
        if (Q_Registro71->fieldByName(QStringLiteral("SEQUENCIAL_NOTA")).isNull())
            linhaInconsistencia(
                e, 71,
                QStringLiteral("CTRC SEM NOTA FISCAL(%1) QUE ACOBERTA A CARGA TRANSPORTADA NÚMERO CTRC: %2")
                    .arg(Q_Registro71->fieldByName(QStringLiteral("MOVIMENTO")).asString(),
                         db::valueToText(Q_Registro71->field(8).value())));
    });
    if (e.tipo74)
        grava(Q_Registro74, QStringLiteral("74"), 10, [&] { ++e.registro74; });
    // Record 75 does not use grava because column 5 is replaced by the description built here.
    // With 53 characters for the description, the other ten columns have to supply 73 to reach
    // 126.
    if (e.tipo5475) {
        // A description kept over several lines is written on one.
        for (Q_Registro75->first(); !Q_Registro75->eof(); Q_Registro75->next()) {
            const QString junta =
                JuntaLinhas(Q_Registro75->fieldByName(QStringLiteral("CAMPO06")).asString());
            // CAMPO06_1 is used as the query formatted it when the joined text is empty, so it
            // must already have the full width.
            const QString descricao =
                junta.isEmpty()
                    ? db::valueToText(Q_Registro75->fieldByName(QStringLiteral("CAMPO06_1")).value())
                    : CompletaDireita(junta, 53);
            gravaLinha(arquivo, QStringLiteral("75"),
                       campos(*Q_Registro75, 0, 4) + descricao + campos(*Q_Registro75, 6, 10));
            ++e.registro75;
        }
    }
    grava(Q_Registro76, QStringLiteral("76"), 18, {});
    grava(Q_Registro77, QStringLiteral("77"), 17, {});
    grava(Q_Registro85, QStringLiteral("85"), 17, {});
    grava(Q_Registro86, QStringLiteral("86"), 16, {});
    // The two blocks are independent: a company in MS with the GRF option on gets both, and both
    // raise the same counter for record 88.
    if (e.ms)
        gravaBlocoMS(arquivo, e);
    if (e.grf)
        gravaBlocoGRF(arquivo, e);
    // Has to come last, because the counters are complete only after the blocks above have been
    // written.
    gravaTotais(arquivo, e);
}

// The first three queries were already opened by abreConsultas; the rest are opened here when
// their turn comes. The local grava counts every line, since record 88 has no count column that
// gravaTotais could read.
void TF_ExportacaoSintegra::gravaBlocoMS(ArquivoTexto& arquivo, Execucao& e) {
    const auto grava = [&](db::Query* q, const QString& registro, int n) {
        for (q->first(); !q->eof(); q->next()) {
            gravaLinha(arquivo, registro, campos(*q, 0, n - 1));
            ++e.registro88;
        }
    };
    grava(Q_Registro88_01, QStringLiteral("88-01"), 13);
    grava(Q_Registro88_02, QStringLiteral("88-02"), 13);
    grava(Q_Registro88ST, QStringLiteral("88-ST"), 16);

    // No entry (or exit) of the company itself in the period: one no-movement line each.
    const struct {
        const char* sonda;
        const char* subtipo;
        const char* mensagem;
    } semMovimento[] = {
        {sintegra_sql::Q_SemEntradas, "SME", "Sem movimento de entradas"},
        {sintegra_sql::Q_SemSaidas, "SMS", "Sem movimento de saidas"},
    };
    // The probe looks for movement under the same direction switches as the run. One row is enough
    // to skip the no-movement line for that side.
    for (const auto& s : semMovimento) {
        db::Query sonda;
        sonda.sql().setText(QString::fromUtf8(s.sonda));
        sonda.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(v_empresa);
        sonda.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(v_data_inicial);
        sonda.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(v_data_final);
        if (sonda.params().find(QStringLiteral("ENTRADA")))
            sonda.paramByName(QStringLiteral("ENTRADA")).setAsString(e.entrada);
        if (sonda.params().find(QStringLiteral("SAIDA")))
            sonda.paramByName(QStringLiteral("SAIDA")).setAsString(e.saida);
        sonda.open();
        if (!sonda.isEmpty())
            continue;
        // One query serves both subtypes, so it is closed and given new parameters on each pass,
        // then closed again after its lines are written.
        db::Query* q = Q_Registro88SemMovimento;
        q->close();
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(v_empresa);
        q->paramByName(QStringLiteral("SUBTIPO")).setAsString(QLatin1String(s.subtipo));
        q->paramByName(QStringLiteral("MENSAGEM")).setAsString(QLatin1String(s.mensagem));
        q->open();
        grava(q, QStringLiteral("88-") + QLatin1String(s.subtipo), 6);
        q->close();
    }

    Q_Registro88EC->close();
    Q_Registro88EC->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(v_empresa);
    Q_Registro88EC->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(v_data_final);
    Q_Registro88EC->open();
    grava(Q_Registro88EC, QStringLiteral("88-EC"), 8);
    Q_Registro88EC->close();

    // This line was built during the check before the run and comes from no query, so it is
    // counted by hand.
    gravaLinha(arquivo, QStringLiteral("88-SF"), e.linha88SF);
    ++e.registro88;
}

void TF_ExportacaoSintegra::gravaBlocoGRF(ArquivoTexto& arquivo, Execucao& e) {
    // Opens, writes and closes one query, and returns whether it had rows. All its columns are
    // written, so a helper column added to one of these SELECTs would end up in the line and break
    // its length.
    const auto grava = [&](db::Query* q, const QString& registro, bool primeiraSo) {
        q->close();
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(v_empresa);
        if (q->params().find(QStringLiteral("DATA_INICIAL"))) {
            q->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(v_data_inicial);
            q->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(v_data_final);
        }
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            gravaLinha(arquivo, registro, campos(*q, 0, q->fieldCount() - 1));
            ++e.registro88;
            // Only the first row is wanted for record 88M, however many the query returns.
            if (primeiraSo)
                break;
        }
        // Has to be read before the query is closed, as the answer belongs to the open result.
        const bool teveLinhas = !q->isEmpty();
        q->close();
        return teveLinhas;
    };
    // The 88C rows decide the form of the block: with at least one, the D, E and T lines follow;
    // with none, a single 88M line is written instead.
    if (grava(Q_Registro88C, QStringLiteral("88C"), false)) {
        grava(Q_Registro88D, QStringLiteral("88D"), false);
        grava(Q_Registro88E, QStringLiteral("88E"), false);
        grava(Q_Registro88T, QStringLiteral("88T"), false);
    } else {
        grava(Q_Registro88M, QStringLiteral("88M"), true);
    }
}

void TF_ExportacaoSintegra::gravaTotais(ArquivoTexto& arquivo, Execucao& e) {
    QMap<QString, int> contagens;
    const std::pair<const char*, db::Query*> porConsulta[] = {
        {"10", Q_Registro10}, {"11", Q_Registro11}, {"50", Q_Registro50}, {"51", Q_Registro51},
        {"53", Q_Registro53}, {"61", Q_Registro61}, {"70", Q_Registro70}, {"71", Q_Registro71},
        {"76", Q_Registro76}, {"77", Q_Registro77}, {"85", Q_Registro85}, {"86", Q_Registro86},
    };
    // These totals come from the REGISTRO column of each query, for example REGISTRO50 in
    // Q_Registro50, and not from the lines written. That column therefore has to agree with the
    // number of rows the query returns.
    for (const auto& [registro, q] : porConsulta)
        contagens.insert(QLatin1String(registro),
                         contagem(q, QStringLiteral("REGISTRO") + QLatin1String(registro)));
    contagens.insert(QStringLiteral("54"), e.tipo5475 ? e.registro54 : 0);
    contagens.insert(QStringLiteral("75"), e.tipo5475 ? e.registro75 : 0);
    contagens.insert(QStringLiteral("74"), e.tipo74 ? e.registro74 : 0);
    // No record 60 is written by this form, but its total still has to be given to the record 90
    // query.
    contagens.insert(QStringLiteral("60"), 0);
    contagens.insert(QStringLiteral("88"), e.registro88);

    Q_Registro90->close();
    Q_Registro90->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(v_empresa);
    // Each key becomes a parameter name, so "54" sets R54. A record added to the map needs a
    // matching parameter in the SQL of Q_Registro90.
    for (auto it = contagens.cbegin(); it != contagens.cend(); ++it)
        Q_Registro90->paramByName(QStringLiteral("R") + it.key()).setAsInteger(it.value());
    Q_Registro90->open();
    // Without a row there would be no totals lines, and the file would be incomplete; the
    // exception ends the run instead.
    if (Q_Registro90->isEmpty())
        throw std::runtime_error("Empresa não encontrada para o registro 90 do Sintegra.");
    // The totals are spread over two lines that share the leading columns 0 to 2. In the first, 21
    // columns must supply 120 characters before the six added here. In the second, 17 columns must
    // supply 100, followed by 25 blanks and the last digit.
    gravaLinha(arquivo, QStringLiteral("90"), campos(*Q_Registro90, 0, 20) + QStringLiteral("     2"));
    gravaLinha(arquivo, QStringLiteral("90"),
               campos(*Q_Registro90, 0, 2) + campos(*Q_Registro90, 21, 34) + Espacos(25) +
                   QStringLiteral("2"));
    Q_Registro90->close();
}
