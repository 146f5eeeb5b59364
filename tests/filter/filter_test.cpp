/*
 * Drives the filter dialog as a user would and checks what it does to a query: the SQL lines it
 * writes, the rows that remain and the boxes it shows. A TestScript is loaded with answers before
 * the dialog opens; its callback fills the criteria rows while the dialog is up, and the outcome
 * is read after Filtro returns. An accepted filter rewrites the statement between two marker
 * comments with bound parameters, while a refused or cancelled one must leave statement and rows
 * untouched. Further tests cover the list screen that stores criteria between uses, the value
 * boxes of a criteria row and the Enter key in a parameter dialog.
 */
#include "framework/C_EntryGrid5.h"
#include "framework/C_Filter5.h"
#include "framework/C_FiltroGlobal2.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using ui::ModalResult;

namespace {

// Both markers are SQL comments, so a statement that carries them runs the same with or without a
// filter.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrderBy = QStringLiteral("/* Clausula ORDER BY */");
// The last column is named obs "livre", quotes included; SQL writes it with each inner quote
// doubled.
const QString kSelect =
    QStringLiteral("SELECT codigo, nome, valor, emissao, registro, \"obs \"\"livre\"\"\"");
const QString kFrom = QStringLiteral("  FROM filtro_teste");
// Compared character for character with the box, including the line feed that comes before the
// carriage return.
const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

// One criteria row as the user leaves it in the dialog.
struct Linha {
    // "OU" joins the row to the one before it with OR, and "E" is what a new row starts with. Most
    // first rows leave it empty, as the first condition is written without a connector.
    QString conector;
    // The plain column name as the result set gives it, without SQL quoting.
    QString campo;
    QString operador;
    // For DENTRO this holds the whole list, its items separated by commas.
    QString valor1;
    // Needed by ENTRE alone, as the upper bound.
    QString valor2;
};

// Replaces the dialog's criteria rows.
void preenche(TF_FiltroGlobal2& dialogo, const QList<Linha>& linhas) {
    db::Dataset& q = *dialogo.Q_Criterio;
    // The dialog may open with rows already in it, such as the criteria a list has saved, so these
    // are deleted first.
    while (!q.isEmpty()) {
        q.first();
        q.deleteRow();
    }
    for (const Linha& l : linhas) {
        q.append();
        q.fieldByName(QStringLiteral("CONECTOR")).setAsString(l.conector);
        q.fieldByName(QStringLiteral("CAMPO")).setAsString(l.campo);
        q.fieldByName(QStringLiteral("OPERADOR")).setAsString(l.operador);
        q.fieldByName(QStringLiteral("VALOR1")).setAsString(l.valor1);
        q.fieldByName(QStringLiteral("VALOR2")).setAsString(l.valor2);
        q.post();
    }
}

struct Resultado {
    // What the dialog's OK() answers once Filtro has returned: true for an accepted filter, false
    // after a cancel or a refusal.
    bool ok = false;
    QStringList caixas; // texts of the message boxes shown
};

class FiltroTest : public testing::Test {
protected:
    void SetUp() override {
        PGconn* c = testDb.conn();
        pgExec(c, "CREATE TABLE filtro_teste (codigo integer, nome varchar(60), valor numeric(12,2), "
                  "emissao date, registro timestamp(0), \"obs \"\"livre\"\"\" text)");
        // The rows are built for the edge cases: row 2 has a time of exactly midnight and a null
        // last column, row 3 a quote and null dates, row 4 SQL text as its name, row 5 a percent
        // sign and a date in February.
        pgExec(c, "INSERT INTO filtro_teste VALUES "
                  "(1, 'ALFA', 10.50, '2024-03-01', '2024-03-01 10:00', 'a'), "
                  "(2, 'BETA', 20.00, '2024-03-05', '2024-03-05 00:00', NULL), "
                  "(3, 'D''ÁVILA', 30.25, NULL, NULL, 'quote'), "
                  "(4, 'x''; DROP TABLE filtro_teste; --', 40.00, '2024-03-10', '2024-03-10 08:30', 'sql'), "
                  "(5, 'GAMA 50%', 5.00, '2024-02-28', '2024-02-28 12:00', 'b')");
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(c);
        tabela = std::make_unique<db::Query>();
    }

    void TearDown() override {
        // The query goes first, while the Database still has its connection, and the handle is
        // dropped before testDb is destroyed.
        tabela.reset();
        database->dropHandle();
    }

    // Shows the dialog over the query, lets the user leave `linhas` and end with `resposta`; answers a
    // refusal box when `caixa` says one comes.
    Resultado filtra(db::Query& consulta, const QList<Linha>& linhas, int resposta = ModalResult::Ok,
                     bool caixa = false) {
        TF_FiltroGlobal2 dialogo;
        ui::TestScript script;
        script.answer([&](QWidget*) { preenche(dialogo, linhas); }, resposta);
        // Answers are used in the order they are queued: the first ends the dialog, this second
        // one closes the refusal box. Both must be queued before Filtro, which does not return
        // until the dialog is done.
        if (caixa)
            script.answer(ModalResult::Ok);
        dialogo.Filtro(consulta);
        Resultado r;
        r.ok = dialogo.OK();
        for (const ui::TestScript::Shown& shown : script.shown())
            if (!shown.isScreen) {
                // Only message boxes are collected, as the dialog itself is a screen; each box
                // must be of the error kind.
                r.caixas << shown.text;
                EXPECT_EQ(shown.kind, ui::MessageKind::Error);
            }
        // Catches a script that did not go as planned, so a test cannot pass on a dialog that
        // behaved differently from its answers.
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        return r;
    }

    // The codes of the query's rows, in order.
    static QList<int> codigos(db::Query& q) {
        QList<int> lista;
        // A closed query gives an empty list, so a filter that fails to open the query shows up as
        // missing rows.
        if (!q.isOpen())
            return lista;
        for (q.first(); !q.eof(); q.next())
            lista << q.fieldByName(QStringLiteral("codigo")).asInteger();
        return lista;
    }

    TestDatabase testDb;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Query> tabela;
};

// The statement's text before the WHERE marker never changes; the filter's lines replace the old ones
// between the markers, or are appended when there are none; the ORDER BY part follows unchanged.
TEST_F(FiltroTest, RewritesTheStatementBetweenTheMarkers) {
    // antes and depois are the complete statement, line by line, before and after the filter.
    struct Caso {
        const char* nome;
        QStringList antes;
        QList<Linha> criterios;
        QStringList depois;
        QList<int> codigos;
    };
    const QString orderByDesc = QStringLiteral("ORDER BY \"codigo\" DESC");
    // Parameters are named by criteria row and value, so FILTRO_CRITERIO_2_1 is the first value of
    // the second row. In the second case valor > 25 keeps rows 3 and 4, the name starting with BE
    // adds row 2, and the descending order gives 4, 3, 2.
    const Caso casos[] = {
        {"without markers the clause is appended",
         {kSelect, kFrom},
         {{QString(), QStringLiteral("nome"), QStringLiteral("IGUAL"), QStringLiteral("BETA"), QString()}},
         {kSelect, kFrom, kWhere, QStringLiteral("WHERE "),
          QStringLiteral("  \"nome\" = :FILTRO_CRITERIO_1_1")},
         {2}},
        {"an earlier filter is replaced and the ORDER BY part kept",
         {kSelect, kFrom, kWhere, QStringLiteral("WHERE "), QStringLiteral("  \"codigo\" > 100"), kOrderBy,
          orderByDesc},
         {{QString(), QStringLiteral("valor"), QStringLiteral("MAIOR"), QStringLiteral("25"), QString()},
          {QStringLiteral("OU"), QStringLiteral("nome"), QStringLiteral("INICIADO"), QStringLiteral("BE"),
           QString()}},
         {kSelect, kFrom, kWhere, QStringLiteral("WHERE "),
          QStringLiteral("  \"valor\" > :FILTRO_CRITERIO_1_1"),
          QStringLiteral("OR  \"nome\" LIKE :FILTRO_CRITERIO_2_1"), kOrderBy, orderByDesc},
         {4, 3, 2}},
        {"no criteria remove the filter and its markers",
         {kSelect, kFrom, kWhere, QStringLiteral("WHERE "), QStringLiteral("  \"codigo\" > 100")},
         {},
         {kSelect, kFrom},
         {1, 2, 3, 4, 5}},
        {"the clause goes before an ORDER BY marker without a WHERE marker",
         {kSelect, kFrom, kOrderBy, orderByDesc},
         {{QString(), QStringLiteral("codigo"), QStringLiteral("MENOR"), QStringLiteral("3"), QString()}},
         {kSelect, kFrom, kWhere, QStringLiteral("WHERE "),
          QStringLiteral("  \"codigo\" < :FILTRO_CRITERIO_1_1"), kOrderBy, orderByDesc},
         {2, 1}},
        {"markers on the first line do not count",
         {kWhere + QLatin1Char(' ') + kSelect, kFrom},
         {{QString(), QStringLiteral("codigo"), QStringLiteral("IGUAL"), QStringLiteral("5"), QString()}},
         {kWhere + QLatin1Char(' ') + kSelect, kFrom, kWhere, QStringLiteral("WHERE "),
          QStringLiteral("  \"codigo\" = :FILTRO_CRITERIO_1_1")},
         {5}},
        {"a column name with quotes is written with its quotes doubled",
         {kSelect, kFrom},
         {{QString(), QStringLiteral("obs \"livre\""), QStringLiteral("NULO"), QString(), QString()}},
         {kSelect, kFrom, kWhere, QStringLiteral("WHERE "),
          QStringLiteral("  \"obs \"\"livre\"\"\" IS NULL")},
         {2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tabela->close();
        tabela->sql().setLines(c.antes);
        tabela->open();
        const Resultado r = filtra(*tabela, c.criterios);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join(QLatin1Char('|')).toStdString();
        // The comparison is exact, down to the blank that ends the "WHERE " line.
        EXPECT_EQ(tabela->sql().lines(), c.depois);
        EXPECT_EQ(codigos(*tabela), c.codigos);
    }
}

// The trial run before the filter is applied fetches no row, also when the criteria are joined by OR: each
// row the statement reads draws a number from a sequence, so the count tells which rows were read.
TEST_F(FiltroTest, TheTrialRunReadsNoRowWhateverTheConnectors) {
    // nextval stands in the select list, which the server computes only for rows that pass the
    // WHERE clause, so each number drawn is one row returned.
    pgExec(testDb.conn(), "CREATE SEQUENCE filtro_leituras");
    tabela->sql().setLines(
        {QStringLiteral("SELECT codigo, nome, nextval('filtro_leituras') AS leitura"), kFrom});
    // This first opening returns all 5 rows and brings the sequence to 5.
    tabela->open();
    // The OR matters: a trial that merely put a false condition in front, as in false AND a OR b,
    // would still return the ALFA row and make the final count 9.
    const Resultado r = filtra(*tabela, {{QString(), QStringLiteral("codigo"), QStringLiteral("MAIOR"),
                                          QStringLiteral("3"), QString()},
                                         {QStringLiteral("OU"), QStringLiteral("nome"),
                                          QStringLiteral("IGUAL"), QStringLiteral("ALFA"), QString()}});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(codigos(*tabela), (QList<int>{1, 4, 5}));
    // 5 rows before the filter and 3 after it: none for the trial.
    EXPECT_EQ(pgScalar(testDb.conn(), "SELECT last_value FROM filtro_leituras"), "8");
}

// What the user types is bound: quotes and SQL in a value are only text to compare with.
TEST_F(FiltroTest, TypedValuesStayValues) {
    struct Caso {
        const char* nome;
        Linha criterio;
        QList<int> codigos;
    };
    // The quote is found in rows 3 and 4. The list value is split at its comma into ALFA and a
    // piece of SQL that equals no name, which leaves row 1.
    const Caso casos[] = {
        {"a quote",
         {QString(), QStringLiteral("nome"), QStringLiteral("CONTENDO"), QStringLiteral("'"), QString()},
         {3, 4}},
        {"a statement after a quote",
         {QString(), QStringLiteral("nome"), QStringLiteral("IGUAL"),
          QStringLiteral("x'; DROP TABLE filtro_teste; --"), QString()},
         {4}},
        {"a list item that closes the parenthesis",
         {QString(), QStringLiteral("nome"), QStringLiteral("DENTRO"),
          QStringLiteral("ALFA, x'); DELETE FROM filtro_teste; --"), QString()},
         {1}},
        {"a percent sign",
         {QString(), QStringLiteral("nome"), QStringLiteral("FINALIZADO"), QStringLiteral("50%"), QString()},
         {5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tabela->close();
        // Empty markers give the filter its place ahead of the ORDER BY, so the expected codes
        // come in a fixed order.
        tabela->sql().setLines({kSelect, kFrom, kWhere, kOrderBy, QStringLiteral("ORDER BY codigo")});
        tabela->open();
        const Resultado r = filtra(*tabela, {c.criterio});
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(codigos(*tabela), c.codigos);
        EXPECT_FALSE(tabela->sql().text().contains(QStringLiteral("DROP")));
        EXPECT_FALSE(tabela->sql().text().contains(QStringLiteral("DELETE")));
        // The statement itself has no single quote, so one found here could only have come from a
        // typed value.
        EXPECT_FALSE(tabela->sql().text().contains(QStringLiteral("'")));
    }
    // Shows that the table still exists with its five rows after the values holding DROP and
    // DELETE.
    EXPECT_EQ(pgScalar(testDb.conn(), "SELECT count(*) FROM filtro_teste"), QStringLiteral("5"));
}

// Each operator on each kind of column: the rows it keeps, or the refusal that leaves the query as it was.
TEST_F(FiltroTest, OperatorsByColumnType) {
    struct Caso {
        QString campo;
        QString operador;
        QString valor1;
        QString valor2;
        QList<int> codigos; // when no refusal
        // Empty when the filter is to be accepted; it also tells filtra whether to queue an answer
        // for a box.
        QString recusa;     // the box shown instead
    };
    const auto l = [](const char* s) { return QString::fromUtf8(s); };
    // The blanks around " BETA " are dropped before comparing. A refused criterion gives the date
    // message on a date column and the general one on a number column, even where the operator is
    // at fault, as with CONTENDO. 31/02/2024 stands in the second value, so both ends of ENTRE are
    // checked. For registro, MAIOR 01/03/2024 means after midnight, so row 1 at 10:00 that day is
    // kept.
    const Caso casos[] = {
        // text
        {l("nome"), l("IGUAL"), l(" BETA "), {}, {2}, {}},
        {l("nome"), l("DIFERENTE"), l("BETA"), {}, {1, 3, 4, 5}, {}},
        {l("nome"), l("INICIADO"), l("GA"), {}, {5}, {}},
        {l("nome"), l("FINALIZADO"), l("FA"), {}, {1}, {}},
        {l("nome"), l("CONTENDO"), l("ET"), {}, {2}, {}},
        {l("nome"), l("MAIOR"), l("D"), {}, {3, 4, 5}, {}},
        {l("nome"), l("MENOR IGUAL"), l("BETA"), {}, {1, 2}, {}},
        {l("nome"), l("ENTRE"), l("ALFA"), l("BETA"), {1, 2}, {}},
        {l("nome"), l("DENTRO"), l("ALFA, GAMA 50%"), {}, {1, 5}, {}},
        {l("nome"), l("NULO"), l("ignorado"), {}, {}, {}},
        // integer
        {l("codigo"), l("IGUAL"), l("2"), {}, {2}, {}},
        {l("codigo"), l("MAIOR IGUAL"), l("4"), {}, {4, 5}, {}},
        {l("codigo"), l("MENOR"), l("2"), {}, {1}, {}},
        {l("codigo"), l("ENTRE"), l("2"), l("4"), {2, 3, 4}, {}},
        {l("codigo"), l("DENTRO"), l("1, 3,5"), {}, {1, 3, 5}, {}},
        {l("codigo"), l("CONTENDO"), l("1"), {}, {}, kErroCriterio},
        {l("codigo"), l("IGUAL"), l("dois"), {}, {}, kErroCriterio},
        {l("codigo"), l("IGUAL"), {}, {}, {}, kErroCriterio},
        {l("codigo"), l("DENTRO"), l("1, x"), {}, {}, kErroCriterio},
        // numeric, typed with the decimal comma
        {l("valor"), l("IGUAL"), l("10,50"), {}, {1}, {}},
        {l("valor"), l("MENOR IGUAL"), l("20"), {}, {1, 2, 5}, {}},
        {l("valor"), l("IGUAL"), l("10.50"), {}, {}, kErroCriterio},
        // date
        {l("emissao"), l("IGUAL"), l("05/03/2024"), {}, {2}, {}},
        {l("emissao"), l("ENTRE"), l("1/3/2024"), l("05/03/2024"), {1, 2}, {}},
        {l("emissao"), l("NULO"), {}, {}, {3}, {}},
        {l("emissao"), l("CONTENDO"), l("03/2024"), {}, {}, kDataInvalida},
        {l("emissao"), l("IGUAL"), l("2024-03-05"), {}, {}, kDataInvalida},
        {l("emissao"), l("ENTRE"), l("01/03/2024"), l("31/02/2024"), {}, kDataInvalida},
        // date and time: a date stands for its midnight
        {l("registro"), l("IGUAL"), l("05/03/2024"), {}, {2}, {}},
        {l("registro"), l("MAIOR"), l("01/03/2024"), {}, {1, 2, 4}, {}},
        // a column whose name holds quotes
        {l("obs \"livre\""), l("IGUAL"), l("quote"), {}, {3}, {}},
    };
    const QStringList original = {kSelect, kFrom, kWhere, kOrderBy, QStringLiteral("ORDER BY codigo")};
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.campo + QLatin1Char(' ') + c.operador + QLatin1Char(' ') + c.valor1).toStdString());
        // Each case starts from the original statement, so a filter left by the case before cannot
        // affect it.
        tabela->close();
        tabela->sql().setLines(original);
        tabela->open();
        const Resultado r = filtra(*tabela, {{QString(), c.campo, c.operador, c.valor1, c.valor2}},
                                   ModalResult::Ok, !c.recusa.isEmpty());
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(r.ok);
            EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(codigos(*tabela), c.codigos);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.caixas, QStringList{c.recusa});
            // A refusal must leave neither a new clause nor fewer rows behind, so the statement
            // and the rows are both compared.
            EXPECT_EQ(tabela->sql().lines(), original);
            EXPECT_EQ(codigos(*tabela), (QList<int>{1, 2, 3, 4, 5}));
        }
    }
}

// Cancel, a statement the server refuses and criteria that name something not on offer leave the query
// as it was.
TEST_F(FiltroTest, RefusalsLeaveTheQueryAsItWas) {
    struct Caso {
        const char* nome;
        QStringList sql;
        QList<Linha> criterios;
        int resposta;
        QString recusa;
    };
    // Valid on its own, so in each case that uses it the refusal comes from something else.
    const Linha porCodigo{QString(), QStringLiteral("codigo"), QStringLiteral("IGUAL"), QStringLiteral("1"),
                          QString()};
    // The second case has a WHERE but no marker, so the added clause makes a second WHERE, which
    // the server rejects. The bad connector sits on the second row, where a connector joins two
    // conditions.
    const Caso casos[] = {
        {"cancelled", {kSelect, kFrom}, {porCodigo}, ModalResult::Cancel, {}},
        {"a WHERE of its own without markers",
         {kSelect, kFrom, QStringLiteral(" WHERE codigo > 0")},
         {porCodigo},
         ModalResult::Ok,
         kErroCriterio},
        {"a column the statement does not have",
         {kSelect, kFrom},
         {{QString(), QStringLiteral("codigo) OR (1 = 1"), QStringLiteral("IGUAL"), QStringLiteral("1"),
           QString()}},
         ModalResult::Ok,
         kErroCriterio},
        {"an operator not on offer",
         {kSelect, kFrom},
         {{QString(), QStringLiteral("codigo"), QStringLiteral("= 1 OR 1 ="), QStringLiteral("1"),
           QString()}},
         ModalResult::Ok,
         kErroCriterio},
        {"a connector not on offer",
         {kSelect, kFrom},
         {porCodigo,
          {QStringLiteral("OR 1=1"), QStringLiteral("codigo"), QStringLiteral("IGUAL"), QStringLiteral("2"),
           QString()}},
         ModalResult::Ok,
         kErroCriterio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tabela->close();
        tabela->sql().setLines(c.sql);
        tabela->open();
        const Resultado r = filtra(*tabela, c.criterios, c.resposta, !c.recusa.isEmpty());
        EXPECT_FALSE(r.ok);
        // Cancelling shows no box; the other cases show exactly one.
        EXPECT_EQ(r.caixas, c.recusa.isEmpty() ? QStringList() : QStringList{c.recusa});
        EXPECT_EQ(tabela->sql().lines(), c.sql);
        EXPECT_TRUE(tabela->isOpen());
        // Only the number of rows is compared, since these statements have no ORDER BY to fix
        // their order.
        EXPECT_EQ(codigos(*tabela).size(), 5);
    }
}

// The rows are judged in their order: the message shown is the one of the first row that fails, whether
// the dialog's own check refuses it or the server does ("dobro" is a column of the statement that its
// WHERE clause cannot name).
TEST_F(FiltroTest, TheFirstFailingRowInOrderGivesTheMessage) {
    // dobro is an alias of the select list: it is among the result's columns, but SQL does not let
    // WHERE refer to it.
    const QStringList sql{QStringLiteral("SELECT codigo, emissao, valor * 2 AS dobro"), kFrom};
    // A row that passes, put first so that the failing row is not simply the first one in the
    // list.
    const Linha boa{QStringLiteral("E"), QStringLiteral("codigo"), QStringLiteral("MAIOR"),
                    QStringLiteral("0"), QString()};
    const Linha numeroErrado{QStringLiteral("E"), QStringLiteral("codigo"), QStringLiteral("IGUAL"),
                             QStringLiteral("1x"), QString()};
    const Linha dataErrada{QStringLiteral("E"), QStringLiteral("emissao"), QStringLiteral("IGUAL"),
                           QStringLiteral("31/02/2024"), QString()};
    // The number is well formed and the column is in the result, so only running the statement
    // shows that this row fails.
    const Linha recusadaPeloServidor{QStringLiteral("E"), QStringLiteral("dobro"), QStringLiteral("MAIOR"),
                                     QStringLiteral("10"), QString()};
    struct Caso {
        const char* nome;
        QList<Linha> criterios;
        QString recusa;
    };
    // The third case is the telling one: checking every value first and asking the server
    // afterwards would report the wrong date, although the server's refusal belongs to an earlier
    // row.
    const Caso casos[] = {
        {"a wrong number, then a wrong date", {numeroErrado, dataErrada}, kErroCriterio},
        {"a wrong date, then a wrong number", {dataErrada, numeroErrado}, kDataInvalida},
        {"a row the server refuses, then a wrong date",
         {boa, recusadaPeloServidor, dataErrada},
         kErroCriterio},
        {"a wrong date, then a row the server refuses",
         {boa, dataErrada, recusadaPeloServidor},
         kDataInvalida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tabela->close();
        tabela->sql().setLines(sql);
        tabela->open();
        const Resultado r = filtra(*tabela, c.criterios, ModalResult::Ok, true);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.caixas, QStringList{c.recusa});
        EXPECT_EQ(tabela->sql().lines(), sql);
        EXPECT_EQ(codigos(*tabela).size(), 5);
    }
}

// The statement's own parameters keep their values, whether the query was open or closed.
TEST_F(FiltroTest, KeepsTheStatementsOwnParameters) {
    for (const bool aberta : {true, false}) {
        SCOPED_TRACE(aberta ? "open" : "closed");
        tabela->close();
        // The statement's own WHERE is inside a subquery, so the filter's clause can follow the
        // marker without making a second WHERE at the same level.
        tabela->sql().setLines(
            {QStringLiteral(
                 "SELECT * FROM (SELECT codigo, nome FROM filtro_teste WHERE codigo >= :minimo) AS t"),
             kWhere, kOrderBy, QStringLiteral("ORDER BY codigo")});
        // Set after the lines, because the parameter comes from the statement's text.
        tabela->paramByName(QStringLiteral("minimo")).setAsInteger(2);
        if (aberta)
            tabela->open();
        const Resultado r = filtra(*tabela, {{QString(), QStringLiteral("nome"), QStringLiteral("DIFERENTE"),
                                              QStringLiteral("BETA"), QString()}});
        EXPECT_TRUE(r.ok);
        // minimo = 2 leaves rows 2 to 5, and the filter then removes BETA, row 2. With the closed
        // query this also shows that an accepted filter opens it.
        EXPECT_EQ(codigos(*tabela), (QList<int>{3, 4, 5}));
        EXPECT_EQ(tabela->paramByName(QStringLiteral("minimo")).value().toInt(), 2);
    }
}

// A list of the test table on the list-screen base.
class ListaFiltro : public TF_EntryGrid5 {
public:
    explicit ListaFiltro(QWidget* parent = nullptr) : TF_EntryGrid5(parent) {
        // Set in the constructor, so the statement is in place before FormShow is called. The
        // markers let each filter replace the one before.
        MainTable->sql().setLines({QStringLiteral("SELECT codigo, nome FROM filtro_teste"), kWhere, kOrderBy,
                                   QStringLiteral("ORDER BY codigo")});
    }
};

// The list hands its saved criteria to the dialog and keeps the criteria of an accepted filter only.
TEST_F(FiltroTest, ListKeepsTheCriteriaOfTheLastAcceptedFilter) {
    ListaFiltro lista;
    lista.FormShow(nullptr);
    // Leaves out the connector and the second value, as the steps here use neither.
    const auto criteriosDe = [](db::Dataset& q) {
        QStringList linhas;
        for (q.first(); !q.eof(); q.next())
            linhas << q.fieldByName(QStringLiteral("CAMPO")).asString() + QLatin1Char(' ') +
                          q.fieldByName(QStringLiteral("OPERADOR")).asString() + QLatin1Char(' ') +
                          q.fieldByName(QStringLiteral("VALOR1")).asString();
        return linhas;
    };
    struct Passo {
        const char* nome;
        QList<Linha> criterios;
        int resposta;
        QStringList recebidos; // the criteria the dialog starts from
        QStringList guardados; // the list's criteria afterwards
        QList<int> codigos;
    };
    const QStringList maior = {QStringLiteral("codigo MAIOR 3")};
    // The steps share one list, so their order matters: each starts from the criteria and rows the
    // step before left. The cancelled step empties the dialog's rows too, and the list must still
    // keep its own criteria.
    const Passo passos[] = {
        {"first filter",
         {{QString(), QStringLiteral("codigo"), QStringLiteral("MAIOR"), QStringLiteral("3"), QString()}},
         ModalResult::Ok,
         {},
         maior,
         {4, 5}},
        {"cancelled", {}, ModalResult::Cancel, maior, maior, {4, 5}},
        {"all criteria removed", {}, ModalResult::Ok, maior, {}, {1, 2, 3, 4, 5}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        ui::TestScript script;
        QStringList recebidos;
        script.answer(
            [&](QWidget* tela) {
                auto* dialogo = qobject_cast<TF_FiltroGlobal2*>(tela);
                // ASSERT_NE leaves only this callback, not the test; the empty recebidos is then
                // compared below.
                ASSERT_NE(dialogo, nullptr);
                // Read before preenche replaces the rows, as this is what the list handed over.
                recebidos = criteriosDe(*dialogo->Q_Criterio);
                preenche(*dialogo, p.criterios);
            },
            p.resposta);
        lista.B_FiltroClick();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(recebidos, p.recebidos);
        EXPECT_EQ(criteriosDe(*lista.Q_Criterio_Filtro2), p.guardados);
        EXPECT_EQ(codigos(*lista.MainTable), p.codigos);
    }
    EXPECT_EQ(lista.findChildren<TF_FiltroGlobal2*>().size(), 0) << "the dialog is released after each use";
}

// A new criteria row and the value boxes follow the operator the row has.
TEST_F(FiltroTest, CriteriaRowsFollowTheirOperator) {
    // The flags tell, for each value box, whether it can be edited under the operator and whether
    // the value typed earlier survives the change to it.
    struct Caso {
        const char* operador;
        bool valor1Editavel;
        bool valor2Editavel;
        bool valor1Mantido;
        bool valor2Mantido;
    };
    // ENTRE uses both values, NULO none and CONTENDO only the first. A value the operator does not
    // use is cleared, not just locked.
    const Caso casos[] = {
        {"ENTRE", true, true, true, true},
        {"NULO", false, false, false, false},
        {"CONTENDO", true, false, true, false},
    };
    tabela->sql().setLines({kSelect, kFrom});
    tabela->open();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operador);
        TF_FiltroGlobal2 dialogo;
        ui::TestScript script;
        // Filtro is called directly in this test, since filtra would replace the rows that the
        // callback creates through the dialog's own controls.
        script.answer(
            [&](QWidget*) {
                dialogo.NavInsere->click();
                db::Dataset& q = *dialogo.Q_Criterio;
                EXPECT_EQ(q.fieldByName(QStringLiteral("CONECTOR")).asString(), QStringLiteral("E"));
                EXPECT_EQ(q.fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("IGUAL"));
                // A new row starts on the statement's first column.
                EXPECT_EQ(q.fieldByName(QStringLiteral("CAMPO")).asString(), QStringLiteral("codigo"));
                // Both values are filled while the operator is still IGUAL, so there is something
                // to clear when it changes.
                q.fieldByName(QStringLiteral("VALOR1")).setAsString(QStringLiteral("1"));
                q.fieldByName(QStringLiteral("VALOR2")).setAsString(QStringLiteral("2"));
                q.post();
                const int indice = dialogo.DBComboBox2->findText(QLatin1String(c.operador));
                ASSERT_GE(indice, 0);
                dialogo.DBComboBox2->setCurrentIndex(indice);
                // Setting the index from code does not make a QComboBox emit activated, which
                // stands for a choice by the user, so the signal is sent by hand.
                emit dialogo.DBComboBox2->activated(indice);
                // Each box is clicked before its state is read, as a user would enter it.
                QTest::mouseClick(dialogo.DBEdit1, Qt::LeftButton);
                QTest::mouseClick(dialogo.DBEdit2, Qt::LeftButton);
                EXPECT_EQ(!dialogo.DBEdit1->isReadOnly(), c.valor1Editavel);
                EXPECT_EQ(!dialogo.DBEdit2->isReadOnly(), c.valor2Editavel);
                EXPECT_EQ(!q.fieldByName(QStringLiteral("VALOR1")).isNull(), c.valor1Mantido);
                EXPECT_EQ(!q.fieldByName(QStringLiteral("VALOR2")).isNull(), c.valor2Mantido);
            },
            ModalResult::Cancel);
        dialogo.Filtro(*tabela);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }
}

// Enter in a parameter dialog: next control, next grid column with wrap, nothing without a focused control.
TEST(Filter5Test, EnterMovesOnOnlyFromAFocusedControl) {
    // One row with two columns held in memory is enough for the grid; no database is involved.
    db::Dataset linhas;
    linhas.addField(QStringLiteral("A"), db::FieldCategory::String, 5);
    linhas.addField(QStringLiteral("B"), db::FieldCategory::String, 5);
    linhas.open();
    linhas.append();
    linhas.post();
    ui::DataSource fonte(nullptr, &linhas);

    // Declared after the data and its source, so the dialog and its grid are destroyed before
    // them.
    TFilter5 tela;
    auto* layout = new QVBoxLayout(tela.clientArea());
    auto* primeiro = new ui::Edit(tela.clientArea());
    auto* segundo = new ui::Edit(tela.clientArea());
    auto* grade = new ui::DataGrid(tela.clientArea());
    grade->setDataSource(&fonte);
    layout->addWidget(primeiro);
    layout->addWidget(segundo);
    layout->addWidget(grade);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Keyboard focus needs an active window; without it the hasFocus checks below would fail for
    // reasons unrelated to Enter.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));

    primeiro->setFocus();
    QTest::keyClick(primeiro, Qt::Key_Return);
    EXPECT_TRUE(segundo->hasFocus());

    grade->setFocus();
    // Column 1 is the last of the two, so Enter has to wrap round to column 0.
    grade->setSelectedIndex(1);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->selectedIndex(), 0);

    grade->clearFocus();
    QApplication::processEvents();
    // Makes sure nothing has the focus; otherwise the key press below would test the earlier cases
    // again.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&tela, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // Enter without a focused control must not close the dialog either.
    EXPECT_TRUE(tela.isVisible());
}

} // namespace
