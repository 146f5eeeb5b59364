// As a user would: a month of the demo company assessed and closed on the detail screen, the file of the
// period's layout generated from the period's EFD button on that layout's screen, without and with block H,
// and stored on the period; the checker accepts it against that layout's table, its arithmetic included. One
// row per layout and demo month: the demo of the layout's year at the host's size, its DIFAL of entries among
// its documents (2012 gives "005" in January and "006" in July, 2013 "007", ... 2017 "011", 2018 "012", 2019
// "013", 2020 "014", 2021 "015", 2022 "016", 2023 "017").
#include "efd/AdaptadorEFD.h"
#include "efd/C_ExportacaoEFD.h"
#include "efd/U_ExportacaoEFD209B.h"
#include "platform/erpdb/DemoData.h"
#include "platform/ui/Focus.h"
#include "platform/ui/TestScript.h"
#include "routines/GeradorArquivo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/efd/VerificadorEFD.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

struct Entrega {
    const char* leiaute;
    int ano;
    int mes;
    // What the layout's own records make of the demo's month: written and left out.
    std::vector<const char*> escritos;
    std::vector<const char*> omitidos;
    // The account of the inventory chosen on the screen (with block H), stored on the period by the hand-off.
    bool escolheConta = false;
    // The month's participants have state registrations the report lists: its question answered No.
    bool inconsistencias = false;
};

void PrintTo(const Entrega& e, std::ostream* os) {
    *os << e.leiaute << " " << e.mes << "/" << e.ano;
}

class EntregaEFD : public AssessmentTest, public ::testing::WithParamInterface<Entrega> {
protected:
    void SetUp() override {
        erpdb::generateDemo(testDb.admin(), 1000, GetParam().ano);
        // The new demo companies are granted to whoever generated them; the person gets them too.
        testDb.grantCompanies({1, 2});
        AssessmentTest::SetUp();
        // The EFD registrations, as the module's start-up makes them.
        efd::registraGeradores(geracao::registroGeradores());
    }
    void TearDown() override {
        for (const char* codigo : {"002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013",
                                   "014", "015", "016", "017"})
            geracao::registroGeradores().remove(geracao::TipoArquivo::EFD, QLatin1String(codigo));
        AssessmentTest::TearDown();
    }
    QTemporaryDir dir;
};

TEST_P(EntregaEFD, TheClosedMonthGivesFromTheEfdButtonAFileTheCheckerAccepts) {
    const Entrega& e = GetParam();
    const QString leiaute = QString::fromLatin1(e.leiaute);
    // The demo's periods of company 1 are numbered by their month.
    const int periodo = e.mes;
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    // A period closes after the ones before it.
    const QDate vencimento = QDate(e.ano, e.mes, 1).addMonths(1).addDays(8);
    for (const int anterior : {1, 2, 3, 7})
        if (anterior <= periodo) {
            const QStringList falhasFechamento = fechaPeriodos(l, {anterior}, vencimento);
            ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
        }
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(periodo);
    ASSERT_EQ(valor(QStringLiteral("SELECT concat(data_fechamento IS NOT NULL, ' ', data_inicial) FROM "
                                   "korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                        .arg(periodo)),
              QStringLiteral("t %1").arg(QDate(e.ano, e.mes, 1).toString(Qt::ISODate)));
    const QString caminho = dir.filePath(QStringLiteral("EFD_%1%2.txt").arg(e.mes, 2, 10, QLatin1Char('0')).arg(e.ano));
    d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmEFD"))->setText(caminho);
    // An active account of the company, as the user types it.
    const QString conta = valor(QStringLiteral("SELECT concat(codigo_conta_contabil, ' ', conta) FROM "
                                               "korva_fis.conta_contabil WHERE ativa = 1 AND codigo_empresa = 1 "
                                               "AND conta IS NOT NULL ORDER BY codigo_conta_contabil LIMIT 1"));
    const auto gera = [&](bool blocoH) {
        QStringList mensagens;
        {
            ui::TestScript script;
            // The run before left its file at the typed path: replacing it is agreed.
            if (QFile::exists(caminho))
                script.answer(ui::ModalResult::Yes);
            script.answer(
                [blocoH, &e, &conta](QWidget* w) {
                    auto* tela = static_cast<TF_ExportacaoEFD*>(w);
                    if (tela->CheckBox2->isChecked() != blocoH)
                        tela->CheckBox2->click();
                    if (e.escolheConta && blocoH) {
                        tela->DBEdtConta->setText(conta.section(QLatin1Char(' '), 1));
                        ui::exitAwareOf(tela->DBEdtConta)->leave();
                    }
                    tela->B_Imprime->click();
                },
                ui::ModalResult::Cancel);
            if (e.inconsistencias)
                script.answer(ui::ModalResult::No);
            for (int i = 0; i < 4; ++i)
                script.answer(ui::ModalResult::Ok);
            d.GerarArquivoClick(QStringLiteral("EFD"));
            mensagens = textosMostrados(script);
        }
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Processamento Concluído!"))) << mensagens.join(u'\n').toStdString();
        // Layout 006 reminds of record 1010 once, before the end message.
        EXPECT_EQ(mensagens.count(TF_ExportacaoEFD209B::avisoRegistro1010()), leiaute == QLatin1String("006") ? 1 : 0);
        if (leiaute == QLatin1String("006")) {
            EXPECT_LT(mensagens.indexOf(TF_ExportacaoEFD209B::avisoRegistro1010()),
                      mensagens.indexOf(QStringLiteral("Processamento Concluído!")));
        }
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    QByteArray bytes;
    for (const bool blocoH : {true, false}) {
        SCOPED_TRACE(blocoH ? "com o bloco H" : "sem o bloco H");
        bytes = gera(blocoH);
        // The period's layout was chosen by its dates.
        EXPECT_TRUE(bytes.startsWith("|0000|" + leiaute.toLatin1() + "|")) << bytes.left(20).toStdString();
        EXPECT_EQ(bytes.contains("\r\n|H005|"), blocoH);
        QStringList problemas = verificaArquivoEFD(bytes, LayoutEFD::carrega(leiaute));
        // Block 1 is a frame whose records come with their own work.
        problemas.removeIf([](const QString& p) { return p.contains(QLatin1String("do bloco 1 com 0 linhas de dados")); });
        EXPECT_EQ(problemas, QStringList());
    }
    for (const char* trecho : e.escritos)
        EXPECT_TRUE(bytes.contains(trecho)) << trecho;
    for (const char* trecho : e.omitidos)
        EXPECT_FALSE(bytes.contains(trecho)) << trecho;
    // The demo's block 0: CIAP assets with their account and cost centres in every month; January's ST
    // registrations of Rio de Janeiro and Minas Gerais and its observations.
    const QString texto = QString::fromLatin1(bytes);
    const bool comCiap = leiaute > QLatin1String("003");
    for (const char* registro : {"|0300|", "|0305|", "|0500|", "|0600|"})
        EXPECT_EQ(texto.contains(QLatin1String(registro)), comCiap) << registro;
    if (e.mes == 1) {
        for (const char* registro : {"|0450|", "|0460|"})
            EXPECT_TRUE(texto.contains(QLatin1String(registro))) << registro;
        // Rio de Janeiro's registration as tax substitute is sound; Minas Gerais' is refused, so its line
        // carries the registration of the sale's participant.
        const QString mg = valor(QStringLiteral("SELECT translate(rg_inscricao, '.-/', '') FROM korva_ven.entidade "
                                                "WHERE id_entidade = 14"));
        EXPECT_TRUE(texto.contains(QStringLiteral("\r\n|0015|MG|%1|\r\n").arg(mg))) << mg.toStdString();
        // 007 names the registrations of the ST documents' entities, 006 to 002 that of a participant of the
        // state, the newer layouts the company's own as tax substitute.
        if (e.ano <= 2012) {
            const QString rj = valor(QStringLiteral("SELECT min(translate(rg_inscricao, '.-/', '')) FROM "
                                                    "korva_ven.entidade WHERE uf = 'RJ' AND tipo_entidade = 'J'"));
            EXPECT_TRUE(texto.contains(QStringLiteral("\r\n|0015|RJ|%1|\r\n").arg(rj))) << rj.toStdString();
        } else {
            const bool doSubstituto = QLatin1String(e.leiaute) != QLatin1String("007");
            EXPECT_EQ(texto.contains(QStringLiteral("\r\n|0015|RJ|%1|\r\n")
                                         .arg(valor(QStringLiteral("SELECT replace(inscricao_estadual, '.', '') FROM "
                                                                   "korva_fis.substituto_tributario WHERE uf = 'RJ'")))),
                      doSubstituto);
        }
        EXPECT_TRUE(texto.contains(QLatin1String("\r\n|0015|RJ|")));
    }
    if (e.escolheConta) {
        ASSERT_FALSE(conta.isEmpty());
        EXPECT_EQ(valor(QStringLiteral("SELECT codigo_conta_contabil FROM korva_fis.apuracao_icms WHERE "
                                       "id_apuracao_icms = %1")
                            .arg(periodo)),
                  conta.section(QLatin1Char(' '), 0, 0));
    }
    // Stored on the period.
    EXPECT_TRUE(valor(QStringLiteral("SELECT md5(arquivo_efd_fiscal) FROM korva_fis.apuracao_icms "
                                     "WHERE id_apuracao_icms = %1")
                          .arg(periodo))
                    .endsWith(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())));
}

// The biscuit's technical sheet (0210, 014 and 015 only), the card receipts (1600 in 014 and 015, 1601 later),
// the voided numbers (COD_SIT 05: NF-e and NFC-e of company 1, company 2's NF-e in the CNPJ group's 016,
// company 1's CT-e), which 017 leaves out, and the joint production and production through third parties of
// block K, which 014 leaves out. July, the demo's month of the second half-year, with its own documents. From
// 2017 to 2019: the product transformation in K220 from 013 on, and 1600 with the card receipt that names no
// operator of its own counted through its tariff in 013, left out by 012 and 011.
INSTANTIATE_TEST_SUITE_P(
    DemoDoAno, EntregaEFD,
    ::testing::Values(
        // 2009 and 2010: the screens entered through GerenciarExportacaoEFD; no CIAP, fiscal printers or SAT;
        // a transport invoice of two equal items, each its own D110, summed in one D190.
        Entrega{"002", 2009, 1,
                {"|0000|002|0|01012009|31012009|", "\r\n|C176|", "\r\n|0460|"},
                {"\r\n|G001|", "\r\n|C400|", "\r\n|1700|", "\r\n|0300|"}},
        Entrega{"003", 2010, 1,
                {"|0000|003|0|01012010|31012010|", "\r\n|1700|", "\r\n|1710|", "\r\n|0460|",
                 "\r\n|D110|1|M1|250,00|0|\r\n|D110|2|M1|250,00|0|\r\n|D190|000|1352|12,00|500|500|60|0||\r\n"},
                {"\r\n|G001|", "\r\n|C400|", "\r\n|C800|", "\r\n|C176|", "\r\n|0300|", "\r\n|1400|"}},
        // 2011 through the same hand-off: CIAP and block G, fiscal printers and SAT, no E116 or E250.
        Entrega{"004", 2011, 1,
                {"|0000|004|0|01012011|31012011|", "\r\n|G110|", "\r\n|C400|", "\r\n|C800|", "\r\n|C300|",
                 "\r\n|1700|"},
                {"\r\n|E116|", "\r\n|E250|", "\r\n|C176|"}},
        Entrega{"005", 2012, 1, {"|0000|005|0|01012012|31012012|"}, {"\r\n|1010|", "\r\n|D195|"}},
        Entrega{"006", 2012, 7, {"|0000|006|0|01072012|31072012|"}, {}},
        Entrega{"007", 2013, 1, {"|0000|007|"}, {"\r\n|K001|", "\r\n|0210|", "\r\n|C100|1|0||65|"}},
        Entrega{"008", 2014, 1, {"|0000|008|"}, {"\r\n|K001|", "\r\n|0210|"}, true},
        Entrega{"009", 2015, 1,
                {"|0000|009|"},
                {"\r\n|K001|", "\r\n|0210|", "\r\n|C101|", "\r\n|D101|", "\r\n|E300|", "\r\n|1600|"}},
        // March of 2015 asks for block K: the slaughter's carcasses and the hamburger's deboning, with the boxes
        // requisitioned on the 11th, and the hamburger's sheet.
        Entrega{"009", 2015, 3,
                {"\r\n|K001|0|", "\r\n|K230|10032015|10032015|6-9301|P202|510,000|", "\r\n|K235|10032015|P201|510,000||",
                 "\r\n|K235|12032015|P203|60,000||", "\r\n|K235|11032015|M4|5,000||",
                 "\r\n|0210|M203|1,100000|0,0000|"},
                {"\r\n|C101|", "\r\n|E300|", "\r\n|1600|"},
                false,
                true},
        Entrega{"010", 2016, 1,
                {"\r\n|0210|M1|", "\r\n|1600|902|", "\r\n|E300|", "\r\n|E310|"},
                {"\r\n|0002|", "\r\n|B001|", "\r\n|C191|", "\r\n|1110|", "\r\n|K290|"}},
        Entrega{"011", 2017, 1, {"|0000|011|", "\r\n|1600|902|192|89,9|"},
                {"\r\n|B001|", "\r\n|C191|", "\r\n|0002|", "\r\n|K220|19012017|P010|P011|"}},
        // February's export: its declaration number of 11 digits, a direct export with its RE.
        Entrega{"011", 2017, 2, {"\r\n|1100|1|21700051201|"}, {"\r\n|1110|"}},
        Entrega{"012", 2018, 1, {"|0000|012|", "\r\n|1600|902|192|89,9|"},
                {"\r\n|B001|", "\r\n|C191|", "\r\n|0002|", "\r\n|K220|19012018|P010|P011|"}},
        Entrega{"013", 2019, 1,
                {"\r\n|0210|M1|", "\r\n|1600|902|252|89,9|", "|55|05|1|900001|", "|65|05|5|500|",
                 "\r\n|D100|1|0||57|05|1||1601|", "\r\n|K220|19012019|P010|P011|10,000|"},
                {"\r\n|0002|", "\r\n|1601|", "\r\n|K290|", "\r\n|K300|"}},
        Entrega{"014", 2020, 1,
                {"\r\n|0210|M1|", "\r\n|1600|902|", "|55|05|1|900001|", "|65|05|5|500|",
                 "\r\n|D100|1|0||57|05|1||1601|"},
                {"\r\n|1601|", "|55|05|2|800001|", "\r\n|K290|", "\r\n|K300|"}},
        Entrega{"015", 2021, 1,
                {"\r\n|0210|M1|", "\r\n|1600|902|", "|55|05|1|900001|", "|55|05|1|900002|", "|65|05|5|500|",
                 "\r\n|D100|1|0||57|05|1||1601|"},
                {"\r\n|1601|", "|55|05|2|800001|"}},
        Entrega{"016", 2022, 1,
                {"\r\n|1601|902|", "|55|05|1|900001|", "|55|05|2|800001|", "|65|05|5|500|",
                 "\r\n|D100|1|0||57|05|1||1601|"},
                {"\r\n|0210|", "\r\n|1600|"}},
        Entrega{"017", 2023, 1, {"\r\n|1601|902|"}, {"\r\n|0210|", "\r\n|1600|", "|05|1|900001|", "|57|05|"}},
        Entrega{"017", 2023, 7, {"|0000|017|0|01072023|31072023|", "\r\n|C100|1|0|"}, {}}),
    [](const ::testing::TestParamInfo<Entrega>& info) {
        return std::string("Leiaute") + info.param.leiaute + "_" + std::to_string(info.param.ano) + "_" +
               std::to_string(info.param.mes);
    });

} // namespace
