/*
 * Shows one partial ICMS assessment of a period and runs its calculation. The header edits the
 * partial's row, while three summary queries feed the own-tax result and the ICMS ST and DIFAL
 * grids, whose payment fields the user can fill in. Running it saves what was typed, calls the
 * database routines, rereads the summaries, refuses if payment data are missing and finally copies
 * the totals into the partial's row. All steps after that first save share one transaction, and a
 * failure puts rows and screen back to the saved state. The screen works on top of the detail
 * screen, which supplies the principal row and several of the calculation steps.
 */
#include "assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"

#include "assessment/ResumoApuracao.h"
#include "assessment/U_ApuracaoICMSCadHistorico.h"
#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "assessment/U_Apuracao_icms_ipi.h"
#include "framework/CriaControles.h"
#include "framework/DBCtrlGrid.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Events.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScrollPage.h"
#include "routines/Rotinas.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

ui::ScreenRef<TF_ApuracaoIcmsIPIDetalheApuracaoParcial> F_ApuracaoIcmsIPIDetalheApuracaoParcial;

namespace {

// The routine is a function called through SELECT, so opening the query is what runs it. The same
// holds for the DIFAL text below.
constexpr auto Q_GerarApuracaoIcmsST = R"SQL(SELECT PKG_APURACAO_ICMS_ST.APURAR_ICMS_ST(
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric)))SQL";

constexpr auto Q_GerarApuracaoDIFAL = R"SQL(SELECT PKG_APURACAO_DIFAL.APURAR_DIFAL(
    p_id_apuracao_icms => CAST(:p_id_apuracao_icms AS numeric)))SQL";

// The cached edits of a state row stay in the summary: its before-post handler writes the payment fields.
const QStringList SemGravacao{QStringLiteral("/* os dados de pagamento são gravados antes do post */")};

// Accepts a null pointer and answers false; an inserted row counts as being edited just like a
// changed one.
bool emEdicao(const db::Dataset* q) {
    return q && (q->state() == db::DatasetState::Edit || q->state() == db::DatasetState::Insert);
}

db::Field& campo(db::Dataset& q, const char* nome) {
    return q.fieldByName(QLatin1String(nome));
}

// Gives 0 for a closed or empty query, so callers can compare amounts or pass ids on without
// testing the dataset first.
double valor(db::Query* q, const char* nome) {
    return q->isOpen() && !q->isEmpty() ? q->fieldByName(QLatin1String(nome)).asFloat() : 0.0;
}

using tela::cria;
using tela::ligado;

ui::DBEdit* campoTexto(QWidget* pai, const char* nome, ui::DataSource* ds, const char* field,
                       bool somenteLeitura) {
    auto* e = ligado<ui::DBEdit>(pai, nome, ds, field);
    e->setReadOnly(somenteLeitura);
    return e;
}

ui::DBDateEdit* campoData(QWidget* pai, const char* nome, ui::DataSource* ds, const char* field) {
    auto* d = ligado<ui::DBDateEdit>(pai, nome, ds, field);
    return d;
}

} // namespace

// ---------------------------------------------------------------- building

TF_ApuracaoIcmsIPIDetalheApuracaoParcial::TF_ApuracaoIcmsIPIDetalheApuracaoParcial(
    TF_ApuracaoIcmsIPIDetalhe* detalhe)
    : TF_DetailGrid5(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalheApuracaoParcial"));
    const auto consulta = [this](const char* nome, const char* sql) {
        return tela::consulta(this, nome, sql);
    };
    const auto fonte = [this](const char* nome, db::Dataset* d) { return tela::fonte(this, nome, d); };
    QryResumo = consulta("QryResumo", resumo_apuracao_parcial::QryResumo);
    Q_ResumoIcmsST = consulta("Q_ResumoIcmsST", resumo_apuracao_parcial::Q_ResumoIcmsST);
    Q_ResumoDIFAL = consulta("Q_ResumoDIFAL", resumo_apuracao_parcial::Q_ResumoDIFAL);
    Q_TabelaObrigacaoIcms = consulta("Q_TabelaObrigacaoIcms", resumo_apuracao::Q_TabelaObrigacaoIcms);
    // Both state summaries come from a SELECT that is not written back as such. Cached updates
    // with statements holding nothing but an SQL comment let a row be edited and posted in memory,
    // while the before-post handlers do the real write.
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL}) {
        auto* upd = new db::UpdateSql(q);
        upd->insertSql = SemGravacao;
        upd->modifySql = SemGravacao;
        upd->deleteSql = SemGravacao;
        q->setCachedUpdates(true);
        q->setUpdateObject(upd);
        // The id is bound at each opening, so a plain close and open follows whichever partial is
        // current. Without a current row it binds 0.
        q->setHandler(db::DatasetEvent::BeforeOpen, [this](db::Dataset& ds) {
            static_cast<db::Query&>(ds)
                .paramByName(QStringLiteral("p_id_apuracao_icms"))
                .setAsFloat(idParcial());
        });
    }
    // Posting a state row saves its payment fields here; the posting itself stores nothing. Each
    // summary names its own table and key column, so the two handlers must not be swapped.
    Q_ResumoIcmsST->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) {
        resumo_apuracao::gravaPagamento(*Q_ResumoIcmsST, "KORVA_FIS.APURACAO_ICMS_ST", "ID_APURACAO_ICMS_ST");
    });
    Q_ResumoDIFAL->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) {
        resumo_apuracao::gravaPagamento(*Q_ResumoDIFAL, "KORVA_FIS.APURACAO_DIFAL", "ID_APURACAO_DIFAL");
    });
    DsResumo = fonte("DsResumo", QryResumo);
    DsResumoIcmsST = fonte("DsResumoIcmsST", Q_ResumoIcmsST);
    DsResumoDIFAL = fonte("DsResumoDIFAL", Q_ResumoDIFAL);
    DsTabelaObrigacaoIcms = fonte("DsTabelaObrigacaoIcms", Q_TabelaObrigacaoIcms);

    // The order matters: the header creates the client area's layout that the result block then
    // fetches, and both bind to the data sources made above. The button connections and the
    // captions need the finished controls, so they come last.
    montaCabecalho();
    montaResultado();

    ui::connectGuarded(btnApurar, &QPushButton::clicked, this,
                       &TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnApurarClick);
    ui::connectGuarded(btnImprimirApuracao, &QPushButton::clicked, this,
                       &TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnImprimirApuracaoClick);
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial::retranslateUi();
}

TF_ApuracaoIcmsIPIDetalheApuracaoParcial::~TF_ApuracaoIcmsIPIDetalheApuracaoParcial() {
    // The global reference is cleared only when it still points at this object, so destroying one
    // instance does not drop the reference to another.
    if (F_ApuracaoIcmsIPIDetalheApuracaoParcial.get() == this)
        F_ApuracaoIcmsIPIDetalheApuracaoParcial.clear();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::montaCabecalho() {
    ui::DataSource* parcial = detalhe_->DsApuracaoParcial;
    // The last-run stamp and user are shown from the list screen's row, not from the partial's.
    // The list screen may not exist, and the source is then null.
    ui::DataSource* lista = F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->DS_MainTable : nullptr;
    auto* raiz = new QVBoxLayout(clientArea());
    raiz->setContentsMargins(6, 6, 6, 6);
    auto* cabecalho = new QHBoxLayout;
    // Each caption is also gathered in rotulos_, and its object name is the key by which
    // retranslateUi finds it later.
    auto rotulo = [this](const char* nome) {
        auto* l = cria<QLabel>(clientArea(), nome);
        rotulos_ << l;
        return l;
    };
    edtIdApuracaoPrincipal =
        campoTexto(clientArea(), "edtIdApuracaoPrincipal", parcial, "ID_APURACAO_ICMS_PRINCIPAL", true);
    edtIdApuracaoParcial =
        campoTexto(clientArea(), "edtIdApuracaoParcial", parcial, "ID_APURACAO_ICMS", true);
    dtpDataInicial = campoData(clientArea(), "dtpDataInicial", parcial, "DATA_INICIAL");
    dtpDataFinal = campoData(clientArea(), "dtpDataFinal", parcial, "DATA_FINAL");
    edtDataApuracao = campoTexto(clientArea(), "edtDataApuracao", lista, "DATA_APURACAO", true);
    edtUsuarioApuracao = campoTexto(clientArea(), "edtUsuarioApuracao", lista, "USUARIO_APURACAO", true);
    for (ui::DBEdit* e : {edtIdApuracaoPrincipal, edtIdApuracaoParcial})
        e->setMaximumWidth(90);
    // The stamp's date and time whole.
    edtDataApuracao->setMinimumWidth(
        edtDataApuracao->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
    btnApurar = cria<ui::PushButton>(clientArea(), "btnApurar");
    btnImprimirApuracao = cria<ui::PushButton>(clientArea(), "btnImprimirApuracao");
    cabecalho->addWidget(rotulo("lblApuracaoPrincipal"));
    cabecalho->addWidget(edtIdApuracaoPrincipal);
    cabecalho->addWidget(rotulo("lblApuracaoParcial"));
    cabecalho->addWidget(edtIdApuracaoParcial);
    cabecalho->addWidget(rotulo("lblDataInicial"));
    cabecalho->addWidget(dtpDataInicial);
    cabecalho->addWidget(rotulo("lblDataFinal"));
    cabecalho->addWidget(dtpDataFinal);
    cabecalho->addWidget(rotulo("lblUltimaApuracao"));
    cabecalho->addWidget(edtDataApuracao);
    cabecalho->addWidget(edtUsuarioApuracao);
    cabecalho->addStretch(1);
    cabecalho->addWidget(btnApurar);
    cabecalho->addWidget(btnImprimirApuracao);
    raiz->addLayout(cabecalho);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::montaResultado() {
    // The cast is unchecked and relies on montaCabecalho having installed a QVBoxLayout; changing
    // the layout type there would break this line.
    auto* raiz = static_cast<QVBoxLayout*>(clientArea()->layout());
    GrpResultadoApuracao = cria<QGroupBox>(clientArea(), "GrpResultadoApuracao");
    auto* resultado = new QVBoxLayout(GrpResultadoApuracao);
    Panel12 = cria<QWidget>(GrpResultadoApuracao, "Panel12");
    auto* grade = new QGridLayout(Panel12);
    grade->setVerticalSpacing(2);
    // The own-tax block is built by a shared helper, which reports its labels and link clicks
    // through the two callbacks and hands back the payment controls. The amounts are bound to the
    // summary, while the partial's own source is passed in beside it.
    const resumo_apuracao::PagamentoIcms pagamento = resumo_apuracao::montaResultado(
        Panel12, grade, DsResumo, detalhe_->DsApuracaoParcial, DsTabelaObrigacaoIcms, "Label4",
        [this](QLabel* l) { rotulos_ << l; }, [this](const QString& nome) { DetalheAjusteClick(nome); });
    dbeCodigoReceita = pagamento.dbeCodigoReceita;
    ddeDataVencimentoIcms = pagamento.ddeDataVencimentoIcms;
    rcbCodigoObrigacaoIcms = pagamento.rcbCodigoObrigacaoIcms;
    resultado->addWidget(Panel12);

    cxPageControl1 = cria<QTabWidget>(GrpResultadoApuracao, "cxPageControl1");
    tbsICMSST = cria<QWidget>(cxPageControl1, "tbsICMSST");
    tbsDIFAL = cria<QWidget>(cxPageControl1, "tbsDIFAL");
    cxPageControl1->addTab(tbsICMSST, QStringLiteral("ICMS ST"));
    cxPageControl1->addTab(tbsDIFAL, QStringLiteral("DIFAL"));
    auto aba = [](QWidget* tab, const char* nome) {
        QWidget* painel = ui::makeScrollPage(tab, QFrame::StyledPanel);
        painel->setObjectName(QLatin1String(nome));
        return painel;
    };
    Panel23 = aba(tbsICMSST, "Panel23");
    Panel179 = aba(tbsDIFAL, "Panel179");
    dcgICMSST = montaEstados(Panel23, "dcgICMSST", DsResumoIcmsST, false);
    dcgDIFAL = montaEstados(Panel179, "dcgDIFAL", DsResumoDIFAL, true);
    resultado->addWidget(cxPageControl1, 1);
    raiz->addWidget(GrpResultadoApuracao, 1);

    // The payment controls are created inside montaEstados, so they are fetched back by object
    // name. The names must match those given there: findChild returns null for an unknown one, and
    // the loop below uses the combos without a test.
    const auto controles = [](QWidget* painel, const char* obrigacao, const char* receita,
                              const char* vencimento) {
        return std::tuple{painel->findChild<ui::LookupCombo*>(QLatin1String(obrigacao)),
                          painel->findChild<ui::DBEdit*>(QLatin1String(receita)),
                          painel->findChild<ui::DBDateEdit*>(QLatin1String(vencimento))};
    };
    std::tie(rcbCodigoObrigacaoSt, dbeCodigoReceitaSt, ddeDataVencimentoST) =
        controles(dcgICMSST, "rcbCodigoObrigacaoSt", "dbeCodigoReceitaSt", "ddeDataVencimentoST");
    std::tie(cmbCodigoObrigadoDIFAL, edtCodigoReceitaDIFAL, edtDataVencimentoDIFAL) =
        controles(dcgDIFAL, "cmbCodigoObrigadoDIFAL", "edtCodigoReceitaDIFAL", "edtDataVencimentoDIFAL");
    // The obligation lists drop down wider than their boxes.
    for (ui::LookupCombo* c : {rcbCodigoObrigacaoSt, cmbCodigoObrigadoDIFAL})
        c->view()->setMinimumWidth(500);
}

// One panel per state row: the state, the amounts in the order of the own-tax result with the "Detalhes"
// links of the adjustment lines, and the row's editable payment data. Captions head the columns.
DBCtrlGrid* TF_ApuracaoIcmsIPIDetalheApuracaoParcial::montaEstados(QWidget* painel, const char* nome,
                                                                   ui::DataSource* ds, bool difal) {
    // The ST summary names its columns with ICMS, not ST. VALOR_IMPOSTO_ thus becomes
    // VALOR_IMPOSTO_ICMS_DEBITO on the ST tab and VALOR_IMPOSTO_DIFAL_DEBITO on the other.
    const QLatin1String s(difal ? "DIFAL" : "ICMS");
    struct Coluna {
        const char* titulo;
        QString campo;    // an amount; empty for a link
        const char* link; // the link's name on the ST tab, then on the DIFAL tab
        const char* linkDifal;
    };
    const auto a = [&](const char* base) { return QLatin1String(base) + s; };
    // The order of the entries is the order of the columns on screen. An entry without a field is
    // a link and belongs to the amount just before it, so the two must be moved together.
    const std::vector<Coluna> colunas = {
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Débito"),
         a("VALOR_IMPOSTO_") + QStringLiteral("_DEBITO"), nullptr, nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Débitos"), a("OUTROS_DEBITOS_"), nullptr,
         nullptr},
        {"", QString(), "lblDetalheDebitosST", "lblDetalheDebitoDIFAL"},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno Créditos"), a("ESTORNOS_CREDITO_"), nullptr,
         nullptr},
        {"", QString(), "lblDetalheEstornoCreditoST", "lblDetalheEstornoCreditoDIFAL"},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Débito"), a("TOTAL_DEBITO_IMPOSTO_"), nullptr,
         nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Crédito"),
         a("VALOR_IMPOSTO_") + QStringLiteral("_CREDITO"), nullptr, nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Créditos"), a("OUTROS_CREDITO_"), nullptr,
         nullptr},
        {"", QString(), "lblDetalheCreditosST", "lblDetalheOutrosCreditosDIFAL"},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno Débitos"), a("ESTORNOS_DEBITO_"), nullptr,
         nullptr},
        {"", QString(), "lblDetalheEstornoCreditosST", "lblDetalheEstornoDebitoDIFAL"},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Subtotal"), a("SUBTOTAL_"), nullptr, nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Credor Anterior"), a("SALDO_CREDOR_"), nullptr,
         nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Devoluções"), a("DEVOLUCAO_"), nullptr, nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Crédito"), a("TOTAL_CREDITO_IMPOSTO_"),
         nullptr, nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Deduções"), a("DEDUCAO_"), nullptr, nullptr},
        {"", QString(), "lblDetalheDeducoesST", "lblDetalheDeducoesDIFAL"},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Devedor"), a("SALDO_DEVEDOR_"), nullptr,
         nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Imposto a Recolher"), a("IMPOSTO_RECOLHER_"),
         nullptr, nullptr},
        {QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Credor a Transportar"),
         a("SALDOCR_TRANS_SEGUINTE_"), nullptr, nullptr},
    };
    auto* l = new QVBoxLayout(painel);
    auto* titulos = new QWidget(painel);
    auto* grade = new DBCtrlGrid(painel);
    grade->setObjectName(QLatin1String(nome));
    grade->setDataSource(ds);
    grade->setRowCount(4);
    // Running left edge shared by the two lambdas below: titulo reads it and coloca moves it on by
    // the width plus a gap of 4. Each caption must therefore be made before its control. UF starts
    // at 4 and is 40 wide, so the first amount starts at 48, the second at 162 and the first link
    // at 276.
    int x = 4;
    auto titulo = [&](const char* texto, int largura) {
        auto* t = new QLabel(QCoreApplication::translate("TF_ApuracaoIcmsIPIDetalhe", texto), titulos);
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        t->setGeometry(x, 0, largura, 34);
        return t;
    };
    auto coloca = [&](QWidget* w, const QString& campo, int largura, DBCtrlGrid::TextOf texto = {}) {
        grade->addControl(w, campo, x, largura, std::move(texto));
        x += largura + 4;
    };
    QLabel* tituloUF = titulo(QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "UF"), 40);
    coloca(campoTexto(grade, "edtUF", ds, "UF", true), QStringLiteral("UF"), 40);
    // The state stays beside its amounts when the page scrolls sideways.
    grade->setFixedColumns(1, {tituloUF});
    for (const Coluna& c : colunas) {
        if (c.campo.isEmpty()) {
            // The click handler keeps this pointer after the local column list is gone. That works
            // because it points to a string literal, which lives as long as the program; a name
            // built at run time would have to be copied.
            const char* link = difal ? c.linkDifal : c.link;
            titulo("", 60);
            coloca(new LinkDetalhes(grade, link, [this, link] { DetalheAjusteClick(QLatin1String(link)); }),
                   QString(), 60);
            continue;
        }
        titulo(c.titulo, 110);
        // Amounts are display controls bound to the row and formatted as money; unlike the payment
        // fields further on, they offer no editing.
        coloca(new ValorResumo(grade, ds, c.campo), c.campo, 110, db::moneyText);
    }
    titulo(QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Código Receita"), 100);
    coloca(campoTexto(grade, difal ? "edtCodigoReceitaDIFAL" : "dbeCodigoReceitaSt", ds, "CODIGO_RECEITA_EFD",
                      false),
           QStringLiteral("CODIGO_RECEITA_EFD"), 100);
    titulo(QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Data Vencimento"), 110);
    coloca(campoData(grade, difal ? "edtDataVencimentoDIFAL" : "ddeDataVencimentoST", ds,
                     "DATA_VENCIMENTO_RECOLHER"),
           QStringLiteral("DATA_VENCIMENTO_RECOLHER"), 110);
    titulo(QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Código Obrigação"), 260);
    // Only the bound field is set here. The list of obligations is filled later by
    // AtualizaListTabelaObrigacao, once its query is open.
    auto* obrigacao = cria<ui::LookupCombo>(grade, difal ? "cmbCodigoObrigadoDIFAL" : "rcbCodigoObrigacaoSt");
    obrigacao->setDataSource(ds);
    obrigacao->setDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
    coloca(obrigacao, QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"), 260);
    // By now x has passed the last column, so the caption strip is as wide as the row below it: 48
    // after the state, 15 amounts of 114, 5 links of 64, then 104, 114 and 264 for the payment
    // fields, 2560 in all. A new column widens it by itself.
    titulos->setMinimumSize(x, 36);
    l->addWidget(titulos);
    l->addWidget(grade, 1);
    return grade;
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Apuração ICMS e IPI Detalhe - Apuração Parcial"));
    // Captions are found by object name, and a name without a label is skipped silently, so a
    // renamed label would simply keep its old text.
    auto texto = [this](const char* nome, const QString& t) {
        if (auto* l = findChild<QLabel*>(QLatin1String(nome)))
            l->setText(t);
    };
    texto("lblApuracaoPrincipal", tr("Apuração Principal"));
    texto("lblApuracaoParcial", tr("Apuração Parcial"));
    texto("lblDataInicial", tr("Data Inicial"));
    texto("lblDataFinal", tr("Data Final"));
    texto("lblUltimaApuracao", tr("Última apuração"));
    btnApurar->setText(tr("&Apurar"));
    btnImprimirApuracao->setText(tr("&Imprimir"));
    GrpResultadoApuracao->setTitle(tr("Resultado da Apuração"));
    resumo_apuracao::retraduzResultado(Panel12);
}

// ---------------------------------------------------------------- rows

db::Query& TF_ApuracaoIcmsIPIDetalheApuracaoParcial::parcial() const {
    // The one place that decides which dataset holds the partial: this form's own MainTable when
    // set, otherwise the detail screen's query. Read the row through here, so that every step
    // works on the same one.
    return MainTable ? *MainTable : *detalhe_->Q_ApuracaoParcial;
}

// 0 stands for no current partial, and callers test for it before they open summaries.
double TF_ApuracaoIcmsIPIDetalheApuracaoParcial::idParcial() const {
    db::Query& p = parcial();
    return p.isOpen() && !p.isEmpty() ? campo(p, "ID_APURACAO_ICMS").asFloat() : 0.0;
}

// Binds the own-tax summary to the current partial and reopens it, so it must be called again
// whenever the row or its adjustments change.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::abreResumo() {
    db::Query& p = parcial();
    QryResumo->close();
    QryResumo->paramByName(QStringLiteral("ID_APURACAO_PRINCIPAL"))
        .setAsFloat(campo(p, "ID_APURACAO_ICMS_PRINCIPAL").asFloat());
    // A row still being inserted has no saved figures: the period comes from the date editors, and
    // company and id are sent as 0. Once the row is saved, the other branch reads all of them from
    // its fields.
    if (p.state() == db::DatasetState::Insert) {
        QryResumo->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(dtpDataInicial->date());
        QryResumo->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(dtpDataFinal->date());
        QryResumo->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(0);
        QryResumo->paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(0);
    } else {
        QryResumo->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(campo(p, "DATA_INICIAL").asDate());
        QryResumo->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(campo(p, "DATA_FINAL").asDate());
        QryResumo->paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setAsFloat(campo(p, "CODIGO_EMPRESA").asFloat());
        QryResumo->paramByName(QStringLiteral("ID_APURACAO"))
            .setAsFloat(campo(p, "ID_APURACAO_ICMS").asFloat());
    }
    QryResumo->open();
}

// Rereads a state summary and puts its first row straight into edit, so the payment fields can be
// typed in at once. An empty summary has no row to edit and stays as opened.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::reabreEstado(db::Query* resumo) {
    resumo->close();
    resumo->open();
    if (!resumo->isEmpty())
        resumo->edit();
}

// ---------------------------------------------------------------- showing and summaries

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    const double id = idParcial();
    // Without a saved partial the summaries are not read; the obligation list is loaded in either
    // case.
    if (id != 0) {
        // The answer is used directly as the enabled state: true lets the user run the
        // calculation, whatever the function's name suggests.
        btnApurar->setEnabled(detalhe_->ApuracaoFechada(id));
        abreResumo();
        AtualizaResumos();
    }
    Q_TabelaObrigacaoIcms->close();
    Q_TabelaObrigacaoIcms->open();
}

// Brings the state grids, the obligation lists and the enabled state of the panels in line with
// the database. It does not reread the own-tax summary, so callers that need fresh figures there
// call abreResumo too.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtualizaResumos() {
    reabreEstado(Q_ResumoIcmsST);
    reabreEstado(Q_ResumoDIFAL);
    // The lists are filled from this query, so it is reread before the combos are rebuilt.
    Q_TabelaObrigacaoIcms->close();
    Q_TabelaObrigacaoIcms->open();
    for (ui::LookupCombo* c : {rcbCodigoObrigacaoSt, cmbCodigoObrigadoDIFAL})
        AtualizaListTabelaObrigacao(c);
    // A panel with no rows is disabled as a whole. The tests below look at the panel first, so the
    // fields are activated only for a summary that has data.
    Panel12->setEnabled(QryResumo->isOpen() && !QryResumo->isEmpty());
    Panel23->setEnabled(!Q_ResumoIcmsST->isEmpty());
    Panel179->setEnabled(!Q_ResumoDIFAL->isEmpty());
    // A partial without a closing date is open. Payment fields are activated by a tax when there
    // is something to pay and the partial is open: an amount of 0 or a filled closing date leaves
    // them alone.
    const bool aberta = campo(parcial(), "DATA_FECHAMENTO").isNull();
    if (Panel12->isEnabled())
        AtivaDesativaCampos(QStringLiteral("ICMS"), valor(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
    if (Panel23->isEnabled())
        AtivaDesativaCampos(QStringLiteral("ST"),
                            valor(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
    if (Panel179->isEnabled())
        AtivaDesativaCampos(QStringLiteral("DIFAL"),
                            valor(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL") > 0 && aberta);
    AtivaDesativaCampos(QStringLiteral("PARAMETROS"), detalhe_->acaoEhFechar());
    ui::processPendingMessages();
    repaint();
    ui::processPendingMessages();
}

// Passing false does not disable anything, it leaves the fields as they are. With true all nine
// payment fields are enabled, whichever Tipo is given; Tipo only takes part in choosing the font
// colour.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtivaDesativaCampos(const QString& Tipo, bool ativa) {
    if (!ativa)
        return;
    const QString tipo = Tipo.toUpper();
    const bool aberta = campo(parcial(), "DATA_FECHAMENTO").isNull();
    static const QStringList pretos{QStringLiteral("ST"), QStringLiteral("ICMS"), QStringLiteral("DIFAL")};
    // Black for an open partial and for the three taxes. The other colour needs a closed partial
    // and another Tipo, as when AtualizaResumos passes PARAMETROS: the text then takes the
    // palette's Base colour, the usual background of entry fields.
    const QColor cor = aberta || pretos.contains(tipo) ? QColor(Qt::black) : palette().color(QPalette::Base);
    for (QWidget* w : std::initializer_list<QWidget*>{
             rcbCodigoObrigacaoIcms, dbeCodigoReceita, ddeDataVencimentoIcms, rcbCodigoObrigacaoSt,
             dbeCodigoReceitaSt, ddeDataVencimentoST, cmbCodigoObrigadoDIFAL, edtCodigoReceitaDIFAL,
             edtDataVencimentoDIFAL}) {
        w->setEnabled(true);
        resumo_apuracao::corDaFonte(w, cor);
    }
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtualizaListTabelaObrigacao(ui::LookupCombo* comBo) {
    resumo_apuracao::listaObrigacoes(comBo, *Q_TabelaObrigacaoIcms, DsTabelaObrigacaoIcms);
}

// ---------------------------------------------------------------- links and book

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::DetalheAjusteClick(const QString& Rotulo) {
    using resumo_apuracao::ResumoDoLink;
    const resumo_apuracao::LinkAjuste* link = resumo_apuracao::linkAjuste(Rotulo);
    // A name that is not in the link table and the FCP links have no screen to open from here, so
    // the click is ignored.
    if (!link || link->resumo == ResumoDoLink::FCP)
        return;
    db::Query& p = parcial();
    // Pending changes of the partial are saved before the adjustments are opened, because that
    // screen works from ids passed to it. ContinuaEditando keeps the row editable afterwards.
    if (emEdicao(&p)) {
        TGravacao gravacao;
        gravacao.ContinuaEditando = true;
        GravaEmTransacao(gravacao);
    }
    db::Query* resumo = link->resumo == ResumoDoLink::ST      ? Q_ResumoIcmsST
                        : link->resumo == ResumoDoLink::DIFAL ? Q_ResumoDIFAL
                                                              : QryResumo;
    double id = idParcial();
    // Adjustments of ST and DIFAL hang on the state's own row, so the id is that of the row the
    // grid stands on; the own-tax links use the partial's id. An empty state summary gives 0.
    if (link->resumo != ResumoDoLink::Periodo)
        id = valor(resumo, link->resumo == ResumoDoLink::ST ? "ID_APURACAO_ICMS_ST" : "ID_APURACAO_DIFAL");
    {
        // The braces end the adjustments screen's life before the summary is read again.
        const std::unique_ptr<TF_ApuracaoICMSCadHistorico> lista(
            new TF_ApuracaoICMSCadHistorico(this, QLatin1String(link->tipo), QString::fromUtf8(link->detalhe),
                                            campo(p, "CODIGO_EMPRESA").asInteger(), int(id), 1));
        ui::showModal(lista.get());
    }
    // Adjustments may have changed the totals, so the summary the link belongs to is reread, and
    // only that one.
    if (resumo == QryResumo)
        abreResumo();
    else
        reabreEstado(resumo);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnImprimirApuracaoClick() {
    // Nothing is printed until a summary has been read, that is, while there are no figures for
    // the book.
    if (!QryResumo->isOpen() || QryResumo->isEmpty())
        return;
    db::Query& p = parcial();
    // The book screen lives on the stack with this form as parent; it is destroyed on return and
    // so leaves the parent's children before the parent could delete it. Its parameters are set
    // before it is shown.
    TF_Apuracao_icms_ipi livro(this);
    livro.setDataInicial(campo(p, "DATA_INICIAL").asDate());
    livro.setDataFinal(campo(p, "DATA_FINAL").asDate());
    livro.setCodigoEmpresa(campo(p, "CODIGO_EMPRESA").asFloat());
    livro.setCodigoApuracao(campo(p, "ID_APURACAO_ICMS").asFloat());
    ui::showModal(&livro);
}

// ---------------------------------------------------------------- the run

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::executaEtapa(const char* sql, int idCodigoApuracao,
                                                            db::Query* resumo) {
    // Runs one calculation routine for the given id, then rereads the summary it feeds, so the
    // grid shows the new figures and is ready for editing.
    resumo_apuracao::executaEtapaApuracao(*this, QString::fromUtf8(sql), [idCodigoApuracao](db::Query& q) {
        q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(idCodigoApuracao);
    });
    reabreEstado(resumo);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GerarApuracaoIcmsST(int idCodigoApuracao) {
    executaEtapa(Q_GerarApuracaoIcmsST, idCodigoApuracao, Q_ResumoIcmsST);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GerarApuracaoDIFAL(int idCodigoApuracao) {
    executaEtapa(Q_GerarApuracaoDIFAL, idCodigoApuracao, Q_ResumoDIFAL);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoIPI(int idCodigoApuracao,
                                                                        const QDateTime& dataApuracao) {
    // The figures come from QryResumo as it stands, so it must already be open for this partial;
    // calculaParcial reopens it just before.
    resumo_apuracao::gravaApuracaoIpi(parcial(), *QryResumo, idCodigoApuracao, dataApuracao);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoIcmsST() {
    // Reopened so that the totals written are those now in the database. The query is left
    // browsing instead of editing, which btnApurarClick puts right at the end of a run.
    Q_ResumoIcmsST->close();
    Q_ResumoIcmsST->open();
    resumo_apuracao::gravaTotais(*Q_ResumoIcmsST, false);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoDIFAL() {
    Q_ResumoDIFAL->close();
    Q_ResumoDIFAL->open();
    resumo_apuracao::gravaTotais(*Q_ResumoDIFAL, true);
    // The payment data of each row go back with its totals.
    for (Q_ResumoDIFAL->first(); !Q_ResumoDIFAL->eof(); Q_ResumoDIFAL->next())
        resumo_apuracao::gravaPagamento(*Q_ResumoDIFAL, "KORVA_FIS.APURACAO_DIFAL", "ID_APURACAO_DIFAL");
    // The loop leaves the cursor past the last row, so it is put back on the first one for the
    // grid.
    Q_ResumoDIFAL->first();
}

// Full run of the partial: refuse if closed, save the entries, compute and check inside one
// transaction, then either keep everything or restore the rows and report the failure. Every
// refusal leaves as an exception.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnApurarClick() {
    db::Query& p = parcial();
    if (!campo(p, "DATA_FECHAMENTO").isNull()) {
        ui::messageBox(
            ui::MessageKind::Information,
            QStringLiteral("Atenção! Para Apurar o ICMS é necessário reabrir a Apuração! Por favor, "
                           "verifique! "),
            ui::Button::Ok);
        throw ui::Abort();
    }
    db::Query& principal = *detalhe_->MainTable;
    // Whether the principal was ever assessed, judged before the steps below stamp it.
    const bool principalSemApuracao = campo(principal, "DATA_APURACAO").isNull();
    // Payment data still being typed in the grids are posted first, so their before-post handlers
    // store them ahead of the transaction and a failed run does not lose them.
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL})
        if (q->isOpen() && !q->isEmpty() && emEdicao(q))
            q->post();

    const int id = static_cast<int>(idParcial());
    // Noted before saving: it records whether the user had the partial in edit when clicking. If
    // not, calculaParcial computes nothing and the run does the remaining checks on the figures
    // already there.
    const bool calcula = emEdicao(&p);
    // What the user typed (the partial and the principal rows) is saved on its own, first: the run itself is
    // undone as a whole when it is refused or fails, and the user's entries stay.
    if (calcula) {
        // Year and month always follow the initial date: a period starting in March gets MES 3,
        // even if it ends in April.
        const QDate inicio = campo(p, "DATA_INICIAL").asDate();
        campo(p, "ANO").setAsInteger(inicio.year());
        campo(p, "MES").setAsInteger(inicio.month());
        TGravacao gravacao;
        gravacao.ContinuaEditando = true;
        GravaEmTransacao(gravacao);
        // The principal is saved through the detail screen and put back into edit, so the user
        // finds it in the state it was in.
        if (emEdicao(&principal)) {
            detalhe_->Grava();
            principal.edit();
        }
    }
    // Copies of both rows, taken after the save and before the run touches them. They therefore
    // match what the database holds after an undo, and must not be moved past calculaParcial.
    const QVariantList linhaParcial = p.currentValues();
    const QVariantList linhaPrincipal = principal.currentValues();

    // The failure is kept and handled further down, after the braces have ended the transaction
    // object. Rereading inside the catch would still happen within the transaction that is to be
    // undone.
    std::exception_ptr falha;
    bool faltamEstados = false;
    {
        // The figures, the stamps and the rows written below reach the database together, only when the run
        // completes: a refusal (missing payment data included) or a failure leaves everything as it was.
        ExecucaoInteira execucao(p.database());
        try {
            calculaParcial(calcula, id);
            // A principal never assessed is run too, through the detail screen's own button
            // handler. It happens inside this transaction, so a later refusal undoes it as well.
            if (principalSemApuracao) {
                if (!emEdicao(&principal))
                    principal.edit();
                detalhe_->btnApurarClick();
            }
            if (detalhe_->ExisteApuracaoAnteriorDataFechamento())
                throw std::runtime_error(
                    "Operação não permitida! Por favor apure novamente o período pois existem lançamentos "
                    "anteriores fechados após a apuração atual.");
            // Every missing payment field of the partial in one refusal.
            const QStringList estados =
                resumo_apuracao::pagamentosFaltando(*Q_ResumoIcmsST, resumo_apuracao::RecusaPagamentoST) +
                resumo_apuracao::pagamentosFaltando(*Q_ResumoDIFAL, resumo_apuracao::RecusaPagamentoDIFAL);
            // Remembers that state rows were incomplete, because the refusal below throws and the
            // recovery code has to know. Missing data of the own tax alone do not set it.
            faltamEstados = !estados.isEmpty();
            resumo_apuracao::recusaPagamentosFaltando(
                resumo_apuracao::pagamentoIcmsFaltando(p, valor(QryResumo, "IMPOSTO_RECOLHER_ICMS")) + estados);
            // The partial is in edit after a computed run, since calculaParcial puts it there.
            // When it was only being viewed, the checks have run and nothing is written.
            if (emEdicao(&p))
                gravaResultado(id);
            // Has to stay the last step of the try: any exception before it leaves the run
            // unfinished, and its writes are undone.
            execucao.conclui();
        } catch (...) {
            // Catches everything, Abort included, so a refusal by the user interface restores the
            // rows just as a database error does.
            falha = std::current_exception();
        }
    }
    if (falha) {
        // Undone in the database: the rows and the summaries show again what it holds.
        principal.restoreCurrentRow(linhaPrincipal);
        p.restoreCurrentRow(linhaParcial);
        try {
            // The state rows that lack payment data are where the user types it: they are computed again on
            // their own, without any stamp, so that the refusal can be answered.
            if (faltamEstados && id != 0)
                for (const char* sql : {Q_GerarApuracaoIcmsST, Q_GerarApuracaoDIFAL}) {
                    // Opening runs the routine and the result is not needed, hence the immediate
                    // close. The run's transaction is over by now, so the rows written here
                    // survive and AtualizaResumos can show them.
                    db::Query q(nullptr, QStringLiteral("Data_base"));
                    q.sql().setText(QString::fromUtf8(sql));
                    q.paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(id);
                    q.open();
                    q.close();
                }
            abreResumo();
            AtualizaResumos();
            if (principalSemApuracao)
                detalhe_->releResumos();
            btnApurar->setEnabled(detalhe_->ApuracaoFechada(id));
        } catch (...) {
            // The run's own failure is the one to report.
        }
        // Thrown again only after the screen has been restored, so the caller reports the first
        // cause while the user already sees the saved figures.
        std::rethrow_exception(falha);
    }
    // gravaResultado reopened the state summaries without editing them; they go back into edit so
    // that payment data can be typed again.
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL})
        if (!q->isEmpty() && !emEdicao(q))
            q->edit();
    btnApurar->setEnabled(detalhe_->ApuracaoFechada(id));
}

// The procedures compute the partial under its own id (the FEEF, FUNDEINFRA and presumed-credit steps of the
// detail screen with the principal's id as well), each stamping its row; the summaries are read again.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::calculaParcial(bool calcula, int id) {
    db::Query& p = parcial();
    db::Query& principal = *detalhe_->MainTable;
    // Nothing is computed when the partial was not being edited; only the screen refresh at the
    // end takes place.
    if (calcula) {
        const int empresa = campo(principal, "CODIGO_EMPRESA").asInteger();
        const int idPrincipal = campo(principal, "ID_APURACAO_ICMS").asInteger();
        const QDate dataInicial = campo(p, "DATA_INICIAL").asDate();
        const QDate dataFinal = campo(p, "DATA_FINAL").asDate();
        // These three steps come before the summary is reread, so that it is opened on the
        // database as they leave it.
        detalhe_->GerarApuracaoIcmsFeef(empresa, idPrincipal, id, dataInicial, dataFinal);
        // The due date falls back to this computer's current date when the field holds no valid
        // one; the step needs some date to work with.
        const QDate vencimento =
            ddeDataVencimentoIcms->date().isValid() ? ddeDataVencimentoIcms->date() : QDate::currentDate();
        detalhe_->GerarApuracaoFundeinfra(empresa, idPrincipal, id, dataInicial, dataFinal, vencimento);
        detalhe_->Pr_GerarApuracaoCreditoPresumido(empresa, idPrincipal, id, dataInicial, dataFinal);
        if (!emEdicao(&p))
            p.edit();
        // The summary of the row as saved: a new partial's was read for company 0.
        abreResumo();
        // The IPI row is stamped with the server's time, not this computer's. It copies from the
        // summary reopened just above, so the two lines must keep their order.
        GravaAtualizaApuracaoIPI(id, BuscaDataServidor());
        GerarApuracaoIcmsST(id);
        GerarApuracaoDIFAL(id);
        // The steps above may have ended the edit; the row is put back because btnApurarClick
        // stores the result only for a partial in edit.
        if (!emEdicao(&p))
            p.edit();
        AtualizaResumos();
        if (id != 0) {
            btnApurar->setEnabled(detalhe_->ApuracaoFechada(id));
            // Read once more after the remaining steps, so the later check of payment data and the
            // copy in gravaResultado use the final amounts.
            abreResumo();
        }
    }
    ui::processPendingMessages();
    repaint();
    ui::processPendingMessages();
}

// The own-ICMS summary copied into the partial row, saved with the IPI row and the state rows' totals.
void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::gravaResultado(int id) {
    // Hands its work to GravaEmTransacao as callbacks: one fills the row before it is written, one
    // adds the dependent rows, one takes the copied values back out if the save is undone. They
    // capture locals by reference, so they must not be kept beyond this call.
    db::Query& p = parcial();
    // The values the copied columns had before, noted before the callbacks can overwrite them;
    // Desfaz writes them back into the row in memory, which a database rollback alone would not
    // change.
    std::vector<std::pair<const char*, QVariant>> antes;
    for (const auto& [coluna, origem] : resumo_apuracao::CopiaResumoIcms)
        antes.emplace_back(coluna, campo(p, coluna).value());
    TGravacao gravacao;
    gravacao.Prepara = [&] {
        const QDate inicio = campo(p, "DATA_INICIAL").asDate();
        campo(p, "ANO").setAsInteger(inicio.year());
        campo(p, "MES").setAsInteger(inicio.month());
        // Without an id there is no summary to copy, so only year and month are set.
        if (id == 0)
            return;
        btnApurar->setEnabled(detalhe_->ApuracaoFechada(id));
        // Each pair names a column of the partial and the summary column it is filled from. valor
        // gives 0 for a summary without rows, so the columns are then written as 0 and do not keep
        // older amounts.
        for (const auto& [coluna, origem] : resumo_apuracao::CopiaResumoIcms)
            campo(p, coluna).setAsFloat(valor(QryResumo, origem));
    };
    gravacao.Complementa = [&] {
        // This time the IPI row gets the assessment stamp of the partial itself, so that both
        // carry the same moment, replacing the server time passed during the calculation.
        GravaAtualizaApuracaoIPI(id, campo(p, "DATA_APURACAO").asDateTime());
        GravaAtualizaApuracaoIcmsST();
        GravaAtualizaApuracaoDIFAL();
    };
    // The row stays in edit after the save, so the user can go on and run it again.
    gravacao.ContinuaEditando = true;
    gravacao.Desfaz = [&] {
        for (const auto& [coluna, v] : antes)
            campo(p, coluna).setValue(v);
    };
    GravaEmTransacao(gravacao);
}
