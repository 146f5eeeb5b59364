/*
 * Collects the options and typed rows of a DIME declaration on a form and writes the declaration
 * as a text file of fixed-width records. Two tables, quadros() and opcoes(), drive the datasets,
 * grids, radio groups, width checks and query parameters, so the screen and the file follow the
 * same definitions. The constructor builds the widgets, gives them their texts and opens the ICMS
 * datasets; the generate button then hands verificaQuadros and gravaArquivo to a shared run
 * object. gravaArquivo opens each record query through abre and passes its rows to a writer, and
 * all writers end in linha, which enforces the width and counts the line. That count and the
 * quadro 46 total live in an Execucao made anew for each press.
 */
#include "declarations/U_ExportacaoDIME.h"

#include "declarations/ExecucaoDeclaracao.h"
#include "declarations/U_ExportacaoDIMESql.h"
#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"
#include "routines/Rotinas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// How a grid field is typed and written.
enum class TipoCampo { Numero, Valor, Data, Descricao };

// One column of a typed quadro. campo is both the dataset field name and the grid binding, and
// titulo is UTF-8 text used for the column heading and the refusal message. Date and description
// columns carry width 0 because the width check passes over them.
struct CampoQuadro {
    const char* campo;
    const char* titulo;
    TipoCampo tipo;
    // Digits of the file's field (numbers; amounts have 17 in cents).
    int largura;
};

// Ties a quadro number to the object name of its dataset; quadro() and constroiGrade find the
// dataset by that name. The two numbers need not agree: quadro 12 is kept in Q_Tipo33, because its
// rows become record 33.
struct DefinicaoQuadro {
    int quadro;
    const char* dataset;
    QList<CampoQuadro> campos;
};

// Shared by quadros 80 to 84. Item and amount take 3 + 17 digits, which with the four characters
// of record and quadro number give the 24 that gravaArquivo demands of these lines.
const QList<CampoQuadro> CamposComplemento = {
    {"ITEM", "Item", TipoCampo::Numero, 3},
    {"DESCRICAO", "Descricao", TipoCampo::Descricao, 0},
    {"CONTEUDO", "Contéudo", TipoCampo::Valor, 17},
};

// The order of this list is the order of the tabs, and retranslateUi captions the tabs by position
// (12, 46, 47, then 80 upwards). An entry moved here without changing the captions would show a
// grid under another quadro's number. The list is static, so the references handed out by
// definicao stay valid.
const QList<DefinicaoQuadro>& quadros() {
    static const QList<DefinicaoQuadro> definicoes = {
        {12,
         "Q_Tipo33",
         {{"ORIGEM", "Origem", TipoCampo::Numero, 1},
          {"CODIGO_RECEITA", "Receita", TipoCampo::Numero, 4},
          {"DATA", "Vencimento", TipoCampo::Data, 0},
          {"VALOR", "Valor", TipoCampo::Valor, 17},
          {"CLASSE", "Classe", TipoCampo::Numero, 5},
          {"ACORDO", "Nº Acordo", TipoCampo::Numero, 15}}},
        {46,
         "Q_Tipo46",
         {{"IDENT_COD_REG", "Identificação Regime Especial", TipoCampo::Numero, 15},
          {"VALOR", "Valor", TipoCampo::Valor, 17},
          {"ORIGEM", "Origem", TipoCampo::Numero, 2}}},
        {47,
         "Q_Tipo47",
         {{"COD_MUNICIPIO", "Código Municipio", TipoCampo::Numero, 5},
          {"VALOR_COMPRA", "Valor Compra", TipoCampo::Valor, 17}}},
        {80, "Q_Tipo80", CamposComplemento},
        {81, "Q_Tipo81", CamposComplemento},
        {82, "Q_Tipo82", CamposComplemento},
        {83, "Q_Tipo83", CamposComplemento},
        {84, "Q_Tipo84", CamposComplemento},
    };
    return definicoes;
}

// Looks the quadro up by number and throws for an unknown one instead of returning a null, so
// callers use the reference without a test.
const DefinicaoQuadro& definicao(int quadro) {
    for (const DefinicaoQuadro& d : quadros())
        if (d.quadro == quadro)
            return d;
    throw std::logic_error("quadro desconhecido");
}

// A grid number as the file writes it: rounded to a whole number, zero-filled to its width (a negative one
// with its minus in front, so that it no longer has its width).
QString numeroGrade(double valor, int largura) {
    // rightJustified pads but does not cut: 12 with width 3 gives "012", while 1234 gives "1234"
    // and -5 gives "-005". The callers depend on that, because a text longer than its width is how
    // an oversized or negative number is noticed.
    const qint64 inteiro = qRound64(valor);
    const QString digitos = QString::number(qAbs(inteiro)).rightJustified(largura, u'0');
    return inteiro < 0 ? QStringLiteral("-") + digitos : digitos;
}

// A grid amount in cents, 17 digits.
QString valorGrade(double valor) {
    // The product is rounded in numeroGrade, which absorbs binary fractions: 123.45 becomes 12345
    // and then "00000000000012345". An amount too large for 17 digits comes back longer, as does a
    // negative one.
    return numeroGrade(valor * 100.0, 17);
}

// The texts of the record-21 options: the group's caption and its choices with the value each gives, marked
// for the catalogues and translated where the screen shows them.
struct Opcao {
    // parametro is the key that joins three places: this entry, the "parametro" property of a
    // radio group and the parameter of the same name in Q_Tipo21. padrao is a zero-based position
    // in escolhas and not the value to be sent: for PORTE_EMPRESA, 2 picks the third choice, whose
    // value happens to be 3.
    const char* parametro;
    const char* titulo;
    QList<QPair<const char*, int>> escolhas;
    int padrao;
};

// Values do not follow positions, so a choice must be translated through this table: the first
// entry of REGIME_APURACAO gives 2 and the fourth gives 9. Since retranslateUi disables the groups
// for TIPO_DECLARACAO and REGIME_APURACAO, the user cannot move them from their defaults, which
// give 1 and 2.
const QList<Opcao>& opcoes() {
    static const QList<Opcao> lista = {
        {"TIPO_DECLARACAO",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Tipo de Declaração"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1 - Normal"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2 - Encerramento de Atividades"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 - Saída do Regime de Estimativa Fiscal"), 3}},
         0},
        {"REGIME_APURACAO",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Regime de Apuração"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2 - Normal"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 - Estimativa Fiscal"), 3},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "7 - Bares, Restaurantes e Similares"), 7},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME",
                             "9 - Produtor Primário (Se o Declarante tiver inscrição no CPP)"),
           9}},
         0},
        {"PORTE_EMPRESA",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Porte Empresa"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1 - MicroEmpresa"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2 - Empresa de Pequeno Porte"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 - Normal"), 3},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "9 - Produtor Primário"), 9}},
         2},
        {"APURACAO_CONSOLIDADA",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Apuração Consolidada"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1 - Não é Apuração Consolidada"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2- É Estabelecimento Consolidador"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 - Estabelecimento Consolidado"), 3}},
         0},
        {"ESCRITA_CONTABIL",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Escrita Contábil"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1 - Sim é Estabelecimento Principal"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2- Não"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 -Sim, dados informados no Estabelecimento Principal"),
           3}},
         0},
        {"MOVIMENTO",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Movimento"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1- Sem Movimento e Sem Saldos"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2- Sem Movimento e Com Saldos"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3- Com Movimento  "), 3}},
         2},
        {"CREDITOS_INCENTIVOS_FISCAIS",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Tem Créditos por Incentivos Fiscais"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1 - Sim"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2- Não"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 -Informação Desnecessária"), 3}},
         2},
        {"CREDITOS_PRESUMIDOS",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Tem Créditos Presumidos"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Sim"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Não"), 2}},
         1},
        {"SUBSTITUTO_TRIBUTARIO",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Substituto Tributário"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1 - Sim"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2- Não"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 -Substituto Solidário"), 3}},
         0},
        {"TRANSFERENCIA_CREDITO",
         QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "Transferência Créditos no Período"),
         {{QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "1 - Não Transferiu nem Recebeu Créditos"), 1},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "2- Transferiu Créditos"), 2},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "3 -Recebeu Créditos"), 3},
          {QT_TRANSLATE_NOOP("TF_ExportacaoDIME", "4 -Transferiu e Recebeu Créditos  "), 4}},
         0},
    };
    return lista;
}

// Compares the texts and not the pointers, because retranslateUi passes a key rebuilt from a
// widget property. A key without an entry throws, so a misspelt property shows up as soon as the
// form is built.
const Opcao& opcao(const char* parametro) {
    for (const Opcao& o : opcoes())
        if (qstrcmp(o.parametro, parametro) == 0)
            return o;
    throw std::logic_error("opção desconhecida");
}

// The columns of the item records, in write order.
const QStringList Itens24 = {"VALOR_CONTABIL", "BASE_CALCULO", "IMPOSTO_CREDITADO", "ISENTAS", "OUTRAS"};
// gravaItens reads each of these columns as a ready-made item text: three leading characters
// followed by the amount. A name in these lists must therefore be a column of the matching record
// query, and its place in the list decides where its line falls in the file.
const QStringList Itens25 = {
    "DEBITOS_SAIDAS",  "DEBITO_DIFERENCIAL_ATIVO", "DEBITO_DIFERENCIAL_MATERIAL", "DEBITO_MAQUINAS",
    "ESTORNO_CREDITO", "OUTROS_ESTORNOS",          "VALOR_OUTROS_DEBITOS",        "SUBTOTAL_DEBITOS"};
const QStringList Itens26 = {"SALDO_CREDOR_PERIODO_ANTERIOR",
                             "VALOR_ENTRADA",
                             "CREDITO_ATIVO_PERMANENTE",
                             "CREDITO_DIFERENCIAL_MATERIAL",
                             "CREDITO_ICMS_RETIDO_ST",
                             "ESTORNO_DEBITO_TRANSF",
                             "OUTROS_ESTORNOS",
                             "CREDITOS_PRESUMIDOS",
                             "CREDITOS_INCENTIVOS_FISCAL",
                             "CREDITO_RELATIVO_OP_IMPORTACAO",
                             "CREDITO_AQUISICAO_ATACADISTA",
                             "CREDITO_RESPONSABILIDADE_TRIB",
                             "OUTROS_PAGAMENTOS",
                             "TOTAL_CREDITOS_REGIME_ESPECIAL",
                             "RESTITUICAO_ICMS",
                             "OUTROS_CREDITOS",
                             "SUBTOTAL_CREDITOS"};
const QStringList Itens30 = {"SUBTOTAL_DEBITOS",        "TOTAL_DEBITOS",  "CREDITO_DCIP",
                             "SUBTOTAL_CREDITOS",       "TOTAL_CREDITOS", "SALDO_DEVEDOR",
                             "IMPOSTO_RECOLHER",        "SALDO_CREDOR",   "SALDO_CREDOR_OUTROS_CREDITOS",
                             "SALDO_CREDOR_TRANSPORTAR"};
const QStringList Itens32 = {"VALOR_PRODUTOS",
                             "VALOR_IPI",
                             "DESPESAS_ACESSORIAS",
                             "BASE_CALCULO",
                             "VALOR_ICMS",
                             "BASE_SUBSTITUICAO",
                             "IMPOST_RETIDO_ST",
                             "TOTAL_DEBITOS",
                             "SALDO_C_PERIODO_ANT_ST",
                             "DEV_MERC_DESFAZIMENTO_VENDA",
                             "RESSARCIMENTO_ICMS_ST",
                             "VALOR_OUTROS_CREDITOS",
                             "TOTAL_CREDITOS",
                             "IMPOST_1_DECENDIO",
                             "IMPOST_2_DECENDIO",
                             "ANT_COMBUSTIVEIS_LIQUIDOS_GAS",
                             "TOT_AJUSTES_APURACAO_DECENDIAL",
                             "IMPOSTO_RECOLHER_ST",
                             "SALDO_CREDOR_TRANSPORTAR_ST"};
// The order is not numeric: ITEM_980 comes before ITEM_060, and the lines are written just so.
const QStringList Itens51 = {"ITEM_010", "ITEM_020", "ITEM_030", "ITEM_040", "ITEM_050", "ITEM_980",
                             "ITEM_060", "ITEM_070", "ITEM_080", "ITEM_090", "ITEM_990"};
// The number of names sets the width that gravaTotal asks for: five here give 6 + 17 * 5 = 91
// characters, and the six of Totais50 give 108. These match the widths of the ordinary rows of
// records 49 and 50.
const QStringList Totais49 = {"TOTAL_VALOR_CONTABIL", "TOTAL_VALOR_BASE_CALCULO", "TOTAL_VALOR_OUTRAS",
                              "TOTAL_VALOR_ST_PETR_ENERGIA", "TOTAL_VALOR_SUBST_OUTROS_PROD"};
const QStringList Totais50 = {"TOTAL_VALOR_CONT_NAO_CONTR",
                              "TOTAL_VALOR_CONTABIL_CONTR",
                              "TOTAL_BASE_CALCULO_NAO_CONTR",
                              "TOTAL_BASE_CALCULO_CONTR",
                              "TOTAL_OUTRAS",
                              "TOTAL_ICMSST"};

using declaracoes::larguras;

// The due date of a quadro 12 row, typed as day/month/year.
QDate dataVencimento(const db::Field& campo) {
    // The quadro 12 date is stored as text, so this is where it first becomes a date. The
    // two-digit form is tried first and then the one without leading zeros, so "5/3/2024" is
    // accepted as well as "05/03/2024".
    const QString texto = campo.asString().trimmed();
    QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        data = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
    // Blank text and impossible days such as 31/02/2024 come out as an invalid QDate.
    // verificaQuadros tests for that before any record 33 is written.
    return data;
}

// The text is returned untrimmed, because the item and total lines are joined from these pieces
// and blanks count towards the record's width.
QString texto(const db::Query* q, const QString& coluna) {
    return db::valueToText(q->fieldByName(coluna).value());
}

} // namespace

// The state of one press of the generate button.
struct TF_ExportacaoDIME::Execucao {
    // Lines written from record 20 on.
    int linhas = 0;
    // The quadro 46 total in ten-thousandths (each addition rounded to four decimals).
    qint64 total46 = 0;
};

// Gives the item codes and texts allowed in one annual quadro, and an empty list for any other
// number. PageControl3Change copies the list into Query1, from which the description beside a
// typed item is looked up by code, so the order of the entries affects no lookup.
QList<QPair<int, QString>> TF_ExportacaoDIME::ItensQuadro(int quadro) {
    switch (quadro) {
    case 80:
        return {{10, QStringLiteral("Resumo no inicio de exercicio")},
                {20, QStringLiteral("Estoque no fim do exercicio ")},
                {30, QStringLiteral("Receita de vendas o serviços ")}};
    case 81:
        return {{110, QStringLiteral("(=) Circulante")},
                {111, QStringLiteral("(+) Disponibilidades")},
                {113, QStringLiteral("(+) Contas a Receber do Circulante")},
                {121, QStringLiteral("(+) Estoque de Mercadorias e Matéria-Prima")},
                {123, QStringLiteral("(+) Outros Estoques")},
                {128, QStringLiteral("(+) Outras Contas do Ativo Circulante")},
                {130, QStringLiteral("(=) Realizável a longo prazo")},
                {131, QStringLiteral("(+) Contas a Receber do Realizável")},
                {148, QStringLiteral("(+) Outras Contas do Realizável")},
                {150, QStringLiteral("(=) Permanente")},
                {151, QStringLiteral("(+) Investimentos")},
                {155, QStringLiteral("(+) Imobilizado (Líquido)")},
                {157, QStringLiteral("(+) Diferido")},
                {199, QStringLiteral("(=) Total Geral do Ativo")}};
    case 82:
        return {{210, QStringLiteral("(=) Circulante")},
                {211, QStringLiteral("(+) Fornecedores")},
                {213, QStringLiteral("(+) Empréstimos e Financiamentos")},
                {215, QStringLiteral("(+) Outras Contas do Passivo Circulante")},
                {230, QStringLiteral("(=) Exigível a Longo Prazo")},
                {240, QStringLiteral("(=) Resultados de Exercícios Futuros")},
                {269, QStringLiteral("(=) Passivo a Descoberto")},
                {270, QStringLiteral("(=) Patrimônio Líquido")},
                {271, QStringLiteral("(+) Capital Social")},
                {278, QStringLiteral("(+) Outras Contas do Patrimônio Líquido")},
                {279, QStringLiteral("(-) Outras Contas do Patrimônio Líquido (de valor negativo)")},
                {299, QStringLiteral("(=) Total Geral do Passivo")}};
    case 83:
        return {{310, QStringLiteral("(+) Receita Bruta Vendas/Serviços")},
                {311, QStringLiteral("(-) Deduções da Receita Bruta")},
                {320, QStringLiteral("(=) Receita Líquida Vendas/Serviços")},
                {323,
                 QStringLiteral("(-) Custo da Mercadoria ou Produtos Vendida(os) ou dos Serviços Prestados")},
                {330, QStringLiteral("(=) Lucro Bruto")},
                {331, QStringLiteral("(=) Prejuízo Bruto")},
                {333, QStringLiteral("(+) Outras Receitas Operacionais")},
                {335, QStringLiteral("(-) Despesas Operacionais")},
                {340, QStringLiteral("(=) Lucro Operacional")},
                {341, QStringLiteral("(=) Prejuízo Operacional")},
                {343, QStringLiteral("(+) Receitas não Operacionais")},
                {345, QStringLiteral("(-) Despesas não Operacionais")},
                {350, QStringLiteral("(=) Resultado antes do I.R. e da Contribuição Social")},
                {351, QStringLiteral("(=) Resultado Negativo antes do I.R. e da Contribuição Social")},
                {353, QStringLiteral("(-) Provisão para o I.R. e para a Contribuição Social")},
                {360, QStringLiteral("(=) Resultado após o I.R. e a Contribuição Social")},
                {361, QStringLiteral("(=) Resultado Negativo após o I.R. e a Contribuição Social")},
                {363, QStringLiteral("(-) Participações e Contribuições")},
                {398, QStringLiteral("(=) Prejuízo do Exercício")},
                {399, QStringLiteral("(=) Lucro do Exercício")}};
    case 84:
        return {{411, QStringLiteral("(+) Pró-Labore")},
                {412, QStringLiteral("(+) Comissões, Salários, Ordenados")},
                {431, QStringLiteral("(+) Combustíveis e Lubrificantes")},
                {421, QStringLiteral("(+) Encargos Sociais")},
                {422, QStringLiteral("(+) Tributos Federais")},
                {423, QStringLiteral("(+) Tributos Estaduais")},
                {424, QStringLiteral("(+) Tributos Municipais")},
                {432, QStringLiteral("(+) Água e Telefone")},
                {433, QStringLiteral("(+) Energia Elétrica")},
                {441, QStringLiteral("(+) Aluguéis")},
                {451, QStringLiteral("(+) Serviços Profissionais")},
                {442, QStringLiteral("(+) Seguros")},
                {443, QStringLiteral("(+) Fretes e Carretos")},
                {461, QStringLiteral("(+) Despesas Financeiras")},
                {498, QStringLiteral("(+) Outras Despesas")},
                {499, QStringLiteral("(=) Total")}};
    default:
        return {};
    }
}

// The order matters: retranslateUi fills the radio groups that constroiTela made and selects their
// defaults, and FormCreate opens datasets whose handlers expect the grids to exist.
TF_ExportacaoDIME::TF_ExportacaoDIME(QWidget* AOwner) : TF_Print_Form5(AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoDIME"));
    constroiTela();
    TF_ExportacaoDIME::retranslateUi();
    FormCreate();
}

// Delegates to the plain constructor, so the whole screen is built and FormCreate has run before
// company, period and path are known. Nothing in those steps may therefore depend on them.
TF_ExportacaoDIME::TF_ExportacaoDIME(QWidget* AOwner, int CodigoEmpresa, int IdApuracao,
                                     const QDate& dataInicial, const QDate& dataFinal,
                                     const QString& caminhoArquivo)
    : TF_ExportacaoDIME(AOwner) {
    defineParametros(CodigoEmpresa, IdApuracao, dataInicial, caminhoArquivo);
    // Set here because defineParametros does not take the end date. For the record queries abre
    // works out DATA_FINAL itself, as the last day of the month.
    v_data_final = dataFinal;
}

TF_ExportacaoDIME::~TF_ExportacaoDIME() = default;

void TF_ExportacaoDIME::defineParametros(int codigoEmpresa, int idApuracao, const QDate& dataInicial,
                                         const QString& caminhoArquivo) {
    v_empresa = codigoEmpresa;
    v_idApuracaoIcms = idApuracao;
    v_data_inicial = dataInicial;
    v_arquivo = caminhoArquivo.trimmed();
}

// The base takes the parameters first; the fields this form reads itself are then set through the
// same defineParametros that the constructor uses.
void TF_ExportacaoDIME::recebeParametros(const geracao::ParametrosGeracao& parametros) {
    TelaDeclaracao::recebeParametros(parametros);
    defineParametros(parametros.codigoEmpresa, parametros.idApuracao, parametros.dataInicial,
                     parametros.caminhoArquivo);
}

// Takes the same path as the button, so checks, messages and error handling are the same. The
// options come from the widgets, which hold their defaults if nobody has changed them.
void TF_ExportacaoDIME::geraSemTela() {
    B_VisualizaClick(this);
}

// ---------------------------------------------------------------- screen

void TF_ExportacaoDIME::constroiTela() {
    B_Imprime->setVisible(false);
    auto* principal = new QVBoxLayout(clientArea());

    // Top: the declaration type and the two fixed groups.
    auto* topo = new QHBoxLayout;
    auto* tipo = new QGroupBox(clientArea());
    tipo->setObjectName(QStringLiteral("GroupBoxTipo"));
    auto* tipoLayout = new QVBoxLayout(tipo);
    // Ticked, hidden and disabled, so the user cannot leave the ICMS declaration out. gravaArquivo
    // does not consult this box; the one that changes the file is CheckBox2.
    CheckBox1 = new ui::CheckBox(tipo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox1->setVisible(false);
    CheckBox1->setEnabled(false);
    CheckBox2 = new ui::CheckBox(tipo);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    tipoLayout->addWidget(CheckBox1);
    tipoLayout->addWidget(CheckBox2);
    topo->addWidget(tipo);

    // Creates a group without texts and marks it with its key in opcoes(). retranslateUi uses the
    // mark to fill the group and valorOpcao to read it, so a group made without it would stay
    // empty and its option would end in an exception.
    const auto grupo = [this](QWidget* pai, const char* nome, const char* parametro) {
        auto* g = new ui::RadioGroup(pai);
        g->setObjectName(QLatin1String(nome));
        g->setProperty("parametro", QLatin1String(parametro));
        return g;
    };
    rgTipoDeclaracao = grupo(clientArea(), "rgTipoDeclaracao", "TIPO_DECLARACAO");
    rgRegimeApuracao = grupo(clientArea(), "rgRegimeApuracao", "REGIME_APURACAO");
    topo->addWidget(rgTipoDeclaracao);
    topo->addWidget(rgRegimeApuracao);
    principal->addLayout(topo);

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(PageControl1, 1);

    auto* icms = new QWidget;
    icms->setObjectName(QStringLiteral("TabSheet1"));
    auto* icmsLayout = new QVBoxLayout(icms);
    auto* opcoesLayout = new QGridLayout;
    rgPorteEmpresa = grupo(icms, "rgPorteEmpresa", "PORTE_EMPRESA");
    rgApuracaoConsolidada = grupo(icms, "rgApuracaoConsolidada", "APURACAO_CONSOLIDADA");
    rgEscritaContabil = grupo(icms, "rgEscritaContabil", "ESCRITA_CONTABIL");
    RadioGroup1 = grupo(icms, "RadioGroup1", "MOVIMENTO");
    rgCreditosIncentivos = grupo(icms, "rgCreditosIncentivos", "CREDITOS_INCENTIVOS_FISCAIS");
    RadioGroup2 = grupo(icms, "RadioGroup2", "CREDITOS_PRESUMIDOS");
    rgSubstitutoTributario = grupo(icms, "rgSubstitutoTributario", "SUBSTITUTO_TRIBUTARIO");
    rgTransferenciaCredito = grupo(icms, "rgTransferenciaCredito", "TRANSFERENCIA_CREDITO");
    const QList<ui::RadioGroup*> grupos = {
        rgPorteEmpresa,       rgApuracaoConsolidada, rgEscritaContabil,      RadioGroup1,
        rgCreditosIncentivos, RadioGroup2,           rgSubstitutoTributario, rgTransferenciaCredito};
    // Four groups to a row: RadioGroup2, at index 5, lands in row 1, column 1. The eight groups
    // fill rows 0 and 1, and the worker count is put at row 2, column 0, where a ninth group would
    // also fall.
    for (int i = 0; i < grupos.size(); ++i)
        opcoesLayout->addWidget(grupos[i], i / 4, i % 4);
    auto* trabalhadores = new QGroupBox(icms);
    trabalhadores->setObjectName(QStringLiteral("GroupBoxTrabalhadores"));
    auto* trabalhadoresLayout = new QVBoxLayout(trabalhadores);
    SpinEdit1 = new QSpinBox(trabalhadores);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The record's field has five digits.
    SpinEdit1->setRange(1, 99999);
    SpinEdit1->setValue(1);
    trabalhadoresLayout->addWidget(SpinEdit1);
    opcoesLayout->addWidget(trabalhadores, 2, 0);
    icmsLayout->addLayout(opcoesLayout);

    PageControl2 = new QTabWidget(icms);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    icmsLayout->addWidget(PageControl2, 1);
    PageControl1->addTab(icms, QString());

    auto* complemento = new QWidget;
    complemento->setObjectName(QStringLiteral("TabSheet2"));
    auto* complementoLayout = new QVBoxLayout(complemento);
    PageControl3 = new QTabWidget(complemento);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    complementoLayout->addWidget(PageControl3);
    PageControl1->addTab(complemento, QString());

    // The item texts of the complement's quadro on show.
    Query1 = new db::Dataset(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    // The lookup in the dataChanged handler reads these fields by position, 0 for the code and 1
    // for the text, so ID has to be added before DS.
    Query1->addField(QStringLiteral("ID"), db::FieldCategory::Integer);
    // 73 is the length of the longest text in ItensQuadro, that of item 323. DESCRICAO in the
    // quadros has the same size, so a text can be copied without being cut; a longer item text
    // means raising both.
    Query1->addField(QStringLiteral("DS"), db::FieldCategory::String, 73);

    // Each definition becomes a dataset, its check, a grid and a tab. The dataset gets its name
    // and fields before constroiGrade runs, because that method finds it by name.
    for (const DefinicaoQuadro& d : quadros()) {
        auto* ds = new db::Dataset(this);
        ds->setObjectName(QLatin1String(d.dataset));
        for (const CampoQuadro& c : d.campos)
            ds->addField(QLatin1String(c.campo),
                         c.tipo == TipoCampo::Data        ? db::FieldCategory::String
                         : c.tipo == TipoCampo::Descricao ? db::FieldCategory::String
                                                          : db::FieldCategory::Float,
                         c.tipo == TipoCampo::Data        ? 10
                         : c.tipo == TipoCampo::Descricao ? 73
                                                          : 0);
        // The handlers run long after this loop, so they capture the number by value and look the
        // definition up again when they are called.
        const int numero = d.quadro;
        // A row with a number wider than its field is refused before it is kept.
        ds->setHandler(db::DatasetEvent::BeforePost, [this, numero](db::Dataset& dataset) {
            // A value fits when its written form has exactly the field's length. Item 1234 gives
            // four characters for three and is refused; a negative number is refused for its minus
            // sign unless it rounds to zero. A blank cell counts as 0, so it passes.
            for (const CampoQuadro& c : definicao(numero).campos) {
                if (c.tipo != TipoCampo::Numero && c.tipo != TipoCampo::Valor)
                    continue;
                const double v = ValorOuZero(dataset.fieldByName(QLatin1String(c.campo)));
                const QString t = c.tipo == TipoCampo::Valor ? valorGrade(v) : numeroGrade(v, c.largura);
                if (t.size() != c.largura) {
                    ui::messageBox(ui::MessageKind::Warning,
                                   QStringLiteral("Quadro %1, campo %2: o valor %3 não cabe em %4 dígitos. "
                                                  "Por favor, verifique!")
                                       .arg(numero)
                                       .arg(QString::fromUtf8(c.titulo), db::floatToText(v))
                                       .arg(c.largura));
                    // The exception leaves the post before the row is kept. It reaches either the
                    // guard around the button or verificaQuadros, where it ends the run.
                    throw ui::Abort();
                }
            }
        });
        if (numero >= 80)
            // The item's text from the list of the quadro on show.
            connect(ds, &db::Dataset::dataChanged, this, [this, ds](int campo) {
                const db::Field* item = ds->findField(QStringLiteral("ITEM"));
                // Reacts to a change of ITEM in a row being typed and to nothing else. A change of
                // DESCRICAO itself returns here too, so the text set below cannot call for another
                // lookup.
                if (!item || campo != item->index() ||
                    (ds->state() != db::DatasetState::Edit && ds->state() != db::DatasetState::Insert))
                    return;
                // Starts empty, so clearing the item or typing a code that is not in the list also
                // clears the old description. Query1 holds the items of the tab on show alone,
                // which is why PageControl3Change must refill it whenever the tab changes.
                QString texto;
                if (!item->isNull() && Query1->isOpen())
                    for (int r = 0; r < Query1->recordCount(); ++r)
                        if (Query1->valueAt(r, 0).toInt() == qRound(item->asFloat()))
                            texto = Query1->valueAt(r, 1).toString();
                ds->fieldByName(QStringLiteral("DESCRICAO")).setAsString(texto);
            });
        // Keeps the pointers that the rest of the class uses directly. The default branch stands
        // for quadro 84, so a quadro added to quadros() needs its own case or it would take over
        // Q_Tipo84.
        switch (numero) {
        case 12:
            Q_Tipo33 = ds;
            break;
        case 46:
            Q_Tipo46 = ds;
            break;
        case 47:
            Q_Tipo47 = ds;
            break;
        case 80:
            Q_Tipo80 = ds;
            break;
        case 81:
            Q_Tipo81 = ds;
            break;
        case 82:
            Q_Tipo82 = ds;
            break;
        case 83:
            Q_Tipo83 = ds;
            break;
        default:
            Q_Tipo84 = ds;
            break;
        }
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("TabQuadro%1").arg(numero));
        constroiGrade(pagina, numero);
        (numero < 80 ? PageControl2 : PageControl3)->addTab(pagina, QString());
    }
    // Attached before FormCreate opens the dataset, so that the first opening already sets the
    // date mask.
    Q_Tipo33->setHandler(db::DatasetEvent::AfterOpen, [this](db::Dataset& d) { Q_Tipo33AfterOpen(d); });

    ProgressBar1 = new QProgressBar(clientArea());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    principal->addWidget(ProgressBar1);

    // The object names are more than labels: gravaLinhas, gravaItens and gravaTotal cut "Q_Tipo"
    // off them to get the record number shown in errors.
    Q_Tipo20 = novaQuery(this, "Q_Tipo20", dime_sql::Q_Tipo20);
    Q_Tipo21 = novaQuery(this, "Q_Tipo21", dime_sql::Q_Tipo21);
    Q_Tipo22 = novaQuery(this, "Q_Tipo22", dime_sql::Q_Tipo22);
    Q_Tipo23 = novaQuery(this, "Q_Tipo23", dime_sql::Q_Tipo23);
    Q_Tipo24 = novaQuery(this, "Q_Tipo24", dime_sql::Q_Tipo24);
    Q_Tipo25 = novaQuery(this, "Q_Tipo25", dime_sql::Q_Tipo25);
    Q_Tipo26 = novaQuery(this, "Q_Tipo26", dime_sql::Q_Tipo26);
    Q_Tipo30 = novaQuery(this, "Q_Tipo30", dime_sql::Q_Tipo30);
    Q_Tipo32 = novaQuery(this, "Q_Tipo32", dime_sql::Q_Tipo32);
    Q_Tipo49 = novaQuery(this, "Q_Tipo49", dime_sql::Q_Tipo49);
    Q_Tipo50 = novaQuery(this, "Q_Tipo50", dime_sql::Q_Tipo50);
    Q_Tipo51 = novaQuery(this, "Q_Tipo51", dime_sql::Q_Tipo51);

    ui::connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    ui::connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    // Connected after the tabs have been added, since QTabWidget already signals currentChanged
    // when it gets its first page. FormCreate makes the first call itself.
    ui::connectGuarded(PageControl3, &QTabWidget::currentChanged, this, [this] { PageControl3Change(); });
}

// The grid of a quadro with its three buttons: a new row, post the row being edited, delete the current one.
void TF_ExportacaoDIME::constroiGrade(QWidget* pagina, int numero) {
    const DefinicaoQuadro& d = definicao(numero);
    // Found by name among the form's children, so the dataset must already have both its parent
    // and its name.
    db::Dataset* ds = findChild<db::Dataset*>(QLatin1String(d.dataset));
    auto* layout = new QHBoxLayout(pagina);
    auto* g = new ui::GridTableView(pagina);
    g->setObjectName(QStringLiteral("G_Quadro%1").arg(numero));
    // Rows are written in dataset order, and record 46 numbers them in that order, so the grid
    // offers no other arrangement.
    g->setColumnSorting(false);
    g->setDataSource(new ui::DataSource(g, ds));
    for (const CampoQuadro& c : d.campos) {
        ui::GridColumn* col =
            g->createColumn(QStringLiteral("%1_%2").arg(g->objectName(), QLatin1String(c.campo)),
                            QLatin1String(c.campo), QString::fromUtf8(c.titulo));
        if (c.tipo == TipoCampo::Valor)
            col->setMoney();
        // The description is derived from ITEM and does not go into the file, so typing in it
        // would have no effect there.
        if (c.tipo == TipoCampo::Descricao)
            col->setReadOnly(true);
    }
    layout->addWidget(g, 1);
    auto* botoes = new QVBoxLayout;
    // Gravar goes through checkBrowseMode, so a pending row is posted and meets the BeforePost
    // width check.
    const struct {
        const char* nome;
        const char* dica;
        std::function<void()> acao;
    } acoes[] = {
        {"B_Novo", "Novo", [ds] { ds->append(); }},
        {"B_Gravar", "Gravar", [ds] { ds->checkBrowseMode(); }},
        {"B_Deletar", "Deletar",
         [ds] {
             // A row still being inserted has not been kept yet, so it is dropped with cancel. An
             // existing row is deleted, and an empty quadro is left alone.
             if (ds->state() == db::DatasetState::Insert)
                 ds->cancel();
             else if (!ds->isEmpty())
                 ds->deleteRow();
         }},
    };
    for (const auto& a : acoes) {
        auto* b = new ui::SpeedButton(QString::fromUtf8(a.dica), pagina);
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(a.nome)).arg(numero));
        b->setToolTip(QString::fromUtf8(a.dica));
        // The table of actions is local to this method, so the click handler needs its own copy of
        // the function. The dataset is captured as a pointer, which is enough because the form
        // owns it.
        auto acao = a.acao;
        // The annual quadros stay closed until CheckBox2 is ticked; with a closed dataset the
        // buttons do nothing.
        ui::connectGuarded(b, &QToolButton::clicked, this, [ds, acao] {
            if (ds->isOpen())
                acao();
        });
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    layout->addLayout(botoes);
}

// Gives null when there is no such grid, and the caller tests for it. quadro(), by contrast,
// throws for a number that is not in the table.
ui::GridTableView* TF_ExportacaoDIME::grade(int numero) const {
    return findChild<ui::GridTableView*>(QStringLiteral("G_Quadro%1").arg(numero));
}

db::Dataset* TF_ExportacaoDIME::quadro(int numero) const {
    return findChild<db::Dataset*>(QLatin1String(definicao(numero).dataset));
}

void TF_ExportacaoDIME::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Declaração de Informações do ICMS e Movimento Econômico"));
    B_Visualiza->setText(tr("&Gerar Arquivo"));
    B_Visualiza->setToolTip(tr("Gera o arquivo"));
    if (auto* g = findChild<QGroupBox*>(QStringLiteral("GroupBoxTipo")))
        g->setTitle(tr("Tipo"));
    CheckBox1->setText(tr("Declaração ICMS"));
    CheckBox2->setText(tr("Declaração Complementar Anual  "));
    if (auto* g = findChild<QGroupBox*>(QStringLiteral("GroupBoxTrabalhadores")))
        g->setTitle(tr("Quantidade de Trabalhadores"));
    for (ui::RadioGroup* g : findChildren<ui::RadioGroup*>()) {
        // Radio groups without this property are not options of record 21 and are passed over.
        const QByteArray parametro = g->property("parametro").toString().toLatin1();
        if (parametro.isEmpty())
            continue;
        const Opcao& o = opcao(parametro.constData());
        // The choice is read before the items are replaced and put back afterwards, so another
        // translation of the form keeps what the user picked. On the first run nothing is
        // selected, the index is negative, and the table's default is taken.
        const int escolhido = g->itemIndex();
        QStringList itens;
        for (const auto& e : o.escolhas)
            itens << tr(e.first);
        g->setTitle(tr(o.titulo));
        g->setItems(itens);
        g->setItemIndex(escolhido >= 0 ? escolhido : o.padrao);
    }
    // The other types of declaration and regimes are not offered.
    rgTipoDeclaracao->setEnabled(false);
    rgRegimeApuracao->setEnabled(false);
    PageControl1->setTabText(0, tr("Declaração de ICMS"));
    PageControl1->setTabText(1, tr("Declaração Complementar Anual"));
    // Captions go by tab position, so these numbers must stand in the same order as the ICMS
    // entries of quadros().
    const int icms[] = {12, 46, 47};
    for (int i = 0; i < PageControl2->count() && i < 3; ++i)
        PageControl2->setTabText(i, tr("Quadro %1").arg(icms[i]));
    for (int i = 0; i < PageControl3->count(); ++i)
        PageControl3->setTabText(i, tr("Quadro %1").arg(80 + i));
}

int TF_ExportacaoDIME::valorOpcao(const char* parametro) const {
    // This parameter of Q_Tipo21 has no radio group on the screen and no entry in opcoes(); it is
    // answered here before the lookup, which would throw for it.
    if (qstrcmp(parametro, "APURACAO_CENTRALIZADA") == 0)
        return 1;
    const Opcao& o = opcao(parametro);
    for (ui::RadioGroup* g : findChildren<ui::RadioGroup*>())
        if (g->property("parametro").toString() == QLatin1String(parametro)) {
            // Turns the selected position into the value for the file: position 1 of
            // CREDITOS_PRESUMIDOS gives 2. With nothing selected the default position is used.
            const int i = g->itemIndex();
            return o.escolhas.value(i >= 0 ? i : o.padrao).second;
        }
    throw std::logic_error("opção sem grupo");
}

void TF_ExportacaoDIME::FormCreate() {
    // The base's creation step (the guard of the generate button) ran in its constructor.
    PageControl1->setTabVisible(1, false);
    Q_Tipo33->close();
    Q_Tipo33->open();
    Q_Tipo46->open();
    Q_Tipo47->open();
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControl3->setCurrentIndex(0);
    // Called by hand because setting the index to 0 sends no signal when the first tab is already
    // current. Without this call Query1 would have no items until the user changed tabs. As
    // CheckBox2 is still unticked, the call fills the list and touches no quadro.
    PageControl3Change();
}

void TF_ExportacaoDIME::Q_Tipo33AfterOpen(db::Dataset&) {
    // Day/month/year with its slashes ("!99/99/0000;1;_").
    if (ui::GridTableView* g = grade(12))
        if (ui::GridColumn* c = g->columnByFieldName(QStringLiteral("DATA")))
            c->setEditMask(QStringLiteral("00/00/9999;_"));
}

void TF_ExportacaoDIME::PageControl3Change() {
    // The list is started again for the quadro on show, so that a code belonging to another quadro
    // finds no description.
    Query1->close();
    Query1->open();
    // The tab position is added to 80. currentIndex is -1 when there are no tabs, and the lower
    // bound turns that into quadro 80.
    const int numero = 80 + qMax(0, PageControl3->currentIndex());
    for (const auto& [id, ds] : ItensQuadro(numero)) {
        Query1->append();
        Query1->fieldByName(QStringLiteral("ID")).setAsInteger(id);
        Query1->fieldByName(QStringLiteral("DS")).setAsString(ds);
        Query1->post();
    }
    if (!CheckBox2->isChecked())
        return;
    db::Dataset* ds = quadro(numero);
    // A row that is already being typed stays as it is; starting another one here would disturb
    // it.
    if (!ds->isOpen() || ds->state() == db::DatasetState::Edit || ds->state() == db::DatasetState::Insert)
        return;
    // An empty quadro opens a row for typing.
    if (ds->isEmpty()) {
        ds->append();
    } else {
        // Nothing is changed between edit and post, but the current row goes through the
        // BeforePost check once more.
        ds->edit();
        ds->post();
    }
}

void TF_ExportacaoDIME::CheckBox1Click() {
    PageControl1->setTabVisible(0, CheckBox1->isChecked());
}

void TF_ExportacaoDIME::CheckBox2Click() {
    const bool anual = CheckBox2->isChecked();
    PageControl1->setTabVisible(1, anual);
    // Pending rows are cancelled before the close instead of posted, so a half-typed row cannot be
    // refused by the width check while the user is switching the complement on or off. When the
    // box is unticked the five datasets stay closed, and a closed quadro is skipped by the run.
    for (int numero = 80; numero <= 84; ++numero) {
        db::Dataset* ds = quadro(numero);
        if (ds->state() == db::DatasetState::Edit || ds->state() == db::DatasetState::Insert)
            ds->cancel();
        ds->close();
        if (anual)
            ds->open();
    }
    if (anual) {
        PageControl1->setCurrentIndex(0);
        PageControl1->widget(0)->setFocus(Qt::OtherFocusReason);
    }
}

// An empty cell counts as zero in the checks, the totals and the lines alike, so a blank number is
// written as zeros and does not stop the run.
double TF_ExportacaoDIME::ValorOuZero(const db::Field& Field) const {
    return Field.isNull() ? 0.0 : Field.asFloat();
}

// ---------------------------------------------------------------- run

// The checks of the typed quadros, before any file: rows still being typed are kept first (their own check
// refuses a number wider than its field), the annual complement must have an item, every quadro 12 due date
// must be a date, and every number must fit its field.
void TF_ExportacaoDIME::verificaQuadros() {
    // Comes first because the later loops look at kept rows: an item or date still being typed has
    // to be posted before it can be counted or checked.
    for (const DefinicaoQuadro& d : quadros()) {
        db::Dataset* ds = quadro(d.quadro);
        if (ds->isOpen())
            ds->checkBrowseMode();
    }
    if (CheckBox2->isChecked()) {
        // Counts over all five quadros, so one item anywhere is enough. valueAt reads by row
        // number, which leaves the current row where it is.
        int itens = 0;
        for (int numero = 80; numero <= 84; ++numero) {
            db::Dataset* ds = quadro(numero);
            if (!ds->isOpen())
                continue;
            const int item = ds->fieldByName(QStringLiteral("ITEM")).index();
            for (int r = 0; r < ds->recordCount(); ++r)
                if (!ds->valueAt(r, item).isNull())
                    ++itens;
        }
        if (itens == 0) {
            ui::messageBox(ui::MessageKind::Information,
                           QStringLiteral("Por favor Preencher a Declaração Complementar Anual"));
            throw ui::Abort();
        }
    }
    // The date is required in each row of quadro 12, so a row left completely blank stops the run
    // too. An empty quadro passes.
    for (Q_Tipo33->first(); !Q_Tipo33->eof(); Q_Tipo33->next())
        if (!dataVencimento(Q_Tipo33->fieldByName(QStringLiteral("DATA"))).isValid()) {
            ui::messageBox(
                ui::MessageKind::Error,
                QStringLiteral("Por favor verifique a data de vencimento informada nos registros do "
                               "quadro 12!"));
            throw ui::Abort();
        }
    for (const DefinicaoQuadro& d : quadros()) {
        db::Dataset* ds = quadro(d.quadro);
        // The annual quadros are checked on the same condition under which gravaArquivo writes
        // them, so rows that will not reach the file cannot block it.
        if (!ds->isOpen() || (d.quadro >= 80 && !CheckBox2->isChecked()))
            continue;
        for (ds->first(); !ds->eof(); ds->next()) {
            // The row's own check, as when it was kept.
            ds->edit();
            ds->post();
        }
    }
}

void TF_ExportacaoDIME::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    // Key 1: the declaring company alone, for records 32 and 51.
    LimpaClausulaIN(1);
    // The list was cleared just before; without that, a second press would add the company again
    // to what the first one left.
    InsereClausulaIN(1, QVariant(v_empresa));

    // Created for each press, so the line count of a previous run cannot leak into records 98 and
    // 99. The writing function below fills it by reference.
    Execucao e;
    declaracoes::ExecucaoDeclaracao execucao(v_arquivo);
    // Registered as a step of its own, so the typed rows are verified before gravaArquivo starts
    // to write.
    execucao.defineVerificacao([this] { verificaQuadros(); });
    // The box as the users know it, then the reason to the module's error handler.
    execucao.defineFalha([this](std::exception_ptr erro) {
        ProgressBar1->setValue(0);
        ui::messageBox(ui::MessageKind::Information, QStringLiteral("Erro no  Processo !"));
        std::rethrow_exception(erro);
    });
    executa(execucao, [&](ArquivoTexto& arquivo) { gravaArquivo(arquivo, e); });
    ProgressBar1->setValue(0);
}

// Opens a record query with the company, the month (its first and last day: only the month of the period's
// first day counts), the period row, month and year, each where the statement names it.
void TF_ExportacaoDIME::abre(db::Query* q) {
    // Called before the parameters below, so for any name both of them set, the value given here
    // is the one that holds. Each parameter is looked for first because the statements do not all
    // use the same ones.
    defineEmpresaEPeriodo(q);
    db::Params& p = q->params();
    const QDate inicio(v_Ano(), v_Mes(), 1);
    if (p.find(QStringLiteral("MES")))
        p.byName(QStringLiteral("MES")).setAsInteger(v_Mes());
    if (p.find(QStringLiteral("ANO")))
        p.byName(QStringLiteral("ANO")).setAsInteger(v_Ano());
    if (p.find(QStringLiteral("ID_APURACAO_ICMS")))
        p.byName(QStringLiteral("ID_APURACAO_ICMS")).setAsInteger(v_idApuracaoIcms);
    if (p.find(QStringLiteral("DATA_INICIAL")))
        p.byName(QStringLiteral("DATA_INICIAL")).setAsDate(inicio);
    // One month on and one day back gives the last day for any month length: from 1 February 2024
    // to 1 March and back to 29 February.
    if (p.find(QStringLiteral("DATA_FINAL")))
        p.byName(QStringLiteral("DATA_FINAL")).setAsDate(inicio.addMonths(1).addDays(-1));
    q->open();
}

void TF_ExportacaoDIME::progresso(db::Query* q) {
    // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
    // indicator. An empty query therefore leaves a plain bar at zero.
    ProgressBar1->setMaximum(qMax(1, q->recordCount()));
    ProgressBar1->setValue(0);
}

// One line of the file, counted; a line that does not have its record's width stops the run.
void TF_ExportacaoDIME::linha(ArquivoTexto& arquivo, Execucao& e, const QString& registro,
                              const QString& texto, int largura) {
    // A line that is too short is refused just like one that is too long, since either would shift
    // the fields for whoever reads them by position. The check stands before the write, so a wrong
    // line neither enters the file nor is counted.
    if (texto.size() != largura)
        throw declaracoes::ErroLeiauteRegistro(
            QStringLiteral("Registro %1: a linha \"%2\" tem %3 caracteres, o leiaute pede %4.")
                .arg(registro, texto)
                .arg(texto.size())
                .arg(largura)
                .toStdString());
    arquivo.writeLine(texto);
    ++e.linhas;
}

// A line per row of a record query, its fields checked against their widths; chave names the columns that
// name a row in an error.
void TF_ExportacaoDIME::gravaLinhas(ArquivoTexto& arquivo, Execucao& e, db::Query* q,
                                    const QList<int>& larguras, const char* chave) {
    // The record number comes from the query's name: "Q_Tipo22" gives "22".
    const QString registro = q->objectName().mid(QStringLiteral("Q_Tipo").size());
    int largura = 0;
    for (int l : larguras)
        largura += l;
    progresso(q);
    int n = 0;
    for (q->first(); !q->eof(); q->next()) {
        ProgressBar1->setValue(++n);
        // Collects column names and trimmed values, for example "SIGLA_ESTADO SC", so that an
        // error can point at the row. An empty chave, as for record 20, gives no names because
        // empty parts are skipped.
        QStringList nomes;
        for (const QString& c : QString::fromLatin1(chave).split(u',', Qt::SkipEmptyParts))
            nomes << QStringLiteral("%1 %2").arg(c, texto(q, c).trimmed());
        const QString conteudo = declaracoes::TextoLinhaFixa(
            *q, declaracoes::LeiauteRegistro{registro, larguras}, nomes.join(u' '));
        linha(arquivo, e, registro, conteudo, largura);
    }
}

// The item lines of a record's rows: one per item column whose amount is above zero.
void TF_ExportacaoDIME::gravaItens(ArquivoTexto& arquivo, Execucao& e, db::Query* q,
                                   const QStringList& colunas) {
    const QString registro = q->objectName().mid(QStringLiteral("Q_Tipo").size());
    progresso(q);
    int n = 0;
    for (q->first(); !q->eof(); q->next()) {
        ProgressBar1->setValue(++n);
        const QString inicio = texto(q, QStringLiteral("TIPO_REGISTRO")) + texto(q, QStringLiteral("QUADRO"));
        for (const QString& c : colunas) {
            const QString item = texto(q, c);
            bool ok = false;
            // The first three characters are skipped and the rest is read as the amount:
            // "01000000000000012345" gives 12345 and is written. Zero, negative and unreadable
            // amounts are left out. A written line has 4 characters of prefix plus 20 of item
            // text, hence the 24.
            const qint64 valor = item.mid(3).toLongLong(&ok);
            if (ok && valor > 0)
                linha(arquivo, e, registro, inicio + item, 24);
        }
    }
}

// The "TT" line of records 49 and 50: the totals over every state, from the last row.
void TF_ExportacaoDIME::gravaTotal(ArquivoTexto& arquivo, Execucao& e, db::Query* q,
                                   const QStringList& colunas) {
    // Without any state row there is nothing to total, so the TT line is left out as well.
    if (q->isEmpty())
        return;
    q->last();
    // "TT" takes the two characters that hold the state in the ordinary rows, which keeps the
    // total line as wide as the others.
    QString t =
        texto(q, QStringLiteral("TIPO_REGISTRO")) + texto(q, QStringLiteral("QUADRO")) + QStringLiteral("TT");
    for (const QString& c : colunas)
        t += texto(q, c);
    linha(arquivo, e, q->objectName().mid(QStringLiteral("Q_Tipo").size()) + QStringLiteral(" TT"), t,
          6 + 17 * int(colunas.size()));
}

void TF_ExportacaoDIME::gravaArquivo(ArquivoTexto& arquivo, Execucao& e) {
    // Quadro 46's total is the DCIP credit of record 30.
    e.total46 = 0;
    // Summed in whole ten-thousandths to keep binary fractions from piling up: 10.50 adds 105000.
    // It has to be ready before Q_Tipo30 is opened, although the lines of quadro 46 are written
    // later.
    for (Q_Tipo46->first(); !Q_Tipo46->eof(); Q_Tipo46->next())
        e.total46 += qRound64(ValorOuZero(Q_Tipo46->fieldByName(QStringLiteral("VALOR"))) * 10000.0);

    abre(Q_Tipo20);
    gravaLinhas(arquivo, e, Q_Tipo20, {2, 2, 11, 50}, "");

    // The parameters are set before abre opens the query, so the query is closed first; otherwise
    // a second run could meet it still open with the earlier choices. Q_Tipo30 is handled in the
    // same way.
    Q_Tipo21->close();
    for (const char* p :
         {"TIPO_DECLARACAO", "REGIME_APURACAO", "PORTE_EMPRESA", "APURACAO_CONSOLIDADA",
          "APURACAO_CENTRALIZADA", "TRANSFERENCIA_CREDITO", "CREDITOS_PRESUMIDOS",
          "CREDITOS_INCENTIVOS_FISCAIS", "MOVIMENTO", "SUBSTITUTO_TRIBUTARIO", "ESCRITA_CONTABIL"})
        Q_Tipo21->paramByName(QLatin1String(p)).setAsInteger(valorOpcao(p));
    Q_Tipo21->paramByName(QStringLiteral("QUANTIDADE_TRABALHADORES")).setAsInteger(SpinEdit1->value());
    abre(Q_Tipo21);
    // The widths add up to 4 + 9 + 50 + 6 + 11 + 5 = 85 characters, and the eleven one-character
    // fields match in number the eleven options set above.
    gravaLinhas(arquivo, e, Q_Tipo21, larguras({{2, 2}, {9, 1}, {50, 1}, {6, 1}, {1, 11}, {5, 1}}),
                "CODIGO_EMPRESA");

    abre(Q_Tipo22);
    gravaLinhas(arquivo, e, Q_Tipo22, larguras({{2, 2}, {5, 1}, {17, 5}}), "CHAVE_CFOP,CHAVE_EMPRESA");
    abre(Q_Tipo23);
    gravaLinhas(arquivo, e, Q_Tipo23, larguras({{2, 2}, {5, 1}, {17, 5}}), "CHAVE_CFOP,CHAVE_EMPRESA");

    abre(Q_Tipo24);
    gravaItens(arquivo, e, Q_Tipo24, Itens24);
    abre(Q_Tipo25);
    gravaItens(arquivo, e, Q_Tipo25, Itens25);
    abre(Q_Tipo26);
    gravaItens(arquivo, e, Q_Tipo26, Itens26);

    Q_Tipo30->close();
    // Turns the total back into an amount: 105000 becomes 10.5. Q_Tipo30 takes the credit typed in
    // quadro 46 through this parameter.
    Q_Tipo30->paramByName(QStringLiteral("DCIP")).setAsFloat(double(e.total46) / 10000.0);
    abre(Q_Tipo30);
    gravaItens(arquivo, e, Q_Tipo30, Itens30);

    // 2 is the "Não" choice, which leaves record 32 out. The other two choices, and so the
    // default, write it.
    if (valorOpcao("SUBSTITUTO_TRIBUTARIO") != 2) {
        abre(Q_Tipo32);
        gravaItens(arquivo, e, Q_Tipo32, Itens32);
    }

    // Placed here because the typed quadros give records 33, 46 and 47, which belong between 32
    // and 49 in the file's ascending order.
    gravaQuadros(arquivo, e);

    abre(Q_Tipo49);
    gravaLinhas(arquivo, e, Q_Tipo49, larguras({{2, 3}, {17, 5}}), "SIGLA_ESTADO");
    gravaTotal(arquivo, e, Q_Tipo49, Totais49);

    abre(Q_Tipo50);
    gravaLinhas(arquivo, e, Q_Tipo50, larguras({{2, 3}, {17, 6}}), "SIGLA_ESTADO");
    gravaTotal(arquivo, e, Q_Tipo50, Totais50);

    abre(Q_Tipo51);
    gravaItens(arquivo, e, Q_Tipo51, Itens51);

    // The annual complement: rows without an item are left out.
    if (CheckBox2->isChecked())
        for (int numero = 80; numero <= 84; ++numero) {
            db::Dataset* ds = quadro(numero);
            if (!ds->isOpen())
                continue;
            const QString r = QString::number(numero);
            for (ds->first(); !ds->eof(); ds->next()) {
                const db::Field& item = ds->fieldByName(QStringLiteral("ITEM"));
                if (item.isNull())
                    continue;
                // Here the record and the quadro have the same number, so it is written twice.
                // Item 10 of quadro 80 with 123.45 becomes "8080" + "010" + "00000000000012345",
                // 24 characters.
                linha(arquivo, e, r,
                      r + r + numeroGrade(ValorOuZero(item), 3) +
                          valorGrade(ValorOuZero(ds->fieldByName(QStringLiteral("CONTEUDO")))),
                      24);
            }
        }

    // The count is read before linha adds this line, so record 98 gives the lines written before
    // it. With 40 such lines it says 00040, the counter moves to 41, and record 99 says 00042.
    // Beyond 99999 the text grows too wide and linha stops the run.
    linha(arquivo, e, QStringLiteral("98"), QStringLiteral("98  ") + numeroGrade(e.linhas, 5), 9);
    // Record 99 counts every line of the file, itself included.
    const int total = e.linhas + 1;
    linha(arquivo, e, QStringLiteral("99"),
          QStringLiteral("99  ") + numeroGrade(total, 5) + QStringLiteral("00001"), 14);
}

// Records 33, 46 and 47 from the typed quadros, in grid order.
void TF_ExportacaoDIME::gravaQuadros(ArquivoTexto& arquivo, Execucao& e) {
    // Blank cells become zero here, so each numeric field still fills its width.
    const auto campo = [this](db::Dataset* ds, const char* nome) {
        return ValorOuZero(ds->fieldByName(QLatin1String(nome)));
    };
    // Starts with record 33 and quadro 12, and the widths add up to 4 + 1 + 4 + 8 + 17 + 5 + 15 =
    // 54. An invalid date would give empty text and a line of 46, which linha refuses;
    // verificaQuadros has already ruled that out with a message for the user.
    for (Q_Tipo33->first(); !Q_Tipo33->eof(); Q_Tipo33->next())
        linha(arquivo, e, QStringLiteral("33"),
              QStringLiteral("3312") + numeroGrade(campo(Q_Tipo33, "ORIGEM"), 1) +
                  numeroGrade(campo(Q_Tipo33, "CODIGO_RECEITA"), 4) +
                  dataVencimento(Q_Tipo33->fieldByName(QStringLiteral("DATA")))
                      .toString(QStringLiteral("ddMMyyyy")) +
                  valorGrade(campo(Q_Tipo33, "VALOR")) + numeroGrade(campo(Q_Tipo33, "CLASSE"), 5) +
                  numeroGrade(campo(Q_Tipo33, "ACORDO"), 15),
              54);

    qint64 total = 0;
    int sequencia = 0;
    for (Q_Tipo46->first(); !Q_Tipo46->eof(); Q_Tipo46->next()) {
        // Uses the same rounding as e.total46, so the total line below agrees with the credit
        // handed to record 30.
        total += qRound64(campo(Q_Tipo46, "VALOR") * 10000.0);
        // The sequence starts at 001 and follows the row order. It has three digits, so a
        // thousandth row would make the line one character too wide and stop the run.
        linha(arquivo, e, QStringLiteral("46"),
              QStringLiteral("4646") + numeroGrade(++sequencia, 3) +
                  numeroGrade(campo(Q_Tipo46, "IDENT_COD_REG"), 15) + valorGrade(campo(Q_Tipo46, "VALOR")) +
                  numeroGrade(campo(Q_Tipo46, "ORIGEM"), 2),
              41);
    }
    // 990 stands where the rows have their sequence, and zeros fill the two identification fields.
    // Dividing ten-thousandths by 100 gives cents: 105000 becomes 1050, that is 10.50, rounded
    // once on the sum. An empty quadro, or one holding zeros alone, gets no total line.
    if (total > 0)
        linha(arquivo, e, QStringLiteral("46"),
              QStringLiteral("4646990") + QString(15, u'0') + numeroGrade(double(total) / 100.0, 17) +
                  QStringLiteral("00"),
              41);

    // The variable is used again for quadro 47; without the reset its total would include that of
    // quadro 46.
    total = 0;
    for (Q_Tipo47->first(); !Q_Tipo47->eof(); Q_Tipo47->next()) {
        total += qRound64(campo(Q_Tipo47, "VALOR_COMPRA") * 10000.0);
        linha(arquivo, e, QStringLiteral("47"),
              QStringLiteral("4747") + numeroGrade(campo(Q_Tipo47, "COD_MUNICIPIO"), 5) +
                  valorGrade(campo(Q_Tipo47, "VALOR_COMPRA")),
              26);
    }
    // 99999 takes the place of the municipality code in the total line, so 4 + 5 + 17 gives the
    // same 26 characters as the rows. As with quadro 46, it is left out when the sum is zero.
    if (total > 0)
        linha(arquivo, e, QStringLiteral("47"),
              QStringLiteral("474799999") + numeroGrade(double(total) / 100.0, 17), 26);
}
