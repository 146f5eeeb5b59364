/*
 * Writes rows of a hand-built dataset into text files with GravarRegistro and ArquivoTexto and
 * compares the bytes that arrive on disk, line ends and code page included. The fixture's line()
 * goes the whole way for one row: build the dataset, write, commit, read back. Other tests take
 * these steps singly to show when the target file changes and what a failure leaves behind. The
 * last test checks the padding, trimming, month and Null helpers, which need no file.
 */
#include "routines/ArquivoTexto.h"
#include "routines/GravarRegistro.h"
#include "platform/db/Dataset.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing file gives a text of its own, so that it can't be taken for an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<no file>";
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE leaves only this helper, not the test that called it. The open mode has no Text
    // flag, so the bytes are written as given, without changing line ends.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A dataset holding one row of these values, one text column per value unless the value says otherwise.
class Row {
public:
    // The first pass adds the columns F0, F1 and so on, the second fills them once the dataset is
    // open and has a row. A Null matches none of the listed types and lands in a text column, like
    // the strings.
    explicit Row(const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) {
            db::FieldCategory category = db::FieldCategory::String;
            switch (values[i].typeId()) {
            case QMetaType::Double:
                category = db::FieldCategory::Float;
                break;
            case QMetaType::Int:
                category = db::FieldCategory::Integer;
                break;
            case QMetaType::QDate:
                category = db::FieldCategory::Date;
                break;
            case QMetaType::QDateTime:
                category = db::FieldCategory::DateTime;
                break;
            default:
                break;
            }
            ds.addField(QStringLiteral("F%1").arg(i), category, 200);
        }
        ds.open();
        ds.append();
        for (int i = 0; i < values.size(); ++i)
            ds.field(i).setValue(values[i]);
        ds.post();
    }
    db::Dataset ds;
};

class GravarRegistroTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("saida.txt")); }

    // The path is the same for each call, so from the second one on commit() has to replace the
    // file of the call before.
    QByteArray line(const QVariantList& values, int quantidade, const QString& separador, int tipo) {
        Row row(values);
        {
            ArquivoTexto arquivo(path());
            GravarRegistro(row.ds, quantidade, separador, arquivo, tipo);
            arquivo.commit();
        }
        return readAll(path());
    }
};

} // namespace

TEST_F(GravarRegistroTest, WritesTheLineShapeOfEachTipo) {
    const QVariantList aNull7{QStringLiteral(" A "), QVariant(), QStringLiteral("7")};
    const QVariantList withEnd{QStringLiteral(" A "), QVariant(), QStringLiteral("#FIM#"),
                               QStringLiteral("x")};
    struct Case {
        QVariantList values;
        // A positive number takes that many columns, "#FIM#" being an ordinary value; zero or less
        // stops before the first column that holds exactly "#FIM#". So withEnd gives "|A||" for
        // -1, but "|A||#FIM#|x|" for 4.
        int quantidade;
        const char* separador;
        // Tipo 1 puts the separator before the first value and after each one; 9 and 5 leave out
        // the leading one; 0 puts it only between the values when the columns are counted. 1 and 9
        // trim the values, while 0 and 5 keep their outer blanks, so " A " stays as it is.
        int tipo;
        QByteArray expected;
    };
    const Case cases[] = {
        {aNull7, 3, "|", 1, "|A||7|\r\n"},
        {aNull7, 3, "|", 0, " A ||7\r\n"},
        {aNull7, 3, "|", 9, "A||7|\r\n"},
        {aNull7, 3, "|", 5, " A ||7|\r\n"},
        {aNull7, 2, "|", 1, "|A||\r\n"},
        // A blank separator: nothing is trimmed.
        {aNull7, 3, " ", 1, "  A   7 \r\n"},
        {aNull7, 3, "\t", 1, "\t A \t\t7\t\r\n"},
        // Up to the "#FIM#" column; with Tipo 0 every value is followed by the separator.
        {withEnd, 0, "|", 0, " A ||\r\n"},
        {withEnd, -1, "|", 1, "|A||\r\n"},
        {withEnd, 4, "|", 1, "|A||#FIM#|x|\r\n"},
        {{QStringLiteral(" #FIM#"), QStringLiteral("#FIM#")}, 0, "|", 1, "|#FIM#|\r\n"},
        {{QStringLiteral("#FIM#")}, 0, "|", 1, "|\r\n"},
        // Values as the module's format settings show them.
        {{2.5, 1234567.0, 7, QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)),
          QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
         6,
         "|",
         1,
         "|2,5|1234567|7|29/02/2024|01/03/2024 13:45:10|01/03/2024|\r\n"},
        // A line break or tab inside a field never breaks the line; at the edges trimming removes it.
        {{QStringLiteral("\r\na\r\nb\tc\n")}, 1, "|", 1, "|a  b c|\r\n"},
        {{QStringLiteral("a\rb\n")}, 1, "|", 0, "a b \r\n"},
        {{QStringLiteral("a|b"), QStringLiteral("|c|")}, 2, "|", 1, "|a b|c|\r\n"},
        {{QStringLiteral("a|b"), QStringLiteral("c")}, 2, "|", 0, "a b|c\r\n"},
        // A value of blanks alone is written empty; the separator inside a value becomes a blank before the
        // trimming (the same values as the EFD engine's built line in tests/efd/execucao_test.cpp).
        {{QStringLiteral(" A "), QStringLiteral("   "), QStringLiteral("a|b"), QStringLiteral("\r\nx\ty\n"),
          QStringLiteral("|c|")},
         5,
         "|",
         1,
         "|A||a b|x y|c|\r\n"},
        // Windows-1252, with the letters the code page puts at 0x80-0x9F.
        {{QStringLiteral("Ação €—“x”")}, 1, "|", 1, "|A\xE7\xE3o \x80\x97\x93x\x94|\r\n"},
        // Outside the code page: the plain letter when there is one, else "?".
        {{QStringLiteral("Őz Ł 😀 \u0085 ﬁ")}, 1, "|", 1, "|Oz ? ? ? fi|\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(c.values, c.quantidade, c.separador, c.tipo), c.expected)
            << c.quantidade << " " << c.separador << " " << c.tipo;
}

TEST_F(GravarRegistroTest, AMissingColumnFailsLeavingTheValuesBeforeItUnfinished) {
    Row row({QStringLiteral("A"), QStringLiteral("B")});
    {
        ArquivoTexto arquivo(path());
        // The row has two columns. Asked for three, "|A|B|" is already written when the third
        // turns out to be missing; without a "#FIM#" column the search for the end runs off the
        // row in the same way. No line end follows, so committing after such failures leaves both
        // halves on one unfinished line.
        EXPECT_THROW(GravarRegistro(row.ds, 3, "|", arquivo, 1), std::out_of_range);
        EXPECT_THROW(GravarRegistro(row.ds, 0, "|", arquivo, 1), std::out_of_range);
        arquivo.commit();
    }
    EXPECT_EQ(readAll(path()), "|A|B||A|B|");
}

TEST_F(GravarRegistroTest, TheFileReachesItsPlaceOnlyOnCommit) {
    Row row({QStringLiteral("novo")});
    writeFile(path(), "antigo\r\n");

    {
        // An abandoned run: the old file stays as it was and no temporary file is left.
        ArquivoTexto arquivo(path());
        GravarRegistro(row.ds, 1, "|", arquivo, 1);
        // Checked while the writer is still open: the new line must not show in the target yet.
        EXPECT_EQ(readAll(path()), "antigo\r\n");
    }
    EXPECT_EQ(readAll(path()), "antigo\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"saida.txt"});

    {
        ArquivoTexto arquivo(path());
        GravarRegistro(row.ds, 1, "|", arquivo, 1);
        arquivo.abandon();
        // After abandon() a further line raises an error instead of being lost without notice.
        EXPECT_THROW(arquivo.writeLine(u"x"), ErroEntradaSaida);
    }
    EXPECT_EQ(readAll(path()), "antigo\r\n");

    {
        ArquivoTexto arquivo(path());
        GravarRegistro(row.ds, 1, "|", arquivo, 1);
        arquivo.commit();
    }
    // The commit replaces the old content as a whole; nothing is appended to it.
    EXPECT_EQ(readAll(path()), "|novo|\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"saida.txt"});

    // No target of a new run before it commits.
    const QString novo = dir.filePath(QStringLiteral("novo.txt"));
    {
        ArquivoTexto arquivo(novo);
        arquivo.writeLine(u"x");
        EXPECT_FALSE(QFile::exists(novo));
    }
    EXPECT_FALSE(QFile::exists(novo));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"saida.txt"});
}

TEST_F(GravarRegistroTest, AFileThatCannotBeCreatedFailsWithAnInputOutputError) {
    // The constructor already fails, since the missing directories aren't created for it, so the
    // caller learns of it before a row is written.
    EXPECT_THROW(ArquivoTexto(dir.filePath(QStringLiteral("nao/existe/saida.txt"))), ErroEntradaSaida);
}

TEST(TextHelpers, PadTrimRepeatMonthsAndNull) {
    EXPECT_EQ(CompletaDireita(QString(10, 'x'), 53), QString(10, 'x') + QString(43, ' '));
    EXPECT_EQ(CompletaDireita(QString(60, 'x'), 53), QString(60, 'x'));
    // The blanks at both ends go before the padding: "  ab  " shrinks to "ab" and is then filled
    // up to 4. A text longer than the width is kept whole, as the 60 characters above show.
    EXPECT_EQ(CompletaDireita("  ab  ", 4), "ab  ");
    EXPECT_EQ(CompletaDireita("\tab", 4), "\tab "); // a tab is not a blank
    EXPECT_EQ(RemoveEspacos("  a b \t "), "a b \t");
    EXPECT_EQ(RemoveEspacosEsquerda("  a  "), "a  ");
    EXPECT_EQ(RemoveEspacosDireita("  a  "), "  a");
    EXPECT_EQ(Replica('0', 3), "000");
    EXPECT_EQ(Espacos(0), "");
    EXPECT_EQ(Espacos(-3), "");

    struct Month {
        QDate data;
        QDate primeiro;
        QDate ultimo;
    };
    const Month months[] = {
        {QDate(2024, 1, 31), QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {QDate(2024, 2, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 15), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2023, 12, 31), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2023, 4, 30), QDate(2023, 4, 1), QDate(2023, 4, 30)},
    };
    for (const Month& m : months) {
        EXPECT_EQ(PrimeiroDiaMes(m.data), m.primeiro);
        EXPECT_EQ(UltimoDiaMes(m.data), m.ultimo);
    }
    // The time of day doesn't count: 23:59 on the last day still belongs to that month.
    EXPECT_EQ(PrimeiroDiaMes(QDateTime(QDate(2023, 12, 31), QTime(23, 59))), QDate(2023, 12, 1));
    EXPECT_EQ(UltimoDiaMes(QDateTime(QDate(2024, 2, 1), QTime(23, 59))), QDate(2024, 2, 29));

    // Only Null is replaced; an empty text and 0.0 are values and come back unchanged.
    EXPECT_EQ(SeNulo(QVariant(), 0), QVariant(0));
    EXPECT_EQ(SeNulo(QVariant(QString("")), 0), QVariant(QString("")));
    EXPECT_EQ(SeNulo(QVariant(0.0), 1), QVariant(0.0));
}
