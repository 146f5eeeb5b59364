// The PGVAT credit file of the São Paulo demo company: the structure of its file and its counts, the records
// the Parts decide field by field (0000, the foreign participant, the goods without NCM, the amounts), the
// registration chosen per participant, the refusal and the failure that leave no file, and the hand-off.

#include "declarations/U_ExportacaoPGVAT.h"
#include "platform/db/Database.h"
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
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

QString bloco(const QString& tipo) {
    return tipo.left(1);
}

// Field counts per record; 0990 counts the lines of block 0 before it, 5990 those of block 5 with itself,
// 9990 those of block 9 without the 9999 line, 9999 every line; each 9900 count equals the lines of its code.
VerificadorArquivo verificadorPgvat() {
    VerificadorArquivo v(VerificadorArquivo::Forma::Separador, CodigoPagina::Windows1252, true);
    const std::map<QString, int> campos = {{"0000", 8}, {"0001", 2}, {"0150", 14}, {"0300", 5}, {"0990", 2},
                                           {"5001", 2}, {"5200", 12}, {"5220", 7}, {"5400", 11}, {"5440", 8},
                                           {"5800", 3}, {"5990", 2}, {"9001", 2}, {"9900", 3}, {"9990", 2},
                                           {"9999", 2}};
    for (const auto& [tipo, n] : campos)
        v.registro(tipo, n);
    v.regra(QStringLiteral("encerramentos"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        QHash<QString, int> porBloco;
        for (int i = 0; i < l.texto.size(); ++i) {
            const QString& t = l.tipo[i];
            const int valor = l.texto[i].section(u'|', 1, 1).toInt();
            const auto confere = [&](int esperado) {
                if (valor != esperado)
                    falhas << QStringLiteral("%1 diz %2, esperado %3").arg(t).arg(valor).arg(esperado);
            };
            if (t == QLatin1String("0990"))
                confere(porBloco.value(QStringLiteral("0")));
            else if (t == QLatin1String("5990"))
                confere(porBloco.value(QStringLiteral("5")) + 1);
            else if (t == QLatin1String("9990"))
                confere(porBloco.value(QStringLiteral("9")) + 1);
            else if (t == QLatin1String("9999"))
                confere(int(l.texto.size()));
            ++porBloco[bloco(t)];
        }
        if (l.texto.isEmpty() || l.tipo.last() != QLatin1String("9999"))
            falhas << QStringLiteral("o arquivo não termina com 9999");
        return falhas;
    });
    v.regra(QStringLiteral("9900"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        QStringList codigos;
        for (int i = 0; i < l.texto.size(); ++i) {
            if (l.tipo[i] != QLatin1String("9900"))
                continue;
            const QString codigo = l.texto[i].section(u'|', 1, 1);
            codigos << codigo;
            if (l.texto[i].section(u'|', 2, 2).toInt() != l.conta(codigo))
                falhas << QStringLiteral("%1: há %2 linhas").arg(l.texto[i]).arg(l.conta(codigo));
        }
        for (const QString& t : l.tipo)
            if (!codigos.contains(t))
                falhas << QStringLiteral("sem 9900 para %1").arg(t);
        return falhas;
    });
    return v;
}

class PgvatTest : public DeclaracaoArquivoTeste {
protected:
    PgvatTest() : DeclaracaoArquivoTeste("PGVAT-03.txt") {}

    // March of company 1 (period 3): the generate button with the boxes answered in order (by default the
    // report question with No, then the end message).
    QStringList gera(int finalidade = 0, const QString& arquivo = QString(), QString* erro = nullptr,
                     const QList<int>& respostas = {ui::ModalResult::No, ui::ModalResult::Ok}) {
        TF_ExportacaoPGVAT t(nullptr, 1, 3, QDate(2023, 3, 1), QDate(2023, 3, 31),
                             QStringLiteral(" ") + (arquivo.isEmpty() ? caminho() : arquivo));
        t.cxRadioGroup1->setItemIndex(finalidade);
        ui::TestScript script;
        for (int r : respostas)
            script.answer(r);
        try {
            t.B_ImprimeClick(&t);
        } catch (const ui::Abort&) {
        } catch (const std::exception& e) {
            if (erro)
                *erro = QString::fromUtf8(e.what());
            else
                ADD_FAILURE() << e.what();
        }
        return textosMostrados(script);
    }
    // The lines of a record (its code and the separator).
    QStringList doTipo(const QString& tipo) const { return DeclaracaoArquivoTeste::doTipo(tipo + u'|'); }
    // The 0150 line of a participant.
    QStringList participante(int id) {
        for (const QString& l : doTipo(QStringLiteral("0150")))
            if (l.section(u'|', 1, 1) == QString::number(id))
                return l.split(u'|');
        return {};
    }
};

const QString Pergunta = QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?");

TEST_F(PgvatTest, FileOfMarchIsSoundWithItsCountsAndRecords) {
    // A freight service bought in March: a goods line of its own without NCM and unit, no quantity.
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET cfop = '1356', codigo_produto = 'FRETE01' "
                       "WHERE id_item_nota = (SELECT min(v.id_item_nota) "
                       "FROM korva_fis.v_nota_entrada_icms v WHERE v.codigo_empresa = 1 AND v.cfop = '1101' "
                       "AND v.data_saida_entrada BETWEEN DATE '2023-03-01' AND DATE '2023-03-31')"));
    EXPECT_EQ(gera(), (QStringList{Pergunta, QStringLiteral("Processamento Concluído!")}));
    EXPECT_EQ(verificadorPgvat().verifica(le(caminho())), QStringList());

    const QString cnpj = valor("SELECT translate(cgc, '.-/', '') FROM korva_fis.empresa WHERE codigo_empresa = 1");
    ASSERT_EQ(doTipo("0000").size(), 1);
    EXPECT_TRUE(doTipo("0000")[0].startsWith(QStringLiteral("0000|PRODCRED|01|01|032023|")));
    EXPECT_EQ(doTipo("0000")[0].section(u'|', 6, 6), cnpj);
    EXPECT_EQ(doTipo("5001"), QStringList{QStringLiteral("5001|0")});
    EXPECT_EQ(doTipo("9001"), QStringList{QStringLiteral("9001|0")});
    // The refused supplier went to key 7, which the report reads.
    EXPECT_EQ(valor("SELECT string_agg(concat(CAST(numero AS integer), caracter), ',') FROM korva.clausula_in "
                    "WHERE chave = 7"),
              QStringLiteral("977I"));
    EXPECT_GT(valor("SELECT count(*) FROM korva_nfe.temp_inscricao_estadual_0150").toInt(), 0);

    // The Pernambuco customer whose first March exit states another registration is declared with its own.
    ASSERT_EQ(participante(18).size(), 14);
    EXPECT_EQ(participante(18)[5],
              valor("SELECT translate(rg_inscricao, '.-/', '') FROM korva_ven.entidade WHERE id_entidade = 18"));
    EXPECT_NE(participante(18)[5], valor("SELECT korva_demo.inscricao_estadual('PE', 4455667)"));
    // Suppliers are declared with their own registrations (an entry document names the company's as its
    // recipient's).
    ASSERT_EQ(participante(1).size(), 14);
    EXPECT_EQ(participante(1)[5],
              valor("SELECT translate(rg_inscricao, '.-/', '') FROM korva_ven.entidade WHERE id_entidade = 1"));
    // The foreign customer: blanks from the CNPJ on.
    const QStringList exterior = participante(35);
    ASSERT_EQ(exterior.size(), 14);
    for (int i = 4; i < 14; ++i)
        EXPECT_EQ(exterior[i], QStringLiteral(" ")) << i;
    // The material without NCM is declared with "I" and its code.
    bool semNcm = false;
    for (const QString& l : doTipo("0300"))
        semNcm = semNcm || l.startsWith(QStringLiteral("0300|999770001|I9770001|"));
    EXPECT_TRUE(semNcm) << doTipo("0300").join(u'\n').toStdString();
    EXPECT_TRUE(doTipo("0300").contains(QStringLiteral("0300|FRETE01||SERVIÇO DE TRANSPORTE|")))
        << doTipo("0300").join(u'\n').toStdString();
    bool semQuantidade = false;
    for (const QString& l : doTipo("5220"))
        semQuantidade = semQuantidade || (l.startsWith(QStringLiteral("5220|1356|")) && l.section(u'|', 3, 3).isEmpty());
    EXPECT_TRUE(semQuantidade);
    // No credit adjustment in March.
    EXPECT_TRUE(doTipo("5800").isEmpty());
}

// The registration each participant is declared with: the document's unless the check refuses it (then the
// entity's, refused too: key 7); in Pernambuco the entity's whenever it differs; unchecked for persons and when
// the installation does not check.
TEST_F(PgvatTest, RegistrationChosenPerParticipant) {
    const QString outra = valor("SELECT korva_demo.inscricao_estadual('PE', 4455667)");
    const auto entidade = [this](int id) {
        return valor(QStringLiteral("SELECT translate(rg_inscricao, '.-/', '') FROM korva_ven.entidade "
                                    "WHERE id_entidade = %1")
                         .arg(id));
    };
    ASSERT_NE(QString(outra).remove(QRegularExpression(QStringLiteral("[./-]"))), entidade(18));

    const struct {
        const char* caso;
        // March's exits to the Pernambuco customer 18 state another (valid) registration (the demo's first one
        // does), else the customer's own.
        bool documentoDifere;
        int validar;
        int participante;
        QString inscricao;
        QString chave7;
    } casos[] = {
        {"PE, igual à entidade", false, 1, 18, entidade(18), QStringLiteral("977I")},
        {"recusada no documento e na entidade", false, 1, 977, entidade(977), QStringLiteral("977I")},
        {"pessoa física", false, 1, 20, QStringLiteral(" "), QStringLiteral("977I")},
        {"outro estado, aceita", false, 1, 17, entidade(17), QStringLiteral("977I")},
        {"PE, o documento difere da entidade", true, 1, 18, entidade(18), QStringLiteral("977I")},
        {"sem checagem: a do documento", true, 0, 977, entidade(977), QString()},
        {"sem checagem, PE: a do documento", true, 0, 18,
         QString(outra).remove(QRegularExpression(QStringLiteral("[./-]"))), QString()},
    };
    for (const auto& c : casos) {
        sql(QStringLiteral("UPDATE korva_nfe.nota_fiscal SET inscricao_estadual_dest = '%1' WHERE id_nota_fiscal "
                           "IN (SELECT n.id_nota_fiscal FROM korva_mat.nota_saida n WHERE n.codigo_empresa = 1 "
                           "AND n.codigo_cliente = 18 AND n.data_emissao BETWEEN DATE '2023-03-01' "
                           "AND DATE '2023-03-31')")
                .arg(c.documentoDifere ? outra : entidade(18)));
        sqlAdmin(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = %1").arg(c.validar));
        // The report is offered only when a registration was refused.
        if (c.chave7.isEmpty())
            gera(0, QString(), nullptr, {ui::ModalResult::Ok});
        else
            gera();
        const QStringList linha = participante(c.participante);
        ASSERT_EQ(linha.size(), 14) << c.caso;
        EXPECT_EQ(linha[5], c.inscricao) << c.caso;
        EXPECT_EQ(valor("SELECT string_agg(concat(CAST(numero AS integer), caracter), ',') FROM korva.clausula_in "
                        "WHERE chave = 7"),
                  c.chave7)
            << c.caso;
    }
}

// On Yes the refused registrations are shown as a report in the preview window, before the end message.
TEST_F(PgvatTest, ReportOfTheRefusedRegistrations) {
    TF_ExportacaoPGVAT t(nullptr, 1, 3, QDate(2023, 3, 1), QDate(2023, 3, 31), caminho());
    ui::TestScript script;
    int linhas = -1;
    script.answer(ui::ModalResult::Yes)
        .answer([&](QWidget*) { linhas = t.Q_Inscricao->recordCount(); }, ui::ModalResult::Cancel)
        .answer(ui::ModalResult::Ok);
    t.B_ImprimeClick(&t);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_TRUE(script.shown()[1].isScreen);
    EXPECT_EQ(script.shown()[2].text, QStringLiteral("Processamento Concluído!"));
    EXPECT_EQ(linhas, 1);
    EXPECT_TRUE(QFile::exists(caminho()));
}

TEST_F(PgvatTest, AmountsAreTruncatedWithADecimalComma) {
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {{"1234.567", "1234,56"}, {"0", "0,00"}, {"0.009", "0,00"}, {"-12.345", "-12,34"},
                 {"1000000", "1000000,00"}, {"1234.5", "1234,50"}};
    for (const auto& c : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT korva.fmt_decimal(CAST('%1' AS numeric), 2, ',', true)")
                            .arg(QLatin1String(c.valor))),
                  QLatin1String(c.texto))
            << c.valor;
    // A credit of the period goes through the same format, with its legal basis.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                       "id_historico_icms, observacao, valor, origem, automatico) "
                       "SELECT nextval('korva_fis.sq_apuracao_icms_item'), 3, h.id_historico_icms, 'Crédito', "
                       "1234.5, 'M', 0 FROM korva_fis.historico_icms h WHERE h.id_historico_icms = 2"));
    gera();
    EXPECT_EQ(doTipo("5800"),
              QStringList{QStringLiteral("5800|1234,50|") +
                          valor("SELECT descricao_fundamentacao_legal FROM korva_fis.historico_icms "
                                "WHERE id_historico_icms = 2")});
}

TEST_F(PgvatTest, SubstitutePurposeEmptyMonthRefusalAndFailure) {
    gera(1);
    ASSERT_EQ(doTipo("0000").size(), 1);
    EXPECT_TRUE(doTipo("0000")[0].startsWith(QStringLiteral("0000|PRODCRED|01|02|032023|")));

    // A month without documents: 5001|1 and no document lines nor their 9900 lines.
    {
        TF_ExportacaoPGVAT t(nullptr, 1, 3, QDate(2023, 4, 1), QDate(2023, 4, 30), caminho());
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        t.B_ImprimeClick(&t);
        EXPECT_EQ(doTipo("5001"), QStringList{QStringLiteral("5001|1")});
        EXPECT_TRUE(doTipo("5200").isEmpty());
        EXPECT_EQ(verificadorPgvat().verifica(le(caminho())), QStringList());
        for (const QString& l : doTipo("9900"))
            EXPECT_FALSE(l.startsWith(QStringLiteral("9900|52")) || l.startsWith(QStringLiteral("9900|54")))
                << l.toStdString();
    }

    // A run into a missing folder: its message, the error passed on, no file.
    const QString semPasta = dir.filePath(QStringLiteral("nao/existe/PGVAT.txt"));
    QString erro;
    QStringList textos = gera(0, semPasta, &erro, {ui::ModalResult::Ok});
    EXPECT_EQ(textos, QStringList{QStringLiteral("Erro ao tentar gerar o arquivo!")});
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(semPasta));

    // A company whose postal code the postal-code table does not know: refused before the file.
    QFile::remove(caminho());
    sqlAdmin(QStringLiteral("UPDATE korva_fis.empresa SET cep = '99999-999' WHERE codigo_empresa = 1"));
    textos = gera(0, QString(), nullptr, {ui::ModalResult::Ok});
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("O CEP da empresa 1 - "))) << textos[0].toStdString();
    EXPECT_FALSE(QFile::exists(caminho()));
}

// As a user would: company 1's January is assessed and closed, the PGVAT screen opens from its tab, the file is
// written (no registration refused: no report offered) and stored on the period row; a run into a missing
// folder leaves no file and no new stamp.
class EntregaPgvat : public EntregaPelaAba {};

TEST_F(EntregaPgvat, TheClosedJanuaryOfCompanyOneGivesItsFileStoredOnThePeriod) {
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    const QStringList falhasFechamento = fechaPeriodos(l, {1});
    ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(1);
    d.FormShow(&d);
    const QString carimbo = QStringLiteral("SELECT concat(usuario_geracao_pgvat, '|', length(arquivo_pgvat)) "
                                           "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1");
    ASSERT_EQ(valor(carimbo), QStringLiteral("|"));
    const auto gera = [&](const QString& caminho) {
        d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmPGVAT"))->setText(caminho);
        ui::TestScript script;
        script.answer(
            [](QWidget* w) {
                auto* t = static_cast<TF_ExportacaoPGVAT*>(w);
                EXPECT_EQ(t->windowTitle(), QStringLiteral("PGVAT Versão 1.0.0.2"));
                EXPECT_EQ(t->cxRadioGroup1->itemIndex(), 0);
                t->B_Imprime->click();
            },
            ui::ModalResult::Cancel);
        for (int i = 0; i < 3; ++i)
            script.answer(ui::ModalResult::Ok);
        d.GerarArquivoClick(QStringLiteral("PGVAT"));
        QStringList textos;
        for (int i = 1; i < script.shown().size(); ++i)
            textos << script.shown()[i].text;
        return textos;
    };
    const QString caminho = dir.filePath(QStringLiteral("PGVAT-01.txt"));
    const QStringList textos = gera(caminho);
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.last(), QStringLiteral("Processamento Concluído!"));
    EXPECT_EQ(verificadorPgvat().verifica(le(caminho)), QStringList());
    const QString gerado = valor(carimbo);
    EXPECT_EQ(gerado, TestDatabase::person() + u'|' + QString::number(le(caminho).size()));

    const QString semPasta = dir.filePath(QStringLiteral("nao/existe/PGVAT.txt"));
    const QStringList falha = gera(semPasta);
    ASSERT_FALSE(falha.isEmpty());
    EXPECT_EQ(falha[0], QStringLiteral("Erro ao tentar gerar o arquivo!"));
    EXPECT_FALSE(QFile::exists(semPasta));
    EXPECT_EQ(valor(carimbo), gerado);
}

} // namespace
