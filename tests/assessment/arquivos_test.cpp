// The detail screen's file buttons: which generator each file and layout reaches, with what, and what the
// period row keeps afterwards.

#include "AssessmentFixture.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/common/GeradorTeste.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

namespace {

using geracao::TipoArquivo;

// Drives the detail screen's file buttons and pickers against the test database and checks what
// they leave behind. A test brings a period into the needed state, registers fake generators by
// file type and layout code, builds a Tela on that period, queues the answers to the expected
// boxes and only then calls the handler. Afterwards it compares three traces: the calls the fakes
// recorded, the texts of the boxes shown, and the stamps and files left in the row of
// apuracao_icms and on disk. The tests share the seeded periods: 1 is closed by the test that
// needs it closed, 2 stays open.
class Arquivos : public AssessmentTest {
protected:
    // Fresh for each test, since the framework builds a new fixture object per test, and removed
    // with it; a file left by one test cannot trigger the overwrite question in another.
    QTemporaryDir pasta;

    // The base fixture goes first. A fatal failure here makes the framework skip the test body, so
    // no test runs with an invalid folder.
    void SetUp() override {
        AssessmentTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
    }

    QString caminho(const QString& nome) { return pasta.filePath(nome); }
    // Sets both closing columns of an existing period. Without this the buttons stop at the
    // message that the period must be closed, so it has to run before the handler is called.
    void fecha(int id) {
        sql(QStringLiteral(
                "UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-04-05 10:00:00', "
                "usuario_fechamento = 'FISCAL' WHERE id_apuracao_icms = %1")
                .arg(id));
    }
    // A closed period of company 1 for the month that starts on inicio (its layout code follows the date).
    void periodoFechado(int id, const QString& inicio) {
        // The accountant's data is copied from period 1 through the join, so without that row
        // nothing would be inserted. The end date is derived from the start: 2014-01-01 plus one
        // month less one day gives 2014-01-31, which is the month's end only if inicio is a first
        // day. Adding an interval yields a timestamp, hence the cast back to date. Office 23 is
        // the entity whose e-mail the layout 007 cases depend on.
        sql(QStringLiteral(
                "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, "
                "data_inicial, data_final, ano, mes, nome_contador, cpf_contador, crc_contador, "
                "id_entidade_escritorio, data_fechamento, usuario_fechamento) "
                "SELECT %1, 1, 'P', d, CAST(d + INTERVAL '1 month - 1 day' AS date), extract(year FROM d), "
                "extract(month FROM d), p.nome_contador, p.cpf_contador, p.crc_contador, 23, "
                "TIMESTAMP '2023-04-05 10:00:00', 'FISCAL' FROM (SELECT DATE '%2' AS d) x "
                "JOIN korva_fis.apuracao_icms p ON p.id_apuracao_icms = 1")
                .arg(id)
                .arg(inicio));
    }
    // Returns a marker instead of an empty string when the file cannot be opened, so a missing
    // file and an empty one compare differently. The file is read without text translation, which
    // keeps the \r\n that the tests compare.
    static QString ler(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<none>");
    }
    // The ASSERT needs a void function and leaves only this helper, not the calling test. The
    // content is on disk on return because the QFile closes as it goes out of scope.
    static void escreve(const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
};

// The period list with the detail screen editing one of its periods, as the list hands it over; its
// handlers are called as the buttons call them.
struct Tela {
    // Must stay declared before d: members are initialised in declaration order, and d is bound to
    // the detail screen that this list hands out.
    ListaDemo lista;
    TF_ApuracaoIcmsIPIDetalhe& d;
    // Moves the list to the period first and then lets the detail screen work on the list's own
    // query, so t.d.MainTable shows the very row the handlers change. The check is a non-fatal
    // EXPECT because ASSERT cannot be used in a constructor; a wrong id is reported with its
    // number.
    explicit Tela(double id) : d(lista.detalhe()) {
        EXPECT_TRUE(lista.vaiPara(id)) << id;
        d.MainTable = &lista.q();
    }
    // Finds a path edit by its exact object name, including case: it is EdtSalvarEmDma but
    // edtSalvarEmDIEF. An unknown name gives a null pointer, which the callers use without a
    // check.
    ui::Edit* caminho(const char* nome) { return d.findChild<ui::Edit*>(QLatin1String(nome)); }
};

// Flattens a generator's arguments into one comparable string. The brackets make blanks around the
// path visible, a null account is written as null, and the mode comes last so that a test
// interested only in it can look at the end. The last six values go in with one arg call, so a
// percent sign inside the path is not taken for a placeholder.
QString argumentos(const geracao::ParametrosGeracao& p) {
    return QStringLiteral("%1|%2|%3|%4|%5|[%6]|%7|%8|%9")
        .arg(p.idApuracao)
        .arg(p.codigoEmpresa)
        .arg(p.geraBloco1010)
        .arg(p.dataInicial.toString(Qt::ISODate), p.dataFinal.toString(Qt::ISODate), p.caminhoArquivo,
             p.contaContabil.isNull() ? QStringLiteral("null") : p.contaContabil.toString(), p.ufEmpresa,
             p.modal ? QStringLiteral("modal") : QStringLiteral("direto"));
}

// The sixteen layouts that have a generator in the first test, 002 to 017 without a gap; 018 is
// therefore the first code that must be reported as not available.
const char* const CodigosEFD[] = {"002", "003", "004", "005", "006", "007", "008", "009",
                                  "010", "011", "012", "013", "014", "015", "016", "017"};

} // namespace

// All sixteen fakes are present during every run, so a wrong route shows twice: the right
// generator lacks its call and another one has a call too many.
TEST_F(Arquivos, EachEfdLayoutCodeReachesItsOwnGeneratorWithTheRunsArguments) {
    fecha(1);
    // Turns up as the third field of the expected argument string.
    sql(QStringLiteral(
        "UPDATE korva_fis.empresa SET gera_bloco_1010_efd_fiscal = 1 WHERE codigo_empresa = 1"));
    // Account 5 is not passed in the call below, yet the generator must receive it as the seventh
    // field; it has to come from the period's row.
    sql(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET codigo_conta_contabil = 5 WHERE id_apuracao_icms = 1"));
    // Owns the fakes for the whole test, so that each layout code is tried with the complete set
    // registered.
    std::map<QString, std::unique_ptr<GeradorRegistrado>> geradores;
    for (const char* c : CodigosEFD) {
        // The fake closes without producing a file, so the runs test the routing alone and
        // arquivoGerado must be false for known and unknown codes alike.
        auto g = std::make_unique<GeradorRegistrado>(TipoArquivo::EFD, QLatin1String(c));
        (*g)->comportamento = GeradorTeste::Comportamento::FechaSemGerar;
        geradores[QLatin1String(c)] = std::move(g);
    }
    // Two blanks in front and one behind: this entry point must hand the path on unchanged.
    // Trimming is expected only on the way from the button.
    const QString arquivo = QStringLiteral("  ") + caminho(QStringLiteral("EFD.txt")) + QStringLiteral(" ");
    QStringList codigos;
    for (const char* c : CodigosEFD)
        codigos << QLatin1String(c);
    // Two codes without a generator: one past the last layout, and an empty one, which the message
    // words differently.
    codigos << QStringLiteral("018") << QString();
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        Tela t(1);
        ui::TestScript script;
        // Decides which half of the checks applies. A box appears only for a code without a
        // generator, so only then is an answer queued.
        const bool registrado = geradores.count(codigo) > 0;
        if (!registrado)
            script.answer(ui::ModalResult::Ok);
        // Calls the export directly, past the button's own checks on closing, notes and path, so
        // that any code can be tried on the same January period.
        const geracao::ResultadoGeracao r =
            t.d.GerenciarExportacaoEFD(1, 1, 1, QDate(2023, 1, 1), QDate(2023, 1, 31), codigo, arquivo);
        EXPECT_FALSE(r.arquivoGerado);
        for (auto& [c, g] : geradores) {
            // One call for the generator of this code, none for the other fifteen. The count is
            // per run because the recorded calls are cleared after each comparison; without that
            // the next code would find an old call. The fatal check also protects the access to
            // chamadas[0].
            const size_t esperado = c == codigo ? 1 : 0;
            ASSERT_EQ((*g)->chamadas.size(), esperado) << "generator " << c.toStdString();
            if (esperado) {
                // For layout 002 this reads 1|1|1|2023-01-01|2023-01-31|[path with its
                // blanks]|5|SP|modal. The account and the state SP are not among the arguments of
                // the call above.
                EXPECT_EQ(argumentos((*g)->chamadas[0]),
                          QStringLiteral("1|1|1|2023-01-01|2023-01-31|[%1]|5|SP|modal").arg(arquivo));
                (*g)->chamadas.clear();
            }
        }
        if (registrado) {
            EXPECT_TRUE(script.shown().isEmpty());
        } else {
            // Fatal, because the next two checks read the first entry.
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].kind, ui::MessageKind::Information);
            // The plus binds tighter than the conditional, so the prefix and the code belong to
            // the second branch: 018 gives "EFD leiaute 018", while the empty code gives plain
            // "EFD" with no trailing blank.
            EXPECT_EQ(
                script.shown()[0].text,
                QStringLiteral("Gerador do arquivo %1 não disponível! Nenhum arquivo foi gerado.")
                    .arg(codigo.isEmpty() ? QStringLiteral("EFD") : QStringLiteral("EFD leiaute ") + codigo));
        }
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }
}

// Every fake reports 77 as the account chosen, while the row starts with 5. Layouts 008 and 009
// must write 77 back; 010 is the counter-example, where the choice is ignored and 5 remains.
TEST_F(Arquivos, TheAccountChosenOnTheScreensOf008And009IsStoredWithTheFile) {
    // The code is not set anywhere in the period: it follows from the start date, 2014 giving 008,
    // 2015 giving 009 and 2016 giving 010. If the date and the code disagreed, the registered fake
    // would not be the one called.
    const struct {
        int id;
        const char* inicio;
        const char* codigo;
        const char* conta;
    } casos[] = {
        {101, "2014-01-01", "008", "77"}, {102, "2015-01-01", "009", "77"}, {103, "2016-01-01", "010", "5"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        periodoFechado(c.id, QLatin1String(c.inicio));
        sql(QStringLiteral(
                "UPDATE korva_fis.apuracao_icms SET codigo_conta_contabil = 5 WHERE id_apuracao_icms = %1")
                .arg(c.id));
        GeradorRegistrado gerador(TipoArquivo::EFD, QLatin1String(c.codigo));
        gerador->contaEscolhida = 77;
        Tela t(c.id);
        // A new file each time: replacing the last one would be asked about.
        QFile::remove(caminho(QStringLiteral("EFD.txt")));
        t.caminho("EdtSalvarEmEFD")->setText(caminho(QStringLiteral("EFD.txt")));
        ui::TestScript script;
        // The handler has to run to its end, since the account and the file are looked up in the
        // row afterwards.
        EXPECT_FALSE(terminaEmAbort([&] { t.d.SpeedButton10Click(); }));
        ASSERT_EQ(gerador->chamadas.size(), 1u);
        EXPECT_EQ(valor(QStringLiteral("SELECT codigo_conta_contabil FROM korva_fis.apuracao_icms "
                                       "WHERE id_apuracao_icms = %1")
                            .arg(c.id)),
                  QLatin1String(c.conta));
        // Only the presence of the file is checked here; the stamping test compares its content.
        EXPECT_EQ(valor(QStringLiteral("SELECT length(arquivo_efd_fiscal) > 0 FROM korva_fis.apuracao_icms "
                                       "WHERE id_apuracao_icms = %1")
                            .arg(c.id)),
                  "t");
    }
}

// Each case runs a button over an existing file and then checks the file on disk, the stamps of
// all seven types and the four file columns, so a stamp or file put in another type's column is
// noticed as well.
TEST_F(Arquivos, OnlyAFileThisRunPutInPlaceIsStampedAndKept) {
    using C = GeradorTeste::Comportamento;
    // The button, the type and the stamp are separate columns because their spelling differs: the
    // button is Sintegra, its stamp SINTEGRA. DMA and DIME are stamped but have no file column
    // here. GIA and DMA are expected to run directly, the others as modal screens. For the
    // outcomes, only Gera on a registered generator may change anything.
    const struct {
        const char* botao;
        const char* edit;
        TipoArquivo tipo;
        const char* codigo;
        C comportamento;
        bool registrado;
        const char* modo;     // how the generator was asked to run
        const char* carimbo;  // stamp columns' kind, empty: none set
        const char* coluna;   // column holding the file, empty: none
        const char* mensagem; // the box shown, empty: none
    } casos[] = {
        {"EFD", "EdtSalvarEmEFD", TipoArquivo::EFD, "017", C::Gera, true, "modal", "EFD",
         "arquivo_efd_fiscal", ""},
        {"EFD", "EdtSalvarEmEFD", TipoArquivo::EFD, "017", C::FechaSemGerar, true, "modal", "", "", ""},
        {"EFD", "EdtSalvarEmEFD", TipoArquivo::EFD, "017", C::Falha, true, "modal", "", "", ""},
        {"EFD", "EdtSalvarEmEFD", TipoArquivo::EFD, "017", C::Gera, false, "", "", "",
         "Gerador do arquivo EFD leiaute 017 não disponível! Nenhum arquivo foi gerado."},
        {"GIA", "EdtSalvarEmGIA", TipoArquivo::GIA, "0210", C::Gera, true, "direto", "GIA", "arquivo_gia",
         ""},
        {"Sintegra", "EdtSalvarEmSintegra", TipoArquivo::SINTEGRA, "", C::Gera, true, "modal", "SINTEGRA",
         "arquivo_sintegra", ""},
        {"PGVAT", "EdtSalvarEmPGVAT", TipoArquivo::PGVAT, "01", C::Gera, true, "modal", "PGVAT",
         "arquivo_pgvat", ""},
        {"PGVAT", "EdtSalvarEmPGVAT", TipoArquivo::PGVAT, "01", C::Gera, false, "", "", "",
         "Gerador do arquivo PGVAT leiaute 01 não disponível! Nenhum arquivo foi gerado."},
        {"DMA", "EdtSalvarEmDma", TipoArquivo::DMA, "", C::Gera, true, "direto", "DMA", "", ""},
        {"DIME", "EdtSalvarEmDIME", TipoArquivo::DIME, "", C::Gera, true, "modal", "DIME", "", ""},
        {"DIME", "EdtSalvarEmDIME", TipoArquivo::DIME, "", C::FechaSemGerar, true, "modal", "", "", ""},
        // The DIEF generator stamps and keeps its file itself.
        {"DIEF", "edtSalvarEmDIEF", TipoArquivo::DIEF, "", C::Gera, true, "modal", "", "", ""},
    };
    // Once is enough: the reset inside the loop leaves the closing columns alone.
    fecha(1);
    const QStringList tipos{"EFD", "GIA", "SINTEGRA", "PGVAT", "DMA", "DIME", "DIEF"};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.botao)
                         .arg(int(c.comportamento))
                         .arg(c.registrado)
                         .toStdString());
        // All cases share period 1, so without this reset the stamps and files of one case would
        // count against the next. The DIEF stamp is not reset, which works because every case
        // expects it to stay empty.
        sql(QStringLiteral(
            "UPDATE korva_fis.apuracao_icms SET usuario_geracao_efd = NULL, data_geracao_efd = NULL, "
            "usuario_geracao_gia = NULL, data_geracao_gia = NULL, usuario_geracao_sintegra = NULL, "
            "data_geracao_sintegra = NULL, usuario_geracao_pgvat = NULL, data_geracao_pgvat = NULL, "
            "usuario_geracao_dma = NULL, data_geracao_dma = NULL, usuario_geracao_dime = NULL, "
            "data_geracao_dime = NULL, arquivo_efd_fiscal = NULL, arquivo_gia = NULL, "
            "arquivo_sintegra = NULL, arquivo_pgvat = NULL WHERE id_apuracao_icms = 1"));
        // A file of an earlier run lies at the path, typed into the tab: replacing it is asked and agreed,
        // and only this run's file may be kept.
        const QString arquivo = caminho(QStringLiteral("%1.txt").arg(c.botao));
        escreve(arquivo, "antigo\r\n");
        // Stays null in the cases without a generator; the check of the recorded calls is then
        // skipped.
        std::unique_ptr<GeradorRegistrado> gerador;
        if (c.registrado) {
            gerador = std::make_unique<GeradorRegistrado>(c.tipo, QLatin1String(c.codigo));
            (*gerador)->comportamento = c.comportamento;
            (*gerador)->conteudo = QStringLiteral("novo");
        }
        Tela t(1);
        // The blank in front is deliberate: the old file must still be found and replaced at the
        // path without it, so the button has to trim what was typed.
        t.caminho(c.edit)->setText(QStringLiteral(" ") + arquivo);
        ui::TestScript script;
        // Answers are queued in the order of the boxes. The overwrite question comes first even
        // when no generator exists, and the message about the missing generator follows it.
        script.answer(ui::ModalResult::Yes);
        if (*c.mensagem)
            script.answer(ui::ModalResult::Ok);
        // None of these outcomes ends in an abort, not even a failed run or a missing generator.
        EXPECT_FALSE(terminaEmAbort([&] { t.d.GerarArquivoClick(QLatin1String(c.botao)); }));

        QStringList esperadas{
            QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?")};
        if (*c.mensagem)
            esperadas << QString::fromUtf8(c.mensagem);
        EXPECT_EQ(textosMostrados(script), esperadas);
        if (gerador) {
            ASSERT_EQ((*gerador)->chamadas.size(), 1u);
            // Only the mode is compared, the last field of the string; the arguments themselves
            // are checked in the routing test.
            EXPECT_TRUE(argumentos((*gerador)->chamadas[0]).endsWith(QLatin1String(c.modo)));
        }
        // Agreeing to the overwrite is not enough to lose the old file: when the generator closes,
        // fails or is missing, "antigo" must still be on disk.
        const bool gerou = c.registrado && c.comportamento == C::Gera;
        EXPECT_EQ(ler(arquivo), gerou ? QStringLiteral("novo\r\n") : QStringLiteral("antigo\r\n"));
        for (const QString& tipo : tipos) {
            // In the GIA case only the GIA columns must read person|t and the other six types |f.
            // PostgreSQL's concat treats null as empty, so an unset user leaves just the bar. The
            // upper-case suffix works because unquoted column names are folded to lower case.
            const bool carimbado = tipo == QLatin1String(c.carimbo);
            EXPECT_EQ(
                valor(QStringLiteral("SELECT concat(usuario_geracao_%1, '|', data_geracao_%1 IS NOT NULL) "
                                     "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1")
                          .arg(tipo)),
                carimbado ? TestDatabase::person() + QStringLiteral("|t") : QStringLiteral("|f"))
                << tipo.toStdString();
            // Not even an unsaved stamp is left on the row.
            EXPECT_EQ(t.d.MainTable->fieldByName(QStringLiteral("USUARIO_GERACAO_") + tipo).isNull(),
                      !carimbado)
                << tipo.toStdString();
        }
        // Where a case names no column, all four must be null, which valor is expected to return
        // as an empty string. The old content "antigo" would show up here if a run without a
        // result stored whatever lay at the path.
        for (const char* coluna : {"arquivo_efd_fiscal", "arquivo_gia", "arquivo_sintegra", "arquivo_pgvat"})
            EXPECT_EQ(valor(QStringLiteral("SELECT convert_from(%1, 'LATIN1') FROM korva_fis.apuracao_icms "
                                           "WHERE id_apuracao_icms = 1")
                                .arg(QLatin1String(coluna))),
                      qstrcmp(coluna, c.coluna) == 0 ? QStringLiteral("novo\r\n") : QString())
                << coluna;
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }
}

// GIA runs directly instead of in a modal screen, so an exception thrown by the generator passes
// through the click handler to the caller. Neither the table nor the row held by the screen may
// show a stamp afterwards.
TEST_F(Arquivos, AnErrorOfAGeneratorRunAtOnceEndsTheButtonWithoutAStamp) {
    fecha(1);
    GeradorRegistrado gia(TipoArquivo::GIA, QStringLiteral("0210"));
    gia->comportamento = GeradorTeste::Comportamento::LancaErro;
    Tela t(1);
    // No file exists at this path, so no overwrite question comes up and the script needs no
    // answers.
    t.caminho("EdtSalvarEmGIA")->setText(caminho(QStringLiteral("GIA.txt")));
    ui::TestScript script;
    EXPECT_THROW(t.d.b_GerarArquivoGIAClick(), std::runtime_error);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT concat(usuario_geracao_gia, arquivo_gia) FROM korva_fis.apuracao_icms "
                             "WHERE id_apuracao_icms = 1")),
        QString());
    EXPECT_TRUE(t.d.MainTable->fieldByName(QStringLiteral("USUARIO_GERACAO_GIA")).isNull());
}

// Each case must be stopped by exactly the listed boxes. Afterwards no generator may have a call,
// no type a stamp on the row, and no file may exist at the path.
TEST_F(Arquivos, TheButtonsRefuseBeforeAnyGeneratorRuns) {
    // The placeholder is filled per case with the type as the message spells it, for instance
    // SINTEGRA for the Sintegra button.
    const QString fechada =
        QStringLiteral("Atenção! Para gerar o Arquivo %1 é necessário que a Apuração ICMS para "
                       "este período esteja Fechada! Por favor, verifique! ");
    const QString semArquivo = QStringLiteral("Por favor especifique o arquivo antes de continuar.");
    const QString semCaminho =
        QStringLiteral("Por favor especifique o caminho do arquivo antes de continuar.");
    // The preparation creates eleven open orders, 1001 to 1011, dated 2023-01-01 plus n days, so
    // 1001 falls on 02/01/2023 and 1010 on 11/01/2023. Ten are listed and the eleventh becomes "e
    // mais ...". Orders 900 and 901 carry the earliest date but are missing from the text, one
    // having situation C and the other a closing date.
    const QString ordens = QStringLiteral(
        "Atenção! Para gerar o Arquivo EFD com a opção \"Gera Bloco K\" ativo é necessário que as Ordens de "
        "Produção "
        "do Período da Apuração estejam Fechadas!\r OPs: 1001-02/01/2023, 1002-03/01/2023, 1003-04/01/2023, "
        "1004-05/01/2023, 1005-06/01/2023, 1006-07/01/2023, 1007-08/01/2023, 1008-09/01/2023, "
        "1009-10/01/2023, "
        "1010-11/01/2023 e mais ...");
    // The first sales invoice of January of company 1.
    const QString primeiraNota = QStringLiteral(
        "(SELECT min(id_nota_fiscal) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 "
        "AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31')");
    // The refusals do not all end alike: most abort, while pending notes and most empty paths just
    // return after the message. For an empty path only Sintegra and GIA abort, and they use the
    // other wording, semCaminho. The numbers in respostas are the raw results given to the boxes;
    // 7 is the No to the contingency question.
    const struct {
        const char* caso;
        int id;
        QString preparo;
        const char* botao;
        // Puts two blanks into the edit instead of a path, so blanks alone must count as empty.
        bool semCaminho;
        QList<int> respostas;
        QStringList mensagens;
        bool aborta;
    } casos[] = {
        {"open EFD", 2, {}, "EFD", false, {1}, {fechada.arg("EFD")}, true},
        {"open Sintegra", 2, {}, "Sintegra", false, {1}, {fechada.arg("SINTEGRA")}, true},
        {"open GIA", 2, {}, "GIA", false, {1}, {fechada.arg("GIA")}, true},
        {"open DMA", 2, {}, "DMA", false, {1}, {fechada.arg("DMA")}, true},
        {"open DIME", 2, {}, "DIME", false, {1}, {fechada.arg("DIME")}, true},
        {"open PGVAT", 2, {}, "PGVAT", false, {1}, {fechada.arg("PGVAT")}, true},
        {"open DIEF", 2, {}, "DIEF", false, {1}, {fechada.arg("DIEF")}, true},
        {"pending notes",
         1,
         QStringLiteral("UPDATE korva_nfe.nota_fiscal SET situacao = 'D', forma_emissao = 1 "
                        "WHERE id_nota_fiscal = %1")
             .arg(primeiraNota),
         "EFD",
         false,
         {1},
         {QStringLiteral(
             "Não é possível gerar o arquivo EFD. O período possui Notas \"Em Digitação\" e \"Em "
             "Processamento\" ! Favor verificar as notas com problema, apurar e tentar novamente!")},
         false},
        {"contingency answered No",
         1,
         QStringLiteral("UPDATE korva_nfe.nota_fiscal SET situacao = 'P', forma_emissao = 2 "
                        "WHERE id_nota_fiscal = %1")
             .arg(primeiraNota),
         "EFD",
         false,
         {7},
         {QStringLiteral("Encontramos notas em Contingência no período não autorizadas! Deseja continuar? ")},
         true},
        {"production orders",
         1,
         QStringLiteral(
             // A closed period changes only through its reopening: reopened, changed and closed again.
             "CREATE TEMP TABLE fechamento AS SELECT data_fechamento, usuario_fechamento "
             "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1; "
             "UPDATE korva_fis.apuracao_icms SET data_fechamento = NULL, usuario_fechamento = NULL "
             "WHERE id_apuracao_icms = 1; "
             "UPDATE korva_fis.apuracao_icms SET gera_bloco_k = 1, "
             "data_fechamento = (SELECT data_fechamento FROM fechamento), "
             "usuario_fechamento = (SELECT usuario_fechamento FROM fechamento) WHERE id_apuracao_icms = 1; "
             "INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, dias_producao) "
             "VALUES (1, 1, 1), (2, 2, 0); "
             "INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, "
             "situacao, "
             "data_encerramento) SELECT 1000 + n, 1 + n % 2, DATE '2023-01-01' + n, NULL, NULL "
             "FROM generate_series(1, 11) n; "
             "INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, "
             "situacao, "
             "data_encerramento) VALUES (900, 1, DATE '2023-01-01', 'C', NULL), "
             "(901, 1, DATE '2023-01-01', NULL, DATE '2023-01-20')"),
         "EFD",
         false,
         {1},
         {ordens},
         true},
        {"007 without office",
         104,
         QStringLiteral(
             "UPDATE korva_fis.apuracao_icms SET id_entidade_escritorio = NULL WHERE id_apuracao_icms = 104"),
         "EFD",
         false,
         {1},
         {QStringLiteral(
             "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador e por isso tem que "
             "ser preechido o campo \"Escritório Contabilidade\" na aba \"Parâmetros\"! Por favor, reabra "
             "a apuração e verifique! ")},
         true},
        {"007 office without e-mail",
         104,
         QStringLiteral("UPDATE korva_ven.entidade SET e_mail = NULL WHERE id_entidade = 23"),
         "EFD",
         false,
         {1},
         {QStringLiteral(
             "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador! Por favor, "
             "verifique o cadastro de entidade do contador informado nos Parâmetros! ")},
         true},
        {"empty EFD path", 1, {}, "EFD", true, {1}, {semArquivo}, false},
        {"empty Sintegra path", 1, {}, "Sintegra", true, {1}, {semCaminho}, true},
        {"empty GIA path", 1, {}, "GIA", true, {1}, {semCaminho}, true},
        {"empty DMA path", 1, {}, "DMA", true, {1}, {semArquivo}, false},
        {"empty DIME path", 1, {}, "DIME", true, {1}, {semArquivo}, false},
        {"empty PGVAT path", 1, {}, "PGVAT", true, {1}, {semArquivo}, false},
        {"empty DIEF path", 1, {}, "DIEF", true, {1}, {semArquivo}, false},
    };
    // Done before the loop and outside its transactions, so the rollbacks do not undo it. Period 2
    // is left open for the cases that begin with "open".
    fecha(1);
    // January 2013 leads to layout 007, the one that demands an office with an e-mail address.
    periodoFechado(104, QStringLiteral("2013-01-01"));
    // There is a generator for every button, and for EFD both the 017 of period 1 and the 007 of
    // period 104. An empty call list therefore proves that the button refused, not that there was
    // nothing to call.
    const struct {
        TipoArquivo tipo;
        const char* codigo;
    } chaves[] = {{TipoArquivo::EFD, "017"},   {TipoArquivo::EFD, "007"}, {TipoArquivo::GIA, "0210"},
                  {TipoArquivo::SINTEGRA, ""}, {TipoArquivo::DMA, ""},    {TipoArquivo::DIME, ""},
                  {TipoArquivo::PGVAT, "01"},  {TipoArquivo::DIEF, ""}};
    std::vector<std::unique_ptr<GeradorRegistrado>> geradores;
    for (const auto& k : chaves)
        geradores.push_back(std::make_unique<GeradorRegistrado>(k.tipo, QLatin1String(k.codigo)));
    // Links each button's name to its path edit; at() throws if a case names a button that is not
    // listed here.
    const std::map<QString, const char*> edits{
        {"EFD", "EdtSalvarEmEFD"},  {"Sintegra", "EdtSalvarEmSintegra"}, {"GIA", "EdtSalvarEmGIA"},
        {"DMA", "EdtSalvarEmDma"},  {"DIME", "EdtSalvarEmDIME"},         {"PGVAT", "EdtSalvarEmPGVAT"},
        {"DIEF", "edtSalvarEmDIEF"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case changes data inside its own transaction, which the rollback at the end of the
        // pass discards; the altered notes, orders and office thus do not reach the next case.
        sql(QStringLiteral("BEGIN"));
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        {
            // The inner block ends the screen and the script before the rollback, so nothing still
            // holds a row of the transaction being undone.
            Tela t(c.id);
            t.caminho(edits.at(QLatin1String(c.botao)))
                ->setText(c.semCaminho ? QStringLiteral("  ") : caminho(QStringLiteral("arquivo.txt")));
            ui::TestScript script;
            for (int r : c.respostas)
                script.answer(r);
            EXPECT_EQ(terminaEmAbort([&] { t.d.GerarArquivoClick(QLatin1String(c.botao)); }), c.aborta);
            EXPECT_EQ(textosMostrados(script), c.mensagens);
            EXPECT_TRUE(script.failures().isEmpty())
                << script.failures().join(QLatin1Char('\n')).toStdString();
            for (const auto& g : geradores)
                EXPECT_TRUE((*g)->chamadas.empty());
            // Looks at the row in the screen's query, where a stamp set but never saved would
            // still be visible.
            for (const char* tipo : {"EFD", "GIA", "SINTEGRA", "PGVAT", "DMA", "DIME", "DIEF"})
                EXPECT_TRUE(
                    t.d.MainTable->fieldByName(QStringLiteral("USUARIO_GERACAO_") + QLatin1String(tipo))
                        .isNull())
                    << tipo;
        }
        EXPECT_EQ(QFile::exists(caminho(QStringLiteral("arquivo.txt"))), false);
        sql(QStringLiteral("ROLLBACK"));
    }
}

// Each picker proposes its tab's name with the company's CNPJ and the period, so that no company's or
// year's file is offered the name of another's.
TEST_F(Arquivos, ThePickersProposeEachFilesNameInTheHomeFolder) {
    // The CNPJ is stored with its punctuation on purpose: the file names must contain only the
    // digits, 12345678000195.
    sql(QStringLiteral("UPDATE korva_fis.empresa SET cgc = '12.345.678/0001-95' WHERE codigo_empresa = "
                       "(SELECT codigo_empresa FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 2)"));
    // Period 2 is February 2023. The EFD name is built as EFD-, the month 02, then _12345678000195
    // and _202302 before the extension. The DMA, DIME and DIEF names have no month of their own
    // and get only the two suffixes.
    const struct {
        const char* aba;
        const char* edit;
        const char* proposto;
    } casos[] = {
        {"EFD", "EdtSalvarEmEFD", "EFD-02_12345678000195_202302.txt"},
        {"Sintegra", "EdtSalvarEmSintegra", "Sintegra-02_12345678000195_202302.txt"},
        {"GIA", "EdtSalvarEmGIA", "NOVAGIA-02_12345678000195_202302.txt"},
        {"DMA", "EdtSalvarEmDma", "ADMA_12345678000195_202302.txt"},
        {"DIME", "EdtSalvarEmDIME", "DIME_12345678000195_202302.txt"},
        {"PGVAT", "EdtSalvarEmPGVAT", "PGVAT-02_12345678000195_202302.txt"},
        {"DIEF", "edtSalvarEmDIEF", "DIEF_12345678000195_202302.txt"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aba);
        Tela t(2);
        // This pasta hides the fixture's temporary folder; it receives the folder the dialog opens
        // in.
        QString pasta, proposto;
        ui::TestScript script;
        // The function runs while the picker is open, the moment when its proposal can be read.
        // The ASSERT inside leaves only the lambda, and an empty selection gives an empty name
        // that fails the comparison below.
        script.answer(
            [&](QWidget* tela) {
                auto* dialogo = qobject_cast<QFileDialog*>(tela);
                ASSERT_NE(dialogo, nullptr);
                pasta = dialogo->directory().absolutePath();
                proposto = QFileInfo(dialogo->selectedFiles().value(0)).fileName();
            },
            ui::ModalResult::Ok);
        t.d.DiretorioClick(QLatin1String(c.aba));
        EXPECT_EQ(pasta, QDir::homePath());
        EXPECT_EQ(proposto, QLatin1String(c.proposto));
        // Accepting the proposal unchanged must also carry the name into the edit of the same tab.
        EXPECT_EQ(QFileInfo(t.caminho(c.edit)->text()).fileName(), QLatin1String(c.proposto));
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }
    // A company without CNPJ: the tab's name and the period.
    sql(QStringLiteral("UPDATE korva_fis.empresa SET cgc = NULL"));
    Tela t(2);
    // The missing CNPJ drops out together with its underscore: November 2024 turns EFD-%1.txt into
    // EFD-11_202411.txt.
    EXPECT_EQ(t.d.nomeProposto("EFD-%1.txt", QDate(2024, 11, 1)), QStringLiteral("EFD-11_202411.txt"));
}

// A picked file that exists is replaced only after the user agreed; otherwise the path stays as it was.
TEST_F(Arquivos, APickedFileThatExistsIsTakenOnlyWhenTheUserAgrees) {
    const QString existente = caminho(QStringLiteral("existente.txt"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo");
    }
    const QString pergunta =
        QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    for (const int resposta : {ui::ModalResult::No, ui::ModalResult::Yes}) {
        SCOPED_TRACE(resposta);
        Tela t(2);
        // A recognisable earlier path, so that after No it can be told apart from both an emptied
        // edit and the picked file.
        t.caminho("EdtSalvarEmEFD")->setText(QStringLiteral("/antes/EFD.txt"));
        ui::TestScript script;
        script.answer([&](QWidget* tela) { qobject_cast<QFileDialog*>(tela)->selectFile(existente); },
                      ui::ModalResult::Ok);
        script.answer(resposta);
        t.d.DiretorioClick(QStringLiteral("EFD"));
        // The picker itself counts as a shown screen with an empty text, so the list also proves
        // the order: first the choice, then the question.
        EXPECT_EQ(textosMostrados(script), QStringList({QString(), pergunta}));
        EXPECT_EQ(t.caminho("EdtSalvarEmEFD")->text(),
                  resposta == ui::ModalResult::Yes ? existente : QStringLiteral("/antes/EFD.txt"));
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }
    // Read after both rounds, so it covers the Yes as well: agreeing only puts the path into the
    // edit.
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteúdo")) << "picking writes nothing";
}

TEST_F(Arquivos, TheOfficeTypedByHandShowsItsNameAndTheBlockKDetailsListTheRecordsOfEachSetting) {
    Tela t(2);
    const QString nome = valor(QStringLiteral("SELECT nome FROM korva_ven.entidade WHERE id_entidade = 23"));
    // The row has to be in edit mode before NOME can be set; the cancel further down discards
    // these changes, so period 2 stays as it was.
    t.d.MainTable->edit();
    // A wrong name is put in first, otherwise a handler that did nothing would pass the
    // comparison.
    t.d.MainTable->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("outro"));
    // Blanks around the number are accepted. An id that matches no entity clears the name, and
    // text that is not a number, such as 2x, raises an error.
    t.d.edtEscritorioContabilidade->setText(QStringLiteral(" 23 "));
    t.d.edtEscritorioContabilidadeExit();
    EXPECT_EQ(t.d.MainTable->fieldByName(QStringLiteral("NOME")).asString(), nome);
    t.d.edtEscritorioContabilidade->setText(QStringLiteral("999999"));
    t.d.edtEscritorioContabilidadeExit();
    EXPECT_EQ(t.d.MainTable->fieldByName(QStringLiteral("NOME")).asString(), QString());
    t.d.edtEscritorioContabilidade->setText(QStringLiteral("2x"));
    EXPECT_THROW(t.d.edtEscritorioContabilidadeExit(), std::runtime_error);
    t.d.MainTable->cancel();

    QStringList linhas;
    ui::TestScript script;
    // No result is given with this answer: the function reads the table and then closes the screen
    // through its own B_Sair button.
    script.answer([&](QWidget* tela) {
        auto* tabela = tela->findChild<QTableWidget*>(QStringLiteral("Tabela"));
        ASSERT_NE(tabela, nullptr);
        EXPECT_EQ(tela->windowTitle(), "Detalhes Bloco K");
        // Each row becomes one string, the first four characters of the record column followed by
        // the three Sim/Não columns, for example "K235 Sim Não Não".
        for (int i = 0; i < tabela->rowCount(); ++i)
            linhas << QStringLiteral("%1 %2 %3 %4")
                          .arg(tabela->item(i, 0)->text().left(4), tabela->item(i, 1)->text(),
                               tabela->item(i, 2)->text(), tabela->item(i, 3)->text());
        tela->findChild<QPushButton*>(QStringLiteral("B_Sair"))->click();
    });
    t.d.BTN_Informacao->click();
    // The first and last rows and two in between stand for the whole table. value() returns an
    // empty string past the end, so a shorter list fails the comparisons instead of crashing.
    EXPECT_EQ(linhas.size(), 20);
    EXPECT_EQ(linhas.value(0), "K100 Sim Sim Sim");
    EXPECT_EQ(linhas.value(6), "K235 Sim Não Não");
    EXPECT_EQ(linhas.value(11), "K270 Não Sim Não");
    EXPECT_EQ(linhas.value(19), "K302 Sim Não Não");
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
}
