// The run frame of the state declarations: what a failed, a refused and a successful run leave behind.

#include "declarations/ExecucaoDeclaracao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Abort.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TextosMostrados.h"
#include "tests/declarations/VerificadorArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using declaracoes::ExecucaoDeclaracao;
using declaracoes::FormatoArquivo;

namespace {

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison tells a
// missing file from an empty one.
QByteArray leArquivo(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<sem arquivo>";
    return f.readAll();
}

// Opening for writing truncates, so the earlier content is gone before the new bytes go in. The
// assertion returns from this helper only: a failed open marks the test as failed, but the caller
// carries on. The file is closed on return, before a run touches it.
void gravaArquivo(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ExecucaoTest : public ::testing::Test {
protected:
    QString destino() const { return dir.filePath(QStringLiteral("DECLARACAO.TXT")); }
    // Hidden files are listed too, so a temporary file whose name starts with a dot would also
    // show up as a leftover.
    QStringList arquivosDaPasta() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

// Each case writes 500 lines and then fails, so the failure comes when there is already output to
// throw away. The cases differ in what is thrown and in whether a failure handler is set, which
// decides between a false result and an exception passed on.
TEST_F(ExecucaoTest, AFailedRunLeavesTheOlderFileAsItWasAndNoSuccessText) {
    const QByteArray antigo = "ARQUIVO ANTERIOR\r\n";
    enum class Como { ErroComFalhaPropria, ErroSemFalhaPropria, AbortoSilencioso, ErroDepoisDoCommit };
    struct Caso {
        const char* nome;
        Como como;
    } const casos[] = {
        {"a failing query handled by the declaration's failure path", Como::ErroComFalhaPropria},
        {"a failing query passed on as it is", Como::ErroSemFalhaPropria},
        {"a refusal half-way (message and silent abort)", Como::AbortoSilencioso},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        gravaArquivo(destino(), antigo);
        ui::TestScript script;
        // Only this case opens a message box, from its own handler, so only here is an answer
        // queued.
        if (c.como == Como::ErroComFalhaPropria)
            script.answer(ui::ModalResult::Ok); // the declaration's own failure message
        // The path goes in with two blanks on each side, while the checks below look at the plain
        // path.
        ExecucaoDeclaracao execucao(QStringLiteral("  %1  ").arg(destino()));
        QString motivo;
        if (c.como == Como::ErroComFalhaPropria)
            execucao.defineFalha([&](std::exception_ptr erro) {
                // The handler receives only an exception pointer; rethrowing it here is the way to
                // get at its type and text.
                try {
                    std::rethrow_exception(erro);
                } catch (const std::exception& e) {
                    motivo = QString::fromUtf8(e.what());
                    ui::messageBox(ui::MessageKind::Error, QStringLiteral("Erro na geração do arquivo!!!"));
                }
            });
        // The counter lives outside the body and advances with the loop, so 500 at the end proves
        // that the body ran and wrote all its lines before it threw.
        int linhasEscritas = 0;
        const auto corpo = [&](ArquivoTexto& arquivo) {
            for (int i = 0; i < 500; ++i, ++linhasEscritas)
                arquivo.writeLine(QStringLiteral("LINHA %1").arg(i, 5, 10, QLatin1Char('0')));
            if (c.como == Como::AbortoSilencioso)
                throw ui::Abort();
            throw std::runtime_error("consulta Q_CR18 falhou");
        };
        // It starts as true so that the run has to turn it false: if executa threw in the first
        // case, the assignment would not happen and the check below would fail.
        bool gerado = true;
        switch (c.como) {
        case Como::ErroComFalhaPropria:
            EXPECT_NO_THROW(gerado = execucao.executa(corpo));
            EXPECT_EQ(motivo, QStringLiteral("consulta Q_CR18 falhou"));
            break;
        case Como::ErroSemFalhaPropria:
            // With no handler the exception leaves executa, so there is no return value and the
            // outcome is asked of arquivoGerado instead.
            EXPECT_THROW(execucao.executa(corpo), std::runtime_error);
            gerado = execucao.arquivoGerado();
            break;
        default:
            EXPECT_THROW(execucao.executa(corpo), ui::Abort);
            gerado = execucao.arquivoGerado();
            break;
        }
        EXPECT_EQ(linhasEscritas, 500);
        EXPECT_FALSE(gerado);
        EXPECT_EQ(leArquivo(destino()), antigo);
        // The older file has to be the one entry in the folder, which also rules out a partial
        // file under another name.
        EXPECT_EQ(arquivosDaPasta(), QStringList{QStringLiteral("DECLARACAO.TXT")}) << "no temporary file left";
        EXPECT_FALSE(textosMostrados(script).contains(ExecucaoDeclaracao::ProcessamentoConcluido));
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
    }
}

TEST_F(ExecucaoTest, ASuccessfulRunReplacesTheFileBeforeItSaysSo) {
    // The older content is 40 bytes and the new one 8, so writing over it in place without
    // truncating would leave a visible tail.
    gravaArquivo(destino(), "ARQUIVO ANTERIOR MAIS LONGO QUE O NOVO\r\n");
    QByteArray noMomentoDaMensagem;
    QStringList ordem;
    ui::TestScript script;
    // The callback reads the destination while the success message is on screen; had the message
    // come before the replacement, it would find the older text.
    script.answer([&](QWidget*) { noMomentoDaMensagem = leArquivo(destino()); }, ui::ModalResult::Ok);
    ExecucaoDeclaracao execucao(destino(), FormatoArquivo{}, QStringLiteral("Arquivo DIEF gerado com sucesso!"));
    execucao.defineVerificacao([&] { ordem << QStringLiteral("verifica"); });
    // This step reads the file itself, so its entry in the list proves both its place in the order
    // and that the new content was already there.
    execucao.defineDepoisDoCommit([&] {
        ordem << QStringLiteral("depois do commit: %1").arg(QString::fromLatin1(leArquivo(destino())).trimmed());
    });
    EXPECT_TRUE(execucao.executa([&](ArquivoTexto& a) {
        ordem << QStringLiteral("corpo");
        a.writeLine(QStringLiteral("01NOVO"));
    }));
    EXPECT_TRUE(execucao.arquivoGerado());
    EXPECT_EQ(leArquivo(destino()), "01NOVO\r\n");
    EXPECT_EQ(noMomentoDaMensagem, "01NOVO\r\n");
    EXPECT_EQ(ordem, (QStringList{"verifica", "corpo", "depois do commit: 01NOVO"}));
    EXPECT_EQ(textosMostrados(script), QStringList{QStringLiteral("Arquivo DIEF gerado com sucesso!")});
    EXPECT_EQ(arquivosDaPasta(), QStringList{QStringLiteral("DECLARACAO.TXT")});
}

TEST_F(ExecucaoTest, ARefusalBeforeTheFileCreatesNothingAndAFileThatCannotBeCreatedReportsWhy) {
    gravaArquivo(destino(), "ANTIGO\r\n");
    {
        ui::TestScript script;
        ExecucaoDeclaracao execucao(destino());
        // The check refuses before the body is called, and the older file must survive untouched.
        execucao.defineVerificacao([] { throw ui::Abort(); });
        bool chamouCorpo = false;
        EXPECT_THROW(execucao.executa([&](ArquivoTexto&) { chamouCorpo = true; }), ui::Abort);
        EXPECT_FALSE(chamouCorpo);
        EXPECT_EQ(leArquivo(destino()), "ANTIGO\r\n");
        EXPECT_TRUE(script.shown().isEmpty());
    }
    {
        ui::TestScript script;
        const QString semPasta = dir.filePath(QStringLiteral("nao/existe/SINTEGRA.TXT"));
        ExecucaoDeclaracao execucao(semPasta);
        QString motivo;
        // Just the input/output error is caught; an error of another type would leave the handler
        // and fail the test.
        execucao.defineFalha([&](std::exception_ptr erro) {
            try {
                std::rethrow_exception(erro);
            } catch (const ErroEntradaSaida& e) {
                motivo = QString::fromUtf8(e.what());
            }
        });
        bool chamouCorpo = false;
        EXPECT_FALSE(execucao.executa([&](ArquivoTexto&) { chamouCorpo = true; }));
        EXPECT_FALSE(chamouCorpo);
        EXPECT_TRUE(motivo.startsWith(QStringLiteral("Não foi possível criar o arquivo"))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QStringLiteral("SINTEGRA.TXT"))) << motivo.toStdString();
        // The handler shows nothing, so an empty list means the frame adds no message of its own
        // to a handled failure.
        EXPECT_TRUE(script.shown().isEmpty());
    }
}

TEST_F(ExecucaoTest, TheLastLineEndsAsTheLayoutSays) {
    struct Caso {
        bool fimNaUltimaLinha;
        QByteArray esperado;
    } const casos[] = {
        {true, "10ABC\r\n90XYZ\r\n"},
        {false, "10ABC\r\n90XYZ"}, // Sintegra: the second type-90 line has no line end
    };
    // Both cases write to the same path, the second run replacing the file of the first.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fimNaUltimaLinha);
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        FormatoArquivo formato;
        formato.fimNaUltimaLinha = c.fimNaUltimaLinha;
        ExecucaoDeclaracao execucao(destino(), formato);
        ASSERT_TRUE(execucao.executa([](ArquivoTexto& a) {
            a.writeLine(QStringLiteral("10ABC"));
            a.writeLine(QStringLiteral("90XYZ"));
        }));
        EXPECT_EQ(leArquivo(destino()), c.esperado);
        // The checker gets the same end-of-line rule as the writer. The width of 5 counts the
        // two-digit type and leaves out the line end: "10ABC" is 5.
        VerificadorArquivo verificador(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252,
                                       c.fimNaUltimaLinha);
        verificador.registro(QStringLiteral("10"), 5).registro(QStringLiteral("90"), 5);
        EXPECT_EQ(verificador.verificaArquivo(destino()), QStringList{});
    }
}

TEST(CodigoPagina, Iso88591WritesLatin1AsItIsAndTheWindows1252SignsThroughTheFallback) {
    // The 27 characters Windows-1252 keeps at 0x80 to 0x9F.
    const QString sinais = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    // This guards the table itself: a source read in the wrong encoding would give another count,
    // and the loop below would then test other characters.
    ASSERT_EQ(sinais.size(), 27);
    const QByteArray w = toWindows1252(sinais);
    ASSERT_EQ(w.size(), 27);
    for (int i = 0; i < 27; ++i) {
        // Plain char may be signed, which would make bytes from 0x80 up negative, so the byte is
        // converted before its range is compared.
        const auto b = static_cast<unsigned char>(w[i]);
        EXPECT_TRUE(b >= 0x80 && b <= 0x9F) << i;
        // One sign may become several bytes, as "…" becomes "...", so the check asks for a
        // non-empty result made of ASCII alone, not for a length of one.
        const QByteArray iso = toIso88591(sinais.mid(i, 1));
        EXPECT_FALSE(iso.isEmpty()) << i;
        for (char c : iso)
            EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "character " << i << " gave byte " << int(c);
    }
    // Latin-1 letters keep one byte each, signs with a plain spelling are written out, and the
    // rest become a question mark. In the byte literals a hex escape runs on over following hex
    // digits, so a new case needs a split literal when a letter from a to f comes next.
    struct Caso {
        QString texto;
        QByteArray iso;
    } const casos[] = {
        {QStringLiteral("Ação São Paulo ÇÑ ü ÿ"), "A\xE7\xE3o S\xE3o Paulo \xC7\xD1 \xFC \xFF"},
        {QStringLiteral("Š…™"), "S...TM"},
        {QStringLiteral("€ Œ"), "? ?"},
        {QStringLiteral("\u0085"), "?"}, // a C1 control character is no letter in either code page
    };
    for (const Caso& c : casos)
        EXPECT_EQ(toIso88591(c.texto), c.iso) << c.texto.toStdString();

    // A file of the frame in ISO-8859-1 passes the ISO check, its Windows-1252 twin does not.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("gia.xml"));
    FormatoArquivo formato;
    formato.codigoPagina = CodigoPagina::Iso88591;
    ui::TestScript script;
    // One answer for the success message of each of the two runs below.
    script.answer(ui::ModalResult::Ok).answer(ui::ModalResult::Ok);
    const QString linha = QStringLiteral("<a>%1 Ação</a>").arg(sinais);
    ASSERT_TRUE(ExecucaoDeclaracao(caminho, formato).executa([&](ArquivoTexto& a) { a.writeLine(linha); }));
    EXPECT_EQ(leArquivo(caminho), toIso88591(linha) + "\r\n");
    VerificadorArquivo iso(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Iso88591, true, 3);
    // The width is taken from the converted bytes, because the fallback makes the line longer than
    // its text.
    iso.registro(QStringLiteral("<a>"), int(toIso88591(linha).size()));
    EXPECT_EQ(iso.verificaArquivo(caminho), QStringList{});
    // The default format writes the signs as single bytes from 0x80 to 0x9F. That line is also
    // shorter than the registered width, so the check looks for the code page complaint among the
    // results and not for an exact list.
    ASSERT_TRUE(ExecucaoDeclaracao(caminho).executa([&](ArquivoTexto& a) { a.writeLine(linha); }));
    EXPECT_TRUE(iso.verificaArquivo(caminho).join(u'\n').contains(QStringLiteral("fora da página de código")));
}

// A dataset of one row of text columns named as given.
class Linha {
public:
    // Values are matched to columns by position, so there may not be more values than names. The
    // column size of 200 is well above the test values, so that one too long for its layout can
    // reach the writer.
    Linha(const QStringList& nomes, const QStringList& valores) {
        for (const QString& n : nomes)
            ds.addField(n, db::FieldCategory::String, 200);
        ds.open();
        ds.append();
        for (int i = 0; i < valores.size(); ++i)
            ds.field(i).setValue(valores[i]);
        ds.post();
    }
    db::Dataset ds;
};

TEST_F(ExecucaoTest, TheFixedWidthWriterConcatenatesTheColumnsAndStopsAFieldThatBreaksItsRecord) {
    // The widths add up to 19. In the good row "00000000001", the TAB and "250" make 11 + 1 + 3 =
    // 15 characters and fit the last column; in the other row the minus sign brings 15 digits to
    // 16.
    const declaracoes::LeiauteRegistro cr14{QStringLiteral("CR 14"), {2, 2, 15}};
    const Linha boa({"CR", "UF", "VALOR"}, {"14", "05", "00000000001\t250"});
    const Linha negativa({"CR", "UF", "VALOR"}, {"14", "05", "-000000000001250"});
    gravaArquivo(destino(), "ANTIGO\r\n");

    ui::TestScript script;
    ExecucaoDeclaracao execucao(destino());
    std::string motivo;
    execucao.defineFalha([&](std::exception_ptr erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const declaracoes::ErroLeiauteRegistro& e) {
            motivo = e.what();
        }
    });
    EXPECT_FALSE(execucao.executa([&](ArquivoTexto& a) {
        // The first call passes no layout, and the next passes the same row with its widths
        // checked. Two lines are thus written before the third call stops the run, and none of
        // them may reach the destination.
        declaracoes::GravarLinhaFixa(boa.ds, a);
        declaracoes::GravarLinhaFixa(boa.ds, a, cr14, QStringLiteral("CFOP 6101"));
        declaracoes::GravarLinhaFixa(negativa.ds, a, cr14, QStringLiteral("CFOP 6102"));
    }));
    EXPECT_EQ(QString::fromStdString(motivo),
              QStringLiteral("Registro CR 14 (CFOP 6102), campo VALOR: \"-000000000001250\" tem 16 caracteres, o "
                             "leiaute pede 15."));
    EXPECT_EQ(leArquivo(destino()), "ANTIGO\r\n");

    // The good row alone: the columns one after another, the TAB as a blank.
    script.answer(ui::ModalResult::Ok);
    ASSERT_TRUE(ExecucaoDeclaracao(destino()).executa([&](ArquivoTexto& a) {
        declaracoes::GravarLinhaFixa(boa.ds, a, cr14, QStringLiteral("CFOP 6101"));
    }));
    EXPECT_EQ(leArquivo(destino()), "140500000000001 250\r\n");
}

} // namespace
