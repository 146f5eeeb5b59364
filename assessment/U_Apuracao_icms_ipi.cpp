/*
 * Prints the fiscal assessment books of one period (ICMS, IPI, ICMS ST and DIFAL) with continuous
 * sheet numbering across the books chosen. The print and preview buttons lead to
 * Imprimir_Relatorio, which checks the screen, opens the queries and, for each ticked book, has
 * its lines built and then printed. Building copies query results into the in-memory dataset of a
 * Livro, one row per printed line with a style number, and the report bands only lay those rows
 * out. The numbering lives in shared members: the header band advances folha and livro page by
 * page, and produz hands the last values on to the next book. The period, company and assessment
 * id must therefore be set before printing, and the books must be produced one after another.
 */
#include "assessment/U_Apuracao_icms_ipi.h"

#include "assessment/ElementosRelatorio.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "routines/Rotinas.h"
#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace {

// ---- Statements ---------------------------------------------------------------------------------------

// The book's main figures are the detail screen's summary, so the book prints what the period shows and
// what the closing stores; only the previous credit balance follows the book's own rule (the company
// group, and for a partial period also the latest period of the month before it).
QString sqlRelatorio() {
    // The previous ICMS balance is the distinct sum of up to two rows: balances of 100 and 40 give
    // 140, while two equal balances of 100 count once. For a start on 16 March the first branch
    // looks for a group period starting on 16 February, and the second, used only for a partial
    // period, for the company's latest one starting from 1 to 15 March. Because this balance
    // replaces the summary's, the ICMS total credit and the results of saldos_apuracao are
    // computed again here; the IPI columns pass through unchanged.
    return QStringLiteral(R"SQL(WITH R AS (
%1
), EMPRESAS AS (
    SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS numeric)) AS CODIGO_EMPRESA
), PRINCIPAL AS (
    SELECT RL.ID_APURACAO_ICMS_PRINCIPAL AS ID
      FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS RL
     WHERE RL.ID_APURACAO_ICMS_PARCIAL = :ID_APURACAO
), ANTERIORES AS (
    (SELECT COALESCE(A.SALDO_CREDOR_TRANSPORTAR, 0) AS VALOR
       FROM KORVA_FIS.APURACAO_ICMS A
      WHERE A.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM EMPRESAS)
        AND A.DATA_INICIAL = CAST(CAST(:DATA_INICIAL AS date) - INTERVAL '1 month' AS date)
        AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS RL
                         WHERE RL.ID_APURACAO_ICMS_PARCIAL = A.ID_APURACAO_ICMS)
      ORDER BY A.ID_APURACAO_ICMS
      LIMIT 1)
    UNION ALL
    (SELECT COALESCE(A.SALDO_CREDOR_TRANSPORTAR, 0)
       FROM KORVA_FIS.APURACAO_ICMS A
      WHERE EXISTS (SELECT 1 FROM PRINCIPAL)
        AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
        AND A.DATA_INICIAL BETWEEN CAST(date_trunc('month', CAST(:DATA_INICIAL AS date) - 1) AS date)
                               AND CAST(:DATA_INICIAL AS date) - 1
        AND A.ID_APURACAO_ICMS NOT IN (SELECT ID FROM PRINCIPAL)
      ORDER BY A.DATA_INICIAL DESC, A.ID_APURACAO_ICMS DESC
      LIMIT 1)
), B AS (
    SELECT R.*, (SELECT COALESCE(sum(DISTINCT VALOR), 0) FROM ANTERIORES) AS SALDO_ANTERIOR_ICMS
      FROM R
), T AS (
    SELECT B.*, B.SUBTOTAL_ICMS + B.SALDO_ANTERIOR_ICMS AS TOTAL_CREDITO_ICMS
      FROM B
)
SELECT 7 AS RESUMO_CFOP, 0 AS DEBITO_IMPOSTO, 1 AS CREDITO_IMPOSTO, 2 AS APURACAO_SALDOS,
       3 AS QUEBRA_OUTROS_DEBITOS, 4 AS QUEBRA_OUTROS_CREDITOS, 5 AS QUEBRA_ESTORNO_CREDITOS,
       6 AS QUEBRA_ESTORNO_DEBITOS, session_user AS USUARIO,
       E.RAZAO_SOCIAL, E.CGC,
       replace(translate(COALESCE(E.INSCRICAO_ESTADUAL, ''), '.-/\;', ''), ' ', '') AS INSCRICAO_ESTADUAL,
       CAST(:ID_APURACAO AS numeric) AS ID_APURACAO_ICMS,
       T.VALOR_IMPOSTO_ICMS_DEBITO, T.VALOR_IMPOSTO_IPI_DEBITO, T.OUTROS_DEBITOS_ICMS, T.OUTROS_DEBITOS_IPI,
       T.ESTORNOS_CREDITO_ICMS, T.ESTORNOS_CREDITO_IPI, T.TOTAL_DEBITO_IMPOSTO_ICMS, T.TOTAL_DEBITO_IMPOSTO_IPI,
       T.VALOR_IMPOSTO_ICMS_CREDITO, T.VALOR_IMPOSTO_IPI_CREDITO, T.OUTROS_CREDITO_ICMS, T.OUTROS_CREDITO_IPI,
       T.ESTORNOS_DEBITO_ICMS, T.ESTORNOS_DEBITO_IPI, T.SUBTOTAL_ICMS, T.SUBTOTAL_IPI,
       T.SALDO_ANTERIOR_ICMS AS SALDO_CREDOR_ICMS, T.SALDO_CREDOR_IPI,
       T.TOTAL_CREDITO_ICMS AS TOTAL_CREDITO_IMPOSTO_ICMS, T.TOTAL_CREDITO_IMPOSTO_IPI,
       SI.SALDO_DEVEDOR AS SALDO_DEVEDOR_ICMS, T.SALDO_DEVEDOR_IPI, T.DEDUCAO_ICMS, T.DEDUCAO_IPI,
       SI.IMPOSTO_RECOLHER AS IMPOSTO_RECOLHER_ICMS, T.IMPOSTO_RECOLHER_IPI,
       SI.SALDO_CREDOR_TRANSPORTAR AS SALDOCR_TRANS_SEGUINTE_ICMS, T.SALDOCR_TRANS_SEGUINTE_IPI
  FROM T
 CROSS JOIN LATERAL korva_fis.saldos_apuracao(T.TOTAL_DEBITO_IMPOSTO_ICMS, T.TOTAL_CREDITO_ICMS, T.DEDUCAO_ICMS) SI
  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL")
        .arg(QString::fromUtf8(resumo_apuracao::QryResumo));
}

// The company columns of the ST and DIFAL sections, from the period's own row.
constexpr auto kEmpresaDoPeriodo = R"SQL(E.RAZAO_SOCIAL, E.CGC,
       replace(translate(COALESCE(E.INSCRICAO_ESTADUAL, ''), '.-/\;', ''), ' ', '') AS INSCRICAO_ESTADUAL,
       session_user AS USUARIO)SQL";

// The per-state ST summary of the detail screen.
QString sqlRelatorioIcmsST() {
    // Both texts go in with one call of arg, so a percent sign inside the spliced summary is not
    // taken for another place marker. SUBTOTAL_ICMS adds up credits, debit reversals and other
    // credits without the balance brought forward or the returns, which print on lines of their
    // own below it.
    return QStringLiteral(R"SQL(SELECT S.ID_APURACAO_ICMS, S.ID_APURACAO_ICMS_ST, S.UF, S.CODIGO_RECEITA_EFD,
       S.ID_TABELA_OBRIGACAO_ICMS, S.DATA_VENCIMENTO_RECOLHER, %2,
       S.VALOR_IMPOSTO_ICMS_DEBITO, S.VALOR_IMPOSTO_ICMS_CREDITO, S.SALDO_CREDOR_ICMS,
       S.DEVOLUCAO_ICMS AS VALOR_DEVOLUCAO_ICMS, S.OUTROS_DEBITOS_ICMS, S.ESTORNOS_CREDITO_ICMS,
       S.ESTORNOS_DEBITO_ICMS, S.OUTROS_CREDITO_ICMS, S.DEDUCAO_ICMS,
       S.VALOR_IMPOSTO_ICMS_CREDITO + S.ESTORNOS_DEBITO_ICMS + S.OUTROS_CREDITO_ICMS AS SUBTOTAL_ICMS,
       S.TOTAL_DEBITO_IMPOSTO_ICMS, S.TOTAL_CREDITO_IMPOSTO_ICMS,
       S.IMPOSTO_RECOLHER_ICMS, S.SALDO_DEVEDOR_ICMS, S.SALDOCR_TRANS_SEGUINTE_ICMS
  FROM (%1) S
  JOIN KORVA_FIS.APURACAO_ICMS A ON A.ID_APURACAO_ICMS = S.ID_APURACAO_ICMS
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 ORDER BY S.UF, S.ID_APURACAO_ICMS_ST)SQL")
        .arg(QString::fromUtf8(resumo_apuracao::Q_ResumoIcmsST), QString::fromUtf8(kEmpresaDoPeriodo));
}

// The per-state DIFAL summary of the detail screen (the DIFAL rows; FCP has a summary of its own).
QString sqlRelatorioDifal() {
    // The debit and credit columns get shorter aliases here, and montaLinhasDifal passes those
    // aliases on, so the two must change together. The total credit is the subtotal plus the
    // balance brought forward: credits of 100, reversals of 20, other credits of 5 and a balance
    // of 30 give a subtotal of 125 and a total of 155.
    return QStringLiteral(R"SQL(SELECT D.ID_APURACAO_ICMS, D.ID_APURACAO_DIFAL, D.UF, D.CODIGO_RECEITA_EFD,
       D.ID_TABELA_OBRIGACAO_ICMS, D.DATA_VENCIMENTO_RECOLHER, %2,
       D.VALOR_IMPOSTO_DIFAL_DEBITO AS VALOR_DIFAL_DEBITO, D.VALOR_IMPOSTO_DIFAL_CREDITO AS VALOR_DIFAL_CREDITO,
       D.SALDO_CREDOR_DIFAL, D.OUTROS_DEBITOS_DIFAL, D.ESTORNOS_CREDITO_DIFAL, D.ESTORNOS_DEBITO_DIFAL,
       D.OUTROS_CREDITO_DIFAL, D.DEDUCAO_DIFAL,
       D.VALOR_IMPOSTO_DIFAL_CREDITO + D.ESTORNOS_DEBITO_DIFAL + D.OUTROS_CREDITO_DIFAL AS SUBTOTAL_DIFAL,
       D.TOTAL_DEBITO_IMPOSTO_DIFAL,
       D.VALOR_IMPOSTO_DIFAL_CREDITO + D.ESTORNOS_DEBITO_DIFAL + D.OUTROS_CREDITO_DIFAL + D.SALDO_CREDOR_DIFAL
           AS TOTAL_CREDITO_IMPOSTO_DIFAL,
       D.IMPOSTO_RECOLHER_DIFAL, D.SALDO_DEVEDOR_DIFAL, D.SALDOCR_TRANS_SEGUINTE_DIFAL
  FROM (%1) D
  JOIN KORVA_FIS.APURACAO_ICMS A ON A.ID_APURACAO_ICMS = D.ID_APURACAO_ICMS
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 ORDER BY D.UF, D.ID_APURACAO_DIFAL)SQL")
        .arg(QString::fromUtf8(resumo_apuracao::Q_ResumoDIFAL), QString::fromUtf8(kEmpresaDoPeriodo));
}

// CFOP summaries of the company group: amounts of the view's columns by CFOP.
struct ColunasCfop {
    // Each member but the last is a bare column name that the query prefixes with V.; difal is a
    // whole expression that carries its own prefixes, or the constant 0.
    const char* base;
    const char* imposto;
    const char* isentas;
    const char* outras;
    const char* difal;
};

// Builds one CFOP summary for entries or exits, with either the ICMS or the IPI amounts under the
// same output names, so montaLinhasIcms can read all four queries alike. View and column names
// cannot be bound as parameters and are spliced in as text; the dates and the company stay
// parameters.
QString sqlResumoCfop(const char* visao, const char* data, bool saidas, bool ipi) {
    // Entries and exits name the interstate columns differently, hence the choice by direction.
    // Each part has its own COALESCE, because a null in one would otherwise make the whole sum of
    // the row null and lose the other part.
    const ColunasCfop icms{"BASE_CALCULO_ICMS", "VALOR_ICMS", "VALOR_ICMS_ISENTAS", "VALOR_ICMS_OUTRAS",
                           saidas ? "COALESCE(V.VLR_ICMS_INTER_UF_DESTINO_TOT, 0) + "
                                    "COALESCE(V.VR_ICMS_INTER_UF_REM_TOT, 0)"
                                  : "COALESCE(V.VALOR_ICMS_INTER_DESTINO_TOTAL, 0) + "
                                    "COALESCE(V.VALOR_ICMS_INTER_REM_TOTAL, 0)"};
    // The IPI book has no DIFAL column, so the expression is a plain 0 and the result keeps the
    // same set of columns.
    const ColunasCfop ipiCols{"BASE_CALCULO_IPI", "VLR_IPI_ITEM", "VALOR_IPI_ISENTAS", "VALOR_IPI_OUTRAS",
                              "0"};
    const ColunasCfop& c = ipi ? ipiCols : icms;
    // The status filter applies to exits only. It turns a null status into a blank first, because
    // a null compared with NOT IN is neither true nor false and the note would drop out of the
    // sums.
    return QStringLiteral(R"SQL(SELECT %1 AS TIPO, '%2' AS TIPO_DESCRICAO, V.CFOP,
       COALESCE(sum(V.VALOR_CONTABIL), 0) AS VALOR_CONTABIL,
       COALESCE(sum(V.%3), 0) AS BASE_CALCULO,
       COALESCE(sum(V.%4), 0) AS VALOR,
       COALESCE(sum(V.%5), 0) AS VALOR_ISENTAS,
       COALESCE(sum(V.%6), 0) AS VALOR_OUTRAS,
       COALESCE(sum(V.VALOR_ICMS_ST), 0) AS VALOR_ST,
       COALESCE(sum(V.VLR_IPI_ITEM), 0) AS VALOR_IPI,
       COALESCE(sum(%7), 0) AS VALOR_DIFAL
  FROM %8 V
 WHERE V.%9 BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   AND V.CODIGO_EMPRESA IN (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS numeric)))%10
 GROUP BY V.CFOP
 ORDER BY V.CFOP)SQL")
        .arg(QLatin1String(ipi || !saidas ? "1" : "2"), QLatin1String(saidas ? "SAIDA" : "ENTRADA"),
             QLatin1String(c.base), QLatin1String(c.imposto), QLatin1String(c.isentas),
             QLatin1String(c.outras), QLatin1String(c.difal), QLatin1String(visao), QLatin1String(data),
             QLatin1String(saidas ? "\n   AND COALESCE(V.SITUACAO_NFE, ' ') NOT IN ('C', 'G')" : ""));
}

// Adjustment lists: per history, the description (%1, in the column %2), the legal basis and the sum of the
// entries (%3: the entries I of the list's period with their history H) of the group's :TIPO and :ESTORNO,
// and the list's own conditions (%4).
constexpr auto kLista = R"SQL(SELECT %1 AS %2, H.DESCRICAO_FUNDAMENTACAO_LEGAL, sum(I.VALOR) AS VALOR
  FROM %3
   AND H.TIPO = :TIPO
   AND H.ESTORNO = :ESTORNO%4
 GROUP BY H.DESCRICAO, H.CODIGO_SUBITEM, H.DESCRICAO_FUNDAMENTACAO_LEGAL
 ORDER BY H.CODIGO_SUBITEM, H.DESCRICAO)SQL";

// The two texts that complete kLista. Entradas must end inside a WHERE clause, since kLista
// continues with AND; condicoes must be empty or begin with AND, since it follows the ESTORNO
// condition directly.
struct ListaAjustes {
    const char* entradas;
    const char* condicoes;
};

// The ICMS and IPI lists take the entries of the period and of its partial periods. The ICMS lists take the
// entries the summary counts: not a principal's copy of a partial entry, no extra-assessment debit among the
// other debits, deductions only of entries with an origin other than FUNDERSUL.
constexpr ListaAjustes kListaICMS{R"SQL(KORVA_FIS.APURACAO_ICMS_ITEM I
  JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
 WHERE I.ID_APURACAO_ICMS IN (SELECT CAST(:ID_APURACAO_ICMS AS numeric)
                              UNION ALL
                              SELECT RL.ID_APURACAO_ICMS_PARCIAL
                                FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS RL
                               WHERE RL.ID_APURACAO_ICMS_PRINCIPAL = :ID_APURACAO_ICMS)
   AND I.ID_APURACAO_ICMS_ITEM_PARCIAL IS NULL)SQL",
                                  R"SQL(
   AND (H.TIPO <> 'D' OR H.ESTORNO <> 0 OR (COALESCE(H.EXTRA_APURACAO, 0) = 0 AND COALESCE(I.ORIGEM, 'M') <> 'F'))
   AND (H.TIPO <> 'E' OR (I.ORIGEM IS NOT NULL AND I.ORIGEM <> 'U')))SQL"};

// Partial periods are found through the same relationship table as for ICMS, so the id bound here
// must be the one used for the ICMS assessment, as CarregaParamentros does.
constexpr ListaAjustes kListaIPI{R"SQL(KORVA_FIS.APURACAO_IPI_ITEM I
  JOIN KORVA_FIS.HISTORICO_IPI H ON H.ID_HISTORICO_IPI = I.ID_HISTORICO_IPI
 WHERE I.ID_APURACAO_IPI IN (SELECT CAST(:ID_APURACAO_IPI AS numeric)
                             UNION ALL
                             SELECT RL.ID_APURACAO_ICMS_PARCIAL
                               FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS RL
                              WHERE RL.ID_APURACAO_ICMS_PRINCIPAL = :ID_APURACAO_IPI))SQL",
                                 ""};

// The ST entries belong to the row of one state, so the list is opened again for each state and
// takes no partial periods into account.
constexpr ListaAjustes kListaST{R"SQL(KORVA_FIS.APURACAO_ICMS_ST_ITEM I
  JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
 WHERE I.ID_APURACAO_ICMS_ST = :ID_APURACAO_ICMS_ST)SQL",
                                ""};

// As with ST, the key is the row of one state. The parameter is written in lower case, and
// montaLinhasDifal passes the name in the same spelling.
constexpr ListaAjustes kListaDifal{R"SQL(KORVA_FIS.APURACAO_DIFAL_ITEM I
  JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
 WHERE I.ID_APURACAO_DIFAL = :id_apuracao_difal)SQL",
                                   ""};

// Makes the statement of one list. Subitem 12 with the description Multa gives "12 Multa", or "12
// MULTA" with maiusculas. The alias in coluna does not affect the printing, because itens reads
// the columns by position: description, legal basis, value. Changing their order in kLista would
// therefore mix up the printed cells.
QString sqlLista(const ListaAjustes& lista, bool maiusculas, const char* coluna) {
    const char* descricao = maiusculas ? "upper(concat(CAST(H.CODIGO_SUBITEM AS text), ' ', H.DESCRICAO))"
                                       : "concat(CAST(H.CODIGO_SUBITEM AS text), ' ', H.DESCRICAO)";
    return QString::fromUtf8(kLista).arg(QLatin1String(descricao), QLatin1String(coluna),
                                         QString::fromUtf8(lista.entradas), QString::fromUtf8(lista.condicoes));
}

// The print date box leaves the check of its text to the screen's exit handler, which names the problem
// in the screen's own words.
class DataImpressao : public ui::DateEdit {
public:
    using ui::DateEdit::DateEdit;
    void commitPending() override {}
};

// ---- Book lines -------------------------------------------------------------------------------------

// How a line of a book is laid out.
enum Estilo {
    // The numbers are stored in the ESTILO field of each line and read back by arranja, which
    // treats a number it has no case for like Vazio.
    Texto = 0,   // description, value
    Titulo,      // bold description, bold value
    Item,        // indented description, value, legal basis
    Cfop,        // CFOP or origin, eight amounts
    CfopTitulos, // the titles of those columns
    CfopIpi,     // CFOP or origin, five amounts
    CfopIpiTitulos,
    Faixa, // a bold caption across the page
    Vazio  // an empty line
};

// The number of cells a line can hold, C0 to C9. The widest style, Cfop, uses nine of them: the
// code and eight amounts.
constexpr int kColunas = 10;
// The printable width in millimetres: an A4 page of 210 less a margin of 6.35 on both sides gives
// 197.3. The margins set in criaRelatorio must stay in step with this figure.
constexpr double kLargura = 210.0 - 2 * 6.35;

QString fmt(const db::Dataset& q, const char* campo) {
    return TF_Apuracao_icms_ipi::FormataValor(q.fieldByName(QLatin1String(campo)).asFloat());
}

double num(const db::Dataset& q, const char* campo) {
    return q.fieldByName(QLatin1String(campo)).asFloat();
}

} // namespace

// One book: its report, the lines it prints and the elements its handlers fill.
struct TF_Apuracao_icms_ipi::Livro {
    // The printed lines in order, one row for each detail band. The report reads this dataset
    // directly, so the rows must be complete before it runs.
    db::Dataset linhas;
    report::Report* relatorio = nullptr;
    report::Label* titulo = nullptr;
    report::Label* empresa = nullptr;
    report::Label* cnpj = nullptr;
    report::Label* inscricao = nullptr;
    report::Label* periodo = nullptr;
    report::Label* livro = nullptr;
    report::Label* folha = nullptr;
    report::Label* usuario = nullptr;
    report::SysData* pagina = nullptr;
    // Sits in the same place as pagina; the footer shows exactly one of the two on each page.
    report::Label* paginaFixa = nullptr;
    // The ten cells of the detail band, reused for every line. The report's band creates them;
    // this array only points to them.
    std::array<report::DataField*, kColunas> campos{};
    // The title for pages without a current line, for the assessment of the ICMS and IPI books and
    // for the closing page of the ST and DIFAL books.
    QString tituloPadrao;
    // The text the exits summary's footer shows in place of the page number.
    QString textoPaginaSaidas;
    // The number of the section being built. It is written to each line, and a change in it starts
    // a new page.
    int secao = 0;
    // Whether the page being printed belongs to the exits summary.
    bool paginaSaidas = false;

    // Declares the columns of a line. The cells are text, so amounts are formatted when the line
    // is built and the report does no arithmetic. The cell names C0 to C9 are the ones
    // criaRelatorio binds the detail fields to.
    Livro() {
        linhas.addField(QStringLiteral("SECAO"), db::FieldCategory::Integer);
        linhas.addField(QStringLiteral("TITULO"), db::FieldCategory::String, 120);
        linhas.addField(QStringLiteral("ESTILO"), db::FieldCategory::Integer);
        linhas.addField(QStringLiteral("SAIDAS"), db::FieldCategory::Integer);
        for (int i = 0; i < kColunas; ++i)
            linhas.addField(QStringLiteral("C%1").arg(i), db::FieldCategory::String, 500);
    }

    // Starts a new set of lines with an open dataset. The section number returns to 0, so the
    // first novaSecao gives 1; callers start a section before adding their first line.
    void limpa() {
        linhas.close();
        linhas.open();
        secao = 0;
    }
    // Lines added after this call carry a new SECAO value, on which the report's group breaks and
    // goes to a new page.
    void novaSecao() { ++secao; }
    // Appends one line to the current section. Cells past the tenth are dropped and those not
    // given are left unset; which cells show is decided by the style, not by how many were passed.
    // The saidas mark is what later selects the fixed page text in the footer.
    void linha(const QString& titulo, Estilo estilo, const QStringList& celulas, bool saidas = false) {
        linhas.append();
        linhas.fieldByName(QStringLiteral("SECAO")).setAsInteger(secao);
        linhas.fieldByName(QStringLiteral("TITULO")).setValue(titulo);
        linhas.fieldByName(QStringLiteral("ESTILO")).setAsInteger(estilo);
        linhas.fieldByName(QStringLiteral("SAIDAS")).setAsInteger(saidas ? 1 : 0);
        for (int i = 0; i < kColunas && i < celulas.size(); ++i)
            linhas.fieldByName(QStringLiteral("C%1").arg(i)).setValue(celulas[i]);
        linhas.post();
    }
    // Gives the title of the line about to be printed, so that a page of the ST or DIFAL book is
    // headed by its state. With no current line, as in a book without rows, the standard title
    // stands in.
    QString tituloAtual() const {
        if (linhas.isOpen() && !linhas.isEmpty() && !linhas.eof())
            return linhas.fieldByName(QStringLiteral("TITULO")).asString();
        return tituloPadrao;
    }
    bool secaoSaidas() const {
        return linhas.isOpen() && !linhas.isEmpty() && !linhas.eof() &&
               linhas.fieldByName(QStringLiteral("SAIDAS")).asInteger() == 1;
    }

    // Places the detail band's cells for the current line.
    void arranja(report::Band& band) {
        // The same ten elements serve line after line, so everything a style may change is reset
        // first. Without this, the bold of a title or the small print of a legal basis would carry
        // over to the next line.
        const int estilo = linhas.fieldByName(QStringLiteral("ESTILO")).asInteger();
        for (report::DataField* f : campos) {
            f->setVisible(false);
            f->setBold(false);
            f->setFontSize(7.5);
            f->setAlignment(report::Align::Left);
        }
        band.setHeight(4.5);
        // Shows one cell and places it; positions and widths are in millimetres from the left
        // margin. Cells that a style does not pass through here stay hidden.
        const auto poe = [this](int i, double left, double width, report::Align align, bool bold = false) {
            report::DataField* f = campos[size_t(i)];
            f->setVisible(true);
            f->setGeometry(left, 0.5, width, 4);
            f->setAlignment(align);
            f->setBold(bold);
        };
        // A CFOP table line: the code, then the figures in columns of one width; titles centred, bold and
        // in their own font size.
        const auto poeCfop = [&](double primeira, int colunas, bool titulos, double fonteTitulos) {
            // The room right of the code is shared evenly: (197.3 - 38) / 8 gives about 19.9 mm
            // for each ICMS amount, and (197.3 - 42) / 5 gives about 31.1 mm for IPI. Each cell is
            // 0.5 mm narrower than its column, which keeps neighbouring figures apart.
            const double largura = (kLargura - primeira) / colunas;
            poe(0, 0, primeira, report::Align::Left, titulos);
            for (int i = 1; i <= colunas; ++i)
                poe(i, primeira + (i - 1) * largura, largura - 0.5,
                    titulos ? report::Align::Center : report::Align::Right, titulos);
            if (!titulos)
                return;
            for (int i = 0; i <= colunas; ++i) {
                // A title wider than its column is set smaller rather than cut at the column's edges, with a
                // little room left on either side.
                report::DataField* f = campos[size_t(i)];
                const QString texto = linhas.fieldByName(QStringLiteral("C%1").arg(i)).asString();
                // The size shrinks by 5 percent at a time and the loop ends once it is at or below
                // 2, so a very long title cannot keep it running: from 5 it takes at most 18 steps
                // and ends near 1.99.
                double tamanho = fonteTitulos;
                f->setFontSize(tamanho);
                while (f->textWidth(texto) > f->width() - 0.6 && tamanho > 2) {
                    tamanho *= 0.95;
                    f->setFontSize(tamanho);
                }
            }
        };
        switch (estilo) {
        case Texto:
        case Titulo:
            // The value cell ends at 152 + 43.3 = 195.3 mm, leaving the same 2 mm on the right as
            // the description has on the left.
            poe(0, 2, 150, report::Align::Left, estilo == Titulo);
            poe(1, 152, kLargura - 154, report::Align::Right, estilo == Titulo);
            if (estilo == Titulo)
                band.setHeight(6);
            break;
        case Item:
            // The cells arrive as description, value, legal basis, the order in which itens passes
            // them. The legal basis takes all the width that remains and a smaller font.
            poe(0, 10, 100, report::Align::Left);
            poe(1, 110, 30, report::Align::Right);
            poe(2, 143, kLargura - 143, report::Align::Left);
            campos[2]->setFontSize(6.5);
            break;
        case Cfop:
        case CfopTitulos:
            poeCfop(38, 8, estilo == CfopTitulos, 5);
            break;
        case CfopIpi:
        case CfopIpiTitulos:
            poeCfop(42, 5, estilo == CfopIpiTitulos, 6.5);
            break;
        case Faixa:
            poe(0, 0, kLargura, report::Align::Center, true);
            campos[0]->setFontSize(9);
            band.setHeight(7);
            break;
        // An empty line shows no cell and only takes up height.
        default:
            band.setHeight(3);
            break;
        }
    }
};

// Builds the screen, the queries and the four reports. The order matters: each book's titles must
// be set before criaRelatorio copies them into labels, and the widgets must exist before
// retranslateUi and FormCreate write to them. Nothing is read from the database here; the queries
// only receive their text.
TF_Apuracao_icms_ipi::TF_Apuracao_icms_ipi(QWidget* parent)
    : TF_Print_Form5(parent), livroIcms(std::make_unique<Livro>()), livroIpi(std::make_unique<Livro>()),
      livroSt(std::make_unique<Livro>()), livroDifal(std::make_unique<Livro>()) {
    setObjectName(QStringLiteral("F_Apuracao_icms_ipi"));

    // Screen.
    auto* area = clientArea();
    auto* layout = new QVBoxLayout(area);
    auto* campos = new QGridLayout();
    lblLivro = new QLabel(area);
    lblFolha = new QLabel(area);
    lblData = new QLabel(area);
    // Makes a whole-number box that starts out empty, so that Imprimir_Relatorio can tell a number
    // not typed in from a zero.
    const auto numero = [area](const char* name) {
        auto* e = new ui::TNumEdit(area);
        e->setObjectName(QLatin1String(name));
        e->setDecimals(0);
        e->setAlignment(Qt::AlignRight);
        e->setShowSeparator(true);
        e->clear();
        return e;
    };
    NumLivro = numero("NumLivro");
    NumFolha = numero("NumFolha");
    dtedtImpressao = new DataImpressao(area);
    dtedtImpressao->setObjectName(QStringLiteral("dtedtImpressao"));
    campos->addWidget(lblLivro, 0, 0);
    campos->addWidget(NumLivro, 0, 1);
    campos->addWidget(lblFolha, 1, 0);
    campos->addWidget(NumFolha, 1, 1);
    campos->addWidget(lblData, 2, 0);
    campos->addWidget(dtedtImpressao, 2, 1);
    layout->addLayout(campos);
    GroupBox1 = new QGroupBox(area);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* marcas = new QHBoxLayout(GroupBox1);
    const auto marca = [this, marcas](const char* name) {
        auto* c = new ui::CheckBox(GroupBox1);
        c->setObjectName(QLatin1String(name));
        c->setChecked(false);
        marcas->addWidget(c);
        return c;
    };
    chkICMS = marca("chkICMS");
    chkIPI = marca("chkIPI");
    chkST = marca("chkST");
    chkDifal = marca("chkDifal");
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    dtedtImpressao->setOnExit([this](QObject* sender) { dtedtImpressaoExit(sender); });
    setTabOrder(NumLivro, NumFolha);
    setTabOrder(NumFolha, dtedtImpressao);
    NumFolha->parentWidget()->setProperty(ui::kOrdemTabExplicita, true);

    // Queries.
    const auto query = [this](const char* name, const QString& sql) {
        auto* q = new db::Query(this);
        q->setObjectName(QLatin1String(name));
        q->sql().setText(sql);
        return q;
    };
    Q_Relatorio = query("Q_Relatorio", sqlRelatorio());
    Q_ResumoCFOP = query("Q_ResumoCFOP",
                         sqlResumoCfop("KORVA_FIS.V_NOTA_ENTRADA_ICMS", "DATA_SAIDA_ENTRADA", false, false));
    Q_ResumoCFOPSaidas = query("Q_ResumoCFOPSaidas",
                               sqlResumoCfop("KORVA_FIS.V_NOTA_SAIDA_ICMS", "DATA_EMISSAO", true, false));
    Q_ResumoCFOPIPI = query(
        "Q_ResumoCFOPIPI", sqlResumoCfop("KORVA_FIS.V_NOTA_ENTRADA_ICMS", "DATA_SAIDA_ENTRADA", false, true));
    Q_ResumoCFOPIPISaida = query("Q_ResumoCFOPIPISaida",
                                 sqlResumoCfop("KORVA_FIS.V_NOTA_SAIDA_ICMS", "DATA_EMISSAO", true, true));
    Q_RelatorioIcmsST = query("Q_RelatorioIcmsST", sqlRelatorioIcmsST());
    Q_RelatorioDifal = query("Q_RelatorioDifal", sqlRelatorioDifal());
    // Makes a list query and keeps its TIPO and ESTORNO values as properties of the query object.
    // abreLista binds them at each opening, so callers need to pass only the id.
    const auto lista = [&](const char* name, const ListaAjustes& modelo, bool maiusculas, const char* coluna,
                           const char* tipo, int estorno) {
        db::Query* q = query(name, sqlLista(modelo, maiusculas, coluna));
        q->setProperty("tipo", QLatin1String(tipo));
        q->setProperty("estorno", estorno);
        return q;
    };
    // The pair of type and reversal flag selects the kind of entry: D with 0 other debits, C with
    // 1 credit reversals, C with 0 other credits, D with 1 debit reversals, E with 0 deductions.
    // The same five pairs repeat for IPI, ST and DIFAL below.
    Q_OutrosDebitosICMS = lista("Q_OutrosDebitosICMS", kListaICMS, true, "DESCICAO", "D", 0);
    Q_EstornosCreditoICMS = lista("Q_EstornosCreditoICMS", kListaICMS, false, "DESCRICAO", "C", 1);
    Q_OutrosCreditosICMS = lista("Q_OutrosCreditosICMS", kListaICMS, false, "DESCRICAO", "C", 0);
    Q_EstornosDebitosICMS = lista("Q_EstornosDebitosICMS", kListaICMS, false, "DESCRICAO", "D", 1);
    Q_DeducoesICMS = lista("Q_DeducoesICMS", kListaICMS, false, "DESCRICAO", "E", 0);
    Q_OutrosDebitosIPI = lista("Q_OutrosDebitosIPI", kListaIPI, true, "DESCICAO", "D", 0);
    Q_EstornosCreditoIPI = lista("Q_EstornosCreditoIPI", kListaIPI, false, "DESCRICAO", "C", 1);
    Q_OutrosCreditosIPI = lista("Q_OutrosCreditosIPI", kListaIPI, false, "DESCRICAO", "C", 0);
    Q_EstornosDebitosIPI = lista("Q_EstornosDebitosIPI", kListaIPI, false, "DESCRICAO", "D", 1);
    Q_DeducoesIPI = lista("Q_DeducoesIPI", kListaIPI, false, "DESCRICAO", "E", 0);
    Q_OutrosDebitosST = lista("Q_OutrosDebitosST", kListaST, true, "DESCRICAO", "D", 0);
    Q_EstornosCreditoST = lista("Q_EstornosCreditoST", kListaST, true, "DESCRICAO", "C", 1);
    Q_OutrosCreditosST = lista("Q_OutrosCreditosST", kListaST, true, "DESCRICAO", "C", 0);
    Q_EstornosDebitosST = lista("Q_EstornosDebitosST", kListaST, true, "DESCRICAO", "D", 1);
    Q_DeducoesST = lista("Q_DeducoesST", kListaST, true, "DESCRICAO", "E", 0);
    Q_OutrosDebitosDifal = lista("Q_OutrosDebitosDifal", kListaDifal, true, "DESCRICAO", "D", 0);
    Q_EstornosCreditoDifal = lista("Q_EstornosCreditoDifal", kListaDifal, true, "DESCRICAO", "C", 1);
    // The other credits of DIFAL, although the name has no suffix; montaLinhasDifal passes it in
    // the third place.
    Q_OutrosCreditos = lista("Q_OutrosCreditos", kListaDifal, true, "DESCRICAO", "C", 0);
    Q_EstornosDebitosDifal = lista("Q_EstornosDebitosDifal", kListaDifal, true, "DESCRICAO", "D", 1);
    Q_DeducoesDifal = lista("Q_DeducoesDifal", kListaDifal, true, "DESCRICAO", "E", 0);

    // Books.
    livroIcms->tituloPadrao = QStringLiteral("Registro de Apuração do ICMS");
    livroIcms->textoPaginaSaidas = QStringLiteral("Pagina 2");
    livroIpi->tituloPadrao = QStringLiteral("Registro de Apuração do IPI");
    livroIpi->textoPaginaSaidas = QStringLiteral("Página 2");
    // The ST and DIFAL books leave textoPaginaSaidas empty, so their footers show the real page
    // number throughout.
    livroSt->tituloPadrao = QStringLiteral("Registro de Apuração do ICMS ST");
    livroDifal->tituloPadrao = QStringLiteral("Registro de Apuração do DIFAL");
    ppReportIcms = criaRelatorio(QStringLiteral("ppReportIcms"), *livroIcms);
    ppReportIPI = criaRelatorio(QStringLiteral("ppReportIPI"), *livroIpi);
    ppReportST = criaRelatorio(QStringLiteral("ppReportST"), *livroSt);
    ppReportDifal = criaRelatorio(QStringLiteral("ppReportDifal"), *livroDifal);
    // The ICMS and IPI books share one handler, and ST and DIFAL another, because only the first
    // two have CFOP summaries whose flags need resetting.
    ppReportIcms->setBeforePrint([this](report::Report&) { ppReportIcmsBeforePrint(); });
    ppReportIPI->setBeforePrint([this](report::Report&) { ppReportIcmsBeforePrint(); });
    ppReportST->setBeforePrint([this](report::Report&) { ppReportSTBeforePrint(); });
    ppReportDifal->setBeforePrint([this](report::Report&) { ppReportSTBeforePrint(); });

    TF_Apuracao_icms_ipi::retranslateUi();
    FormCreate();
}

// Defined here because Livro is complete only in this file, and the unique_ptr members need the
// complete type to delete it.
TF_Apuracao_icms_ipi::~TF_Apuracao_icms_ipi() = default;

void TF_Apuracao_icms_ipi::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Apuração ICMS/IPI"));
    lblLivro->setText(tr("Livro"));
    lblFolha->setText(tr("Folha Inicial"));
    lblData->setText(tr("Data Impressão"));
    GroupBox1->setTitle(tr("Imprimir"));
    chkICMS->setText(QStringLiteral("ICMS"));
    chkIPI->setText(QStringLiteral("IPI"));
    chkST->setText(QStringLiteral("ICMS ST"));
    chkDifal->setText(QStringLiteral("DIFAL"));
}

// Builds the report of one book: a header with company and numbering, a section group that breaks
// pages, one detail band for the lines, and a footer. The handlers keep a reference to the Livro,
// so it must stay at the same address; the form holds each one through a unique_ptr. The elements
// filled in later are stored back into the Livro.
report::Report* TF_Apuracao_icms_ipi::criaRelatorio(const QString& name, Livro& l) {
    auto* r = new report::Report(this);
    r->setObjectName(name);
    r->setTitle(l.tituloPadrao);
    r->page().paper = QPageSize::A4;
    r->page().margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // A book without lines still goes through the report. The numbering depends on that: folha is
    // set to 0 before printing and raised by the page header, and produz derives the next book's
    // first sheet from it.
    r->setPrintIfEmpty(true);
    r->setDataset(&l.linhas);
    l.relatorio = r;

    report::Band& cabecalho = r->addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"));
    cabecalho.setHeight(27);
    l.titulo = cabecalho.addLabel(QStringLiteral("lblTitulo"), l.tituloPadrao, 0, 1);
    l.titulo->setGeometry(0, 1, kLargura, 7);
    l.titulo->setFontSize(12);
    l.titulo->setBold(true);
    l.titulo->setAlignment(report::Align::Center);
    const auto rotulo = [&cabecalho](const QString& nome, const QString& texto, double left, double top,
                                     double width, bool negrito) {
        return rotuloCabecalho(cabecalho, nome, texto, left, top, width, negrito);
    };
    rotulo(QStringLiteral("lblEmpresaTitulo"), QStringLiteral("Empresa:"), 0, 10, 16, true);
    l.empresa = rotulo(QStringLiteral("lblEmpresa"), QString(), 18, 10, 178, false);
    rotulo(QStringLiteral("lblCnpjTitulo"), QStringLiteral("CNPJ:"), 0, 15, 12, true);
    l.cnpj = rotulo(QStringLiteral("lblCnpj"), QString(), 12, 15, 50, false);
    rotulo(QStringLiteral("lblInscricaoTitulo"), QStringLiteral("Inscrição Estadual:"), 70, 15, 32, true);
    l.inscricao = rotulo(QStringLiteral("lblInscricao"), QString(), 105, 15, 50, false);
    rotulo(QStringLiteral("lblPeriodoTitulo"), QStringLiteral("Período:"), 0, 20, 16, true);
    l.periodo = rotulo(QStringLiteral("lblPeriodo"), QString(), 16, 20, 60, false);
    rotulo(QStringLiteral("lblLivroTitulo"), QStringLiteral("Livro:"), 140, 20, 11, true);
    l.livro = rotulo(QStringLiteral("lblLivro"), QString(), 151, 20, 14, false);
    rotulo(QStringLiteral("lblFolhaTitulo"), QStringLiteral("Folha:"), 168, 20, 11, true);
    l.folha = rotulo(QStringLiteral("lblFolha"), QString(), 179, 20, kLargura - 179, false);
    cabecalho.addLine(QStringLiteral("linhaCabecalho"), 0, 25.5, kLargura);
    // Runs at the top of each page, while the first line of that page is current. The sheet
    // number, the title and the exits mark are therefore taken here, before the detail band moves
    // on through the lines.
    cabecalho.setBeforePrint([this, &l](report::Band&, bool&) {
        Numera(*l.relatorio);
        l.titulo->setText(l.tituloAtual());
        l.paginaSaidas = l.secaoSaidas();
    });

    // The group prints nothing itself, its header and footer having no height. It serves only to
    // force a new page when SECAO changes.
    report::Group& secao = r->addGroup(QStringLiteral("ppGroupSecao"));
    secao.setFieldName(QStringLiteral("SECAO"));
    secao.header().setHeight(0);
    secao.header().setForceNewPage(true);
    secao.footer().setHeight(0);

    // The cells get a placeholder position and width; arranja sets the real ones for each line
    // just before it prints.
    report::Band& detalhe = r->addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"));
    for (int i = 0; i < kColunas; ++i)
        l.campos[size_t(i)] =
            detalhe.addDataField(QStringLiteral("C%1").arg(i), QStringLiteral("C%1").arg(i), 0, 0, 10);
    detalhe.setBeforePrint([&l](report::Band& band, bool&) { l.arranja(band); });

    report::Band& rodape = r->addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    rodape.setHeight(8);
    rodape.addLine(QStringLiteral("linhaRodape"), 0, 0.5, kLargura);
    const auto texto = [&rodape](const QString& nome, const QString& t, double left, double width) {
        return textoRodape(rodape, nome, t, left, width);
    };
    texto(QStringLiteral("lblSistema"), QStringLiteral("MORVALEN Software"), 0, 40);
    texto(QStringLiteral("lblUsuarioTitulo"), QStringLiteral("Usuário:"), 48, 13);
    l.usuario = texto(QStringLiteral("lblUsuario"), QString(), 61, 45);
    texto(QStringLiteral("lblEmissao"), QStringLiteral("Emissão:"), 110, 13);
    auto* emissao = dadoRodape(rodape, QStringLiteral("sysEmissao"), report::SysDataKind::DateTime, 123, 35);
    emissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm"));
    l.pagina =
        dadoRodape(rodape, QStringLiteral("sysPagina"), report::SysDataKind::PageNumber, 160, kLargura - 160);
    l.pagina->setAlignment(report::Align::Right);
    l.paginaFixa = texto(QStringLiteral("lblPaginaFixa"), l.textoPaginaSaidas, 160, kLargura - 160);
    l.paginaFixa->setAlignment(report::Align::Right);
    rodape.setBeforePrint([&l](report::Band&, bool&) {
        // The footer prints after the next page's first line is current: the page header's note counts.
        const bool fixa = !l.textoPaginaSaidas.isEmpty() && l.paginaSaidas;
        l.paginaFixa->setVisible(fixa);
        l.pagina->setVisible(!fixa);
    });
    return r;
}

// Empties both numbers and proposes today as the print date. The closing of the main query leaves
// no result of an earlier run behind.
void TF_Apuracao_icms_ipi::FormCreate() {
    Q_Relatorio->close();
    NumFolha->clear();
    NumLivro->clear();
    dtedtImpressao->setDate(QDate::currentDate());
}

void TF_Apuracao_icms_ipi::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    NumLivro->setFocus();
}

// Lets an empty date pass, so the user can leave the box, and leaves that case to
// Imprimir_Relatorio. Text that is no date brings the focus back, and the exception stops whatever
// the exit was part of.
void TF_Apuracao_icms_ipi::dtedtImpressaoExit(QObject*) {
    if (dtedtImpressao->isEmpty())
        return;
    if (!dtedtImpressao->date().isValid()) {
        ui::messageBox(ui::MessageKind::Error, QStringLiteral("Data inválida."));
        dtedtImpressao->setFocus();
        throw ui::Abort();
    }
}

// Preview and print run the same steps; produz compares the sender with B_Visualiza to choose
// between the two.
void TF_Apuracao_icms_ipi::B_VisualizaClick(QObject* Sender) {
    Imprimir_Relatorio(Sender);
}

void TF_Apuracao_icms_ipi::B_ImprimeClick(QObject* Sender) {
    Imprimir_Relatorio(Sender);
}

// Formats a book or sheet number with at least three digits and grouped thousands: 7 gives 007, -5
// gives -005, and 1234567 gives 1.234.567 where the separator is a point. The separators go in
// from the right, so an insertion does not shift the positions still to come.
QString TF_Apuracao_icms_ipi::FormataNumero(double value) {
    const qint64 n = qint64(std::llround(value));
    QString digitos = QString::number(n < 0 ? -n : n).rightJustified(3, QLatin1Char('0'));
    for (int i = int(digitos.size()) - 3; i > 0; i -= 3)
        digitos.insert(i, db::formatSettings().thousandSeparator);
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString TF_Apuracao_icms_ipi::FormataValor(double value) {
    // Rounded to cents first, so that -0.001 prints as 0,00 and not as -0,00.
    const double centavos = std::round(value * 100.0) / 100.0;
    // The comparison with 0 also holds for negative zero, which is what rounding -0.001 leaves,
    // and replaces it with a plain 0.
    return db::floatToTextGrouped(centavos == 0 ? 0.0 : centavos, 2);
}

// Works out the book and sheet number of the page being started and writes them into the header of
// the report that asks. It changes folha_inicio_rel when a book is full, so the result depends on
// the pages having been numbered in order since the last reset.
void TF_Apuracao_icms_ipi::Numera(report::Report& report) {
    // A zero marks the first page since the reset in ppReportSTBeforePrint; later pages keep the
    // number, including any increase made below.
    if (livro == 0)
        livro = livro_rel;
    folha = (report.currentPage() - 1) + folha_inicio_rel;
    const double N = numero_pagina_livro_entrada;
    const double P = pagina_inicial_livro_entrada;
    // N is the last sheet of a book, with 0 for no limit, and P the sheet to go on from. With N
    // 50, P 2 and a start of 48, page 4 comes to sheet 51: the book goes up by one, the sheet
    // becomes 2 and the start drops by 49 to -1, so page 5 gets sheet 3. With P 100 the sheet
    // jumps from 51 to 100 in the same book. With P below 2 the count simply runs on.
    if (N != 0 && folha > N) {
        if (P == 2)
            livro += 1;
        if (P == 2 || (P > 2 && folha < P)) {
            folha = P;
            folha_inicio_rel += P - N - 1;
        }
    }
    for (Livro* l : {livroIcms.get(), livroIpi.get(), livroSt.get(), livroDifal.get()})
        if (l->relatorio == &report) {
            l->livro->setText(FormataNumero(livro));
            l->folha->setText(FormataNumero(folha));
        }
}

// Adds the reset of the two CFOP summary flags to the reset of the numbering that all four books
// share.
void TF_Apuracao_icms_ipi::ppReportIcmsBeforePrint() {
    ImprimiuResumoEntrada = 0;
    ImprimiuResumoSaida = 0;
    ppReportSTBeforePrint();
}

// Runs before each generation of a report and clears the state that Numera builds up from page to
// page. The limits are read from the configuration each time, so a changed setting takes effect in
// the next generation.
void TF_Apuracao_icms_ipi::ppReportSTBeforePrint() {
    folha = 0;
    livro = 0;
    numero_pagina_livro_entrada = BuscaConfiguracao(QStringLiteral("numero_pagina_livro_entrada")).toDouble();
    pagina_inicial_livro_entrada =
        BuscaConfiguracao(QStringLiteral("pagina_inicial_livro_entrada")).toDouble();
    // A book generated again numbers its pages as the first time.
    folha_inicio_rel = inicioLivro;
    // emProducao is set only while produz runs. The lines must start from the first row again,
    // because building them or an earlier pass leaves the dataset elsewhere.
    if (emProducao && emProducao->linhas.isOpen())
        emProducao->linhas.first();
}

// Opens a list for one id. It closes the query first, so the same query can be reused state after
// state with new values. The name in chave must be the id parameter of that list's statement,
// which differs between the four kinds.
void TF_Apuracao_icms_ipi::abreLista(db::Query* q, const char* chave, const QVariant& id) {
    q->close();
    q->paramByName(QLatin1String(chave)).setValue(id);
    q->paramByName(QStringLiteral("TIPO")).setAsString(q->property("tipo").toString());
    q->paramByName(QStringLiteral("ESTORNO")).setAsInteger(q->property("estorno").toInt());
    q->open();
}

// Opens the ten ICMS and IPI lists for the current assessment, and needs Q_Relatorio open because
// the id comes from its row. The ICMS lists are needed even when only ST or DIFAL is printed,
// since those books close with the ICMS observations. The ST and DIFAL lists wait until
// montaLinhasEstado has a state for them.
void TF_Apuracao_icms_ipi::CarregaParamentros() {
    const QVariant id = Q_Relatorio->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).value();
    for (db::Query* q : {Q_OutrosDebitosICMS, Q_EstornosCreditoICMS, Q_OutrosCreditosICMS,
                         Q_EstornosDebitosICMS, Q_DeducoesICMS})
        abreLista(q, "ID_APURACAO_ICMS", id);
    for (db::Query* q :
         {Q_OutrosDebitosIPI, Q_EstornosCreditoIPI, Q_OutrosCreditosIPI, Q_EstornosDebitosIPI, Q_DeducoesIPI})
        abreLista(q, "ID_APURACAO_IPI", id);
}

namespace {

// One block of the observations page. The total is a column name, held as a bare pointer, so the
// text it points to must outlive the struct.
struct Secao {
    const char* titulo;
    db::Query* lista;
    const char* total;
};

// The entries of an adjustment list under its line.
void itens(std::function<void(Estilo, const QStringList&)> poe, db::Query* lista) {
    if (!lista->isOpen())
        return;
    // Starts from the first row each time, so a list can be printed under the assessment and again
    // in the observations. The fields are taken as 0, 2, 1 to turn the query's order into the
    // description, value and legal basis of an Item line.
    for (lista->first(); !lista->eof(); lista->next())
        poe(Item, {lista->field(0).asString(), TF_Apuracao_icms_ipi::FormataValor(lista->field(2).asFloat()),
                   lista->field(1).asString()});
}

using Poe = std::function<void(Estilo, const QStringList&)>;

// The figures of one assessment on its row: the debit and the credit of the operations, the suffix of the
// others (OUTROS_DEBITOS_<suffix>, ...) and, where the book has the line of returns of exit notes, its figure
// (nullptr: the line prints 0).
struct FigurasApuracao {
    QByteArray debito;
    QByteArray credito;
    QByteArray sufixo;
    bool linhaDevolucao;
    const char* devolucao;
};

// The assessment of the ICMS, IPI, ST or DIFAL book: debits, credits, balances and the payment slip, with the
// entries of the adjustment lists (other debits, credit reversals, other credits, debit reversals,
// deductions) under their lines.
void linhasApuracao(const Poe& poe, const db::Dataset& q, const FigurasApuracao& f,
                    const std::array<db::Query*, 5>& listas, const QDate& impressao) {
    // Joins a base name and the suffix into the column to print: OUTROS_DEBITOS_ with IPI reads
    // OUTROS_DEBITOS_IPI. The rows of all four books must therefore follow the same naming scheme.
    const auto valor = [&](const char* base) { return fmt(q, (QByteArray(base) + f.sufixo).constData()); };
    poe(Titulo, {QStringLiteral("DÉBITO DO IMPOSTO"), QStringLiteral("VALORES")});
    poe(Texto, {QStringLiteral("Por Saídas com Débito do Imposto"), fmt(q, f.debito.constData())});
    poe(Texto, {QStringLiteral("Outros Débitos"), valor("OUTROS_DEBITOS_")});
    // The lists are taken by position: other debits, credit reversals, other credits, debit
    // reversals, deductions. A caller that passes them in another order would print entries under
    // the wrong line.
    itens(poe, listas[0]);
    poe(Texto, {QStringLiteral("Estorno de Créditos"), valor("ESTORNOS_CREDITO_")});
    itens(poe, listas[1]);
    poe(Titulo, {QStringLiteral("TOTAL"), valor("TOTAL_DEBITO_IMPOSTO_")});
    poe(Vazio, {});
    poe(Titulo, {QStringLiteral("CRÉDITO DO IMPOSTO"), QString()});
    poe(Texto, {QStringLiteral("Por entradas com Crédito do Imposto"), fmt(q, f.credito.constData())});
    poe(Texto, {QStringLiteral("Outros Créditos"), valor("OUTROS_CREDITO_")});
    itens(poe, listas[2]);
    poe(Texto, {QStringLiteral("Estorno de Débitos"), valor("ESTORNOS_DEBITO_")});
    itens(poe, listas[3]);
    poe(Texto, {QStringLiteral("Subtotal"), valor("SUBTOTAL_")});
    poe(Texto, {QStringLiteral("Saldo Credor do Período Anterior"), valor("SALDO_CREDOR_")});
    // The ICMS and IPI books leave this line out altogether, while DIFAL keeps it and prints 0,00
    // because it passes no column name.
    if (f.linhaDevolucao)
        poe(Texto, {QStringLiteral("Devolução de Notas de Saída"),
                    f.devolucao ? fmt(q, f.devolucao) : TF_Apuracao_icms_ipi::FormataValor(0)});
    poe(Titulo, {QStringLiteral("TOTAL"), valor("TOTAL_CREDITO_IMPOSTO_")});
    poe(Vazio, {});
    poe(Titulo, {QStringLiteral("APURAÇÃO DE SALDOS"), QString()});
    poe(Texto, {QStringLiteral("Saldo Devedor"), valor("SALDO_DEVEDOR_")});
    poe(Texto, {QStringLiteral("Deduções"), valor("DEDUCAO_")});
    itens(poe, listas[4]);
    poe(Texto, {QStringLiteral("Imposto a Recolher"), valor("IMPOSTO_RECOLHER_")});
    poe(Texto, {QStringLiteral("Saldo Credor a Transportar para o Período Seguinte"),
                valor("SALDOCR_TRANS_SEGUINTE_")});
    poe(Vazio, {});
    poe(Titulo, {QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), QString()});
    poe(Texto, {QStringLiteral("Guia de Recolhimento (GA)"), QString()});
    // The number of the slip is the assessment id itself, and the amount below repeats the tax to
    // be paid. The date is the print date chosen on the screen.
    poe(Item, {QStringLiteral("Número"), q.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asString()});
    poe(Item, {QStringLiteral("Data"), impressao.toString(QStringLiteral("dd/MM/yyyy"))});
    poe(Item, {QStringLiteral("Valor"), valor("IMPOSTO_RECOLHER_")});
    poe(Texto, {QStringLiteral("Guia de Informação (DMA)"), QString()});
    poe(Item, {QStringLiteral("Orgão Arrecadador"), QString()});
    poe(Item, {QStringLiteral("Data Entrega"), QString()});
    poe(Item, {QStringLiteral("Local Entrega"), QString()});
}

// The observations page, when the period has adjustments of the tax: the other debits, other credits,
// credit reversals and debit reversals lists (in that order) with their totals OUTROS_DEBITOS_<suffix>, ...
void observacoes(const Poe& poe, const std::function<void()>& novaSecao, const db::Query& r,
                 const char* sufixo, const std::array<db::Query*, 4>& listas) {
    // Here the lists come in a different order than in linhasApuracao: other credits take the
    // second place and credit reversals the third. The totals array below must follow this same
    // order.
    const auto nome = [sufixo](const char* base) { return QByteArray(base) + sufixo; };
    // The joined names are kept in an array of their own because the blocks below only point to
    // their characters.
    const QByteArray totais[] = {nome("OUTROS_DEBITOS_"), nome("OUTROS_CREDITO_"), nome("ESTORNOS_CREDITO_"),
                                 nome("ESTORNOS_DEBITO_")};
    const Secao secoes[] = {{"Outros Débitos", listas[0], totais[0].constData()},
                            {"Outros Créditos", listas[1], totais[1].constData()},
                            {"Estorno de Créditos", listas[2], totais[2].constData()},
                            {"Estorno de Débitos", listas[3], totais[3].constData()}};
    if (!r.isOpen() || r.isEmpty())
        return;
    bool algum = false;
    // The page is decided on the totals and not on the lists, before any line is added, so a
    // period without adjustments gets no empty page. With totals of 0, 150, 0 and 0 the page holds
    // only the block of other credits.
    for (const Secao& s : secoes)
        algum = algum || num(r, s.total) != 0;
    if (!algum)
        return;
    novaSecao();
    poe(Faixa, {QStringLiteral("OBSERVAÇÕES")});
    for (const Secao& s : secoes) {
        if (num(r, s.total) == 0)
            continue;
        poe(Titulo, {QString::fromUtf8(s.titulo), QString()});
        itens(poe, s.lista);
        poe(Texto, {QStringLiteral("Total"), fmt(r, s.total)});
        poe(Vazio, {});
    }
}

} // namespace

// Builds the ICMS or IPI book: entries by CFOP, exits by CFOP, the assessment, and the
// observations if there are adjustments. The CFOP queries, Q_Relatorio and the adjustment lists
// must already be open. Both books take their assessment from the same row and differ in the
// column suffix, the lists and the number of amount columns.
void TF_Apuracao_icms_ipi::montaLinhasIcms(bool ipi) {
    Livro& l = ipi ? *livroIpi : *livroIcms;
    l.limpa();
    const QString titulo = l.tituloPadrao;
    const char* sufixo = ipi ? "IPI" : "ICMS";
    const db::Query& r = *Q_Relatorio;

    // CFOP summaries, each on a page of its own.
    for (const bool saidas : {false, true}) {
        db::Query* q = ipi ? (saidas ? Q_ResumoCFOPIPISaida : Q_ResumoCFOPIPI)
                           : (saidas ? Q_ResumoCFOPSaidas : Q_ResumoCFOP);
        (saidas ? ImprimiuResumoSaida : ImprimiuResumoEntrada) = 1;
        l.novaSecao();
        const Estilo linhaCfop = ipi ? CfopIpi : Cfop;
        // Each line of a CFOP section carries the direction, which the page header reads to decide
        // on the footer's page text.
        const auto poe = [&](Estilo e, const QStringList& c) { l.linha(titulo, e, c, saidas); };
        poe(Faixa, {saidas ? QStringLiteral("SAÍDAS") : QStringLiteral("ENTRADAS")});
        if (ipi)
            poe(CfopIpiTitulos,
                {QStringLiteral("CODIFICAÇÃO"),
                 saidas ? QStringLiteral("VALOR CONTABIL") : QStringLiteral("VALOR CONTÁBIL"),
                 saidas ? QStringLiteral("BASE DE CALCULO") : QStringLiteral("BASE DE CÁLCULO"),
                 saidas ? QStringLiteral("IMPOSTO DEBITADO") : QStringLiteral("IMPOSTO CREDITADO"),
                 QStringLiteral("ISENTAS"), QStringLiteral("OUTRAS")});
        else
            poe(CfopTitulos,
                {QStringLiteral("CODIFICAÇÃO"), QStringLiteral("VALOR CONTÁBIL"),
                 QStringLiteral("BASE DE CÁLCULO"),
                 saidas ? QStringLiteral("IMPOSTO DEBITADO") : QStringLiteral("IMPOSTO CREDITADO"),
                 QStringLiteral("ISENTAS"), QStringLiteral("OUTRAS"), QStringLiteral("IPI"),
                 QStringLiteral("Substituição"), QStringLiteral("Difal")});
        // The order matches the column titles above. IPI prints only the first five amounts, so
        // the columns it does not show must stay at the end.
        const char* campos[] = {"VALOR_CONTABIL", "BASE_CALCULO", "VALOR",    "VALOR_ISENTAS",
                                "VALOR_OUTRAS",   "VALOR_IPI",    "VALOR_ST", "VALOR_DIFAL"};
        const int colunas = ipi ? 5 : 8;
        // Subtotals by the CFOP's first digit (state, other states, abroad) and the total.
        std::array<std::array<double, 8>, 4> somas{};
        const auto celulas = [&](const QString& primeira, const std::array<double, 8>& v) {
            QStringList c{primeira};
            for (int i = 0; i < colunas; ++i)
                c << FormataValor(v[size_t(i)]);
            return c;
        };
        for (q->first(); !q->eof(); q->next()) {
            std::array<double, 8> v{};
            for (int i = 0; i < colunas; ++i)
                v[size_t(i)] = num(*q, campos[i]);
            const QString cfop = q->fieldByName(QStringLiteral("CFOP")).asString();
            // Entry and exit codes fall on the same index: first digits 1 and 5 give 0, 2 and 6
            // give 1, 3 and 7 give 2. For 6102 this is (6 - 1) % 4 = 1, other states. An empty
            // code gives -1 and a code starting with 4 gives 3; these enter no subtotal but still
            // count in the total row, so the total can exceed the three subtotals together.
            const int origem = cfop.isEmpty() ? -1 : (cfop.at(0).digitValue() - 1) % 4;
            for (int i = 0; i < colunas; ++i) {
                if (origem >= 0 && origem < 3)
                    somas[size_t(origem)][size_t(i)] += v[size_t(i)];
                somas[3][size_t(i)] += v[size_t(i)];
            }
            poe(linhaCfop, celulas(cfop, v));
        }
        poe(Vazio, {});
        poe(Faixa, {QStringLiteral("SUBTOTAIS")});
        // The captions stand in the order of the subtotal rows: the state, other states, abroad.
        const QStringList origens =
            saidas ? QStringList{QStringLiteral("5.00 DO ESTADO"), QStringLiteral("6.00  DE OUTROS ESTADOS"),
                                 QStringLiteral("7.00  DO EXTERIOR")}
            : ipi  ? QStringList{QStringLiteral("1.00  DO ESTADO"), QStringLiteral("2.00  DE OUTROS ESTADOS"),
                                QStringLiteral("3.00  DO EXTERIOR")}
                   : QStringList{QStringLiteral("1.00 DO ESTADO"), QStringLiteral("2.00  DE OUTROS ESTADOS"),
                                QStringLiteral("3.00  DO EXTERIOR")};
        for (int o = 0; o < 3; ++o)
            poe(linhaCfop, celulas(origens[o], somas[size_t(o)]));
        poe(linhaCfop, celulas(QStringLiteral("TOTAIS"), somas[3]));
    }

    // The assessment, then the observations.
    l.novaSecao();
    // These lines leave the exits mark at its default of false, so the footer goes back to the
    // real page number after the exits summary.
    const auto poe = [&](Estilo e, const QStringList& c) { l.linha(titulo, e, c); };
    db::Query* outrosDebitos = ipi ? Q_OutrosDebitosIPI : Q_OutrosDebitosICMS;
    db::Query* estornosCredito = ipi ? Q_EstornosCreditoIPI : Q_EstornosCreditoICMS;
    db::Query* outrosCreditos = ipi ? Q_OutrosCreditosIPI : Q_OutrosCreditosICMS;
    db::Query* estornosDebito = ipi ? Q_EstornosDebitosIPI : Q_EstornosDebitosICMS;
    const QByteArray imposto = QByteArray("VALOR_IMPOSTO_") + sufixo;
    linhasApuracao(poe, r, {imposto + "_DEBITO", imposto + "_CREDITO", sufixo, false, nullptr},
                   {outrosDebitos, estornosCredito, outrosCreditos, estornosDebito,
                    ipi ? Q_DeducoesIPI : Q_DeducoesICMS},
                   dtedtImpressao->date());
    // The same lists as in the assessment, in the order that observacoes expects and without the
    // deductions.
    observacoes(poe, [&l] { l.novaSecao(); }, r, sufixo,
                {outrosDebitos, outrosCreditos, estornosCredito, estornosDebito});
}

// Builds the ST or DIFAL book: one section for each row of the query, then the ICMS observations
// of the period. The figuras give the debit column, the credit column, the suffix of the other
// columns and the returns column, which may be null.
void TF_Apuracao_icms_ipi::montaLinhasEstado(Livro& l, db::Query& q, const std::array<db::Query*, 5>& listas,
                                             const char* titulo, const char* campoId, const char* chaveLista,
                                             const std::array<const char*, 4>& figuras) {
    l.limpa();
    // Without any state the book stays open but empty: the closing observations are left out too,
    // and the page shows just the header and footer.
    if (!q.isOpen() || q.isEmpty())
        return;
    QString tituloEstado;
    for (q.first(); !q.eof(); q.next()) {
        l.novaSecao();
        tituloEstado = QString::fromUtf8(titulo).arg(q.fieldByName(QStringLiteral("UF")).asString());
        const QVariant id = q.fieldByName(QLatin1String(campoId)).value();
        // The lists are opened again for each row. linhasApuracao copies their entries into the
        // book at once, so the next state can reuse the same five queries.
        for (db::Query* lista : listas)
            abreLista(lista, chaveLista, id);
        linhasApuracao([&](Estilo e, const QStringList& c) { l.linha(tituloEstado, e, c); }, q,
                       {figuras[0], figuras[1], figuras[2], true, figuras[3]}, listas,
                       dtedtImpressao->date());
    }
    // The closing page: the ICMS adjustment lists of the period.
    observacoes([&](Estilo e, const QStringList& c) { l.linha(l.tituloPadrao, e, c); },
                [&l] { l.novaSecao(); }, *Q_Relatorio, "ICMS",
                {Q_OutrosDebitosICMS, Q_OutrosCreditosICMS, Q_EstornosCreditoICMS, Q_EstornosDebitosICMS});
}

// The suffix is ICMS because the ST query keeps that suffix in its column names; only the key and
// the titles tell it apart. The returns have a column of their own here.
void TF_Apuracao_icms_ipi::montaLinhasST() {
    montaLinhasEstado(
        *livroSt, *Q_RelatorioIcmsST,
        {Q_OutrosDebitosST, Q_EstornosCreditoST, Q_OutrosCreditosST, Q_EstornosDebitosST, Q_DeducoesST},
        "Registro de Apuração do ICMS ST (%1)", "ID_APURACAO_ICMS_ST", "ID_APURACAO_ICMS_ST",
        {"VALOR_IMPOSTO_ICMS_DEBITO", "VALOR_IMPOSTO_ICMS_CREDITO", "ICMS", "VALOR_DEVOLUCAO_ICMS"});
}

void TF_Apuracao_icms_ipi::montaLinhasDifal() {
    // The DIFAL rows carry no returns: the total credit takes none, and the line shows none.
    montaLinhasEstado(*livroDifal, *Q_RelatorioDifal,
                      {Q_OutrosDebitosDifal, Q_EstornosCreditoDifal, Q_OutrosCreditos, Q_EstornosDebitosDifal,
                       Q_DeducoesDifal},
                      "Registro de Apuração do DIFAL (%1)", "ID_APURACAO_DIFAL", "id_apuracao_difal",
                      {"VALOR_DIFAL_DEBITO", "VALOR_DIFAL_CREDITO", "DIFAL", nullptr});
}

// Fills the header of one book, runs its report and takes over the numbering for the next. The
// lines must already be built, and folha_inicio_rel and livro_rel must hold the first sheet and
// the book number. The report must be one of the form's four, since the Livro found for it is used
// without a further check.
void TF_Apuracao_icms_ipi::produz(report::Report* relatorio, QObject* Sender) {
    Livro* l = nullptr;
    for (Livro* candidato : {livroIcms.get(), livroIpi.get(), livroSt.get(), livroDifal.get()})
        if (candidato->relatorio == relatorio)
            l = candidato;
    const db::Query& r = *Q_Relatorio;
    // ST and DIFAL take the company data from their own rows. If those are empty, the main row
    // steps in, so that a book without states still names the company.
    const db::Dataset* cabecalho = l == livroSt.get()      ? static_cast<db::Dataset*>(Q_RelatorioIcmsST)
                                   : l == livroDifal.get() ? static_cast<db::Dataset*>(Q_RelatorioDifal)
                                                           : static_cast<const db::Dataset*>(&r);
    if (!cabecalho->isOpen() || cabecalho->isEmpty())
        cabecalho = &r;
    const auto texto = [cabecalho](const char* campo) {
        return cabecalho->isEmpty() ? QString() : cabecalho->fieldByName(QLatin1String(campo)).asString();
    };
    l->empresa->setText(texto("RAZAO_SOCIAL"));
    QString cnpj = texto("CGC").trimmed();
    // Only a number of exactly 14 characters is punctuated, so 12345678000190 prints as
    // 12.345.678/0001-90. Other lengths print as stored.
    if (cnpj.size() == 14)
        cnpj = QStringLiteral("%1.%2.%3/%4-%5")
                   .arg(cnpj.mid(0, 2), cnpj.mid(2, 3), cnpj.mid(5, 3), cnpj.mid(8, 4), cnpj.mid(12, 2));
    l->cnpj->setText(cnpj);
    QString inscricao = texto("INSCRICAO_ESTADUAL");
    // Twelve characters are split into groups of three, 123456789012 to 123.456.789.012.
    // Registrations of other lengths stay as they are.
    if (inscricao.size() == 12)
        inscricao =
            QStringLiteral("%1.%2.%3.%4")
                .arg(inscricao.mid(0, 3), inscricao.mid(3, 3), inscricao.mid(6, 3), inscricao.mid(9, 3));
    l->inscricao->setText(inscricao);
    l->periodo->setText(periodoTexto);
    l->usuario->setText(texto("USUARIO"));

    // Remembers the first sheet of this book. Numera may shift folha_inicio_rel while printing,
    // and the before-print handler restores it from here when the report is generated again.
    inicioLivro = folha_inicio_rel;
    emProducao = l;
    // Clears the pointer even if the preview or the printing throws, so no later report rewinds
    // the lines of this book.
    const auto fim = qScopeGuard([this] { emProducao = nullptr; });
    relatorio->reset();
    if (Sender == B_Visualiza) {
        Preview(Sender, relatorio);
    } else {
        relatorio->printSettings().device = report::PrintSettings::Device::Printer;
        relatorio->printSettings().showPrintDialog = true;
        relatorio->print(this);
    }
    // The next book goes on after the last sheet: one that starts at 2 and has 6 pages ends at 7,
    // and the next starts at 8. The book number is passed on too, because Numera may have raised
    // it on the way.
    folha_inicio_rel = folha + 1;
    livro_rel = livro;
}

// Checks the screen, loads the period and produces the ticked books in the fixed order ICMS, IPI,
// ST, DIFAL. The order decides the sheet numbers, since each book begins where the one before it
// ended.
void TF_Apuracao_icms_ipi::Imprimir_Relatorio(QObject* Sender) {
    // Shows the message, moves the focus and throws, so the checks below need no return of their
    // own and only the first problem is reported.
    const auto recusa = [](const QString& texto, QWidget* foco) {
        ui::messageBox(ui::MessageKind::Information, texto);
        if (foco)
            foco->setFocus();
        throw ui::Abort();
    };
    if (NumLivro->text().trimmed().isEmpty())
        recusa(QStringLiteral("Número do Livro deve ser informado."), NumLivro);
    if (NumLivro->Value() <= 0)
        recusa(QStringLiteral("Número do Livro deve ser maior que 0 (zero)."), NumLivro);
    if (NumFolha->text().trimmed().isEmpty())
        recusa(QStringLiteral("Número da Folha deve ser informada."), NumFolha);
    // The lowest first sheet accepted is 2.
    if (NumFolha->Value() <= 1)
        recusa(QStringLiteral("Número da Folha deve ser maior que 1 (um)."), NumFolha);
    if (!dtedtImpressao->date().isValid())
        recusa(QStringLiteral("Data da Impressão deve ser informada."), dtedtImpressao);
    if (!chkICMS->isChecked() && !chkIPI->isChecked() && !chkST->isChecked() && !chkDifal->isChecked()) {
        ui::messageBox(ui::MessageKind::Information, QStringLiteral("Informe um relatório para imprimir."),
                       ui::Button::Ok, QStringLiteral(".:: Advertência ::."));
        chkICMS->setFocus();
        throw ui::Abort();
    }

    Q_Relatorio->close();
    Q_Relatorio->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(FDataInicial);
    Q_Relatorio->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(FDataFinal);
    Q_Relatorio->paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(FCodigoApuracao);
    Q_Relatorio->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(FCodigoEmpresa);
    Q_Relatorio->open();
    // Must follow the opening of Q_Relatorio, from whose row it takes the assessment id.
    CarregaParamentros();

    periodoTexto = FDataInicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                   FDataFinal.toString(QStringLiteral("dd/MM/yyyy"));

    // Both queries are opened whether or not their books are ticked, because the check for an
    // empty period below looks at them.
    for (db::Query* q : {Q_RelatorioIcmsST, Q_RelatorioDifal}) {
        q->close();
        q->paramByName(QStringLiteral("p_id_apuracao_icms")).setAsFloat(FCodigoApuracao);
        q->open();
    }

    if ((chkICMS->isChecked() || chkIPI->isChecked()) && Q_Relatorio->isEmpty() && chkST->isChecked() &&
        Q_RelatorioIcmsST->isEmpty() && chkDifal->isChecked() && Q_RelatorioDifal->isEmpty()) {
        ui::messageBox(ui::MessageKind::Information, QStringLiteral("Nenhum registro para o período."),
                       ui::Button::Ok, QStringLiteral(".:: Informação ::."));
        NumLivro->setFocus();
        throw ui::Abort();
    }

    // The starting values from the screen are set once, before the first book; from then on produz
    // carries them forward.
    folha_inicio_rel = NumFolha->Value();
    livro_rel = NumLivro->Value();
    ImprimiuResumoEntrada = 0;
    ImprimiuResumoSaida = 0;

    // Opens a CFOP summary for the period. It is called only for a ticked book, so the summaries
    // of the other books are not run.
    const auto abreResumo = [this](db::Query* q) {
        q->close();
        q->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(FDataInicial);
        q->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(FDataFinal);
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(FCodigoEmpresa);
        q->open();
    };
    if (chkICMS->isChecked()) {
        abreResumo(Q_ResumoCFOP);
        abreResumo(Q_ResumoCFOPSaidas);
        montaLinhasIcms(false);
        produz(ppReportIcms, Sender);
    }
    if (chkIPI->isChecked()) {
        abreResumo(Q_ResumoCFOPIPI);
        abreResumo(Q_ResumoCFOPIPISaida);
        ImprimiuResumoEntrada = 0;
        ImprimiuResumoSaida = 0;
        montaLinhasIcms(true);
        produz(ppReportIPI, Sender);
    }
    if (chkST->isChecked()) {
        montaLinhasST();
        produz(ppReportST, Sender);
    }
    if (chkDifal->isChecked()) {
        montaLinhasDifal();
        produz(ppReportDifal, Sender);
    }
}
