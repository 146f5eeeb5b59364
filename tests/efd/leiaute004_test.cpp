// The screen and run of layout "004" on the demo of 2011: the hand-off's locked screen, the date window, the
// company list and path refusals, F3 and the editor switch on a locked screen, the company handed over
// against another current one, failures that leave nothing, the layout's own records (the consumer sale
// notes, block E by the notes' states) and the whole file of a closed January against the layout's table.
#include "tests/efd/EfdFixture.h"

#include "efd/AdaptadorEFD.h"
#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD203.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/erpdb/DemoData.h"
#include "platform/ui/Buttons.h"
#include "routines/GeradorArquivo.h"
#include "tests/common/TamanhoTela.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QTest>

namespace {

const QDate janeiro(2011, 1, 1);
const QDate fimJaneiro(2011, 1, 31);
const QString concluido = QStringLiteral("Processamento Concluído!");
const QString semConfiguracao = QStringLiteral(
    "Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! ");

// The 004 screen with the values its run hands to its queries.
class Tela004 : public TF_ExportacaoEFD203 {
public:
    using TF_ExportacaoEFD203::TF_ExportacaoEFD203;
    QVariantMap valores() const { return valoresDaExecucao(); }
};

class Leiaute004EFD : public EfdTest {
protected:
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    QWidget detalhe;

    void SetUp() override {
        erpdb::generateDemo(testDb.admin(), 10, 2011);
        testDb.grantCompanies({1, 2});
        EfdTest::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5.set(pesquisa.get());
    }
    void TearDown() override {
        F_PesquisaGlobal5.clear();
        pesquisa.reset();
        EfdTest::TearDown();
    }

    // The screen as the hand-off fills it for company 1 (locked), shown.
    std::unique_ptr<Tela004> entregue(const QDate& de = janeiro, const QDate& ate = fimJaneiro,
                                      const QString& arquivo = QString()) {
        auto t = std::make_unique<Tela004>(&detalhe);
        t->preencheExportacaoEFD(1, de, ate, arquivo.isNull() ? caminho() : arquivo);
        t->show();
        return t;
    }

    using Execucao = ExecucaoTela;
    static Execucao executa(efd::TelaEmpresasEFD& t) { return executaTela(t); }
};

} // namespace

// The hand-off creates the screen with the starting screen as owner: modal, it enters through
// GerenciarExportacaoEFD, which shows the period's company, dates and path locked (the user generates there);
// not modal, it fills the screen the same way and runs it at once.
TEST_F(Leiaute004EFD, TheHandOffEntersTheLockedScreenModallyAndRunsItWhenNotModal) {
    efd::registraGeradores(geracao::registroGeradores());
    geracao::GeradorArquivo* gerador =
        geracao::registroGeradores().gerador(geracao::TipoArquivo::EFD, QStringLiteral("004"));
    ASSERT_NE(gerador, nullptr);
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "at once");
        QFile::remove(caminho());
        geracao::ParametrosGeracao p;
        p.tela = &detalhe;
        p.codigoEmpresa = 1;
        p.idApuracao = 1;
        p.dataInicial = janeiro;
        p.dataFinal = fimJaneiro;
        p.caminhoArquivo = QStringLiteral(" ") + caminho();
        p.modal = modal;
        ui::TestScript script;
        if (modal)
            script.answer(
                [&](QWidget* w) {
                    auto* t = qobject_cast<TF_ExportacaoEFD203*>(w);
                    ASSERT_NE(t, nullptr);
                    EXPECT_EQ(F_ExportacaoEFD203.get(), t);
                    EXPECT_EQ(t->parentWidget(), &detalhe);
                    EXPECT_EQ(t->objectName(), QStringLiteral("F_ExportacaoEFD203"));
                    EXPECT_EQ(t->windowTitle(), QStringLiteral("Escrituração Fiscal Digital - V. 2.0.3"));
                    EXPECT_EQ(t->MemoEmpresa->toPlainText(), QStringLiteral("1"));
                    EXPECT_EQ(t->Edit_Data_Inicial->date(), janeiro);
                    EXPECT_EQ(t->Edit_Data_Final->date(), fimJaneiro);
                    EXPECT_EQ(t->Edit1->text(), p.caminhoArquivo) << "shown as handed over";
                    EXPECT_TRUE(t->MemoEmpresa->isReadOnly());
                    EXPECT_TRUE(t->Edit1->isReadOnly());
                    for (QWidget* w :
                         {static_cast<QWidget*>(t->b_empresa), static_cast<QWidget*>(t->SpeedButton2),
                          static_cast<QWidget*>(t->Edit_Data_Inicial),
                          static_cast<QWidget*>(t->Edit_Data_Final)})
                        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                    EXPECT_NE(t->findChild<QWidget*>(QStringLiteral("CheckBox1")), nullptr);
                    EXPECT_NE(t->findChild<QWidget*>(QStringLiteral("cxDateEdit1")), nullptr);
                    EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t), QStringList());
                    t->B_Imprime->click();
                },
                ui::ModalResult::Cancel);
        script.answer(ui::ModalResult::Ok);
        const geracao::ResultadoGeracao r = gerador->gera(p);
        EXPECT_TRUE(r.arquivoGerado);
        QStringList esperadas = {concluido};
        if (modal)
            esperadas.prepend(QString());
        EXPECT_EQ(textosMostrados(script), esperadas);
        EXPECT_TRUE(le(caminho()).startsWith("|0000|004|0|01012011|31012011|"));
        EXPECT_FALSE(F_ExportacaoEFD203);
    }
    geracao::registroGeradores().limpa();
}

// The period must lie in 2011, the first day of 2012 included; a refusal shows its own message alone and
// writes nothing. A period that passes but reaches past the fiscal year's configuration is refused by the
// fiscal-year check, with its message alone.
TEST_F(Leiaute004EFD, TheDateWindowAcceptsOnlyThePeriodsOf2011) {
    const QString ate2010 = QStringLiteral(
        "Período não permitido nesta versão. Para datas até 31/12/2010 utilizar a versão anterior");
    const QString depois2011 = QStringLiteral("Período não permitido nesta versão. Para datas maiores de "
                                              "31/12/2011 utilizar a versão anterior (2.0.3)");
    struct Caso {
        QDate de, ate;
        QString mensagem; // empty: the file is written
        ui::MessageKind tipo = ui::MessageKind::Warning;
    };
    const Caso casos[] = {
        {QDate(2010, 12, 31), QDate(2011, 1, 31), ate2010},
        {QDate(2011, 1, 1), QDate(2010, 12, 31), ate2010},
        {QDate(2010, 12, 1), QDate(2012, 2, 1), ate2010},
        {janeiro, fimJaneiro, {}},
        {QDate(2011, 12, 1), QDate(2011, 12, 31), {}},
        {QDate(2011, 12, 1), QDate(2012, 1, 1), semConfiguracao, ui::MessageKind::Error},
        {QDate(2011, 12, 1), QDate(2012, 1, 2), depois2011},
        {QDate(2012, 1, 2), QDate(2012, 1, 31), depois2011},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.de.toString(Qt::ISODate).toStdString() + " " +
                     c.ate.toString(Qt::ISODate).toStdString());
        QFile::remove(caminho());
        auto t = entregue(c.de, c.ate);
        const Execucao r = executa(*t);
        EXPECT_EQ(r.abortou, !c.mensagem.isEmpty());
        EXPECT_FALSE(r.falhou);
        EXPECT_EQ(QFile::exists(caminho()), c.mensagem.isEmpty());
        EXPECT_EQ(r.mensagens, QStringList({c.mensagem.isEmpty() ? concluido : c.mensagem}));
        EXPECT_EQ(r.tipos.value(0), c.mensagem.isEmpty() ? ui::MessageKind::Information : c.tipo);
    }
}

// On a screen opened without the hand-off the list and the path are the user's: each line must name a company
// the user may access (blank lines skipped; a refusal keeps the key 1 rows made before it), the list must not
// be empty and the path neither. Each refusal shows its own message alone and writes nothing.
TEST_F(Leiaute004EFD, TheCompanyListAndThePathAreRefusedWithTheirOwnMessages) {
    struct Caso {
        const char* memo;
        const char* arquivo;
        QString mensagem; // empty: the run gets past the checks
        ui::MessageKind tipo;
        QString chave1;
    };
    const Caso casos[] = {
        {"", "efd.txt", QStringLiteral("É necessário informar a empresa!"), ui::MessageKind::Error, ""},
        {"abc", "efd.txt", QStringLiteral("Empresa (abc) não cadastrada!"), ui::MessageKind::Error, ""},
        {"1\n\n 2\n7 a", "efd.txt", QStringLiteral("Empresa (7 a) não cadastrada!"), ui::MessageKind::Error,
         "1 2"},
        {"1\n99", "efd.txt", QStringLiteral("Empresa (99) não cadastrada!"), ui::MessageKind::Error, "1"},
        // Company 21 exists, but the user was not granted it.
        {"21", "efd.txt", QStringLiteral("Empresa (21) não cadastrada!"), ui::MessageKind::Error, ""},
        {"1\n2", "", QStringLiteral("Por favor especifique o arquivo antes de continuar."),
         ui::MessageKind::Information, "1 2"},
        // Blanks pass the emptiness test and name no company: no fiscal year of a listed company is found.
        {"  ", "efd.txt", semConfiguracao, ui::MessageKind::Error, ""},
        {" 1 \n2", "efd.txt", {}, ui::MessageKind::Information, "1 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo);
        QFile::remove(caminho());
        auto t = std::make_unique<Tela004>(nullptr);
        t->show();
        EXPECT_TRUE(t->parametrosHabilitados());
        t->MemoEmpresa->setPlainText(QString::fromUtf8(c.memo));
        t->Edit_Data_Inicial->setDate(janeiro);
        t->Edit_Data_Final->setDate(fimJaneiro);
        t->Edit1->setText(*c.arquivo ? caminho(QString::fromUtf8(c.arquivo)) : QString());
        const Execucao r = executa(*t);
        EXPECT_EQ(r.abortou, !c.mensagem.isEmpty());
        EXPECT_FALSE(r.falhou);
        EXPECT_EQ(r.mensagens, QStringList({c.mensagem.isEmpty() ? concluido : c.mensagem}));
        EXPECT_EQ(r.tipos.value(0), c.tipo);
        EXPECT_EQ(QFile::exists(caminho()), c.mensagem.isEmpty());
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(CAST(numero AS varchar), ' ' ORDER BY numero) FROM "
                                       "korva.clausula_in WHERE chave = 1")),
                  c.chave1);
    }
}

// F3 in the company list opens the company lookup and F3 in the path the path dialog (proposing "EFD-" and
// the month in the home folder) only while their buttons are enabled; switching the inventory editor on and
// off leaves what the hand-off locked locked, and gives an unlocked screen its period edits back.
TEST_F(Leiaute004EFD, F3AndTheEditorSwitchLeaveALockedScreenLocked) {
    for (const bool travada : {true, false}) {
        SCOPED_TRACE(travada ? "locked" : "open");
        std::unique_ptr<Tela004> t;
        if (travada) {
            t = entregue();
        } else {
            t = std::make_unique<Tela004>(nullptr);
            t->show();
            t->Edit_Data_Inicial->setDate(QDate(2011, 3, 15));
        }
        const QString memo = t->MemoEmpresa->toPlainText();
        const QString arquivo = t->Edit1->text();
        const QString escolhido = caminho(QStringLiteral("escolhido.txt"));
        {
            ui::TestScript script;
            if (!travada) {
                // The companies the user may access, and no other (company 21 exists, not granted).
                script.answer([&](QWidget*) {
                    db::Query& q = *pesquisa->Query;
                    QStringList listadas;
                    for (q.first(); !q.eof(); q.next())
                        listadas << q.field(0).asString();
                    listadas.sort();
                    EXPECT_EQ(listadas, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
                    for (q.first(); !q.eof() && q.field(0).asInteger() != 2; q.next()) {
                    }
                    pesquisa->B_OK->click();
                });
                script.answer(
                    [&](QWidget* w) {
                        auto* d = qobject_cast<QFileDialog*>(w);
                        ASSERT_NE(d, nullptr);
                        EXPECT_EQ(d->directory().absolutePath(), QDir::homePath());
                        EXPECT_EQ(QFileInfo(d->selectedFiles().value(0)).fileName(),
                                  QStringLiteral("EFD-03.txt"));
                        d->selectFile(escolhido);
                    },
                    ui::ModalResult::Ok);
            }
            QTest::keyClick(t->MemoEmpresa, Qt::Key_F3);
            QTest::keyClick(t->Edit1, Qt::Key_F3);
            EXPECT_TRUE(script.failures().isEmpty())
                << script.failures().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(script.shown().size(), travada ? 0 : 2);
        }
        EXPECT_EQ(t->MemoEmpresa->toPlainText(), travada ? memo : memo + QStringLiteral("\n2"));
        EXPECT_EQ(t->Edit1->text(), travada ? arquivo : escolhido);

        t->CheckBox2->click();
        for (int i = 0; i < 2; ++i) {
            t->chkRegistroH010->click();
            EXPECT_EQ(t->MemoEmpresa->isReadOnly(), travada);
            EXPECT_EQ(t->Edit1->isReadOnly(), travada);
            EXPECT_EQ(t->Edit_Data_Inicial->isEnabled(), !travada);
            EXPECT_EQ(t->Edit_Data_Final->isEnabled(), !travada);
            EXPECT_EQ(t->b_empresa->isEnabled(), !travada);
            EXPECT_EQ(t->SpeedButton2->isEnabled(), !travada);
            // The inventory group shown or hidden, the window shows its controls whole.
            EXPECT_EQ(t->GroupBox1->isVisible(), i == 0);
            EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t.get()), QStringList());
        }
    }
}

// 0000, 0005 and block H's stored list name the company handed over, whatever company the session has chosen;
// 0005's phone of 11 digits is left empty, its fax of 8 digits padded to the table's 10.
TEST_F(Leiaute004EFD, TheFileNamesTheCompanyHandedOverNotTheSessionsCurrentOne) {
    sql(QStringLiteral("SELECT pkg_korva.set_empresa(2)"));
    ASSERT_EQ(valor(QStringLiteral("SELECT pkg_korva.get_empresa()")), QStringLiteral("2"));
    sql(QStringLiteral(
        "UPDATE korva_fis.empresa SET fone = '(11) 98765-4321', fax = '3000-0001' WHERE codigo_empresa = 1"));
    auto t = entregue();
    t->CheckBox2->click();
    for (const bool editor : {false, true}) {
        if (t->chkRegistroH010->isChecked() != editor)
            t->chkRegistroH010->click();
        EXPECT_EQ(t->valores().value(QStringLiteral("empresa")).toString(), QStringLiteral("1")) << editor;
    }
    t->chkRegistroH010->click();
    const Execucao r = executa(*t);
    ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
    const QString nome =
        valor(QStringLiteral("SELECT razao_social FROM korva_fis.empresa WHERE codigo_empresa = 1"));
    const QStringList l0000 = doRegistro(r.linhas, QStringLiteral("0000"));
    ASSERT_EQ(l0000.size(), 1);
    EXPECT_EQ(l0000.first().section(QLatin1Char('|'), 6, 6), nome);
    EXPECT_EQ(l0000.first().section(QLatin1Char('|'), 15, 15), QStringLiteral("0")) << "IND_ATIV";
    const QStringList l0005 = doRegistro(r.linhas, QStringLiteral("0005"));
    ASSERT_EQ(l0005.size(), 1);
    EXPECT_TRUE(
        casa(l0005.first(),
             QStringLiteral("|0005|KorvaDemo|01310100|AvenidaPaulista|1000||Bela Vista||0030000001|...")))
        << l0005.first().toStdString();
}

// The fiscal year's configuration gives 0100 and its office phone and fax as exact 10-digit fields: a
// number's digits padded to 10, none for a longer number or one without digits.
TEST_F(Leiaute004EFD, PhoneAndFaxOfTheOlderTablesAreTenDigitsOrEmpty) {
    const std::pair<const char*, const char*> casos[] = {
        {"(11) 3000-0001", "1130000001"},
        {"3000-0001", "0030000001"},
        {"11 98765-4321", ""},
        {"+55 11 3000-0001", ""},
        {"ramal", ""},
        {"", ""},
    };
    for (const auto& [numero, esperado] : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT korva_fis.efd_telefone_10('%1')").arg(QLatin1String(numero))),
                  QLatin1String(esperado))
            << numero;
}

// The C400 pre-check lists the exit notes of the listed companies whose category writes C400 and the books
// and whose series no fiscal printer knows; the report that follows the file offers them, before
// "Processamento Concluído!".
TEST_F(Leiaute004EFD, TheC400PreCheckListsTheFlaggedNotesOfTheListedCompaniesForTheReport) {
    // Category 1 (sales of company 1 and of company 21, which the list does not name) and category 2 kept
    // out of the books are flagged for C400; the demo's printer coupons have the series of their printer.
    sql(QStringLiteral("UPDATE korva_ven.categoria_pedido SET efd_registroc400 = 1, livro_fiscal = "
                       "CASE sequencial_categoria_pedido WHEN 2 THEN 0 ELSE 1 END WHERE "
                       "sequencial_categoria_pedido IN (1, 2)"));
    const QString esperadas = valor(QStringLiteral(
        "SELECT string_agg(CAST(sequencial_nota_saida AS varchar), ' ' ORDER BY sequencial_nota_saida) FROM "
        "korva_mat.nota_saida WHERE codigo_empresa = 1 AND sequencial_categoria_pedido = 1 AND data_emissao "
        "BETWEEN "
        "DATE '2011-01-01' AND DATE '2011-01-31'"));
    ASSERT_FALSE(esperadas.isEmpty());
    auto t = entregue();
    ui::TestScript script;
    script.answer(ui::ModalResult::No);
    script.answer(ui::ModalResult::Ok);
    t->B_ImprimeClick(nullptr);
    EXPECT_EQ(textosMostrados(script),
              QStringList(
                  {QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?"),
                   concluido}));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(CAST(numero AS varchar), ' ' ORDER BY numero) FROM "
                                   "korva.clausula_in WHERE chave = 12")),
              esperadas);
}

// A run that fails, at the path or in a query after the file was begun, leaves no file (an older one stays
// whole), offers no report (an earlier run's inconsistencies are still in the keys), shows no message of its
// own and says nothing of success: the error passes on to the module's error handler.
TEST_F(Leiaute004EFD, AFailedRunLeavesNoFileNoReportAndNoSuccessMessage) {
    struct Caso {
        const char* nome;
        QString arquivo;
        const char* quebra;
    };
    const Caso casos[] = {
        {"a folder that does not exist", caminho(QStringLiteral("nao/existe.txt")), nullptr},
        {"a query failing after 0000", caminho(QStringLiteral("antigo.txt")),
         "CREATE OR REPLACE FUNCTION korva_fis.efd_telefone_10(p_numero text) RETURNS varchar LANGUAGE "
         "plpgsql "
         "AS $$ BEGIN RAISE EXCEPTION 'telefone'; END $$"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.quebra)
            sqlAdmin(QString::fromUtf8(c.quebra));
        QFile antigo(caminho(QStringLiteral("antigo.txt")));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antes");
        antigo.close();
        // An earlier run's fiscal-printer note without equipment.
        sql(QStringLiteral(
            "INSERT INTO korva.clausula_in (chave, numero) SELECT 12, min(sequencial_nota_saida) FROM "
            "korva_mat.nota_saida"));
        auto t = entregue(janeiro, fimJaneiro, c.arquivo);
        const Execucao r = executa(*t);
        EXPECT_TRUE(r.falhou);
        EXPECT_FALSE(r.gerado);
        EXPECT_EQ(r.mensagens, QStringList());
        EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("nao/existe.txt"))));
        EXPECT_EQ(le(caminho(QStringLiteral("antigo.txt"))), QByteArray("antes"));
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({QStringLiteral("antigo.txt")}));
    }
}

// As a user would: the demo's January 2011 assessed and closed on the detail screen; its EFD button opens
// the locked 004 screen, whose file is stored on the period; the checker accepts the whole file against the
// layout's table, its arithmetic (block E's balances, E110's totals from the analytic lines with the consumer
// notes among them) included.
TEST_F(Leiaute004EFD, TheClosedJanuaryFromTheEfdButtonWritesAFileTheCheckerAccepts) {
    efd::registraGeradores(geracao::registroGeradores());
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    const QStringList falhas = fechaPeriodos(l, {1}, QDate(2011, 2, 9));
    ASSERT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(1);
    ASSERT_EQ(d.MainTable->fieldByName(QStringLiteral("VERSAO_EFD")).asString(), QStringLiteral("004"));
    const QString arquivo = caminho(QStringLiteral("EFD_012011.txt"));
    d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmEFD"))->setText(arquivo);
    QStringList mensagens;
    {
        ui::TestScript script;
        script.answer(
            [](QWidget* w) {
                auto* t = qobject_cast<TF_ExportacaoEFD203*>(w);
                ASSERT_NE(t, nullptr);
                EXPECT_FALSE(t->parametrosHabilitados());
                t->B_Imprime->click();
            },
            ui::ModalResult::Cancel);
        for (int i = 0; i < 3; ++i)
            script.answer(ui::ModalResult::Ok);
        d.GerarArquivoClick(QStringLiteral("EFD"));
        mensagens = textosMostrados(script);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
    }
    EXPECT_TRUE(mensagens.contains(concluido)) << mensagens.join(u'\n').toStdString();
    const QByteArray bytes = le(arquivo);
    EXPECT_EQ(verificaArquivoEFD(bytes, LayoutEFD::carrega(QStringLiteral("004"))), QStringList());
    const QStringList ls = linhas(bytes);
    const QString contador =
        valor(QStringLiteral("SELECT replace(contador_nome, ' ', '') FROM korva_fis.configuracao_exercicio "
                             "WHERE codigo_empresa = 1 AND data_inicio = DATE '2011-01-01'"));
    ASSERT_FALSE(ls.isEmpty());
    EXPECT_TRUE(ls.first().startsWith(QStringLiteral("|0000|004|0|01012011|31012011|")));
    EXPECT_EQ(ls.value(1), QStringLiteral("|0001|0|"));
    EXPECT_TRUE(ls.value(2).startsWith(QStringLiteral("|0005|")));
    const QStringList l0100 = doRegistro(ls, QStringLiteral("0100"));
    ASSERT_EQ(l0100.size(), 1);
    EXPECT_TRUE(l0100.first().startsWith(QStringLiteral("|0100|") + contador + QLatin1Char('|')));
    EXPECT_EQ(doRegistro(ls, QStringLiteral("9001")), QStringList({QStringLiteral("|9001|0|")}));
    EXPECT_EQ(doRegistro(ls, QStringLiteral("C300")).size(), 3);
    EXPECT_EQ(doRegistro(ls, QStringLiteral("E200")).size(), 3);
    EXPECT_EQ(ls.last(), QStringLiteral("|9999|%1|").arg(ls.size()));
    EXPECT_TRUE(
        valor(QStringLiteral(
                  "SELECT md5(arquivo_efd_fiscal) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1"))
            .endsWith(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())));
    geracao::registroGeradores().limpa();
}

namespace {

QStringList comecandoPor(const QStringList& linhas, const QStringList& prefixos) {
    QStringList r;
    for (const QString& l : linhas)
        for (const QString& p : prefixos)
            if (l.startsWith(p)) {
                r << l;
                break;
            }
    return r;
}

// A D100 document's line (by its NUM_DOC) with the lines of the children `filhos` that follow it.
QStringList doDocumento(const QStringList& linhas, const QString& numero, const QStringList& filhos) {
    QStringList r;
    bool dentro = false;
    for (const QString& l : linhas) {
        const QString reg = l.section(QLatin1Char('|'), 1, 1);
        if (reg == QLatin1String("D100") || reg == QLatin1String("D500") || reg == QLatin1String("D990"))
            dentro = reg == QLatin1String("D100") && l.section(QLatin1Char('|'), 9, 9) == numero;
        if (dentro && (reg == QLatin1String("D100") || filhos.contains(reg)))
            r << l;
    }
    return r;
}

} // namespace

// The consumer sale notes of January, merged and read per parent alike: one C300 line per series and day (D1
// and D2 on the 10th, D1 again on the 11th), each with the cancelled notes, analytic lines and items of its
// own series and day. A D2 note numbered inside D1's range and a cancelled D2 note stay on D2's line, and the
// cancelled notes add to no amount. The notes to identified consumers are C350 lines with their items and
// analytic lines.
TEST_F(Leiaute004EFD, ConsumerNotesAreConsolidatedPerSeriesAndDayOrWrittenOneByOne) {
    sqlAdmin(QStringLiteral("INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, "
                            "tipo_documento, categoria, emitente, "
                            "situacao, serie, numero_documento, data_emissao, valor_total, origem) VALUES "
                            "(99001, 1, 1, 854, 0, 'A', 'D2', 102, DATE '2011-01-10', 30, 'V'), "
                            "(99002, 1, 1, 854, 0, 'C', 'D2', 202, DATE '2011-01-10', 15, 'V')"));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, "
        "codigo_material, quantidade, unidade_medida, total_item, cfop, cst_icms, aliquota_icms, "
        "base_calculo_icms, valor_icms) VALUES "
        "(99001, 99001, 1, 'P009', 9, 2, 'CX', 30, '5102', '000', 18, 30, 5.40), "
        "(99002, 99002, 1, 'P009', 1, 1, 'CX', 15, '5102', '000', 18, 15, 2.70)"));
    const QStringList esperado = {
        "|C300|02|D1||101|103|10012011|177,00|2,92|13,45||",
        "|C310|102|",
        "|C320|000|5102|18,00|150,00|150,00|27,00|0,00||",
        "|C321|P012|15,000|CX|150,00|0,00|150,00|27,00|2,48|11,40|",
        "|C320|020|5102|7,00|27,00|18,00|1,26|9,00||",
        "|C321|P013|9,000|FD|27,00|0,00|18,00|1,26|0,44|2,05|",
        "|C300|02|D1||104|104|11012011|36,00|0,00|0,00||",
        "|C320|020|5102|7,00|36,00|24,00|1,68|12,00||",
        "|C321|P013|12,000|FD|36,00|0,00|24,00|1,68|0,00|0,00|",
        "|C300|02|D2||102|201|10012011|105,00|1,24|5,70||",
        "|C310|202|",
        "|C320|000|5102|18,00|105,00|105,00|18,90|0,00||",
        "|C321|P009|7,000|CX|105,00|0,00|105,00|18,90|1,24|5,70|",
        "|C350|D3||301|12012011|28461573900|90,00|90,00|0,00|1,49|6,84||",
        "|C370|1|P012|9,000|CX|90,00|0,00|",
        "|C390|000|5102|18,00|90,00|90,00|16,20|0,00||",
        "|C350|D3||302|13012011|28461573900|45,00|45,00|0,00|0,00|0,00||",
        "|C370|1|P009|3,000|CX|45,00|0,00|",
        "|C390|000|5102|12,00|45,00|45,00|5,40|0,00||",
    };
    for (const bool porPai : {false, true}) {
        SCOPED_TRACE(porPai ? "per parent" : "merged");
        auto t = entregue();
        t->buscaPorPai = porPai;
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(comecandoPor(r.linhas, {QStringLiteral("|C3")}), esperado);
        // Their items and units are declared in block 0.
        for (const char* item : {"|0200|P009|", "|0200|P012|", "|0200|P013|", "|0190|CX|", "|0190|FD|"})
            EXPECT_EQ(comecandoPor(r.linhas, {QLatin1String(item)}).size(), 1) << item;
        EXPECT_EQ(comecandoPor(r.linhas, {QStringLiteral("|C001|")}),
                  QStringList({QStringLiteral("|C001|0|")}));
    }
}

// Block E by the notes: a state of ST notes without ST row (São Paulo, entries only) has its E210 of zeros,
// two states with ST rows each their own amounts (the run does not end on the second state), the return of an
// entry with ST credited counts in returned ST and other credits of its own state (Rio de Janeiro), and the
// debit adjustment of Minas Gerais' row is its E220. No E116 and no E250.
TEST_F(Leiaute004EFD, BlockEWritesOneStBranchPerStateOfTheNotes) {
    sqlAdmin(
        QStringLiteral("INSERT INTO korva_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES "
                       "('2411', 'Devolução de compra para comercialização com ST') ON CONFLICT DO NOTHING"));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
        "sequencial_categoria_entrada, nota_entrada, serie, situacao, data_emissao, data_entrada, "
        "data_livro, "
        "valor_total, uf) SELECT 99001, 1, min(codigo_fornecedor), 4, 77, '1', 'A', DATE '2011-01-20', "
        "DATE '2011-01-21', DATE '2011-01-21', 120, 'RJ' FROM korva_mat.fornecedor"));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, "
        "codigo_tipo_tributacao, codigo_natureza_operacao, aliquota, base_calculo, imposto_creditado) VALUES "
        "(99001, 1, 5, '2411', 18, 100, 7.504), (99001, 1, 1, '2411', 18, 100, 18)"));
    const QString ajuste = valor(QStringLiteral("SELECT trim(descricao) FROM korva_fis.historico_icms "
                                                "WHERE id_historico_icms = 1"));
    const QStringList esperado = {
        "|E200|MG|01012011|31012011|",
        "|E210|1|0,00|0,00|0,00|0,00|0,00|179,02|12,34|0,00|191,36|0,00|191,36|0,00|0,00|",
        QStringLiteral("|E220|SP009999|%1|12,34|").arg(ajuste),
        "|E200|RJ|01012011|31012011|",
        "|E210|1|0,00|7,50|0,00|7,50|0,00|119,35|0,00|0,00|119,35|0,00|119,35|0,00|0,00|",
        "|E200|SP|01012011|31012011|",
        "|E210|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    };
    auto t = entregue();
    const Execucao r = executa(*t);
    ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(comecandoPor(r.linhas, {QStringLiteral("|E2")}), esperado);
    EXPECT_EQ(comecandoPor(r.linhas, {QStringLiteral("|E116|"), QStringLiteral("|E250|")}), QStringList());
}

// D110 of an entry transport invoice (model 07) of two items: each entry item with its own invoice item,
// numbered within the document (pairing them by the note alone would write four lines).
TEST_F(Leiaute004EFD, EachEntryItemOfAFreightBillIsItsOwnD110) {
    for (const char* comando :
         {"INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, "
          "id_modelo_documento_efd, efd_registroc100, efd_registroc500) VALUES (9901, 'Frete de compra em "
          "nota fiscal de serviço de transporte', 7, 0, 0)",
          "INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, "
          "emitente, "
          "id_entidade_dest, situacao, serie, numero_documento, data_emissao, data_saida_entrada, "
          "valor_total) "
          "SELECT 99101, 1, 0, 9901, 1, f.id_entidade, 'A', '1', 5001, DATE '2011-01-15', DATE '2011-01-15', "
          "300 "
          "FROM korva_mat.fornecedor f WHERE f.codigo_fornecedor = 1",
          "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, "
          "quantidade, "
          "unidade_medida, total_item, cfop, cst_icms) VALUES (99101, 99101, 1, 1, 1, 'UN', 100, '1352', "
          "'000'), "
          "(99102, 99101, 2, 2, 1, 'UN', 200, '1352', '000')",
          "INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
          "sequencial_categoria_entrada, nota_entrada, serie, situacao, data_emissao, data_entrada, "
          "data_livro, "
          "valor_total, id_nota_fiscal) VALUES (99101, 1, 1, 9901, 5001, '1', 'A', DATE '2011-01-15', "
          "DATE '2011-01-15', DATE '2011-01-15', 300, 99101)",
          "INSERT INTO korva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, "
          "id_item_nota, "
          "codigo_material, valor_total) VALUES (99101, 99101, 99101, 1, 100), (99102, 99101, 99102, 2, "
          "200)"})
        sqlAdmin(QLatin1String(comando));
    for (const bool porPai : {false, true}) {
        SCOPED_TRACE(porPai ? "per parent" : "merged");
        auto t = entregue();
        t->buscaPorPai = porPai;
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        const QStringList d = doDocumento(r.linhas, QStringLiteral("5001"), {QStringLiteral("D110")});
        EXPECT_EQ(d.mid(1), QStringList({QStringLiteral("|D110|1|M1|100,00|0|"),
                                         QStringLiteral("|D110|2|M2|200,00|0|")}))
            << d.join(u'\n').toStdString();
        ASSERT_FALSE(d.isEmpty());
        EXPECT_TRUE(d.first().startsWith(QLatin1String("|D100|0|1|1|07|00|1||5001|"))) << d.first().toStdString();
    }
}

// January 2011 written as 005 (the 017 screen with 005's catalogue, the company alone) and as 004 (its locked
// screen), block counts aside: the lines that differ are those 004's frame and own records write, as a table
// of the lines found only on one side.
TEST_F(Leiaute004EFD, JanuaryAs005AndAs004DiffersOnlyInWhat004WritesOfItsOwn) {
    const Resultado r005 = gera(1, caminho(QStringLiteral("efd005.txt")), false, &efd::leiaute005());
    ASSERT_TRUE(r005.gerado) << r005.mensagens.join(u'\n').toStdString();
    auto t = entregue();
    const Execucao r004 = executa(*t);
    ASSERT_TRUE(r004.gerado) << r004.mensagens.join(u'\n').toStdString();
    const auto semContagens = [](const QStringList& ls) {
        QStringList r;
        for (const QString& l : ls) {
            const QString reg = l.section(QLatin1Char('|'), 1, 1);
            if (!reg.endsWith(QLatin1String("990")) && !reg.startsWith(QLatin1String("99")))
                r << l;
        }
        return r;
    };
    const QStringList de005 = semContagens(linhas(r005.arquivo)), de004 = semContagens(r004.linhas);
    // Each differing line of one side matches a row of that side, and each row some line.
    struct Diferenca {
        bool em004;
        const char* linha;
    };
    const Diferenca diferencas[] = {
        // The frame: COD_VER, and 0005 and 0100 of the company handed over and the fiscal year's
        // configuration.
        {false, "|0000|005|..."},
        {true, "|0000|004|..."},
        {false, "|0005|..."},
        {true, "|0005|..."},
        {false, "|0100|..."},
        {true, "|0100|..."},
        // The PIS and COFINS rates in percent with two decimals and no base in quantity.
        {false, "|C170|...|1,6500|||...|7,6000|||...|"},
        {true, "|C170|...|1,65|0||...|7,60|0||...|"},
        {false, "|C170|...|0,0000|||...|0,0000|||...|"},
        {true, "|C170|...|0,00|0||...|0,00|0||...|"},
        // The notes from their own table: a third party's NF-e without its key, the freight by the recipient
        // (modality 1) in the older coding (none, 9), the entry's date of the note; an own NF-e's goods 0.
        {false, "|C100|0|1|..."},
        {true, "|C100|0|1|1|55|00|1|...||...|9|..."},
        {false, "|C100|1|0|..."},
        {true, "|C100|1|0|...|0|0,00|..."},
        // A cancelled own NF-e (the contingency run's) with its identification alone, without its key.
        {true, "|C100|1|0||55|02|...|||||||||||||||||||||"},
        // The texts of own notes (and the documents referred to under them) are not written.
        {false, "|C110|..."},
        {false, "|C113|..."},
        {false, "|0450|..."},
        // The consumer sale notes and the items they declare.
        {true, "|C3..."},
        {true, "|0200|P012|..."},
        {true, "|0200|P013|..."},
        // Block D from the notes: no account and an empty VL_NT where the note has no untaxed ICMS rows
        // (the books' D100 write the items' account and 0,00), TP_CT_E "0" of an exit without key, a voided
        // CT-e number blank after its number.
        {false, "|D100|...|0,00|||"},
        {false, "|D100|...|0,00||1.1.04.001|"},
        {true, "|D100|...||||"},
        // D110 of the entry freight invoice from its own items, and the material 0200 declares for it.
        {true, "|D110|..."},
        {true, "|0200|M1|..."},
        // The carried sale's volumes and weights as stored (none), not as zeros.
        {false, "|D162|55|1|...|0|0,00|0,00|"},
        {true, "|D162|55|1|...||||"},
        // The analytic lines' sums as plain numbers.
        {false, "|D190|...|0,00||"},
        {true, "|D190|...|0||"},
        // The communication bills: the telephone bill's date of entry is the invoice's, and the bill without
        // invoice items (which the books do not read) is declared from its note's ICMS.
        {false, "|D500|0|1|61|22|00|U||...|21012011|210,50|..."},
        {true, "|D500|0|1|61|22|00|U||...|20012011|210,50|..."},
        {true, "|D500|0|1|61|21|00|U||...|80,00|0,00|80,00|0|0|0|0,00|0,00||0,00|0,00||1|"},
        {true, "|D590|000|1303|0,00|80,00|0,00|0,00|0,00|0,00|0,00||"},
        // Block E by the notes' states, without E116.
        {false, "|E116|..."},
        {true, "|E200|..."},
        {true, "|E210|..."},
        {true, "|E220|..."},
        // G110's share of the exits from the notes themselves: each note's total once.
        {false, "|G110|..."},
        {true, "|G110|..."},
    };
    for (const bool em004 : {false, true}) {
        SCOPED_TRACE(em004 ? "only in 004" : "only in 005");
        const QStringList lado = em004 ? menos(de004, de005) : menos(de005, de004);
        for (const QString& l : lado)
            EXPECT_TRUE(std::any_of(std::begin(diferencas), std::end(diferencas), [&](const Diferenca& d) {
                return d.em004 == em004 && casa(l, QLatin1String(d.linha));
            })) << l.toStdString();
        for (const Diferenca& d : diferencas) {
            if (d.em004 == em004) {
                EXPECT_TRUE(std::any_of(lado.cbegin(), lado.cend(), [&](const QString& l) {
                    return casa(l, QLatin1String(d.linha));
                })) << d.linha;
            }
        }
    }
}

// Block D of January from the notes, merged and read per parent alike, against the layout's table with the
// period assessed: the exit CT-e with its freight bill's key and its service item's analytic line, the road
// freight bill with its bill's route, parties and carried sale and its tax rows' analytic line, the cancelled
// CT-e and the voided number blank after their numbers, the entry freight invoice with its own items, the
// entry freight bill without items from its note's ICMS, the telephone bill with its item's analytic line and
// the communication bill without items from its note's.
TEST_F(Leiaute004EFD, BlockDOfJanuaryComesFromTheNotesMergedOrPerParent) {
    apura(1);
    const QStringList esperado = {
        "|D001|0|",
        "|D100|1|0|12|57|00|1||3041|35110128617349000196570010000030411000000081|14012011|14012011|0||"
        "640,00|0,00|9|640,00|640,00|115,20||||",
        // The exit CT-e: its freight bill's key, its service item.
        "|D190|000|5353|18,00|640|640|115,2|0||",
        "|D100|1|0||57|02|1||3042|||||||||||||||",
        // The cancelled CT-e.
        "|D100|1|0|13|08|00|1||3043||17012011|17012011|0||900,00|0,00|9|900,00|900,00|108,00||||",
        // The road freight bill: the bill's route and parties, the carried sale, the note's ICMS tax rows.
        "|D130|||2|3550308|3552205|KRV2B34|900,00|15,00|0,00|32,60|0,00|900,00|SP|",
        "|D160||17368787000141|089190133577|3509502|15794232000136|39471698|3304557|",
        "|D162|55|1|1001|09012011|4437,38|4368,84||||",
        "|D190|000|6353|12,00|900|900|108|0||",
        "|D100|0|1|1|07|00|1||7004||18012011|19012011|||500,00|0,00|9|500,00|500,00|60,00||||",
        // The entry freight invoice, each entry item with its own invoice item.
        "|D110|1|M1|300,00|0|",
        "|D110|2|M2|200,00|0|",
        "|D190|000|1352|12,00|500|500|60|0||",
        "|D100|0|1|2|08|00|1||7005||19012011|20012011|||150,00|0,00|9|150,00|150,00|10,50||||",
        // The entry freight bill without items, of a category without D110: its note's ICMS.
        "|D190|000|1352|7,00|150|150|10,5|0||",
        "|D100|1|0||57|05|1||1601|||||||||||||||",
        // A voided CT-e number.
        "|D500|0|1|61|22|00|U||7006|20012011|20012011|210,50|0,00|210,50|0|0|0|210,50|52,63|000140|0,00|0,00||1|",
        // The telephone bill with its complementary text and item; the communication bill without items.
        "|D590|000|1303|25,00|210,50|210,50|52,63|0,00|0,00|0,00||",
        "|D500|0|1|61|21|00|U||7007|21012011|21012011|80,00|0,00|80,00|0|0|0|0,00|0,00||0,00|0,00||1|",
        "|D590|000|1303|0,00|80,00|0,00|0,00|0,00|0,00|0,00||",
        "|D990|21|",
    };
    for (const bool porPai : {false, true}) {
        SCOPED_TRACE(porPai ? "per parent" : "merged");
        auto t = entregue();
        t->buscaPorPai = porPai;
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        const QStringList d = comecandoPor(r.linhas, {QStringLiteral("|D")});
        EXPECT_EQ(d, esperado) << d.join(u'\n').toStdString();
        EXPECT_EQ(verificaArquivoEFD(le(t->v_caminhoArquivo), LayoutEFD::carrega(QStringLiteral("004"))),
                  QStringList());
    }
}

// D100 and D190 by the categories' flags and the notes' data, as a table: each case changes January's
// documents, runs the file and compares the document's D100 and D190 lines (its D100 line as a pattern), then
// undoes its change. A category out of the books or without D100's flag has no document; service items of an
// exit and items of an entry need D190's flag, an exit without service items and an entry without items
// D110's (or, for the entry, D190's); an entry item without CFOP takes its note's tax rows'; a CST is its last
// two digits after a 0, and a group of 040 declares no base. Where a case takes ICMS out of the analytic lines
// the books still count it, so E110's totals are the one finding the checker may report.
TEST_F(Leiaute004EFD, D190TakesTheBranchTheCategoryAndTheNoteCallFor) {
    apura(1);
    struct Caso {
        const char* descricao;
        const char* aplica;
        const char* desfaz;
        const char* numero;
        QStringList esperado;
    };
    const QString entrada7004 = QStringLiteral(
        "(SELECT sequencial_nota_entrada FROM korva_mat.nota_entrada WHERE nota_entrada = 7004)");
    const QString ctePaga = QStringLiteral("|D100|1|0|12|57|00|1||3041|...");
    const QString rodoviario = QStringLiteral("|D100|1|0|13|08|00|1||3043|...");
    const QString nfst = QStringLiteral("|D100|0|1|1|07|00|1||7004|...");
    const QString conhecimento = QStringLiteral("|D100|0|1|2|08|00|1||7005|...");
    const Caso casos[] = {
        {"an exit's service items", "", "", "3041",
         {ctePaga, "|D190|000|5353|18,00|640|640|115,2|0||"}},
        {"an exit's service items need D190's flag",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod190 = 0 WHERE sequencial_categoria_pedido = 11",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod190 = 1 WHERE sequencial_categoria_pedido = 11",
         "3041", {ctePaga}},
        {"an exit without service items needs D110's flag, not D190's",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod190 = 0 WHERE sequencial_categoria_pedido = 12",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod190 = 1 WHERE sequencial_categoria_pedido = 12",
         "3043", {rodoviario, "|D190|000|6353|12,00|900|900|108|0||"}},
        {"an exit without service items nor D110's flag has none",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod110 = 0 WHERE sequencial_categoria_pedido = 12",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod110 = 1 WHERE sequencial_categoria_pedido = 12",
         "3043", {rodoviario}},
        {"an entry's items need D190's flag",
         "UPDATE korva_mat.categoria_nota_entrada SET efd_registrod190 = 0 WHERE sequencial_categoria_entrada = 856",
         "UPDATE korva_mat.categoria_nota_entrada SET efd_registrod190 = 1 WHERE sequencial_categoria_entrada = 856",
         "7004", {nfst, "|D110|1|M1|300,00|0|", "|D110|2|M2|200,00|0|"}},
        {"an entry item without CFOP takes its note's tax rows' CFOP; CST 140 is 040 without base",
         "UPDATE korva_mat.item_entrada SET codigo_natureza_operacao = NULL, situacao_tributaria_icms = CASE "
         "codigo_material WHEN 2 THEN '140' ELSE situacao_tributaria_icms END WHERE sequencial_nota_entrada = %1",
         "UPDATE korva_mat.item_entrada SET codigo_natureza_operacao = '1352', situacao_tributaria_icms = '000' "
         "WHERE sequencial_nota_entrada = %1",
         "7004",
         {nfst, "|D110|1|M1|300,00|0|", "|D110|2|M2|200,00|0|", "|D190|000|1352|12,00|300|300|36|0||",
          "|D190|040|1352|12,00|200|0|24|0||"}},
        {"an entry without items of a category with D110's flag (branch 4)",
         "UPDATE korva_mat.categoria_nota_entrada SET efd_registrod110 = 1, efd_registrod190 = 0 "
         "WHERE sequencial_categoria_entrada = 857",
         "UPDATE korva_mat.categoria_nota_entrada SET efd_registrod110 = 0, efd_registrod190 = 1 "
         "WHERE sequencial_categoria_entrada = 857",
         "7005", {conhecimento, "|D190|000|1352|7,00|150|150|10,5|0||"}},
        {"an entry without items nor D110's or D190's flag has none",
         "UPDATE korva_mat.categoria_nota_entrada SET efd_registrod190 = 0 WHERE sequencial_categoria_entrada = 857",
         "UPDATE korva_mat.categoria_nota_entrada SET efd_registrod190 = 1 WHERE sequencial_categoria_entrada = 857",
         "7005", {conhecimento}},
        {"a category out of the books has no D100",
         "UPDATE korva_mat.categoria_nota_entrada SET livro_fiscal = 0 WHERE sequencial_categoria_entrada = 857",
         "UPDATE korva_mat.categoria_nota_entrada SET livro_fiscal = 1 WHERE sequencial_categoria_entrada = 857",
         "7005", {}},
        {"a category without D100's flag has no D100",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod100 = 0 WHERE sequencial_categoria_pedido = 12",
         "UPDATE korva_ven.categoria_pedido SET efd_registrod100 = 1 WHERE sequencial_categoria_pedido = 12",
         "3043", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const auto comando = [&](const char* sql) {
            const QString texto = QString::fromUtf8(sql);
            return texto.contains(QLatin1String("%1")) ? texto.arg(entrada7004) : texto;
        };
        const QString aplica = comando(c.aplica), desfaz = comando(c.desfaz);
        if (!aplica.isEmpty())
            sqlAdmin(aplica);
        auto t = entregue();
        const Execucao r = executa(*t);
        if (!desfaz.isEmpty())
            sqlAdmin(desfaz);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        const QStringList d = doDocumento(r.linhas, QLatin1String(c.numero), {QStringLiteral("D110"),
                                                                             QStringLiteral("D190")});
        EXPECT_EQ(d.size(), c.esperado.size()) << d.join(u'\n').toStdString();
        for (qsizetype i = 0; i < qMin(d.size(), c.esperado.size()); ++i)
            EXPECT_TRUE(casa(d[i], c.esperado[i])) << d[i].toStdString() << " / " << c.esperado[i].toStdString();
        QStringList problemas = verificaArquivoEFD(le(t->v_caminhoArquivo), LayoutEFD::carrega(QStringLiteral("004")));
        problemas.removeIf([](const QString& p) { return p.contains(QStringLiteral("os registros analíticos")); });
        EXPECT_EQ(problemas, QStringList());
    }
}

// An exit communication bill of a company whose profile is not B, with a product's and a material's item: D510
// codes each item by its material's type (the product's code, "M" and the material's code) and block 0
// declares both; D590 sums the items per CST, CFOP and rate. Assessed with the bill, the file passes the
// checker.
TEST_F(Leiaute004EFD, AnExitCommunicationBillWritesItsItemsAndTheirAnalyticLine) {
    for (const char* comando :
         {"INSERT INTO korva_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES "
          "('5307', 'Prestação de serviço de comunicação a não contribuinte') ON CONFLICT DO NOTHING",
          "INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd, "
          "operacao) VALUES (9902, 'Prestação de serviço de comunicação', 13, 'VEN')",
          // The category writes the communication records only.
          "UPDATE korva_ven.categoria_pedido SET efd_registroc100 = 0, efd_registroc110 = 0, "
          "efd_registroc170 = 0, efd_registroc190 = 0, efd_registroc500 = 0, efd_registroc510 = 0, "
          "efd_registroc590 = 0, efd_registroc300 = 0, efd_registroc310 = 0, efd_registroc320 = 0, "
          "efd_registroc321 = 0, efd_registroc350 = 0, efd_registroc370 = 0, efd_registroc390 = 0, "
          "efd_registrod100 = 0, efd_registrod110 = 0, efd_registrod120 = 0, efd_registrod130 = 0, "
          "efd_registrod160 = 0, efd_registrod162 = 0, efd_registrod190 = 0 WHERE sequencial_categoria_pedido = 9902",
          "INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, "
          "id_entidade_dest, situacao, finalidade_emissao, serie, numero_documento, data_emissao, "
          "data_saida_entrada, valor_total, valor_desconto, base_calculo_icms, valor_icms, valor_pis, "
          "valor_cofins, origem) VALUES (99201, 1, 1, 9902, 0, 12, 'A', 1, '1', 801, DATE '2011-01-25', "
          "DATE '2011-01-25', 150, 0, 150, 27, 0, 0, 'P')",
          "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, "
          "codigo_material, quantidade, unidade_medida, total_item, valor_desconto, cfop, cst_icms, aliquota_icms, "
          "base_calculo_icms, valor_icms, base_calculo_st, valor_icms_st, valor_pis, valor_cofins) VALUES "
          "(99201, 99201, 1, 'P009', 9, 2, 'CX', 100, 0, '5307', '000', 18, 100, 18, 0, 0, 0, 0), "
          "(99202, 99201, 2, 'M1', 1, 1, 'UN', 50, 0, '5307', '000', 18, 50, 9, 0, 0, 0, 0)",
          // Its exit note in the books, which the assessment reads.
          "INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, "
          "sequencial_categoria_pedido, nota_saida, serie, situacao, data_emissao, data_saida, valor_total, "
          "desconto_valor, id_nota_fiscal, total_produtos, origem) VALUES (99201, 1, 12, 9902, 801, '1', 'N', "
          "DATE '2011-01-25', DATE '2011-01-25', 150, 0, 99201, 150, 'P')"})
        sqlAdmin(QLatin1String(comando));
    apura(1);
    const QString classe = valor(QStringLiteral(
        "SELECT c.codigo FROM korva_ven.produto p JOIN korva_mat.material m ON m.codigo_material = p.codigo_material "
        "JOIN korva_fis.classificacao_item_nfe c ON c.id_classificacao_item_nfe = m.id_classificacao_item_nfe "
        "WHERE p.codigo_produto = 'P009'"));
    const QStringList esperado = {
        "|D500|1|0|12|21|00|1||801|25012011|25012011|150,00|0,00|150,00|0|0|0|150,00|27,00||0,00|0,00||1|",
        QStringLiteral("|D510|1|P009|%1|2,000|CX|100,00|0,00|000|5307|100,00|18,00|18,00|0,00|0,00|0|12|0,00|0,00||")
            .arg(classe),
        "|D510|2|M1||1,000|UN|50,00|0,00|000|5307|50,00|18,00|9,00|0,00|0,00|0|12|0,00|0,00||",
        "|D590|000|5307|18,00|150,00|150,00|27,00|0,00|0,00|0,00||",
    };
    for (const bool porPai : {false, true}) {
        SCOPED_TRACE(porPai ? "per parent" : "merged");
        auto t = entregue();
        t->buscaPorPai = porPai;
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        QStringList d = comecandoPor(r.linhas, {QStringLiteral("|D500|1|"), QStringLiteral("|D510|"),
                                                QStringLiteral("|D590|000|5307|")});
        EXPECT_EQ(d, esperado) << d.join(u'\n').toStdString();
        for (const char* item : {"|0200|P009|", "|0200|M1|"})
            EXPECT_EQ(comecandoPor(r.linhas, {QLatin1String(item)}).size(), 1) << item;
        EXPECT_EQ(verificaArquivoEFD(le(t->v_caminhoArquivo), LayoutEFD::carrega(QStringLiteral("004"))),
                  QStringList());
    }
}

namespace {

// The screen opened without the hand-off for a list of companies and January.
std::unique_ptr<Tela004> paraEmpresas(const char* memo, const QString& arquivo) {
    auto t = std::make_unique<Tela004>(nullptr);
    t->show();
    t->MemoEmpresa->setPlainText(QString::fromUtf8(memo));
    t->Edit_Data_Inicial->setDate(janeiro);
    t->Edit_Data_Final->setDate(fimJaneiro);
    t->Edit1->setText(arquivo);
    return t;
}

} // namespace

// Companies 1, 2 and 21 listed: E110 adds up the principal rows of January of the companies that have one (1
// and 21; not the ST rows of type 'S', nor February's), E111 lists the entries of both with their own states'
// codes, E520 adds up their IPI rows of the month; block G moves the assets of every listed company, company
// 2's compressor written off in January with its end of appropriation and write-off lines carrying no
// amounts and no instalment, company 1's two assets bought on one entry note each with that note (its
// supplier, model and key) and its own item only.
TEST_F(Leiaute004EFD, BlocksEAndGAddUpTheListedCompanies) {
    testDb.grantCompanies({1, 2, 21});
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
        "id_historico_icms, "
        "valor) SELECT 99001, 1, min(id_historico_icms) FILTER (WHERE tipo = 'D' AND estorno = 0), 30 "
        "FROM korva_fis.historico_icms UNION ALL SELECT 99002, 2001, min(id_historico_icms) FILTER (WHERE "
        "tipo "
        "= 'C' AND estorno = 0), 12.5 FROM korva_fis.historico_icms"));
    apura(1);
    apura(2001);
    const int fevereiro = periodo(QDate(2011, 2, 1));
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET valor_saida = 999 WHERE id_apuracao_icms = %1")
            .arg(fevereiro));
    sqlAdmin(QStringLiteral(
                 "INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, ano, mes, "
                 "data_inicial, data_final, "
                 "saldo_credor_periodo_anterior, valor_saida, valor_entrada, estorno_debito, "
                 "estorno_credito, deducao, "
                 "saldo_credor_transportar, imposto_recolher) VALUES "
                 "(1, 1, 2011, 1, DATE '2011-01-01', DATE '2011-01-31', 0, 200, 50, 0, 0, 0, 0, 150), "
                 "(2001, 21, 2011, 1, DATE '2011-01-01', DATE '2011-01-31', 0, 100, 30, 0, 0, 0, 0, 75), "
                 "(%1, 1, 2011, 2, DATE '2011-02-01', DATE '2011-02-28', 0, 999, 0, 0, 0, 0, 0, 999)")
                 .arg(fevereiro));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) SELECT 2001, "
        "min(id_historico_ipi), 5 FROM korva_fis.historico_ipi WHERE tipo = 'D' AND estorno = 0"));
    // E110 of the two January rows: their stored figures, and the entries that are no reversal (company 1's
    // debits 500 and 30, credit 300; company 21's credit 12.50).
    const auto soma = [&](const char* coluna) {
        return valor(
            QStringLiteral("SELECT korva.fmt_decimal(sum(%1), 2, ',', true) FROM korva_fis.apuracao_icms "
                           "WHERE id_apuracao_icms IN (1, 2001)")
                .arg(QLatin1String(coluna)));
    };
    const QString e110 =
        QStringList({"|E110", soma("valor_saida"), "0,00", "530,00", soma("estorno_credito"),
                     soma("valor_entrada"), "0,00", "312,50", soma("estorno_debito"),
                     soma("saldo_credor_periodo_anterior"), soma("saldo_devedor"), soma("deducao"),
                     soma("imposto_recolher"), soma("saldo_credor_transportar"), "0,00|"})
            .join(u'|');
    const auto historico = [&](int id) {
        return valor(QStringLiteral("SELECT trim(h.descricao) FROM korva_fis.historico_icms h JOIN "
                                    "korva_fis.apuracao_icms_item i USING (id_historico_icms) WHERE "
                                    "i.id_apuracao_icms_item = %1")
                         .arg(id));
    };
    const QString g130 =
        QStringLiteral("|G130|1|1|55|1|100001|35110117368787000141550010001000011000079195|12012011|");
    for (const bool porPai : {false, true}) {
        SCOPED_TRACE(porPai ? "per parent" : "merged");
        auto t = paraEmpresas("1\n2\n21", caminho());
        t->buscaPorPai = porPai;
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(verificaArquivoEFD(le(caminho()), LayoutEFD::carrega(QStringLiteral("004"))),
                  QStringList());
        EXPECT_EQ(
            comecandoPor(r.linhas,
                         {QStringLiteral("|E110|"), QStringLiteral("|E111|"), QStringLiteral("|E520|")}),
            QStringList({e110, QStringLiteral("|E111|SP009999|%1|30|").arg(historico(99001)),
                         QStringLiteral("|E111|MS029999|%1|12,5|").arg(historico(99002)),
                         "|E111|SP029999|Outros créditos - ressarcimento de ST em saídas interestaduais|300|",
                         "|E111|SP009999|Outros débitos - ST retida em operações com substituído|500|",
                         "|E111|SP149999|Estorno de deduções|25|",
                         "|E520|0,00|300,00|80,00|5,00|0,00|0,00|225,00|"}));
        EXPECT_EQ(
            comecandoPor(r.linhas,
                         {QStringLiteral("|G125|"), QStringLiteral("|G130|"), QStringLiteral("|G140|")}),
            QStringList({"|G125|CMP-2020-0003|01012011|BA|||||||", "|G125|CMP-2020-0003|18012011|OT|||||||",
                         "|G125|CMP-2020-0003|01012011|SI|2160,00|0,00|0,00|0,00|033|45,00|",
                         "|G125|EMP-2021-0007|01012011|SI|12600,00|0,00|0,00|0,00|017|262,50|", g130,
                         "|G140|1|M2|", "|G125|PRS-2007-0002|01012011|SI|9600,00|0,00|0,00|0,00|048|200,00|",
                         g130, "|G140|1|M3|"}));
    }
}

// G110's exits are the exit notes themselves: a note of three items counts its total once in VL_TOTAL and its
// items' ICMS bases in VL_TRIB_EXP while it is in force (also as a complementary note), and not at all when
// it is cancelled ('C') or denied ('G', as the notes store them).
TEST_F(Leiaute004EFD, G110CountsEachExitNoteOnceAndLeavesOutCancelledAndDeniedOnes) {
    // Assessed with the period's notes as they stand, so that E110 declares what block C's lines give.
    const auto g110 = [&] {
        apura(1);
        auto t = entregue();
        const Execucao r = executa(*t);
        EXPECT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(verificaArquivoEFD(le(caminho()), LayoutEFD::carrega(QStringLiteral("004"))),
                  QStringList());
        return doRegistro(r.linhas, QStringLiteral("G110")).value(0);
    };
    const auto centavos = [](const QString& linha, int campo) {
        return qRound(linha.section(u'|', campo, campo).replace(u',', u'.').toDouble() * 100);
    };
    const QString antes = g110();
    ASSERT_FALSE(antes.isEmpty());
    // A sale to a customer, in the books too (the exit note the assessment reads).
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, "
        "emitente, id_entidade_dest, "
        "situacao, finalidade_emissao, serie, numero_documento, data_emissao, data_saida_entrada, "
        "valor_total, forma_pagamento) "
        "VALUES (99301, 1, 1, 1, 0, 17, 'A', 1, '9', 1, DATE '2011-01-20', DATE '2011-01-20', 100, 0)"));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, "
        "sequencial_categoria_pedido, nota_saida, serie, situacao, data_emissao, data_saida, valor_total, "
        "desconto_valor, id_nota_fiscal, total_produtos, origem) VALUES (99301, 1, 17, 1, 1, '9', 'N', "
        "DATE '2011-01-20', DATE '2011-01-20', 100, 0, 99301, 100, 'P')"));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, "
        "quantidade, "
        "total_item, cfop, cst_icms, base_calculo_icms, valor_icms) VALUES (99301, 99301, 1, 1, 1, 20, "
        "'5102', "
        "'000', 20, 3.6), (99302, 99301, 2, 2, 1, 30, '5102', '000', 30, 5.4), (99303, 99301, 3, 3, 1, 40, "
        "'5102', '000', 40, 7.2)"));
    struct Caso {
        const char* situacao;
        int finalidade;
        int total, tributado; // cents added to VL_TOTAL and VL_TRIB_EXP
    } const casos[] = {
        {"A", 1, 10000, 9000},
        {"A", 2, 10000, 9000},
        {"C", 1, 0, 0},
        {"G", 1, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.finalidade));
        sqlAdmin(QStringLiteral("UPDATE korva_nfe.nota_fiscal SET situacao = '%1', finalidade_emissao = %2 "
                                "WHERE id_nota_fiscal = 99301")
                     .arg(QLatin1String(c.situacao))
                     .arg(c.finalidade));
        const QString depois = g110();
        EXPECT_EQ(centavos(depois, 7) - centavos(antes, 7), c.total) << depois.toStdString();
        EXPECT_EQ(centavos(depois, 6) - centavos(antes, 6), c.tributado) << depois.toStdString();
    }
}

// Each 1710 line lies under the 1700 line of its own contingency run: the demo's FS-DA run of two notes in
// force has none until one of them is cancelled; the FS run of a cancelled note has its number, which a
// denial
// ('G') takes out of 1710 (only cancelled notes and voided numbers are listed).
TEST_F(Leiaute004EFD, Each1710LiesUnderThe1700OfItsOwnContingencyRun) {
    const QString fsda = QStringLiteral("|1700|01|55|1||1001|1002|135110000012345|");
    const QString fs = QStringLiteral("|1700|02|55|1||3044|3044|135110000067890|");
    struct Caso {
        const char* nome;
        const char* comando;
        QStringList linhas;
    } const casos[] = {
        {"the demo", nullptr, {fsda, fs, "|1710|3044|3044|"}},
        {"the FS note denied",
         "UPDATE korva_nfe.nota_fiscal SET situacao = 'G' WHERE numero_documento = 3044",
         {fsda, fs}},
        {"a note of the FS-DA run cancelled too",
         "UPDATE korva_nfe.nota_fiscal SET situacao = 'C' "
         "WHERE codigo_empresa = 1 AND serie = '1' AND numero_documento IN (1002, 3044)",
         {fsda, "|1710|1002|1002|", fs, "|1710|3044|3044|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comando)
            sqlAdmin(QLatin1String(c.comando));
        apura(1);
        auto t = entregue();
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(verificaArquivoEFD(le(caminho()), LayoutEFD::carrega(QStringLiteral("004"))),
                  QStringList());
        EXPECT_EQ(comecandoPor(r.linhas, {QStringLiteral("|1700|"), QStringLiteral("|1710|")}), c.linhas);
    }
}

// February's export from the notes themselves: the invoice's 1100 and, per container of its order, a 1105 for
// each item of the exit note (the category's model, the item's product code); the checker accepts the file.
TEST_F(Leiaute004EFD, TheExportOfFebruaryListsItsNotesItemsPerContainer) {
    apura(
        valor(QStringLiteral("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE codigo_empresa = 1 "
                             "AND tipo = 'P' AND data_inicial = DATE '2011-02-01'"))
            .toInt());
    const QString item =
        QStringLiteral("|1105|55|1|1007|35110228617349000196550010000010071001029470|10022011|P009|");
    for (const bool porPai : {false, true}) {
        SCOPED_TRACE(porPai ? "per parent" : "merged");
        auto t = entregue(QDate(2011, 2, 1), QDate(2011, 2, 28));
        t->buscaPorPai = porPai;
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(verificaArquivoEFD(le(caminho()), LayoutEFD::carrega(QStringLiteral("004"))),
                  QStringList());
        EXPECT_EQ(
            comecandoPor(r.linhas, {QStringLiteral("|1100|"), QStringLiteral("|1105|")}),
            QStringList({"|1100|1|1|11022011|0|110000041701|14022011|BL00880001|14022011|16022011|10|249|",
                         item, item}));
    }
}

// E510 from the notes in the books: a note in force of two items of one CFOP and CST with equal totals counts
// both items' totals, bases and own IPI (not the note's IPI that each item repeats); a cancelled or denied
// note counts nothing.
TEST_F(Leiaute004EFD, E510AddsEachItemsOwnIpiOfTheNotesInForce) {
    apura(1);
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, "
        "emitente, id_entidade_dest, forma_pagamento, "
        "situacao, serie, numero_documento, data_emissao, data_saida_entrada, valor_total, valor_ipi) VALUES "
        "(99401, 1, 1, 1, 0, 17, 0, 'A', '9', 2, DATE '2011-01-21', DATE '2011-01-21', 220, 20)"));
    sqlAdmin(QStringLiteral("INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, "
                            "codigo_material, quantidade, "
                            "total_item, cfop, cst_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, "
                            "valor_ipi_item, valor_ipi) VALUES "
                            "(99401, 99401, 1, 1, 1, 100, '6949', '000', '99', 100, 10, 10, 20), "
                            "(99402, 99401, 2, 2, 1, 100, '6949', '000', '99', 100, 10, 10, 20)"));
    const std::pair<const char*, QStringList> casos[] = {
        {"A", {QStringLiteral("|E510|6949|99|200|200|20|")}},
        {"C", {}},
        {"G", {}},
    };
    for (const auto& [situacao, esperado] : casos) {
        SCOPED_TRACE(situacao);
        sqlAdmin(
            QStringLiteral("UPDATE korva_nfe.nota_fiscal SET situacao = '%1' WHERE id_nota_fiscal = 99401")
                .arg(QLatin1String(situacao)));
        auto t = entregue();
        const Execucao r = executa(*t);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(verificaArquivoEFD(le(caminho()), LayoutEFD::carrega(QStringLiteral("004"))),
                  QStringList());
        EXPECT_EQ(comecandoPor(r.linhas, {QStringLiteral("|E510|6949|")}), esperado);
    }
}

// 1400 from the notes of the categories that write it: an entry from a Mato Grosso exempt rural producer per
// item (its code marked 'E') and the producer's municipality, and an exit billed by a freight bill collected
// in Mato Grosso as the transport service of the collection city, each declared in 0200.
TEST_F(Leiaute004EFD, Registro1400DeclaresTheProducersItemsAndTheTransportService) {
    apura(1);
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, "
        "emitente, id_entidade_dest, forma_pagamento, "
        "situacao, serie, numero_documento, data_emissao, data_saida_entrada, valor_total, origem, "
        "inscricao_estadual_dest, uf_dest, codigo_municipio_dest) VALUES (99501, 1, 0, 1, 1, 1, 1, 'A', '1', "
        "501, DATE '2011-01-14', DATE '2011-01-15', 300, 'FE', 'ISENTO', 'MT', 5103403)"));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, "
        "codigo_material, quantidade, unidade_medida, total_item, cfop, cst_icms) VALUES (99501, 99501, 1, "
        "'P009', 9, 10, 'CX', 120, '1101', '090'), "
        "(99502, 99501, 2, 'P009', 9, 15, 'CX', 180, '1101', '090')"));
    sqlAdmin(QStringLiteral(
        "INSERT INTO korva_pec.frete_ctrc (sequencial_nota_saida_frete, codigo_empresa, numero_ctrc, "
        "data_emissao, "
        "id_cidade_coleta, valor_total) SELECT ns.sequencial_nota_saida, 1, 77, ns.data_emissao, 15, 50 "
        "FROM korva_mat.nota_saida ns JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal "
        "WHERE nf.codigo_empresa = 1 AND nf.serie = '1' AND nf.numero_documento = 1009"));
    const QString frete = valor(QStringLiteral(
        "SELECT korva.fmt_decimal(ns.valor_total, 2, ',', true) FROM korva_mat.nota_saida ns JOIN "
        "korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal WHERE nf.codigo_empresa = 1 AND "
        "nf.serie = '1' AND nf.numero_documento = 1009"));
    auto t = entregue();
    const Execucao r = executa(*t);
    ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(verificaArquivoEFD(le(caminho()), LayoutEFD::carrega(QStringLiteral("004"))), QStringList());
    EXPECT_EQ(comecandoPor(r.linhas, {QStringLiteral("|1400|")}),
              QStringList({QStringLiteral("|1400|EP009|5103403|300,00|"),
                           QStringLiteral("|1400|SERVICO TRANSPORTE|5103403|%1|").arg(frete)}));
    EXPECT_EQ(
        comecandoPor(r.linhas, {QStringLiteral("|0200|EP009|"), QStringLiteral("|0200|SERVICO TRANSPORTE|")}),
        QStringList({"|0200|EP009|Biscoito recheado de chocolate 130 g|||CX|04|19053100||19||18,00|",
                     "|0200|SERVICO TRANSPORTE|SERVICO TRANSPORTE|||UN|07||||||"}));
}

// Block C from the notes and their categories, on a fixture of January 2011: a note counts when its category
// writes the books and C100, an entry by the later of its entry and issue dates (none without an entry date),
// an exit by its issue date; the situation comes from the note's state, purpose and category; C170 writes the
// items of model 01 notes and of NF-e issued by others under the item codes of the older tables, which block
// 0 declares with the notes' participants; supply bills by their category. The whole file passes the checker.
TEST_F(Leiaute004EFD, BlockCTakesTheNotesByTheirCategoriesWithTheirSituationEntryDateAndItemCodes) {
    for (const char* comando : {
             "INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
             "id_modelo_documento_efd, efd_registroc170, efd_registroc114, efd_registroc500, efd_registroc400) "
             "VALUES (9911, 'Venda em nota fiscal modelo 1 com itens', 1, 1, 0, 0, 0), "
             "(9912, 'Venda em nota fiscal em lugar de cupom fiscal', 19, 0, 1, 0, 0)",
             "INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, "
             "id_modelo_documento_efd, efd_registroc100, efd_registroc500) VALUES "
             "(9913, 'Entrada fora dos livros de C100', 19, 0, 0)",
             // Of block C's models: none of block D's records.
             "UPDATE korva_ven.categoria_pedido SET efd_registrod100 = 0, efd_registrod110 = 0, "
             "efd_registrod120 = 0, efd_registrod130 = 0, efd_registrod160 = 0, efd_registrod162 = 0, "
             "efd_registrod190 = 0, efd_registrod500 = 0, efd_registrod510 = 0, efd_registrod590 = 0 "
             "WHERE sequencial_categoria_pedido IN (9911, 9912)",
             "UPDATE korva_mat.categoria_nota_entrada SET efd_registrod100 = 0, efd_registrod110 = 0, "
             "efd_registrod190 = 0, efd_registrod500 = 0, efd_registrod590 = 0 "
             "WHERE sequencial_categoria_entrada = 9913",
             "INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, "
             "emitente, id_entidade_dest, situacao, finalidade_emissao, serie, numero_documento, data_emissao, "
             "data_saida_entrada, valor_total, forma_pagamento, modalidade_frete, origem) VALUES "
             "(99201, 1, 1, 9911, 0, 2, 'A', 1, '9', 7001, DATE '2011-01-14', DATE '2011-01-15', 200, 1, 0, 'P'), "
             "(99202, 1, 1, 1, 0, 17, 'C', 1, '9', 7002, DATE '2011-01-14', DATE '2011-01-14', 10, 0, 0, 'P'), "
             "(99203, 1, 1, 1, 0, 17, 'G', 1, '9', 7003, DATE '2011-01-14', DATE '2011-01-14', 10, 0, 0, 'P'), "
             "(99204, 1, 1, 9911, 0, 17, 'A', 2, '9', 7004, DATE '2011-01-14', DATE '2011-01-14', 10, 2, 2, 'P'), "
             "(99205, 1, 1, 9912, 0, 17, 'A', 1, '9', 7005, DATE '2011-01-14', DATE '2011-01-14', 10, 0, 0, 'P'), "
             "(99206, 1, 0, 1, 1, 1, 'A', 1, '9', 7006, DATE '2010-12-28', DATE '2011-01-05', 40, 1, 1, 'NE'), "
             "(99207, 1, 0, 1, 1, 1, 'A', 1, '9', 7007, DATE '2011-01-25', DATE '2011-02-02', 10, 1, 1, 'NE'), "
             "(99208, 1, 0, 1, 1, 1, 'A', 1, '9', 7008, DATE '2011-01-10', NULL, 10, 1, 1, 'NE'), "
             "(99209, 1, 0, 9913, 1, 1, 'A', 1, '9', 7009, DATE '2011-01-10', DATE '2011-01-10', 10, 1, 1, 'NE'), "
             "(99210, 1, 0, 1, 1, 1, 'A', 1, '9', 7010, DATE '2011-01-10', DATE '2011-01-10', 30, 1, 9, 'FE'), "
             "(99211, 1, 0, 852, 1, 1, 'A', 1, '9', 7011, DATE '2011-01-20', DATE '2011-01-20', 80, 0, 9, 'NE'), "
             "(99212, 1, 0, 852, 1, 1, 'C', 1, '9', 7012, DATE '2011-01-20', DATE '2011-01-20', 80, 0, 9, 'NE'), "
             "(99213, 1, 0, 852, 1, 1, 'A', 1, '9', 7013, DATE '2011-01-20', DATE '2011-01-20', 100, 0, 9, 'NE'), "
             "(99214, 1, 0, 1, 1, 1, 'A', 1, '9', 7014, DATE '2011-01-12', DATE '2011-01-12', 15, 1, 1, 'NE')",
             "INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
             "sequencial_categoria_entrada, nota_entrada, serie, situacao, data_emissao, data_entrada, data_livro, "
             "valor_total, id_nota_fiscal) VALUES (99213, 1, 1, 852, 7013, '9', 'A', DATE '2011-01-20', "
             "DATE '2011-01-20', DATE '2011-01-20', 100, 99213)",
             "INSERT INTO korva_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, "
             "codigo_tipo_tributacao, codigo_natureza_operacao, aliquota, base_calculo, imposto_creditado) VALUES "
             "(99213, 1, 1, '1253', 12, 100, 0)",
             "UPDATE korva_nfe.nota_fiscal SET inf_complementares = E'Leitura\r\nde janeiro' "
             "WHERE id_nota_fiscal = 99211",
             "UPDATE korva_nfe.nota_fiscal SET inf_complementares = 'Cupom fiscal 555' WHERE id_nota_fiscal = 99205",
             "INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_categoria_pedido, "
             "nota_saida, serie, situacao, data_emissao, data_saida, valor_total, desconto_valor, id_nota_fiscal, "
             "total_produtos, origem, sequencial_pdv, numero_cupom_fiscal, data_emissao_cupom_fiscal) VALUES "
             "(99205, 1, 9912, 7005, '9', 'N', DATE '2011-01-14', DATE '2011-01-14', 10, 0, 99205, 10, 'P', 901, "
             "555, DATE '2011-01-13')",
             "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, "
             "codigo_material, descricao, quantidade, unidade_medida, total_item, cfop, cst_icms, cst_pis, "
             "cst_cofins) VALUES "
             "(99201, 99201, 1, 'P012', 12, 'Chocolate', 10, 'CX', 100, '6101', '000', '01', '01'), "
             "(99202, 99201, 2, 'P777', 1, 'Farinha', 5, 'KG', 50, '6101', '000', '01', '01'), "
             "(99203, 99201, 3, 'M5', 5, 'Caixa', 3, 'UN', 30, '6101', '000', '01', '01'), "
             "(99204, 99201, 4, 'X9', NULL, 'Brinde', 2, 'UN', 20, '6101', '000', '01', '01'), "
             "(99205, 99204, 1, 'P012', 12, 'Chocolate', 1, 'CX', 10, '6101', '000', '01', '01'), "
             "(99206, 99206, 1, 'ABC', 3, 'Óleo', 4, 'L', 40, '1101', '000', '50', '50'), "
             "(99207, 99210, 1, 'Q42', 12, 'Chocolate importado', 2, 'CX', 20, '1101', '000', '50', '50'), "
             "(99208, 99210, 2, 'E55', 13, 'Macarrão importado', 1, 'FD', 10, '1101', '000', '50', '50'), "
             "(99209, 99211, 1, NULL, NULL, 'Energia', 100, 'KWH', 80, '1253', '000', '50', '50'), "
             "(99210, 99214, 1, NULL, 11, 'Agua', 1, 'FD', 15, '1101', '000', '50', '50')"})
        sqlAdmin(QLatin1String(comando));
    apura(1);
    auto t = entregue();
    const Execucao r = executa(*t);
    ASSERT_TRUE(r.gerado) << r.mensagens.join(u'\n').toStdString();
    const QByteArray arquivo = le(t->v_caminhoArquivo);
    const QStringList& todas = r.linhas;
    EXPECT_EQ(verificaArquivoEFD(arquivo, LayoutEFD::carrega(QStringLiteral("004"))), QStringList());

    // The lines of each fixture note: its C100 line and its children, up to the next C100.
    const auto daNota = [&](int numero) {
        QStringList r;
        bool dentro = false;
        for (const QString& l : linhas(arquivo)) {
            if (l.startsWith(QLatin1String("|C100|")))
                dentro = l.section(QLatin1Char('|'), 7, 8) == QStringLiteral("9|%1").arg(numero);
            else if (!l.startsWith(QLatin1String("|C1")))
                dentro = false;
            if (dentro)
                r << l;
        }
        return r;
    };
    struct Nota {
        int numero;
        QStringList linhas;
    };
    const Nota notas[] = {
        // A model 01 sale with items: rule B by the material's type (the product's code, 'M' and the code of a
        // material whose item code is another, an 'M' code kept, the item's code and id without material).
        {7001,
         {"|C100|1|0|2|01|00|9|7001||14012011|15012011|200,00|1|0,00|0|200,00|1|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0|",
          "|C170|1|P012|Chocolate ao leite 90 g|10,00000|CX|100,00|0,00|1|000|6101|6101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|0,00|0,00|0||0,00|01|0,00|0,00|0||0,00||",
          "|C172|0|0|0|",
          "|C170|2|M1|Farinha|5,00000|KG|50,00|0,00|1|000|6101|6101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|0,00|0,00|0||0,00|01|0,00|0,00|0||0,00||",
          "|C172|0|0|0|",
          "|C170|3|M5|Caixa|3,00000|UN|30,00|0,00|1|000|6101|6101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|0,00|0,00|0||0,00|01|0,00|0,00|0||0,00||",
          "|C172|0|0|0|",
          "|C170|4|X9-99204|Brinde|2,00000|UN|20,00|0,00|1|000|6101|6101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|0,00|0,00|0||0,00|01|0,00|0,00|0||0,00||",
          "|C172|0|0|0|",
          "|C190|000|6101|0,00|200,00|0,00|0,00|0,00|0,00|0,00|0,00||"}},
        // Cancelled and denied: the identification alone.
        {7002, {"|C100|1|0||55|02|9|7002||||||||||||||||||||||"}},
        {7003, {"|C100|1|0||55|04|9|7003||||||||||||||||||||||"}},
        // A complementary note (06), paid otherwise (9), its freight by the recipient (2).
        {7004,
         {"|C100|1|0|17|01|06|9|7004||14012011|14012011|10,00|9|0,00|0|10,00|2|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0|",
          "|C170|1|P012|Chocolate ao leite 90 g|1,00000|CX|10,00|0,00|1|000|6101|6101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|0,00|0,00|0||0,00|01|0,00|0,00|0||0,00||",
          "|C172|0|0|0|",
          "|C190|000|6101|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00||"}},
        // A note in place of a fiscal coupon (08): no key, its date, nothing from DT_E_S on; its text and the
        // coupon.
        {7005,
         {"|C100|1|0|17|55|08|9|7005||14012011||||||||||||||||||||",
          "|C110|099205|Cupom fiscal 555|",
          "|C114|2D|BE091010100011234567|001|555|13012011|"}},
        // An entry issued in December and entered in January counts in January; its item's rule gives 'M' and
        // the code of its material.
        {7006,
         {"|C100|0|1|1|55|00|9|7006||28122010|05012011|40,00|1|0,00|0|40,00|9|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0|",
          "|C170|1|M3|Oleo de soja refinado|4,00000|L|40,00|0,00|1|000|1101|1101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|0,00|0,00|0||0,00|50|0,00|0,00|0||0,00||",
          "|C190|000|1101|0,00|40,00|0,00|0,00|0,00|0,00|0,00|0,00||"}},
        // Entered in February, without an entry date, or of a category outside C100: not in January's file.
        {7007, {}},
        {7008, {}},
        {7009, {}},
        // A foreign entry: its items' codes with an 'E' in front, once.
        {7010,
         {"|C100|0|1|1|55|00|9|7010||10012011|10012011|30,00|1|0,00|0|30,00|9|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0|",
          "|C170|1|EQ42|Chocolate ao leite 90 g|2,00000|CX|20,00|0,00|1|000|1101|1101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|0,00|0,00|0||0,00|50|0,00|0,00|0||0,00||",
          "|C170|2|E55|Macarrao espaguete 500 g|1,00000|FD|10,00|0,00|1|000|1101|1101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|0,00|0,00|0||0,00|50|0,00|0,00|0||0,00||",
          "|C190|000|1101|0,00|30,00|0,00|0,00|0,00|0,00|0,00|0,00||"}},
        // An entry item of a product's material without a code of its own: 'M' and the material's code.
        {7014,
         {"|C100|0|1|1|55|00|9|7014||12012011|12012011|15,00|1|0,00|0|15,00|9|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0|",
          "|C170|1|M11|Agua mineral sem gas 500 ml|1,00000|FD|15,00|0,00|1|000|1101|1101|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|0,00|0,00|0||0,00|50|0,00|0,00|0||0,00||",
          "|C190|000|1101|0,00|15,00|0,00|0,00|0,00|0,00|0,00|0,00||"}},
    };
    for (const Nota& n : notas)
        EXPECT_EQ(daNota(n.numero), n.linhas) << n.numero;
    // Supply bills of a category that writes C500 (entries, which have no C510): the analytic line of the
    // items, or of a bill without items from its ICMS tax rows and the note-level ICMS of its book; the text's
    // code, declared in 0450; a cancelled bill its identification and dates alone.
    QStringList contas;
    bool daConta = false;
    for (const QString& l : linhas(arquivo)) {
        if (l.startsWith(QLatin1String("|C500|")))
            daConta = l.section(QLatin1Char('|'), 7, 7) == QLatin1String("9");
        else if (!l.startsWith(QLatin1String("|C5")))
            daConta = false;
        if (daConta)
            contas << l;
    }
    EXPECT_EQ(contas, QStringList({"|C500|0|1|1|06|00|9|||7011|20012011|20012011|80,00|0,00|80,00|0|0|0,00|0,00|0,00|0|0|099211|0,00|0,00|||",
                                   "|C590|000|1253|0,00|80,00|0,00|0,00|0,00|0,00|0,00||",
                                   "|C500|0|1||06|02|9|||7012|20012011|||||||||||||||||",
                                   "|C500|0|1|1|06|00|9|||7013|20012011|20012011|100,00|0,00|100,00|0|0|0,00|0,00|0,00|0|0||0,00|0,00|||",
                                   "|C590|000|1253|12,00|100,00|100,00|0,00|0|0|0||"}));
    EXPECT_EQ(comecandoPor(todas, {QStringLiteral("|0450|099211|")}),
              QStringList({QStringLiteral("|0450|099211|Leiturade janeiro|")}));
    // Block 0 declares the participant of a note that only the notes' table knows (0150) and each item code
    // C170 writes; an item without NCM (not of the kinds that need none) with
    // an empty COD_NCM, listed for the report under its description when it has no material.
    for (const char* item :
         {"|0150|2|", "|0200|M1|", "|0200|M5|", "|0200|M3|", "|0200|EQ42|", "|0200|E55|", "|0200|M11|"})
        EXPECT_EQ(comecandoPor(todas, {QLatin1String(item)}).size(), 1) << item;
    EXPECT_EQ(comecandoPor(todas, {QStringLiteral("|0200|X9-99204|")}),
              QStringList({QStringLiteral("|0200|X9-99204|Brinde|||UN|04||||||")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(chave || ':' || COALESCE(caracter, '') || ':' || "
                                   "COALESCE(CAST(numero AS varchar), ''), ',') FROM korva.clausula_in "
                                   "WHERE chave IN (8, 9)")),
              QStringLiteral("9:Brinde:"));
}
