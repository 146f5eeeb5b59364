// The DMA of the Bahia demo company: the structure of its file, the records tied to the period row and to the
// books, the detail types and numbers, the refusals and failures that leave no file, and the hand-off from
// the period's tab.

#include "declarations/U_ExportacaoDMA.h"
#include "platform/db/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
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
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

const QStringList OrdemRegistros = {"00", "01", "08", "09", "10", "11", "13",
                                    "14", "15", "16", "17", "21", "22", "99"};

// Widths per record, the records in the layout's order, and the closing line equal to the record-01 lines.
VerificadorArquivo verificadorDma() {
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252, true);
    const std::map<QString, int> larguras = {{"00", 58}, {"01", 93}, {"08", 78},  {"09", 90}, {"10", 68},
                                             {"11", 68}, {"13", 100}, {"14", 100}, {"15", 100}, {"16", 88},
                                             {"17", 100}, {"21", 95}, {"22", 100}, {"99", 7}};
    for (const auto& [tipo, largura] : larguras)
        v.registro(tipo, largura);
    v.regra(QStringLiteral("ordem"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        for (int i = 1; i < l.tipo.size(); ++i)
            if (OrdemRegistros.indexOf(l.tipo[i]) < OrdemRegistros.indexOf(l.tipo[i - 1]))
                falhas << QStringLiteral("linha %1: %2 depois do %3").arg(i + 1).arg(l.tipo[i], l.tipo[i - 1]);
        return falhas;
    });
    v.regra(QStringLiteral("99"), [](const VerificadorArquivo::Linhas& l) {
        if (l.texto.isEmpty() || l.tipo.last() != QLatin1String("99") || l.conta(QStringLiteral("99")) != 1)
            return QStringList{QStringLiteral("o arquivo não termina com um 99")};
        if (l.texto.last().mid(2).toInt() != l.conta(QStringLiteral("01")))
            return QStringList{QStringLiteral("99 \"%1\", há %2 linhas 01")
                                   .arg(l.texto.last())
                                   .arg(l.conta(QStringLiteral("01")))};
        return QStringList();
    });
    return v;
}

const QByteArray ConfiguracaoDemo = "dma_inspetoria=07\ndma_municipio_ibge=2927408\ndma_municipio_substituto=3849\n";

class DmaTest : public DeclaracaoArquivoTeste {
protected:
    DmaTest() : DeclaracaoArquivoTeste("ADMA.txt") {}

    void SetUp() override {
        DeclaracaoArquivoTeste::SetUp();
        defineConfiguracao(ConfiguracaoDemo);
        periodo = valor("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE codigo_empresa = 24 "
                        "AND ano = 2023 AND mes = 2 AND tipo = 'P'")
                      .toInt();
    }

    // Runs the file at once as the period's button does; the texts shown and the error that passed on.
    QStringList gera(int empresa = 24, const QString& arquivo = QString(), QString* erro = nullptr) {
        TF_ExportacaoDMA t(nullptr, empresa, periodo, QDate(2023, 2, 1), QDate(2023, 2, 28),
                           QStringLiteral(" ") + (arquivo.isEmpty() ? caminho() : arquivo) + QStringLiteral(" "));
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        try {
            t.geraSemTela();
        } catch (const ui::Abort&) {
        } catch (const std::exception& e) {
            if (erro)
                *erro = QString::fromUtf8(e.what());
        }
        return textosMostrados(script);
    }
    // The sum of one 12-digit amount (at position inicio) over the lines of a record, in cents.
    qint64 soma(const QString& tipo, int inicio) {
        qint64 s = 0;
        for (const QString& l : doTipo(tipo))
            s += l.mid(inicio, 12).toLongLong();
        return s;
    }
    qint64 centavos(const QString& consulta) { return valor(consulta).toLongLong(); }

    int periodo = 0;
};

TEST_F(DmaTest, FileOfTheBahiaCompanyIsSoundAndFollowsItsPeriodAndBooks) {
    // A period row with every figure of records 14 and 15 set, so that each field shows its own column.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET valor_saida = 1001.11, estorno_credito = 2.22, "
                       "valor_entrada = 3003.33, estorno_debito = 4.44, saldo_credor_periodo_anterior = 5.55, "
                       "deducao = 6.66, imposto_recolher = 7.77, total_debito = 8.88, total_credito = 9.99, "
                       "saldo_devedor = 10.10, saldo_credor_transportar = 11.11 WHERE id_apuracao_icms = %1")
            .arg(periodo));
    EXPECT_EQ(gera(), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(verificadorDma().verifica(le(caminho())), QStringList());

    const QString ie = valor("SELECT korva.fmt_n(inscricao_estadual, 8) FROM korva_fis.empresa WHERE codigo_empresa = 24");
    ASSERT_EQ(ie.size(), 8);
    const QString cabeca = QStringLiteral("202302") + ie;
    // The declarant: the remapped municipality (digits 3 to 7 of the substitute), the company's CNAE and the
    // inspectorate of the settings.
    ASSERT_EQ(doTipo("01").size(), 1);
    EXPECT_EQ(doTipo("01")[0].mid(2, 14), cabeca);
    EXPECT_EQ(doTipo("01")[0].mid(78, 15), QStringLiteral("03849109370107N"));
    EXPECT_EQ(doTipo("99"), QStringList{QStringLiteral("9900001")});
    EXPECT_EQ(doTipo("14"),
              QStringList{QStringLiteral("14") + cabeca + QStringLiteral("000000100111") +
                          QStringLiteral("%1").arg(18000, 12, 10, QLatin1Char('0')) + QStringLiteral("000000000222") +
                          QStringLiteral("000000300333") + QStringLiteral("%1").arg(9550, 12, 10, QLatin1Char('0')) +
                          QStringLiteral("000000000444") + QStringLiteral("000000000555")});
    EXPECT_EQ(doTipo("15"), QStringList{QStringLiteral("15") + cabeca + QStringLiteral("000000000666") +
                                        QStringLiteral("000000000777") + QStringLiteral("000000000888") +
                                        QStringLiteral("000000000999") + QStringLiteral("000000001010") +
                                        QStringLiteral("000000001111") + QStringLiteral("000000000000")});

    // Records 10 and 11 carry the month's book: every valid entry and exit with an accounting value.
    const QString mes = QStringLiteral(" v.codigo_empresa = 24 AND v.situacao_nfe NOT IN ('C', 'G') "
                                       "AND COALESCE(v.isenta_valor_contabil, 0) <> 1 AND ");
    EXPECT_EQ(soma("10", 20), centavos("SELECT round(sum(v.valor_contabil) * 100) FROM korva_fis.v_nota_entrada_icms v "
                                       "WHERE" + mes + "korva_fis.efd_data_maior(v.data_saida_entrada, v.data_emissao) "
                                       "BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'"));
    EXPECT_EQ(soma("11", 20), centavos("SELECT round(sum(v.valor_contabil) * 100) FROM korva_fis.v_nota_saida_icms v "
                                       "WHERE" + mes + "v.data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'"));
    EXPECT_EQ(soma("11", 32), centavos("SELECT round(sum(v.base_calculo) * 100) FROM korva_fis.v_nota_saida_icms v "
                                       "WHERE" + mes + "v.data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'"));
    // The producers' entries keep their base out of record 10 where the book rule says so: the base of 10 is
    // the book's base less that of the producer entry whose category prints no returns.
    EXPECT_EQ(soma("10", 32),
              centavos("SELECT round(sum(CASE WHEN v.origem IS NULL OR (v.origem = 'FE' AND v.imprime_nota_devolucao = 0) THEN 0 "
                       "ELSE v.base_calculo_icms END) * 100) FROM korva_fis.v_nota_entrada_icms v WHERE" + mes +
                       "korva_fis.efd_data_maior(v.data_saida_entrada, v.data_emissao) BETWEEN DATE '2023-02-01' AND "
                       "DATE '2023-02-28'"));

    // Other states only in 08 and 09; persons are no contributors, companies are.
    for (const QString& l : doTipo("08") + doTipo("09"))
        EXPECT_NE(l.mid(16, 2), QStringLiteral("BA")) << l.toStdString();
    EXPECT_GT(soma("09", 18), 0); // non-contributors
    EXPECT_GT(soma("09", 30), 0); // contributors
    EXPECT_EQ(soma("09", 18) + soma("09", 30),
              centavos("SELECT round(sum(v.valor_contabil) * 100) FROM korva_fis.v_nota_saida_icms v WHERE" + mes +
                       "v.data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28' AND v.uf <> 'BA'"));
    EXPECT_EQ(soma("09", 18),
              centavos("SELECT round(sum(v.valor_contabil) * 100) FROM korva_fis.v_nota_saida_icms v WHERE" + mes +
                       "v.data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28' AND v.uf <> 'BA' "
                       "AND v.tipo_entidade = 'F'"));

    // Record 13: the exits' line before the entries', the other exits in the 11-digit field; ST in 16.
    const QStringList r13 = doTipo("13");
    ASSERT_EQ(r13.size(), 2);
    EXPECT_EQ(r13[0].mid(16, 1), QStringLiteral("S"));
    EXPECT_EQ(r13[1].mid(16, 1), QStringLiteral("E"));
    EXPECT_GT(r13[0].mid(77, 11).toLongLong(), 0);
    EXPECT_GT(r13[1].mid(17, 12).toLongLong(), 0); // fixed assets
    EXPECT_GT(r13[1].mid(29, 12).toLongLong(), 0); // use and consumption
    ASSERT_EQ(doTipo("16").size(), 1);
    EXPECT_GT(doTipo("16")[0].mid(16, 12).toLongLong(), 0);
    EXPECT_GT(doTipo("16")[0].mid(28, 12).toLongLong(), 0);
    // The accountant and the office.
    ASSERT_EQ(doTipo("21").size(), 1);
    EXPECT_EQ(doTipo("21")[0].mid(25, 35).trimmed(), QStringLiteral("Contador Demonstração BA"));
    ASSERT_EQ(doTipo("22").size(), 1);
}

// The detail type by CFOP and direction, the detail number by state, and record 13's column.
TEST_F(DmaTest, DetailTypesAndNumbers) {
    const struct {
        const char* status;
        const char* cfop;
        const char* tipo;
        const char* coluna13; // "" for none
    } casos[] = {
        {"E", "1102", "01", ""},   {"E", "2102", "01", ""},   {"E", "3102", "01", ""},
        {"E", "1152", "02", ""},   {"E", "3211", "02", ""},   {"E", "1203", "03", ""},
        {"E", "2411", "03", ""},   {"E", "1255", "04", ""},   {"E", "3551", "04", "A"},
        {"E", "2303", "05", ""},   {"E", "3556", "05", "U"},  {"E", "1353", "06", ""},
        {"E", "3949", "06", "O"},  {"E", "1551", "07", "A"},  {"E", "2406", "07", "A"},
        {"E", "1556", "08", "U"},  {"E", "2407", "08", "U"},  {"E", "1949", "09", "O"},
        {"E", "2910", "09", "O"},  {"E", "1604", "09", ""},   {"E", "3999", "06", ""},
        {"E", "1102.1", "01", ""}, {"S", "5102", "01", ""},   {"S", "5121", "07", ""},
        {"S", "6121", "07", ""},   {"S", "6403", "01", ""},   {"S", "5404", "07", ""},
        {"S", "5155", "02", ""},   {"S", "6154", "07", ""},   {"S", "7211", "02", ""},
        {"S", "5503", "03", ""},   {"S", "7358", "03", ""},   {"S", "6258", "04", ""},
        {"S", "7949", "04", "O"},  {"S", "7999", "04", ""},   {"S", "5307", "05", ""},
        {"S", "6357", "06", ""},   {"S", "5949", "07", "O"},  {"S", "6926", "07", ""},
        {"S", "6929", "07", "O"},  {"S", "5602", "07", ""},
    };
    for (const auto& c : casos) {
        const QString argumentos = QStringLiteral("'%1', '%2'").arg(QLatin1String(c.status), QLatin1String(c.cfop));
        EXPECT_EQ(valor(QStringLiteral("SELECT korva_fis.dma_tipo_detalhamento(%1)").arg(argumentos)),
                  QLatin1String(c.tipo))
            << c.status << " " << c.cfop;
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(korva_fis.dma_coluna_registro13(%1), '')").arg(argumentos)),
                  QLatin1String(c.coluna13))
            << c.status << " " << c.cfop;
    }
    const struct {
        const char* status;
        const char* uf; // nullptr: none
        const char* numero;
    } numeros[] = {{"E", "BA", "0"}, {"E", "ba", "0"}, {"E", "EX", "2"}, {"E", "PE", "1"}, {"E", nullptr, "1"},
                   {"S", "BA", "0"}, {"S", "EX", "2"}, {"S", "SP", "1"}, {"S", nullptr, "0"}, {"S", "", "0"}};
    for (const auto& n : numeros)
        EXPECT_EQ(valor(QStringLiteral("SELECT korva_fis.dma_numero_detalhamento('%1', %2)")
                            .arg(QLatin1String(n.status),
                                 n.uf ? QStringLiteral("'%1'").arg(QLatin1String(n.uf)) : QStringLiteral("NULL"))),
                  QLatin1String(n.numero))
            << n.status << " " << (n.uf ? n.uf : "null");
}

// The header takes the exercise covering the month, else the latest one begun before it; never a later one.
TEST_F(DmaTest, HeaderTakesTheExerciseOfThePeriod) {
    sql(QStringLiteral(
        "INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, "
        "contador_cpf) VALUES (24, DATE '2022-01-01', DATE '2022-12-31', 'Contador de 2022', '111.222.333-96'), "
        "(24, DATE '2024-01-01', DATE '2024-12-31', 'Contador de 2024', '999.888.777-00')"));
    ASSERT_EQ(gera(), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(doTipo("00")[0].mid(19, 35).trimmed(), QStringLiteral("Contador Demonstração BA"));

    sql(QStringLiteral("DELETE FROM korva_fis.configuracao_exercicio WHERE codigo_empresa = 24 "
                       "AND data_inicio = DATE '2023-01-01'"));
    ASSERT_EQ(gera(), QStringList{QStringLiteral("Processamento Concluído!")});
    const QStringList cabecalho = doTipo("00");
    ASSERT_EQ(cabecalho.size(), 1);
    EXPECT_EQ(cabecalho[0], QStringLiteral("00DMA  O11122233396") + QStringLiteral("Contador de 2022").leftJustified(35) +
                                QStringLiteral("2000"));
    // The accountant of records 21 and 22 follows its own rule: begun by the period, ending a month.
    ASSERT_EQ(doTipo("21").size(), 1);
    EXPECT_EQ(doTipo("21")[0].mid(25, 35).trimmed(), QStringLiteral("Contador de 2022"));
}

// Refusals before the file and failures while writing it: no file, no success text.
TEST_F(DmaTest, RefusalsAndFailuresLeaveNoFile) {
    const QString semPasta = dir.filePath(QStringLiteral("nao/existe/ADMA.txt"));
    QString erro;
    QStringList textos = gera(24, semPasta, &erro);
    EXPECT_TRUE(textos.isEmpty()) << textos.join(u'\n').toStdString();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(semPasta));

    // A negative amount would shift the record: the run stops naming the record, the file is not put in place.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET deducao = -1 WHERE id_apuracao_icms = %1").arg(periodo));
    erro.clear();
    textos = gera(24, QString(), &erro);
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Registro 15"))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho()));
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET deducao = 0 WHERE id_apuracao_icms = %1").arg(periodo));

    // No inspectorate in the settings.
    defineConfiguracao("dma_cnae=1093701\n");
    textos = gera();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("dma_inspetoria"))) << textos[0].toStdString();
    EXPECT_FALSE(QFile::exists(caminho()));
    defineConfiguracao(ConfiguracaoDemo);

    // No declarant with a postal code and city: refused, naming the company.
    sqlAdmin(QStringLiteral("UPDATE korva_fis.empresa SET cep = NULL WHERE codigo_empresa = 24"));
    textos = gera();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Nenhuma empresa declarante da DMA da empresa 24 - Korva Cacau "
                                                    "da Bahia Ltda")))
        << textos[0].toStdString();
    EXPECT_FALSE(QFile::exists(caminho()));
}

// As a user would: the Bahia company's February is assessed and closed and its DMA button writes the file at
// once and stamps the period; a run into a missing folder leaves no file and no new stamp.
class EntregaDma : public EntregaPelaAba {
protected:
    void SetUp() override {
        EntregaPelaAba::SetUp();
        defineConfiguracao(dir, ConfiguracaoDemo);
    }
};

TEST_F(EntregaDma, TheClosedFebruaryOfTheBahiaCompanyGivesItsDmaAtOnce) {
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(24);
    const QStringList falhasFechamento = fechaPeriodos(l, {2301, 2302});
    ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(2302);
    d.FormShow(&d);
    auto* abas = d.findChild<QTabWidget*>(QStringLiteral("PgcArquivos"));
    ASSERT_NE(abas, nullptr);
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d.findChild<QWidget*>(QStringLiteral("tbsDMA")))));

    const QString carimbo = QStringLiteral("SELECT concat(usuario_geracao_dma, '|', data_geracao_dma) "
                                           "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 2302");
    ASSERT_EQ(valor(carimbo), QStringLiteral("|"));
    const auto gera = [&](const QString& caminho) {
        d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmDma"))->setText(caminho);
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok).answer(ui::ModalResult::Ok);
        // A failure passes on to the module's handler, as the guard of the button does.
        ui::runGuarded([&] { d.GerarArquivoClick(QStringLiteral("DMA")); });
        return textosMostrados(script);
    };
    const QString caminho = dir.filePath(QStringLiteral("ADMA.txt"));
    EXPECT_EQ(gera(caminho), QStringList{QStringLiteral("Processamento Concluído!")});
    EXPECT_EQ(verificadorDma().verifica(le(caminho)), QStringList());
    const QString gerado = valor(carimbo);
    EXPECT_TRUE(gerado.startsWith(TestDatabase::person() + u'|')) << gerado.toStdString();

    const QString semPasta = dir.filePath(QStringLiteral("nao/existe/ADMA.txt"));
    const QStringList textos = gera(semPasta);
    EXPECT_FALSE(textos.contains(QStringLiteral("Processamento Concluído!")));
    EXPECT_FALSE(QFile::exists(semPasta));
    EXPECT_EQ(valor(carimbo), gerado);
}

} // namespace
