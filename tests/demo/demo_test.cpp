// The ERP database of the assessment screens: layout versions, the entry and exit books, the periods' keys,
// the company functions, the inconsistent documents and the demo company every test database starts with.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/erpdb/DemoData.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Runs a query and copies its result into rows of text. A failed query is reported but does not
// stop the test: its result has no tuples, so the caller gets an empty vector, and code that
// indexes the first row relies on the query having succeeded.
std::vector<QStringList> pgRows(PGconn* c, const QString& sql) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << sql.toStdString() << ": " << PQresultErrorMessage(r);
    std::vector<QStringList> rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        QStringList row;
        // A null becomes "<null>" because PQgetvalue gives an empty string for it, which could not
        // be told from a real empty text. The CNPJ formatting cases need that difference.
        for (int j = 0; j < PQnfields(r); ++j)
            row << (PQgetisnull(r, i, j) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(r, i, j)));
        rows.push_back(row);
    }
    // The values were copied into QStrings above, so nothing in rows points into the result once
    // it is freed.
    PQclear(r);
    return rows;
}

// Takes the SQL as a QString so that queries built with arg() and plain literals go the same way.
// The caller compares the text of one value, and a query that yields no row is expected as "".
QString scalar(PGconn* c, const QString& sql) {
    return pgScalar(c, sql.toUtf8().constData());
}

void exec(PGconn* c, const QString& sql) {
    pgExec(c, sql.toUtf8().constData());
}

// Check digits of the published modulus 11 rules, written here independently of the database.
int mod11(const QString& digits, const std::vector<int>& weights) {
    // Each digit is multiplied by the weight at its own position, so weights needs at least as
    // many entries as digits, and digits must hold nothing but digits. The callers check the text
    // with allDigits first.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits[i].digitValue() * weights[size_t(i)];
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. For
    // the CPF 123.456.789-09 the first sum is 210, remainder 1, digit 0; the second is 255,
    // remainder 2, digit 9.
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

bool allDigits(const QString& s) {
    for (QChar ch : s)
        if (!ch.isDigit())
            return false;
    // An empty text has no wrong character, yet it is not a number, so it is refused here.
    return !s.isEmpty();
}

bool validCnpj(const QString& c) {
    // The length is tested before the positions 12 and 13 are read below. Punctuation makes the
    // number fail, so formatted CNPJs have to be stripped of it in the query.
    if (c.size() != 14 || !allDigits(c))
        return false;
    // The first check digit covers the 12 digits before it. The second covers 13, the first check
    // digit included, which is why its weights start one higher, at 6.
    return mod11(c.left(12), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == c[12].digitValue() &&
           mod11(c.left(13), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == c[13].digitValue();
}

bool validCpf(const QString& c) {
    // A number of eleven equal digits satisfies the arithmetic and still is no CPF. With all ones
    // the sums are 54 and 65, both with remainder 10, so both check digits come out as 1; the
    // count refuses such a number.
    if (c.size() != 11 || !allDigits(c) || c.count(c[0]) == 11)
        return false;
    return mod11(c.left(9), {10, 9, 8, 7, 6, 5, 4, 3, 2}) == c[9].digitValue() &&
           mod11(c.left(10), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == c[10].digitValue();
}

bool validAccessKey(const QString& k) {
    // An access key has 44 digits: 43 of content and the check digit at index 43.
    if (k.size() != 44 || !allDigits(k))
        return false;
    std::vector<int> weights;
    // The weights run 2 to 9 from the right and start again: index 42 gets 2, index 35 gets 9,
    // index 34 gets 2 again, and the first digit, index 0, gets 4.
    for (int i = 0; i < 43; ++i)
        weights.push_back(2 + (42 - i) % 8);
    // Beyond its own check digit, the key must carry a valid CNPJ in the 14 digits that follow the
    // state code and the year and month, at indexes 6 to 19.
    return mod11(k.left(43), weights) == k[43].digitValue() && validCnpj(k.mid(6, 14));
}

// A document of the books written straight into the tables, with `items` items of 100,00 and ICMS 12,00.
struct Document {
    // Used as the key of the invoice and of the book's note and also as the document number, so a
    // test can look for the same number in any of these columns. Item keys are built from it too.
    int id;
    int tipo; // 0 entry, 1 exit
    int empresa;
    // The state of the electronic invoice itself. The tests use A, C, D, G and P, and expect the
    // views to show a document with G as denied and to leave out of the _icms views those with D
    // and P.
    const char* situacaoNfe;
    // The state of the purchase or sale note in the book, set apart from the invoice's so that a
    // cancelled note can stand on an authorised invoice, as 900005 does.
    const char* situacaoNota;
    // The value 2 makes a complementary document, which the view shows with cod_sit "06".
    int finalidade;
    int formaEmissao;
    // Written to both dates of the invoice and to the issue date of the book's note.
    const char* emissao;
    // Written to the book's note and nowhere else. When it differs from emissao, the view's entry
    // date can come only from the note.
    const char* entradaSaida;
    // At most ten with consecutive ids: item keys are id * 10 + n, so an eleventh item of 900001
    // would take 9000021, the key of the first item of 900002.
    int items;
};

// Writes one document in four steps: the invoice, its items, the book's note and the note's items.
// The book's rows refer to the invoice's rows by the same numbers, and the views are queried on
// all four together.
void insertDocument(PGconn* c, const Document& d) {
    const bool entry = d.tipo == 0;
    // %1 appears twice, as the key and as the document number. Both totals are items * 100 and
    // leave the IPI out, so a document of two items has valor_total 200.00 while its accounting
    // value in the book is 210.00.
    exec(c,
         QStringLiteral("INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, "
                        "categoria, emitente, id_entidade_dest, situacao, finalidade_emissao, serie, "
                        "numero_documento, data_emissao, data_saida_entrada, valor_total, total_produtos, "
                        "forma_emissao) VALUES (%1, %2, %3, 1, %4, %5, '%6', %7, '1', %1, DATE '%8', "
                        "DATE '%8', %9, %9, %10)")
             .arg(d.id)
             .arg(d.empresa)
             .arg(d.tipo)
             .arg(entry ? 1 : 0)
             .arg(entry ? 3 : 11)
             .arg(QString::fromLatin1(d.situacaoNfe))
             .arg(d.finalidade)
             .arg(QString::fromLatin1(d.emissao))
             .arg(d.items * 100)
             .arg(d.formaEmissao));
    // generate_series makes the items numbered 1 to %5. Each has a base of 100, ICMS of 12 at 12%
    // and IPI of 5. cst_ipi is not set here; a test that depends on it updates the rows
    // afterwards.
    exec(c,
         QStringLiteral("INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, "
                        "codigo_material, codigo_produto, cfop, cst_icms, aliquota_icms, base_calculo_icms, "
                        "valor_icms, total_item, quantidade, valor_ipi_item) "
                        "SELECT %1 * 10 + n, %1, n, %2, %3, '%4', '000', 12, 100, 12, 100, 1, 5 "
                        "FROM generate_series(1, %5) n")
             .arg(d.id)
             .arg(entry ? 1 : 9)
             .arg(entry ? QStringLiteral("NULL") : QStringLiteral("'P009'"))
             .arg(entry ? QStringLiteral("2101") : QStringLiteral("6101"))
             .arg(d.items));
    // The book's purchase or sale note and its items: the same rows under each kind's names.
    struct Book {
        const char* note;
        // The column order is fixed by the VALUES list further down: key, company, partner,
        // category, number, series, state, issue date, entry or exit date, invoice. A column moved
        // in one book has to keep its place in that list.
        const char* noteColumns;
        // The supplier or customer code. It equals the entity written on the invoice, 3 for
        // entries and 11 for exits, and is what the tests expect as cod_part.
        const char* partner;
        const char* items;
        // The order follows the SELECT of the item insert: item key, note key, invoice item key,
        // material or product.
        const char* itemColumns;
        const char* material;
    };
    static const Book entryBook{
        "korva_mat.nota_entrada",
        "sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
        "sequencial_categoria_entrada, nota_entrada, serie, situacao, data_emissao, "
        "data_entrada, id_nota_fiscal",
        "3",
        "korva_mat.item_entrada",
        "sequencial_item_entrada, sequencial_nota_entrada, id_item_nota, codigo_material",
        "1"};
    static const Book exitBook{
        "korva_mat.nota_saida",
        "sequencial_nota_saida, codigo_empresa, codigo_cliente, "
        "sequencial_categoria_pedido, nota_saida, serie, situacao, data_emissao, "
        "data_saida, id_nota_fiscal",
        "11",
        "korva_ven.item_saida_produto",
        "sequencial_item_saida, sequencial_nota_saida, id_item_nota, sequencial_produto",
        "9"};
    // From here on one pair of statements serves both kinds; what differs between an entry and an
    // exit is held in the chosen Book.
    const Book& b = entry ? entryBook : exitBook;
    // The table and its columns are filled in first as %1 and %2, then the values. The id goes to
    // three places: the key, the note number and the link to the invoice.
    exec(c,
         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3, %4, %5, 1, %3, '1', '%6', DATE '%7', DATE '%8', %3)")
             .arg(QLatin1String(b.note), QLatin1String(b.noteColumns))
             .arg(d.id)
             .arg(d.empresa)
             .arg(QLatin1String(b.partner), QString::fromLatin1(d.situacaoNota),
                  QString::fromLatin1(d.emissao), QString::fromLatin1(d.entradaSaida)));
    // Item keys are computed the same way as for the invoice items, so the two sides match one to
    // one: document 900001 with two items gets 9000011 and 9000012 in both tables.
    exec(c, QStringLiteral(
                "INSERT INTO %1 (%2) SELECT %3 * 10 + n, %3, %3 * 10 + n, %4 FROM generate_series(1, %5) n")
                .arg(QLatin1String(b.items), QLatin1String(b.itemColumns))
                .arg(d.id)
                .arg(QLatin1String(b.material))
                .arg(d.items));
}

QString viewOf(int tipo) {
    // These are the views of the documents in force. The _todas views, queried by name in the
    // tests, also hold documents that are still pending.
    return tipo == 0 ? QStringLiteral("korva_fis.v_nota_entrada_icms")
                     : QStringLiteral("korva_fis.v_nota_saida_icms");
}

// An order-independent digest of every row the demo writes.
QString demoDigest(PGconn* c) {
    // The digest sees these tables and no others, so a difference in any other table leaves it
    // unchanged. A table added to the demo takes part in the comparison once its name is here.
    static const char* const tables[] = {"korva_fis.empresa",
                                         "korva_ven.parametros",
                                         "korva_fis.parametro_livros",
                                         "korva_fin.cidade",
                                         "korva_fin.cep",
                                         "korva_ven.entidade",
                                         "korva_mat.fornecedor",
                                         "korva_fin.cliente",
                                         "korva_fis.historico_icms",
                                         "korva_mat.material",
                                         "korva_ven.produto",
                                         "korva_mat.categoria_nota_entrada",
                                         "korva_ven.categoria_pedido",
                                         "korva_mat.natureza_operacao",
                                         "korva_nfe.nota_fiscal",
                                         "korva_nfe.item_nota",
                                         "korva_mat.nota_entrada",
                                         "korva_mat.item_entrada",
                                         "korva_mat.nota_saida",
                                         "korva_ven.item_saida_produto",
                                         "korva_fis.apuracao_icms",
                                         "korva_fis.filial",
                                         "korva_fis.configuracao_exercicio",
                                         "korva_fis.pais",
                                         "korva_ven.ordem_venda",
                                         "korva_ven.pedido",
                                         "korva_ven.invoice",
                                         "korva_ven.container",
                                         "korva_fis.cte"};
    QStringList parts;
    // Each row is hashed from its text and the hashes are joined in sorted order, so the order of
    // insertion does not matter. Every column counts, generated keys included. An empty table
    // gives a null, which concat leaves out.
    for (const char* t : tables)
        parts << QStringLiteral("(SELECT md5(string_agg(h, '' ORDER BY h)) FROM "
                                "(SELECT md5(CAST(x AS text)) AS h FROM %1 x) r)")
                     .arg(QString::fromLatin1(t));
    // The hashes per table are joined in the order of the list and hashed once more, so two
    // databases are compared by a single short text.
    return scalar(c, QStringLiteral("SELECT md5(concat(%1))").arg(parts.join(QStringLiteral(", "))));
}

// How many rows each table of the ERP's schemas holds, as "schema.table:rows" lines.
QString rowsPerTable(PGconn* c) {
    // query_to_xml runs a count for each table named in the catalogue, and xpath takes the number
    // out of its answer, so one statement counts tables whose names are not known beforehand.
    // Views are left out. information_schema.tables lists just the tables the login has rights on,
    // so the callers use the administrator's connection.
    return scalar(c,
                  "SELECT string_agg(concat(table_schema, '.', table_name, ':', (xpath('/row/c/text()', "
                  "query_to_xml(format('SELECT count(*) AS c FROM %I.%I', table_schema, table_name), false, "
                  "true, '')))[1]), E'\\n' ORDER BY table_schema, table_name) FROM information_schema.tables "
                  "WHERE table_type = 'BASE TABLE' AND table_schema LIKE 'korva%'");
}

} // namespace

// Asks the database function for the EFD layout of chosen dates, mostly the first and last days of
// a layout, where a wrong comparison would show. Two more functions, for PGVAT and DIEF, are asked
// at the end.
TEST(LayoutVersion, FollowsThePublishedTableAtItsBoundaries) {
    TestDatabase testDb;
    db::Database database(QStringLiteral("Data_Base"));
    // The query component works on the test database's own connection. dropHandle at the end of
    // the test is the counterpart of this call and has to come before the objects are destroyed.
    database.adoptHandle(testDb.conn());
    struct Case {
        // Pairs of neighbouring days fix a boundary from both sides: 2012-06-30 is still "005" and
        // 2012-07-01 already "006", a change in the middle of a year. The date in 2031 shows that
        // the last layout has no end.
        QDate date;
        const char* code; // nullptr: no layout
    } const cases[] = {
        {QDate(2008, 12, 31), nullptr}, {QDate(2009, 1, 1), "002"},   {QDate(2009, 12, 31), "002"},
        {QDate(2010, 1, 1), "003"},     {QDate(2011, 12, 31), "004"}, {QDate(2012, 1, 1), "005"},
        {QDate(2012, 6, 30), "005"},    {QDate(2012, 7, 1), "006"},   {QDate(2012, 12, 31), "006"},
        {QDate(2013, 1, 1), "007"},     {QDate(2014, 1, 1), "008"},   {QDate(2015, 1, 1), "009"},
        {QDate(2016, 1, 1), "010"},     {QDate(2017, 1, 1), "011"},   {QDate(2018, 1, 1), "012"},
        {QDate(2019, 1, 1), "013"},     {QDate(2020, 1, 1), "014"},   {QDate(2021, 1, 1), "015"},
        {QDate(2022, 12, 31), "016"},   {QDate(2023, 1, 1), "017"},   {QDate(2023, 12, 31), "017"},
        {QDate(2024, 1, 1), "018"},     {QDate(2025, 1, 1), "019"},   {QDate(2025, 12, 31), "019"},
        {QDate(2026, 1, 1), "020"},     {QDate(2031, 7, 1), "020"},
    };
    db::Query q;
    // The text is set once, and the loop changes nothing but the parameter. substr cuts the answer
    // to the three characters of a layout code.
    q.sql().setText(
        QStringLiteral("SELECT substr(pkg_apuracao_icms.buscaversaoefdfiscal(:data), 1, 3) AS versao"));
    for (const Case& c : cases) {
        // The query is closed before its parameter changes, so that open runs it again with the
        // new date instead of keeping the previous result.
        q.close();
        q.paramByName(QStringLiteral("data")).setAsDate(c.date);
        q.open();
        // A date before the first layout must give a null, not an empty text, so nullness is
        // tested here rather than a string.
        if (c.code == nullptr)
            EXPECT_TRUE(q.fieldByName(QStringLiteral("versao")).isNull())
                << c.date.toString(Qt::ISODate).toStdString();
        else
            EXPECT_EQ(q.fieldByName(QStringLiteral("versao")).asString(), QString::fromLatin1(c.code))
                << c.date.toString(Qt::ISODate).toStdString();
    }
    // A date-time bound late on the last day of a layout is still that day.
    q.close();
    // One second before 2023, a time of day that is carried along or rounded up could lead to
    // "017". The answer has to remain "016".
    q.paramByName(QStringLiteral("data")).setAsDateTime(QDateTime(QDate(2022, 12, 31), QTime(23, 59, 59)));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("versao")).asString(), QStringLiteral("016"));
    q.close();
    // Only PGVAT layout "01" has a generator; the DIEF version is shown with eight characters and is asked
    // for the truncated start date.
    q.sql().setText(QStringLiteral(
        "SELECT substr(pkg_apuracao_icms.buscaversaopgvat(:data), 1, 3) AS pgvat, "
        "substr(pkg_apuracao_icms.buscaversaodief(date_trunc('day', CAST(:data AS date))), 1, 8) AS dief"));
    q.paramByName(QStringLiteral("data")).setAsDate(QDate(2023, 2, 1));
    q.open();
    // The query asks for three characters, but the code has two, so substr returns it whole.
    EXPECT_EQ(q.fieldByName(QStringLiteral("pgvat")).asString(), QStringLiteral("01"));
    // Just the length is checked: the value must have at least eight characters for the cut to
    // yield eight.
    EXPECT_EQ(q.fieldByName(QStringLiteral("dief")).asString().size(), 8);
    q.close();
    database.dropHandle();
}

// Writes five documents and reads them back through the two book views. Checked are the month each
// one falls in, the amounts and situation code it gets, and that its header data are the same on
// every item row.
TEST(DocumentViews, OneRowPerItemWithTheDocumentDatedAsTheBooksDateIt) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    // The columns follow Document: id, kind, company, invoice state, note state, purpose, form of
    // issue, issue date, entry or exit date, items.
    const Document docs[] = {
        // An entry issued in January and entered in February belongs to February.
        {900001, 0, 1, "A", "N", 1, 1, "2023-01-30", "2023-02-02", 2},
        // An exit issued in February that leaves in March belongs to February.
        {900002, 1, 1, "C", "C", 1, 1, "2023-02-10", "2023-03-01", 3},
        {900003, 1, 1, "G", "N", 1, 1, "2023-02-15", "2023-02-15", 1},
        {900004, 1, 1, "A", "N", 2, 1, "2023-02-20", "2023-02-20", 1},
        // A purchase note cancelled on an authorised invoice.
        {900005, 0, 2, "A", "C", 1, 1, "2023-02-03", "2023-02-03", 1},
    };
    for (const Document& d : docs)
        insertDocument(c, d);

    struct Expected {
        int id;
        // Where it comes from: 900002 and 900005 give "02" because the note is cancelled, although
        // the invoice of 900005 is authorised; 900003 gives "04" from state G; 900004 gives "06"
        // from purpose 2.
        const char* codSit;
        // For 900001 the accounting value is 2 * (100 + 5) = 210.00, the ICMS 2 * 12 = 24.00 and
        // the IPI 2 * 5 = 10.00. Cancelled and denied documents keep one row for each item, with
        // zeros, so the row count shows they are still in the book.
        const char* febBook; // the document's sums in February's book: rows, accounting value, ICMS, IPI
    } const expected[] = {
        {900001, "00", "2|210.00|24.00|10.00"}, // two items of 100,00 + IPI 5,00
        {900002, "02", "3|0.00|0.00|0.00"},     // cancelled: in the book without amounts
        {900003, "04", "1|0.00|0.00|0.00"},     // denied
        {900004, "06", "1|105.00|12.00|5.00"},  // complementary
        {900005, "02", "1|0.00|0.00|0.00"},
    };
    for (const Expected& e : expected) {
        // The result is dereferenced without a test, so every id in expected has to exist in docs.
        const Document& d =
            *std::find_if(std::begin(docs), std::end(docs), [&](const Document& x) { return x.id == e.id; });
        const QString view = viewOf(d.tipo);
        // An entry counts in the month it came in, an exit in the month it was issued. With the
        // other column, 900001 would also fall outside its expected month, since it was issued on
        // 30 January.
        const QString dateColumn =
            d.tipo == 0 ? QStringLiteral("data_saida_entrada") : QStringLiteral("data_emissao");
        SCOPED_TRACE(e.id);
        EXPECT_EQ(
            scalar(c, QStringLiteral("SELECT concat_ws('|', count(*), sum(valor_contabil), sum(valor_icms), "
                                     "sum(vlr_ipi_item)) FROM %1 WHERE id_nota_fiscal = %2 "
                                     "AND %3 BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'")
                          .arg(view)
                          .arg(e.id)
                          .arg(dateColumn)),
            QString::fromLatin1(e.febBook));
        // Every row repeats the same document data.
        EXPECT_EQ(
            pgRows(c, QStringLiteral("SELECT DISTINCT cod_sit, registro_efd, modelo, documento, serie, "
                                     "codigo_empresa, data_emissao, cod_part, valor_total, sequencial_nota "
                                     "FROM %1 WHERE id_nota_fiscal = %2")
                          .arg(view)
                          .arg(e.id)),
            (std::vector<QStringList>{{QString::fromLatin1(e.codSit), "C100", "55", QString::number(e.id),
                                       "1", QString::number(d.empresa), QString::fromLatin1(d.emissao),
                                       d.tipo == 0 ? "3" : "11", QString::number(d.items * 100) + ".00",
                                       QString::number(e.id)}}));
    }
    // Neither date of the other kind moves a document to another month.
    EXPECT_EQ(scalar(c, "SELECT count(*) FROM korva_fis.v_nota_entrada_icms WHERE id_nota_fiscal = 900001 "
                        "AND data_saida_entrada < DATE '2023-02-01'"),
              "0");
    // Document 900002 leaves on 1 March, and that date must not show up as its issue date, which
    // stays 10 February.
    EXPECT_EQ(scalar(c, "SELECT count(*) FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = 900002 "
                        "AND data_emissao > DATE '2023-02-28'"),
              "0");
    // Entries and exits never meet in the other book, and every item of every document is in its book once.
    EXPECT_EQ(
        scalar(c,
               "SELECT count(*) FROM korva_nfe.nota_fiscal nf WHERE "
               "(SELECT count(*) FROM korva_nfe.item_nota i WHERE i.id_nota_fiscal = nf.id_nota_fiscal) <> "
               "(SELECT count(*) FROM korva_fis.v_nota_entrada_todas v WHERE v.id_nota_fiscal = "
               "nf.id_nota_fiscal) "
               "+ (SELECT count(*) FROM korva_fis.v_nota_saida_todas v WHERE v.id_nota_fiscal = "
               "nf.id_nota_fiscal)"),
        "0");
    // Looks for an item present twice, be it in one view or across both. The groups kept are those
    // with a count above 1, so with no duplicate the query has no row and scalar gives "" rather
    // than "0".
    EXPECT_EQ(
        scalar(c, "SELECT count(*) FROM (SELECT id_item_nota FROM korva_fis.v_nota_entrada_todas UNION ALL "
                  "SELECT id_item_nota FROM korva_fis.v_nota_saida_todas) v GROUP BY id_item_nota "
                  "HAVING count(*) > 1"),
        "");
}

// A fixture worked out by hand: an authorised entry with an item with IPI credit (CST 00, IPI 5,00) and an
// item for use and consumption (CST 49, IPI 5,00, 100,00 without credit); an entry still being typed and an
// exit awaiting its authorisation, which are not in the books yet.
TEST(DocumentViews, BooksHoldTheDocumentsInForceAndCreditOnlyCreditableIpi) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    // States D and P stand for the entry being typed and the exit awaiting authorisation. Their
    // notes in the book have state N, so it is the invoice's state that keeps them out.
    const Document docs[] = {
        {900011, 0, 1, "A", "N", 1, 1, "2023-02-06", "2023-02-06", 2},
        {900012, 0, 1, "D", "N", 1, 1, "2023-02-07", "2023-02-07", 1},
        {900013, 1, 1, "P", "N", 1, 1, "2023-02-08", "2023-02-08", 1},
    };
    for (const Document& d : docs)
        insertDocument(c, d);
    // insertDocument leaves cst_ipi unset, so it is filled in here. Both items count in the
    // accounting value, 2 * 105 = 210.00. Item 1 gives the IPI credit of 5.00. Item 2 gives no
    // credit, and its IPI joins its 100.00 of other values: 105.00.
    exec(c,
         "UPDATE korva_nfe.item_nota SET cst_ipi = CASE numero_item WHEN 1 THEN '00' ELSE '49' END, "
         "valor_ipi_outras = CASE numero_item WHEN 1 THEN NULL ELSE 100 END WHERE id_nota_fiscal = 900011");
    // rows | accounting value | IPI credited | IPI other
    EXPECT_EQ(scalar(c,
                     "SELECT concat_ws('|', count(*), sum(valor_contabil), sum(vlr_ipi_item), "
                     "sum(valor_ipi_outras), sum(valor_ipi_outras_gia)) FROM korva_fis.v_nota_entrada_icms "
                     "WHERE id_nota_fiscal = 900011"),
              "2|210.00|5.00|105.00|105.00");
    // Each view is checked against both documents. The _icms view must hold neither. The _todas
    // view must hold exactly one, the entry in the entry view and the exit in the exit view, which
    // also shows that the documents were written at all.
    for (const char* view : {"v_nota_entrada", "v_nota_saida"}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT count(*) FROM korva_fis.%1_icms WHERE id_nota_fiscal IN "
                                           "(900012, 900013)")
                                .arg(QLatin1String(view))),
                  "0");
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT count(*) FROM korva_fis.%1_todas WHERE id_nota_fiscal IN "
                                           "(900012, 900013)")
                                .arg(QLatin1String(view))),
                  "1");
    }
}

// Builds a principal and a partial period with rows in all the dependent tables, then deletes them
// in the forbidden order and in the permitted one, counting what is left after each step.
TEST(Periods, DeletingAPeriodRemovesEverythingThatBelongsToIt) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    // Principal 500 (April) with a partial period 501, each with entries of every kind.
    exec(c, "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
            "data_final) "
            "VALUES (500, 1, 'P', DATE '2023-04-01', DATE '2023-04-30'), "
            "(501, 1, 'P', DATE '2023-04-01', DATE '2023-04-15')");
    // This link is what holds the principal back: while the row exists, period 500 cannot be
    // deleted.
    exec(c, "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
            "id_apuracao_icms_principal) "
            "VALUES (501, 500)");
    // Entry 5001 of the principal is the copy of the partial's entry 5010, tied to it by the last
    // column and with the same value, 20. Entry 5000 belongs to the principal alone and has to
    // survive the deletion of the partial.
    exec(c, "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
            "id_historico_icms, "
            "valor, origem, id_apuracao_icms_item_parcial) VALUES (5000, 500, 2, 10, 'M', NULL), "
            "(5010, 501, 2, 20, 'M', NULL), (5001, 500, 2, 20, 'M', 5010)");
    // Headers and items are written with the period's own number as key, so a single parameter
    // serves every insert here and every count below.
    for (int id : {500, 501}) {
        exec(c, QStringLiteral(
                    "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) "
                    "VALUES (%1, %1, 'SP')")
                    .arg(id));
        exec(c, QStringLiteral(
                    "INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, "
                    "id_historico_icms, valor) VALUES (%1, %1, 1, 1)")
                    .arg(id));
        exec(c, QStringLiteral(
                    "INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem) "
                    "VALUES (%1, %1, 'RJ', 'D')")
                    .arg(id));
        exec(c, QStringLiteral(
                    "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, "
                    "valor) VALUES (%1, 1, 1)")
                    .arg(id));
        // No period column is given for the IPI row; its key equals the period's number, and that
        // is how it is counted below.
        exec(c, QStringLiteral(
                    "INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) VALUES (%1, 1)")
                    .arg(id));
        exec(c, QStringLiteral(
                    "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) "
                    "VALUES (%1, 1, 1)")
                    .arg(id));
    }
    // Returns nine counts in this order: period, entries, ICMS-ST and its items, DIFAL and its
    // items, IPI and its items, links. The DIFAL items and both IPI tables are counted by the
    // header's key, which works because it equals the period's number.
    const auto remaining = [&](int id) {
        return scalar(
            c, QStringLiteral(
                   "SELECT concat_ws(',', "
                   "(SELECT count(*) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1), "
                   "(SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = %1), "
                   "(SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = %1), "
                   "(SELECT count(*) FROM korva_fis.apuracao_icms_st_item WHERE id_apuracao_icms = %1), "
                   "(SELECT count(*) FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = %1), "
                   "(SELECT count(*) FROM korva_fis.apuracao_difal_item WHERE id_apuracao_difal = %1), "
                   "(SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = %1), "
                   "(SELECT count(*) FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi = %1), "
                   "(SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms "
                   " WHERE %1 IN (id_apuracao_icms_parcial, id_apuracao_icms_principal)))")
                   .arg(id));
    };
    // The starting point: two entries, 5000 and 5001, and one row of everything else. It is an
    // ASSERT because the later counts mean nothing if the rows were not written as intended.
    ASSERT_EQ(remaining(500), "1,2,1,1,1,1,1,1,1");

    // The principal cannot go while its partial period is linked to it: nothing is removed.
    EXPECT_EQ(pgFailureState(c, "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 500"), "23503");
    EXPECT_EQ(remaining(500), "1,2,1,1,1,1,1,1,1");
    // The partial goes with its entries, its link and the principal's copy of its entry.
    exec(c, "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 501");
    EXPECT_EQ(remaining(501), "0,0,0,0,0,0,0,0,0");
    // Compared with the start, the entries fall from 2 to 1, as the copy 5001 went with 5010, and
    // the link falls from 1 to 0. The other rows of the principal remain.
    EXPECT_EQ(remaining(500), "1,1,1,1,1,1,1,1,0");
    // The same statement that failed before now succeeds, since no link points to the principal
    // any more.
    exec(c, "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 500");
    EXPECT_EQ(remaining(500), "0,0,0,0,0,0,0,0,0");
}

TEST(CompanyFunctions, FormatTheCnpjAndAllowOnlyTheGrantedCompanies) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    struct Format {
        // A piece of SQL with its own quotes, so that NULL and the empty text can both be passed
        // as arguments.
        const char* sql;
        // Fourteen digits take the CNPJ mask and eleven the CPF mask. A text already formatted, of
        // another length or with letters comes back as it was, and a null stays null.
        const char* expected;
    } const formats[] = {
        {"'28617349000163'", "28.617.349/0001-63"},
        {"'123.456.789-09'", "123.456.789-09"},
        {"'12345678909'", "123.456.789-09"},
        {"'1234'", "1234"},
        {"'ISENTO'", "ISENTO"},
        {"''", ""},
        {"NULL", "<null>"},
    };
    // The value is read through pgRows, not scalar, so that the null case shows as "<null>" and
    // cannot pass for an empty text.
    for (const Format& f : formats)
        EXPECT_EQ(
            pgRows(c, QStringLiteral("SELECT korva.formata_cnpj(%1)").arg(QString::fromLatin1(f.sql)))[0][0],
            QString::fromLatin1(f.expected))
            << f.sql;

    // Company 3 exists but nobody was granted it; 99 does not exist.
    exec(c, "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Sem acesso')");
    struct Permission {
        const char* user; // nullptr: the person, granted the demo's companies
        int empresa;
        const char* expected;
    } const permissions[] = {
        {nullptr, 1, "1"}, {nullptr, 2, "1"}, {nullptr, 3, "0"}, {nullptr, 99, "0"}, {"korva_user", 1, "0"},
    };
    for (const Permission& p : permissions) {
        // Other logins than the person's are played by the administrator's connection.
        PGconn* s = p.user ? testDb.admin() : c;
        // Changing the session authorisation makes session_user the other login for the statements
        // that follow. It needs a superuser, hence the administrator's connection.
        if (p.user)
            exec(s, QStringLiteral("SET SESSION AUTHORIZATION %1").arg(QString::fromLatin1(p.user)));
        // The answer is a number, 1 for a granted company and 0 otherwise. A company that exists
        // without a grant and one that does not exist give the same 0.
        EXPECT_EQ(scalar(s, QStringLiteral("SELECT korva.permissao_empresa(%1)").arg(p.empresa)),
                  QString::fromLatin1(p.expected))
            << (p.user ? p.user : "login user") << " " << p.empresa;
        // A user can never grant himself a company, neither in the table nor through the view.
        EXPECT_EQ(pgFailureState(s, "INSERT INTO acesso.usuario_empresa VALUES (session_user, 1)"), "42501");
        // For the view any failure will do, so the check is just that the state is not empty.
        EXPECT_NE(pgFailureState(s, "INSERT INTO korva.empresas_permitidas VALUES (1)"), "");
        // The administrator's connection outlives this step, so its own identity is restored
        // before anything else uses it.
        if (p.user)
            exec(s, "RESET SESSION AUTHORIZATION");
    }
}

// Calls the report function for February with documents that differ in state, month and company,
// and compares the complete rows, so a document too many fails as well as one missing.
TEST(InconsistentDocuments, AreTheElectronicDocumentsNotYetAuthorisedOfThePeriod) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    // 910002 was issued in January but came in on 1 February, so it belongs to the period asked
    // for. 910001 has two items and still must appear once.
    const Document docs[] = {
        {910001, 1, 1, "D", "N", 1, 1, "2023-02-10", "2023-02-10", 2}, // being typed
        {910002, 0, 2, "P", "N", 1, 2, "2023-01-28", "2023-02-01", 1}, // processing, contingency, company 2
        {910003, 1, 1, "A", "N", 1, 1, "2023-02-11", "2023-02-11", 1}, // authorised
        {910004, 1, 1, "D", "N", 1, 1, "2023-03-01", "2023-03-01", 1}, // another month
    };
    for (const Document& d : docs)
        insertDocument(c, d);
    struct Case {
        // The argument list of the function. The first call asks for company 1 alone; the second
        // adds a fourth argument of 1 and then also gets the document of company 2.
        const char* call;
        // The expected texts are the function's own wording, spelling included, and the order is
        // by document number. The form of issue 2 of 910002 appears as "Contigencia".
        std::vector<QStringList> rows;
    } const cases[] = {
        {"1, DATE '2023-02-01', DATE '2023-02-28'",
         {{"Saída", "1", "C100", "910001", "Normal", "Nota Fiscal Em Digitação", "ICMS/IPI"}}},
        {"1, DATE '2023-02-01', DATE '2023-02-28', 1",
         {{"Saída", "1", "C100", "910001", "Normal", "Nota Fiscal Em Digitação", "ICMS/IPI"},
          {"Entrada", "2", "C100", "910002", "Contigencia", "Nota Fiscal Em Processamento", "ICMS/IPI"}}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(
            pgRows(c, QStringLiteral("SELECT tipo, codigo_empresa, bloco_efd, documento, forma_emissao, "
                                     "descricao_inconsistencia, apuracao FROM "
                                     "pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(%1) "
                                     "ORDER BY documento")
                          .arg(QString::fromLatin1(k.call))),
            k.rows)
            << k.call;
}

// One database gets the demo of size 50 directly, the other gets size 80 first and then size 50.
// Equal digests show that the second run leaves nothing of the larger demo behind.
TEST(DemoCompany, IsTheSameForTheSameSizeAndReplacesAnEarlierOne) {
    TestDatabase a;
    TestDatabase b;
    erpdb::generateDemo(a.admin(), 50);
    erpdb::generateDemo(b.admin(), 80);
    // Read before the demo is made again, because the next call replaces the rows it describes.
    const QString larger = demoDigest(b.conn());
    erpdb::generateDemo(b.admin(), 50);
    const QString first = demoDigest(a.conn());
    EXPECT_EQ(demoDigest(b.conn()), first);
    // Guards the comparison above: were the digest the same for every size, equal digests would
    // prove nothing.
    EXPECT_NE(larger, first);
    // The São Paulo pair's items (its export sales, the transport and telecommunication documents of the
    // EFD's block D, its two ICMS-ST sales to other states, the December purchase for an indirect export,
    // January's purchase of goods without NCM and NFC-e sale and March's freight on purchases aside); the
    // other states' companies have their own.
    EXPECT_EQ(scalar(b.conn(), "SELECT count(*) FROM korva_nfe.item_nota i JOIN korva_nfe.nota_fiscal n "
                               "ON n.id_nota_fiscal = i.id_nota_fiscal WHERE n.codigo_empresa IN (1, 2) "
                               "AND n.codigo_municipio_dest <> 9999999 AND n.categoria NOT IN (11, 12, 13, 41) "
                               "AND i.cfop <> '6401' AND n.numero_documento NOT IN (990001, 770001, 330001)"),
              "200");
    // A size that makes no demo leaves the one there untouched.
    EXPECT_THROW(erpdb::generateDemo(b.admin(), 0), std::invalid_argument);
    // The refused size must throw before anything is removed, so the digest is still that of size
    // 50.
    EXPECT_EQ(demoDigest(b.conn()), first);
}

// A demo of an earlier year holds what the 2023 demo of every test database holds, dated in that year (its
// December purchase in the year before, and entries of the first days of January or July issued in the month
// before), with access keys of their months and periods whose EFD layout is that year's.
TEST(DemoCompany, OfAnEarlierYearHoldsTheSameRowsInThatYear) {
    // The row counts of the database as created serve as the reference for the demos of the other
    // years.
    TestDatabase demo2023;
    const QString rows2023 = rowsPerTable(demo2023.admin());
    // Without this check, two empty answers would compare equal in the loop and the counts would
    // pass unseen.
    ASSERT_NE(rows2023, "");
    struct Case {
        int year;
        // The distinct issue months. The first is December of the year before, and June appears
        // because of entries of early July that were issued in the month before.
        const char* months;
        // Each period as month, colon and EFD layout: "2021-02:015" is February 2021 under layout
        // 015. The periods of 2022 have layout 016.
        const char* periods;
    } const cases[] = {
        {2021, "2020-12,2021-01,2021-02,2021-03,2021-06,2021-07", "2021-01:015,2021-02:015,2021-03:015,2021-07:015"},
        {2022, "2021-12,2022-01,2022-02,2022-03,2022-06,2022-07", "2022-01:016,2022-02:016,2022-03:016,2022-07:016"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.year);
        TestDatabase t;
        // The number of items depends on the size, so it has to be the one the test databases are
        // created with, or the row counts compared next would differ.
        erpdb::generateDemo(t.admin(), 40, k.year);
        EXPECT_EQ(rowsPerTable(t.admin()), rows2023);
        // Regenerating the demo makes its companies anew, granted only to the administrator who ran it.
        t.grantCompanies({1, 2});
        PGconn* c = t.conn();
        EXPECT_EQ(scalar(c, "SELECT string_agg(DISTINCT to_char(data_emissao, 'YYYY-MM'), ',') "
                            "FROM korva_nfe.nota_fiscal"),
                  k.months);
        // Characters 3 to 6 of the key hold the year and month of issue: a document issued in
        // February 2021 needs "2102" there. The query counts the keys that disagree.
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM korva_nfe.nota_fiscal "
                            "WHERE substr(chave_acesso, 3, 4) <> to_char(data_emissao, 'YYMM')"),
                  "0");
        // The keys of the CT-e, of the producers' notes and of the adjustments' documents too.
        EXPECT_EQ(scalar(c, "SELECT string_agg(DISTINCT substr(k, 3, 2), ',') FROM (SELECT chave_acesso AS k "
                            "FROM korva_fis.cte UNION ALL SELECT chave_acesso FROM korva_pec.nota_fiscal_produtor "
                            "UNION ALL SELECT chave_acesso FROM korva_fis.historico_icms_doc) x"),
                  QString::number(k.year % 100));
        // Takes the principal periods of company 1, since a period linked as a partial is filtered
        // out. The condition on ano also drops a period whose year column disagrees with its start
        // date, so such a period would show as missing.
        EXPECT_EQ(scalar(c,
                         "SELECT string_agg(concat(to_char(data_inicial, 'YYYY-MM'), ':', "
                         "substr(pkg_apuracao_icms.buscaversaoefdfiscal(data_inicial), 1, 3)), ',' "
                         "ORDER BY data_inicial) FROM korva_fis.apuracao_icms a WHERE codigo_empresa = 1 "
                         "AND tipo = 'P' AND ano = extract(year FROM data_inicial) AND NOT EXISTS (SELECT 1 "
                         "FROM korva_fis.relacionamento_apuracao_icms r "
                         "WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)"),
                  k.periods);
        // The opening stock is the balance at the end of the year before.
        EXPECT_EQ(scalar(c, "SELECT string_agg(DISTINCT CAST(data_saldo AS text), ',') "
                            "FROM korva_mat.conta_corrente_estoque WHERE origem = 'AJU'"),
                  QStringLiteral("%1-12-31").arg(k.year - 1));
    }
}

// Checks the demo's numbers with the routines above or with the registration library, so that the
// declarations do not meet a number refused for its check digits.
TEST(DemoCompany, HasValidDocumentNumbersRegistrationsAndCityCodes) {
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    // CNPJ and CPF.
    for (const QStringList& row : pgRows(
             c,
             "SELECT cpf_cnpj, tipo_entidade FROM korva_ven.entidade WHERE tipo_entidade <> 'E' UNION "
             "SELECT korva.so_numero(cgc), 'J' FROM korva_fis.empresa UNION SELECT cgc, 'J' FROM korva_mat.fornecedor UNION "
             "SELECT cnpj_cpf_dest, tipo_dest FROM korva_nfe.nota_fiscal WHERE tipo_dest <> 'E' UNION "
             "SELECT CAST(cpf_contador AS text), 'F' FROM korva_fis.apuracao_icms UNION "
             "SELECT contador_cpf, 'F' FROM korva_fis.configuracao_exercicio UNION "
             "SELECT cnpj_escritorio_contabil, 'J' FROM korva_fis.configuracao_exercicio")) {
        // The second column says how to check the number: F is a CPF, anything else a CNPJ.
        // Foreign entities, type E, have neither and are left out by the query.
        if (row[1] == "F")
            EXPECT_TRUE(validCpf(row[0])) << row[0].toStdString();
        else
            EXPECT_TRUE(validCnpj(row[0])) << row[0].toStdString();
    }
    // State registrations, through the library the module checks them with.
    void* library = dlopen(KORVA_IE_LIBRARY, RTLD_NOW);
    // The test stops here when the library cannot be loaded, because the symbol lookup and all the
    // calls below depend on the handle.
    ASSERT_NE(library, nullptr) << dlerror();
    using Check = int (*)(const char*, const char*);
    // The symbol is looked up by its plain name and cast to the type declared above. The signature
    // is not checked by anything, so it has to match the library's.
    const auto check = reinterpret_cast<Check>(dlsym(library, "ConsisteInscricaoEstadual"));
    ASSERT_NE(check, nullptr);
    // UNION removes repeated pairs, so each registration and state is checked once. 'ISENTO' marks
    // an exempt party, which has no number to check.
    const std::vector<QStringList> registrations =
        // Entity 977 is the supplier whose refused registration the EFD inconsistency report lists.
        pgRows(c, "SELECT rg_inscricao, uf FROM korva_ven.entidade WHERE rg_inscricao <> 'ISENTO' "
                  "AND id_entidade <> 977 UNION "
                  "SELECT inscricao_estadual, uf FROM korva_fis.empresa UNION "
                  "SELECT inscricao_estadual_dest, uf_dest FROM korva_nfe.nota_fiscal "
                  "WHERE inscricao_estadual_dest <> 'ISENTO'");
    // A lower limit, so that the loop cannot pass merely because the query found few registrations
    // or none.
    EXPECT_GE(registrations.size(), 9u);
    // The function takes the number and its state, because each state has its own rule, and
    // answers 0 for a registration it accepts.
    for (const QStringList& r : registrations)
        EXPECT_EQ(check(r[0].toLatin1().constData(), r[1].toLatin1().constData()), 0)
            << r[1].toStdString() << " " << r[0].toStdString();
    // Unloaded after the last call, since check points into the library and is invalid from here
    // on.
    dlclose(library);
    // Access keys.
    for (const QStringList& row : pgRows(c, "SELECT chave_acesso FROM korva_nfe.nota_fiscal"))
        EXPECT_TRUE(validAccessKey(row[0])) << row[0].toStdString();
    // IBGE city codes begin with their state's code.
    EXPECT_EQ(pgRows(c, "SELECT descricao, uf, codigo_municipio_ibge FROM korva_fin.cidade WHERE "
                        "(substr(CAST(codigo_municipio_ibge AS text), 1, 2) = CASE uf WHEN 'SP' THEN '35' "
                        "WHEN 'RJ' THEN '33' WHEN 'MG' THEN '31' WHEN 'PR' THEN '41' WHEN 'RS' THEN '43' "
                        "WHEN 'SC' THEN '42' WHEN 'GO' THEN '52' WHEN 'PE' THEN '26' WHEN 'ES' THEN '32' "
                        "WHEN 'MS' THEN '50' WHEN 'MT' THEN '51' WHEN 'BA' THEN '29' WHEN 'PA' THEN '15' "
                        "WHEN 'AM' THEN '13' END) "
                        "IS NOT TRUE OR length(CAST(codigo_municipio_ibge AS text)) <> 7"),
              std::vector<QStringList>{});
}

// What the screens need at once, present in the small demo of every test database.
TEST(DemoCompany, OffersTheMainRoadOfTheAssessment) {
    // A table of questions to the demo, each answered by one text. The rows are read with the
    // person's connection, so the company rights apply as they do on the screens.
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    struct Case {
        // Printed when the case fails, so it should say what the screens count on rather than
        // repeat the query.
        const char* what;
        // Must yield a single value. Several facts are joined into one text with '|' or ',' so
        // that one comparison covers them all.
        const char* sql;
        // Booleans joined into a text read as "t" or "f". Lists of rates are sorted as text, not
        // as numbers, which is why "0,12,18,4,7" has 4 and 7 after 18.
        const char* expected;
    } const cases[] = {
        {"companies 1 and 2 share one CNPJ, so they are offered once",
         "SELECT count(DISTINCT trim(cgc)) || '/' || count(*) FROM korva_fis.empresa WHERE codigo_empresa IN "
         "(1, 2)",
         "1/2"},
        {"company 2, of the same CNPJ, has its own entries and exits, a stock ledger of its warehouse fed by "
         "them, by its production and by the requisitions for it, and a closed production order",
         "SELECT concat_ws('|', EXISTS (SELECT 1 FROM korva_fis.v_nota_entrada_icms "
         "WHERE codigo_empresa = 2) AND EXISTS (SELECT 1 FROM korva_fis.v_nota_saida_icms "
         "WHERE codigo_empresa = 2), "
         "(SELECT string_agg(DISTINCT c.origem, ',' ORDER BY c.origem) "
         "FROM korva_mat.conta_corrente_estoque c JOIN korva_mat.almoxarifado a "
         "ON a.codigo_almoxarifado = c.codigo_almoxarifado "
         "WHERE a.codigo_empresa = 2), "
         "EXISTS (SELECT 1 FROM korva_pcp.tabela_pcp t JOIN korva_pcp.linha_producao l "
         "ON l.id_linha_producao = t.id_linha_producao JOIN korva_pcp.lote_entrada le "
         "ON le.id_tabela_pcp = t.id_tabela_pcp JOIN korva_mat.almoxarifado a "
         "ON a.codigo_almoxarifado = le.codigo_almoxarifado AND a.codigo_empresa = 2 "
         "WHERE l.codigo_empresa = 2 AND t.data_encerramento IS NOT NULL))",
         "t|AJU,NFE,NFS,PRD,REQ|t"},
        {"the four open periods of 2023, January to March and July, of an establishment that is no industry's",
         "SELECT string_agg(to_char(data_inicial, 'YYYY-MM') || ':' || to_char(data_final, 'DD') || ':' || "
         "efd_clas_estab_ind, ',' "
         "ORDER BY data_inicial) FROM korva_fis.apuracao_icms a WHERE codigo_empresa = 1 AND tipo = 'P' "
         "AND usuario_fechamento IS NULL AND data_fechamento IS NULL AND NOT EXISTS (SELECT 1 FROM "
         "korva_fis.relacionamento_apuracao_icms r WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)",
         "2023-01:31:00,2023-02:28:00,2023-03:31:00,2023-07:31:00"},
        {"February's partial period of the 15th to the 28th, with an entry that leaves ICMS to pay and a title",
         "SELECT concat_ws('|', to_char(a.data_inicial, 'DD'), to_char(a.data_final, 'DD'), "
         "(SELECT count(*) FROM korva_fis.apuracao_icms_item i JOIN korva_fis.historico_icms h "
         "ON h.id_historico_icms = i.id_historico_icms WHERE i.id_apuracao_icms = a.id_apuracao_icms "
         "AND h.tipo = 'D' AND h.estorno = 0), (SELECT count(*) FROM korva_fin.titulo_pagar t JOIN "
         "korva_fin.custo_titulo_pagar c ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar "
         "WHERE t.id_apuracao_icms = a.id_apuracao_icms)) FROM korva_fis.apuracao_icms a "
         "JOIN korva_fis.relacionamento_apuracao_icms r ON r.id_apuracao_icms_parcial = a.id_apuracao_icms "
         "WHERE r.id_apuracao_icms_principal = 2",
         "15|28|1|1"},
        {"the periods' office is an active supplier and their history a debit without reversal",
         "SELECT count(*) FROM korva_fis.apuracao_icms a JOIN korva_mat.fornecedor f "
         "ON f.id_entidade = a.id_entidade_escritorio AND f.situacao = 'A' JOIN korva_ven.entidade e "
         "ON e.codigo_entidade = a.id_entidade_escritorio JOIN korva_fis.historico_icms h "
         "ON h.id_historico_icms = a.id_historico_icms AND h.tipo = 'D' AND h.estorno = 0 "
         "WHERE a.crc_contador IS NOT NULL AND a.codigo_empresa = 1",
         "4"},
        {"exit rates: internal 18%, interstate 12%, 7% and 4% (exports without ICMS)",
         "SELECT string_agg(DISTINCT CAST(CAST(aliquota_icms AS integer) AS text), ',') FROM "
         "korva_fis.v_nota_saida_icms WHERE cod_sit = '00' AND codigo_empresa IN (1, 2)",
         "0,12,18,4,7"},
        {"entry rates: 18%, 12% and 4% with credit",
         "SELECT string_agg(DISTINCT CAST(CAST(aliquota_icms AS integer) AS text), ',') FROM "
         "korva_fis.v_nota_entrada_icms WHERE valor_icms > 0 AND codigo_empresa IN (1, 2)",
         "12,18,4"},
        {"every month has cancelled documents, ICMS-ST, DIFAL of exits and entries and IPI",
         "SELECT string_agg(m, ',' ORDER BY m) FROM (SELECT to_char(data_emissao, 'MM') m FROM "
         "korva_fis.v_nota_saida_icms GROUP BY 1 HAVING bool_or(cod_sit = '02') AND bool_or(valor_icms_st > "
         "0) "
         "AND bool_or(vlr_icms_inter_uf_destino_tot > 0) AND bool_or(vlr_ipi_item > 0)) s",
         "01,02,03,07"},
        {"entries with DIFAL, IPI and cancelled documents",
         "SELECT bool_or(valor_icms_diferencial > 0) AND bool_or(vlr_ipi_item > 0) AND bool_or(cod_sit = "
         "'02') "
         "FROM korva_fis.v_nota_entrada_icms",
         "t"},
        {"participants in several states",
         "SELECT count(DISTINCT uf) >= 8 FROM (SELECT uf FROM korva_fis.v_nota_entrada_icms UNION ALL "
         "SELECT uf FROM korva_fis.v_nota_saida_icms) u",
         "t"},
        {"the company sees its companies", "SELECT korva.permissao_empresa(1) + korva.permissao_empresa(2)",
         "2"},
    };
    // EXPECT lets the remaining cases run after a mismatch, so one run shows everything the demo
    // lacks.
    for (const Case& k : cases)
        EXPECT_EQ(scalar(c, QString::fromUtf8(k.sql)), QString::fromLatin1(k.expected)) << k.what;
}

// The companies the state declarations run on, beside the São Paulo pair.
TEST(DemoCompany, HasTheCompaniesOfTheStatesOfTheDeclarations) {
    // Works like the previous test, for companies 21 to 25, each in another state, together with
    // the São Paulo pair where the two are compared.
    TestDatabase testDb;
    PGconn* c = testDb.conn();
    struct Case {
        const char* what;
        // The expected numbers follow from the set of companies, so adding one changes several
        // cases: seven companies give seven exercise configurations, and five companies with three
        // months each give 15.
        const char* sql;
        // In "6/8" the seven companies have six distinct CNPJs, as 1 and 2 share theirs, and 8 is
        // the length of the Bahia registration. In the export case the last figure of each group
        // is the number of containers found, 2 in February and 1 in March.
        const char* expected;
    } const cases[] = {
        {"companies, states and preferred Nova GIA layouts (MS on the older one)",
         "SELECT string_agg(concat(codigo_empresa, ':', uf, ':', versao_pref), ',' ORDER BY codigo_empresa) "
         "FROM korva_fis.empresa WHERE codigo_empresa IN (1, 2, 21, 22, 23, 24, 25)",
         "1:SP:0210,2:SP:0210,21:MS:0200,22:MT:0210,23:SC:0210,24:BA:0210,25:PA:0210"},
        {"each company of another state has its own CNPJ; Bahia's registration has 8 digits",
         "SELECT count(DISTINCT cgc) || '/' || (SELECT length(inscricao_estadual) FROM korva_fis.empresa "
         "WHERE codigo_empresa = 24) FROM korva_fis.empresa WHERE codigo_empresa IN (1, 2, 21, 22, 23, 24, 25)",
         "6/8"},
        {"company 2 is a branch of company 1, company 251 branch number 1 of company 25",
         "SELECT string_agg(concat_ws('|', codigo_empresa, codigo_empresa_filial, coligada, codigo_filial, id_filial, "
         "ativo), ',' ORDER BY codigo_empresa) FROM korva_fis.filial",
         "1|2|0|1|1|1,25|251|0|1|1|1"},
        {"a 2023 exercise configuration with accountant and office for every company",
         "SELECT count(*) FROM korva_fis.configuracao_exercicio WHERE data_inicio = DATE '2023-01-01' AND "
         "data_final = DATE '2023-12-31' AND contador_nome IS NOT NULL AND contador_crc LIKE '1' || contador_uf || '%' "
         "AND cnpj_escritorio_contabil IS NOT NULL AND cep_escritorio_contabil IS NOT NULL",
         "7"},
        {"three open periods of 2023 for each company of another state",
         "SELECT string_agg(concat(codigo_empresa, ':', n), ',' ORDER BY codigo_empresa) FROM (SELECT codigo_empresa, "
         "count(*) n FROM korva_fis.apuracao_icms WHERE codigo_empresa BETWEEN 21 AND 25 AND tipo = 'P' AND "
         "data_fechamento IS NULL AND ano = 2023 GROUP BY 1) p",
         "21:3,22:3,23:3,24:3,25:3"},
        {"entries and exits of every month for each company of another state",
         "SELECT count(*) FROM (SELECT e.codigo_empresa, m FROM korva_fis.empresa e, generate_series(1, 3) m "
         "WHERE e.codigo_empresa BETWEEN 21 AND 25 AND EXISTS (SELECT 1 FROM korva_fis.v_nota_saida_icms s WHERE "
         "s.codigo_empresa = e.codigo_empresa AND extract(month FROM s.data_emissao) = m) AND EXISTS (SELECT 1 FROM "
         "korva_fis.v_nota_entrada_icms n WHERE n.codigo_empresa = e.codigo_empresa AND "
         "extract(month FROM n.data_saida_entrada) = m)) x",
         "15"},
        {"sales inside the state at the state's own rate",
         "SELECT string_agg(concat(codigo_empresa, ':', r), ',' ORDER BY codigo_empresa) FROM (SELECT codigo_empresa, "
         "string_agg(DISTINCT CAST(CAST(aliquota_icms AS integer) AS text), '/') r FROM korva_fis.v_nota_saida_icms "
         "WHERE cfop LIKE '5%' AND cod_sit = '00' AND codigo_empresa <> 2 GROUP BY 1) x",
         "1:18,21:17,22:17,23:17,24:19,25:17"},
        {"cities carry IBGE and GIA codes", "SELECT count(*) FROM korva_fin.cidade WHERE codigo_gia IS NULL OR "
         "codigo_municipio_ibge IS NULL", "0"},
        {"two export sales of company 1: invoice, RE, SD and bill of lading in the month, containers of finished "
         "orders whose exit note is a 7101 sale abroad",
         "SELECT string_agg(concat_ws('|', to_char(i.data_bl, 'YYYY-MM'), i.numero_re IS NOT NULL, "
         "i.numero_sd IS NOT NULL, i.numero_bl IS NOT NULL, p.codigo_siscomex, (SELECT count(*) FROM "
         "korva_ven.container k JOIN korva_ven.pedido pe ON pe.sequencial_pedido = k.sequencial_pedido AND "
         "pe.situacao = 'F' JOIN korva_mat.nota_saida ns ON ns.sequencial_pedido = pe.sequencial_pedido JOIN "
         "korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = ns.id_nota_fiscal AND v.cfop = '7101' AND v.uf = 'EX' "
         "WHERE k.id_invoice = i.id_invoice)), ',' ORDER BY i.data_bl) FROM korva_ven.invoice i JOIN "
         "korva_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda JOIN korva_fis.pais p ON p.id_pais = "
         "o.pais_destino WHERE i.codigo_empresa = 1",
         "2023-02|t|t|t|249|2,2023-03|t|t|t|160|1"},
        {"CT-e of company 1's freight and of Mato Grosso's in-state exits, authorised, from the company's city",
         "SELECT count(*) > 0 AND bool_and(t.situacao = 'A' AND t.id_cidade_inicio_prestacao = CASE n.codigo_empresa "
         "WHEN 1 THEN 1 WHEN 22 THEN 15 END AND length(t.chave_acesso) = 44) FROM korva_fis.cte t JOIN "
         "korva_mat.nota_saida n ON n.sequencial_nota_saida = t.sequencial_nota_saida",
         "t"},
        {"a partner of the company's own state is 'DE' for that company only",
         "SELECT concat_ws(',', korva.codigo_regiao_uf('BA', 24), korva.codigo_regiao_uf('BA', 1), "
         "korva.codigo_regiao_uf('SP', 1))",
         "DE,NE,DE"},
    };
    // Both texts are read as UTF-8, so an expected value may hold accented letters. A failing case
    // prints its description and the loop goes on.
    for (const Case& k : cases)
        EXPECT_EQ(scalar(c, QString::fromUtf8(k.sql)), QString::fromUtf8(k.expected)) << k.what;
}
