// The screens and runs of layouts "003" and "002" on the demo of 2010: the hand-off's locked screens, the date
// window of 003 and none in 002, 002's block 0 without a fiscal year's configuration, one January written as
// 004, 003 and 002 with the lines that differ as a table, and the item selection of 002's block H.
#include "tests/efd/EfdFixture.h"

#include "efd/AdaptadorEFD.h"
#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD.h"
#include "efd/U_ExportacaoEFD202.h"
#include "platform/db/Query.h"
#include "platform/erpdb/DemoData.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/GridView.h"
#include "routines/GeradorArquivo.h"
#include "tests/common/TamanhoTela.h"
#include "tests/efd/VerificadorEFD.h"

#include <QSet>

namespace {

// The default period of tela002 and tela003. It lies in 2010, the year SetUp generates the demo
// data for.
const QDate janeiro(2010, 1, 1);
const QDate fimJaneiro(2010, 1, 31);
const QString concluido = QStringLiteral("Processamento Concluído!");
// The trailing space belongs to the text: the tests compare whole message lists for equality, so
// trimming it here would make them fail.
const QString semConfiguracao = QStringLiteral(
    "Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! ");

// The 003 screen running another layout's catalogue (004's own screen refuses a period of 2010).
class Tela003 : public U_ExportacaoEFD::TF_ExportacaoEFD {
public:
    // A null outro keeps the screen's own layout. The pointer is not owned, so the layout it names
    // must outlive the screen.
    Tela003(QWidget* dono, const efd::Leiaute* outro) : TF_ExportacaoEFD(dono), m_outro(outro) {}
    const efd::Leiaute& leiaute() const override { return m_outro ? *m_outro : TF_ExportacaoEFD::leiaute(); }

private:
    const efd::Leiaute* m_outro;
};

class Leiautes002e003EFD : public EfdTest {
protected:
    // Parent of the screens. Each screen is also held by a unique_ptr in the test body, so it is
    // deleted before this widget and leaves its parent's child list on the way; the parent never
    // deletes it a second time.
    QWidget detalhe;

    void SetUp() override {
        // The data of 2010 and the access to companies 1 and 2 go in before the base SetUp, so
        // whatever that prepares already finds them.
        erpdb::generateDemo(testDb.admin(), 40, 2010);
        testDb.grantCompanies({1, 2});
        EfdTest::SetUp();
    }

    using Execucao = ExecucaoTela;
    static Execucao executa(efd::TelaEmpresasEFD& t) { return executaTela(t); }
    // The screen as the hand-off fills it for company 1, shown.
    template <class Tela> std::unique_ptr<Tela> entregue(std::unique_ptr<Tela> t, const QString& arquivo,
                                                         const QDate& de = janeiro, const QDate& ate = fimJaneiro) {
        // The period and the path are set before show, so the screen is already filled when it
        // opens. Ownership passes through to the caller; in calls such as executa(*tela003(...))
        // the screen lives until the end of the statement, and only the returned Execucao remains.
        t->preencheExportacaoEFD(1, de, ate, arquivo);
        t->show();
        return t;
    }
    std::unique_ptr<TF_ExportacaoEFD202> tela002(const QString& arquivo, const QDate& de = janeiro,
                                                 const QDate& ate = fimJaneiro) {
        return entregue(std::make_unique<TF_ExportacaoEFD202>(&detalhe), arquivo, de, ate);
    }
    // A null leiaute runs the 003 layout; the layout test passes 004's catalogue to write January
    // with it on this same screen.
    std::unique_ptr<Tela003> tela003(const QString& arquivo, const QDate& de = janeiro, const QDate& ate = fimJaneiro,
                                     const efd::Leiaute* leiaute = nullptr) {
        return entregue(std::make_unique<Tela003>(&detalhe, leiaute), arquivo, de, ate);
    }
};

// Drops the lines whose figures count other lines, since a single extra record in one layout would
// make them differ as well.
QStringList semContagens(const QStringList& ls) {
    QStringList r;
    for (const QString& l : ls) {
        // A line starts with the separator, so section 0 is empty and the record name is section
        // 1. "|0990|4|" gives "0990" and goes by its ending, a "9900" line goes by its beginning,
        // and "|C190|..." stays.
        const QString reg = l.section(QLatin1Char('|'), 1, 1);
        if (!reg.endsWith(QLatin1String("990")) && !reg.startsWith(QLatin1String("99")))
            r << l;
    }
    return r;
}

} // namespace

// The hand-off registers both screens in the second form: modal, each enters through GerenciarExportacaoEFD
// with its own class, object name, caption and module-wide reference, locked; not modal, each runs at once.
// 003's report question has its own text (a participant's registration is wrong); 002 offers no report.
TEST_F(Leiautes002e003EFD, TheHandOffEntersTheLockedScreensOf003And002) {
    // The registry is shared by the whole process: it is filled here and emptied at the end of the
    // test, so that the generators do not carry over into other tests.
    efd::registraGeradores(geracao::registroGeradores());
    sqlAdmin(QStringLiteral("UPDATE korva_ven.entidade SET rg_inscricao = '123' WHERE id_entidade = 13"));
    // One row per layout, with what its screen must show when the hand-off opens it.
    struct Caso {
        const char* codigo;
        const char* objeto;
        QString titulo;
    } const casos[] = {
        {"003", "F_ExportacaoEFD", QStringLiteral("Escrituração Fiscal Digital")},
        {"002", "F_ExportacaoEFD202", QStringLiteral("Escrituração Fiscal Digital  - V. 2.0.2")},
    };
    for (const Caso& c : casos) {
        geracao::GeradorArquivo* gerador =
            geracao::registroGeradores().gerador(geracao::TipoArquivo::EFD, QLatin1String(c.codigo));
        ASSERT_NE(gerador, nullptr) << c.codigo;
        for (const bool modal : {true, false}) {
            SCOPED_TRACE(std::string(c.codigo) + (modal ? " modal" : " at once"));
            // The passes share one path, so the file of the pass before is removed; otherwise the
            // final check of record 0000 could read an old file.
            QFile::remove(caminho());
            geracao::ParametrosGeracao p;
            p.tela = &detalhe;
            p.codigoEmpresa = 1;
            p.idApuracao = 1;
            p.dataInicial = janeiro;
            p.dataFinal = fimJaneiro;
            p.caminhoArquivo = caminho();
            p.modal = modal;
            // The answers are queued in the order the windows appear: the screen if modal, the
            // report question if 003, then the completion message. That makes three answers for
            // 003 modal, two for 003 at once, two for 002 modal and one for 002 at once.
            ui::TestScript script;
            if (modal)
                script.answer(
                    [&](QWidget* w) {
                        auto* t = qobject_cast<efd::TelaEmpresasEFD*>(w);
                        // A failed ASSERT returns from this lambda alone; the test body around it
                        // goes on.
                        ASSERT_NE(t, nullptr);
                        const bool e003 = QLatin1String(c.codigo) == QLatin1String("003");
                        // Both casts are checked against e003, so the screen must be of the
                        // expected class and must not be of the other one.
                        EXPECT_EQ(qobject_cast<U_ExportacaoEFD::TF_ExportacaoEFD*>(w) != nullptr, e003);
                        EXPECT_EQ(qobject_cast<TF_ExportacaoEFD202*>(w) != nullptr, !e003);
                        // The module-wide reference must point to this very window while it is
                        // open; after the loop both references are expected to be empty again.
                        EXPECT_EQ(e003 ? static_cast<QWidget*>(F_ExportacaoEFD.get())
                                       : static_cast<QWidget*>(F_ExportacaoEFD202.get()),
                                  w);
                        EXPECT_EQ(t->parentWidget(), &detalhe);
                        EXPECT_EQ(t->objectName(), QLatin1String(c.objeto));
                        EXPECT_EQ(t->windowTitle(), c.titulo);
                        EXPECT_FALSE(t->parametrosHabilitados());
                        EXPECT_EQ(t->MemoEmpresa->toPlainText(), QStringLiteral("1"));
                        EXPECT_EQ(t->Edit_Data_Final->date(), fimJaneiro);
                        EXPECT_EQ(t->chkRegistroH010->objectName(), QStringLiteral("CheckBox1"));
                        EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t), QStringList());
                        // The run is started from inside the open screen. The screen itself is
                        // then answered with Cancel, and gera must still report the file as
                        // generated: its result follows the run, not the way the screen was
                        // closed.
                        t->B_Imprime->click();
                    },
                    ui::ModalResult::Cancel);
            // Declines to view the report. The question comes before the completion message, so
            // this answer has to be queued before the Ok.
            if (QLatin1String(c.codigo) == QLatin1String("003"))
                script.answer(ui::ModalResult::No);
            script.answer(ui::ModalResult::Ok);
            const geracao::ResultadoGeracao r = gerador->gera(p);
            EXPECT_TRUE(r.arquivoGerado);
            QStringList mensagens = textosMostrados(script);
            // In a modal pass the first text recorded is that of the screen itself, which is not a
            // message of the run.
            if (modal)
                mensagens.removeFirst();
            if (QLatin1String(c.codigo) == QLatin1String("003"))
                EXPECT_EQ(mensagens, QStringList({QStringLiteral("O arquivo foi gerado com algumas inscrições de "
                                                                 "entidades erradas e/ou Códigos de NCM nulos! "
                                                                 "deseja visualizá-las ?"),
                                                  concluido}));
            else
                EXPECT_EQ(mensagens, QStringList({concluido}));
            // The beginning of record 0000 proves that the right layout and period were written:
            // for 003 it is "|0000|003|0|01012010|31012010|". The text is converted because the
            // file is compared as Latin-1 bytes.
            EXPECT_TRUE(le(caminho()).startsWith(QStringLiteral("|0000|%1|0|01012010|31012010|")
                                                     .arg(QLatin1String(c.codigo))
                                                     .toLatin1()));
        }
    }
    EXPECT_FALSE(F_ExportacaoEFD);
    EXPECT_FALSE(F_ExportacaoEFD202);
    geracao::registroGeradores().limpa();
}

// 003 accepts periods up to 01/01/2011 (that day passes the window, and is then refused for the fiscal year
// the demo of 2010 does not configure), with its refusal's message alone and no file; 002 has no window.
// Without a fiscal year's configuration 003 refuses the run, while 002 writes block 0 with 0000, 0001, 0005
// and 0990 alone.
TEST_F(Leiautes002e003EFD, The003WindowEndsOn01012011And002RunsWithoutAFiscalYear) {
    const QString depois2010 = QStringLiteral(
        "Período não permitido nesta versão. Para datas a partir de 01/01/2011 utilizar a nova versão");
    // One run: the screen to use, its period and the single message expected from it.
    struct Caso {
        bool e003;
        QDate de, ate;
        QString mensagem; // empty: the file is written
    };
    // The rows probe both sides of the limit. The third starts in December 2010 but ends on
    // 02/01/2011 and is refused, so a start inside the window is not enough. The second ends
    // exactly on the limit and gets the other message, which shows that it passed the window.
    const Caso casos[] = {
        {true, janeiro, fimJaneiro, {}},
        {true, QDate(2011, 1, 1), QDate(2011, 1, 1), semConfiguracao},
        {true, QDate(2010, 12, 1), QDate(2011, 1, 2), depois2010},
        {true, QDate(2011, 1, 2), QDate(2011, 1, 31), depois2010},
        {false, QDate(2012, 3, 1), QDate(2012, 3, 31), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.e003 ? "003 " : "002 ") + c.de.toString(Qt::ISODate).toStdString() + " " +
                     c.ate.toString(Qt::ISODate).toStdString());
        // Needed for the check that a refused run leaves no file: the first row writes one at this
        // same path.
        QFile::remove(caminho());
        const Execucao r = c.e003 ? executa(*tela003(caminho(), c.de, c.ate)) : executa(*tela002(caminho(), c.de, c.ate));
        // A refusal must count as an abort and not as a failure, so the two flags are checked
        // apart.
        EXPECT_EQ(r.abortou, !c.mensagem.isEmpty());
        EXPECT_FALSE(r.falhou);
        EXPECT_EQ(QFile::exists(caminho()), c.mensagem.isEmpty());
        EXPECT_EQ(r.mensagens, QStringList({c.mensagem.isEmpty() ? concluido : c.mensagem}));
    }

    // Done only after the loop, because the first row needs the configuration of 2010 for its 003
    // run to go through.
    sqlAdmin(QStringLiteral("DELETE FROM korva_fis.configuracao_exercicio"));
    const Execucao r3 = executa(*tela003(caminho(QStringLiteral("efd003.txt"))));
    EXPECT_TRUE(r3.abortou);
    EXPECT_FALSE(r3.gerado);
    EXPECT_EQ(r3.mensagens, QStringList({semConfiguracao}));
    const Execucao r2 = executa(*tela002(caminho(QStringLiteral("efd002.txt"))));
    ASSERT_TRUE(r2.gerado) << r2.mensagens.join(u'\n').toStdString();
    QStringList bloco0;
    // The names are collected in file order and with repetitions, so the comparison below also
    // catches a record that is written twice or out of place.
    for (const QString& l : r2.linhas)
        if (l.startsWith(QLatin1String("|0")))
            bloco0 << l.section(QLatin1Char('|'), 1, 1);
    EXPECT_EQ(bloco0, QStringList({"0000", "0001", "0005", "0990"}));
    // The closing record counts itself: 0000, 0001, 0005 and 0990 make 4.
    EXPECT_EQ(doRegistro(r2.linhas, QStringLiteral("0990")), QStringList({QStringLiteral("|0990|4|")}));
}

// January 2010 written as 004 (on the 003 screen), as 003 and as 002, block counts aside: the lines that differ
// are those each older layout writes of its own, as one table; every other line is equal.
TEST_F(Leiautes002e003EFD, JanuaryAs004As003And002DiffersOnlyInWhatEachOlderLayoutWrites) {
    // Each run writes to a file name of its own, because the files of 003 and 002 are read again
    // below, after all three runs have finished.
    const Execucao r4 = executa(*tela003(caminho(QStringLiteral("efd004.txt")), janeiro, fimJaneiro, &efd::leiaute004()));
    const Execucao r3 = executa(*tela003(caminho(QStringLiteral("efd003.txt"))));
    const Execucao r2 = executa(*tela002(caminho(QStringLiteral("efd002.txt"))));
    for (const Execucao* r : {&r4, &r3, &r2})
        ASSERT_TRUE(r->gerado) << r->mensagens.join(u'\n').toStdString();
    // Each older file is checked against the definition of its own layout, so the comparison that
    // follows starts from files that are valid apart from the E110 balances.
    for (const auto& [codigo, r] : {std::pair{"003", &r3}, std::pair{"002", &r2}}) {
        QStringList problemas = verificaArquivoEFD(le(caminho(QStringLiteral("efd%1.txt").arg(QLatin1String(codigo)))),
                                                   LayoutEFD::carrega(QLatin1String(codigo)));
        // The period is not assessed here: E110's balances are the demo's own figures.
        problemas.removeIf([](const QString& p) { return p.contains(QLatin1String("(E110)")); });
        EXPECT_EQ(problemas, QStringList()) << codigo;
        EXPECT_FALSE(r->linhas.isEmpty());
    }
    // One permitted difference between two neighbouring layouts. The text in porque only appears
    // in the failure message.
    struct Diferenca {
        const char* par;    // "004/003" or "003/002"
        bool noMaisAntigo;  // the line is the older layout's
        const char* linha;
        const char* porque;
    };
    // Rows may overlap. The broad "|0460|..." accepts any 0460 line found only in 003, while the
    // narrower 0460 rows beside it each demand that one particular text is really there.
    const Diferenca diferencas[] = {
        {"004/003", false, "|0000|004|...", "COD_VER"},
        {"004/003", true, "|0000|003|...", "COD_VER"},
        {"004/003", false, "|0300|...", "no CIAP in 003"},
        {"004/003", false, "|0305|...", "no CIAP in 003"},
        {"004/003", false, "|0500|...", "no CIAP in 003"},
        {"004/003", false, "|0600|...", "no CIAP in 003"},
        {"004/003", false, "|G...", "no block G in 003"},
        {"004/003", false, "|C195|...", "no observations of the books in 003"},
        {"004/003", false, "|0460|...", "0460 of the books' observations in 004"},
        {"004/003", true, "|0460|...|Gado recebido conforme acerto|", "an entry's own text"},
        {"004/003", true, "|0460|...", "the other entries' own texts"},
        {"004/003", true, "|0460|...|Venda com entrega em domicilio|", "a C320 note through key 3"},
        {"004/003", true, "|0460|...|Entrega no balcao|", "a C390 note through key 3"},
        {"004/003", true, "|0460|...|Retirada pelo proprio consumidor|", "a C390 note through key 3"},
        {"004/003", false, "|C190|...||", "C190 without COD_OBS in 004"},
        {"004/003", true, "|C190|...|0...|", "C190 naming its entry's 0460"},
        {"004/003", false, "|C320|...||", "C320 without COD_OBS in 004"},
        {"004/003", true, "|C320|...|0...|", "C320 naming its notes' 0460"},
        {"004/003", false, "|C390|...||", "C390 without COD_OBS in 004"},
        {"004/003", true, "|C390|...", "C390 naming its note's 0460"},
        {"003/002", false, "|0000|003|...|A|0|", "COD_VER and the company's profile"},
        {"003/002", true, "|0000|002|...|B|0|", "COD_VER and the profile B"},
        {"003/002", false, "|0460|...|Entrega no balcao|", "no C390 notes through key 3 in 002"},
        {"003/002", false, "|0460|...|Retirada pelo proprio consumidor|", "no C390 notes through key 3 in 002"},
        {"003/002", false, "|C190|...", "C190 of 12 fields in 003"},
        {"003/002", true, "|C190|...", "C190 of 11 fields in 002"},
        {"003/002", false, "|C390|...", "C390 with COD_OBS in 003"},
        {"003/002", true, "|C390|...||", "C390 without COD_OBS in 002"},
        {"003/002", false, "|C120|...||", "C120 of 6 fields in 003"},
        {"003/002", true, "|C120|...", "C120 of 5 fields in 002"},
        {"003/002", false, "|C500|...|||", "C500 of 27 fields in 003"},
        {"003/002", true, "|C500|...|0,00|0,00|", "C500 of 25 fields in 002"},
        {"003/002", false, "|D500|...||1|", "D500 of 24 fields in 003"},
        {"003/002", true, "|D500|...|0,00|0,00||", "D500 of 23 fields in 002"},
        {"003/002", true, "|C176|55|...|22012010|...", "the ST purchase of P011"},
        {"003/002", true, "|C176|55|...|05012010|...", "the early ST purchase of P010"},
        {"003/002", false, "|1001|0|", "block 1 with data by the contingency sequences"},
        {"003/002", true, "|1001|1|", "no export: no data in 002's block 1"},
        {"003/002", false, "|1700|01|55|1||...|135100000012345|", "no contingency sequences in 002"},
        {"003/002", false, "|1700|01|55|1||...|135100000067890|", "no contingency sequences in 002"},
        {"003/002", false, "|1700|02|55|1||...", "no contingency sequences in 002 (the cancelled note of form 2)"},
        {"003/002", false, "|1710|...", "the cancelled numbers of the sequences"},
    };
    // Without this step the totals would show up as differences too: the 0300 lines that 004
    // writes and 003 does not already change the count in 0990.
    const QStringList de4 = semContagens(r4.linhas), de3 = semContagens(r3.linhas), de2 = semContagens(r2.linhas);
    // The layouts are compared in neighbouring pairs, so 003 is the older one in the first pair
    // and the newer one in the second.
    for (const char* par : {"004/003", "003/002"}) {
        const bool primeiro = QLatin1String(par) == QLatin1String("004/003");
        const QStringList& novo = primeiro ? de4 : de3;
        const QStringList& antigo = primeiro ? de3 : de2;
        for (const bool noMaisAntigo : {false, true}) {
            SCOPED_TRACE(std::string(par) + (noMaisAntigo ? " only in the older" : " only in the newer"));
            // Each side is looked at on its own. A record whose fields changed, such as C190,
            // therefore appears twice: its old form on one side and its new form on the other.
            const QStringList lado = noMaisAntigo ? menos(antigo, novo) : menos(novo, antigo);
            // First direction: a differing line that no row of this pair and side describes is an
            // unexpected change and fails.
            for (const QString& l : lado)
                EXPECT_TRUE(std::any_of(std::begin(diferencas), std::end(diferencas), [&](const Diferenca& d) {
                    return QLatin1String(d.par) == QLatin1String(par) && d.noMaisAntigo == noMaisAntigo &&
                           casa(l, QLatin1String(d.linha));
                })) << l.toStdString();
            // Second direction: a row that matches no line fails too, so the table cannot keep a
            // difference that the layouts no longer show.
            for (const Diferenca& d : diferencas) {
                if (QLatin1String(d.par) != QLatin1String(par) || d.noMaisAntigo != noMaisAntigo)
                    continue;
                EXPECT_TRUE(std::any_of(lado.cbegin(), lado.cend(), [&](const QString& l) {
                    return casa(l, QLatin1String(d.linha));
                })) << d.linha << " (" << d.porque << ")";
            }
        }
    }
    // Every observation 003's C190, C320 and C390 name is one its 0460 lists.
    QSet<QString> obs0460;
    for (const QString& l : doRegistro(r3.linhas, QStringLiteral("0460")))
        obs0460.insert(l.section(QLatin1Char('|'), 2, 2));
    int nomeadas = 0;
    // The number is the position of the observation code, with the record name counted as field 1:
    // 12 in C190, and 9 in C320 and C390.
    for (const auto& [registro, campo] : {std::pair{"C190", 12}, std::pair{"C320", 9}, std::pair{"C390", 9}})
        for (const QString& l : doRegistro(r3.linhas, QLatin1String(registro))) {
            const QString codigo = l.section(QLatin1Char('|'), campo, campo);
            // The observation is optional, so an empty code is skipped and only the lines that
            // name one are counted.
            if (codigo.isEmpty())
                continue;
            ++nomeadas;
            EXPECT_TRUE(obs0460.contains(codigo)) << l.toStdString();
        }
    // Keeps the check from passing on nothing: if no line named an observation, the loop above
    // would have had nothing to compare.
    EXPECT_GE(nomeadas, 3);
    // 003's C110 lines are those of third parties' notes.
    QString emitente;
    // C110 does not say whose note it belongs to. It follows its C100, so the issuer field of the
    // latest C100 is remembered and applies to the C110 lines until the next one.
    int c110 = 0;
    for (const QString& l : r3.linhas) {
        if (l.startsWith(QLatin1String("|C100|"))) {
            emitente = l.section(QLatin1Char('|'), 3, 3);
        } else if (l.startsWith(QLatin1String("|C110|"))) {
            ++c110;
            EXPECT_EQ(emitente, QStringLiteral("1")) << l.toStdString();
        }
    }
    EXPECT_GT(c110, 0);
    // 003 nests each cancelled number under its own sequence, inside its range.
    int sequencias = 0;
    // The range of the latest 1700. Both start at 0, so a cancelled number that came before any
    // sequence would fall outside the range and fail.
    int inicio = 0, fim = 0;
    for (const QString& l : r3.linhas) {
        if (l.startsWith(QLatin1String("|1700|"))) {
            ++sequencias;
            // Fields 6 and 7 of 1700 are the first and last number of the range; both ends count
            // as inside.
            inicio = l.section(QLatin1Char('|'), 6, 6).toInt();
            fim = l.section(QLatin1Char('|'), 7, 7).toInt();
        } else if (l.startsWith(QLatin1String("|1710|"))) {
            const int cancelado = l.section(QLatin1Char('|'), 2, 2).toInt();
            EXPECT_TRUE(inicio <= cancelado && cancelado <= fim) << l.toStdString();
        }
    }
    // These minimums make sure that the demo really produced sequences and cancelled numbers for
    // the nesting check to work on.
    EXPECT_GE(sequencias, 2);
    EXPECT_GE(doRegistro(r3.linhas, QStringLiteral("1710")).size(), 2);
}

// 002's item selection: the list of block H's items at the base date, every one selected or not as the load
// option says; the three buttons select, clear and invert what the grid shows; the generate button waits for
// the list. The run writes in block H the items left selected, H005 their total; the selection is never
// stored.
TEST_F(Leiautes002e003EFD, TheItemSelectionOf002WritesOnlyTheSelectedItems) {
    auto t = tela002(caminho());
    t->CheckBox2->click();
    t->CheckBox1->click();
    EXPECT_TRUE(t->cxRadioGroup2->isVisible());
    EXPECT_FALSE(t->cxRadioGroup3->isVisible());
    EXPECT_TRUE(t->GroupBox1->isVisible());
    // With the item selection switched on, the run stays blocked until SpeedButton1 has loaded the
    // list.
    EXPECT_FALSE(t->B_Imprime->isEnabled());
    EXPECT_EQ(t->CheckBox1->text(), QStringLiteral("Selecionar Itens do Inventário - RegistroH010"));
    EXPECT_EQ(t->cxRadioGroup2->items(), QStringList({QStringLiteral("Marcar Todos"), QStringLiteral("Desmarcar Todos")}));
    // A reference to the screen's own query, so the two helpers below read the rows as they are at
    // each call. It is valid only while t lives.
    db::Query& q = *t->Q_RegistroH005_H010;
    // Puts the selection of all rows into one string in list order: three rows with the second one
    // cleared give "101".
    const auto selecao = [&q] {
        QStringList r;
        for (int i = 0; i < q.recordCount(); ++i)
            r << q.valueAt(i, q.fieldByName(QStringLiteral("SELECIONA")).index()).toString();
        return r.join(QString());
    };
    const auto codigo = [&q](int linha) {
        return q.valueAt(linha, q.fieldByName(QStringLiteral("COD_ITEM")).index()).toString();
    };
    // The steps build on each other, so their order matters. Inverting must turn the cleared list
    // into a full one, and the last load, made while everything is selected, must replace that
    // selection with zeros.
    struct Passo {
        const char* acao;
        const char* esperado; // SELECIONA of each row, in order ("*" for all rows: 1, "-" for all rows: 0)
    } const passos[] = {{"carrega Marcar Todos", "*"}, {"Desmarcar Todos", "-"}, {"Inverter Seleção", "*"},
                        {"Desmarcar Todos", "-"}, {"Selecionar Todos", "*"}, {"carrega Desmarcar Todos", "-"}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.acao);
        const QString acao = QLatin1String(p.acao);
        if (acao == QLatin1String("carrega Marcar Todos") || acao == QLatin1String("carrega Desmarcar Todos")) {
            escolhe(t->cxRadioGroup2, acao.endsWith(QLatin1String("Marcar Todos")) ? 0 : 1);
            t->SpeedButton1->click();
            EXPECT_TRUE(t->B_Imprime->isEnabled());
        } else if (acao == QLatin1String("Desmarcar Todos")) {
            t->b_DesmarcarTodos->click();
        } else if (acao == QLatin1String("Inverter Seleção")) {
            t->b_InverterSelecao->click();
        } else {
            t->b_SelecionarTodos->click();
        }
        // The part after the loop gives the second row a value different from the others, which
        // needs several rows to mean something.
        ASSERT_GE(q.recordCount(), 3);
        // Repeats the expected digit once per row: with three rows, "*" becomes "111" and "-"
        // becomes "000".
        EXPECT_EQ(selecao(), QString(q.recordCount(), QLatin1Char(*p.esperado == '*' ? '1' : '0')));
    }
    // From a cleared list: the second item ticked in the grid's column, then the selection inverted.
    q.moveTo(1);
    // The last step left every row at 0, so this edit gives 0100 in a list of four rows, and
    // inverting it gives 1011. Rows are numbered from 0, hence row 1 is the second. The post
    // closes the edit before the button works on the list.
    q.edit();
    q.fieldByName(QStringLiteral("SELECIONA")).setAsInteger(1);
    q.post();
    t->b_InverterSelecao->click();
    QString esperado(q.recordCount(), QLatin1Char('1'));
    esperado[1] = QLatin1Char('0');
    EXPECT_EQ(selecao(), esperado);
    // The codes are taken before the run. Sets are used because the order of the items in the file
    // is not what is being tested.
    QSet<QString> escolhidos;
    for (int i = 0; i < q.recordCount(); ++i)
        if (i != 1)
            escolhidos.insert(codigo(i));

    const Execucao r = executa(*t);
    ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
    QSet<QString> escritos;
    double soma = 0;
    for (const QString& l : doRegistro(r.linhas, QStringLiteral("H010"))) {
        escritos.insert(l.section(QLatin1Char('|'), 2, 2));
        soma += l.section(QLatin1Char('|'), 6, 6).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    EXPECT_EQ(escritos, escolhidos);
    const QStringList h005 = doRegistro(r.linhas, QStringLiteral("H005"));
    ASSERT_EQ(h005.size(), 1);
    // Both figures are decimal text turned into doubles, so they are compared within half a cent
    // instead of for exact equality.
    EXPECT_NEAR(h005.first().section(QLatin1Char('|'), 3, 3).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                soma, 0.005);
    EXPECT_FALSE(t->B_Imprime->isEnabled()) << "a further run needs the list loaded again";
    EXPECT_EQ(q.updatesPending(), true) << "the selection stays in the list's cache";
    // The changed selection is still pending in the query, and the inventory table must have
    // stayed empty after the run.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM korva_fis.inventario_efd")), QStringLiteral("0"));
    const QStringList verificacao =
        verificaArquivoEFD(le(caminho()), LayoutEFD::carrega(QStringLiteral("002")));
    // Only the problems of block H count here, found by the "(H0" in their text; those of other
    // blocks do not fail this test.
    EXPECT_TRUE(std::none_of(verificacao.cbegin(), verificacao.cend(),
                             [](const QString& p) { return p.contains(QLatin1String("(H0")); }))
        << verificacao.join(u'\n').toStdString();
}

// A freight bill of two equal items (same material, CST, CFOP and amount): 003's D190 sums both (its amounts
// written as plain numbers), and each is its own D110.
TEST_F(Leiautes002e003EFD, TheAnalyticLineOfAFreightBillSumsEqualItems) {
    // The statements run in order, and the later rows use the ids of the earlier ones: category
    // 9901, fiscal note 99101 with items 99101 and 99102, then the entry and its two items
    // pointing back to them. Each item is worth 100 and the document 200.
    for (const char* comando :
         {"INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, "
          "id_modelo_documento_efd) VALUES (9901, 'Frete de compra em nota fiscal de serviço de transporte', 7)",
          "INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, "
          "id_entidade_dest, situacao, serie, numero_documento, data_emissao, data_saida_entrada, valor_total) "
          "SELECT 99101, 1, 0, 9901, 1, f.id_entidade, 'A', '1', 5001, DATE '2010-01-15', DATE '2010-01-15', 200 "
          "FROM korva_mat.fornecedor f WHERE f.codigo_fornecedor = 1",
          "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, "
          "unidade_medida, total_item, cfop, cst_icms) VALUES (99101, 99101, 1, 1, 1, 'UN', 100, '1352', '000'), "
          "(99102, 99101, 2, 1, 1, 'UN', 100, '1352', '000')",
          "INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
          "sequencial_categoria_entrada, nota_entrada, serie, situacao, data_emissao, data_entrada, data_livro, "
          "valor_total, id_nota_fiscal) VALUES (99101, 1, 1, 9901, 5001, '1', 'A', DATE '2010-01-15', "
          "DATE '2010-01-15', DATE '2010-01-15', 200, 99101)",
          "INSERT INTO korva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, id_item_nota, "
          "codigo_material, valor_total, situacao_tributaria_icms, codigo_natureza_operacao) VALUES "
          "(99101, 99101, 99101, 1, 100, '000', '1352'), (99102, 99101, 99102, 1, 100, '000', '1352')"})
        sqlAdmin(QLatin1String(comando));
    const Execucao r = executa(*tela003(caminho()));
    ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
    QStringList documento;
    // True while the lines belong to document 5001. Every D100 sets it anew, so the next document
    // ends the collection.
    bool dentro = false;
    for (const QString& l : r.linhas) {
        if (l.startsWith(QLatin1String("|D100|")))
            dentro = l.contains(QLatin1String("|5001|"));
        else if (dentro && l.startsWith(QLatin1String("|D1")))
            documento << l;
    }
    EXPECT_EQ(documento, QStringList({QStringLiteral("|D110|1|M1|100,00|0|"), QStringLiteral("|D110|2|M1|100,00|0|"),
                                      QStringLiteral("|D190|000|1352|0,00|200|0|0|0||")}))
        << documento.join(u'\n').toStdString();
}
