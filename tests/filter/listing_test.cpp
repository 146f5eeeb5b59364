/*
 * Runs the printed listing from grid to PDF and compares the result with fixed expectations. One
 * column table feeds the in-memory dataset, the grids built over it and the titles expected on
 * paper, so the three stay in step. Two tests call CriaRelatorio directly and inspect the header
 * and detail bands; the first of them also reads a saved PDF back. The last starts from a list
 * window's print button and answers the preview, file dialogs and message boxes through a script
 * queued beforehand, with a company row and its logo stored in the test database.
 */
#include "framework/C_EntryGrid5.h"
#include "framework/U_Listagem5.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/report/ReportTestSupport.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

using ui::ModalResult;

namespace {

// Columns of the listed rows: name, kind and the title the grids give them.
struct Coluna {
    // ASCII only, since it is turned into a string as Latin-1; it is both the dataset's field name
    // and the name the grid columns bind to.
    const char* campo;
    db::FieldCategory categoria;
    // Holds accented text, so it has to be read with fromUtf8; reading it as Latin-1 would garble
    // titles such as "Código".
    const char* titulo;
};
// The order matters: tests take the first columns by index and pair them with widths, and they
// hide the column at index 1, NOME. Reordering the entries changes what the expected lists mean.
const Coluna kColunas[] = {
    {"CODIGO", db::FieldCategory::Integer, "Código"},   {"NOME", db::FieldCategory::String, "Razão Social"},
    {"VALOR", db::FieldCategory::Float, "Valor Total"}, {"EMISSAO", db::FieldCategory::Date, "Data Emissão"},
    {"CIDADE", db::FieldCategory::String, "Município"}, {"UF", db::FieldCategory::String, "Estado"},
};

// Builds an open dataset of numbered rows and hands its ownership to the caller, who must keep it
// alive as long as a data source points at it. Row 3, for example, has code 3, name "Empresa 3
// Ltda" and value 3000.75, so a test can recognise a row in the PDF by its number.
std::unique_ptr<db::Dataset> linhas(int quantas) {
    auto ds = std::make_unique<db::Dataset>();
    for (const Coluna& c : kColunas)
        ds->addField(QLatin1String(c.campo), c.categoria, 40);
    ds->open();
    for (int i = 1; i <= quantas; ++i) {
        ds->append();
        ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(i);
        ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Empresa %1 Ltda").arg(i));
        ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(i * 1000.25);
        // The remainder keeps the day between 1 and 28, valid in any month: row 1 gets day 2, row
        // 27 day 28, and row 28 wraps to day 1.
        ds->fieldByName(QStringLiteral("EMISSAO")).setAsDate(QDate(2024, 3, i % 28 + 1));
        ds->fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("Cuiabá"));
        ds->fieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("MT"));
        ds->post();
    }
    // Appending leaves the cursor at the last row, so it is put back to the start before the
    // dataset is handed out.
    ds->first();
    return ds;
}

// The titles of the listing's column header, in order.
QStringList titulos(const TF_Listagem5& r) {
    QStringList lista;
    // The cast gives null for elements that are not labels, so anything else placed in the header
    // band is skipped rather than failing the test.
    for (report::Element* e : r.ColumnHeaderBand1->elements())
        if (auto* rotulo = qobject_cast<report::Label*>(e))
            lista << rotulo->text();
    return lista;
}

// A grid's widths decide the page: portrait while the columns fit 718 units, landscape (with the footer's
// date and page moved 328 units right) when they pass it, and a column that passes the landscape band is
// left out.
TEST(ListagemTest, ColumnsFitThePageTurnItOrAreLeftOut) {
    struct Caso {
        const char* nome;
        QList<int> larguras; // of the first columns of kColunas
        report::Orientation orientacao;
        QStringList listados;
        QStringList ausentes;
    };
    // The first two cases straddle the limit: 100 + 300 + 150 + 168 is 718 and stays portrait,
    // while 169 in the last place makes 719 and turns the page. In the third, three columns reach
    // 900; the 200 would make 1100 and is dropped, the 140 makes 1040 and still fits, and the 150
    // would make 1190 and is dropped. A column left out therefore uses no width and does not stop
    // later ones.
    const Caso casos[] = {
        {"exactly the portrait band",
         {100, 300, 150, 168},
         report::Orientation::Portrait,
         {"Código", "Razão Social", "Valor Total", "Data Emissão"},
         {}},
        {"one unit more",
         {100, 300, 150, 169},
         report::Orientation::Landscape,
         {"Código", "Razão Social", "Valor Total", "Data Emissão"},
         {}},
        {"past the landscape band",
         {300, 300, 300, 200, 140, 150},
         report::Orientation::Landscape,
         {"Código", "Razão Social", "Valor Total", "Município"},
         {"Data Emissão", "Estado"}},
    };
    QTemporaryDir pasta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto dados = linhas(3);
        ui::DataSource fonte(nullptr, dados.get());
        ui::DataGrid grade;
        grade.setDataSource(&fonte);
        for (int i = 0; i < c.larguras.size(); ++i)
            grade.addColumn(QLatin1String(kColunas[i].campo), QString::fromUtf8(kColunas[i].titulo),
                            c.larguras[i]);

        TF_Listagem5 relatorio;
        // Read before CriaRelatorio, which may move the footer; afterwards the portrait position
        // could no longer be told from the shifted one.
        const double rodapeRetrato = relatorio.QRLabel5->left();
        relatorio.CriaRelatorio(&grade);
        relatorio.QRLabel1->setText(QStringLiteral("Listagem Teste"));
        EXPECT_EQ(relatorio.page().orientation, c.orientacao);
        EXPECT_EQ(titulos(relatorio), c.listados);
        // The shift is given in the grid's units while element positions are in millimetres, hence
        // the conversion factor.
        const double deslocamento = c.orientacao == report::Orientation::Landscape ? 328 * kMmPorUnidade : 0;
        EXPECT_NEAR(relatorio.QRLabel5->left(), rodapeRetrato + deslocamento, 1e-9);
        // Checks the real geometry as well as the titles; the tiny allowance absorbs
        // floating-point rounding for a column that ends exactly on the band's edge.
        for (report::Element* e : relatorio.DetailBand1->elements())
            EXPECT_LE(e->right(), relatorio.DetailBand1->width() + 1e-9);

        const QString arquivo = pasta.filePath(QStringLiteral("listagem.pdf"));
        relatorio.SalvaPDF(arquivo);
        const QStringList paginas = pdfPages(arquivo);
        // A fatal assertion, because the checks below index the first page and would read past the
        // list if the PDF had none.
        ASSERT_EQ(paginas.size(), 1);
        for (const QString& titulo : c.listados)
            EXPECT_TRUE(pageHas(paginas[0], titulo)) << titulo.toStdString();
        for (const QString& titulo : c.ausentes)
            EXPECT_FALSE(pageHas(paginas[0], titulo)) << titulo.toStdString();
        EXPECT_TRUE(pageHas(paginas[0], QStringLiteral("Empresa 3 Ltda")));
        EXPECT_TRUE(pageHas(paginas[0], QStringLiteral("Listagem Teste")));
        const bool deitada = c.orientacao == report::Orientation::Landscape;
        // Page sizes are compared as text in points, width first, so the same A4 sheet reads
        // differently when turned.
        EXPECT_EQ(pdfPageSize(arquivo).contains(deitada ? QStringLiteral("842 x 595")
                                                        : QStringLiteral("595 x 842")),
                  true)
            << pdfPageSize(arquivo).toStdString();
    }
}

// Which columns each kind of grid lists and how it aligns them: a data grid and a plain table view list
// their hidden columns too, a banded view only its visible ones; a data grid aligns numbers right, the
// grid suite's views numbers, texts and dates.
TEST(ListagemTest, ColumnsAndAlignmentByGridKind) {
    enum Tipo { Grade, Tabela, Bandas };
    struct Caso {
        const char* nome;
        Tipo tipo;
        QStringList titulos;
        QList<report::Align> alinhamentos;
    };
    const auto D = report::Align::Right;
    const auto E = report::Align::Left;
    // NOME, "Razão Social", is the hidden column in each case. The first two still expect it and
    // the banded view does not, which is why that row has only three alignments.
    const Caso casos[] = {
        {"data grid", Grade, {"Código", "Razão Social", "Valor Total", "Data Emissão"}, {D, E, D, E}},
        {"table view", Tabela, {"Código", "Razão Social", "Valor Total", "Data Emissão"}, {D, D, D, D}},
        {"banded view", Bandas, {"Código", "Valor Total", "Data Emissão"}, {D, D, D}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto dados = linhas(2);
        ui::DataSource fonte(nullptr, dados.get());
        ui::DataGrid grade;
        ui::GridView suite;
        // The pointer keeps the base type for both kinds of view, so the setup below is shared and
        // only the final call has to tell them apart.
        ui::GridTableView* vista = c.tipo == Bandas ? new ui::GridBandedTableView : new ui::GridTableView;
        suite.addView(vista);
        TF_Listagem5 relatorio;
        if (c.tipo == Grade) {
            grade.setDataSource(&fonte);
            for (int i = 0; i < 4; ++i)
                grade.addColumn(QLatin1String(kColunas[i].campo), QString::fromUtf8(kColunas[i].titulo), 120);
            grade.column(1)->setVisible(false);
            relatorio.CriaRelatorio(&grade);
        } else {
            vista->setDataSource(&fonte);
            for (int i = 0; i < 4; ++i)
                vista
                    ->createColumn(QString(), QLatin1String(kColunas[i].campo),
                                   QString::fromUtf8(kColunas[i].titulo))
                    ->setWidth(120);
            vista->column(1)->setVisible(false);
            // Overloads are picked from the pointer's static type, which is the plain table view
            // here. Without the cast the banded view would be passed as a plain one.
            if (c.tipo == Bandas)
                relatorio.CriaRelatorio(static_cast<ui::GridBandedTableView*>(vista));
            else
                relatorio.CriaRelatorio(vista);
        }
        EXPECT_EQ(titulos(relatorio), c.titulos);
        QList<report::Align> alinhamentos;
        double esquerda = 0;
        for (report::Element* e : relatorio.DetailBand1->elements()) {
            auto* campo = qobject_cast<report::DataField*>(e);
            // Stops at an element that is not a data field, since the lines below dereference the
            // cast's result.
            ASSERT_NE(campo, nullptr);
            alinhamentos << campo->alignment();
            EXPECT_GE(campo->left(), esquerda) << "each column follows the previous one";
            EXPECT_GT(campo->width(), 0);
            // The right edge becomes the lower bound for the next column, so an overlap or a
            // swapped order fails while a gap between columns is accepted.
            esquerda = campo->right();
        }
        EXPECT_EQ(alinhamentos, c.alinhamentos);
    }

    // A grid without data gives a listing without columns.
    ui::DataGrid semDados;
    // The column is visible and narrow enough to fit, so the missing data source alone accounts
    // for the empty bands.
    semDados.addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 100);
    TF_Listagem5 vazio;
    vazio.CriaRelatorio(&semDados);
    EXPECT_TRUE(vazio.ColumnHeaderBand1->elements().isEmpty());
    EXPECT_TRUE(vazio.DetailBand1->elements().isEmpty());
}

// A list of rows of its own, printed from its data grid.
class ListaImpressa : public TF_EntryGrid5 {
public:
    explicit ListaImpressa(db::Dataset* dados) : TF_EntryGrid5(nullptr), fonte(nullptr, dados) {
        // The caption becomes part of the printed title: "Empresas" is expected as "Listagem
        // Empresas".
        setWindowTitle(QStringLiteral("Empresas"));
        auto* layout = new QVBoxLayout(clientArea());
        auto* grade = new ui::DataGrid(clientArea());
        grade->setDataSource(&fonte);
        // Six columns of 150 add up to 900, more than the 718 of a portrait page, so this list
        // prints in landscape.
        for (const Coluna& c : kColunas)
            grade->addColumn(QLatin1String(c.campo), QString::fromUtf8(c.titulo), 150);
        layout->addWidget(grade);
        // Hands the grid to the inherited member, so that the base form works with the one built
        // here.
        Grid = grade;
    }
    ui::DataSource fonte;
};

// Draws a 120 by 60 logo in memory and returns it encoded as PNG. The size is what the preview
// test later looks for in the report's image, so the two must change together.
QByteArray logotipoPng() {
    QImage imagem(120, 60, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the fill gives the margin around the rectangle a known
    // colour.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.fillRect(10, 10, 100, 40, QColor(10, 36, 106));
    // Painting has to be finished before the image is encoded.
    pintor.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

// The list's Print: the listing of its grid titled "Listagem " and the list's caption, previewed on the
// whole page with the company's logo, and saved to PDF from the preview; an existing file is replaced
// only when the user says so.
TEST(ListagemTest, ListPrintsItsGridThroughThePreviewIntoAPdf) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    const QByteArray png = logotipoPng();
    const char* valores[] = {png.constData()};
    const int tamanhos[] = {int(png.size())};
    // Format 1 sends the parameter as binary, so the explicit length counts; a PNG contains zero
    // bytes and would be cut short if passed as a text string.
    const int formatos[] = {1};
    // The upsert lets the test run whether or not company 901 is already there; on a conflict only
    // the logo is replaced.
    PGresult* r = PQexecParams(c,
                               "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, logotipo) "
                               "VALUES (901, 'EMPRESA TESTE', $1) "
                               "ON CONFLICT (codigo_empresa) DO UPDATE SET logotipo = EXCLUDED.logotipo",
                               1, nullptr, valores, tamanhos, formatos, 0);
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
    testDb.grantCompanies({901});
    // Selects the company on the very connection that the Database object adopts next, so the
    // application code runs in that session.
    pgExec(c, "SELECT pkg_korva.set_empresa(901)");
    db::Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(c);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("empresas.pdf"));
    {
        // The inner scope closes the file, which flushes the old content to disk before the
        // listing is saved over the same path.
        QFile antigo(arquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    // Sixty rows are enough to spill onto a second page, which the page count and the last-page
    // checks rely on.
    const auto dados = linhas(60);
    ListaImpressa lista(dados.get());

    ui::TestScript script;
    const auto escolheArquivo = [&](QWidget* tela) {
        auto* dialogo = qobject_cast<QFileDialog*>(tela);
        ASSERT_NE(dialogo, nullptr);
        dialogo->selectFile(arquivo);
        // QFileDialog's accept is protected, so it is reached through the meta-object system; the
        // direct connection runs it before the handler returns.
        QMetaObject::invokeMethod(dialogo, "accept", Qt::DirectConnection);
    };
    QString conteudoAposNao;
    // Answers are queued before the click because printing blocks while its windows are open. The
    // first one handles the preview, and its two clicks on save use up the others in order: file
    // dialog and No for the first, file dialog and Yes for the second. Adding or moving an answer
    // shifts all that follow.
    script.answer(
        [&](QWidget* tela) {
            auto* preview = qobject_cast<TF_Preview*>(tela);
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(F_Preview.get(), preview);
            EXPECT_EQ(preview->ppViewer1->zoomSetting(), report::ReportViewer::Zoom::WholePage);
            auto* relatorio = qobject_cast<TF_Listagem5*>(preview->ppViewer1->report());
            ASSERT_NE(relatorio, nullptr);
            EXPECT_EQ(relatorio->QRLabel1->text(), QStringLiteral("Listagem Empresas"));
            EXPECT_EQ(relatorio->QRImage1Tag, 1);
            EXPECT_EQ(relatorio->QRImage1->picture().size(), QSize(120, 60));
            auto* salva = preview->findChild<ui::SpeedButton*>(QStringLiteral("B_SalvaPDF"));
            ASSERT_NE(salva, nullptr);
            salva->click(); // declined: the old file stays
            QFile lido(arquivo);
            ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
            // Kept in a variable outside the handler and compared after printing; at this moment
            // the second save has not yet run.
            conteudoAposNao = QString::fromLatin1(lido.readAll());
            salva->click();
        },
        ModalResult::Cancel);
    script.answer(escolheArquivo, ModalResult::Cancel);
    script.answer(ModalResult::No);
    script.answer(escolheArquivo, ModalResult::Cancel);
    script.answer(ModalResult::Yes);
    lista.B_PrintClick();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    // The global pointer held the preview while it was open and must be empty again once printing
    // returns.
    EXPECT_EQ(F_Preview.get(), nullptr);
    EXPECT_EQ(conteudoAposNao, QStringLiteral("antigo"));
    const QStringList perguntas = {QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                                   QStringLiteral("Arquivo já existe. Deseja substituí-lo?")};
    QStringList caixas;
    // The script records screens as well as message boxes; leaving the screens out reduces the
    // list to the questions asked, one for each save.
    for (const ui::TestScript::Shown& s : script.shown())
        if (!s.isScreen)
            caixas << s.text;
    EXPECT_EQ(caixas, perguntas);

    const QStringList paginas = pdfPages(arquivo);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(pdfPageSize(arquivo).contains(QStringLiteral("842 x 595"))) << "six columns of 150";
    // The first row's value is 1 * 1000.25 and is expected with a decimal comma and no thousands
    // separator. "Estado" is the last column's title, so finding it shows that all six fitted.
    for (const QString& texto :
         {QStringLiteral("Listagem Empresas"), QStringLiteral("Razão Social"),
          QStringLiteral("Empresa 1 Ltda"), QStringLiteral("1000,25"), QStringLiteral("Estado")})
        EXPECT_TRUE(pageHas(paginas[0], texto)) << texto.toStdString();
    EXPECT_TRUE(pageHas(paginas[1], QStringLiteral("Empresa 60 Ltda")));
    for (const QString& texto : {QStringLiteral("KORVA - Sistemas Corporativos"), QStringLiteral("Emissão:"),
                                 QStringLiteral("Página:")})
        EXPECT_TRUE(pageHas(paginas[1], texto)) << "the footer prints on the last page too";
    EXPECT_TRUE(dados->isOpen()) << "the listing never closes the list's data";
    // The connection came from testDb, so the Database object lets go of it before its own
    // destructor runs at the end of the test.
    database.dropHandle();
}

} // namespace
