/*
 * Prints and previews the tax books of a period from the TF_Apuracao_icms_ipi screen and checks
 * what the pages say. A test prepares rows with SQL, sets the period on the screen, fills in book,
 * page and ticks, and clicks; a queued script answers the dialogs that follow. Printed books come
 * back as lists of page texts, in which helpers look up page numbers, labels and amounts. Expected
 * amounts are either written out or computed by running the screen's own summary queries and
 * formatting the sum with its own formatter, so both sides compare as text. Period, form fields
 * and script answers must be in place before the click.
 */
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "assessment/U_Apuracao_icms_ipi.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/NumEdit.h"
#include "tests/book/BookFixture.h"

#include <QImage>

#include <QRegularExpression>

namespace {

// January 2023 of the demo company with an adjustment entry of each kind, its ICMS-ST and DIFAL assessed.
constexpr const char* Ajustes = R"SQL(
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, origem) VALUES
    (1, 1, 111.11, 'M'), (1, 2, 222.22, 'M'), (1, 3, 33.33, 'M'), (1, 4, 44.44, 'M'), (1, 5, 5.55, 'M'),
    (1, 6, 999.99, 'M');
INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) VALUES (1, 1, 12.34), (1, 2, 1.5);
SELECT pkg_apuracao_icms_st.apurar_icms_st(1);
SELECT pkg_apuracao_difal.apurar_difal(1);
)SQL";

// An aggregate filled by position, in the order ICMS, IPI, ST, DIFAL: {true} ticks ICMS alone and
// {} ticks nothing. The printed books are collected in the same order.
struct Livros {
    bool icms = false, ipi = false, st = false, difal = false;
};

// Keeps one screen for the whole test, so a test looping over cases prints them from the same
// instance and must set again whatever the case before it changed.
class LivroTest : public BookTest {
protected:
    std::unique_ptr<TF_Apuracao_icms_ipi> tela;

    void SetUp() override {
        BookTest::SetUp();
        // Built after the base fixture is ready and destroyed before it is taken down, so the
        // screen doesn't outlive what the fixture set up.
        tela = std::make_unique<TF_Apuracao_icms_ipi>();
    }
    void TearDown() override {
        tela.reset();
        BookTest::TearDown();
    }

    // The number serves both as the period's key and as its month in 2023, which holds only for
    // the monthly periods. A partial period such as 12 needs the setters called one by one.
    void periodo(int id) {
        tela->setCodigoEmpresa(1);
        tela->setCodigoApuracao(id);
        tela->setDataInicial(QDate(2023, id, 1));
        // The first day of the next month less one day gives the month's end whatever its length:
        // for 2, 1 March less a day is 28 February.
        tela->setDataFinal(QDate(2023, id, 1).addMonths(1).addDays(-1));
    }
    // Sets the four ticks whether on or off, so none is left over from an earlier call. The print
    // date is not touched.
    void preenche(const QString& livro, const QString& folha, Livros l) {
        tela->NumLivro->setText(livro);
        tela->NumFolha->setText(folha);
        tela->chkICMS->setChecked(l.icms);
        tela->chkIPI->setChecked(l.ipi);
        tela->chkST->setChecked(l.st);
        tela->chkDifal->setChecked(l.difal);
    }
    // Prints the ticked books, each answered into a PDF file; the pages of each book in order.
    QList<QStringList> imprime(const QString& livro, const QString& folha, Livros l) {
        preenche(livro, folha, l);
        ui::TestScript script;
        // One answer is queued for each ticked book, in the order the screen is expected to print
        // them; that order alone ties a file to its book. The returned list therefore has no entry
        // for an unticked book: with only ICMS and ST ticked, ST is at index 1.
        QStringList arquivos;
        for (bool marcado : {l.icms, l.ipi, l.st, l.difal})
            if (marcado)
                arquivos << imprimeEmPdf(script);
        tela->B_Imprime->click();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        // An answer left over means a ticked book never asked where to print, and its file would
        // be missing or belong to another book.
        EXPECT_EQ(script.unusedAnswers(), 0);
        QList<QStringList> livros;
        for (const QString& a : arquivos)
            livros << paginas(a);
        return livros;
    }
    // "livro/folha" of each page, as its header prints them.
    static QStringList numeracao(const QStringList& paginasDoLivro) {
        // Takes book and page as printed, with their leading zeros: "Livro: 001 Folha: 007" gives
        // "001/007".
        static const QRegularExpression re(QStringLiteral("Livro:\\s*(\\S+)\\s+Folha:\\s*(\\S+)"));
        QStringList r;
        for (const QString& p : paginasDoLivro) {
            const QRegularExpressionMatch m = re.match(p);
            // A page without the header still gets an entry, so the list keeps one element per
            // page and a comparison shows which page lacks it.
            r << (m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QStringLiteral("?"));
        }
        return r;
    }
    // The amount printed at the end of the first line that starts with the label, from the given page on.
    static QString valorDaLinha(const QStringList& paginasDoLivro, const QString& rotulo, int desde = 0) {
        // The label must be followed by two spaces or fill the line, so "Valor" doesn't match a
        // longer label that begins with the same word. The amount is the line's last word; a line
        // with the label alone gives the label's own last word instead. The starting page must be
        // zero or more, so paginaCom's -1 is not valid here.
        for (int i = desde; i < paginasDoLivro.size(); ++i)
            for (const QString& linha : paginasDoLivro[i].split(QLatin1Char('\n')))
                if (linha.trimmed().startsWith(rotulo + QLatin1String("  ")) || linha.trimmed() == rotulo)
                    return linha.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts).constLast();
        // No amount can look like this, so a test may also expect it to prove that a line is
        // absent.
        return QStringLiteral("<sem linha>");
    }
    // Gives the zero-based index of the first page with the text, or -1. A caller that goes on to
    // index the list or search from that page needs an index that was found.
    static int paginaCom(const QStringList& paginasDoLivro, const QString& texto) {
        for (int i = 0; i < paginasDoLivro.size(); ++i)
            if (paginasDoLivro[i].contains(texto))
                return i;
        return -1;
    }
    // Computes the expected figure by running one of the screen's queries and adding up a column,
    // optionally for one state only. The parameters are fixed to company 1, period 1 and January
    // 2023, so the result matches a book printed after periodo(1) and no other.
    QString resumo(const char* sql, const QString& campo, const QString& filtro = QString()) {
        db::Query q;
        q.sql().setText(QString::fromUtf8(sql));
        // The queries don't share one set of parameters, so each is looked up first and set only
        // where the query has it.
        for (const QString& p : {QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_FINAL")})
            if (q.params().find(p))
                q.paramByName(p).setAsDate(p == QLatin1String("DATA_INICIAL") ? QDate(2023, 1, 1)
                                                                              : QDate(2023, 1, 31));
        for (const QString& p : {QStringLiteral("CODIGO_EMPRESA")})
            if (q.params().find(p))
                q.paramByName(p).setAsFloat(1);
        for (const QString& p : {QStringLiteral("ID_APURACAO"), QStringLiteral("p_id_apuracao_icms")})
            if (q.params().find(p))
                q.paramByName(p).setAsFloat(1);
        q.open();
        double total = 0;
        // The UF column is read only when a state is asked for, which lets queries without that
        // column go through the same loop.
        for (q.first(); !q.eof(); q.next())
            if (filtro.isEmpty() || q.fieldByName(QStringLiteral("UF")).asString() == filtro)
                total += q.fieldByName(campo).asFloat();
        // Uses the screen's formatter, so the sum can be compared directly with the printed text.
        // No rows give the text of zero.
        return TF_Apuracao_icms_ipi::FormataValor(total);
    }
};

// The titles of the ICMS book's CFOP table fit their columns: the report cuts a text at its column's edges,
// so no title's ink may reach them ("IMPOSTO CREDITADO" has a column of about 19 mm).
TEST_F(LivroTest, TheCfopTableTitlesFitTheirColumns) {
    periodo(1);
    ASSERT_EQ(imprime(QStringLiteral("1"), QStringLiteral("2"), {true, false, false, false}).size(), 1);
    // imprime returns only the page texts, so the file is found again by the name given to the
    // first print of the test.
    const QString arquivo = pasta.filePath(QStringLiteral("impresso1.pdf"));
    // The title line: where pdftotext finds its first word, in points.
    QProcess caixas;
    // Option -bbox lists each word with its box, measured in points from the top of the page; -f
    // and -l keep it to page 1 and the final "-" sends it to standard output.
    caixas.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("1"), arquivo, QStringLiteral("-")});
    caixas.waitForFinished(30000);
    static const QRegularExpression palavra(
        QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">CODIFICAÇÃO<"));
    const QRegularExpressionMatch m = palavra.match(QString::fromUtf8(caixas.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch());
    constexpr double dpi = 300;
    // A point is 1/72 inch: yMin 72 becomes pixel row 300 at 300 dpi. The bottom gets one row more
    // because int() cuts the fraction off.
    const int topo = int(m.captured(1).toDouble() / 72 * dpi);
    const int base = int(m.captured(2).toDouble() / 72 * dpi) + 1;
    // Draws the same page at the same resolution the rows were computed for. With -singlefile no
    // page number is added to the name, so the image is pagina.png.
    QProcess imagem;
    imagem.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), QStringLiteral("-singlefile"), arquivo,
                                              pasta.filePath(QStringLiteral("pagina"))});
    imagem.waitForFinished(30000);
    const QImage pagina(pasta.filePath(QStringLiteral("pagina.png")));
    ASSERT_FALSE(pagina.isNull());
    // Millimetres to pixels: the 6.35 mm margin is 75 pixels at 300 dpi.
    const auto px = [&](double mm) { return int(mm / 25.4 * dpi); };
    // Looks down one pixel column, within the height of the title line, for anything darker than
    // mid-grey, so the faint rim of smoothed letters doesn't count.
    const auto tinta = [&](int x) {
        for (int y = topo; y <= base; ++y)
            if (qGray(pagina.pixel(x, y)) < 128)
                return true;
        return false;
    };
    // The eight amount columns after the 38 mm of the code, inside the 6.35 mm margin.
    const double largura = (210 - 2 * 6.35 - 38) / 8;
    // A column is (210 - 12.7 - 38) / 8 = 19.91 mm wide. The first runs from 44.35 mm to 63.76 mm
    // once the half millimetre is taken off, so pixel columns 524 and 752 are examined. A title
    // too wide for its column is cut there and leaves ink on them.
    for (int i = 0; i < 8; ++i) {
        const double esquerda = 6.35 + 38 + i * largura;
        const double direita = esquerda + largura - 0.5;
        EXPECT_FALSE(tinta(px(esquerda) + 1)) << "column " << i + 1 << ", left edge";
        EXPECT_FALSE(tinta(px(direita) - 1)) << "column " << i + 1 << ", right edge";
    }
}

TEST_F(LivroTest, PagesAreNumberedFromTheFirstPageAndRunOnIntoTheNextBook) {
    // paginasPorLivro is the number of pages at which a book is full, with 0 for no limit, and
    // paginaInicial is the page on which the following book starts.
    struct Caso {
        const char* nome;
        int paginasPorLivro;
        int paginaInicial;
        const char* folha;
        Livros livros;
        QList<QStringList> esperado;
    };
    // With the adjustments each book has four pages. In the last case a book holds 4 pages and
    // restarts at 2: ICMS takes 3 and 4 of book 1, then 2 and 3 of book 2; IPI carries on at page
    // 4 of book 2 and needs book 3 for its other three.
    const Caso casos[] = {
        {"pages count on without a book size",
         0,
         0,
         "7",
         {true, true, false, false},
         {{"001/007", "001/008", "001/009", "001/010"}, {"001/011", "001/012", "001/013", "001/014"}}},
        {"a full book starts the next one at page 2",
         50,
         2,
         "49",
         {true, false, false, false},
         {{"001/049", "001/050", "002/002", "002/003"}}},
        {"the IPI book goes on in the book the ICMS book ended with",
         4,
         2,
         "3",
         {true, true, false, false},
         {{"001/003", "001/004", "002/002", "002/003"}, {"002/004", "003/002", "003/003", "003/004"}}},
    };
    sql(QString::fromUtf8(Ajustes));
    periodo(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The settings change between prints while the screen stays the same, so each print has to
        // go by the current values and not by those from when the screen was built.
        sqlAdmin(QStringLiteral("UPDATE korva.config_korva SET numero_pagina_livro_entrada = %1, "
                           "pagina_inicial_livro_entrada = %2")
                .arg(c.paginasPorLivro)
                .arg(c.paginaInicial));
        const QList<QStringList> livros =
            imprime(QStringLiteral("1"), QString::fromLatin1(c.folha), c.livros);
        // The sizes must agree before the loop, which indexes both lists with the same number.
        ASSERT_EQ(livros.size(), c.esperado.size());
        for (int i = 0; i < livros.size(); ++i)
            EXPECT_EQ(numeracao(livros[i]), c.esperado[i]);
    }
}

TEST_F(LivroTest, EachSectionPrintsTheFiguresOfTheSummaries) {
    sql(QString::fromUtf8(Ajustes));
    // The ST and DIFAL assessments run at the end of Ajustes must have produced rows, or the
    // checks by state further down would have no state to look for.
    ASSERT_GT(
        valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 1"))
            .toInt(),
        0);
    ASSERT_GT(valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_difal "
                                   "WHERE id_apuracao_icms = 1 AND origem = 'D'"))
                  .toInt(),
              0);
    periodo(1);
    // A fixed date whose day and month differ, so that 06/05/2024 on the page also proves the day
    // comes first.
    const QDate hoje = QDate(2024, 5, 6);
    tela->dtedtImpressao->setDate(hoje);
    const QList<QStringList> livros =
        imprime(QStringLiteral("1"), QStringLiteral("2"), {true, true, true, true});
    // The positions used from here on, 0 to 3 for ICMS, IPI, ST and DIFAL, hold only when the four
    // books were printed.
    ASSERT_EQ(livros.size(), 4);
    const QStringList& icms = livros[0];
    const QStringList& ipi = livros[1];

    // One printed line and where its figure comes from: the label is searched in the book named by
    // livro, and campo is the column summed from consulta.
    struct Linha {
        const char* livro;
        const char* rotulo;
        const char* consulta; // QryResumo, the CFOP grids, Q_ResumoIcmsST or Q_ResumoDIFAL
        const char* campo;
    };
    using namespace resumo_apuracao;
    // "Valor" and "Imposto a Recolher" expect the same column, because the ICMS book prints the
    // tax due in two places.
    const Linha linhas[] = {
        {"ICMS", "Por Saídas com Débito do Imposto", QryResumo, "VALOR_IMPOSTO_ICMS_DEBITO"},
        {"ICMS", "Outros Débitos", QryResumo, "OUTROS_DEBITOS_ICMS"},
        {"ICMS", "Estorno de Créditos", QryResumo, "ESTORNOS_CREDITO_ICMS"},
        {"ICMS", "Por entradas com Crédito do Imposto", QryResumo, "VALOR_IMPOSTO_ICMS_CREDITO"},
        {"ICMS", "Outros Créditos", QryResumo, "OUTROS_CREDITO_ICMS"},
        {"ICMS", "Estorno de Débitos", QryResumo, "ESTORNOS_DEBITO_ICMS"},
        {"ICMS", "Subtotal", QryResumo, "SUBTOTAL_ICMS"},
        {"ICMS", "Saldo Devedor", QryResumo, "SALDO_DEVEDOR_ICMS"},
        {"ICMS", "Deduções", QryResumo, "DEDUCAO_ICMS"},
        {"ICMS", "Imposto a Recolher", QryResumo, "IMPOSTO_RECOLHER_ICMS"},
        {"ICMS", "Saldo Credor a Transportar para o Período Seguinte", QryResumo,
         "SALDOCR_TRANS_SEGUINTE_ICMS"},
        {"ICMS", "Valor", QryResumo, "IMPOSTO_RECOLHER_ICMS"},
        {"IPI", "Por Saídas com Débito do Imposto", QryResumo, "VALOR_IMPOSTO_IPI_DEBITO"},
        {"IPI", "Outros Débitos", QryResumo, "OUTROS_DEBITOS_IPI"},
        {"IPI", "Outros Créditos", QryResumo, "OUTROS_CREDITO_IPI"},
        {"IPI", "Imposto a Recolher", QryResumo, "IMPOSTO_RECOLHER_IPI"},
        {"IPI", "Saldo Credor a Transportar para o Período Seguinte", QryResumo,
         "SALDOCR_TRANS_SEGUINTE_IPI"},
    };
    // The assessment starts on the page with this heading. Searching from there keeps the CFOP
    // pages before it from supplying a line with the same label.
    const int apuracaoIcms = paginaCom(icms, QStringLiteral("DÉBITO DO IMPOSTO"));
    const int apuracaoIpi = paginaCom(ipi, QStringLiteral("DÉBITO DO IMPOSTO"));
    ASSERT_GE(apuracaoIcms, 0);
    ASSERT_GE(apuracaoIpi, 0);
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.livro) + " " + l.rotulo);
        // Compared as text, since == on two const char* would compare addresses.
        const bool ehIcms = QLatin1String(l.livro) == QLatin1String("ICMS");
        EXPECT_EQ(valorDaLinha(ehIcms ? icms : ipi, QString::fromUtf8(l.rotulo),
                               ehIcms ? apuracaoIcms : apuracaoIpi),
                  resumo(l.consulta, QString::fromLatin1(l.campo)));
    }

    // The CFOP summaries' totals are the sums of the detail screen's CFOP grids.
    const QString totalEntradas = icms[paginaCom(icms, QStringLiteral("ENTRADAS"))];
    const QString totalSaidas = icms[paginaCom(icms, QStringLiteral("SAÍDAS"))];
    // Returns the amounts of the totals line without the word itself: "TOTAIS 10,00 8,00 1,44"
    // gives 10,00 at position 0 and 1,44 at position 2. Read with value(), a missing line or
    // amount gives an empty text and a failed comparison, not an index out of range.
    const auto totais = [](const QString& pagina) {
        for (const QString& linha : pagina.split(QLatin1Char('\n')))
            if (linha.trimmed().startsWith(QLatin1String("TOTAIS")))
                return linha.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
        return QStringList();
    };
    EXPECT_EQ(totais(totalEntradas).value(0), resumo(Q_CFOP_ENTRADA, QStringLiteral("VALOR_CONTABIL")));
    EXPECT_EQ(totais(totalEntradas).value(2), resumo(Q_CFOP_ENTRADA, QStringLiteral("VALOR_ICMS")));
    EXPECT_EQ(totais(totalSaidas).value(0), resumo(Q_CFOP_SAIDA, QStringLiteral("VALOR_CONTABIL")));
    EXPECT_EQ(totais(totalSaidas).value(2), resumo(Q_CFOP_SAIDA, QStringLiteral("VALOR_ICMS")));

    // One section per state in the ST and DIFAL books, with that state's figures.
    struct Estado {
        int livro;
        const char* titulo;
        const char* consulta;
        const char* rotulo;
        const char* campo;
    };
    // Each entry is checked once per state. The %1 in the title takes the state's code, which
    // makes the heading unique to that state's section.
    const Estado estados[] = {
        {2, "Registro de Apuração do ICMS ST (%1)", Q_ResumoIcmsST, "Por Saídas com Débito do Imposto",
         "VALOR_IMPOSTO_ICMS_DEBITO"},
        {2, "Registro de Apuração do ICMS ST (%1)", Q_ResumoIcmsST, "Saldo Devedor", "SALDO_DEVEDOR_ICMS"},
        {2, "Registro de Apuração do ICMS ST (%1)", Q_ResumoIcmsST, "Devolução de Notas de Saída",
         "DEVOLUCAO_ICMS"},
        {3, "Registro de Apuração do DIFAL (%1)", Q_ResumoDIFAL, "Por Saídas com Débito do Imposto",
         "VALOR_IMPOSTO_DIFAL_DEBITO"},
        {3, "Registro de Apuração do DIFAL (%1)", Q_ResumoDIFAL, "Imposto a Recolher",
         "IMPOSTO_RECOLHER_DIFAL"},
        {3, "Registro de Apuração do DIFAL (%1)", Q_ResumoDIFAL,
         "Saldo Credor a Transportar para o Período Seguinte", "SALDOCR_TRANS_SEGUINTE_DIFAL"},
    };
    for (const Estado& e : estados) {
        const QString tabela =
            e.livro == 2 ? QStringLiteral("apuracao_icms_st") : QStringLiteral("apuracao_difal");
        // The states come from the assessed rows themselves. For DIFAL only rows with origin 'D'
        // count, the same condition checked at the start of the test.
        const QStringList ufs =
            valor(QStringLiteral(
                      "SELECT string_agg(uf, ',' ORDER BY uf) FROM korva_fis.%1 WHERE id_apuracao_icms = 1%2")
                      .arg(tabela, e.livro == 3 ? QStringLiteral(" AND origem = 'D'") : QString()))
                .split(QLatin1Char(','));
        for (const QString& uf : ufs) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(uf, QString::fromUtf8(e.rotulo)).toStdString());
            // The lookup starts on the page with this state's heading, because the other states'
            // sections repeat the same labels.
            const int pagina = paginaCom(livros[e.livro], QString::fromUtf8(e.titulo).arg(uf));
            ASSERT_GE(pagina, 0);
            EXPECT_EQ(valorDaLinha(livros[e.livro], QString::fromUtf8(e.rotulo), pagina),
                      resumo(e.consulta, QString::fromLatin1(e.campo), uf));
        }
    }
    // The line of returns of exit notes is the ST and DIFAL books' own; the DIFAL rows carry no returns.
    const QString devolucao = QStringLiteral("Devolução de Notas de Saída");
    EXPECT_EQ(valorDaLinha(icms, devolucao, apuracaoIcms), QStringLiteral("<sem linha>"));
    EXPECT_EQ(valorDaLinha(ipi, devolucao, apuracaoIpi), QStringLiteral("<sem linha>"));
    const int difal = paginaCom(livros[3], QStringLiteral("Registro de Apuração do DIFAL ("));
    ASSERT_GE(difal, 0);
    // Here the line is printed with a zero, unlike in the ICMS and IPI books, where it is absent
    // altogether.
    EXPECT_EQ(valorDaLinha(livros[3], devolucao, difal), TF_Apuracao_icms_ipi::FormataValor(0));
    EXPECT_TRUE(icms.constLast().contains(QStringLiteral("OBSERVAÇÕES")));
    // 222.22 is the second adjustment inserted by Ajustes, printed with a decimal comma.
    EXPECT_TRUE(icms.constLast().contains(QStringLiteral("222,22")));
    EXPECT_TRUE(icms[apuracaoIcms].contains(QStringLiteral("06/05/2024")));

    // Only the variable's presence counts; even an empty value keeps the folder.
    if (qEnvironmentVariableIsSet("KORVA_LIVRO_PDF")) {
        // Keeps the books for a look at them.
        pasta.setAutoRemove(false);
        std::cout << "books in " << pasta.path().toStdString() << std::endl;
    }
}

TEST_F(LivroTest, PreviousCreditIsTheCarriedCreditOfTheMonthBefore) {
    // preparo is the SQL run before the case, periodo and inicio say which period is printed, and
    // esperado is the previous credit as the page shows it.
    struct Caso {
        const char* nome;
        const char* preparo;
        int periodo;
        QDate inicio;
        const char* esperado;
    };
    // February's second half is a partial period of February, after a partial period of its first half (in
    // place of the demo's partial of the same days).
    const Caso casos[] = {
        {"the principal period of the month before",
         "UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 500.25 WHERE id_apuracao_icms = 1", 2,
         QDate(2023, 2, 1), "500,25"},
        {"a partial period takes the partial before it in its month",
         "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms IN (SELECT id_apuracao_icms_parcial "
         "FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_principal = 2); "
         "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, data_inicial, data_final, "
         "saldo_credor_transportar) VALUES (11, 1, '2023-02-01', '2023-02-14', 70), "
         "(12, 1, '2023-02-15', '2023-02-28', 0); "
         "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
         "id_apuracao_icms_principal) VALUES (11, 2), (12, 2); "
         "UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 9 WHERE id_apuracao_icms = 2",
         12, QDate(2023, 2, 15), "70,00"},
        {"no period starts a month before", "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1",
         2, QDate(2023, 2, 1), "0,00"},
    };
    // The cases build on each other, as the database isn't reset between them. In the second,
    // period 1 still carries 500.25 and period 2 carries 9, so 70,00 can only come from partial
    // 11. In the third, period 1 is gone and the 70 of that partial must not be taken for a
    // monthly period.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QString::fromUtf8(c.preparo));
        // Set one by one because periodo(12) would mean December; here 12 is the partial that
        // starts on 15 February. The three cases end on 28 February.
        tela->setCodigoEmpresa(1);
        tela->setCodigoApuracao(c.periodo);
        tela->setDataInicial(c.inicio);
        tela->setDataFinal(QDate(2023, 2, 28));
        const QList<QStringList> livros =
            imprime(QStringLiteral("1"), QStringLiteral("2"), {true, false, false, false});
        ASSERT_EQ(livros.size(), 1);
        const int pagina = paginaCom(livros[0], QStringLiteral("DÉBITO DO IMPOSTO"));
        EXPECT_EQ(valorDaLinha(livros[0], QStringLiteral("Saldo Credor do Período Anterior"), pagina),
                  QString::fromUtf8(c.esperado));
    }
}

TEST_F(LivroTest, APeriodWithoutAdjustmentsHasNoObservationsPage) {
    // February without the demo's partial period, whose entry the book would show.
    sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms IN (SELECT "
                       "id_apuracao_icms_parcial FROM korva_fis.relacionamento_apuracao_icms "
                       "WHERE id_apuracao_icms_principal = 2)"));
    // ... and without the demo's February adjustments (the Nova GIA's).
    sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 2"));
    // Both deletions come first, since adjustments of the month or of its partial periods would be
    // enough to bring the observations page back.
    periodo(2);
    const QList<QStringList> livros =
        imprime(QStringLiteral("1"), QStringLiteral("2"), {true, false, false, false});
    ASSERT_EQ(livros.size(), 1);
    EXPECT_EQ(paginaCom(livros[0], QStringLiteral("OBSERVAÇÕES")), -1);
    // One page fewer than the four the ICMS book has when adjustments exist.
    EXPECT_EQ(livros[0].size(), 3);
}

TEST_F(LivroTest, PreviewShowsEachTickedBookInItsOwnWindow) {
    // Without a book size the page count simply goes on, so the final page and book below depend
    // only on the pages shown.
    sqlAdmin(QStringLiteral(
        "UPDATE korva.config_korva SET numero_pagina_livro_entrada = 0, pagina_inicial_livro_entrada = 0"));
    sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms IN (SELECT "
                       "id_apuracao_icms_parcial FROM korva_fis.relacionamento_apuracao_icms "
                       "WHERE id_apuracao_icms_principal = 2)"));
    // ... and without the demo's February adjustments (the Nova GIA's).
    sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 2"));
    periodo(2);
    preenche(QStringLiteral("3"), QStringLiteral("5"), {true, false, true, false});
    ui::TestScript script;
    QList<int> paginasVistas;
    // One answer per ticked book. Each notes the page count of its preview and closes it, which
    // lets the click go on to the next book.
    for (int i = 0; i < 2; ++i)
        script.answer([&paginasVistas](QWidget* tela) {
            auto* preview = qobject_cast<TF_Preview*>(tela);
            ASSERT_NE(preview, nullptr);
            paginasVistas << preview->ppViewer1->report()->pageCount();
            preview->B_SairClick();
        });
    tela->B_Visualiza->click();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    // Three pages of the ICMS book (5 to 7), then the ST book, empty for a period without ST, on page 8.
    EXPECT_EQ(paginasVistas, (QList<int>{3, 1}));
    // The screen ends on the last page used, not on the next free one: 5 + 3 + 1 - 1 = 8. The book
    // number stays at 3 because no book got full.
    EXPECT_EQ(tela->folha, 8);
    EXPECT_EQ(tela->livro, 3);
}

TEST_F(LivroTest, LeavingThePrintDateWithNoDateInItIsRefused) {
    // 31 February has the right shape but is no date, so it is the calendar check that must refuse
    // it.
    tela->dtedtImpressao->setText(QStringLiteral("31/02/2024"));
    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    // The message is answered first and then Abort is thrown, so the answer has to be queued
    // beforehand.
    EXPECT_THROW(tela->dtedtImpressao->leave(), ui::Abort);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Data inválida."));
}

TEST_F(LivroTest, RefusesIncompleteRequestsWithTheirMessages) {
    // data tells whether a print date is filled in, and a null titulo means the message's title
    // isn't checked.
    struct Caso {
        const char* livro;
        const char* folha;
        bool data;
        Livros livros;
        const char* mensagem;
        const char* titulo;
    };
    // Each case breaks a single rule and keeps the other fields valid, so the message can only
    // come from that rule. The two limits are tested at their edge: book 0 and page 1 are refused,
    // which makes 1 and 2 the lowest values accepted.
    const Caso casos[] = {
        {"", "2", true, {true}, "Número do Livro deve ser informado.", nullptr},
        {"0", "2", true, {true}, "Número do Livro deve ser maior que 0 (zero).", nullptr},
        {"1", "", true, {true}, "Número da Folha deve ser informada.", nullptr},
        {"1", "1", true, {true}, "Número da Folha deve ser maior que 1 (um).", nullptr},
        {"1", "2", false, {true}, "Data da Impressão deve ser informada.", nullptr},
        {"1", "2", true, {}, "Informe um relatório para imprimir.", ".:: Advertência ::."},
    };
    periodo(3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        preenche(QString::fromUtf8(c.livro), QString::fromUtf8(c.folha), c.livros);
        // A default QDate is invalid and empties the field. It is set in each case because the
        // screen still holds the date of the one before.
        tela->dtedtImpressao->setDate(c.data ? QDate(2024, 1, 1) : QDate());
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        tela->B_Visualiza->click();
        EXPECT_TRUE(script.failures().isEmpty());
        // Exactly one window means the click stopped at the first message, with no second message
        // and no preview after it.
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.mensagem));
        if (c.titulo) {
            EXPECT_EQ(script.shown()[0].title, QString::fromUtf8(c.titulo));
        }
    }
}

} // namespace
