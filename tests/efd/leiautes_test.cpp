// Layouts 015 and 016 against 017, 014 against 015 and the older ones against 014, on one small fixture: the
// demo's January 2023 (block K generated without its production records skipped, the biscuit's technical
// sheet, card tariffs, voided NF-e, NFC-e and CT-e numbers, a book observation on two lines, and the second
// company of the same CNPJ with documents), generated as each layout. Every file passes the structural
// checker against its own layout table; the lines the layouts write differently are a table, each line
// named; the rest of 016's file equals 017's, and the block K records no layout writes differently are equal
// in all three.
#include "efd/AdaptadorEFD.h"
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "platform/db/Query.h"
#include "platform/erpdb/DemoData.h"
#include "routines/GeradorArquivo.h"
#include "routines/Rotinas.h"
#include "tests/efd/EfdFixture.h"

#include <QMap>
#include <algorithm>

namespace {

// "|" + each field + "|".
QString linha(const QStringList& campos) {
    return QLatin1Char('|') + campos.join(QLatin1Char('|')) + QLatin1Char('|');
}

class LeiautesEFD : public EfdTest {
protected:
    void SetUp() override {
        EfdTest::SetUp();
        // Sugar bought once in January in sacks of 25 kg (0220), and the process number of the demo's
        // additional information within the 15 characters of the older layouts' NUM_PROC (017 allows 60).
        sql(QStringLiteral("INSERT INTO korva_mat.conversao_unidade (codigo_material, unidade_medida_conversao,"
                           " fator_conversao) VALUES (2, 'CX', 25)"));
        sql(QStringLiteral("UPDATE korva_nfe.item_nota SET unidade_medida = 'CX' WHERE id_item_nota = ("
                           "SELECT min(it.id_item_nota) FROM korva_nfe.item_nota it JOIN korva_nfe.nota_fiscal nf"
                           " ON nf.id_nota_fiscal = it.id_nota_fiscal WHERE nf.codigo_empresa = 1"
                           " AND it.codigo_material = 2 AND nf.tipo_documento = 0"
                           " AND nf.data_emissao BETWEEN '2023-01-01' AND '2023-01-31')"));
        sql(QStringLiteral("UPDATE korva_fis.historico_icms_inf_adicionais SET numero_processo = left(numero_processo, 15)"));
    }
    QStringList geraConferido(const efd::Leiaute& leiaute, const std::function<void(TF_ExportacaoEFD312&)>& prepara = {}) {
        const Resultado r = gera(1, caminho(QStringLiteral("efd%1.txt").arg(leiaute.codigo)), false, &leiaute, 2, prepara);
        EXPECT_TRUE(r.gerado) << leiaute.codigo.toStdString() << ": " << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(leiaute.codigo)), QStringList())
            << leiaute.codigo.toStdString();
        return linhas(r.arquivo);
    }
};

TEST_F(LeiautesEFD, TheScreensOfLayouts015And016WriteTheirFilesThroughTheHandOff) {
    apura(1);
    geracao::RegistroGeradores registro;
    efd::registraGeradores(registro);
    for (const char* codigo : {"015", "016"}) {
        SCOPED_TRACE(codigo);
        geracao::GeradorArquivo* gerador = registro.gerador(geracao::TipoArquivo::EFD, QLatin1String(codigo));
        ASSERT_NE(gerador, nullptr);
        geracao::ParametrosGeracao p;
        p.codigoEmpresa = 1;
        p.idApuracao = 1;
        p.dataInicial = QDate(2023, 1, 1);
        p.dataFinal = QDate(2023, 1, 31);
        p.caminhoArquivo = caminho(QStringLiteral("entrega%1.txt").arg(QLatin1String(codigo)));
        p.modal = false;
        geracao::ResultadoGeracao resultado;
        {
            ui::TestScript script;
            for (int i = 0; i < 3; ++i)
                script.answer(ui::ModalResult::Ok);
            resultado = gerador->gera(p);
        }
        ASSERT_TRUE(resultado.arquivoGerado);
        const QByteArray arquivo = le(p.caminhoArquivo);
        EXPECT_TRUE(arquivo.startsWith("|0000|" + QByteArray(codigo) + "|")) << arquivo.left(40).toStdString();
        EXPECT_EQ(verificaArquivoEFD(arquivo, LayoutEFD::carrega(QLatin1String(codigo))), QStringList());
    }
}

TEST_F(LeiautesEFD, OneJanuaryAsEachLayoutDiffersOnlyWhereTheLayoutsDo) {
    // The first consumer of January's exits sells cattle too: his producer registration on the farm that
    // carries his CPF (declared on exits from layout 016 on).
    sql(QStringLiteral(
        "UPDATE korva_ven.entidade SET rg_inscricao = NULL WHERE id_entidade = (SELECT min(id_entidade) FROM "
        "korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND tipo_entidade = 'F' AND cod_sit = '00' AND "
        "data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31');"
        "INSERT INTO korva_pec.pecuarista (id_entidade, tipo_pessoa) SELECT id_entidade, 'A' FROM "
        "korva_ven.entidade WHERE tipo_entidade = 'F' AND rg_inscricao IS NULL;"
        "INSERT INTO korva_pec.propriedade_rural (id_entidade, descricao, cep, inscricao_produtor, cnpj_propriedade) "
        "SELECT id_entidade, 'Fazenda Boa Vista', cep, '110.042.490-114', korva.so_numero(cpf_cnpj) FROM "
        "korva_ven.entidade WHERE tipo_entidade = 'F' AND rg_inscricao IS NULL;"));
    // Block K: the biscuit order started on 28 December and took oil on the 29th; sugar stands in for the
    // chocolate in the biscuit's sheet; the biscuit's material is also sold as a second product; the sugar of
    // an entry issued on the 12th and entered on the 13th was stocked as flour; the sirloin has a technical sheet
    // and 20 kg of it were weighed into its own deboning. An assessment's FEEF debit.
    sql(QStringLiteral(
        "UPDATE korva_pcp.tabela_pcp SET data_programacao = DATE '2022-12-28' WHERE id_tabela_pcp = 9101;"
        "INSERT INTO korva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, "
        "quantidade_retirada, data_atendimento) VALUES (9190, 1, 3, 7, DATE '2022-12-29');"
        "INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, sequencial_produto, "
        "codigo_unidade_medida, quantidade) VALUES (9190, 9101, 'P', 12, 'CX', 0.5);"
        "INSERT INTO korva_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) VALUES (9190, 2);"
        "INSERT INTO korva_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, principal, "
        "codigo_unidade_medida) VALUES (9190, 'P009B', 9, 'Biscoito recheado de chocolate 1 kg', 0, 'CX');"
        "INSERT INTO korva_mat.item_entrada_composicao (sequencial_item_entrada, codigo_material, quantidade) "
        "VALUES (1, 1, 5);"
        "INSERT INTO korva_pcp.ficha_tecnica (id_ficha_tecnica, descricao) VALUES (9191, 'Contrafilé');"
        "UPDATE korva_ven.produto SET id_ficha_tecnica = 9191 WHERE codigo_produto = 'P205';"
        "INSERT INTO korva_pcp.grupo_materia_prima (id_grupo, id_grupo_materia_prima) VALUES (9204, 9204);"
        "INSERT INTO korva_pec.pesagem_desossa (id_pesagem_desossa, id_tabela_pcp, sequencial_produto, data_pesagem, "
        "peso) VALUES (9290, 9203, 205, DATE '2023-01-18', 20);"
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, observacao, valor, "
        "codigo_ajuste, origem, automatico) VALUES (1, 9, 'FEEF apurado em janeiro', 77.70, 'SP050001', 'F', 1)"));
    // The test's own producer (the demo's livestock suppliers are companies).
    const QString produtor = valor(QStringLiteral("SELECT min(p.id_entidade) FROM korva_pec.pecuarista p JOIN "
                                                  "korva_ven.entidade e USING (id_entidade) WHERE e.tipo_entidade = 'F'"));
    ASSERT_FALSE(produtor.isEmpty());
    const QStringList l015 = geraConferido(efd::leiaute015());
    const QStringList l016 = geraConferido(efd::leiaute016());
    const QStringList l017 = geraConferido(efd::leiaute017());
    ASSERT_FALSE(l017.isEmpty());
    // 015's own parts of the shared queries give the same file when the children are read per parent.
    EXPECT_EQ(gera(1, caminho(QStringLiteral("porPai015.txt")), true, &efd::leiaute015()).arquivo,
              le(caminho(QStringLiteral("efd015.txt"))));

    // A document of the second company in January (an exit of the shared São Paulo pair).
    const QString documento2 = valor(QStringLiteral(
        "SELECT concat(serie, '|', numero_documento) FROM korva_nfe.nota_fiscal WHERE codigo_empresa = 2 "
        "AND tipo_documento = 1 AND situacao = 'A' AND data_emissao BETWEEN '2023-01-01' AND '2023-01-31' "
        "ORDER BY numero_documento LIMIT 1"));
    ASSERT_FALSE(documento2.isEmpty());
    const QString vazios = QString(21, QLatin1Char('|'));
    struct Esperada {
        const char* nome;
        QString linha; // the whole line, or the start of one ending in "..."
        bool em015, em016, em017;
    };
    const Esperada esperadas[] = {
        {"0000 COD_VER 015", QStringLiteral("|0000|015|..."), true, false, false},
        {"0000 COD_VER 016", QStringLiteral("|0000|016|..."), false, true, false},
        {"0000 COD_VER 017", QStringLiteral("|0000|017|..."), false, false, true},
        {"0210 flour under the biscuit (1,2 kg / 2 kg net)", linha({"0210", "M1", "0,600000", "0,0000"}), true, false, false},
        {"0210 sugar of the dough and of the filling sheet", linha({"0210", "M2", "0,300000", "0,0000"}), true, false, false},
        {"0210 oil of the filling sheet", linha({"0210", "M3", "0,050000", "0,0000"}), true, false, false},
        {"0210 the box", linha({"0210", "M5", "0,500000", "0,0000"}), true, false, false},
        {"C100 voided NF-e of company 1", QStringLiteral("|C100|1|0||55|05|1|900001|") + vazios, true, true, false},
        {"C100 voided NF-e of company 1, second number", QStringLiteral("|C100|1|0||55|05|1|900002|") + vazios, true, true, false},
        {"C100 voided NF-e of company 2 (exit indicator stored 0)", QStringLiteral("|C100|0|0||55|05|2|800001|") + vazios, false, true, false},
        {"C100 voided NFC-e", QStringLiteral("|C100|1|0||65|05|5|500|") + vazios, true, true, false},
        {"C100 of the second company", QStringLiteral("|C100|1|0|...|%1|...").arg(documento2), false, true, true},
        {"D100 voided CT-e", linha({"D100", "1", "0", "", "57", "05", "1", "", "1601", "", "", "", "", "", "0,00", "0,00", "9",
                                    "0,00", "0,00", "0,00", "0,00", "", "", "", ""}),
         true, true, false},
        {"0150 the cattle seller, in every layout", QStringLiteral("|0150|%1|...").arg(produtor), true, true, true},
        {"0150 the cattle seller with his producer registration",
         QStringLiteral("|0150|%1|...|110042490114|...").arg(produtor), false, true, true},
        // The credit of the 23rd's receipt without an operator of its own counted through its tariff.
        {"1600 credit and debit card receipts", linha({"1600", "902", "252", "89,9"}), true, false, false},
        {"1601 card receipts", QStringLiteral("|1601|..."), false, true, true},
        {"K010", QStringLiteral("|K010|..."), false, false, true},
        {"K200 the biscuit's material under its second product", QStringLiteral("|K200|31012023|P009B|..."), true,
         false, false},
        {"K220 the composite entry on its issue date", linha({"K220", "12012023", "M2", "M1", "5,000", "5,000"}), true,
         false, false},
        {"K220 the composite entry on its entry date", linha({"K220", "13012023", "M2", "M1", "5,000", "5,000"}),
         false, true, true},
        {"K230 the order's start before the period, QTD_ENC a plain number",
         linha({"K230", "28122022", "12012023", "3-202212", "P009", "500"}), true, false, false},
        {"K230 the order's start on the period's first day",
         linha({"K230", "01012023", "12012023", "3-202212", "P009", "500,000"}), false, true, true},
        {"K235 oil taken before the period, on its own date", linha({"K235", "29122022", "M3", "7,000", ""}), true,
         false, false},
        {"K235 sugar standing in for the sheet's chocolate", linha({"K235", "11012023", "M2", "120,000", "P012"}),
         true, true, false},
        {"K235 sugar without the substitute", linha({"K235", "11012023", "M2", "120,000", ""}), false, false, true},
        {"K235 of the chocolate, which has no technical sheet", linha({"K235", "31012023", "M2", "30,000", ""}),
         false, true, true},
        {"K235 offal of the carcasses, which have no technical sheet", linha({"K235", "16012023", "P201", "3,000", ""}),
         false, true, true},
        {"K235 the sirloin among its own deboning inputs", linha({"K235", "18012023", "P205", "10,769", ""}), true,
         false, false},
        {"K235 the sirloin's carcass share without the sirloin", linha({"K235", "19012023", "P202", "56,000", ""}),
         false, true, true},
        {"K235 carcass rail (no technical sheet needed)", linha({"K235", "17012023", "P202", "400,000", ""}), true,
         true, true},
        {"K260 reprocessing", QStringLiteral("|K260|..."), false, true, true},
        {"E111 the assessment's FEEF debit", linha({"E111", "SP050001", "FEEF apurado em janeiro", "77,7"}), true,
         true, true},
        {"0460 the observation on two lines, on one",
         QStringLiteral("|0460|...Rio de Janeiro  recolhido por GNRE.|"), true, true, true},
        {"0460 of an electronic coupon (C800's observations from 017 on)",
         QStringLiteral("|0460|...|Venda a consumidor final em cupom fiscal eletrônico|"), false, false, true},
        {"C855", QStringLiteral("|C855|..."), false, false, true},
        {"D001 with data: the voided CT-e", QStringLiteral("|D001|0|"), true, true, false},
        {"D001 without data", QStringLiteral("|D001|1|"), false, false, true},
    };
    const auto contem = [&](const QStringList& linhas, const QString& esperada) {
        return std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString& l) { return casa(l, esperada); });
    };
    for (const Esperada& e : esperadas) {
        SCOPED_TRACE(e.nome);
        EXPECT_EQ(contem(l015, e.linha), e.em015) << "015: " << e.linha.toStdString();
        EXPECT_EQ(contem(l016, e.linha), e.em016) << "016: " << e.linha.toStdString();
        EXPECT_EQ(contem(l017, e.linha), e.em017) << "017: " << e.linha.toStdString();
    }

    // Field counts that differ: C500 (33 in 015, 40 after) and 0220 (3 in 015, 4 after).
    const auto campos = [](const QStringList& linhas, const QString& codigo) {
        QList<qsizetype> n;
        for (const QString& l : doRegistro(linhas, codigo))
            n << l.count(QLatin1Char('|')) - 1;
        return n;
    };
    for (const auto& [codigo, antigo, novo] : {std::tuple{"C500", 33, 40}, std::tuple{"0220", 3, 4}}) {
        SCOPED_TRACE(codigo);
        ASSERT_FALSE(campos(l017, QLatin1String(codigo)).isEmpty());
        EXPECT_EQ(campos(l015, QLatin1String(codigo)),
                  QList<qsizetype>(campos(l015, QLatin1String(codigo)).size(), antigo));
        EXPECT_FALSE(campos(l015, QLatin1String(codigo)).isEmpty());
        EXPECT_EQ(campos(l016, QLatin1String(codigo)), campos(l017, QLatin1String(codigo)));
        EXPECT_EQ(campos(l017, QLatin1String(codigo)), QList<qsizetype>(campos(l017, QLatin1String(codigo)).size(), novo));
    }
    // 015 declares the company alone: fewer documents than the group's.
    EXPECT_LT(doRegistro(l015, QStringLiteral("C100")).size() - 3, doRegistro(l016, QStringLiteral("C100")).size() - 4);

    // Every other line of 016 is one of 017's, and the other way round: the differences are the lines
    // above, the voided numbers, the 1601 lines (016 has no company switch and no bank part) and the counts.
    const QStringList proprios = {"C100", "D100", "1601", "0990", "C990", "D990", "K990", "1990", "9900", "9990", "9999"};
    const auto semProprios = [&](QStringList linhas) {
        linhas.removeIf([&](const QString& l) {
            return proprios.contains(l.section(QLatin1Char('|'), 1, 1)) ||
                   std::any_of(std::begin(esperadas), std::end(esperadas),
                               [&](const Esperada& e) { return casa(l, e.linha); });
        });
        return linhas;
    };
    EXPECT_EQ(menos(semProprios(l016), semProprios(l017)), QStringList());
    EXPECT_EQ(menos(semProprios(l017), semProprios(l016)), QStringList());
    // Block K records without a difference in 015 (K200 differs by the company's scope, K230, K235, K260 and
    // K265 by the rules above): the same lines as 016's; 015's K230 quantities are 016's as plain numbers.
    const auto semEsperadas = [&](QStringList linhas) {
        linhas.removeIf([&](const QString& l) {
            return std::any_of(std::begin(esperadas), std::end(esperadas), [&](const Esperada& e) { return casa(l, e.linha); });
        });
        return linhas;
    };
    for (const char* codigo : {"K100", "K220", "K250", "K255", "K290", "K291", "K292", "K300", "K301", "K302"}) {
        EXPECT_FALSE(doRegistro(l016, QLatin1String(codigo)).isEmpty()) << codigo;
        EXPECT_EQ(semEsperadas(doRegistro(l015, QLatin1String(codigo))), semEsperadas(doRegistro(l016, QLatin1String(codigo))))
            << codigo;
    }
    QStringList k230;
    for (QString l : semEsperadas(doRegistro(l015, QStringLiteral("K230")))) {
        QStringList f = l.split(QLatin1Char('|'));
        f[6] = QString::number(f[6].replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
        k230 << f.join(QLatin1Char('|'));
    }
    EXPECT_EQ(k230, semEsperadas(doRegistro(l016, QStringLiteral("K230"))));
    // C100 and D100: 016 adds the voided numbers' lines to 017's.
    for (const char* codigo : {"C100", "D100"}) {
        const QStringList a = doRegistro(l016, QLatin1String(codigo));
        const QStringList b = doRegistro(l017, QLatin1String(codigo));
        EXPECT_EQ(menos(b, a), QStringList()) << codigo;
        for (const QString& l : menos(a, b))
            EXPECT_EQ(l.section(QLatin1Char('|'), 6, 6), QStringLiteral("05")) << l.toStdString();
    }
}

// Layout 014 against 015 on the same January: 014 writes no joint production and no production through third
// parties (K290 to K302), nor the items only they name. Both layouts take a company phone stored with other
// symbols as its digits, cut a participant's long address to its field and write the demo's block C documents
// alike. Every other line is the same (the ERP stores PIS and COFINS with two decimals, so C170's rounding
// shows in the test below), and 014 gives the same file when the children are read per parent.
TEST_F(LeiautesEFD, OneJanuaryAs014DiffersFrom015OnlyWhereTheLayoutsDo) {
    const QString periodo = QStringLiteral("BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'");
    const QString participante = valor(QStringLiteral(
        "SELECT min(id_entidade) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND cod_sit = '00' "
        "AND modelo <> '65' AND data_emissao %1").arg(periodo));
    ASSERT_FALSE(participante.isEmpty());
    const QString endereco = QStringLiteral("Rodovia Presidente Dutra, acesso pela marginal sentido Rio de Janeiro");
    ASSERT_GT(endereco.size(), 60);
    sql(QStringLiteral("UPDATE korva_fis.empresa SET fone = '11/3000-1000', fax = '(11) 3000-1001 r.' "
                       "WHERE codigo_empresa = 1;"
                       "UPDATE korva_ven.entidade SET endereco = '%1' WHERE id_entidade = %2")
            .arg(endereco, participante));
    // The demo's documents of block C that both layouts write alike: the import entry's title paid by a supplier
    // advance (the instalment's value and, due before the issue, the issue date), the ISSQN of a sale of three
    // items (once, not once per item), the NF-e naming a SAT coupon.
    const QString adiantamento = valor(QStringLiteral(
        "SELECT concat(nf.numero_documento, ';', korva_fis.efd_valor(p.valor_parcela), ';', "
        "to_char(nf.data_emissao, 'DDMMYYYY')) FROM korva_fin.titulo t JOIN korva_fin.titulo_parcela p ON "
        "p.chave_titulo = t.chave JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = t.id_nota_fiscal WHERE "
        "t.adiantamento_fornecedor = 1 AND p.data_vencimento < nf.data_emissao AND nf.codigo_empresa = 1 AND "
        "nf.data_emissao %1").arg(periodo));
    const QString issqn = valor(QStringLiteral(
        "SELECT replace(CAST(t.imposto_debitado AS varchar), '.', ',') FROM korva_fis.tributacao_saida t JOIN "
        "korva_mat.nota_saida s ON s.sequencial_nota_saida = t.sequencial_nota_saida WHERE t.codigo_tipo_imposto = 11 "
        "AND s.codigo_empresa = 1 AND s.data_emissao %1 AND (SELECT count(*) FROM korva_nfe.item_nota i WHERE "
        "i.id_nota_fiscal = s.id_nota_fiscal) >= 3").arg(periodo));
    const QString cupom = valor(QStringLiteral(
        "SELECT concat(c.chave_acesso, '|', c.numero_documento, '|', to_char(c.data_emissao, 'DDMMYYYY')) FROM "
        "korva_mat.nota_saida s JOIN korva_nfe.nota_fiscal c ON c.id_nota_fiscal = s.id_nota_fiscal_referencia "
        "WHERE s.codigo_empresa = 1 AND s.origem = 'M' AND s.data_emissao %1").arg(periodo));
    ASSERT_EQ(adiantamento.count(QLatin1Char(';')), 2) << adiantamento.toStdString();
    ASSERT_FALSE(issqn.isEmpty());
    ASSERT_FALSE(cupom.isEmpty());

    const QStringList l015 = geraConferido(efd::leiaute015());
    const QStringList l014 = geraConferido(efd::leiaute014());
    ASSERT_FALSE(l014.isEmpty());
    EXPECT_EQ(gera(1, caminho(QStringLiteral("porPai014.txt")), true, &efd::leiaute014()).arquivo,
              le(caminho(QStringLiteral("efd014.txt"))));

    struct Esperada {
        const char* nome;
        QString linha; // the whole line, or the start of one ending in "..."
        bool em015, em014;
    };
    const Esperada esperadas[] = {
        {"0000 COD_VER 015", QStringLiteral("|0000|015|..."), true, false},
        {"0000 COD_VER 014", QStringLiteral("|0000|014|..."), false, true},
        {"0005 phone and fax as their digits", QStringLiteral("|0005|...|1130001000|1130001001|..."), true, true},
        {"0150 address cut to 60", QStringLiteral("|0150|%1|...|%2|...").arg(participante, endereco.left(60)), true,
         true},
        {"C140 the supplier advance's title at its instalment's value",
         QStringLiteral("|C140|...|ADT-%1|1|%2|").arg(adiantamento.section(QLatin1Char(';'), 0, 0),
                                                     adiantamento.section(QLatin1Char(';'), 1, 1)),
         true, true},
        {"C141 the advance's instalment due on the issue date",
         QStringLiteral("|C141|1|%1|%2|").arg(adiantamento.section(QLatin1Char(';'), 2, 2),
                                              adiantamento.section(QLatin1Char(';'), 1, 1)),
         true, true},
        {"C130 the ISSQN of a three-item sale once", QStringLiteral("|C130|...|%1|...").arg(issqn), true, true},
        {"C116 the SAT coupon the NF-e names", QStringLiteral("|C116|59|900012345|%1|").arg(cupom), true, true},
        {"0200 a by-product of the joint production", QStringLiteral("|0200|P207|Sebo bovino|..."), true, false},
        {"0200 a by-product of the joint production", QStringLiteral("|0200|P208|Osso bovino|..."), true, false},
        {"0200 a by-product of the joint production", QStringLiteral("|0200|P209|Farinha de carne e ossos|..."), true,
         false},
        {"K290 joint production", QStringLiteral("|K290|..."), true, false},
        {"K291", QStringLiteral("|K291|..."), true, false},
        {"K292", QStringLiteral("|K292|..."), true, false},
        {"K300 production through third parties", QStringLiteral("|K300|..."), true, false},
        {"K301", QStringLiteral("|K301|..."), true, false},
        {"K302", QStringLiteral("|K302|..."), true, false},
    };
    const auto contem = [](const QStringList& linhas, const QString& esperada) {
        return std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString& l) { return casa(l, esperada); });
    };
    for (const Esperada& e : esperadas) {
        SCOPED_TRACE(e.nome);
        EXPECT_EQ(contem(l015, e.linha), e.em015) << "015: " << e.linha.toStdString();
        EXPECT_EQ(contem(l014, e.linha), e.em014) << "014: " << e.linha.toStdString();
    }
    // Every other line is the same; the counts differ by the lines above.
    const QStringList proprios = {"0990", "K990", "9900", "9990", "9999"};
    const auto semProprios = [&](QStringList linhas) {
        linhas.removeIf([&](const QString& l) {
            return proprios.contains(l.section(QLatin1Char('|'), 1, 1)) ||
                   std::any_of(std::begin(esperadas), std::end(esperadas),
                               [&](const Esperada& e) { return e.em015 != e.em014 && casa(l, e.linha); });
        });
        return linhas;
    };
    EXPECT_EQ(menos(semProprios(l014), semProprios(l015)), QStringList());
    EXPECT_EQ(menos(semProprios(l015), semProprios(l014)), QStringList());
}

// The same January as 014 and each older layout. A line is named by its start (or its pieces around "...") and,
// where the layouts differ only in its length, by its field count; `em` lists the layouts that write it. Every
// line no row names is written alike by all of them (the counts of blocks 0 and 9 follow the lines above).
TEST_F(LeiautesEFD, OneJanuaryAsEachOlderLayoutDiffersOnlyWhereTheLayoutsDo) {
    // The biscuit's CEST is the placeholder for goods without one.
    sql(QStringLiteral("UPDATE korva_ven.produto SET codigo_cest = '9999999' WHERE codigo_produto = 'P009'"));
    // The observation on two lines starts with blanks and is longer than its field: 011 trims it before the cut.
    const QString observacao = QStringLiteral("korva_fis.observacao_livro WHERE descricao LIKE '%recolhido por GNRE.%'");
    sql(QStringLiteral("UPDATE %1").arg(observacao).replace(
        QLatin1String(" WHERE"), QLatin1String(" SET descricao = '   ' || descricao || repeat(' Segue o texto.', 20) WHERE")));
    const QString cortado = valor(QStringLiteral("SELECT trim(substr(translate(descricao, E'\\r\\n', '  '), 1, 247)) FROM %1").arg(observacao));
    const QString aparado = valor(QStringLiteral("SELECT trim(substr(translate(trim(descricao), E'\\r\\n', '  '), 1, 247)) FROM %1").arg(observacao));
    ASSERT_EQ(aparado.size(), 247);
    ASSERT_TRUE(aparado.startsWith(cortado) && aparado.size() > cortado.size()) << cortado.toStdString();
    // January's first exit with an observation of its own gets a long one that starts with blanks: 013 and 012
    // cut it as stored, so the blanks take three of its 247 characters.
    const QString notaC110 = valor(QStringLiteral(
        "SELECT min(id_nota_fiscal) FROM korva_nfe.nota_fiscal WHERE codigo_empresa = 1 AND tipo_documento = 1 "
        "AND situacao = 'A' AND trim(inf_complementares) <> '' AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'"));
    ASSERT_FALSE(notaC110.isEmpty());
    sql(QStringLiteral("UPDATE korva_nfe.nota_fiscal SET inf_complementares = '   ' || repeat('Texto da nota. ', 20) "
                       "WHERE id_nota_fiscal = %1").arg(notaC110));
    const QString textoNota = QStringLiteral("Texto da nota. ").repeated(20).trimmed();
    // The last supplier of January's entries is a person selling cattle from the farm that carries his document:
    // 014 declares him with the farm's registration, 013 and older decide by his kind and give him none.
    const QString vendedor = valor(QStringLiteral(
        "SELECT concat(e.id_entidade, ' ', korva.so_numero(e.cpf_cnpj)) FROM korva_ven.entidade e WHERE e.id_entidade = "
        "(SELECT max(n.id_entidade) FROM korva_fis.v_nota_entrada_icms n WHERE n.codigo_empresa = 1 AND n.cod_sit = '00' "
        "AND n.registro_efd = 'C100' AND n.data_saida_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31')"));
    ASSERT_EQ(vendedor.section(QLatin1Char(' '), 1, 1).size(), 14) << vendedor.toStdString();
    sql(QStringLiteral(
        "UPDATE korva_ven.entidade SET tipo_entidade = 'F' WHERE id_entidade = %1;"
        "INSERT INTO korva_pec.pecuarista (id_entidade, tipo_pessoa) SELECT %1, 'F' WHERE NOT EXISTS "
        "(SELECT 1 FROM korva_pec.pecuarista WHERE id_entidade = %1);"
        "INSERT INTO korva_pec.propriedade_rural (id_entidade, descricao, cep, inscricao_produtor, cnpj_propriedade) "
        "SELECT id_entidade, 'Sítio Esperança', cep, '110042490114', korva.so_numero(cpf_cnpj) FROM "
        "korva_ven.entidade WHERE id_entidade = %1")
            .arg(vendedor.section(QLatin1Char(' '), 0, 0)));
    const efd::Leiaute* leiautes[] = {&efd::leiaute014(), &efd::leiaute013(), &efd::leiaute012(), &efd::leiaute011()};
    QMap<QString, QStringList> arquivos;
    for (const efd::Leiaute* l : leiautes)
        arquivos.insert(l->codigo, geraConferido(*l));
    struct Esperada {
        const char* nome;
        QString linha;
        int campos; // 0: any
        const char* em;
    };
    const Esperada esperadas[] = {
        {"0000 COD_VER 014", QStringLiteral("|0000|014|..."), 0, "014"},
        {"0000 COD_VER 013", QStringLiteral("|0000|013|..."), 0, "013"},
        {"0000 COD_VER 012", QStringLiteral("|0000|012|..."), 0, "012"},
        {"0000 COD_VER 011", QStringLiteral("|0000|011|..."), 0, "011"},
        {"0002 the establishment's class", QStringLiteral("|0002|00|"), 0, "014"},
        {"B001 the Federal District's ISS", QStringLiteral("|B001|1|"), 0, "014 013"},
        {"0150 the cattle seller with the registration of his farm",
         QStringLiteral("|0150|%1|...|%2||110042490114|...").arg(vendedor.section(QLatin1Char(' '), 0, 0),
                                                                vendedor.section(QLatin1Char(' '), 1, 1)),
         0, "014"},
        {"0150 the cattle seller as a person without registration",
         QStringLiteral("|0150|%1|...|%2|||...").arg(vendedor.section(QLatin1Char(' '), 0, 0),
                                                    vendedor.section(QLatin1Char(' '), 1, 1)),
         0, "013 012 011"},
        {"C110 the note's text trimmed before the cut", QStringLiteral("|C110|...|%1|").arg(textoNota.left(247).trimmed()),
         0, "014 011"},
        {"C110 the note's text cut with its leading blanks", QStringLiteral("|C110|...|%1|").arg(textoNota.left(244).trimmed()),
         0, "013 012"},
        {"0200 the CEST placeholder blanked", QStringLiteral("|0200|P009|...||"), 0, "014"},
        {"0200 the CEST placeholder as stored", QStringLiteral("|0200|P009|...|9999999|"), 0, "013 012 011"},
        {"0460 the observation cut with its leading blanks", QStringLiteral("|0460|...|%1|").arg(cortado), 0,
         "014 013 012"},
        {"0460 the observation trimmed before the cut", QStringLiteral("|0460|...|%1|").arg(aparado), 0, "011"},
        {"C195 the observation cut with its leading blanks", QStringLiteral("|C195|...|%1|").arg(cortado), 0,
         "014 013 012"},
        {"C195 the observation trimmed before the cut", QStringLiteral("|C195|...|%1|").arg(aparado), 0, "011"},
        {"E300 a state of 0015 without DIFAL", QStringLiteral("|E300|MG|..."), 0, "014 013 012"},
        {"E300 another state of 0015 without DIFAL", QStringLiteral("|E300|RJ|..."), 0, "014 013 012"},
        // Under each E300: January has no DIFAL, so 011's one state gets it too.
        {"E310 of an assessment of nothing",
         QStringLiteral("|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                        "0,00|0,00|0|"),
         0, "014 013 012 011"},
        {"0205 the item's previous description", QStringLiteral("|0205|Nome de dezembro|..."), 0, "014"},
        {"E112 the adjustment's process", QStringLiteral("|E112||0001234-56.2023|..."), 0, "014"},
        {"E113 the adjustment's documents", QStringLiteral("|E113|1|55|1||1501|10012023|..."), 0, "014"},
        {"C100 an exit's freight by the sender (1) as 2",
         QStringLiteral("|C100|1|0|17|55|00|1|1001|...|4368,84|2|..."), 0, "011"},
        {"C100 an exit's freight by the sender as stored",
         QStringLiteral("|C100|1|0|17|55|00|1|1001|...|4368,84|1|..."), 0, "014 013 012"},
        {"C100 an exit's freight by the recipient (0) as 1",
         QStringLiteral("|C100|1|0|22|55|00|1|1002|...|3432,78|1|..."), 0, "011"},
        {"C100 an exit's freight by the recipient as stored",
         QStringLiteral("|C100|1|0|22|55|00|1|1002|...|3432,78|0|..."), 0, "014 013 012"},
        // The demo's other exits, whose freight modality 011 codes as above.
        {"C100 the other own exits", QStringLiteral("|C100|1|0|..."), 0, "014 013 012 011"},
        // Named by a returned entry too: 014 and 013 write it twice under that note, 012 and 011 once (below).
        {"C113 a complement entry's other note of the settlement",
         QStringLiteral("|C113|0|1|1|55|1||100001|12012023|..."), 0, "014 013 012 011"},
        {"C170 ending with VL_ABAT_NT", QStringLiteral("|C170|..."), 38, "014 013"},
        {"C170 ending with COD_CTA", QStringLiteral("|C170|..."), 37, "012 011"},
        {"C191 the FCP under C190", QStringLiteral("|C191|..."), 0, "014 013"},
        {"C500 with the electronic document's fields", QStringLiteral("|C500|..."), 33, "014"},
        {"C500 ending after COD_GRUPO_TENSAO", QStringLiteral("|C500|..."), 27, "013 012 011"},
        {"D100 with the municipalities", QStringLiteral("|D100|..."), 25, "014 013 012"},
        {"D100 ending with COD_CTA", QStringLiteral("|D100|..."), 23, "011"},
        {"G130 with NUM_DA", QStringLiteral("|G130|..."), 9, "014"},
        {"G130 without NUM_DA", QStringLiteral("|G130|..."), 8, "013 012 011"},
        {"G140 with quantity, unit and credits", QStringLiteral("|G140|..."), 9, "014"},
        {"G140 naming the item alone", QStringLiteral("|G140|..."), 3, "013 012 011"},
        {"K220 with the destination quantity", QStringLiteral("|K220|..."), 6, "014 013 012"},
        {"K220 with one quantity", QStringLiteral("|K220|..."), 5, "011"},
        {"1010 with IND_REST_RESSARC_COMPL_ICMS", QStringLiteral("|1010|..."), 14, "014"},
        {"1010 ending with IND_GIAF4", QStringLiteral("|1010|..."), 13, "013"},
        {"1010 ending with IND_AER", QStringLiteral("|1010|..."), 10, "012 011"},
        {"1600 the receipt without an operator of its own counted through its tariff",
         linha({"1600", "902", "252", "89,9"}), 0, "014 013"},
        {"1600 the receipts of their own operator alone", linha({"1600", "902", "192", "89,9"}), 0,
         "012 011"},
    };
    const auto casaEsperada = [](const QString& l, const Esperada& e) {
        return casa(l, e.linha) && (e.campos == 0 || l.count(QLatin1Char('|')) - 1 == e.campos);
    };
    for (const Esperada& e : esperadas) {
        SCOPED_TRACE(e.nome);
        for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
            const bool tem = std::any_of(it.value().cbegin(), it.value().cend(),
                                         [&](const QString& l) { return casaEsperada(l, e); });
            EXPECT_EQ(tem, QString::fromLatin1(e.em).split(QLatin1Char(' ')).contains(it.key()))
                << it.key().toStdString() << ": " << e.linha.toStdString();
        }
    }
    const auto ehC113DoAcerto = [](const QString& l) { return l.startsWith(QLatin1String("|C113|0|1|1|55|1||100001|")); };
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        EXPECT_EQ(std::count_if(it.value().cbegin(), it.value().cend(), ehC113DoAcerto), it.key().toInt() >= 13 ? 2 : 1)
            << it.key().toStdString() << ": C113 of the settlement's other note";
    const QStringList contagens = {"0990", "B990", "C990", "D990", "E990", "G990", "H990", "K990", "1990", "9900",
                                   "9990", "9999"};
    const auto semEsperadas = [&](QStringList linhas) {
        linhas.removeIf([&](const QString& l) {
            return contagens.contains(l.section(QLatin1Char('|'), 1, 1)) ||
                   std::any_of(std::begin(esperadas), std::end(esperadas),
                               [&](const Esperada& e) { return casaEsperada(l, e); });
        });
        return linhas;
    };
    const QStringList base = semEsperadas(arquivos.value(QStringLiteral("014")));
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QStringList outro = semEsperadas(it.value());
        EXPECT_EQ(menos(outro, base), QStringList());
        EXPECT_EQ(menos(base, outro), QStringList());
    }
}

// February's entries with a rate differential: 014 puts it in the C197 field the company chose, among the
// special debits with its E116 obligation when that is VL_ICMS; 013 puts it in VL_OUTROS, outside the special
// debits and without an obligation; 012 in VL_ICMS whatever the company chose. Each file adds up in block E.
TEST_F(LeiautesEFD, TheEntriesRateDifferentialGoesWhereEachLayoutPutsIt) {
    struct Caso {
        const efd::Leiaute& leiaute;
        const char* escolhaDaEmpresa;
        bool emVlIcms;
    } const casos[] = {{efd::leiaute014(), "I", true}, {efd::leiaute013(), "I", false}, {efd::leiaute012(), "O", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        sql(QStringLiteral("UPDATE korva_fis.empresa SET cons_dif_aliquota_c197 = '%1' WHERE codigo_empresa = 1")
                .arg(QLatin1String(c.escolhaDaEmpresa)));
        const Resultado r = gera(2, caminho(QStringLiteral("difal%1.txt").arg(c.leiaute.codigo)), false, &c.leiaute);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(c.leiaute.codigo)), QStringList());
        const QStringList l = linhas(r.arquivo);
        int difal = 0;
        for (const QString& c197 : doRegistro(l, QStringLiteral("C197"))) {
            const QStringList f = c197.split(QLatin1Char('|'));
            if (f[2].mid(2, 2) != QLatin1String("70"))
                continue;
            ++difal;
            const QString valor = c.emVlIcms ? f[7] : f[8];
            EXPECT_NE(valor, QLatin1String("0,00")) << c197.toStdString();
            EXPECT_EQ(c.emVlIcms ? f[8] : f[7], QLatin1String("0,00")) << c197.toStdString();
        }
        EXPECT_GT(difal, 0);
        const QStringList e116 = doRegistro(l, QStringLiteral("E116"));
        EXPECT_EQ(std::any_of(e116.cbegin(), e116.cend(),
                              [](const QString& x) { return x.contains(QLatin1String("|Diferencial de Aliquota|")); }),
                  c.emVlIcms);
    }
}

// January with a FEEF debit and a FUNDERSUL entry (its history of another kind, left out of the EFD, which
// these layouts do not ask) besides the demo's typed debit of 500,00: where each layout declares them in E110,
// E111 and E116.
TEST_F(LeiautesEFD, TheFundsEntriesGoWhereEachOlderLayoutPutsThem) {
    sql(QStringLiteral(
        "INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) "
        "VALUES (9401, 'Contribuição ao FUNDERSUL', 'T', 0, 0, 0);"
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, observacao, valor, "
        "codigo_ajuste, origem, automatico, data_vencimento) VALUES "
        "(1, 9, 'FEEF apurado em janeiro', 77.70, 'SP050001', 'F', 1, NULL), "
        "(1, 9401, 'FUNDERSUL de janeiro', 33.30, 'MS090001', 'U', 1, DATE '2023-02-10')"));
    const QString feefPeloHistorico = QStringLiteral("|E111|SP050001|Outros débitos - ST retida em operações com substituído|77,7|");
    struct Caso {
        const efd::Leiaute& leiaute;
        const char* totalAjustesDebito; // E110 VL_TOT_AJ_DEBITOS
        const char* debitosEspeciais;   // E110 DEB_ESP
        QStringList e111;               // E111 lines of the funds
        QStringList e116;               // E116 lines of the funds (COD_OR, VL_OR, DT_VCTO, COD_REC)
    } const casos[] = {
        {efd::leiaute013(), "500,00", "111,00", {QStringLiteral("|E111|SP050001|FEEF apurado em janeiro|77,7|")},
         {QStringLiteral("090|77,7|05022023|9800"), QStringLiteral("090|33,3|10022023|910")}},
        {efd::leiaute012(), "500,00", "77,70",
         {QStringLiteral("|E111|SP050001|FEEF apurado em janeiro|77,7|"),
          QStringLiteral("|E111|MS090001|Contribuição ao FUNDERSUL|33,3|")},
         {QStringLiteral("090|77,7|05022023|9800")}},
        {efd::leiaute011(), "577,70", "0,00",
         {feefPeloHistorico, QStringLiteral("|E111|MS090001|Contribuição ao FUNDERSUL|33,3|")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        const Resultado r = gera(1, caminho(QStringLiteral("fundos%1.txt").arg(c.leiaute.codigo)), false, &c.leiaute);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        const QStringList l = linhas(r.arquivo);
        const QStringList e110 = doRegistro(l, QStringLiteral("E110"));
        ASSERT_EQ(e110.size(), 1);
        const QStringList f = e110.first().split(QLatin1Char('|'));
        EXPECT_EQ(f[3], QLatin1String("0,00")) << e110.first().toStdString();
        EXPECT_EQ(f[4], QLatin1String(c.totalAjustesDebito)) << e110.first().toStdString();
        EXPECT_EQ(f[7], QLatin1String("0,00")) << e110.first().toStdString();
        EXPECT_EQ(f[15], QLatin1String(c.debitosEspeciais)) << e110.first().toStdString();
        QStringList e111 = doRegistro(l, QStringLiteral("E111"));
        e111.removeIf([](const QString& x) { return !x.startsWith(QLatin1String("|E111|SP05")) && !x.startsWith(QLatin1String("|E111|MS")); });
        EXPECT_EQ(e111, c.e111);
        QStringList e116;
        for (const QString& x : doRegistro(l, QStringLiteral("E116")))
            if (x.section(QLatin1Char('|'), 5, 5) == QLatin1String("9800") || x.section(QLatin1Char('|'), 5, 5) == QLatin1String("910"))
                e116 << x.section(QLatin1Char('|'), 2, 5);
        EXPECT_EQ(e116, c.e116);
    }
}

// The demo's fund entries, each year run as the layout of its year on the periods of the companies of the funds'
// states: the Mato Grosso company's FEEF deposit of January (an ordinary other debit of the assessment before
// 2018, whose files have no special debit of the fund; the fund's own entry from 2018 on) and the Mato Grosso
// do Sul company's FUNDERSUL contribution (of January, but in 2019, when it is the contribution of the March
// exits that 013 declares note by note in C197 and counts among the special debits); both companies from 011
// to 017 (the FEEF debit among the E111 lines also where the state declares it in E115 too). Every file passes the checker with its
// arithmetic; the table says where each layout declares the fund.
struct FundosDoAno {
    int ano;
    const efd::Leiaute& (*leiaute)();
    int periodo;                    // 2101: January of company 22 (MT); 2001 and 2003: January and March of 21 (MS)
    const char* totalAjustesDebito; // E110 VL_TOT_AJ_DEBITOS
    QStringList e111;               // E111 lines of the fund
    QStringList e116;               // E116 of the fund: COD_OR, VL_OR, DT_VCTO, COD_REC
    QStringList c197;               // C197 of the fund: COD_AJ, VL_ICMS, VL_OUTROS, each once
};

void PrintTo(const FundosDoAno& f, std::ostream* os) {
    *os << f.ano << " " << f.periodo;
}

class FundosDaDemo : public EfdTest, public ::testing::WithParamInterface<FundosDoAno> {
protected:
    void SetUp() override {
        erpdb::generateDemo(testDb.admin(), 40, GetParam().ano);
        testDb.grantCompanies({1, 2, 21, 22});
        EfdTest::SetUp();
    }
};

TEST_P(FundosDaDemo, TheFundOfTheStatesCompanyAsTheLayoutOfItsYearDeclaresItPassesTheChecker) {
    const FundosDoAno& c = GetParam();
    const efd::Leiaute& leiaute = c.leiaute();
    const Resultado r = gera(c.periodo, caminho(QStringLiteral("fundo%1.txt").arg(c.periodo)), false, &leiaute);
    ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(r.arquivo.startsWith("|0000|" + leiaute.codigo.toLatin1() + "|"));
    EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(leiaute.codigo)), QStringList());
    const QStringList l = linhas(r.arquivo);
    const QStringList e110 = doRegistro(l, QStringLiteral("E110"));
    ASSERT_EQ(e110.size(), 1);
    EXPECT_EQ(e110.first().section(QLatin1Char('|'), 4, 4), QLatin1String(c.totalAjustesDebito)) << e110.first().toStdString();
    QStringList e111 = doRegistro(l, QStringLiteral("E111"));
    e111.removeIf([](const QString& x) {
        return !x.startsWith(QLatin1String("|E111|MT0")) && !x.startsWith(QLatin1String("|E111|MS09"));
    });
    EXPECT_EQ(e111, c.e111);
    QStringList e116;
    for (const QString& x : doRegistro(l, QStringLiteral("E116"))) {
        const QString receita = x.section(QLatin1Char('|'), 5, 5);
        if (receita == QLatin1String("9800") || receita == QLatin1String("910"))
            e116 << x.section(QLatin1Char('|'), 2, 5);
    }
    EXPECT_EQ(e116, c.e116);
    // The fund's document adjustments by code, VL_ICMS and VL_OUTROS (one line per exit note and item).
    QStringList c197;
    for (const QString& x : doRegistro(l, QStringLiteral("C197")))
        if (x.startsWith(QLatin1String("|C197|MS70000002|")))
            c197 << x.section(QLatin1Char('|'), 2, 2) + QLatin1Char('|') + x.section(QLatin1Char('|'), 7, 8);
    c197.removeDuplicates();
    EXPECT_EQ(c197, c.c197);
}

const QString feefMt = QStringLiteral("|E111|MT050001|FEEF apurado em janeiro|64,8|");
const QString fundersulMs = QStringLiteral("|E111|MS090001|Contribuição ao FUNDERSUL|41,2|");

INSTANTIATE_TEST_SUITE_P(
    DemoDoAno, FundosDaDemo,
    ::testing::Values(
        FundosDoAno{2017, efd::leiaute011, 2101, "64,80",
                    {QStringLiteral("|E111|MT000001|Outros débitos - depósito ao FEEF|64,8|")}, {}, {}},
        FundosDoAno{2017, efd::leiaute011, 2001, "0,00", {fundersulMs}, {}, {}},
        FundosDoAno{2018, efd::leiaute012, 2101, "0,00", {feefMt}, {QStringLiteral("090|64,8|05022018|9800")}, {}},
        FundosDoAno{2018, efd::leiaute012, 2001, "0,00", {fundersulMs}, {}, {}},
        FundosDoAno{2019, efd::leiaute013, 2101, "0,00", {feefMt}, {QStringLiteral("090|64,8|05022019|9800")}, {}},
        FundosDoAno{2019, efd::leiaute013, 2001, "0,00", {}, {}, {}},
        FundosDoAno{2019, efd::leiaute013, 2003, "0,00", {}, {QStringLiteral("090|2,8|10042019|910")},
                    {QStringLiteral("MS70000002|0,40|0,00")}},
        FundosDoAno{2020, efd::leiaute014, 2101, "0,00", {feefMt}, {QStringLiteral("090|64,8|05022020|9800")}, {}},
        FundosDoAno{2020, efd::leiaute014, 2001, "0,00", {}, {}, {}},
        FundosDoAno{2021, efd::leiaute015, 2101, "0,00", {feefMt}, {QStringLiteral("090|64,8|05022021|9800")}, {}},
        FundosDoAno{2021, efd::leiaute015, 2001, "0,00", {}, {}, {}},
        FundosDoAno{2022, efd::leiaute016, 2101, "0,00", {feefMt}, {QStringLiteral("090|64,8|05022022|9800")}, {}},
        FundosDoAno{2022, efd::leiaute016, 2001, "0,00", {}, {}, {}},
        FundosDoAno{2023, efd::leiaute017, 2101, "0,00", {feefMt}, {QStringLiteral("090|64,8|05022023|9800")}, {}},
        FundosDoAno{2023, efd::leiaute017, 2001, "0,00", {}, {}, {}}),
    [](const ::testing::TestParamInfo<FundosDoAno>& info) {
        return std::string("Ano") + std::to_string(info.param.ano) + "_Periodo" + std::to_string(info.param.periodo);
    });

// March's two CT-e (model 57), one cancelled, the one in force with its service from another city to another:
// 014 writes the service's cities for the CT-e in force and none for the cancelled one; 013 and 012 each
// document's own, from the company's city to the customer's, whatever its situation; 011 neither, nor an
// account. The merged read writes what the read per document writes; the files pass the checker (011's of this
// year's 12-digit declaration numbers aside, which its 11-digit NRO_DE cannot hold). The carrier's CT-e of
// freight on purchases, whose two items carry two accounts, is one D100 line in each: with the greater
// account up to 012, none in 011.
TEST_F(LeiautesEFD, TheTransportDocumentsMunicipalitiesAsEachOlderLayoutWritesThem) {
    sql(QStringLiteral("UPDATE korva_fis.cte SET id_cidade_inicio_prestacao = (SELECT max(id_cidade) FROM korva_fin.cidade), "
                       "id_cidade_fim_prestacao = (SELECT max(id_cidade) FROM korva_fin.cidade)"));
    const QString empresa = valor(QStringLiteral(
        "SELECT lpad(CAST(c.codigo_municipio_ibge AS varchar), 7, '0') FROM korva_fis.empresa e "
        "JOIN korva_fin.cep p ON p.cep = e.cep JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade "
        "WHERE e.codigo_empresa = 1"));
    // COD_SIT and the customer's city of each CT-e, by NUM_DOC.
    QMap<QString, QStringList> ctes;
    db::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT CAST(nf.numero_documento AS varchar), CASE nf.situacao WHEN 'C' THEN '02' ELSE '00' END, "
        "lpad(CAST(nf.codigo_municipio_dest AS varchar), 7, '0') FROM korva_nfe.nota_fiscal nf "
        "WHERE nf.codigo_empresa = 1 AND nf.categoria = 11 AND nf.tipo_documento = 1 "
        "AND EXTRACT(MONTH FROM nf.data_emissao) = 3"));
    for (q.open(); !q.eof(); q.next())
        ctes.insert(q.field(0).asString(), {q.field(1).asString(), q.field(2).asString()});
    ASSERT_EQ(ctes.size(), 2);
    for (const efd::Leiaute* l : {&efd::leiaute014(), &efd::leiaute013(), &efd::leiaute012(), &efd::leiaute011()}) {
        SCOPED_TRACE(l->codigo.toStdString());
        const bool de011 = l->codigo == QLatin1String("011");
        const Resultado r = gera(3, caminho(QStringLiteral("cte%1.txt").arg(l->codigo)), false, l);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        if (!de011) {
            EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(l->codigo)), QStringList());
        }
        EXPECT_EQ(gera(3, caminho(QStringLiteral("cte%1_por_pai.txt").arg(l->codigo)), true, l).arquivo, r.arquivo);
        int vistos = 0;
        QStringList contasDoFrete;
        for (const QString& d100 : doRegistro(linhas(r.arquivo), QStringLiteral("D100"))) {
            const QStringList f = d100.split(QLatin1Char('|'));
            if (f[2] == QLatin1String("0") && f[5] == QLatin1String("57") && f[9] == QLatin1String("330001"))
                contasDoFrete << f[23];
            if (f[5] != QLatin1String("57") || !ctes.contains(f[9]))
                continue;
            ++vistos;
            const QStringList& cte = ctes[f[9]];
            const bool cancelado = cte[0] == QLatin1String("02");
            ASSERT_EQ(f[6], cte[0]) << d100.toStdString();
            if (de011) {
                ASSERT_EQ(f.size(), 25) << d100.toStdString();
                EXPECT_EQ(f[23], QString()) << d100.toStdString();
                continue;
            }
            ASSERT_EQ(f.size(), 27) << d100.toStdString();
            const QStringList municipios = f.mid(24, 2);
            if (l->codigo != QLatin1String("014")) {
                EXPECT_EQ(municipios, QStringList({empresa, cte[1]})) << d100.toStdString();
            } else if (cancelado) {
                EXPECT_EQ(municipios, QStringList({QString(), QString()})) << d100.toStdString();
            } else {
                EXPECT_NE(municipios, QStringList({empresa, cte[1]})) << d100.toStdString();
            }
        }
        EXPECT_EQ(vistos, 2);
        EXPECT_EQ(contasDoFrete, QStringList(de011 ? QString() : QStringLiteral("4.2.03.004")));
    }
}

// C170's PIS and COFINS of a value with more decimals than the field, an entry and an exit item: 017 and 016
// round every amount, 015 truncates them, 014 rounds an entry item's PIS and COFINS alone.
TEST_F(LeiautesEFD, C170RoundsPisAndCofinsAsEachLayoutDoes) {
    for (const char* comando :
         {"DROP TABLE IF EXISTS pg_temp.efd_itens_c_periodo",
          "CREATE TEMP TABLE efd_itens_c_periodo AS SELECT * FROM korva_fis.efd_itens_c(NULL, NULL, NULL, NULL) "
          "WITH NO DATA",
          "INSERT INTO pg_temp.efd_itens_c_periodo (tipo_documento, id_nota_fiscal, id_item_nota, numero_item, cod_sit, "
          "geraregistroitem, quantidade, valor_pis, valor_cofins, registro_efd) VALUES "
          "(0, 1, 1, 1, '00', 1, 1, 0.125, 0.575, 'C100'), (1, 2, 2, 1, '00', 1, 1, 0.125, 0.575, 'C100')"}) {
        db::Query prepara;
        prepara.sql().setText(QLatin1String(comando));
        prepara.execSql();
    }
    struct Caso {
        const efd::Leiaute& leiaute;
        QStringList entrada, saida; // VL_PIS and VL_COFINS
    } const casos[] = {
        {efd::leiaute017(), {"0,13", "0,58"}, {"0,13", "0,58"}},
        {efd::leiaute016(), {"0,13", "0,58"}, {"0,13", "0,58"}},
        {efd::leiaute015(), {"0,12", "0,57"}, {"0,12", "0,57"}},
        {efd::leiaute014(), {"0,13", "0,58"}, {"0,12", "0,57"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        db::Query q;
        q.sql().setText(c.leiaute.registro(QStringLiteral("C170"))->sql);
        HabilitaBlocosSQL(q, {QStringLiteral("PAI")}, false);
        efd::ligaConstantes(q, c.leiaute);
        q.open();
        QMap<int, QStringList> valores;
        for (; !q.eof(); q.next())
            valores.insert(q.fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value().toInt(),
                           {q.fieldByName(QStringLiteral("VL_PIS")).asString(),
                            q.fieldByName(QStringLiteral("VL_COFINS")).asString()});
        EXPECT_EQ(valores.value(1), c.entrada);
        EXPECT_EQ(valores.value(2), c.saida);
    }
}

// An extemporaneous exit (COD_SIT 08): 013 writes its values, 012 and older leave the fields from DT_E_S on
// blank while the participant and the date stay.
TEST_F(LeiautesEFD, AnExtemporaneousDocumentKeepsItsValuesUntil013) {
    for (const char* comando :
         {"DROP TABLE IF EXISTS pg_temp.efd_itens_c_periodo",
          "CREATE TEMP TABLE efd_itens_c_periodo AS SELECT * FROM korva_fis.efd_itens_c(NULL, NULL, NULL, NULL) "
          "WITH NO DATA",
          "INSERT INTO pg_temp.efd_itens_c_periodo (tipo_documento, emitente, id_nota_fiscal, id_item_nota, numero_item, "
          "cod_sit, cod_part, modelo, serie, documento, data_emissao, data_e_s, valor_total, total_item, "
          "modalidade_frete, geraregistroitem, quantidade, registro_efd) VALUES "
          "(1, 0, 1, 1, 1, '08', '77', '55', '1', 5, DATE '2023-01-10', DATE '2023-01-10', 100, 100, 0, 1, 1, "
          "'C100')"}) {
        db::Query prepara;
        prepara.sql().setText(QLatin1String(comando));
        prepara.execSql();
    }
    struct Caso {
        const efd::Leiaute& leiaute;
        const char* vlDoc;
    } const casos[] = {{efd::leiaute013(), "100,00"}, {efd::leiaute012(), " "}, {efd::leiaute011(), " "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        db::Query q;
        q.sql().setText(c.leiaute.registro(QStringLiteral("C100"))->sql);
        efd::ligaConstantes(q, c.leiaute);
        q.paramByName(QStringLiteral("data_inicial")).setValue(QDate(2023, 1, 1));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.fieldByName(QStringLiteral("COD_PART")).asString(), QStringLiteral("77"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("DT_DOC")).asString(), QStringLiteral("10012023"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("VL_DOC")).asString(), QLatin1String(c.vlDoc));
        EXPECT_EQ(q.fieldByName(QStringLiteral("DT_E_S")).asString(),
                  QLatin1String(QByteArrayView(c.vlDoc) == " " ? " " : "10012023"));
    }
}

// February's export of declaration type 1, declared under a number with a dash and shipped in a container of
// an indirect export: 012 and the newer layouts write the number as stored, 011 (whose NRO_DE is a number) its
// digits; 014 declares the indirect export and no RE for that declaration type, 013 and older declare every
// export as direct, with its RE number and date.
TEST_F(LeiautesEFD, The1100DeclarationAndRegistrationAsEachLayoutWritesThem) {
    sql(QStringLiteral("UPDATE korva_ven.invoice SET numero_declaracao_exp = '2300051201-5';"
                       "UPDATE korva_ven.container SET exportacao_indireta = 1"));
    const QString re = valor(QStringLiteral("SELECT concat(substr(korva.so_numero(numero_re), 1, 12), '|', "
                                            "to_char(data_bl, 'DDMMYYYY')) FROM korva_ven.invoice WHERE "
                                            "data_bl BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'"));
    ASSERT_EQ(re.size(), 21) << re.toStdString();
    struct Caso {
        const efd::Leiaute& leiaute;
        const char* nroDe;
        const char* natExp;
        QString nroReDtRe;
    } const casos[] = {{efd::leiaute014(), "2300051201-5", "1", QStringLiteral(" | ")},
                       {efd::leiaute013(), "2300051201-5", "0", re},
                       {efd::leiaute012(), "2300051201-5", "0", re},
                       {efd::leiaute011(), "23000512015", "0", re}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        db::Query q;
        q.sql().setText(c.leiaute.registro(QStringLiteral("1100"))->sql);
        efd::ligaConstantes(q, c.leiaute);
        const QList<QPair<const char*, QVariant>> valores = {{"codigo_empresa", 1},
                                                             {"data_inicial", QDate(2023, 2, 1)},
                                                             {"data_final", QDate(2023, 2, 28)},
                                                             {"id_apuracao_icms", 2}};
        for (const auto& [nome, v] : valores)
            if (db::Param* p = q.params().find(QLatin1String(nome)))
                p->setValue(v);
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.fieldByName(QStringLiteral("NRO_DE")).asString(), QLatin1String(c.nroDe));
        EXPECT_EQ(q.fieldByName(QStringLiteral("NAT_EXP")).asString(), QLatin1String(c.natExp));
        EXPECT_EQ(q.fieldByName(QStringLiteral("NRO_RE")).asString() + QLatin1Char('|') +
                      q.fieldByName(QStringLiteral("DT_RE")).asString(),
                  c.nroReDtRe);
    }
    // The 1105 lines of February's exports, once one of their notes is cancelled: 014 leaves its lines out (the
    // period does not ask for cancelled notes), 013 and older list the notes whatever their situation.
    const auto linhas1105 = [](const efd::Leiaute& l) {
        db::Query q;
        q.sql().setText(l.registro(QStringLiteral("1105"))->sql);
        HabilitaBlocosSQL(q, {QStringLiteral("PAI")}, false);
        efd::ligaConstantes(q, l);
        q.params().find(QStringLiteral("codigo_empresa"))->setValue(1);
        q.params().find(QStringLiteral("id_apuracao_icms"))->setValue(2);
        q.open();
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        return n;
    };
    const int todas = linhas1105(efd::leiaute014());
    ASSERT_GT(todas, 1);
    sql(QStringLiteral("UPDATE korva_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal = (SELECT min(ns.id_nota_fiscal) "
                       "FROM korva_ven.container c JOIN korva_mat.nota_saida ns ON ns.sequencial_pedido = c.sequencial_pedido "
                       "JOIN korva_ven.invoice i ON i.id_invoice = c.id_invoice "
                       "WHERE i.data_bl BETWEEN DATE '2023-02-01' AND DATE '2023-02-28')"));
    EXPECT_LT(linhas1105(efd::leiaute014()), todas);
    for (const efd::Leiaute* l : {&efd::leiaute013(), &efd::leiaute012(), &efd::leiaute011()})
        EXPECT_EQ(linhas1105(*l), todas) << l->codigo.toStdString();
}

// Block H at the weighted average cost: 015 counts the company's own stores at its own cost; 016 and 017 the
// stores of its group, each at its company's cost (the flour costs more in the second company), the line taking
// the greatest.
TEST_F(LeiautesEFD, TheInventoryTakesTheStoresOfTheLayoutsScopeEachAtItsCompanysCost) {
    const QString custo = QStringLiteral("SELECT korva.fmt_decimal(round(max(korva_mat.custo_medio(1, DATE '2023-01-31', e)), 6), "
                                         "6, ',', true) FROM unnest(ARRAY[%1]) e");
    ASSERT_NE(valor(custo.arg(1)), valor(custo.arg(2)));
    const QString estoque = QStringLiteral(
        "SELECT korva.fmt_decimal(sum(korva_mat.estoque_atual_almoxarifado(1, a.codigo_almoxarifado, DATE '2023-01-31')), "
        "3, ',', true) FROM korva_mat.almoxarifado a WHERE COALESCE(a.terceiros, 0) = 0 AND a.codigo_empresa IN (%1)");
    struct Caso {
        const efd::Leiaute& leiaute;
        const char* empresas;
    } const casos[] = {{efd::leiaute015(), "1"}, {efd::leiaute016(), "1, 2"}, {efd::leiaute017(), "1, 2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        const QStringList l = geraConferido(c.leiaute, comInventario(QDate(2023, 1, 31)));
        QStringList farinha;
        for (const QString& h010 : doRegistro(l, QStringLiteral("H010")))
            if (h010.startsWith(QLatin1String("|H010|M1|")) && h010.section(QLatin1Char('|'), 7, 7) == QLatin1String("0"))
                farinha << h010.section(QLatin1Char('|'), 0, 5) + QLatin1Char('|');
        EXPECT_EQ(farinha, QStringList(QStringLiteral("|H010|M1|KG|%1|%2|")
                                           .arg(valor(estoque.arg(QLatin1String(c.empresas))),
                                                valor(custo.arg(QLatin1String(c.empresas))))));
    }
}

// E116's DIFAL obligation of February: 015 reads the entry category's adjustment code alone and writes its fixed
// revenue code "11410"; 016 and 017 read the item's own code first, so an item whose own code is no DIFAL code
// stays out, and take the company's revenue code.
TEST_F(LeiautesEFD, TheDifalObligationOf015ReadsTheCategorysCodeAlone) {
    const QString item = QStringLiteral(
        "(SELECT min(id_item_nota) FROM korva_fis.v_efd_difal_entrada WHERE codigo_empresa = 1 AND "
        "codigo_ajuste_categoria LIKE '__70%' AND data_saida_entrada BETWEEN DATE '2023-02-01' AND DATE '2023-02-28')");
    const double valorItem = valor(QStringLiteral("SELECT valor FROM korva_fis.v_efd_difal_entrada WHERE id_item_nota = ") + item).toDouble();
    ASSERT_GT(valorItem, 0);
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET cod_ajuste_difal = 'SP10090001' WHERE id_item_nota = %1;"
                       "UPDATE korva_fis.empresa SET gera_registro_e116_difal = 1 WHERE codigo_empresa = 1")
            .arg(item));
    const QString receita = valor(QStringLiteral("SELECT codigo_receita_difal FROM korva_fis.parametro_livros WHERE codigo_empresa = 1"));
    ASSERT_FALSE(receita.isEmpty());
    struct Caso {
        const efd::Leiaute& leiaute;
        QString codigoReceita;
        bool comItem;
    } const casos[] = {{efd::leiaute015(), QStringLiteral("11410"), true},
                       {efd::leiaute016(), receita, false},
                       {efd::leiaute017(), receita, false}};
    // E116 declares the DIFAL that E110 counts among its special debits (its control column): 015's file of the
    // company alone reads the run's items of the month.
    db::Query itens;
    itens.sql().setText(QStringLiteral("SELECT korva_fis.efd_le_notas_periodo(1, DATE '2023-02-01', DATE '2023-02-28', 0)"));
    itens.open();
    QMap<bool, double> totais;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.codigo.toStdString());
        const auto abre = [&c](db::Query& q, const QString& codigo) {
            q.sql().setText(c.leiaute.registro(codigo)->sql);
            q.paramByName(QStringLiteral("id_apuracao_icms")).setValue(2);
            for (const char* constante : {"versao_leiaute", "consolidar"})
                q.paramByName(QLatin1String(constante)).setValue(c.leiaute.constantes.value(QLatin1String(constante)));
        };
        db::Query e110;
        abre(e110, QStringLiteral("E110"));
        e110.open();
        db::Query q;
        abre(q, QStringLiteral("E116"));
        q.paramByName(QStringLiteral("deb_esp_difal")).setValue(e110.fieldByName(QStringLiteral("DEB_ESP_DIFAL")).value());
        q.open();
        int difal = 0;
        for (; !q.eof(); q.next()) {
            if (q.fieldByName(QStringLiteral("TXT_COMPL")).asString() != QLatin1String("Diferencial de Aliquota"))
                continue;
            ++difal;
            EXPECT_EQ(q.fieldByName(QStringLiteral("COD_REC")).asString(), c.codigoReceita);
            const double total = q.fieldByName(QStringLiteral("VL_OR")).value().toDouble();
            if (totais.contains(c.comItem)) {
                EXPECT_DOUBLE_EQ(total, totais.value(c.comItem));
            }
            totais.insert(c.comItem, total);
        }
        EXPECT_EQ(difal, 1);
    }
    EXPECT_NEAR(totais.value(true) - totais.value(false), valorItem, 0.001);
}

} // namespace
