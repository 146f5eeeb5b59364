// The Sintegra file on the demo database: its structure, the shared field encodings, the options of the
// screen, the type-88 blocks, the side files and their viewer, and the runs that must leave no file.

#include "declarations/U_ExportacaoSintegra.h"
#include "platform/db/Database.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Edits.h"
#include "platform/ui/TestScript.h"
#include "routines/GeradorArquivo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/common/LeArquivo.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/declarations/DeclaracaoTeste.h"
#include "tests/declarations/EntregaPelaAba.h"
#include "tests/declarations/VerificadorArquivo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Drives the export screen as a user would, then reads the written file back and judges it twice:
// verificadorSintegra compares the file with itself, and the tests compare fixed character
// positions with texts or with SQL counts over the same tables. SintegraTest builds the screen
// directly through tela and presses its button through gera, so a test can change options or rows
// between two runs on one path. EntregaSintegra goes through the assessment tab instead, where
// periods must be closed first and the result is also stored in the database. Modal screens and
// messages are answered by a TestScript whose answers are queued in the order in which the windows
// appear. Positions given to mid count from 0, so they are one less than the column of a layout.
const QStringList OrdemRegistros = {"10", "11", "50", "51", "53", "54", "61", "70", "71",
                                    "74", "75", "76", "77", "85", "86", "88", "90"};

// Every line 126 characters, CR LF after all but the last, the records in the layout's order, each count of
// the type-90 lines equal to the lines of its type and the grand total equal to the line count; every
// record-50 line names its state, every record-54 goods item (item numbers up to 990; above are the
// freight, expense and complement lines) its product code, and each of those codes has its record-75 line,
// which names it too.
VerificadorArquivo verificadorSintegra() {
    // The rules added below receive the file already split into parallel lists, where tipo[i] is
    // the record type of the line texto[i].
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252, false);
    for (const QString& tipo : OrdemRegistros)
        v.registro(tipo, 126);
    // Comparing neighbours is enough: if no line ranks below the one before it, the whole file is
    // in order. A 54 (index 5) straight after a 61 (index 6) is reported, while repeated types
    // have equal indexes and pass.
    v.regra(QStringLiteral("ordem"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        for (int i = 1; i < l.tipo.size(); ++i)
            if (OrdemRegistros.indexOf(l.tipo[i]) < OrdemRegistros.indexOf(l.tipo[i - 1]))
                falhas << QStringLiteral("linha %1: registro %2 depois do %3")
                              .arg(i + 1)
                              .arg(l.tipo[i], l.tipo[i - 1]);
        return falhas;
    });
    // Codes are collected over the whole file first and compared afterwards, because the 75 lines
    // come after the 54 lines that need them.
    v.regra(QStringLiteral("estado e produto"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        // Both sets keep the full 14 characters with their padding, so a code matches only if the
        // two records write it identically.
        QSet<QString> itens, produtos;
        for (int i = 0; i < l.texto.size(); ++i) {
            const QString& x = l.texto[i];
            if (l.tipo[i] == QLatin1String("50") && x.mid(38, 2).trimmed().isEmpty())
                falhas << QStringLiteral("linha %1: registro 50 sem UF").arg(i + 1);
            // toInt gives 0 for text that is no number, so a line with a broken item number is
            // still treated as a goods item and must carry a product code.
            if (l.tipo[i] == QLatin1String("54") && x.mid(34, 3).toInt() <= 990) {
                if (x.mid(37, 14).trimmed().isEmpty())
                    falhas << QStringLiteral("linha %1: registro 54 sem código do produto").arg(i + 1);
                else
                    itens.insert(x.mid(37, 14));
            }
            if (l.tipo[i] == QLatin1String("75")) {
                if (x.mid(18, 14).trimmed().isEmpty())
                    falhas << QStringLiteral("linha %1: registro 75 sem código do produto").arg(i + 1);
                // A blank code may enter this set without hiding anything, since blank codes are
                // not put into itens.
                produtos.insert(x.mid(18, 14));
            }
        }
        for (const QString& codigo : itens)
            if (!produtos.contains(codigo))
                falhas << QStringLiteral("produto \"%1\" do registro 54 sem registro 75").arg(codigo.trimmed());
        // QSet iterates in no fixed order; sorting keeps the failure list the same from run to
        // run. The order is by text, so "linha 10" comes before "linha 9".
        falhas.sort();
        return falhas;
    });
    v.regra(QStringLiteral("totais"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        // Returning here protects the index size() - 2 below, which needs at least two lines. That
        // the two 90 lines are the last ones follows from the order rule.
        if (l.conta(QStringLiteral("90")) != 2)
            return QStringList{QStringLiteral("%1 linhas 90").arg(l.conta(QStringLiteral("90")))};
        const QString primeira = l.texto[l.texto.size() - 2];
        const QString segunda = l.texto.last();
        // The totals run on from one 90 line to the next: 90 characters of the first give nine
        // groups and 70 of the second give seven, sixteen groups of ten in all.
        QString pares = primeira.mid(30, 90) + segunda.mid(30, 70);
        // A group is a two-character type and an eight-digit count: "7500000012" says twelve lines
        // of type 75. An unused group of blanks reads as type "  " with count 0, which agrees with
        // a file that has no such line.
        for (int p = 0; p + 10 <= pares.size(); p += 10) {
            const QString tipo = pares.mid(p, 2);
            const int conta = pares.mid(p + 2, 8).toInt();
            // 99 is not a record type but the grand total, so it is compared with the number of
            // lines, the two 90 lines included.
            if (tipo == QLatin1String("99")) {
                if (conta != l.texto.size())
                    falhas
                        << QStringLiteral("total %1, o arquivo tem %2 linhas").arg(conta).arg(l.texto.size());
            } else if (conta != l.conta(tipo)) {
                falhas << QStringLiteral("registro %1: o 90 diz %2, o arquivo tem %3")
                              .arg(tipo)
                              .arg(conta)
                              .arg(l.conta(tipo));
            }
        }
        // In the first line the groups end at 30 + 90 = 120, and the six characters left up to 126
        // must be five blanks and the 2. The second line is only checked for its final digit.
        if (!primeira.endsWith(QLatin1String("     2")) || !segunda.endsWith(QLatin1String("2")))
            falhas << QStringLiteral("linhas 90 sem o número de linhas 90");
        return falhas;
    });
    return v;
}

// The software house of 88-SF in the installation settings.
const QByteArray SoftwareHouse = "sintegra_sh_razao_social=Korva Sistemas Ltda\nsintegra_sh_cnpj=11.222.333/0001-81\n"
                                 "sintegra_sh_cpf_tecnico=123.456.789-09\nsintegra_sh_fone=(11) 93555-0100\n"
                                 "sintegra_sh_email=suporte@korva.example\n";

// Fixture for runs straight from the screen. The file name given to the base is the one behind
// caminho(), so successive runs of a test overwrite the same file unless v_arquivo is changed.
class SintegraTest : public DeclaracaoArquivoTeste {
protected:
    SintegraTest() : DeclaracaoArquivoTeste("SINTEGRA.TXT") {}

    void SetUp() override {
        DeclaracaoArquivoTeste::SetUp();
        // Needed by the Mato Grosso do Sul runs, which refuse to start without these settings.
        defineConfiguracao(SoftwareHouse);
    }

    // Builds a screen for one whole month of 2023 and hands its ownership to the test. The caller
    // can change options afterwards, since nothing is generated before the button is pressed.
    std::unique_ptr<TF_ExportacaoSintegra> tela(int empresa, const QString& uf, int mes = 2) {
        auto t = std::make_unique<TF_ExportacaoSintegra>();
        t->v_empresa = empresa;
        t->v_uf_empresa = uf;
        t->v_data_inicial = QDate(2023, mes, 1);
        // First day of the next month minus one day, so month 2 ends on 28 February and month 4 on
        // 30 April without a table of month lengths.
        t->v_data_final = QDate(2023, mes, 1).addMonths(1).addDays(-1);
        t->v_arquivo = caminho();
        // The handler is called by hand, after the fields are filled, because it stands in for the
        // event that would prepare the screen from them.
        t->FormShow(t.get());
        return t;
    }

    // Runs the generate button; the texts shown.
    QStringList gera(TF_ExportacaoSintegra& t, int respostas = 1) { return clicaGerar(t, respostas); }
};

// One run for each of two states: the first must contain the general records and no 88 line, the
// second must contain the state's own 88 block.
TEST_F(SintegraTest, DemoFilesOfSaoPauloAndMatoGrossoDoSulAreSoundAndDeclareWhatTheCompaniesHave) {
    // São Paulo company 1, February, with records 54, 75 and 74.
    auto sp = tela(1, QStringLiteral("SP"));
    sp->CheckBox1->setChecked(true);
    sp->CheckBox2->setChecked(true);
    EXPECT_TRUE(sp->Edit_Data_Base->isVisible() || !sp->isVisible());
    // The inventory option set above needs this date; without it the run stops with a message and
    // writes nothing.
    sp->Edit_Data_Base->setDate(QDate(2023, 2, 28));
    EXPECT_EQ(gera(*sp), QStringList{QStringLiteral("Processamento Concluído!")});
    QByteArray bytes = le(caminho());
    EXPECT_EQ(verificadorSintegra().verifica(bytes), QStringList());
    EXPECT_TRUE(bytes.endsWith("2") && !bytes.endsWith("\r\n"));
    QStringList l = linhasArquivo(bytes);
    for (const char* tipo : {"10", "11", "50", "53", "54", "70", "71", "74", "75", "85"})
        EXPECT_FALSE(comPrefixo(l, QLatin1String(tipo)).isEmpty()) << tipo;
    EXPECT_TRUE(comPrefixo(l, QStringLiteral("88")).isEmpty());
    // Record 10: the stored registration (leading zero kept), FAX as zeros, the options.
    EXPECT_EQ(l[0].mid(2, 28), valor("SELECT translate(cgc, './-', '') || rpad(inscricao_estadual, 14) FROM "
                                     "korva_fis.empresa WHERE codigo_empresa = 1"));
    // The 29 characters are ten zeros for the fax, 20230201, 20230228 and the three option digits
    // 331.
    EXPECT_EQ(l[0].right(29), QStringLiteral("00000000002023020120230228331"));
    // Voided CT-e numbers and the exit without CT-e in record 71's side file.
    const QStringList anulados = comPrefixo(l, QStringLiteral("70") + QString(14, u'0') + QString(14, u' '));
    // Stops the test here if the count differs, because the next lines index into the list.
    ASSERT_EQ(anulados.size(), 2);
    EXPECT_EQ(anulados[0].mid(40, 11), QStringLiteral("081  001501"));
    EXPECT_TRUE(anulados[0].endsWith(QLatin1String("04")));
    // The test asks whether the button would show if its screen did; isVisible would be false for
    // any child of a screen that is not on display.
    EXPECT_TRUE(sp->b_Inconsistencia->isVisibleTo(sp.get()));
    const QByteArray lateral71 = le(dir.filePath(TF_ExportacaoSintegra::ArquivoInconsistencia71));
    // The file is compared as raw bytes: \xDA is the single-byte Ú of Windows-1252. The escape
    // ends by itself before the M, which is no hexadecimal digit.
    EXPECT_TRUE(lateral71.startsWith(
        "CTRC SEM NOTA FISCAL(SAIDA) QUE ACOBERTA A CARGA TRANSPORTADA N\xDAMERO CTRC: "))
        << lateral71.toStdString();
    EXPECT_TRUE(lateral71.endsWith("\r\n"));
    // The demo items of this month give no reason for a record-54 side file;
    // SideFilesAndTheirViewer has to remove a CFOP to obtain one.
    EXPECT_FALSE(QFile::exists(dir.filePath(TF_ExportacaoSintegra::ArquivoInconsistencia54)));

    // Mato Grosso do Sul company, February: its block, with 88-EC and 88-SF.
    auto ms = tela(21, QStringLiteral("MS"));
    EXPECT_EQ(gera(*ms), QStringList{QStringLiteral("Processamento Concluído!")});
    bytes = le(caminho());
    EXPECT_EQ(verificadorSintegra().verifica(bytes), QStringList());
    l = linhasArquivo(bytes);
    EXPECT_FALSE(comPrefixo(l, QStringLiteral("8801")).isEmpty());
    EXPECT_FALSE(comPrefixo(l, QStringLiteral("8802")).isEmpty());
    EXPECT_TRUE(comPrefixo(l, QStringLiteral("88SM")).isEmpty());
    const QStringList ec = comPrefixo(l, QStringLiteral("88EC"));
    ASSERT_EQ(ec.size(), 1);
    EXPECT_TRUE(ec[0].startsWith(QStringLiteral("88ECContador Demonstração MS")));
    // The accountant's name fills 39 characters after the four of the prefix, so the 11-digit
    // number starts at 43; zeros there would mean that it was not found.
    EXPECT_NE(ec[0].mid(43, 11), QStringLiteral("00000000000"));
    // The whole line is spelled out: 4 for the prefix, 35 for the name, 14 + 11 + 11 digits for
    // CNPJ, CPF and phone, 50 for the mail address and 1 for the final digit, 126 in all. The
    // punctuation of the settings must be gone.
    EXPECT_EQ(comPrefixo(l, QStringLiteral("88SF")),
              QStringList{QStringLiteral("88SF") + QStringLiteral("Korva Sistemas Ltda").leftJustified(35) +
                          QStringLiteral("112223330001811234567890911935550100") +
                          QStringLiteral("suporte@korva.example").leftJustified(50) + QStringLiteral("1")});
}

// Calls the SQL functions one at a time, without a file, so that a wrong encoding is traced to its
// function instead of showing up as a shifted line.
TEST_F(SintegraTest, SharedEncodingsFollowTheLayout) {
    // Blanks in the expected texts count, as the functions return fields at full width. A state
    // registration is cut or filled to 14 characters: ISENTO gets eight blanks, and an 18-digit
    // text keeps its first 14.
    struct Caso {
        // Amounts are written in cents without a separator: 1234.5 becomes 123450 after seven
        // zeros, 13 characters. A negative amount keeps its sign behind the filling zeros, as in
        // 00000000-1250. The second argument is not the total width, since 11 yields 14
        // characters.
        const char* expressao;
        // Document numbers keep their last six digits, so 12345678 becomes 345678 and 42 becomes
        // 000042. The company's own registration is filled by state: blanks on the right for SP,
        // zeros on the left up to 14 for RO.
        const char* esperado;
    } const casos[] = {
        {"korva.sintegra_cnpj('EX', '123')", "00000000000000"},
        {"korva.sintegra_cnpj('SP', '123.456.789-09')", "00012345678909"},
        {"korva.sintegra_cnpj('SP', NULL)", "00000000000000"},
        {"korva.sintegra_ie('EX', 'J', '123')", "ISENTO        "},
        {"korva.sintegra_ie('SP', 'F', '123')", "ISENTO        "},
        {"korva.sintegra_ie('MS', 'J', '28.123.456-7 SSP/MS')", "281234567     "},
        {"korva.sintegra_ie('SP', 'J', 'I S E N T O')", "ISENTO        "},
        {"korva.sintegra_ie('SP', 'J', '123456789012345678')", "12345678901234"},
        {"korva.sintegra_ie_empresa('012.047.336.110', 'SP')", "012047336110  "},
        {"korva.sintegra_ie_empresa('0001234-5', 'RO')", "00000000012345"},
        {"korva.sintegra_ie_empresa(NULL, 'SP')", "              "},
        {"korva.sintegra_numero('12345678')", "345678"},
        {"korva.sintegra_numero('42')", "000042"},
        {"korva.sintegra_serie('U-1')", "1  "},
        {"korva.sintegra_serie(NULL)", "1  "},
        {"korva.sintegra_serie1('-12')", " "},
        {"korva.sintegra_subserie('A1.')", "1 "},
        {"korva.sintegra_cfop('5102')", "5102"},
        {"korva.sintegra_cfop(NULL)", "0000"},
        {"korva.sintegra_valor(1234.5)", "0000000123450"},
        {"korva.sintegra_valor(-12.5)", "00000000-1250"},
        {"korva.sintegra_valor(NULL)", "0000000000000"},
        {"korva.sintegra_valor(1234.5, 11)", "00000000123450"},
        {"korva.sintegra_aliquota(17)", "1700"},
        {"korva.sintegra_aliquota(7)", "0700"},
        {"korva.sintegra_modelo('nfe')", "55"},
        {"korva.sintegra_modelo('NF')", "01"},
        {"korva.sintegra_situacao('C')", "S"},
        {"korva.sintegra_situacao('G')", "2"},
        {"korva.sintegra_situacao('A')", "N"},
    };
    // The failed expression is printed with the difference, and the loop goes on, so one run shows
    // all the rows that are wrong.
    for (const Caso& c : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT %1").arg(QLatin1String(c.expressao))),
                  QString::fromUtf8(c.esperado))
            << c.expressao;
}

TEST_F(SintegraTest, DirectionStateAndOptionsSelectTheDocuments) {
    auto t = tela(1, QStringLiteral("SP"));
    // Checks the whole file before counting, so each count taken below comes from a file that also
    // passed the structural rules.
    const auto conta = [&](const QString& prefixo) {
        EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());
        return doTipo(prefixo).size();
    };
    // Computes the expected number of record-50 lines in the database. A document with two CFOPs
    // or two ICMS rates takes one line for each combination, hence the DISTINCT over three
    // columns.
    const auto documentos = [&](const char* direcao, const QString& uf) {
        // The two flags ask for exits and entries, in that order: "E" gives N and S, "S" gives S
        // and N, "A" gives S and S. An empty state becomes an SQL NULL, which sets no filter, and
        // the last argument 0 leaves the GRF selection off.
        return valor(QStringLiteral(
                         "SELECT count(DISTINCT (id_nota_fiscal, cfop, aliquota_icms)) FROM "
                         "korva_fis.sintegra_documentos(1, DATE '2023-02-01', DATE '2023-02-28', '%1', '%2', "
                         "%3, 0) WHERE registro_50 = 1")
                         .arg(QLatin1String(direcao[0] == 'S' || direcao[0] == 'A' ? "S" : "N"),
                              QLatin1String(direcao[0] == 'E' || direcao[0] == 'A' ? "S" : "N"),
                              uf.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(uf)))
            .toInt();
    };
    struct Caso {
        // Position in the list on the screen: 0 for entries, 1 for exits, 2 for both, matching the
        // letter beside it.
        int arquivo;
        const char* direcao;
        const char* uf;
    } const casos[] = {{0, "E", ""}, {1, "S", ""}, {2, "A", ""}, {2, "A", "SP"}};
    // The same screen is used for all the cases, so a choice left over from the previous case
    // would show as a wrong count.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direcao);
        t->tpArquivo->setItemIndex(c.arquivo);
        t->Edit1->setText(QLatin1String(c.uf));
        gera(*t);
        EXPECT_EQ(conta(QStringLiteral("50")), documentos(c.direcao, QLatin1String(c.uf)));
        // Without this, a filter that removed everything on both sides would satisfy the equality
        // above.
        EXPECT_GT(conta(QStringLiteral("50")), 0);
        // Exports (abroad, exits only).
        EXPECT_EQ(conta(QStringLiteral("85")) > 0, c.direcao[0] != 'E' && !*c.uf);
        // With a state filter the count alone could match by chance, so the state of each line is
        // read as well.
        if (*c.uf) {
            for (const QString& l : doTipo(QStringLiteral("50")))
                EXPECT_EQ(l.mid(38, 2), QStringLiteral("SP")) << l.toStdString();
        }
    }
    t->Edit1->clear();

    // "Tipo 54, 75" on, then off on a second run: counts 0.
    t->CheckBox1->setChecked(true);
    gera(*t);
    EXPECT_GT(conta(QStringLiteral("54")), 0);
    t->CheckBox1->setChecked(false);
    gera(*t);
    EXPECT_EQ(conta(QStringLiteral("54")), 0);
    EXPECT_EQ(conta(QStringLiteral("75")), 0);
    // The last line is the second 90 line and its first group belongs to type 75: the type stays
    // listed with eight zeros although the file has no such line.
    EXPECT_EQ(linhas().last().mid(30, 10), QStringLiteral("7500000000"));

    // "Tipo 74" without its date refuses before the file.
    QFile::remove(caminho());
    t->CheckBox2->setChecked(true);
    // A null QDate stands for a date field left blank.
    t->Edit_Data_Base->setDate(QDate());
    EXPECT_EQ(gera(*t),
              QStringList{QStringLiteral("Informe a Data Base do inventário. Por favor, verifique!")});
    // The file of the previous run was removed above, so its absence shows that the refusal came
    // before anything was created.
    EXPECT_FALSE(QFile::exists(caminho()));
}

TEST_F(SintegraTest, GrfModeWritesItsBlockOrTheNoMovementLine) {
    auto t = tela(1, QStringLiteral("SP"));
    ASSERT_FALSE(t->CheckBox3->isHidden());
    // Moves the list away from 0 first; otherwise the check that the GRF option forces it back to
    // 0 would prove nothing.
    t->tpArquivo->setItemIndex(2);
    t->CheckBox3->setChecked(true);
    // Ticking the GRF box alone must set these: entries only with the list locked, records 54 and
    // 75 on, and the inventory option out of reach.
    EXPECT_EQ(t->tpArquivo->itemIndex(), 0);
    EXPECT_FALSE(t->tpArquivo->isEnabled());
    EXPECT_TRUE(t->CheckBox1->isChecked());
    EXPECT_FALSE(t->CheckBox2->isEnabled());
    EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
    QStringList l = linhas();
    EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());
    // Only GRF-flagged entries in 50; no 53, 61, 71, 85; voided CT-e numbers still in 70.
    EXPECT_EQ(comPrefixo(l, QStringLiteral("50")).size(),
              valor("SELECT count(DISTINCT (id_nota_fiscal, cfop, aliquota_icms)) FROM "
                    "korva_fis.sintegra_documentos(1, "
                    "DATE '2023-02-01', DATE '2023-02-28', 'N', 'S', NULL, 1) WHERE registro_50 = 1")
                  .toInt());
    for (const char* tipo : {"53", "61", "71", "85"})
        EXPECT_TRUE(comPrefixo(l, QLatin1String(tipo)).isEmpty()) << tipo;
    EXPECT_EQ(comPrefixo(l, QStringLiteral("70")).size(), 2);
    for (const char* tipo : {"88C", "88D", "88E", "88T"})
        EXPECT_FALSE(comPrefixo(l, QLatin1String(tipo)).isEmpty()) << tipo;
    EXPECT_TRUE(comPrefixo(l, QStringLiteral("88M")).isEmpty());
    // value(0) returns an empty text when there is no such line, so a missing 88E fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(comPrefixo(l, QStringLiteral("88E")).value(0).mid(31, 28),
              QStringLiteral("P011          220110011     "));

    // A month without GRF entries: 88M with the head company's CNPJ.
    auto abril = tela(1, QStringLiteral("SP"), 4);
    abril->CheckBox3->setChecked(true);
    gera(*abril);
    l = linhas();
    EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());
    EXPECT_TRUE(comPrefixo(l, QStringLiteral("88C")).isEmpty());
    // The expected line adds up to the record width: 3 for the prefix, 14 for the CNPJ, 34 for the
    // text and 75 blanks make 126.
    EXPECT_EQ(comPrefixo(l, QStringLiteral("88M")),
              QStringList{QStringLiteral("88M") +
                          valor("SELECT translate(cgc, './-', '') FROM korva_fis.empresa "
                                "WHERE codigo_empresa = 1") +
                          QStringLiteral("Sem Movimento de Entradas/Saídas").leftJustified(34) +
                          QString(75, u' ')});
}

TEST_F(SintegraTest, MatoGrossoDoSulBlockOnlyForMsAndItsNoMovementLines) {
    // The MS company run as "Saída": its entry probe finds nothing, so 88-SME although it has entries.
    auto t = tela(21, QStringLiteral("MS"));
    // Position 1 restricts the run to exits, which is what leaves the entry side empty here.
    t->tpArquivo->setItemIndex(1);
    EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
    QStringList l = linhas();
    EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());
    EXPECT_EQ(comPrefixo(l, QStringLiteral("88SME")).size(), 1);
    EXPECT_TRUE(comPrefixo(l, QStringLiteral("88SMS")).isEmpty());
    EXPECT_TRUE(comPrefixo(l, QStringLiteral("8801")).isEmpty());

    // Record 88-ST from a cattle purchase: order, receipt with its weighing, the producer's invoice.
    sql("UPDATE korva_mat.categoria_nota_entrada SET registro_88st = 1 WHERE sequencial_categoria_entrada = "
        "1");
    // The rows below hang together through the id 900: the property first, then the invoice and
    // the order that name it, then the receipt, the weighing and the producer's invoice.
    sql("INSERT INTO korva_pec.propriedade_rural (id_propriedade_rural, descricao, inscricao_produtor) "
        "VALUES (900, 'Fazenda Boa Vista', '283456789012')");
    // Only one invoice is changed, the lowest number among the normal ones of the month in
    // category 1, the category just flagged for 88-ST.
    sql("UPDATE korva_mat.nota_entrada SET origem = 'F', id_propriedade_rural = 900 WHERE "
        "sequencial_nota_entrada = "
        "(SELECT min(sequencial_nota_entrada) FROM korva_mat.nota_entrada WHERE codigo_empresa = 21 AND "
        "situacao = 'N' "
        "AND sequencial_categoria_entrada = 1 AND data_entrada BETWEEN DATE '2023-02-01' AND DATE "
        "'2023-02-28')");
    sql("INSERT INTO korva_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
        "id_propriedade_rural) "
        "VALUES (900, 21, 900)");
    // Finds the invoice by the property set in the update above, so it must run after it; before
    // it the SELECT would return no row and nothing would be inserted.
    sql("INSERT INTO korva_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "sequencial_nota_entrada) "
        "SELECT 900, 900, sequencial_nota_entrada FROM korva_mat.nota_entrada WHERE id_propriedade_rural = "
        "900");
    sql("INSERT INTO korva_pec.pesagem_gado (id_recebimento_gado, peso) VALUES (900, 12500)");
    sql("INSERT INTO korva_pec.nota_fiscal_produtor (id_ordem_compra_gado, id_propriedade_rural, "
        "numero_nota_fiscal_produtor) VALUES (900, 900, '4521')");
    // Back to both directions: the new record comes from an entry, and the run for exits only
    // would leave it out.
    t->tpArquivo->setItemIndex(2);
    gera(*t);
    l = linhas();
    EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());
    const QStringList st = comPrefixo(l, QStringLiteral("88ST"));
    ASSERT_FALSE(st.isEmpty());
    // Invoice 4521 filled to seven digits, 0004521, followed by the first nine digits of the
    // producer's registration 283456789012.
    EXPECT_EQ(st[0].mid(18, 16), QStringLiteral("0004521283456789"));
    // With entries and exits both in the selection, neither of the two no-movement lines may
    // appear.
    EXPECT_TRUE(comPrefixo(l, QStringLiteral("88SM")).isEmpty());

    // The same documents for a São Paulo company write no MS line.
    auto sp = tela(1, QStringLiteral("SP"));
    gera(*sp);
    EXPECT_TRUE(doTipo(QStringLiteral("88")).isEmpty());
}

// Records 61, 76 and 77 from categories flagged for them, a whole 8-digit number in 76, and a description
// kept over two lines written on one in record 75.
TEST_F(SintegraTest, ReceiptsCommunicationRecordsAndMultiLineDescriptions) {
    sql("UPDATE korva_ven.categoria_pedido SET operacao = 'V', registro_61 = 1 WHERE "
        "sequencial_categoria_pedido = 3");
    // Category 2 is also the one searched for the invoice that gets an eight-digit number below,
    // so that invoice ends up in record 76.
    sql("UPDATE korva_ven.categoria_pedido SET registro_76 = 1, tipo_registro_76 = '1' "
        "WHERE sequencial_categoria_pedido = 2");
    sql("UPDATE korva_mat.categoria_nota_entrada SET registro_77 = 1 WHERE sequencial_categoria_entrada = 2");
    sql("UPDATE korva_nfe.nota_fiscal SET numero_documento = 12345678 WHERE id_nota_fiscal = (SELECT "
        "min(id_nota_fiscal) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND categoria = 2 AND "
        "data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28')");
    // The doubled backslashes reach PostgreSQL as \r\n inside an E'' text, which turns them into a
    // real line break.
    sql("UPDATE korva_ven.produto SET descricao_faturamento = E'Biscoito recheado\\r\\n  de chocolate' "
        "WHERE codigo_produto = 'P009'");
    auto t = tela(1, QStringLiteral("SP"));
    t->CheckBox1->setChecked(true);
    gera(*t);
    const QStringList l = linhas();
    EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());

    const QStringList r61 = comPrefixo(l, QStringLiteral("61"));
    // One line is expected for each date, series and rate. The query covers companies 1 and 2,
    // because the file of company 1 also declares the receipts of company 2.
    EXPECT_EQ(r61.size(),
              valor("SELECT count(DISTINCT (data_emissao, serie, aliquota_icms)) FROM "
                    "korva_fis.v_nota_saida_icms WHERE codigo_empresa IN (1, 2) AND categoria = 3 AND "
                    "data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'")
                  .toInt());
    ASSERT_FALSE(r61.isEmpty());
    EXPECT_EQ(r61[0].mid(2, 28), QString(28, u' '));
    EXPECT_EQ(r61[0].mid(38, 2), QStringLiteral("02"));

    const QStringList r76 = comPrefixo(l, QStringLiteral("76"));
    ASSERT_FALSE(r76.isEmpty());
    // The number takes ten digits here, 0012345678, while other records keep only the last six.
    // The pattern skips 30 characters, so it matches at a fixed position and not anywhere in the
    // line.
    EXPECT_FALSE(r76.filter(QRegularExpression(QStringLiteral("^.{30}221   0012345678"))).isEmpty())
        << r76.join(u'\n').toStdString();

    const QStringList r77 = comPrefixo(l, QStringLiteral("77"));
    ASSERT_FALSE(r77.isEmpty());
    EXPECT_EQ(r77[0].mid(16, 2), QStringLiteral("21"));
    EXPECT_EQ(r77[0].mid(37, 3), QStringLiteral("001"));
    EXPECT_TRUE(r77[0].endsWith(QString(14, u'0') + QString(10, u'0')));

    const QStringList r75 = comPrefixo(l, QStringLiteral("75")).filter(QStringLiteral("P009"));
    // The product may be sold on many documents but has a single record 75.
    ASSERT_EQ(r75.size(), 1);
    // The line break and the two blanks after it must shrink to one blank; a break left in the
    // text would split the record over two lines.
    EXPECT_EQ(r75[0].mid(40, 53), QStringLiteral("Biscoito recheado de chocolate").leftJustified(53));
}

// January of company 1 as the layout reads it: the fiscal-printer coupons and CF-e receipts (here flagged
// for records 50, 54 and 75 by their categories) are in none of the document records, an exit to a
// recipient without a state is declared in the company's own state, and the purchases of materials without
// a product code name each material by the code block 0 of the EFD gives it, with its own record 75.
TEST_F(SintegraTest, ReceiptsStayOutAndEveryLineNamesItsStateAndItsItem) {
    // Without these flags the categories would already keep the receipts out. With them, only the
    // document model can be the reason for their absence.
    sql("UPDATE korva_ven.categoria_pedido SET registro_50 = 1, tipo_registro_54 = 'I', tipo_registro_75 = 'I' "
        "WHERE sequencial_categoria_pedido IN (852, 853)");
    // Picks a recipient whose stored state is not SP, so that SP in the file can only come from
    // the fallback and not from the old value.
    const QString semEstado = valor(
        "SELECT min(id_entidade) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND modelo = '55' "
        "AND situacao_nfe = 'A' AND uf <> 'SP' AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'");
    // min over no rows is NULL; stopping here keeps an empty id out of the UPDATE below.
    ASSERT_FALSE(semEstado.isEmpty());
    sql(QStringLiteral("UPDATE korva_ven.entidade SET uf = NULL WHERE id_entidade = %1").arg(semEstado));
    auto t = tela(1, QStringLiteral("SP"), 1);
    t->CheckBox1->setChecked(true);
    gera(*t);
    const QStringList l = linhas();
    EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());

    // No document line of a coupon or receipt (their date and number).
    const QStringList cupons =
        valor("SELECT string_agg(DISTINCT to_char(data_emissao, 'YYYYMMDD') || lpad(CAST(documento AS text), 6, "
              "'0'), ',') FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND modelo IN ('2D', '59') "
              "AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'")
            .split(u',');
    // Splitting an empty text still gives one empty element, and the loops below would then pass
    // without testing anything; the fixed count rules that out.
    ASSERT_EQ(cupons.size(), 8);
    // Date at 30 and number at 45 are joined into the same 14 characters the query builds, such as
    // 20230115 and 000123.
    for (const QString& x : comPrefixo(l, QStringLiteral("50")))
        EXPECT_FALSE(cupons.contains(x.mid(30, 8) + x.mid(45, 6))) << x.toStdString();
    // Record 54 is compared by number alone, so the list covers the receipts of all companies and
    // dates, which makes the check stricter.
    const QStringList numeros = valor("SELECT string_agg(DISTINCT lpad(CAST(documento AS text), 6, '0'), ',') FROM "
                                      "korva_fis.v_nota_saida_icms WHERE modelo IN ('2D', '59')")
                                    .split(u',');
    for (const QString& x : comPrefixo(l, QStringLiteral("54")))
        EXPECT_FALSE(numeros.contains(x.mid(21, 6))) << x.toStdString();

    // The recipient without a state: its lines carry SP.
    const QStringList destinatario = comPrefixo(
        l, QStringLiteral("50") + valor(QStringLiteral("SELECT lpad(korva.so_numero(cpf_cnpj), 14, '0') FROM "
                                                       "korva_ven.entidade WHERE id_entidade = %1")
                                            .arg(semEstado)));
    // The list was selected by the recipient's CNPJ or CPF filled to 14 digits; an empty list
    // would leave the state untested.
    ASSERT_FALSE(destinatario.isEmpty());
    for (const QString& x : destinatario)
        EXPECT_EQ(x.mid(38, 2), QStringLiteral("SP")) << x.toStdString();

    // Each material bought without a product code: its record-54 lines under "M" and its code, and one
    // record 75 with its own name and NCM.
    const QStringList materiais =
        valor("SELECT string_agg(DISTINCT CAST(e.codigo_material AS text), ',') FROM korva_fis.v_nota_entrada_icms e "
              "WHERE e.codigo_empresa IN (1, 2) AND e.codigo_produto IS NULL AND e.situacao_nfe = 'A' "
              "AND e.data_saida_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'")
            .split(u',');
    ASSERT_GE(materiais.size(), 2);
    const QStringList r54 = comPrefixo(l, QStringLiteral("54"));
    const QStringList r75 = comPrefixo(l, QStringLiteral("75"));
    for (const QString& m : materiais) {
        SCOPED_TRACE(m.toStdString());
        // Material 12 is expected as M12 followed by eleven blanks, the full width of the product
        // field.
        const QString codigo = (u'M' + m).leftJustified(14);
        EXPECT_TRUE(std::any_of(r54.begin(), r54.end(), [&](const QString& x) { return x.mid(37, 14) == codigo; }));
        QStringList linhas75;
        for (const QString& x : r75)
            if (x.mid(18, 14) == codigo)
                linhas75 << x;
        // However many purchases name the material, its code may be described only once.
        ASSERT_EQ(linhas75.size(), 1);
        // Covers the 8 characters of the NCM and the 53 of the name together; rpad in PostgreSQL
        // also cuts longer names, as a fixed-width field has to.
        EXPECT_EQ(linhas75[0].mid(32, 61),
                  valor(QStringLiteral("SELECT rpad(cf.codigo_ncm, 8) || rpad(m.nome, 53) FROM korva_mat.material m "
                                       "JOIN korva_fis.classificacao_fiscal cf USING (id_classificacao_fiscal) "
                                       "WHERE m.codigo_material = %1")
                            .arg(m)));
    }
}

TEST_F(SintegraTest, SideFilesAndTheirViewer) {
    // An exit item without CFOP: its record-54 line stays, and the side file names it.
    sql("UPDATE korva_nfe.item_nota SET cfop = NULL WHERE id_item_nota = (SELECT min(id_item_nota) FROM "
        "korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND situacao_nfe = 'A' AND data_emissao "
        "BETWEEN DATE "
        "'2023-02-01' AND DATE '2023-02-28')");
    // Collects the names of the files the viewer would open, in order, instead of starting a
    // program on the desktop.
    QStringList aberto;
    // The replaced opener is kept because it is set for the whole process and has to be put back
    // at the end of the test.
    const ui::AbridorDesktop anterior = ui::defineAbridorDesktop([&](const QString& a) {
        aberto << QFileInfo(a).fileName();
        return true;
    });
    auto t = tela(1, QStringLiteral("SP"));
    t->CheckBox1->setChecked(true);
    gera(*t);
    const QStringList l = linhas();
    EXPECT_EQ(verificadorSintegra().verifica(le(caminho())), QStringList());
    // A missing CFOP is written as 0000 at position 28, so the pattern finds exactly the line of
    // the changed item.
    const QStringList sem =
        comPrefixo(l, QStringLiteral("54")).filter(QRegularExpression(QStringLiteral("^.{28}0000")));
    ASSERT_EQ(sem.size(), 1);
    const QString lateral54 =
        QString::fromLatin1(le(dir.filePath(TF_ExportacaoSintegra::ArquivoInconsistencia54)));
    // Number, series and tax situation are taken from the record-54 line itself, so the side file
    // must name the same item the main file declares.
    EXPECT_EQ(lateral54,
              QStringLiteral("REGISTRO: 54 ORIGEM: SAÍDA NOTA: %1 SERIE: %2 NATUREZA OPERAÇÃO: 0000 "
                             "SITUAÇÃO TRIBUTÁRIA: %3\r\n")
                  .arg(sem[0].mid(21, 6), sem[0].mid(18, 3), sem[0].mid(32, 3)));

    // Both side files present: the viewer opens both.
    t->b_InconsistenciaClick();
    EXPECT_EQ(aberto, (QStringList{TF_ExportacaoSintegra::ArquivoInconsistencia54,
                                   TF_ExportacaoSintegra::ArquivoInconsistencia71}));
    // Without "Tipo 54, 75" the record-54 side file of the earlier run stays; after removing it the viewer
    // reports it missing and opens the record-71 one.
    t->CheckBox1->setChecked(false);
    gera(*t);
    EXPECT_TRUE(QFile::exists(dir.filePath(TF_ExportacaoSintegra::ArquivoInconsistencia54)));
    QFile::remove(dir.filePath(TF_ExportacaoSintegra::ArquivoInconsistencia54));
    // Forgets the names of the first viewing, so the last check sees only what the second one
    // opened.
    aberto.clear();
    // Answers the warning about the missing file; the viewer must go on to the other file after
    // it.
    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    t->b_InconsistenciaClick();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Arquivo de Inconsistência do Registro54 não encontrado!"));
    EXPECT_EQ(aberto, QStringList{TF_ExportacaoSintegra::ArquivoInconsistencia71});
    // The replacement refers to the local list aberto, so it must be gone before that list is
    // destroyed.
    ui::defineAbridorDesktop(anterior);
}

TEST_F(SintegraTest, AFailedRunLeavesNoFileAndNeverReportsSuccess) {
    // A folder that does not exist: the creation error, no file, no side file, no success message.
    auto t = tela(1, QStringLiteral("SP"));
    t->v_arquivo = dir.filePath(QStringLiteral("nao/existe/SINTEGRA.TXT"));
    const QStringList textos = gera(*t);
    // A single text is required: an error followed by a success message would count as two.
    ASSERT_EQ(textos.size(), 1);
    EXPECT_NE(textos[0], QStringLiteral("Processamento Concluído!"));
    EXPECT_FALSE(QFile::exists(t->v_arquivo));

    // A query that fails half-way (an exit CFOP that is no number): the older file stays as it was.
    t->v_arquivo = caminho();
    {
        // The braces close the file, and so write it out, before the run starts.
        QFile f(caminho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTIGO");
    }
    // The SQL accepts the letter in the column and the error appears only while the export
    // evaluates it, which is how the run fails after it has begun.
    sql("UPDATE korva_nfe.item_nota SET cfop = '51X2' WHERE id_item_nota = (SELECT min(id_item_nota) FROM "
        "korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND data_emissao BETWEEN DATE '2023-02-01' AND "
        "DATE "
        "'2023-02-28')");
    const QStringList falha = gera(*t);
    ASSERT_EQ(falha.size(), 1);
    EXPECT_NE(falha[0], QStringLiteral("Processamento Concluído!"));
    // The former content must survive, so a run may not empty or overwrite the target before it
    // has succeeded.
    EXPECT_EQ(le(caminho()), QByteArray("ANTIGO"));
    EXPECT_FALSE(QFile::exists(dir.filePath(TF_ExportacaoSintegra::ArquivoInconsistencia71)));

    // A Mato Grosso do Sul company without the software house in the settings refuses before the file.
    qputenv("KORVA_SETTINGS", dir.filePath(QStringLiteral("nenhum.ini")).toLocal8Bit());
    auto ms = tela(21, QStringLiteral("MS"));
    const QStringList recusa = gera(*ms);
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa[0].startsWith(QStringLiteral("A configuração \"sintegra_sh_razao_social\"")))
        << recusa[0].toStdString();
    EXPECT_EQ(le(caminho()), QByteArray("ANTIGO"));
}

TEST_F(SintegraTest, TheHandOffShowsTheScreenModallyWithTheCompanysState) {
    // The registry is kept in the test because the plain pointer obtained from it below is used
    // until the end.
    geracao::RegistroGeradores registro;
    declaracoes::registraGeradores(registro);
    geracao::GeradorArquivo* g = registro.gerador(geracao::TipoArquivo::SINTEGRA, QString());
    ASSERT_NE(g, nullptr);
    geracao::ParametrosGeracao p;
    p.codigoEmpresa = 21;
    p.dataInicial = QDate(2023, 2, 1);
    p.dataFinal = QDate(2023, 2, 28);
    // The blanks around the path are deliberate: the screen must receive it trimmed.
    p.caminhoArquivo = QStringLiteral("  ") + caminho() + QStringLiteral(" ");
    p.ufEmpresa = QStringLiteral("MS");
    ui::TestScript script;
    QString uf;
    // The first answer is for the export screen. Its callback runs while the screen is open and
    // presses the button, so the success message appears inside it and takes the second answer.
    script.answer(
        [&](QWidget* w) {
            auto* t = static_cast<TF_ExportacaoSintegra*>(w);
            uf = t->v_uf_empresa;
            EXPECT_EQ(t->v_arquivo, caminho());
            t->B_Visualiza->click();
        },
        ui::ModalResult::Cancel);
    script.answer(ui::ModalResult::Ok);
    // The screen was closed with Cancel, yet a file was generated: the result must reflect what
    // was written and not how the screen was left.
    EXPECT_TRUE(g->gera(p).arquivoGerado);
    EXPECT_EQ(uf, QStringLiteral("MS"));
    EXPECT_FALSE(doTipo(QStringLiteral("88SF")).isEmpty());
}

// As a user would: the February of SP company 1 and of the MS company assessed and closed, the file generated
// from the period's Sintegra button with "Tipo 54, 75" and "Tipo 74" and stored on the period; a run into a
// folder that does not exist leaves no file and no stamp.
class EntregaSintegra : public EntregaPelaAba {
protected:
    void SetUp() override {
        EntregaPelaAba::SetUp();
        // The base has prepared the folder by now, and the settings are written into it.
        defineConfiguracao(dir, SoftwareHouse);
    }
};

TEST_F(EntregaSintegra, TheClosedFebruaryGivesAFileStoredOnThePeriodAndAFailedRunNone) {
    struct Caso {
        int empresa;
        // Key of the February row in apuracao_icms; the January period of the same company has the
        // number just before it, hence the minus 1 below.
        int fevereiro;
    } const casos[] = {{1, 2}, {21, 2002}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        ListaDemo l;
        l.lista.cmbEmpresa->setKeyValue(c.empresa);
        // January, then February: a period closes only after the ones before it.
        const QStringList falhasFechamento = fechaPeriodos(l, {c.fevereiro - 1, c.fevereiro});
        ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
        TF_ApuracaoIcmsIPIDetalhe& d = l.em(c.fevereiro);
        // One delivery from the tab: types the path, answers the screen with both options ticked,
        // then the message, and returns the message's text, or an empty text if the number of
        // windows was not two.
        const auto gera = [&](const QString& caminho) {
            d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmSintegra"))->setText(caminho);
            ui::TestScript script;
            script.answer(
                [](QWidget* w) {
                    auto* t = static_cast<TF_ExportacaoSintegra*>(w);
                    t->CheckBox1->setChecked(true);
                    t->CheckBox2->setChecked(true);
                    t->Edit_Data_Base->setDate(QDate(2023, 2, 28));
                    t->B_Visualiza->click();
                },
                ui::ModalResult::Cancel);
            script.answer(ui::ModalResult::Ok);
            d.GerarArquivoClick(QStringLiteral("Sintegra"));
            EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
            return script.shown().size() == 2 ? script.shown()[1].text : QString();
        };
        // The company number in the name keeps the two deliveries from meeting an existing file,
        // which would bring up the overwrite question and upset the order of answers.
        const QString caminho = dir.filePath(QStringLiteral("SINTEGRA_%1.TXT").arg(c.empresa));
        EXPECT_EQ(gera(caminho), QStringLiteral("Processamento Concluído!"));
        const QByteArray bytes = le(caminho);
        EXPECT_EQ(verificadorSintegra().verifica(bytes), QStringList());
        if (c.empresa == 1) {
            EXPECT_FALSE(comPrefixo(linhasArquivo(bytes), QStringLiteral("74")).isEmpty());
        }
        // User, date and hash of the stored file are read as one text, so a change to any of them
        // shows up in a single comparison.
        const QString carimbo =
            QStringLiteral("SELECT concat(usuario_geracao_sintegra, '|', data_geracao_sintegra, "
                           "'|', md5(arquivo_sintegra)) FROM korva_fis.apuracao_icms WHERE "
                           "id_apuracao_icms = %1")
                .arg(c.fevereiro);
        const QString gerado = valor(carimbo);
        // Equal MD5 values show that the content kept on the period is the file on disk byte for
        // byte.
        EXPECT_TRUE(gerado.endsWith(
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())))
            << gerado.toStdString();

        const QString impossivel = dir.filePath(QStringLiteral("nao/existe/SINTEGRA.TXT"));
        EXPECT_NE(gera(impossivel), QStringLiteral("Processamento Concluído!"));
        EXPECT_FALSE(QFile::exists(impossivel));
        // The failed run must leave user, date and content as the successful one set them.
        EXPECT_EQ(valor(carimbo), gerado);
    }
}

// A path typed into the tab that names an existing file: the picker's question comes first; "Não" runs
// nothing and stamps nothing, "Sim" replaces the file and stamps the period.
TEST_F(EntregaSintegra, ATypedPathOfAnExistingFileIsReplacedOnlyAfterTheQuestion) {
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    const QStringList falhasFechamento = fechaPeriodos(l, {1, 2});
    ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(2);
    const QString caminho = dir.filePath(QStringLiteral("SINTEGRA.TXT"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTIGO");
    }
    d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmSintegra"))->setText(caminho);
    const QString pergunta =
        QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    const QString carimbo = QStringLiteral(
        "SELECT concat(usuario_geracao_sintegra, '|', data_geracao_sintegra, '|', md5(arquivo_sintegra)) "
        "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 2");
    {
        // The inner block ends this script before the second one is created for the "Sim" path.
        ui::TestScript script;
        script.answer(ui::ModalResult::No);
        // Refusing is signalled by an exception that leaves the click handler, so nothing after
        // the question is carried out.
        EXPECT_THROW(d.GerarArquivoClick(QStringLiteral("Sintegra")), ui::Abort);
        ASSERT_EQ(script.shown().size(), 1) << "the generator's screen is not shown";
        EXPECT_EQ(script.shown()[0].text, pergunta);
        EXPECT_EQ(le(caminho), QByteArray("ANTIGO"));
        // concat skips NULL values, so a period without a delivery gives only the two separators.
        EXPECT_EQ(valor(carimbo), QStringLiteral("||"));
    }
    ui::TestScript script;
    // Three answers in the order of the windows: the question, the export screen and the success
    // message, which the click inside the screen brings up.
    script.answer(ui::ModalResult::Yes);
    script.answer(
        [](QWidget* w) {
            auto* t = static_cast<TF_ExportacaoSintegra*>(w);
            t->CheckBox1->setChecked(true);
            t->Edit_Data_Base->setDate(QDate(2023, 2, 28));
            t->B_Visualiza->click();
        },
        ui::ModalResult::Cancel);
    script.answer(ui::ModalResult::Ok);
    d.GerarArquivoClick(QStringLiteral("Sintegra"));
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].text, pergunta);
    EXPECT_EQ(script.shown()[2].text, QStringLiteral("Processamento Concluído!"));
    EXPECT_NE(le(caminho), QByteArray("ANTIGO"));
    EXPECT_NE(valor(carimbo), QStringLiteral("||"));
}

} // namespace
