#include "declarations/U_ExportacaoDIEF.h"

#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "declarations/ExecucaoDeclaracao.h"
#include "declarations/U_ExportacaoDIEFSql.h"
#include "declarations/U_ExportarDIEFDetImpostosDevidos.h"
#include "framework/CriaControles.h"
#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"
#include "routines/Rotinas.h"

#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

// Holds the live screen for other code to reach; the constructor sets it and the destructor clears
// it.
ui::ScreenRef<TF_ExportacaoDIEF> F_ExportacaoDIEF;

const QString TF_ExportacaoDIEF::MensagemSucesso = QStringLiteral("Arquivo DIEF gerado com sucesso!");

namespace {

using declaracoes::LeiauteRegistro;
using declaracoes::larguras;

// The widths of each line's fields, in the order of its query's columns.
const LeiauteRegistro Leiaute10{QStringLiteral("88-10"),
                                {2, 2, 1, 6, 2, 1, 9, 14, 130, 130, 5, 60, 8, 30, 30, 6, 2, 8,
                                 5, 10, 60, 1, 1, 1, 1, 1, 7, 2, 60, 5, 10, 60, 14, 1, 1, 1}};
// 78 characters in all: 2 + 2 + 4 + 5 x 14. A change in the query's columns must be matched here
// in the same order, or the width check stops the run.
const LeiauteRegistro Leiaute11{QStringLiteral("88-11"), larguras({{2, 2}, {4, 1}, {14, 5}})};
const LeiauteRegistro Leiaute18{QStringLiteral("88-18"), larguras({{2, 2}, {14, 10}})};
const LeiauteRegistro Leiaute19{QStringLiteral("88-19"), larguras({{2, 2}, {14, 17}})};
const LeiauteRegistro Leiaute20{QStringLiteral("88-20"), larguras({{2, 2}, {14, 9}})};
// 56 characters a line: 2 + 2 + 6 + 4 + 3 x 14. This query may have no rows, and then the file
// simply has no 88-21 line.
const LeiauteRegistro Leiaute21{QStringLiteral("88-21"), {2, 2, 6, 4, 14, 14, 14}};
const LeiauteRegistro Leiaute23{QStringLiteral("88-23"), {2, 2, 1, 1, 1, 14, 2, 14, 14, 6}};

// Every row of an open record query as one line, each field checked against its width.
void GravaRegistroDIEF(db::Query* q, ArquivoTexto& arquivo, const LeiauteRegistro& leiaute) {
    // Stands in for a row key in the width error: a bad field in the third row is reported under
    // "linha 3".
    int linha = 0;
    // Rewinds first, because the query may have been read before. A query without rows writes
    // nothing and is no error.
    for (q->first(); !q->eof(); q->next())
        declaracoes::GravarLinhaFixa(*q, arquivo, leiaute, QStringLiteral("linha %1").arg(++linha));
}

// The texts of a column of every row from the current one to the end, joined.
QString ConcatenaCampo(db::Query* q, const QString& campo) {
    // Starts at the current row, so callers call first() beforehand, and leaves the query at its
    // end. A caller that needs the same rows again has to rewind.
    QString texto;
    for (; !q->eof(); q->next())
        texto += db::valueToText(q->fieldByName(campo).value());
    return texto;
}

// A line the run puts together; one that has not its width stops the run before it shifts the file.
void gravaLinhaMontada(ArquivoTexto& arquivo, const QString& registro, const QString& linha, int largura) {
    // Only the total length is tested here, since the pieces were joined before. Two pieces whose
    // errors cancel out would pass, unlike in the field-by-field check of GravaRegistroDIEF().
    if (linha.size() != largura)
        throw declaracoes::ErroLeiauteRegistro(QStringLiteral("Registro %1: a linha tem %2 caracteres, o leiaute "
                                                              "pede %3.")
                                                   .arg(registro)
                                                   .arg(linha.size())
                                                   .arg(largura)
                                                   .toStdString());
    arquivo.writeLine(linha);
}

// The items of a header combo: code and text.
struct ItemLista {
    QVariant codigo;
    const char* texto;
};

// Builds a small in-memory table for a combo to look its codes up in. The code's type follows the
// header field that the combo edits: text for the declaration type ("01"), integers for the other
// three. The caller owns the result and must keep it as long as the combo uses it.
std::unique_ptr<db::Dataset> lista(db::FieldCategory tipo, std::initializer_list<ItemLista> itens) {
    auto ds = std::make_unique<db::Dataset>();
    ds->addField(QStringLiteral("CODIGO"), tipo, 2);
    ds->addField(QStringLiteral("DESCRICAO"), db::FieldCategory::String, 80);
    ds->open();
    for (const ItemLista& i : itens) {
        ds->append();
        ds->fieldByName(QStringLiteral("CODIGO")).setValue(i.codigo);
        // The descriptions are plain char literals with accented letters, so they are decoded as
        // UTF-8 explicitly.
        ds->fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromUtf8(i.texto));
        ds->post();
    }
    return ds;
}

// A read-only grid of a query, its columns fitting the width.
ui::GridTableView* grade(QWidget* pai, const char* nome, db::Dataset* ds,
                         std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = tela::cria<ui::GridTableView>(pai, nome);
    g->setDataSource(new ui::DataSource(g, ds));
    g->setEditing(false);
    g->setColumnSorting(false);
    g->setColumnAutoWidth(true);
    // Column names join grid and field, as in grdEstoque_SALDO_ATUAL, which keeps them distinct
    // where several grids show the same field, such as VALOR.
    for (const auto& [campo, titulo] : colunas)
        g->createColumn(QStringLiteral("%1_%2").arg(QLatin1String(nome), QLatin1String(campo)), QLatin1String(campo),
                        QString::fromUtf8(titulo));
    return g;
}

// Gives the named columns the money format and switches their footer sum on or off. grade() must
// already have created each column, as the lookup result is used directly.
void valores(ui::GridTableView* g, std::initializer_list<const char*> campos, bool soma) {
    for (const char* c : campos) {
        ui::GridColumn* col = g->columnByFieldName(QLatin1String(c));
        col->setMoney();
        col->setFooterSum(soma);
    }
}

} // namespace

TF_ExportacaoDIEF::TF_ExportacaoDIEF(QWidget* AOwner) : TF_Print_Form5(AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoDIEF"));
    F_ExportacaoDIEF.set(this);
    B_Imprime->setVisible(false);
    // The queries come before the controls, because constroiTela() binds grids and edits to them
    // and to DS_DIEF.
    constroiConsultas();
    constroiTela();
    TF_ExportacaoDIEF::retranslateUi();
}

TF_ExportacaoDIEF::~TF_ExportacaoDIEF() {
    // Another instance may have taken over the reference since; clearing it then would cut off a
    // screen that is still alive.
    if (F_ExportacaoDIEF.get() == this)
        F_ExportacaoDIEF.clear();
}

void TF_ExportacaoDIEF::recebeParametros(const geracao::ParametrosGeracao& parametros) {
    TelaDeclaracao::recebeParametros(parametros);
    // This id keys the screen's period: abre() passes it to the queries, and the header save, the
    // file storage and new Anexo III rows use it too. It has to be set before any of them runs.
    v_idApuracaoIcms = parametros.idApuracao;
}

void TF_ExportacaoDIEF::geraSemTela() {
    // Takes the same path as the button, so checks, header save and run are identical with and
    // without a screen. The isVisible() tests in that handler keep it from focusing a control that
    // is not displayed.
    B_VisualizaClick(this);
}

// ---------------------------------------------------------------- building

void TF_ExportacaoDIEF::constroiConsultas() {
    using namespace dief_sql;
    // The SQL constants bear the same names as the members, and inside the class the member wins,
    // hence the dief_sql:: prefix on each. The upd_AnexoIII texts have no such clash and come in
    // through the using directive.
    Q_Dief = novaQuery(this, "Q_Dief", dief_sql::Q_Dief);
    // Edited in place and never applied: the header save copies it to the period row.
    Q_Dief->setCachedUpdates(true);
    DS_DIEF = tela::fonte(this, "DS_DIEF", Q_Dief);
    Q_VerificaParametros = novaQuery(this, "Q_VerificaParametros", dief_sql::Q_VerificaParametros);
    Q_Contador = novaQuery(this, "Q_Contador", dief_sql::Q_Contador);
    Q_Filiais = novaQuery(this, "Q_Filiais", dief_sql::Q_Filiais);
    Q_Despesas = novaQuery(this, "Q_Despesas", dief_sql::Q_Despesas);
    Q_Estoque = novaQuery(this, "Q_Estoque", dief_sql::Q_Estoque);
    Q_88_Subtipo18_B = novaQuery(this, "Q_88_Subtipo18_B", dief_sql::Q_88_Subtipo18_B);
    Q_88_Subtipo19_B = novaQuery(this, "Q_88_Subtipo19_B", dief_sql::Q_88_Subtipo19_B);
    Q_88_Subtipo20_B = novaQuery(this, "Q_88_Subtipo20_B", dief_sql::Q_88_Subtipo20_B);

    Q_AnexoIII = novaQuery(this, "Q_AnexoIII", dief_sql::Q_AnexoIII);
    auto* upd = new db::UpdateSql(Q_AnexoIII);
    upd->setObjectName(QStringLiteral("upd_AnexoIII"));
    // The update object takes each statement as a list of lines, so the SQL texts are split at the
    // line feeds.
    upd->insertSql = QString::fromUtf8(upd_AnexoIII_Insert).split(u'\n');
    upd->modifySql = QString::fromUtf8(upd_AnexoIII_Modify).split(u'\n');
    upd->deleteSql = QString::fromUtf8(upd_AnexoIII_Delete).split(u'\n');
    Q_AnexoIII->setCachedUpdates(true);
    Q_AnexoIII->setUpdateObject(upd);
    // Attached to the dataset and not to the buttons, so the defaults and the required-field check
    // also apply when the dialog adds or posts a row.
    Q_AnexoIII->setHandler(db::DatasetEvent::OnNewRecord, [this](db::Dataset&) { Q_AnexoIIINewRecord(); });
    Q_AnexoIII->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) { Q_AnexoIIIBeforePost(); });
    DS_AnexoIII = tela::fonte(this, "DS_AnexoIII", Q_AnexoIII);

    Q_ValidaRegistro88A2 = novaQuery(this, "Q_ValidaRegistro88A2", dief_sql::Q_ValidaRegistro88A2);
    Q_88_Subtipo10 = novaQuery(this, "Q_88_Subtipo10", dief_sql::Q_88_Subtipo10);
    Q_88_Subtipo11 = novaQuery(this, "Q_88_Subtipo11", dief_sql::Q_88_Subtipo11);
    Q_88_Subtipo13 = novaQuery(this, "Q_88_Subtipo13", dief_sql::Q_88_Subtipo13);
    Q_88_Subtipo14 = novaQuery(this, "Q_88_Subtipo14", dief_sql::Q_88_Subtipo14);
    Q_88_Subtipo15 = novaQuery(this, "Q_88_Subtipo15", dief_sql::Q_88_Subtipo15);
    Q_88_Subtipo18 = novaQuery(this, "Q_88_Subtipo18", dief_sql::Q_88_Subtipo18);
    Q_88_Subtipo19 = novaQuery(this, "Q_88_Subtipo19", dief_sql::Q_88_Subtipo19);
    Q_88_Subtipo20 = novaQuery(this, "Q_88_Subtipo20", dief_sql::Q_88_Subtipo20);
    Q_88_Subtipo21_A3 = novaQuery(this, "Q_88_Subtipo21_A3", dief_sql::Q_88_Subtipo21_A3);
    Q_88_Subtipo23_A2 = novaQuery(this, "Q_88_Subtipo23_A2", dief_sql::Q_88_Subtipo23_A2);
    Q_Soma14 = novaQuery(this, "Q_Soma14", dief_sql::Q_Soma14);
    Q_Soma15 = novaQuery(this, "Q_Soma15", dief_sql::Q_Soma15);
    Q8812Vazio = novaQuery(this, "Q8812Vazio", dief_sql::Q8812Vazio);
    Q8813Vazio = novaQuery(this, "Q8813Vazio", dief_sql::Q8813Vazio);
    Q8814Vazio = novaQuery(this, "Q8814Vazio", dief_sql::Q8814Vazio);
    Q8815Vazio = novaQuery(this, "Q8815Vazio", dief_sql::Q8815Vazio);
}

QWidget* TF_ExportacaoDIEF::constroiCabecalho() {
    auto* cabecalho = new QWidget(clientArea());
    auto* campos = new QFormLayout(cabecalho);
    // The position in listas_ matters: the loop below gives list 0 to the first entry of combos,
    // list 1 to the second, and so on. Reordering one without the other would offer the wrong
    // codes for a field. The screen keeps ownership of the lists, and the combos get plain
    // pointers.
    listas_[0] = lista(db::FieldCategory::String,
                       {{QStringLiteral("01"), "01 - Normal"}, {QStringLiteral("02"), "02 - Substutiva"},
                        {QStringLiteral("03"), "03 - Baixa"}});
    listas_[1] = lista(db::FieldCategory::Integer, {{0, "0 - Imune"},
                                                    {1, "1 - Lucro Presumido"},
                                                    {2, "2 - Simples Nacional"},
                                                    {3, "3 - Lucro Real"},
                                                    {4, "4 - Lucro Arbitrado"}});
    listas_[2] = lista(db::FieldCategory::Integer, {{1, "1 - Caixa"}, {2, "2 - Escrituração Contábil"}});
    listas_[3] = lista(db::FieldCategory::Integer,
                       {{0, "0 - Contribuinte Norma"},
                        {1, "1 - Produtor Rural (Pessoa Jurídica)"},
                        {2, "2 - Prestador de Serv Trib pelo ICMS/Extrator de Minérios/Outros"},
                        {3, "3 - Contribuinte Inscrição Centralizada"}});
    // Each entry holds the address of the member pointer, so the loop can create the control and
    // store it in the right member.
    const struct {
        ui::LookupCombo** combo;
        const char* nome;
        const char* campo;
        const char* rotulo;
    } combos[] = {
        {&cbxTipoDeclaracao, "cbxTipoDeclaracao", "TIPO_DECLARACAO_DIEF", "Tipo Declaração"},
        {&cbxTributacaoImposto, "cbxTributacaoImposto", "TIPO_TRIBUTACAO_IMPOSTO_DIEF",
         "Tipo de Tributação do Imposto"},
        {&cbxFormaTributacao, "cbxFormaTributacao", "FORMA_TRIBUTACAO_IMPOSTO_DIEF",
         "Forma de Tributação do Imposto"},
        {&cbxTipoContribuinte, "cbxTipoContribuinte", "TIPO_CONTRIBUINTE_DIEF", "Tipo do Contribuinte"},
    };
    int i = 0;
    for (const auto& c : combos) {
        auto* combo = tela::ligado<ui::LookupCombo>(cabecalho, c.nome, DS_DIEF, c.campo);
        combo->setListSource(new ui::DataSource(combo, listas_[i++].get()));
        combo->setKeyField(QStringLiteral("CODIGO"));
        combo->setListField(QStringLiteral("DESCRICAO"));
        *c.combo = combo;
        campos->addRow(QString::fromUtf8(c.rotulo), combo);
    }
    cbxTrocaMunicipio = tela::ligado<ui::DBCheckBox>(cabecalho, "cbxTrocaMunicipio", DS_DIEF, "TROCA_MUNICIPIO_DIEF");
    cbxTrocaMunicipio->setText(QStringLiteral("Troca de Município da Declaração"));
    campos->addRow(QString(), cbxTrocaMunicipio);
    dbtVersao = tela::cria<ui::DBEdit>(cabecalho, "dbtVersao");
    dbtVersao->setReadOnly(true);
    // The version belongs to the assessment screen's main table, not to Q_Dief. When that screen
    // is not open the box stays unbound and shows nothing.
    if (F_ApuracaoIcmsIPI) {
        dbtVersao->setDataSource(F_ApuracaoIcmsIPI->DS_MainTable);
        dbtVersao->setDataField(QStringLiteral("VERSAO_DIEF"));
    }
    campos->addRow(QStringLiteral("Versão"), dbtVersao);

    auto* responsavel = new QGroupBox(QStringLiteral("Responsável"), cabecalho);
    auto* r = new QFormLayout(responsavel);
    const struct {
        ui::DBEdit** edit;
        const char* nome;
        const char* campo;
        const char* rotulo;
    } edits[] = {
        {&dbeContador, "dbeContador", "NOME_CONTADOR_DIEF", "Contador"},
        {&dbeCpf, "dbeCpf", "CPF_CONTADOR_DIEF", "CPF"},
        {&dbeCRC, "dbeCRC", "CRC_CONTADOR_DIEF", "CRC"},
        {&dbeEmail, "dbeEmail", "EMAIL_CONTADOR_DIEF", "E-mail"},
        {&dbeTelefone, "dbeTelefone", "TELEFONE_CONTADOR_DIEF", "Telefone"},
        {&dbeUF, "dbeUF", "UF_CONTADOR_DIEF", "UF"},
    };
    for (const auto& e : edits) {
        *e.edit = tela::ligado<ui::DBEdit>(responsavel, e.nome, DS_DIEF, e.campo);
        r->addRow(QString::fromUtf8(e.rotulo), *e.edit);
    }
    campos->addRow(responsavel);
    return cabecalho;
}

void TF_ExportacaoDIEF::constroiTela() {
    auto* principal = new QVBoxLayout(clientArea());
    principal->addWidget(constroiCabecalho());

    pgcImpostos = tela::cria<QTabWidget>(clientArea(), "pgcImpostos");
    principal->addWidget(pgcImpostos, 1);

    tbsAnoAnterior = tela::cria<QWidget>(pgcImpostos, "tbsAnoAnterior");
    auto* ano = new QVBoxLayout(tbsAnoAnterior);
    // Not bound to a field of Q_Dief: the header save and the line writer both read the state from
    // the box itself.
    cbxGeraDados = tela::cria<ui::CheckBox>(tbsAnoAnterior, "cbxGeraDados");
    cbxGeraDados->setText(QStringLiteral("Gera Dados do Ano Anterior"));
    ano->addWidget(cbxGeraDados);
    auto* despesas = new QGroupBox(QStringLiteral("Despesas do Ano Anterior"), tbsAnoAnterior);
    (new QVBoxLayout(despesas))
        ->addWidget(grdDespesas = grade(despesas, "grdDespesas", Q_Despesas,
                                        {{"DESC_DESPESA", "Despesa"}, {"SALDO_ATUAL", "Valor"}}));
    valores(grdDespesas, {"SALDO_ATUAL"}, true);
    ano->addWidget(despesas);
    auto* estoque = new QGroupBox(QStringLiteral("Livro de Inventário Estoque no Ano Anterior"), tbsAnoAnterior);
    (new QVBoxLayout(estoque))
        ->addWidget(grdEstoque = grade(estoque, "grdEstoque", Q_Estoque,
                                       {{"DESC_ESTOQUE", "Estoque"}, {"SALDO_ANTERIOR", "Inicial"},
                                        {"SALDO_ATUAL", "Final"}}));
    valores(grdEstoque, {"SALDO_ANTERIOR", "SALDO_ATUAL"}, true);
    ano->addWidget(estoque);
    pgcImpostos->addTab(tbsAnoAnterior, QStringLiteral("Ano Anterior"));

    tbsAnexoIII = tela::cria<QWidget>(pgcImpostos, "tbsAnexoIII");
    auto* anexo = new QHBoxLayout(tbsAnexoIII);
    auto* devido = new QGroupBox(QStringLiteral("Imposto Devido Mês Referência"), tbsAnexoIII);
    auto* devidoLayout = new QHBoxLayout(devido);
    grdAnexoIII = grade(devido, "grdAnexoIII", Q_AnexoIII,
                        {{"REFERENCIA", "Referência"},
                         {"CODIGO", "Código da Receita"},
                         {"DESCRICAO", "Descrição"},
                         {"VALOR", "Valor ICMS"},
                         {"RESSARCIMENTO", "Ressarcimento/Compensação"},
                         {"VALOR_TOTAL", "Total"}});
    // The two parts are shown as money without a footer sum; only VALOR_TOTAL is summed.
    valores(grdAnexoIII, {"VALOR", "RESSARCIMENTO"}, false);
    valores(grdAnexoIII, {"VALOR_TOTAL"}, true);
    devidoLayout->addWidget(grdAnexoIII, 1);
    auto* botoes = new QVBoxLayout;
    btnIncluirAnexoIII = tela::cria<ui::SpeedButton>(devido, "btnIncluirAnexoIII");
    btnAlteraAnexoIII = tela::cria<ui::SpeedButton>(devido, "btnAlteraAnexoIII");
    btnExcluirAnexoIII = tela::cria<ui::SpeedButton>(devido, "btnExcluirAnexoIII");
    btnIncluirAnexoIII->setText(QStringLiteral("Incluir"));
    btnAlteraAnexoIII->setText(QStringLiteral("Alterar"));
    btnExcluirAnexoIII->setText(QStringLiteral("Excluir"));
    for (ui::SpeedButton* b : {btnIncluirAnexoIII, btnAlteraAnexoIII, btnExcluirAnexoIII})
        botoes->addWidget(b);
    botoes->addStretch(1);
    devidoLayout->addLayout(botoes);
    anexo->addWidget(devido);
    pgcImpostos->addTab(tbsAnexoIII, QStringLiteral("Anexo III"));

    tbsApuracaoICMS = tela::cria<QWidget>(pgcImpostos, "tbsApuracaoICMS");
    auto* apuracao = new QHBoxLayout(tbsApuracaoICMS);
    // The three summaries share columns and format and differ only in query and title, so one
    // table drives them. They use the _B queries, while the file is written from the queries
    // without that suffix.
    const struct {
        ui::GridTableView** grade;
        const char* nome;
        db::Query* q;
        const char* titulo;
    } resumos[] = {{&grdDebitos, "grdDebitos", Q_88_Subtipo18_B, "Débito do Imposto"},
                   {&grdCreditos, "grdCreditos", Q_88_Subtipo19_B, "Créditos do Imposto"},
                   {&grdApuracao, "grdApuracao", Q_88_Subtipo20_B, "Apuração do Imposto"}};
    for (const auto& r : resumos) {
        auto* grupo = new QGroupBox(QString::fromUtf8(r.titulo), tbsApuracaoICMS);
        *r.grade = grade(grupo, r.nome, r.q, {{"DISCRIMINACAO", "Discriminação"}, {"VALOR", "Valor"}});
        valores(*r.grade, {"VALOR"}, false);
        (new QVBoxLayout(grupo))->addWidget(*r.grade);
        apuracao->addWidget(grupo);
    }
    pgcImpostos->addTab(tbsApuracaoICMS, QStringLiteral("Apuração do ICMS"));
    // Chosen before the signals are connected below. Connected earlier, this call and the first
    // addTab() would run pgcImpostosChange() and open queries while the screen is still being
    // built.
    pgcImpostos->setCurrentWidget(tbsApuracaoICMS);

    ui::connectGuarded(cbxGeraDados, &QCheckBox::toggled, this, [this] { cbxGeraDadosClick(); });
    ui::connectGuarded(pgcImpostos, &QTabWidget::currentChanged, this, [this] { pgcImpostosChange(); });
    ui::connectGuarded(btnIncluirAnexoIII, &QToolButton::clicked, this, [this] { btnIncluirAnexoIIIClick(); });
    ui::connectGuarded(btnAlteraAnexoIII, &QToolButton::clicked, this, [this] { btnAlteraAnexoIIIClick(); });
    ui::connectGuarded(btnExcluirAnexoIII, &QToolButton::clicked, this, [this] { btnExcluirAnexoIIIClick(); });
}

void TF_ExportacaoDIEF::retranslateUi() {
    // The base class sets its own captions first; in the other order it could overwrite the ones
    // given here.
    TF_Print_Form5::retranslateUi();
    setWindowTitle(QStringLiteral("DIEF - Declaração de Informações Econômico Fiscais"));
    B_Visualiza->setText(tr("&Gerar Arquivo"));
    B_Visualiza->setToolTip(tr("Gerar arquivo DIEF"));
    B_Imprime->setText(QString());
}

// ---------------------------------------------------------------- the screen's steps

void TF_ExportacaoDIEF::abre(db::Query* q) {
    // Prepares and opens one query. A fixed list of parameter names is offered to each query, and
    // find() skips the names it does not have, so one method serves them all. Nothing is closed
    // here: a caller that wants fresh rows closes the query first.
    defineEmpresaEPeriodo(q);
    db::Params& p = q->params();
    const auto define = [&](const char* nome, const auto& valor) {
        if (db::Param* param = p.find(QLatin1String(nome)))
            param->setValue(QVariant(valor));
    };
    // The balances are the previous year's.
    for (db::Query* anterior : {Q_Despesas, Q_Estoque, Q_88_Subtipo13, Q_88_Subtipo14, Q_88_Subtipo15, Q_Soma14,
                                Q_Soma15})
        if (q == anterior) {
            // Comes after defineEmpresaEPeriodo(), so these dates replace any it put there.
            // DT_INICIAL and DT_FINAL below stay those of the declared period even for these
            // queries.
            define("DATA_INICIAL", inicioAnoAnterior());
            define("DATA_FINAL", fimAnoAnterior());
        }
    define("DT_INICIAL", v_data_inicial);
    define("DT_FINAL", v_data_final);
    // The same id under three names, because the queries do not agree on what to call it.
    define("APURACAO", double(v_idApuracaoIcms));
    define("ID_APURACAO", double(v_idApuracaoIcms));
    define("ID_APURACAO_ICMS", double(v_idApuracaoIcms));
    define("CODIGO_EMPRESA_GIA", double(v_empresa));
    // "1" when there is no 88-21 row, "0" when there is at least one. Q_88_Subtipo21_A3 must
    // therefore be open, with its current rows, before this query is opened.
    if (q == Q_88_Subtipo10)
        define("Anexo_III", QString(Q_88_Subtipo21_A3->isEmpty() ? QStringLiteral("1") : QStringLiteral("0")));
    q->open();
}

void TF_ExportacaoDIEF::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // The previous year's tab appears when the period starts in February: 01/02 shows it, 01/03
    // hides it. While it is hidden the user cannot tick cbxGeraDados.
    pgcImpostos->setTabVisible(pgcImpostos->indexOf(tbsAnoAnterior), v_data_inicial.month() == 2);
    abre(Q_VerificaParametros);
    abre(Q_AnexoIII);
    for (db::Query* q : {Q_88_Subtipo18_B, Q_88_Subtipo19_B, Q_88_Subtipo20_B})
        abre(q);
    abre(Q_Dief);
    // Either way the row ends up in an editing state, so the bound combos and edits have something
    // to write to.
    if (Q_Dief->isEmpty()) {
        Q_Dief->insert();
    } else {
        Q_Dief->first();
        Q_Dief->edit();
    }
    // No row, or a null first column, is taken as a period without saved settings. The call
    // discards the insert or edit begun above and starts over, so it has to come before the
    // accountant's data is filled in.
    if (Q_VerificaParametros->isEmpty() || Q_VerificaParametros->field(0).isNull())
        SetaValoresDefault();
    cbxTipoDeclaracao->setFocus(Qt::OtherFocusReason);
    // The registered accountant is only a first proposal: once the header has a name, all six
    // contact fields are left as they are.
    if (Q_Dief->fieldByName(QStringLiteral("NOME_CONTADOR_DIEF")).isNull()) {
        abre(Q_Contador);
        if (!Q_Contador->isEmpty()) {
            const struct {
                const char* campo;
                const char* coluna;
            } contador[] = {{"NOME_CONTADOR_DIEF", "CONTADOR_NOME"}, {"CPF_CONTADOR_DIEF", "CONTADOR_CPF"},
                            {"CRC_CONTADOR_DIEF", "CONTADOR_CRC"},   {"EMAIL_CONTADOR_DIEF", "CONTADOR_EMAIL"},
                            {"TELEFONE_CONTADOR_DIEF", "CONTADOR_FONE"}, {"UF_CONTADOR_DIEF", "CONTADOR_UF"}};
            for (const auto& c : contador)
                Q_Dief->fieldByName(QLatin1String(c.campo))
                    .setAsString(Q_Contador->fieldByName(QLatin1String(c.coluna)).asString());
            // Goes into the cached row only. The period row receives these values when
            // AtualizaDIEF() runs.
            Q_Dief->post();
        }
    }
}

void TF_ExportacaoDIEF::SetaValoresDefault() {
    // cancel() applies to a row in edit or insert, cancelUpdates() to changes already posted to
    // the cache. Both are dropped before the query is read again, so the defaults are laid over
    // the stored row and not over half-edited values.
    if (Q_Dief->state() != db::DatasetState::Browse)
        Q_Dief->cancel();
    Q_Dief->cancelUpdates();
    Q_Dief->close();
    abre(Q_Dief);
    if (Q_Dief->isEmpty())
        Q_Dief->insert();
    else
        Q_Dief->edit();
    // The codes are those of the header combos: "01" Normal, 0 Imune, 1 Caixa and 0 for the
    // taxpayer type.
    Q_Dief->fieldByName(QStringLiteral("TIPO_DECLARACAO_DIEF")).setAsString(QStringLiteral("01"));
    Q_Dief->fieldByName(QStringLiteral("TIPO_TRIBUTACAO_IMPOSTO_DIEF")).setAsInteger(0);
    Q_Dief->fieldByName(QStringLiteral("FORMA_TRIBUTACAO_IMPOSTO_DIEF")).setAsInteger(1);
    Q_Dief->fieldByName(QStringLiteral("TIPO_CONTRIBUINTE_DIEF")).setAsInteger(0);
    Q_Dief->fieldByName(QStringLiteral("TROCA_MUNICIPIO_DIEF")).setAsInteger(0);
    Q_Dief->fieldByName(QStringLiteral("GERA_DADOS_ANO_ANTERIOR")).setAsInteger(0);
}

void TF_ExportacaoDIEF::AtualizaDIEF() {
    // Must come before the fields are read, or an entry still pending in a bound control could be
    // missing from the save.
    ui::DataSource::updateRecord(Q_Dief);
    db::Query q;
    q.setObjectName(QStringLiteral("Q_Upd_DIEF"));
    q.sql().setText(QString::fromUtf8(dief_sql::Q_Upd_DIEF));
    // One name serves both as parameter of the update and as field of Q_Dief. A further column
    // needs its name in the text list or the number list, and a parameter in the SQL.
    const auto campo = [this](const char* nome) -> const db::Field& {
        return Q_Dief->fieldByName(QLatin1String(nome));
    };
    for (const char* texto : {"tipo_declaracao_dief", "nome_contador_dief", "cpf_contador_dief", "crc_contador_dief",
                              "email_contador_dief", "telefone_contador_dief", "uf_contador_dief"})
        q.paramByName(QLatin1String(texto)).setAsString(campo(texto).asString());
    // An untouched number is null in the row and is saved as 0, so an unset TROCA_MUNICIPIO_DIEF
    // is stored as no change of municipality.
    for (const char* numero : {"tipo_tributacao_imposto_dief", "tipo_contribuinte_dief",
                               "forma_tributacao_imposto_dief", "troca_municipio_dief"})
        q.paramByName(QLatin1String(numero)).setAsInteger(campo(numero).isNull() ? 0 : campo(numero).asInteger());
    q.paramByName(QStringLiteral("gera_dados_ano_anterior")).setAsInteger(cbxGeraDados->isChecked() ? 1 : 0);
    q.paramByName(QStringLiteral("id_apuracao_icms")).setAsFloat(v_idApuracaoIcms);
    q.execSql();
}

void TF_ExportacaoDIEF::cbxGeraDadosClick() {
    // Both are closed before the test, so unticking the box empties the grids. Ticking it loads
    // the branch list first and then the balances, the same order as in ReabreConsultas().
    Q_Despesas->close();
    Q_Estoque->close();
    if (!cbxGeraDados->isChecked())
        return;
    CarregaFiliais();
    abre(Q_Despesas);
    abre(Q_Estoque);
}

// Returning to the assessment tab reads credits and result again; the debits keep the rows loaded
// by FormShow(). Other tabs cause no query.
void TF_ExportacaoDIEF::pgcImpostosChange() {
    if (pgcImpostos->currentWidget() != tbsApuracaoICMS)
        return;
    Q_88_Subtipo19_B->close();
    Q_88_Subtipo20_B->close();
    abre(Q_88_Subtipo19_B);
    abre(Q_88_Subtipo20_B);
}

void TF_ExportacaoDIEF::CarregaFiliais() {
    // The list is emptied first, or each call would add the branches to those of the call before.
    // The number identifies the list and must be the same here and in InsereClausulaIN().
    LimpaClausulaIN(55);
    Q_Filiais->close();
    abre(Q_Filiais);
    for (Q_Filiais->first(); !Q_Filiais->eof(); Q_Filiais->next())
        InsereClausulaIN(55, Q_Filiais->fieldByName(QStringLiteral("Código")).asFloat());
}

// ---------------------------------------------------------------- the run

void TF_ExportacaoDIEF::B_VisualizaClick(QObject* Sender) {
    // Every refusal below shows its message and throws ui::Abort before any file is created. The
    // order matters: the header is checked, then saved, then the CFOPs are checked, then the run
    // starts.
    TF_Print_Form5::B_VisualizaClick(Sender);
    ui::DataSource::updateRecord(Q_Dief);
    // Both tests are needed: a name made only of blanks is not null in the row, and the trimmed
    // text catches it.
    if (Q_Dief->fieldByName(QStringLiteral("NOME_CONTADOR_DIEF")).isNull() ||
        dbeContador->text().trimmed().isEmpty()) {
        ui::messageBox(ui::MessageKind::Warning,
                       QStringLiteral("É necessário informar o responsável. Por favor, verifique!"));
        if (dbeContador->isVisible())
            dbeContador->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    // Line 88-10 cannot declare without a declaration type.
    if (Q_Dief->fieldByName(QStringLiteral("TIPO_DECLARACAO_DIEF")).asString().trimmed().isEmpty()) {
        ui::messageBox(ui::MessageKind::Warning,
                       QStringLiteral("É necessário informar o Tipo Declaração. Por favor, verifique!"));
        if (cbxTipoDeclaracao->isVisible())
            cbxTipoDeclaracao->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    // Saved before the run reopens the record queries, so they read the header as the user left
    // it. It also stays saved when the CFOP check below refuses the run.
    AtualizaDIEF();
    if (ValidaCFOPRegistro8823())
        throw ui::Abort();

    // The empty format means the defaults: code page Windows-1252 and a line end after the last
    // line.
    declaracoes::ExecucaoDeclaracao execucao(v_arquivo, {}, MensagemSucesso);
    execucao.defineTituloSucesso(QStringLiteral("Exportação DIEF"));
    // Uses the path held by the run, which has been trimmed, rather than v_arquivo, so the stored
    // file is the one just written.
    execucao.defineDepoisDoCommit([&] { ArmazenaArquivoDIEF(execucao.caminho()); });
    // Each way out of this handler throws, so a failed run does not return quietly to the caller.
    // Before the commit the error gets a common heading, and a width error then reads "Houve uma
    // falha na geração do Arquivo DIEF: Registro 88-11 (linha 1), campo ...". Errors not derived
    // from std::exception pass unchanged.
    execucao.defineFalha([&execucao](std::exception_ptr erro) {
        // What fails once the file is in place (storing it, the stamp) passes on as it is.
        if (execucao.arquivoGerado())
            std::rethrow_exception(erro);
        try {
            std::rethrow_exception(erro);
        } catch (const std::exception& e) {
            throw std::runtime_error(
                (QStringLiteral("Houve uma falha na geração do Arquivo DIEF: ") + QString::fromUtf8(e.what()))
                    .toStdString());
        }
    });
    // The queries are reopened inside the body, so a failing query abandons the temporary file and
    // is reported like a writing error.
    executa(execucao, [&](ArquivoTexto& arquivo) {
        ReabreConsultas();
        GeraArquivoDIEF(arquivo);
    });
}

// Returns true when the run must stop, after showing the CFOPs found. An empty result is the good
// case and shows nothing.
bool TF_ExportacaoDIEF::ValidaCFOPRegistro8823() {
    Q_ValidaRegistro88A2->close();
    abre(Q_ValidaRegistro88A2);
    QStringList cfops;
    for (Q_ValidaRegistro88A2->first(); !Q_ValidaRegistro88A2->eof(); Q_ValidaRegistro88A2->next()) {
        QString cfop = Q_ValidaRegistro88A2->fieldByName(QStringLiteral("CFOP")).asString().trimmed();
        // The codes are joined by commas in the message, so one that contains a blank, a comma or
        // a quote is put in quotes, with inner quotes doubled: 5102 and 5 403 give 5102,"5 403".
        if (cfop.contains(u' ') || cfop.contains(u',') || cfop.contains(u'"'))
            cfop = QStringLiteral("\"") + cfop.replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                   QStringLiteral("\"");
        cfops << cfop;
    }
    if (cfops.isEmpty())
        return false;
    ui::messageBox(ui::MessageKind::Error,
                   QStringLiteral("Atenção! Encontramos CFOPs no registros do tipo 88 - Subtipo 23 - Anexo II com o "
                                  "campo \"Operação ST DIEF\" sem preenchimento! Por favor, verifique os códigos (") +
                       cfops.join(u',') + QStringLiteral(")"));
    return true;
}

void TF_ExportacaoDIEF::ReabreConsultas() {
    const QList<db::Query*> consultas{Q_88_Subtipo21_A3, Q_88_Subtipo23_A2, Q_88_Subtipo10, Q_88_Subtipo11,
                                      Q_88_Subtipo13,    Q_88_Subtipo14,    Q_88_Subtipo15, Q_88_Subtipo18,
                                      Q_88_Subtipo19,    Q_88_Subtipo20,    Q_Soma14,       Q_Soma15,
                                      Q8812Vazio,        Q8813Vazio,        Q8814Vazio,     Q8815Vazio};
    // All are closed before the first is opened again, so the file is written from rows read in
    // this run and none left from an earlier one. A query newly used by GeraArquivoDIEF() belongs
    // in this list too.
    for (db::Query* q : consultas)
        q->close();
    CarregaFiliais();
    // 88-21 first: line 88-10 says whether it has rows.
    for (db::Query* q : consultas)
        abre(q);
}

void TF_ExportacaoDIEF::GeraArquivoDIEF(ArquivoTexto& arquivo) {
    // The calls below fix the order of the lines in the file, by rising subtype. Any width error
    // thrown on the way ends the body, and the file is not put in place.
    GravaRegistroDIEF(Q_88_Subtipo10, arquivo, Leiaute10);
    GravaRegistroDIEF(Q_88_Subtipo11, arquivo, Leiaute11);
    Q8812Vazio->first();
    // 46 is the prefix of 4 plus 42 characters of filling.
    gravaLinhaMontada(arquivo, QStringLiteral("8812"),
                      QStringLiteral("8812") + ConcatenaCampo(Q8812Vazio, QStringLiteral("V_CONTENT")), 46);
    // For 8813 the values and the total come from one query; for 8814 and 8815 the total has a
    // query of its own.
    const struct {
        const char* registro;
        db::Query* valores;
        db::Query* total;
        db::Query* vazio;
    } saldos[] = {{"8813", Q_88_Subtipo13, Q_88_Subtipo13, Q8813Vazio},
                  {"8814", Q_88_Subtipo14, Q_Soma14, Q8814Vazio},
                  {"8815", Q_88_Subtipo15, Q_Soma15, Q8815Vazio}};
    for (const auto& s : saldos) {
        QString linha = QLatin1String(s.registro);
        int largura = 0;
        if (cbxGeraDados->isChecked()) {
            // Counted before the rows are joined, as the expected width depends on it.
            const int codigos = s.valores->recordCount();
            s.valores->first();
            linha += ConcatenaCampo(s.valores, QStringLiteral("V_VALUE"));
            // Needed for 8813 above all: there this is the same query that ConcatenaCampo() has
            // just read to its end, and without the rewind the total would not be read from a row.
            s.total->first();
            // No total row counts as zero, written as 14 zeros, so the line still has its total
            // field.
            linha += s.total->isEmpty() ? QString(14, u'0')
                                        : db::valueToText(s.total->fieldByName(QStringLiteral("V_TOTAL")).value());
            // The prefix, 14 characters for each code and 14 for the total: five codes give 4 + 14
            // x 6 = 88, and no code at all gives 18.
            largura = 4 + 14 * (codigos + 1);
        } else {
            s.vazio->first();
            linha += ConcatenaCampo(s.vazio, QStringLiteral("V_CONTENT"));
            // The filling has a fixed size. 158 equals what the formula above gives for ten codes
            // and a total, 60 what it gives for three codes and a total.
            largura = qstrcmp(s.registro, "8813") == 0 ? 158 : 60;
        }
        gravaLinhaMontada(arquivo, QLatin1String(s.registro), linha, largura);
    }
    GravaRegistroDIEF(Q_88_Subtipo18, arquivo, Leiaute18);
    GravaRegistroDIEF(Q_88_Subtipo19, arquivo, Leiaute19);
    GravaRegistroDIEF(Q_88_Subtipo20, arquivo, Leiaute20);
    GravaRegistroDIEF(Q_88_Subtipo21_A3, arquivo, Leiaute21);
    GravaRegistroDIEF(Q_88_Subtipo23_A2, arquivo, Leiaute23);
}

void TF_ExportacaoDIEF::ArmazenaArquivoDIEF(const QString& Caminho) {
    // Runs after the commit, so the file is already in its place. An error from here on leaves it
    // there and reaches the user without the generation heading.
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo gerado %1: %2")
                                     .arg(Caminho, arquivo.errorString())
                                     .toStdString());
    // Taken as raw bytes, with no text decoding, so the stored copy equals the file on disk byte
    // for byte.
    const QByteArray conteudo = arquivo.readAll();
    // The file and its stamp in one statement: a stored file never lacks its stamp.
    db::Query grava;
    grava.sql().setText(QString::fromUtf8(dief_sql::Q_ArmazenaArquivo));
    grava.paramByName(QStringLiteral("ARQUIVO")).setAsBlob(conteudo);
    grava.paramByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(v_idApuracaoIcms);
    grava.execSql();

    // The detail screen's row shows the stamp the database now holds, as held: leaving the period finds
    // nothing changed, and cancelling an edit of the row keeps it.
    TF_ApuracaoIcmsIPIDetalhe* detalhe = F_ApuracaoIcmsIPIDetalhe.get();
    db::Query* linha = detalhe ? detalhe->MainTable : nullptr;
    // The detail screen may be closed, empty or on another period. Only a row with the same
    // assessment id is updated, since the stamp would be wrong on any other.
    if (!linha || !linha->isOpen() || linha->isEmpty() ||
        linha->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat() != v_idApuracaoIcms)
        return;
    // Read back from the database rather than worked out here, so the screen shows the user and
    // date actually stored.
    db::Query carimbo;
    carimbo.sql().setText(QString::fromUtf8(dief_sql::Q_Carimbo));
    carimbo.paramByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(v_idApuracaoIcms);
    carimbo.open();
    for (const char* campo : {"USUARIO_GERACAO_DIEF", "DATA_GERACAO_DIEF"})
        linha->refreshCurrentValue(QLatin1String(campo), carimbo.fieldByName(QLatin1String(campo)).value());
}

// ---------------------------------------------------------------- Anexo III

void TF_ExportacaoDIEF::Q_AnexoIIINewRecord() {
    // Runs as soon as a row is started, so the key and the link to the period are there before the
    // user types. The reference is the month of the period's first day: 01/02/2024 gives
    // "02/2024".
    Q_AnexoIII->fieldByName(QStringLiteral("ID_DIEF_ANEXO_III"))
        .setAsFloat(BuscaSequencial(QStringLiteral("KORVA_FIS.SQ_DIEF_ANEXO_III")));
    Q_AnexoIII->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(v_idApuracaoIcms);
    Q_AnexoIII->fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(v_data_inicial);
    Q_AnexoIII->fieldByName(QStringLiteral("REFERENCIA")).setAsString(v_data_inicial.toString(QStringLiteral("MM/yyyy")));
    Q_AnexoIII->fieldByName(QStringLiteral("RESSARCIMENTO")).setAsFloat(0);
}

void TF_ExportacaoDIEF::Q_AnexoIIIBeforePost() {
    // The revenue code is tested through the id it is stored by, not through the displayed CODIGO
    // column. A value of zero is accepted; only a missing one is refused. The ui::Abort stops the
    // post, so the row stays unposted.
    if (Q_AnexoIII->fieldByName(QStringLiteral("ID_DIEF_OUTRAS_OBRIGACOES")).isNull() ||
        Q_AnexoIII->fieldByName(QStringLiteral("VALOR")).isNull()) {
        ui::messageBox(ui::MessageKind::Information,
                       QStringLiteral("Código da Receita e Valor, campos Obrigatório informar no Anexo III !"));
        throw ui::Abort();
    }
    // New rows start with 0, but the user may clear the field, and an empty one is turned back
    // into 0 before the post.
    if (Q_AnexoIII->fieldByName(QStringLiteral("RESSARCIMENTO")).isNull())
        Q_AnexoIII->fieldByName(QStringLiteral("RESSARCIMENTO")).setAsFloat(0);
}

// 0 adds, 1 changes, and any other number deletes. The dialog works directly on Q_AnexoIII, so the
// handlers for new rows and for posting take part. It is created for each use and destroyed on
// return, even when an error passes through.
void TF_ExportacaoDIEF::abreDialogoAnexoIII(int acao) {
    const std::unique_ptr<TF_ExportarDIEFDetImpostosDevidos> dialogo(new TF_ExportarDIEFDetImpostosDevidos(this));
    switch (acao) {
    case 0:
        dialogo->NovoRegistro(*Q_AnexoIII);
        break;
    case 1:
        dialogo->AlteraRegistro(*Q_AnexoIII);
        break;
    default:
        dialogo->ExcluiRegistro(*Q_AnexoIII, true, 0);
        break;
    }
}

void TF_ExportacaoDIEF::btnIncluirAnexoIIIClick() {
    // Needs no current row, so it also works on an empty list, unlike the other two buttons.
    abreDialogoAnexoIII(0);
}

void TF_ExportacaoDIEF::btnAlteraAnexoIIIClick() {
    // Without a row there is nothing to change, and the click does nothing.
    if (Q_AnexoIII->isEmpty())
        return;
    abreDialogoAnexoIII(1);
    // Reading the rows again replaces what the dialog left in the dataset with what the database
    // holds, including the total shown in the grid.
    Q_AnexoIII->close();
    abre(Q_AnexoIII);
}

void TF_ExportacaoDIEF::btnExcluirAnexoIIIClick() {
    if (Q_AnexoIII->isEmpty())
        return;
    abreDialogoAnexoIII(2);
    // As after a change, the list is read anew, so the grid and its footer sum follow the stored
    // rows.
    Q_AnexoIII->close();
    abre(Q_AnexoIII);
}
