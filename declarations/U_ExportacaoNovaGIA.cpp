/*
 * Writes the ICMS declaration GIA in one of three formats, chosen by the company's state: XML for
 * MT, lines led by the header's key for MS, and the CR record file for every other state. A run
 * starts in B_VisualizaClick, which reads the state, refuses bad input and hands the chosen writer
 * to executa. The writers get their rows through abre, which binds company, period and dialog
 * values before it opens a query, so the controls feed the file even when the dialog is never
 * shown. The parent and child records of the CR file are joined in memory by text keys. The layout
 * 0210 reuses all of this and swaps in four statements, a flag and a number width.
 */
#include "declarations/U_ExportacaoNovaGIA.h"

#include "declarations/ConfiguracaoDeclaracoes.h"
#include "declarations/ExecucaoDeclaracao.h"
#include "declarations/U_ExportacaoNovaGIASql.h"
#include "framework/CriaControles.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <stdexcept>

// Sub-item codes whose CR 20 line is followed by the rows of Q_Ressarcimento. The match is on text
// with its leading zeros, so a query that returned "218" instead of "00218" would lose those
// lines.
const QStringList TF_ExportacaoNovaGIA::CodigosRessarcimento = {
    QStringLiteral("00218"), QStringLiteral("00219"), QStringLiteral("00704"), QStringLiteral("00705"),
    QStringLiteral("00706"), QStringLiteral("00707"), QStringLiteral("00729"), QStringLiteral("00730"),
    QStringLiteral("00220"), QStringLiteral("00221"), QStringLiteral("00740"), QStringLiteral("00741"),
    QStringLiteral("00223"), QStringLiteral("00744"), QStringLiteral("00745")};

namespace {

using declaracoes::LeiauteRegistro;

// The widths of the query fields of each record; the counts the run appends are checked by their format.
const LeiauteRegistro CR01{QStringLiteral("CR 01"), {2, 2, 8, 6, 4, 4, 4}};
const LeiauteRegistro CR05{QStringLiteral("CR 05"),
                           {2, 12, 14, 7, 2, 6, 6, 2, 1, 1, 15, 15, 14, 1, 15, 32, 4, 4, 4, 4, 4}};
// The widths add up to 143 (2 + 6 + 9 x 15); the run then appends the four digits that count the
// CR 14 lines, which makes 147.
const LeiauteRegistro CR10{QStringLiteral("CR 10"), {2, 6, 15, 15, 15, 15, 15, 15, 15, 15, 15}};
// The widths add up to 139; the run appends the one-character benefit flag and the four-digit CR
// 18 count, which makes 144.
const LeiauteRegistro CR14{QStringLiteral("CR 14"), {2, 2, 15, 15, 15, 15, 15, 15, 15, 15, 15}};
const LeiauteRegistro CR20{QStringLiteral("CR 20"), {2, 5, 15, 1, 100, 300, 4, 4, 4, 4}};
const LeiauteRegistro CR30{QStringLiteral("CR 30"), {2, 2, 5, 15}};
const LeiauteRegistro CR31{QStringLiteral("CR 31"), {2, 15}};

// The Mato Grosso do Sul lines: the header, then each line's type and fields after the header's key.
const LeiauteRegistro MS00{QStringLiteral("MS 00"), {9, 4, 2, 2, 1, 2, 1, 4, 2, 2, 1, 1, 4, 2, 1}};
// Length of the key repeated on each line after the header: the first five fields of MS 00, 9 + 4
// + 2 + 2 + 1 = 18. A change to one of those widths has to be made here too, or the key would cut
// a field in two.
constexpr int LarguraChaveMS = 18;
const LeiauteRegistro MS01{QStringLiteral("MS 01"), {2, 4, 5, 2, 15, 15, 15, 15, 15, 15, 15}};
const LeiauteRegistro MS02{QStringLiteral("MS 02"), {2, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}};
const LeiauteRegistro MS03{QStringLiteral("MS 03"), {2, 15, 15, 15, 15, 15, 15, 15, 15, 15}};
const LeiauteRegistro MS04{QStringLiteral("MS 04"), {2, 5, 5, 15, 15, 15, 15}};
const LeiauteRegistro MS51{QStringLiteral("MS 51"), {2, 2, 15}};

// The older layouts' queries where the layout 0210 has its own.
const ConsultasNovaGIA ConsultasAnteriores{novagia_sql::Q_Ocorrencias, novagia_sql::Q_Ressarcimento,
                                           novagia_sql::Q_DipamB, novagia_sql::Q_CR31, 0, 6};
const ConsultasNovaGIA Consultas0210{novagia_sql::Q_Ocorrencias0210, novagia_sql::Q_Ressarcimento0210,
                                     novagia_sql::Q_DipamB0210, novagia_sql::Q_CR310210, 1, 9};

// Query values are compared and joined as this text. The keys that tie one query to another (CFOP,
// state code, reimbursement key) therefore need the same text form in both queries, leading zeros
// included.
QString texto(const db::Query* q, const char* coluna) {
    return db::valueToText(q->fieldByName(QLatin1String(coluna)).value());
}

// Pads with zeros on the left: 7 gives "0007" and 0 gives "0000". The width is a minimum and cuts
// nothing, so the layout holds for counts up to 9999.
QString contagem4(qsizetype n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// The first character of a fixed list's chosen item: the value the run takes from it.
QString primeiro(const ui::ComboBox* c) {
    // "3 - Retificadora" gives "3". With no item chosen the result is empty, which matches no
    // code.
    return c->currentText().left(1);
}

// A CR 14 row of the period, kept until its CR 10 line is written.
struct LinhaInterestadual {
    // The CR 14 fields already formatted, still without the flag and the CR 18 count, which are
    // known only when the line is written.
    QString texto;
    // Either the flag to write as it stands or the marker "BENEF", which leaves the flag to be
    // decided by whether CR 18 rows exist for this CFOP and state.
    QString benef;
    QString uf;
};

// The wrapper of the record file and the Mato Grosso do Sul lines: the text, two carriage returns and the
// reason.
void falhaComEmbrulho(std::exception_ptr erro) {
    try {
        // Rethrowing is how the text is recovered from an exception_ptr. What does not derive from
        // std::exception is not caught below and goes on unchanged.
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QStringLiteral("Erro na geração do arquivo!!!\r\r") + QString::fromUtf8(e.what())).toStdString());
    }
}

} // namespace

// The plain form is the older layouts; the layout 0210 reaches the constructor below with its own
// statements and object name.
TF_ExportacaoNovaGIA::TF_ExportacaoNovaGIA(QWidget* parent)
    : TF_ExportacaoNovaGIA(parent, ConsultasAnteriores, "F_ExportacaoNovaGIA") {}

TF_ExportacaoNovaGIA::TF_ExportacaoNovaGIA(QWidget* parent, const ConsultasNovaGIA& consultas, const char* nome)
    : TF_Print_Form5(parent), consultas_(consultas) {
    setObjectName(QLatin1String(nome));
    // B_Imprime is the button the user sees here; its handler leads to the same run.
    B_Visualiza->setVisible(false);

    Q_Empresa = novaQuery(this, "Q_Empresa", novagia_sql::Q_Empresa);
    Q_RegistroMestre = novaQuery(this, "Q_RegistroMestre", novagia_sql::Q_RegistroMestre);
    Q_CabecalhoDocumentoFiscal = novaQuery(this, "Q_CabecalhoDocumentoFiscal", novagia_sql::Q_CabecalhoDocumentoFiscal);
    Q_CFOP = novaQuery(this, "Q_CFOP", novagia_sql::Q_CFOP);
    Q_DetalhesInterestaduais = novaQuery(this, "Q_DetalhesInterestaduais", novagia_sql::Q_DetalhesInterestaduais);
    Q_CR18 = novaQuery(this, "Q_CR18", novagia_sql::Q_CR18);
    // These four statements come from the layout's set; the other queries are common to both
    // layouts. None is opened here, and a run opens just those its state's format needs.
    Q_Ocorrencias = novaQuery(this, "Q_Ocorrencias", consultas.Q_Ocorrencias);
    Q_Ressarcimento = novaQuery(this, "Q_Ressarcimento", consultas.Q_Ressarcimento);
    Q_DipamB = novaQuery(this, "Q_DipamB", consultas.Q_DipamB);
    Q_CR31 = novaQuery(this, "Q_CR31", consultas.Q_CR31);
    Q_CabecalhoGia = novaQuery(this, "Q_CabecalhoGia", novagia_sql::Q_CabecalhoGia);
    Q_Operacoes = novaQuery(this, "Q_Operacoes", novagia_sql::Q_Operacoes);
    Q_ApuracaoICMS = novaQuery(this, "Q_ApuracaoICMS", novagia_sql::Q_ApuracaoICMS);
    Q_ApuracaoIcmsST = novaQuery(this, "Q_ApuracaoIcmsST", novagia_sql::Q_ApuracaoIcmsST);
    Q_DiferencialAliquota = novaQuery(this, "Q_DiferencialAliquota", novagia_sql::Q_DiferencialAliquota);
    Q_ApuracaoOutrosCreditos = novaQuery(this, "Q_ApuracaoOutrosCreditos", novagia_sql::Q_ApuracaoOutrosCreditos);
    Q_GERAL = novaQuery(this, "Q_GERAL", novagia_sql::Q_GERAL);
    Q_ESTOQUE = novaQuery(this, "Q_ESTOQUE", novagia_sql::Q_ESTOQUE);
    Q_APURACAO = novaQuery(this, "Q_APURACAO", novagia_sql::Q_APURACAO);
    Q_RECOLHIMENTO = novaQuery(this, "Q_RECOLHIMENTO", novagia_sql::Q_RECOLHIMENTO);
    Q_ENTRADASSAIDAS = novaQuery(this, "Q_ENTRADASSAIDAS", novagia_sql::Q_ENTRADASSAIDAS);
    Q_AnexoI = novaQuery(this, "Q_AnexoI", novagia_sql::Q_AnexoI);
    Q_ANEXOIII_ENTRADA = novaQuery(this, "Q_ANEXOIII_ENTRADA", novagia_sql::Q_ANEXOIII_ENTRADA);
    Q_ANEXOIII_SAIDA = novaQuery(this, "Q_ANEXOIII_SAIDA", novagia_sql::Q_ANEXOIII_SAIDA);
    Q_ANEXOVI = novaQuery(this, "Q_ANEXOVI", novagia_sql::Q_ANEXOVI);

    criaDialogo();
    // Needs the controls of criaDialogo, since it fills their texts and lists. Filling
    // ComboBox_tipo can already fire its change handler, which is why that handler checks
    // alturaBase_ first.
    TF_ExportacaoNovaGIA::retranslateUi();
}

TF_ExportacaoNovaGIA::~TF_ExportacaoNovaGIA() = default;

void TF_ExportacaoNovaGIA::criaDialogo() {
    auto* raiz = new QVBoxLayout(clientArea());
    raiz->setContentsMargins(0, 0, 0, 0);
    const auto linha = [](QGridLayout* g, int r, const QString& rotulo, QWidget* w, QWidget* pai) {
        auto* l = new QLabel(rotulo, pai);
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
    };

    Panel7 = tela::cria<QWidget>(clientArea(), "Panel7");
    auto* l7 = new QVBoxLayout(Panel7);
    GroupBox1 = tela::cria<QGroupBox>(Panel7, "GroupBox1");
    l7->addWidget(GroupBox1);
    auto* g1 = new QGridLayout(GroupBox1);
    ComboBox_tipo = tela::cria<ui::ComboBox>(GroupBox1, "ComboBox_tipo");
    linha(g1, 0, tr("Tipo"), ComboBox_tipo, GroupBox1);
    // The reason sits in its own panel inside the group so that MS can hide it and still show the
    // type.
    Panel6 = tela::cria<QWidget>(GroupBox1, "Panel6");
    auto* g6 = new QGridLayout(Panel6);
    g6->setContentsMargins(0, 0, 0, 0);
    ComboBox_Motivo = tela::cria<ui::ComboBox>(Panel6, "ComboBox_Motivo");
    linha(g6, 0, tr("Motivo"), ComboBox_Motivo, Panel6);
    g1->addWidget(Panel6, 1, 0, 1, 2);
    raiz->addWidget(Panel7, 1);

    Panel4 = tela::cria<QWidget>(clientArea(), "Panel4");
    auto* l4 = new QVBoxLayout(Panel4);
    GroupBox2 = tela::cria<QGroupBox>(Panel4, "GroupBox2");
    l4->addWidget(GroupBox2);
    auto* g2 = new QGridLayout(GroupBox2);
    CB_Justif_Codigo = tela::cria<ui::ComboBox>(GroupBox2, "CB_Justif_Codigo");
    CB_Forma_Entr_Subst = tela::cria<ui::ComboBox>(GroupBox2, "CB_Forma_Entr_Subst");
    CB_Tipo_GIA_Substituida = tela::cria<ui::ComboBox>(GroupBox2, "CB_Tipo_GIA_Substituida");
    CB_Tipo_GIA_Substituta = tela::cria<ui::ComboBox>(GroupBox2, "CB_Tipo_GIA_Substituta");
    linha(g2, 0, tr("Justif. Código"), CB_Justif_Codigo, GroupBox2);
    linha(g2, 1, tr("Forma Entr. Substituida"), CB_Forma_Entr_Subst, GroupBox2);
    linha(g2, 2, tr("Tipo GIA Substituida"), CB_Tipo_GIA_Substituida, GroupBox2);
    linha(g2, 3, tr("Tipo GIA Substituta"), CB_Tipo_GIA_Substituta, GroupBox2);
    auto* mudanca = new QGroupBox(tr("Mudança"), GroupBox2);
    auto* gm = new QGridLayout(mudanca);
    cxSEAnoMudanca = tela::cria<ui::Edit>(mudanca, "cxSEAnoMudanca");
    cxSEMesMudanca = tela::cria<ui::Edit>(mudanca, "cxSEMesMudanca");
    linha(gm, 0, tr("Ano"), cxSEAnoMudanca, mudanca);
    linha(gm, 1, tr("Mês"), cxSEMesMudanca, mudanca);
    g2->addWidget(mudanca, 4, 0);
    auto* substituida = new QGroupBox(tr("Substituida"), GroupBox2);
    auto* gs = new QGridLayout(substituida);
    edtAnoSubstituida = tela::cria<ui::Edit>(substituida, "edtAnoSubstituida");
    cxSEMesISubstituida = tela::cria<ui::Edit>(substituida, "cxSEMesISubstituida");
    cxSEMesFSubstituida = tela::cria<ui::Edit>(substituida, "cxSEMesFSubstituida");
    linha(gs, 0, tr("Ano"), edtAnoSubstituida, substituida);
    linha(gs, 1, tr("Mês Inicial"), cxSEMesISubstituida, substituida);
    linha(gs, 2, tr("Mês Final"), cxSEMesFSubstituida, substituida);
    g2->addWidget(substituida, 4, 1);
    raiz->addWidget(Panel4);

    Panel1 = tela::cria<QWidget>(clientArea(), "Panel1");
    auto* l1 = new QVBoxLayout(Panel1);
    GroupBox3 = tela::cria<QGroupBox>(Panel1, "GroupBox3");
    l1->addWidget(GroupBox3);
    auto* g3 = new QGridLayout(GroupBox3);
    ComboBox_Periodicidade = tela::cria<ui::ComboBox>(GroupBox3, "ComboBox_Periodicidade");
    CurrencyEdit_CaixaInicio = tela::cria<ui::Edit>(GroupBox3, "CurrencyEdit_CaixaInicio");
    CurrencyEdit_CaixaFinal = tela::cria<ui::Edit>(GroupBox3, "CurrencyEdit_CaixaFinal");
    CurrencyEdit_FuncionariosInicio = tela::cria<ui::Edit>(GroupBox3, "CurrencyEdit_FuncionariosInicio");
    CurrencyEdit_FuncionariosFinal = tela::cria<ui::Edit>(GroupBox3, "CurrencyEdit_FuncionariosFinal");
    ComboBox_TipoContabilista = tela::cria<ui::ComboBox>(GroupBox3, "ComboBox_TipoContabilista");
    linha(g3, 0, tr("Periodicidade"), ComboBox_Periodicidade, GroupBox3);
    linha(g3, 1, tr("Caixa Início"), CurrencyEdit_CaixaInicio, GroupBox3);
    linha(g3, 2, tr("Caixa Final"), CurrencyEdit_CaixaFinal, GroupBox3);
    linha(g3, 3, tr("No. Funcionários Início"), CurrencyEdit_FuncionariosInicio, GroupBox3);
    linha(g3, 4, tr("No. Funcionários Final"), CurrencyEdit_FuncionariosFinal, GroupBox3);
    linha(g3, 5, tr("Tipo Contabilista"), ComboBox_TipoContabilista, GroupBox3);
    // The buttons are passed as references to pointers because the lambda creates them and stores
    // them in the class's members.
    const auto par = [&](int r, const QString& titulo, QRadioButton*& sim, const char* nomeSim, QRadioButton*& nao,
                         const char* nomeNao) {
        // Radio buttons exclude one another within the same parent, so each question gets its own
        // group box; in a shared one, answering the second question would undo the first.
        auto* grupo = new QGroupBox(titulo, GroupBox3);
        auto* h = new QHBoxLayout(grupo);
        sim = tela::cria<QRadioButton>(grupo, nomeSim);
        nao = tela::cria<QRadioButton>(grupo, nomeNao);
        h->addWidget(sim);
        h->addWidget(nao);
        // "Sim" is the starting answer, so a run without the screen binds "S" for both movements.
        sim->setChecked(true);
        g3->addWidget(grupo, r, 0, 1, 2);
    };
    par(6, tr("Movimentação Período"), RadioButton1, "RadioButton1", RadioButton2, "RadioButton2");
    par(7, tr("Movimentação Exercício"), RadioButton3, "RadioButton3", RadioButton4, "RadioButton4");
    raiz->addWidget(Panel1);

    // The three month edits hold 1 until the dialog is shown.
    for (ui::Edit* mes : {cxSEMesISubstituida, cxSEMesFSubstituida, cxSEMesMudanca})
        mes->setText(QStringLiteral("01"));

    ui::connectGuarded(ComboBox_tipo, &QComboBox::currentIndexChanged, this, [this] { ComboBox_tipoChange(); });
    edtAnoSubstituida->setOnExit([this](QObject* s) { edtAnoSubstituidaExit(s); });
    cxSEAnoMudanca->setOnExit([this](QObject* s) { cxSEAnoMudancaExit(s); });
    // The three months share one handler, which finds its edit through the sender.
    for (ui::Edit* mes : {cxSEMesISubstituida, cxSEMesFSubstituida, cxSEMesMudanca})
        mes->setOnExit([this](QObject* s) { cxSEMesFSubstituidaPropertiesValidate(s); });
    ui::connectGuarded(edtAnoSubstituida, &ui::CustomEdit::keyDown, this, &TF_ExportacaoNovaGIA::edtAnoSubstituidaKeyPress);
    ui::connectGuarded(cxSEAnoMudanca, &ui::CustomEdit::keyDown, this, &TF_ExportacaoNovaGIA::cxSEAnoMudancaKeyPress);
    ui::connectGuarded(cxSEMesISubstituida, &ui::CustomEdit::keyDown, this,
                       &TF_ExportacaoNovaGIA::cxSEMesISubstituidaKeyPress);
    ui::connectGuarded(cxSEMesFSubstituida, &ui::CustomEdit::keyDown, this,
                       &TF_ExportacaoNovaGIA::cxSEMesFSubstituidaKeyPress);
    ui::connectGuarded(cxSEMesMudanca, &ui::CustomEdit::keyDown, this, &TF_ExportacaoNovaGIA::cxSEMesMudancaKeyPress);
}

void TF_ExportacaoNovaGIA::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Gera arquivo GIA"));
    B_Imprime->setText(tr("&Gerar Arquivo"));
    B_Imprime->setToolTip(tr("Gerar o arquivo GIA"));
    GroupBox1->setTitle(tr("Identificação"));
    GroupBox2->setTitle(tr("Retificadora"));
    GroupBox3->setTitle(tr("Outras Informações"));
    RadioButton1->setText(tr("Sim"));
    RadioButton2->setText(tr("Não"));
    RadioButton3->setText(tr("Sim"));
    RadioButton4->setText(tr("Não"));
    // The items are the declaration's codes; the run takes each one's first character.
    ComboBox_tipo->setItems({QStringLiteral("1 - Normal"), QStringLiteral("2 - Substitutiva")});
    // The texts are not passed through tr(): they are bound to the queries as shown and their
    // first character is tested as a code, so a translation that changed it would change the
    // declaration.
    ComboBox_Motivo->setItems({QStringLiteral("1 - Normal"), QStringLiteral("2 - Baixa"),
                               QStringLiteral("3 - Paralisação temporária"), QStringLiteral("4 - Reativação"),
                               QStringLiteral("5 - Mudança de Domicílio Fiscal"),
                               QStringLiteral("6 - Revisão de Estimativa")});
    CB_Justif_Codigo->setItems({QStringLiteral("1 - Reativação de Atividade de Contribuínte"),
                                QStringLiteral("2 - Início de Atividade após Início do Período"),
                                QStringLiteral("3 - Mudança na Forma de Entrega")});
    CB_Forma_Entr_Subst->setItems({QStringLiteral("1 - Mensal"), QStringLiteral("2 - Anual")});
    // The codes skip 2, so an item's position says nothing about its code. Work with the text, not
    // with the index.
    CB_Tipo_GIA_Substituida->setItems({QStringLiteral("1 - Normal"), QStringLiteral("3 - Retificadora")});
    CB_Tipo_GIA_Substituta->setItems({QStringLiteral("1 - Normal")});
    ComboBox_Periodicidade->setItems({QStringLiteral("1 - Mensal"), QStringLiteral("2 - Anual"),
                                      QStringLiteral("3 - Semestral")});
    ComboBox_TipoContabilista->setItems({QStringLiteral("1 - para Contabilista"), QStringLiteral("2 - Escritório"),
                                         QStringLiteral("3 - Individual")});
}

// Runs without FormShow, so the controls hold what the constructor gave them: the months stay at
// "01" and the defaults for the years are not applied. The check of the MS months passes, as 1 is
// not greater than 1.
void TF_ExportacaoNovaGIA::geraSemTela() {
    B_VisualizaClick(this);
}

void TF_ExportacaoNovaGIA::B_ImprimeClick(QObject* Sender) {
    B_VisualizaClick(Sender);
}

// Common way to open a query. Each parameter is looked up before it is set because the statements
// name different subsets of them, so one method serves them all. Parameters that belong to a
// single statement, such as QTD_CFOP or CNAE_PADRAO, have to be set by the caller beforehand.
void TF_ExportacaoNovaGIA::abre(db::Query* q) {
    defineEmpresaEPeriodo(q);
    db::Params& p = q->params();
    if (p.find(QStringLiteral("LEIAUTE_0210")))
        p.byName(QStringLiteral("LEIAUTE_0210")).setAsInteger(consultas_.leiaute0210);
    if (p.find(QStringLiteral("ID_APURACAO_ICMS")))
        p.byName(QStringLiteral("ID_APURACAO_ICMS")).setAsInteger(idApuracao());
    defineValoresDialogo(q);
    q->open();
}

// Trimmed and in capitals, so that "ms " compares equal to "MS". A company without a row and one
// with a blank state both give an empty text; the caller tells them apart by Q_Empresa, which is
// left open for that.
QString TF_ExportacaoNovaGIA::lerUf() {
    abre(Q_Empresa);
    return Q_Empresa->isEmpty() ? QString()
                                : Q_Empresa->fieldByName(QStringLiteral("uf")).asString().trimmed().toUpper();
}

// ---------------------------------------------------------------- dialog

void TF_ExportacaoNovaGIA::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // The base height: the screen with every group, less the "Retificadora" group.
    for (QWidget* w : {Panel1, Panel4, Panel6, Panel7})
        w->setVisible(true);
    // The groups that come and go keep the height their content needs (known once the screen is styled),
    // so that the screen's height can add or take them while they are hidden.
    for (QWidget* grupo : {Panel1, Panel4})
        grupo->setFixedHeight(grupo->sizeHint().height());
    // Panel4 is taken out so that its height can be added back when the group appears. With a full
    // height of 700 and a Panel4 of 180, the base is 520.
    alturaBase_ = sizeHint().height() - Panel4->height();
    const QDate hoje = QDate::currentDate();
    edtAnoSubstituida->setText(QString::number(hoje.year()));
    cxSEAnoMudanca->setText(QString::number(hoje.year()));
    for (ui::Edit* mes : {cxSEMesISubstituida, cxSEMesFSubstituida, cxSEMesMudanca})
        mes->setText(QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')));
    for (ui::ComboBox* c : {CB_Tipo_GIA_Substituta, CB_Tipo_GIA_Substituida, CB_Forma_Entr_Subst, CB_Justif_Codigo})
        c->setCurrentIndex(0);
    const QString uf = lerUf();
    // The dialog's groups serve the MS and MT formats. For the other states they are hidden and
    // their heights taken off the base; Panel7 has no fixed height, so its size hint stands in for
    // it.
    if (uf != QLatin1String("MS") && uf != QLatin1String("MT")) {
        Panel1->setVisible(false);
        Panel7->setVisible(false);
        Panel4->setVisible(false);
        setFixedHeight(alturaBase_ - Panel1->height() - Panel7->sizeHint().height());
        return;
    }
    Panel1->setVisible(true);
    Panel7->setVisible(true);
    for (ui::ComboBox* c : {ComboBox_tipo, ComboBox_Motivo, ComboBox_Periodicidade, ComboBox_TipoContabilista,
                            CB_Tipo_GIA_Substituta, CB_Tipo_GIA_Substituida, CB_Forma_Entr_Subst, CB_Justif_Codigo})
        c->setCurrentIndex(0);
    // MS offers code 3 where the common list has 2, and code 3 is what brings up Panel4. The
    // reason and Panel1 are hidden for this state.
    if (uf == QLatin1String("MS")) {
        ComboBox_tipo->setItems({QStringLiteral("1 - Normal"), QStringLiteral("3 - Retificadora")});
        ComboBox_tipo->setCurrentIndex(0);
        Panel6->setVisible(false);
        Panel1->setVisible(false);
    }
    // Comes last because the height depends on whether Panel1 is shown, and because the list
    // changes above may have fired the type's handler while the panels were not yet settled. The
    // type starts at "1", so Panel4 is hidden.
    ajustaAltura(false);
}

// The "Retificadora" group shows for type "3"; the screen's height follows the groups shown.
void TF_ExportacaoNovaGIA::ajustaAltura(bool retificadora) {
    Panel4->setVisible(retificadora);
    int altura = alturaBase_ + (retificadora ? Panel4->height() : 0);
    // Asks whether the panel would show together with the screen; isVisible() would be false while
    // the screen itself is not yet on display. With a base of 520, Panel4 of 180 and Panel1 of
    // 200, MS is 320 high for type 1 and 500 for type 3, while MT with Panel1 shown keeps 520.
    if (!Panel1->isVisibleTo(this))
        altura -= Panel1->height();
    setFixedHeight(altura);
}

void TF_ExportacaoNovaGIA::ComboBox_tipoChange() {
    // Until FormShow has measured the base there is no height to work from, and a change of the
    // list must not resize the screen.
    if (alturaBase_ > 0)
        ajustaAltura(primeiro(ComboBox_tipo) == QLatin1String("3"));
}

namespace {

// A year of two or three characters takes the current year's first digits.
void completaAno(ui::Edit* e) {
    // In a year that begins with 20, "19" becomes "2019" and "019" also becomes "2019". An empty
    // text, a single character or four characters stay as typed.
    const QString ano = QString::number(QDate::currentDate().year());
    const QString t = e->text().trimmed();
    if (t.size() == 2)
        e->setText(ano.left(2) + t);
    else if (t.size() == 3)
        e->setText(ano.left(1) + t);
}

// A key that would make the edit's value longer than its digits is dropped (Enter, Backspace and typing over
// a selection pass).
void limitaTecla(ui::Edit* e, QKeyEvent* tecla, bool* tratada, int digitos) {
    const int k = tecla->key();
    // Keys that carry no text, such as the arrows, cannot lengthen the value and pass as well.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Backspace || tecla->text().isEmpty())
        return;
    // With four digits allowed and "2019" in the edit, a fifth key is marked as handled and goes
    // no further. With a selection the key replaces text instead of adding to it.
    if (e->text().size() >= digitos && !e->hasSelectedText())
        *tratada = true;
}

} // namespace

void TF_ExportacaoNovaGIA::edtAnoSubstituidaExit(QObject*) {
    completaAno(edtAnoSubstituida);
}

void TF_ExportacaoNovaGIA::cxSEAnoMudancaExit(QObject*) {
    completaAno(cxSEAnoMudanca);
}

void TF_ExportacaoNovaGIA::edtAnoSubstituidaKeyPress(QKeyEvent* Key, bool* tratada) {
    limitaTecla(edtAnoSubstituida, Key, tratada, 4);
}

void TF_ExportacaoNovaGIA::cxSEAnoMudancaKeyPress(QKeyEvent* Key, bool* tratada) {
    limitaTecla(cxSEAnoMudanca, Key, tratada, 4);
}

void TF_ExportacaoNovaGIA::cxSEMesISubstituidaKeyPress(QKeyEvent* Key, bool* tratada) {
    limitaTecla(cxSEMesISubstituida, Key, tratada, 2);
}

void TF_ExportacaoNovaGIA::cxSEMesFSubstituidaKeyPress(QKeyEvent* Key, bool* tratada) {
    limitaTecla(cxSEMesFSubstituida, Key, tratada, 2);
}

void TF_ExportacaoNovaGIA::cxSEMesMudancaKeyPress(QKeyEvent* Key, bool* tratada) {
    limitaTecla(cxSEMesMudanca, Key, tratada, 2);
}

// Runs when a month edit is left. "3" is rewritten as "03" and remembered; an empty text, letters,
// 0 or 13 bring the message and put the last accepted month back.
void TF_ExportacaoNovaGIA::cxSEMesFSubstituidaPropertiesValidate(QObject* Sender) {
    auto* mes = qobject_cast<ui::Edit*>(Sender);
    if (!mes)
        return;
    bool ok = false;
    const int valor = mes->text().trimmed().toInt(&ok);
    if (ok && valor >= 1 && valor <= 12) {
        mes->setText(QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')));
        // The accepted month is kept as a property of the edit itself, so the three edits can
        // share this handler without mixing up their earlier values.
        mes->setProperty("mesValido", mes->text());
        return;
    }
    ui::messageBox(ui::MessageKind::Error, QStringLiteral("Mês inválido!"));
    // Nothing is remembered until the edit has once been left with a valid month; until then the
    // fallback is "01".
    const QString anterior = mes->property("mesValido").toString();
    mes->setText(anterior.isEmpty() ? QStringLiteral("01") : anterior);
}

// The dialog's values, each bound where the statement names it, as the controls show them.
void TF_ExportacaoNovaGIA::defineValoresDialogo(db::Query* q) const {
    db::Params& p = q->params();
    // A name the statement does not use is skipped, so the whole list below can be applied to
    // every query.
    const auto texto = [&](const char* nome, const QString& valor) {
        if (p.find(QLatin1String(nome)))
            p.byName(QLatin1String(nome)).setAsString(valor);
    };
    // The item's full text is bound, for example "1 - Normal", not only its code. Some controls
    // are bound under two names because the statements do not use the same one.
    texto("TipoGia_Codigo", ComboBox_tipo->currentText());
    texto("tipo", ComboBox_tipo->currentText());
    texto("Gia_FormaEntrSubstituida", CB_Forma_Entr_Subst->currentText());
    texto("TipoEntrega", CB_Forma_Entr_Subst->currentText());
    texto("Gia_TipoGiaSubstituta", CB_Tipo_GIA_Substituta->currentText());
    texto("Gia_TipoGiaSubstituida", CB_Tipo_GIA_Substituida->currentText());
    texto("Gia_AnoSubstituida", edtAnoSubstituida->text().trimmed());
    texto("Gia_MesISubstituida", cxSEMesISubstituida->text().trimmed());
    texto("Gia_MesFSubstituida", cxSEMesFSubstituida->text().trimmed());
    texto("Gia_AnoMudanca", cxSEAnoMudanca->text().trimmed());
    texto("Gia_MesMudanca", cxSEMesMudanca->text().trimmed());
    texto("Justif_Codigo", CB_Justif_Codigo->currentText());
    texto("motivo", ComboBox_Motivo->currentText());
    texto("periodicidade", ComboBox_Periodicidade->currentText());
    texto("TipoContabilista", ComboBox_TipoContabilista->currentText());
    // Grouping dots are removed, so "1.200" is bound as "1200".
    texto("FuncionariosInicio", CurrencyEdit_FuncionariosInicio->text().remove(u'.').trimmed());
    texto("FuncionariosFinal", CurrencyEdit_FuncionariosFinal->text().remove(u'.').trimmed());
    texto("MovimentacaoPeriodo", RadioButton1->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    texto("MovimentacaoExercicio", RadioButton3->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The cash amounts as shown (",0.00"): grouping dots out, the decimal comma a point; empty is null.
    const auto valor = [&](const char* nome, const ui::Edit* e) {
        // The lookup comes before the parsing, so an unreadable amount stops only the queries that
        // really take it.
        if (!p.find(QLatin1String(nome)))
            return;
        const QString t = e->text().trimmed().remove(u'.').replace(u',', u'.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (t.isEmpty())
            p.byName(QLatin1String(nome)).clear();
        else if (ok)
            p.byName(QLatin1String(nome)).setAsFloat(v);
        else
            throw std::runtime_error(QStringLiteral("Valor inválido em \"%1\": %2. Por favor, verifique!")
                                         .arg(QLatin1String(nome), e->text())
                                         .toStdString());
    };
    valor("CaixaInicio", CurrencyEdit_CaixaInicio);
    valor("CaixaFinal", CurrencyEdit_CaixaFinal);
}

// ---------------------------------------------------------------- run

void TF_ExportacaoNovaGIA::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);

    // The variant by the company's state; a company the user may not see is refused, not given a file.
    const QString uf = lerUf();
    // Has to be tested apart from the state: lerUf gives an empty text here too, which would
    // otherwise lead to the CR record file.
    if (Q_Empresa->isEmpty()) {
        ui::messageBox(ui::MessageKind::Warning,
                       QStringLiteral("Empresa não permitida para o usuário. Por favor, verifique!"));
        throw ui::Abort();
    }
    // Only the MS run is held back by this check. Equal months pass, and 07 to 03 is refused. The
    // comparison is on numbers, and a text that is no number counts as 0.
    if (uf == QLatin1String("MS") &&
        cxSEMesISubstituida->text().trimmed().toInt() > cxSEMesFSubstituida->text().trimmed().toInt()) {
        ui::messageBox(ui::MessageKind::Warning,
                       QStringLiteral("O Mês Inicial da GIA substituída não pode ser maior que o Mês Final. "
                                      "Por favor, verifique!"));
        // The group may be hidden or the run may have no screen, and then there is no edit to take
        // the user to.
        if (cxSEMesISubstituida->isVisibleTo(this))
            cxSEMesISubstituida->setFocus();
        throw ui::Abort();
    }

    // The XML is written in the code page its header declares and has no wrapper: its errors pass on as
    // they are. The record file and the MS lines wrap theirs.
    const bool xml = uf == QLatin1String("MT");
    // The code page has to agree with the encoding written in the first line of gravaXmlMT. A
    // change to one needs the same change in the other.
    declaracoes::ExecucaoDeclaracao execucao(
        v_arquivo, {xml ? CodigoPagina::Iso88591 : CodigoPagina::Windows1252, true});
    if (xml)
        execucao.defineVerificacao([this] { verificaXmlMT(); });
    else
        execucao.defineFalha(falhaComEmbrulho);
    // Every state other than MT and MS, a blank one included, takes the record file.
    executa(execucao, [&](ArquivoTexto& arquivo) {
        if (xml)
            gravaXmlMT(arquivo);
        else if (uf == QLatin1String("MS"))
            gravaLinhasMS(arquivo);
        else
            gravaArquivoRegistros(arquivo);
    });
}

void TF_ExportacaoNovaGIA::gravaArquivoRegistros(ArquivoTexto& arquivo) {
    // All of these are opened before the first line is written, because CR 05 comes near the top
    // and carries the counts of records that follow it. The query of CR 05 itself is left out,
    // since those counts are its parameters.
    for (db::Query* q : {Q_RegistroMestre, Q_CR31, Q_CFOP, Q_Ocorrencias, Q_DipamB, Q_DetalhesInterestaduais,
                         Q_CR18, Q_Ressarcimento})
        abre(q);

    // Built at run time because the second width depends on the layout: 6 digits for the older
    // ones, 9 for 0210.
    const LeiauteRegistro cr18{QStringLiteral("CR 18"), {2, consultas_.digitosNotaCR18, 8, 15, 14, 5}};

    // The child rows of the period, by their parent's key.
    QHash<QString, QStringList> filhos18;
    for (Q_CR18->first(); !Q_CR18->eof(); Q_CR18->next()) {
        // The bar keeps the two parts apart, so that different pairs of CFOP and state cannot run
        // together into the same key. The CR 10 loop has to build the key in the same way to find
        // these rows.
        const QString chave = texto(Q_CR18, "CFOP") + u'|' + texto(Q_CR18, "CODIGO_UF");
        filhos18[chave] << declaracoes::TextoLinhaFixa(*Q_CR18, cr18, chave);
    }
    QHash<QString, QList<LinhaInterestadual>> cr14;
    for (Q_DetalhesInterestaduais->first(); !Q_DetalhesInterestaduais->eof(); Q_DetalhesInterestaduais->next()) {
        const QString cfop = texto(Q_DetalhesInterestaduais, "CFOP");
        const QString uf = texto(Q_DetalhesInterestaduais, "CODIGO_UF");
        // The row is formatted now, while the query stands on it. Rows are appended in query
        // order, so that order is also their order under the CFOP in the file.
        cr14[cfop] << LinhaInterestadual{
            declaracoes::TextoLinhaFixa(*Q_DetalhesInterestaduais, CR14, cfop + QStringLiteral(" UF ") + uf),
            texto(Q_DetalhesInterestaduais, "BENEF"), uf};
    }
    QHash<QString, QStringList> ressarcimentos;
    // These rows bring their own record type, identification and value ready made and are joined
    // without a width check here.
    for (Q_Ressarcimento->first(); !Q_Ressarcimento->eof(); Q_Ressarcimento->next())
        ressarcimentos[texto(Q_Ressarcimento, "CHAVE_RESSARCIMENTO")]
            << texto(Q_Ressarcimento, "TIPO_TABELA") + texto(Q_Ressarcimento, "IDENTIFICACAO") +
                   texto(Q_Ressarcimento, "VALOR");

    // CR 01 and CR 05 with the counts of the lines that follow.
    for (Q_RegistroMestre->first(); !Q_RegistroMestre->eof(); Q_RegistroMestre->next())
        declaracoes::GravarLinhaFixa(*Q_RegistroMestre, arquivo, CR01, QStringLiteral("empresa %1").arg(v_empresa));
    // For queries that carry their total in a column, repeated on the rows: the first row is
    // enough, and an empty query counts as 0 because it has no row to read.
    const auto primeira = [](db::Query* q, const char* coluna) {
        if (q->isEmpty())
            return 0;
        q->first();
        return q->fieldByName(QLatin1String(coluna)).asInteger();
    };
    // The counts change with each run, so the query is closed, given its four values and only then
    // opened by abre, which adds the common parameters.
    Q_CabecalhoDocumentoFiscal->close();
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_CFOP")).setAsInteger(Q_CFOP->recordCount());
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_OCORRENCIAS"))
        .setAsInteger(primeira(Q_Ocorrencias, "QUANTIDADE_LINHAS"));
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_DIPAM")).setAsInteger(Q_DipamB->recordCount());
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_CR31"))
        .setAsInteger(primeira(Q_CR31, "QUANTIDADE_REGISTRO"));
    abre(Q_CabecalhoDocumentoFiscal);
    for (Q_CabecalhoDocumentoFiscal->first(); !Q_CabecalhoDocumentoFiscal->eof(); Q_CabecalhoDocumentoFiscal->next())
        declaracoes::GravarLinhaFixa(*Q_CabecalhoDocumentoFiscal, arquivo, CR05,
                                     QStringLiteral("empresa %1").arg(v_empresa));

    // CR 10 per CFOP, each followed by its CR 14 lines and each of those by its CR 18 lines.
    for (Q_CFOP->first(); !Q_CFOP->eof(); Q_CFOP->next()) {
        const QString cfop = texto(Q_CFOP, "CFOP");
        const QList<LinhaInterestadual> detalhes = cr14.value(cfop);
        // A CFOP with three interstate rows ends in "0003", one without any in "0000". CR 14 rows
        // are reached only through their CFOP here, so a row whose CFOP is absent from Q_CFOP is
        // not written.
        arquivo.writeLine(declaracoes::TextoLinhaFixa(*Q_CFOP, CR10, cfop) + contagem4(detalhes.size()));
        for (const LinhaInterestadual& d : detalhes) {
            QStringList zfm;
            QString flag = d.benef;
            // With the marker, two CR 18 rows give the flag "1" and the count "0002", and no rows
            // give "0" and "0000". Without it, the query's own value is the flag, the count is
            // "0000" and no CR 18 row is looked up.
            if (d.benef == QLatin1String("BENEF")) {
                zfm = filhos18.value(cfop + u'|' + d.uf);
                flag = zfm.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
            }
            arquivo.writeLine(d.texto + flag + contagem4(zfm.size()));
            for (const QString& l : zfm)
                arquivo.writeLine(l);
        }
    }

    // CR 20 per line, the reimbursement codes followed by their CR 25 to CR 28 lines.
    v_codigo_subitem.clear();
    for (Q_Ocorrencias->first(); !Q_Ocorrencias->eof(); Q_Ocorrencias->next()) {
        const QString chave = texto(Q_Ocorrencias, "CHAVE_RESSARCIMENTO");
        declaracoes::GravarLinhaFixa(*Q_Ocorrencias, arquivo, CR20, QStringLiteral("item %1").arg(chave));
        v_codigo_subitem = texto(Q_Ocorrencias, "CODIGO_SUBITEM");
        // The key alone does not decide: rows found for it are written only when the sub-item is
        // one of the listed codes. They have to come directly after their own CR 20 line.
        if (CodigosRessarcimento.contains(v_codigo_subitem))
            for (const QString& l : ressarcimentos.value(chave))
                arquivo.writeLine(l);
    }

    // CR 30; a city without its GIA municipality code stops the run naming the city.
    for (Q_DipamB->first(); !Q_DipamB->eof(); Q_DipamB->next()) {
        // A row without a city is accepted, as it has no municipality to look up; only a named
        // city with no code is refused.
        if (!Q_DipamB->fieldByName(QStringLiteral("CIDADE")).isNull() &&
            Q_DipamB->fieldByName(QStringLiteral("MUNICIPIO")).isNull()) {
            const QString mensagem = QStringLiteral("Código GIA não cadastrado para a cidade (%1).")
                                         .arg(texto(Q_DipamB, "CIDADE"));
            // The message tells the user at once, and the exception then ends the run with the
            // same text, to which the failure wrapper adds its own heading.
            ui::messageBox(ui::MessageKind::Information, mensagem);
            throw std::runtime_error(mensagem.toStdString());
        }
        declaracoes::GravarLinhaFixa(*Q_DipamB, arquivo, CR30,
                                     texto(Q_DipamB, "COD_DIP") + u' ' + texto(Q_DipamB, "CIDADE"));
    }

    for (Q_CR31->first(); !Q_CR31->eof(); Q_CR31->next())
        declaracoes::GravarLinhaFixa(*Q_CR31, arquivo, CR31, texto(Q_CR31, "RE"));
}

// The Mato Grosso do Sul lines: the header, then every line after the header's key.
void TF_ExportacaoNovaGIA::gravaLinhasMS(ArquivoTexto& arquivo) {
    for (db::Query* q : {Q_CabecalhoGia, Q_Operacoes, Q_ApuracaoICMS, Q_ApuracaoIcmsST, Q_DiferencialAliquota,
                         Q_ApuracaoOutrosCreditos})
        abre(q);
    // Each further line starts with the header's key, so without a header row nothing can be
    // written and the method ends with no lines.
    if (Q_CabecalhoGia->isEmpty())
        return;
    Q_CabecalhoGia->first();
    const QString cabecalho =
        declaracoes::TextoLinhaFixa(*Q_CabecalhoGia, MS00, QStringLiteral("empresa %1").arg(v_empresa));
    arquivo.writeLine(cabecalho);
    // Cut from the finished header text, so the key on the other lines is identical to the
    // header's, padding included.
    const QString chave = cabecalho.left(LarguraChaveMS);
    // Pairs each query with its layout; the order of the entries is the order of the line types in
    // the file.
    const struct {
        db::Query* q;
        const LeiauteRegistro& leiaute;
    } linhas[] = {{Q_Operacoes, MS01}, {Q_ApuracaoICMS, MS02}, {Q_ApuracaoIcmsST, MS03},
                  {Q_DiferencialAliquota, MS04}, {Q_ApuracaoOutrosCreditos, MS51}};
    for (const auto& l : linhas) {
        // Starts again for each query, so the label gives the row's position within its own line
        // type.
        int n = 0;
        for (l.q->first(); !l.q->eof(); l.q->next())
            arquivo.writeLine(
                chave + declaracoes::TextoLinhaFixa(*l.q, l.leiaute, QStringLiteral("linha %1").arg(++n)));
    }
}

// Before the XML file: the company's general data must exist (postal code, exercise configuration), its
// registration must be a registration, and a company without CNAE needs the installation's default.
void TF_ExportacaoNovaGIA::verificaXmlMT() {
    Q_GERAL->close();
    // A default left by an earlier run is cleared first. The query is opened without one to learn
    // whether the company has a CNAE of its own.
    Q_GERAL->params().byName(QStringLiteral("CNAE_PADRAO")).clear();
    abre(Q_GERAL);
    if (Q_GERAL->isEmpty()) {
        ui::messageBox(ui::MessageKind::Warning,
                       QStringLiteral("Dados da empresa incompletos para a GIA (CEP da empresa ou configuração do "
                                      "exercício). Por favor, verifique!"));
        throw ui::Abort();
    }
    const QString ie = texto(Q_GERAL, "INSCRICAO_ESTADUAL").trimmed();
    // Digits with dots, slashes and hyphens, and at least one digit: "13.123-4" passes, while
    // "ISENTO", "--" and an empty text are refused.
    static const QRegularExpression valida(QStringLiteral("^[0-9./-]*[0-9][0-9./-]*$"));
    if (!valida.match(ie).hasMatch()) {
        ui::messageBox(ui::MessageKind::Warning,
                       QStringLiteral("Inscrição estadual da empresa inválida para a GIA (%1). Por favor, verifique!")
                           .arg(ie));
        throw ui::Abort();
    }
    // The setting is read only when the company has no CNAE, so an installation without it can
    // still declare companies that have one.
    if (Q_GERAL->fieldByName(QStringLiteral("CNAE_EMPRESA")).isNull()) {
        // The installation's default, as its digits; exige() refuses naming the setting when it is missing or
        // malformed.
        const QString padrao = ConfiguracaoDeclaracoes::carrega().exige(ConfiguracaoDeclaracao::GiaMtCnaePadrao);
        Q_GERAL->close();
        Q_GERAL->params().byName(QStringLiteral("CNAE_PADRAO")).setAsString(padrao);
        // The query is opened again because its rows depend on the default just set, and it stays
        // open: gravaXmlMT reads it without opening it.
        abre(Q_GERAL);
    }
}

// The Mato Grosso XML: the header lines, then the line columns of each query's rows in the document's order.
void TF_ExportacaoNovaGIA::gravaXmlMT(ArquivoTexto& arquivo) {
    // Q_GERAL is not in this list, since verificaXmlMT has already opened it with the right CNAE.
    // The writer therefore depends on that check having run first.
    for (db::Query* q : {Q_ESTOQUE, Q_APURACAO, Q_RECOLHIMENTO, Q_ENTRADASSAIDAS, Q_AnexoI, Q_ANEXOIII_ENTRADA,
                         Q_ANEXOIII_SAIDA, Q_ANEXOVI})
        abre(q);
    arquivo.writeLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    arquivo.writeLine(QStringLiteral("<!DOCTYPE GIA SYSTEM \"DTDGia.DTD\">"));
    // Each column is written as one line of the file, by position, so the order of a statement's
    // first columns is the order of the XML lines. Columns past the given number are not written;
    // a column added among the first ones shifts the rest. With todas false only the first row is
    // used, and an empty query writes nothing.
    const auto linhas = [&](db::Query* q, int colunas, bool todas) {
        for (q->first(); !q->eof(); q->next()) {
            for (int i = 0; i < colunas; ++i)
                arquivo.writeLine(db::valueToText(q->field(i).value()));
            if (!todas)
                break;
        }
    };
    linhas(Q_GERAL, 33, false);
    linhas(Q_ESTOQUE, 36, true);
    linhas(Q_APURACAO, 12, true);
    linhas(Q_RECOLHIMENTO, 22, false);
    linhas(Q_ENTRADASSAIDAS, 10, true);
    // The annexes depend on the value that Q_GERAL returns, not directly on the radio button. With
    // any other value the file goes straight to the closing tag.
    if (texto(Q_GERAL, "MOVIMENTACAOEXERCICIO") == QLatin1String("S")) {
        arquivo.writeLine(QStringLiteral(" <ANEXO>"));
        linhas(Q_AnexoI, 6, true);
        arquivo.writeLine(QStringLiteral(" </ANEXO>"));
        arquivo.writeLine(QStringLiteral(" <ANEXOIII>"));
        linhas(Q_ANEXOIII_ENTRADA, 9, true);
        linhas(Q_ANEXOIII_SAIDA, 10, true);
        arquivo.writeLine(QStringLiteral(" </ANEXOIII>"));
        linhas(Q_ANEXOVI, 5, true);
    }
    // Only the closing tag of the root is written here; its opening tag has to come from the query
    // lines.
    arquivo.writeLine(QStringLiteral("</GIA>"));
}

// ---------------------------------------------------------------- layout 0210

TF_ExportacaoNovaGIA0210::TF_ExportacaoNovaGIA0210(QWidget* parent)
    : TF_ExportacaoNovaGIA(parent, Consultas0210, "F_ExportacaoNovaGIA0210") {}

TF_ExportacaoNovaGIA0210::~TF_ExportacaoNovaGIA0210() = default;

// The base takes the common parameters first, then the assessment's id is also kept in this
// layout's own member. The parameter ID_APURACAO_ICMS is bound by abre from idApuracao().
void TF_ExportacaoNovaGIA0210::recebeParametros(const geracao::ParametrosGeracao& parametros) {
    TF_ExportacaoNovaGIA::recebeParametros(parametros);
    v_id_apuracao = parametros.idApuracao;
}

