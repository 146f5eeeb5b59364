/*
 * Builds the DMA text file for one company and one month, either from the form's button or without
 * the screen. Both ways end in GerarArquivo, which registers verifica as the check and hands
 * gravaArquivo to the run as the writer. The check opens the company query, fills the settings
 * fields that abre later binds as parameters, and leaves the queries of records 01 and 00 open.
 * The writer opens the remaining queries, writes their rows through fixed-width layouts and closes
 * the file with a "99" line.
 */
#include "declarations/U_ExportacaoDMA.h"

#include "declarations/ConfiguracaoDeclaracoes.h"
#include "declarations/ExecucaoDeclaracao.h"
#include "declarations/U_ExportacaoDMASql.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"

#include <QList>
#include <utility>

namespace {

using declaracoes::LeiauteRegistro;

// The widths of each record's fields, in the order of its query's columns.
const LeiauteRegistro Registro00{QStringLiteral("00"), {2, 5, 1, 11, 35, 4}};
// Widths are matched to columns by position, so a column added to or moved in the record's query
// needs the same change here. These fourteen add up to 93 characters. This layout and those below
// begin with 2, 4, 2, 8, which is 16 characters; record 00 does not.
const LeiauteRegistro Registro01{QStringLiteral("01"), {2, 4, 2, 8, 1, 1, 1, 1, 8, 50, 5, 7, 2, 1}};
const LeiauteRegistro Registro08{QStringLiteral("08"), {2, 4, 2, 8, 2, 12, 12, 12, 12, 12}};
// One 12-wide field more than record 08, so 90 characters against 78.
const LeiauteRegistro Registro09{QStringLiteral("09"), {2, 4, 2, 8, 2, 12, 12, 12, 12, 12, 12}};
const LeiauteRegistro Registro10{QStringLiteral("10"), {2, 4, 2, 8, 1, 1, 2, 12, 12, 12, 12}};
// Same widths as record 10; a separate constant because the record code differs.
const LeiauteRegistro Registro11{QStringLiteral("11"), {2, 4, 2, 8, 1, 1, 2, 12, 12, 12, 12}};
const LeiauteRegistro Registro13{QStringLiteral("13"), {2, 4, 2, 8, 1, 12, 12, 12, 12, 12, 11, 12}};
const LeiauteRegistro Registro14{QStringLiteral("14"), {2, 4, 2, 8, 12, 12, 12, 12, 12, 12, 12}};
const LeiauteRegistro Registro15{QStringLiteral("15"), {2, 4, 2, 8, 12, 12, 12, 12, 12, 12, 12}};
const LeiauteRegistro Registro16{QStringLiteral("16"), {2, 4, 2, 8, 12, 12, 12, 12, 12, 12}};
const LeiauteRegistro Registro17{QStringLiteral("17"), {2, 4, 2, 8, 6, 7, 11, 12, 12, 12, 12, 12}};
const LeiauteRegistro Registro21{QStringLiteral("21"), {2, 4, 2, 8, 7, 2, 35, 3, 30, 2}};
const LeiauteRegistro Registro22{QStringLiteral("22"), {2, 4, 2, 8, 16, 9, 16, 8, 5, 30}};

// Never returns: the exception unwinds to whoever handles ui::Abort. Callers can therefore test
// for an empty query and go on reading its row without an else branch.
[[noreturn]] void recusa(const QString& texto) {
    ui::messageBox(ui::MessageKind::Warning, texto);
    throw ui::Abort();
}

} // namespace

TF_ExportacaoDMA::TF_ExportacaoDMA(QWidget* AOwner) : TF_Print_Form5(AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoDMA"));
    B_Imprime->setVisible(false);

    Q_Empresa = novaQuery(this, "Q_Empresa", dma_sql::Q_Empresa);
    Q_Tipo00 = novaQuery(this, "Q_Tipo00", dma_sql::Q_Tipo00);
    Q_Tipo01 = novaQuery(this, "Q_Tipo01", dma_sql::Q_Tipo01);
    Q_Tipo08 = novaQuery(this, "Q_Tipo08", dma_sql::Q_Tipo08);
    Q_Tipo09 = novaQuery(this, "Q_Tipo09", dma_sql::Q_Tipo09);
    Q_Tipo10 = novaQuery(this, "Q_Tipo10", dma_sql::Q_Tipo10);
    Q_Tipo11 = novaQuery(this, "Q_Tipo11", dma_sql::Q_Tipo11);
    Q_Tipo13 = novaQuery(this, "Q_Tipo13", dma_sql::Q_Tipo13);
    Q_Tipo14 = novaQuery(this, "Q_Tipo14", dma_sql::Q_Tipo14);
    Q_Tipo15 = novaQuery(this, "Q_Tipo15", dma_sql::Q_Tipo15);
    Q_Tipo16 = novaQuery(this, "Q_Tipo16", dma_sql::Q_Tipo16);
    Q_Tipo17 = novaQuery(this, "Q_Tipo17", dma_sql::Q_Tipo17);
    Q_Tipo21 = novaQuery(this, "Q_Tipo21", dma_sql::Q_Tipo21);
    Q_Tipo22 = novaQuery(this, "Q_Tipo22", dma_sql::Q_Tipo22);

    // Named with its class because a virtual call in a constructor runs this class's version, not
    // that of a further derived form.
    TF_ExportacaoDMA::retranslateUi();
}

// Delegates to the first constructor, so the queries and captions exist before the body runs. A
// delegating constructor can't initialise members in its list, hence the assignments.
TF_ExportacaoDMA::TF_ExportacaoDMA(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                                   const QDate& dataFinal, const QString& caminhoArquivo)
    : TF_ExportacaoDMA(AOwner) {
    v_empresa = CodigoEmpresa;
    v_idApuracaoIcms = IdApuracao;
    v_data_inicial = dataInicial;
    v_data_final = dataFinal;
    v_arquivo = caminhoArquivo.trimmed();
}

TF_ExportacaoDMA::~TF_ExportacaoDMA() = default;

void TF_ExportacaoDMA::retranslateUi() {
    // The base goes first so that the captions set below are the ones that remain.
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("DMA"));
    B_Visualiza->setText(tr("&Gerar Arquivo"));
    B_Visualiza->setToolTip(tr("Gerar o arquivo DMA"));
}

// The base takes the common parameters; only the period row's id is stored here.
void TF_ExportacaoDMA::recebeParametros(const geracao::ParametrosGeracao& parametros) {
    TelaDeclaracao::recebeParametros(parametros);
    v_idApuracaoIcms = parametros.idApuracao;
}

void TF_ExportacaoDMA::geraSemTela() {
    GerarArquivo();
}

void TF_ExportacaoDMA::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    GerarArquivo();
}

// Opens a record query with the company, the month of the period's first day (its first and last day), the
// period row and the settings of record 01, each where the statement names it.
void TF_ExportacaoDMA::abre(db::Query* q) {
    // Closed first so that a query left open by an earlier run is executed again with the new
    // values.
    q->close();
    db::Params& p = q->params();
    const QDate inicio(v_Ano(), v_Mes(), 1);
    // Copies of the settings as they stand at this call. A statement that names one must be opened
    // after verifica has stored it, otherwise it gets an empty value or that of the previous run.
    const QList<std::pair<QString, QString>> textos = {
        {QStringLiteral("CNAE"), cnae_},
        {QStringLiteral("INSPETORIA"), inspetoria_},
        {QStringLiteral("MUNICIPIO_IBGE"), municipioIbge_},
        {QStringLiteral("MUNICIPIO_SUBSTITUTO"), municipioSubstituto_},
    };
    if (p.find(QStringLiteral("CODIGO_EMPRESA")))
        p.byName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(v_empresa);
    if (p.find(QStringLiteral("DATA_INICIAL")))
        p.byName(QStringLiteral("DATA_INICIAL")).setAsDate(inicio);
    // Month end by calendar arithmetic: for February 2024, 1 February plus a month is 1 March, and
    // one day less is 29 February. December rolls into the next year the same way.
    if (p.find(QStringLiteral("DATA_FINAL")))
        p.byName(QStringLiteral("DATA_FINAL")).setAsDate(inicio.addMonths(1).addDays(-1));
    if (p.find(QStringLiteral("ID_APURACAO_ICMS")))
        p.byName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(v_idApuracaoIcms);
    for (const auto& [nome, valor] : textos)
        if (p.find(nome))
            p.byName(nome).setAsString(valor);
    q->open();
}

// The refusals before the file: the settings of record 01, a company group without any declarant that has a
// postal code and city (the file would hold "99" alone) and one without an exercise configuration.
void TF_ExportacaoDMA::verifica() {
    abre(Q_Empresa);
    if (Q_Empresa->isEmpty())
        recusa(QStringLiteral("Empresa %1 não cadastrada. Por favor, verifique!").arg(v_empresa));
    // Width 0 and base 10 mean a plain decimal number: company 7 named ABC gives "7 - ABC" for the
    // messages below.
    const QString nome = QStringLiteral("%1 - %2").arg(
        v_empresa, 0, 10).arg(Q_Empresa->fieldByName(QStringLiteral("razao_social")).asString().trimmed());

    const ConfiguracaoDeclaracoes configuracao = ConfiguracaoDeclaracoes::carrega();
    cnae_ = configuracao.exige(ConfiguracaoDeclaracao::DmaCnae,
                               Q_Empresa->fieldByName(QStringLiteral("cnae")).asString());
    inspetoria_ = configuracao.exige(ConfiguracaoDeclaracao::DmaInspetoria);
    // Refuses a remap given by half; without one no municipality is replaced.
    configuracao.municipioDma(QString());
    // This setting is optional: left blank it stays an empty string, and only a filled one goes
    // through exige.
    municipioIbge_ = configuracao.valor(ConfiguracaoDeclaracao::DmaMunicipioIbge).isEmpty()
                         ? QString()
                         : configuracao.exige(ConfiguracaoDeclaracao::DmaMunicipioIbge);
    municipioSubstituto_ = configuracao.valor(ConfiguracaoDeclaracao::DmaMunicipioSubstituto);

    // Must follow the settings above, since abre binds them. Opened before record 00, so a missing
    // declarant is reported ahead of a missing exercise configuration.
    abre(Q_Tipo01);
    if (Q_Tipo01->isEmpty())
        recusa(QStringLiteral("Nenhuma empresa declarante da DMA da empresa %1 tem CEP e cidade cadastrados "
                              "(registro 01). Por favor, verifique!")
                   .arg(nome));
    abre(Q_Tipo00);
    if (Q_Tipo00->isEmpty())
        recusa(QStringLiteral("Não existe Configuração do Exercício com o contador para a empresa %1 até o "
                              "período da DMA (registro 00). Por favor, verifique!")
                   .arg(nome));
}

// The lambdas capture this, and execucao lives only for this call. The check has to run before the
// writer, which does not open records 00 and 01 itself.
void TF_ExportacaoDMA::GerarArquivo() {
    declaracoes::ExecucaoDeclaracao execucao(v_arquivo);
    execucao.defineVerificacao([this] { verifica(); });
    executa(execucao, [this](ArquivoTexto& arquivo) { gravaArquivo(arquivo); });
}

void TF_ExportacaoDMA::gravaArquivo(ArquivoTexto& arquivo) {
    // The order of this list is the order of the records in the file. A new record needs its
    // query, its layout and a pair here.
    const QList<std::pair<db::Query*, const LeiauteRegistro*>> registros = {
        {Q_Tipo00, &Registro00}, {Q_Tipo01, &Registro01}, {Q_Tipo08, &Registro08}, {Q_Tipo09, &Registro09},
        {Q_Tipo10, &Registro10}, {Q_Tipo11, &Registro11}, {Q_Tipo13, &Registro13}, {Q_Tipo14, &Registro14},
        {Q_Tipo15, &Registro15}, {Q_Tipo16, &Registro16}, {Q_Tipo17, &Registro17}, {Q_Tipo21, &Registro21},
        {Q_Tipo22, &Registro22}};
    // Every query is open before the first line, in the layout's order; 00 and 01 were opened by the check.
    for (const auto& [q, leiaute] : registros)
        if (q != Q_Tipo00 && q != Q_Tipo01)
            abre(q);
    // Rewinds each query before reading; one without rows simply adds no lines. The text with the
    // column at index 3 goes along with each row as its label.
    for (const auto& [q, leiaute] : registros)
        for (q->first(); !q->eof(); q->next())
            declaracoes::GravarLinhaFixa(*q, arquivo, *leiaute,
                                         QStringLiteral("IE %1").arg(q->field(3).asString()));
    // The loop left this query past its last row, so it must return to the first before the field
    // is read; verifica has already refused an empty result. A QUANTIDADE_DMA of "3" gives the
    // line "993", with no padding added here.
    Q_Tipo01->first();
    arquivo.writeLine(QStringLiteral("99") + Q_Tipo01->fieldByName(QStringLiteral("QUANTIDADE_DMA")).asString());
}
