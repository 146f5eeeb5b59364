// The DIME of the Santa Catarina demo company: the structure of its file, the records the Parts decide
// field by field (30, 21, the positive rule), the typed quadros, the checks and refusals that leave no file,
// and the companies of one tax number.

#include "declarations/U_ExportacaoDIME.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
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

#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

const QStringList OrdemRegistros = {"20", "21", "22", "23", "24", "25", "26", "30", "32", "33", "46",
                                    "47", "49", "50", "51", "80", "81", "82", "83", "84", "98", "99"};

qint64 montante(const QString& texto) {
    return texto.toLongLong();
}

// Widths per record, the records in the layout's order, 98 and 99 equal to the lines before 98 and to the
// file's lines, each "TT" line the column sums of its state lines, each 46 and 47 total line the sum of its
// detail lines.
VerificadorArquivo verificadorDime() {
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252, true);
    const std::map<QString, int> larguras = {
        {"20", 65}, {"21", 85}, {"22", 94}, {"23", 94}, {"24", 24}, {"25", 24},  {"26", 24}, {"30", 24},
        {"32", 24}, {"33", 54}, {"46", 41}, {"47", 26}, {"49", 91}, {"50", 108}, {"51", 24}, {"80", 24},
        {"81", 24}, {"82", 24}, {"83", 24}, {"84", 24}, {"98", 9},  {"99", 14}};
    for (const auto& [tipo, largura] : larguras)
        v.registro(tipo, largura);
    v.regra(QStringLiteral("ordem"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        for (int i = 1; i < l.tipo.size(); ++i)
            if (OrdemRegistros.indexOf(l.tipo[i]) < OrdemRegistros.indexOf(l.tipo[i - 1]))
                falhas
                    << QStringLiteral("linha %1: %2 depois do %3").arg(i + 1).arg(l.tipo[i], l.tipo[i - 1]);
        return falhas;
    });
    v.regra(QStringLiteral("98 e 99"), [](const VerificadorArquivo::Linhas& l) {
        const int n = int(l.texto.size());
        if (n < 2 || l.tipo[n - 2] != QLatin1String("98") || l.tipo[n - 1] != QLatin1String("99"))
            return QStringList{QStringLiteral("o arquivo não termina com 98 e 99")};
        QStringList falhas;
        if (l.texto[n - 2].mid(4).toInt() != n - 2)
            falhas << QStringLiteral("98 diz %1, há %2 linhas antes").arg(l.texto[n - 2].mid(4)).arg(n - 2);
        if (l.texto[n - 1].mid(4, 5).toInt() != n || l.texto[n - 1].mid(9) != QLatin1String("00001"))
            falhas << QStringLiteral("99 \"%1\", o arquivo tem %2 linhas").arg(l.texto[n - 1]).arg(n);
        return falhas;
    });
    v.regra(QStringLiteral("TT"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        for (const auto& [tipo, colunas] :
             {std::pair{QStringLiteral("49"), 5}, std::pair{QStringLiteral("50"), 6}}) {
            QList<qint64> soma(colunas, 0);
            int totais = 0;
            for (int i = 0; i < l.texto.size(); ++i) {
                if (l.tipo[i] != tipo)
                    continue;
                const QString& t = l.texto[i];
                if (t.mid(4, 2) == QLatin1String("TT")) {
                    ++totais;
                    for (int c = 0; c < colunas; ++c)
                        if (montante(t.mid(6 + 17 * c, 17)) != soma[c])
                            falhas << QStringLiteral("%1 TT coluna %2: %3, as UFs somam %4")
                                          .arg(tipo)
                                          .arg(c + 1)
                                          .arg(t.mid(6 + 17 * c, 17))
                                          .arg(soma[c]);
                } else {
                    for (int c = 0; c < colunas; ++c)
                        soma[c] += montante(t.mid(6 + 17 * c, 17));
                }
            }
            if (totais != (l.conta(tipo) > 0 ? 1 : 0))
                falhas << QStringLiteral("%1: %2 linhas TT").arg(tipo).arg(totais);
        }
        return falhas;
    });
    v.regra(QStringLiteral("totais 46 e 47"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        for (const auto& [tipo, total, inicio] :
             {std::tuple{QStringLiteral("46"), QStringLiteral("4646990"), 22},
              std::tuple{QStringLiteral("47"), QStringLiteral("474799999"), 9}}) {
            qint64 soma = 0;
            bool linhaTotal = false;
            for (int i = 0; i < l.texto.size(); ++i) {
                if (l.tipo[i] != tipo)
                    continue;
                if (l.texto[i].startsWith(total)) {
                    linhaTotal = true;
                    if (montante(l.texto[i].mid(inicio, 17)) != soma)
                        falhas << QStringLiteral("%1: total %2, as linhas somam %3")
                                      .arg(tipo, l.texto[i])
                                      .arg(soma);
                } else {
                    soma += montante(l.texto[i].mid(inicio, 17));
                }
            }
            if (linhaTotal != (soma > 0))
                falhas
                    << QStringLiteral("%1: linha de total %2").arg(tipo, linhaTotal ? "sem soma" : "ausente");
        }
        return falhas;
    });
    return v;
}

// Appends a row to a typed quadro.
void linhaGrade(db::Dataset* ds, const std::map<QString, QVariant>& valores) {
    ds->append();
    for (const auto& [campo, valor] : valores)
        ds->fieldByName(campo).setValue(valor);
    ds->post();
}

class DimeTest : public DeclaracaoArquivoTeste {
protected:
    DimeTest() : DeclaracaoArquivoTeste("DIME.txt") {}

    void SetUp() override {
        DeclaracaoArquivoTeste::SetUp();
        periodo = valor("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE codigo_empresa = 23 "
                        "AND ano = 2023 AND mes = 2 AND tipo = 'P'")
                      .toInt();
    }

    std::unique_ptr<TF_ExportacaoDIME> tela() {
        return std::make_unique<TF_ExportacaoDIME>(nullptr, 23, periodo, QDate(2023, 2, 1),
                                                   QDate(2023, 2, 28),
                                                   QStringLiteral("  ") + caminho() + QStringLiteral(" "));
    }

    // Runs the generate button; the texts shown.
    QStringList gera(TF_ExportacaoDIME& t) { return clicaGerar(t, 4); }
    // The items of an item record, by code.
    std::map<QString, qint64> itens(const QString& tipo) {
        std::map<QString, qint64> r;
        for (const QString& l : doTipo(tipo))
            r[l.mid(4, 3)] = l.mid(7).toLongLong();
        return r;
    }

    int periodo = 0;
};

TEST_F(DimeTest, FileOfTheDemoCompanyWithEveryQuadroTypedIsSound) {
    auto t = tela();
    linhaGrade(t->Q_Tipo33, {{"ORIGEM", 0},
                             {"CODIGO_RECEITA", 1015},
                             {"DATA", "10/03/2023"},
                             {"VALOR", 1234.56},
                             {"CLASSE", 12},
                             {"ACORDO", 0}});
    linhaGrade(t->Q_Tipo46, {{"IDENT_COD_REG", 4567}, {"VALOR", 100.125}, {"ORIGEM", 1}});
    linhaGrade(t->Q_Tipo46, {{"IDENT_COD_REG", 4568}, {"VALOR", 50.5}, {"ORIGEM", 2}});
    linhaGrade(t->Q_Tipo47, {{"COD_MUNICIPIO", 8105}, {"VALOR_COMPRA", 999.99}});
    t->CheckBox2->click();
    linhaGrade(t->Q_Tipo81, {{"ITEM", 111}, {"CONTEUDO", 5000}});
    linhaGrade(t->Q_Tipo84, {{"ITEM", 499}, {"CONTEUDO", 320.4}});

    EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(verificadorDime().verifica(le(caminho())), QStringList());
    const QStringList l = linhas();

    // The typed rows: origin 0 written as "0", the due date as ddmmyyyy, amounts in cents.
    EXPECT_EQ(doTipo("33"),
              QStringList{"33120101510032023" + QString("00000000000123456") + "00012" + QString(15, u'0')});
    EXPECT_EQ(doTipo("46"), (QStringList{"4646"
                                         "001"
                                         "000000000004567"
                                         "00000000000010013"
                                         "01",
                                         "4646"
                                         "002"
                                         "000000000004568"
                                         "00000000000005050"
                                         "02",
                                         "4646"
                                         "990"
                                         "000000000000000"
                                         "00000000000015063"
                                         "00"}));
    EXPECT_EQ(doTipo("47"), (QStringList{"474708105" + QString("00000000000099999"),
                                         "474799999" + QString("00000000000099999")}));
    EXPECT_EQ(doTipo("81"), QStringList{"8181111" + QString("00000000000500000")});
    EXPECT_EQ(doTipo("84"), QStringList{"8484499" + QString("00000000000032040")});
    // The DCIP credit of record 30 is quadro 46's total.
    EXPECT_EQ(itens("30")["075"], 15063);

    // The book's exits, less the transfer of credit balance, in record 24's exit items.
    const qint64 saidas =
        valor("SELECT round(sum(valor_contabil) * 100) FROM korva_fis.v_nota_saida_icms "
              "WHERE codigo_empresa = 23 AND situacao_nfe NOT IN ('C', 'G') AND trim(cfop) <> '5602' "
              "AND data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'")
            .toLongLong();
    EXPECT_EQ(itens("24")["060"], saidas);
    for (const QString& linha : doTipo("23"))
        EXPECT_NE(linha.mid(4, 5), QLatin1String("05602"));
    // Exits delivered to the cooperative's properties count in their states.
    QStringList ufs;
    for (const QString& linha : doTipo("50"))
        ufs << linha.mid(4, 2);
    EXPECT_TRUE(ufs.contains("PR") && ufs.contains("RS") && ufs.last() == "TT")
        << ufs.join(',').toStdString();
    // Records 20 and 21: the company's accountant and the company itself.
    ASSERT_EQ(doTipo("21").size(), 1);
    EXPECT_EQ(doTipo("21")[0].mid(63, 6), QLatin1String("022023"));
    EXPECT_EQ(doTipo("20").size(), 1);
    EXPECT_EQ(l.size(), l.last().mid(4, 5).toInt());
}

// Record 30 from the period row: debits above, below and equal to credits plus DCIP, with and without
// quadro 46.
TEST_F(DimeTest, AssessmentRecordFollowsDebitsCreditsAndDcip) {
    const struct {
        const char* caso;
        double debito, credito, recolher, transportar, dcip;
        std::map<QString, qint64> esperado;
    } casos[] = {
        {"devedor sem DCIP",
         1000,
         400,
         600,
         0,
         0,
         {{"010", 100000}, {"040", 100000}, {"050", 40000}, {"080", 40000}, {"120", 60000}, {"999", 60000}}},
        {"devedor com DCIP",
         1000,
         400,
         600,
         0,
         100,
         {{"010", 100000},
          {"040", 100000},
          {"050", 40000},
          {"075", 10000},
          {"080", 50000},
          {"120", 50000},
          {"999", 50000}}},
        {"credor com DCIP",
         300,
         400,
         0,
         100,
         50,
         {{"010", 30000},
          {"040", 30000},
          {"050", 40000},
          {"075", 5000},
          {"080", 45000},
          {"140", 15000},
          {"190", 15000},
          {"998", 15000}}},
        {"igual",
         500,
         400,
         0,
         0,
         100,
         {{"010", 50000}, {"040", 50000}, {"050", 40000}, {"075", 10000}, {"080", 50000}}},
    };
    for (const auto& c : casos) {
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET total_debito = %1, total_credito = %2, "
                           "imposto_recolher = %3, saldo_credor_transportar = %4 WHERE id_apuracao_icms = %5")
                .arg(c.debito)
                .arg(c.credito)
                .arg(c.recolher)
                .arg(c.transportar)
                .arg(periodo));
        auto t = tela();
        if (c.dcip > 0)
            linhaGrade(t->Q_Tipo46, {{"IDENT_COD_REG", 1}, {"VALOR", c.dcip}, {"ORIGEM", 1}});
        EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")}) << c.caso;
        EXPECT_EQ(itens("30"), c.esperado) << c.caso;
    }
}

// The options' values in record 21, and the substitute option that leaves record 32 out.
TEST_F(DimeTest, OptionsGoToRecord21AndSubstituteNoLeavesRecord32Out) {
    {
        auto t = tela();
        EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
        // Defaults: 1 normal, regime 2, size 3, not consolidated, centralised 1, no transfer, no presumed
        // credits (2), incentives 3, with movement (3), substitute 1, books 1; one worker.
        EXPECT_EQ(doTipo("21")[0].mid(69), QLatin1String("12311123311"
                                                         "00001"));
        EXPECT_FALSE(doTipo("32").isEmpty());
    }
    auto t = tela();
    t->rgPorteEmpresa->setItemIndex(3);
    t->rgApuracaoConsolidada->setItemIndex(1);
    t->RadioGroup1->setItemIndex(0);
    t->rgCreditosIncentivos->setItemIndex(0);
    t->RadioGroup2->setItemIndex(0);
    t->rgSubstitutoTributario->setItemIndex(1);
    t->rgEscritaContabil->setItemIndex(2);
    t->rgTransferenciaCredito->setItemIndex(3);
    t->SpinEdit1->setValue(250);
    EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(doTipo("21")[0].mid(69), QLatin1String("12921411123"
                                                     "00250"));
    EXPECT_TRUE(doTipo("32").isEmpty());
    EXPECT_EQ(verificadorDime().verifica(le(caminho())), QStringList());
}

// The item records write only the items above zero: zero and negative amounts are left out.
TEST_F(DimeTest, ItemRecordsWriteOnlyPositiveItems) {
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET valor_saida = 0, estorno_credito = -10, "
                       "total_debito = 75.5, saldo_credor_periodo_anterior = 12.34, valor_entrada = 0, "
                       "total_credito = 0 WHERE id_apuracao_icms = %1")
            .arg(periodo));
    auto t = tela();
    EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
    // 070: the period's "outros débitos" item of the demo (250,00).
    EXPECT_EQ(itens("25"), (std::map<QString, qint64>{{"070", 25000}, {"990", 7550}}));
    EXPECT_EQ(itens("26"), (std::map<QString, qint64>{{"010", 1234}}));
    // Record 32: the return, the complement (once, whatever its tax lines) and the period's ST row.
    const std::map<QString, qint64> r32 = itens("32");
    EXPECT_GT(r32.at("010"), 200000);
    EXPECT_EQ(r32.count("030"), 0u);
    EXPECT_EQ(r32.at("120"), 12000);
    // Record 51: the tax lines of the February entries.
    EXPECT_EQ(itens("51"),
              (std::map<QString, qint64>{{"010", 50000}, {"030", 3000}, {"040", 1200}, {"980", 54200}}));
}

// The checks before the file: nothing is created, the typed rows stay.
TEST_F(DimeTest, ChecksAndWidthRefusalsLeaveNoFile) {
    const QString anual = QStringLiteral("Por favor Preencher a Declaração Complementar Anual");
    const QString vencimento =
        QStringLiteral("Por favor verifique a data de vencimento informada nos registros do quadro 12!");
    const struct {
        const char* caso;
        std::function<void(TF_ExportacaoDIME&)> prepara;
        QString mensagem;
    } casos[] = {
        {"complemento vazio", [](TF_ExportacaoDIME& t) { t.CheckBox2->click(); }, anual},
        {"complemento só com linha em branco",
         [](TF_ExportacaoDIME& t) {
             t.CheckBox2->click();
             t.PageControl3->setCurrentIndex(2);
         },
         anual},
        {"vencimento vazio",
         [](TF_ExportacaoDIME& t) {
             linhaGrade(t.Q_Tipo33, {{"ORIGEM", 1}, {"VALOR", 10}});
         },
         vencimento},
        {"vencimento ilegível",
         [](TF_ExportacaoDIME& t) {
             linhaGrade(t.Q_Tipo33, {{"DATA", "31/02/2023"}, {"VALOR", 10}});
         },
         vencimento},
    };
    for (const auto& c : casos) {
        auto t = tela();
        c.prepara(*t);
        EXPECT_EQ(gera(*t), QStringList{c.mensagem}) << c.caso;
        EXPECT_FALSE(QFile::exists(caminho())) << c.caso;
    }

    // Numbers wider than their field are refused by the grid.
    const struct {
        int quadro;
        const char* campo;
        double valor;
    } largos[] = {{12, "ORIGEM", 12},  {12, "CODIGO_RECEITA", 10150}, {12, "CLASSE", 123456},
                  {46, "ORIGEM", 100}, {46, "IDENT_COD_REG", 1e15},   {47, "COD_MUNICIPIO", 123456},
                  {81, "ITEM", 1110},  {47, "VALOR_COMPRA", -5}};
    for (const auto& c : largos) {
        auto t = tela();
        if (c.quadro >= 80)
            t->CheckBox2->click();
        db::Dataset* ds = t->quadro(c.quadro);
        {
            ui::TestScript script;
            script.answer(ui::ModalResult::Ok);
            if (ds->state() == db::DatasetState::Browse)
                ds->append();
            ds->fieldByName(QLatin1String(c.campo)).setValue(c.valor);
            if (ds->findField(QStringLiteral("DATA")))
                ds->fieldByName(QStringLiteral("DATA")).setValue(QStringLiteral("10/03/2023"));
            EXPECT_ANY_THROW(ds->post()) << c.campo;
            ASSERT_EQ(script.shown().size(), 1u) << c.campo;
            EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("não cabe em")))
                << script.shown()[0].text.toStdString();
        }
        // The run refuses the row still being typed the same way, before any file.
        const QStringList textos = gera(*t);
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_TRUE(textos[0].contains(QStringLiteral("não cabe em"))) << textos.join('|').toStdString();
        EXPECT_FALSE(QFile::exists(caminho())) << c.campo;
    }
}

// A negative amount in the records that print it (its minus would cut the last digit) stops the run, names
// the record and its CFOP or state, and leaves no file; an older file stays as it was.
TEST_F(DimeTest, NegativeAmountInAStateOrCfopRecordStopsTheRunWithoutFile) {
    {
        auto t = tela();
        ASSERT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
    }
    const QByteArray anterior = le(caminho());
    sql(QStringLiteral(
        "UPDATE korva_nfe.item_nota SET total_item = -99999999, valor_ipi_item = 0, valor_icms_st = 0 "
        "WHERE id_item_nota = (SELECT min(v.id_item_nota) FROM korva_fis.v_nota_entrada_icms v "
        "WHERE v.codigo_empresa = 23 AND v.situacao_nfe = 'A' AND v.data_saida_entrada BETWEEN DATE "
        "'2023-02-01' "
        "AND DATE '2023-02-28')"));
    auto t = tela();
    const QStringList textos = gera(*t);
    ASSERT_EQ(textos.size(), 2) << textos.join('|').toStdString();
    EXPECT_EQ(textos[0], QStringLiteral("Erro no  Processo !"));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("Registro 22 (CHAVE_CFOP"))) << textos[1].toStdString();
    EXPECT_EQ(le(caminho()), anterior);
}

// Two companies of one tax number: a record-21 line each, one sum in 24, 49 and 50, only the declaring
// company in 32 and 51.
TEST_F(DimeTest, CompaniesOfOneTaxNumberAreSummedButKeyOneIsTheDeclarant) {
    auto somas = [&] {
        auto t = tela();
        EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
        EXPECT_EQ(verificadorDime().verifica(le(caminho())), QStringList());
        return std::tuple{itens("24"), doTipo("49").last(), doTipo("50").last(), itens("51"),
                          doTipo("21").size()};
    };
    const auto [i24, tt49, tt50, i51, n21] = somas();
    EXPECT_EQ(n21, 1);
    // Company 26 shares company 23's CNPJ and takes over one February entry with tax lines.
    sql("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf, inscricao_estadual) "
        "SELECT 26, 'Korva Laticínios Filial Serra', cgc, uf, '255303180' FROM korva_fis.empresa WHERE "
        "codigo_empresa = 23");
    sql("INSERT INTO korva_pec.parametros (codigo_empresa, imprime_imposto_livros) VALUES (26, 0)");
    const QString nota = valor("SELECT min(sequencial_nota_entrada) FROM korva_mat.tributacao_entrada t "
                               "WHERE t.codigo_tipo_imposto = 11");
    sql(QStringLiteral(
            "UPDATE korva_mat.nota_entrada SET codigo_empresa = 26 WHERE sequencial_nota_entrada = %1")
            .arg(nota));
    const auto [j24, uu49, uu50, j51, m21] = somas();
    EXPECT_EQ(m21, 2);
    EXPECT_EQ(j24, i24);
    EXPECT_EQ(uu49, tt49);
    EXPECT_EQ(uu50, tt50);
    EXPECT_EQ(j51.count("010"), 0u);
    EXPECT_EQ(doTipo("21")[1].mid(4, 9), QLatin1String("255303180"));
}

// Record 20 takes the accountants of the declaring company's own exercise configuration and of its head
// office's; record 21 keeps the declaring company even when it is some company's branch.
TEST_F(DimeTest, AccountantsOfTheCompanyAndOfItsHeadOffice) {
    const auto contadores = [&] {
        auto t = tela();
        EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Processamento Concluído!")});
        QStringList nomes;
        for (const QString& l : doTipo("20"))
            nomes << l.mid(15).trimmed();
        return nomes;
    };
    EXPECT_EQ(contadores(), QStringList{QStringLiteral("Contador Demonstração SC")});
    sql("INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, codigo_filial, "
        "id_filial, "
        "ativo) VALUES (24, 23, 0, 1, 1, 1)");
    EXPECT_EQ(contadores(), (QStringList{QStringLiteral("Contador Demonstração BA"),
                                         QStringLiteral("Contador Demonstração SC")}));
    EXPECT_EQ(doTipo("21").size(), 1);
    // A configuration that ended before the month does not count.
    sql("UPDATE korva_fis.configuracao_exercicio SET data_final = DATE '2023-01-31' WHERE codigo_empresa = "
        "24");
    EXPECT_EQ(contadores(), QStringList{QStringLiteral("Contador Demonstração SC")});
}

// The annual complement on the screen: setting it opens five empty quadros and shows its tab (the ICMS tab
// stays on show); a quadro shown empty opens a row; an item takes its text from the quadro's list; clearing
// and setting it again empties them.
TEST_F(DimeTest, AnnualComplementQuadrosOnTheScreen) {
    auto t = tela();
    EXPECT_FALSE(t->PageControl1->isTabVisible(1));
    EXPECT_FALSE(t->Q_Tipo80->isOpen());
    t->CheckBox2->click();
    EXPECT_TRUE(t->PageControl1->isTabVisible(1));
    EXPECT_EQ(t->PageControl1->currentIndex(), 0);
    t->PageControl3->setCurrentIndex(1);
    EXPECT_EQ(t->Q_Tipo81->state(), db::DatasetState::Insert);
    t->Q_Tipo81->fieldByName(QStringLiteral("ITEM")).setValue(121);
    EXPECT_EQ(t->Q_Tipo81->fieldByName(QStringLiteral("DESCRICAO")).asString(),
              QStringLiteral("(+) Estoque de Mercadorias e Matéria-Prima"));
    t->Q_Tipo81->fieldByName(QStringLiteral("ITEM")).setValue(112);
    EXPECT_EQ(t->Q_Tipo81->fieldByName(QStringLiteral("DESCRICAO")).asString(), QString());
    t->Q_Tipo81->post();
    EXPECT_EQ(t->Q_Tipo81->recordCount(), 1);
    t->CheckBox2->click();
    EXPECT_FALSE(t->Q_Tipo81->isOpen());
    t->CheckBox2->click();
    EXPECT_EQ(t->Q_Tipo81->recordCount(), 0);
}

// As a user would: the SC company's February is assessed and closed, the DIME screen opens from its tab, a
// row is typed in quadros 12, 46 and 47 and the annual complement is filled, the file is written and the
// period stamped; a run with an unreadable due date or into a missing folder leaves no file and no stamp.
class EntregaDime : public EntregaPelaAba {};

TEST_F(EntregaDime, TheClosedFebruaryOfTheSantaCatarinaCompanyGivesItsDimeStampedOnThePeriod) {
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(23);
    const QStringList falhasFechamento = fechaPeriodos(l, {2201, 2202});
    ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(2202);
    d.FormShow(&d);
    auto* abas = d.findChild<QTabWidget*>(QStringLiteral("PgcArquivos"));
    ASSERT_NE(abas, nullptr);
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d.findChild<QWidget*>(QStringLiteral("tbsDIME")))));

    const auto gera = [&](const QString& caminho, const QString& vencimento) {
        d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmDIME"))->setText(caminho);
        ui::TestScript script;
        script.answer(
            [vencimento](QWidget* w) {
                auto* t = static_cast<TF_ExportacaoDIME*>(w);
                linhaGrade(t->Q_Tipo33, {{"ORIGEM", 1},
                                         {"CODIGO_RECEITA", 1015},
                                         {"DATA", vencimento},
                                         {"VALOR", 321.09},
                                         {"CLASSE", 1}});
                linhaGrade(t->Q_Tipo46, {{"IDENT_COD_REG", 77}, {"VALOR", 45.6}, {"ORIGEM", 1}});
                linhaGrade(t->Q_Tipo47, {{"COD_MUNICIPIO", 8179}, {"VALOR_COMPRA", 1000}});
                t->CheckBox2->click();
                linhaGrade(t->Q_Tipo80, {{"ITEM", 20}, {"CONTEUDO", 15000}});
                t->B_Visualiza->click();
            },
            ui::ModalResult::Cancel);
        for (int i = 0; i < 3; ++i)
            script.answer(ui::ModalResult::Ok);
        d.GerarArquivoClick(QStringLiteral("DIME"));
        QStringList textos;
        for (int i = 1; i < script.shown().size(); ++i)
            textos << script.shown()[i].text;
        return textos;
    };
    const QString carimbo = QStringLiteral("SELECT concat(usuario_geracao_dime, '|', data_geracao_dime) "
                                           "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 2202");
    ASSERT_EQ(valor(carimbo), QStringLiteral("|"));

    const QString caminho = dir.filePath(QStringLiteral("DIME.txt"));
    EXPECT_EQ(gera(caminho, QStringLiteral("09/03/2023")),
              QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(verificadorDime().verifica(le(caminho)), QStringList());
    const QString gerado = valor(carimbo);
    EXPECT_TRUE(gerado.startsWith(TestDatabase::person() + u'|')) << gerado.toStdString();
    EXPECT_GT(gerado.size(), TestDatabase::person().size() + 1);

    const struct {
        const char* caso;
        QString caminho;
        QString vencimento;
        QString mensagem;
    } falhas[] = {
        {"vencimento ilegível", dir.filePath(QStringLiteral("DIME2.txt")), QStringLiteral("32/13/2023"),
         QStringLiteral("Por favor verifique a data de vencimento informada nos registros do quadro 12!")},
        {"pasta inexistente", dir.filePath(QStringLiteral("nao/existe/DIME.txt")),
         QStringLiteral("09/03/2023"), QStringLiteral("Erro no  Processo !")},
    };
    for (const auto& f : falhas) {
        const QStringList textos = gera(f.caminho, f.vencimento);
        ASSERT_FALSE(textos.isEmpty()) << f.caso;
        EXPECT_EQ(textos[0], f.mensagem) << f.caso;
        EXPECT_FALSE(QFile::exists(f.caminho)) << f.caso;
        EXPECT_EQ(valor(carimbo), gerado) << f.caso;
    }
}

} // namespace
