// Block 0 on small fixtures over the demo: the CIAP assets with their accounts and cost centres, and the
// document items the block's selections share.
#include "tests/efd/EfdFixture.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "routines/Rotinas.h"

#include <QRegularExpression>

#include <iterator>

namespace {

QStringList linhasDe(const QStringList& linhas, const QStringList& registros) {
    QStringList r;
    for (const QString& l : linhas)
        if (registros.contains(l.section(QLatin1Char('|'), 1, 1)))
            r << l;
    return r;
}

// In place of the demo's assets: a component asset with a January instalment, aggregated to a principal whose
// own instalments fall in February; an asset written off before January; the category's acquisition account
// and two cost objects, one of them inactive.
TEST_F(EfdTest, CiapAssetsAreDeclaredWithTheirAccountsAndEveryCostCentreTheyName) {
    sql(QStringLiteral(
        "DELETE FROM korva_fis.bem;"
        "INSERT INTO korva_ger.objeto_custo (codigo_objeto_custo, descricao, data_criacao, ativo) VALUES "
        "('CC-PROD', 'Produção', DATE '2022-05-01', 1), ('CC-ADM', 'Administração', NULL, 0);"
        "INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, "
        "codigo_objeto_custo, observacao_local, vida_util, data_aquisicao, data_baixa) VALUES "
        "(9101, 1, 'EMPILHADEIRA-ELETRICA-01', 'Empilhadeira elétrica', 1, 'CC-PROD', 'Galpão 2', 10, "
        "DATE '2022-06-10', NULL), "
        "(9102, 2, 'BATERIA-01', 'Bateria de tração', 1, 'CC-ADM', NULL, 5, DATE '2022-06-10', NULL), "
        "(9103, 1, 'PRENSA-01', 'Prensa baixada', 1, 'CC-PROD', NULL, 10, DATE '2020-01-10', DATE '2022-12-01');"
        "INSERT INTO korva_fis.bem_agregado (id_bem, id_agregado) VALUES (9101, 9102);"
        "INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia) VALUES "
        "(9101, 9, 10, DATE '2023-02-28'), (9102, 8, 5, DATE '2023-01-31'), (9103, 37, 7, DATE '2023-01-31')"));
    const Resultado r = gera(1, caminho());
    ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    const QStringList l = linhas(r.arquivo);
    EXPECT_EQ(linhasDe(l, {"0300", "0305", "0500", "0600"}),
              QStringList({"|0300|BATERIA-01|2|Bateria de tração|EMPILHADEIRA-EL|1.2.03.001|48|",
                           "|0305|CC-ADM|.|60|",
                           "|0300|EMPILHADEIRA-EL|1|Empilhadeira elétrica||1.2.03.001|48|",
                           "|0305|CC-PROD|Galpão 2|120|",
                           "|0500|01012020|01|A|4|1.2.03.001|Maquinaseequipamentos|",
                           "|0600|31012023|CC-ADM|Administração|",
                           "|0600|01052022|CC-PROD|Produção|"}));
    QStringList problemas = verificaArquivoEFD(r.arquivo, LayoutEFD::carrega("017"));
    problemas.removeIf([](const QString& p) { return p.contains(QLatin1String("do bloco 1 com 0 linhas de dados")); });
    EXPECT_EQ(problemas, QStringList());
    // The 9900 lines count them.
    for (const char* registro : {"|9900|0300|2|", "|9900|0305|2|", "|9900|0500|1|", "|9900|0600|2|"})
        EXPECT_TRUE(l.contains(QString::fromLatin1(registro))) << registro;

    // March has no instalment: none of these records, and no 9900 line for them.
    const QStringList marco = linhas(gera(3, caminho(QStringLiteral("marco.txt"))).arquivo);
    EXPECT_EQ(linhasDe(marco, {"0300", "0305", "0500", "0600"}), QStringList());
    EXPECT_FALSE(std::any_of(marco.begin(), marco.end(),
                             [](const QString& linha) { return linha.startsWith(QLatin1String("|9900|0300|")); }));
}

// The period's document items of both directions, as block 0 selects them from the one view: entries of
// C100, C400, C500, D500 by entry date, exits of C100, C400, C500, D100, D500 by issue date, in force and
// generating item records.
TEST_F(EfdTest, TheDocumentItemsOfAPeriodAreTheBooksItemRecordsOfBothDirections) {
    const QString esperado = QStringLiteral(
        "SELECT 'E', n.id_item_nota FROM korva_fis.v_nota_entrada_icms n WHERE n.codigo_empresa IN (1, 2) "
        "AND n.data_saida_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31' "
        "AND n.registro_efd IN ('C100', 'C400', 'C500', 'D500') AND n.cod_sit NOT IN ('02', '03', '04', '05') "
        "AND (n.geraregistroitem = 1 OR n.registro_efd = 'C400') "
        "UNION ALL SELECT 'S', n.id_item_nota FROM korva_fis.v_nota_saida_icms n WHERE n.codigo_empresa IN (1, 2) "
        "AND n.data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31' "
        "AND n.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500') AND n.cod_sit NOT IN ('02', '03', '04', '05') "
        "AND (n.geraregistroitem = 1 OR n.registro_efd = 'C400')");
    // Same rows, counted per direction, record and code, and none left over either way; the function reads the
    // period's items a run reads first.
    valor(QStringLiteral("SELECT korva_fis.efd_le_notas_periodo(1, DATE '2023-01-01', DATE '2023-01-31')"));
    const QString porFuncao = QStringLiteral(
        "SELECT operacao, registro_efd, cod_item, cfop, count(*) FROM korva_fis.efd_itens_documentos(1, "
        "DATE '2023-01-01', DATE '2023-01-31') GROUP BY 1, 2, 3, 4");
    const QString porVisoes = QStringLiteral(
        "SELECT x.op, n.registro_efd, COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)), "
        "n.cfop, count(*) FROM (%1) x (op, id) JOIN (SELECT id_item_nota, registro_efd, codigo_produto, "
        "codigo_material, cfop FROM korva_fis.v_nota_entrada_icms UNION ALL SELECT id_item_nota, registro_efd, "
        "codigo_produto, codigo_material, cfop FROM korva_fis.v_nota_saida_icms) n ON n.id_item_nota = x.id "
        "GROUP BY 1, 2, 3, 4")
                                  .arg(esperado);
    EXPECT_GT(valor(QStringLiteral("SELECT count(*) FROM (%1) a").arg(porFuncao)).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) d").arg(porFuncao, porVisoes)),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) d").arg(porVisoes, porFuncao)),
              QStringLiteral("0"));
}

// The run's items of a period, which the file's selections read instead of the books: every book item of the
// company group entered in the period or whose later of entry and issue date falls in it (an entry may be
// entered before it is issued), and nothing else.
TEST_F(EfdTest, ThePeriodsItemsAreTheBookItemsEnteredOrDatedInThePeriod) {
    struct Caso {
        const char* nome;
        const char* entrada;
        const char* emissao;
        bool noPeriodo;
    };
    const Caso casos[] = {
        {"entered and issued in the period", "2023-01-10", "2023-01-09", true},
        {"entered before the period, issued in it", "2022-12-28", "2023-01-03", true},
        {"entered in the period, issued after it", "2023-01-30", "2023-02-02", true},
        {"entered and issued before the period", "2022-12-30", "2022-12-29", false},
        {"issued in the period, entered after it", "2023-02-01", "2023-01-20", false},
    };
    // A January entry of the demo for each case.
    const QStringList notas =
        valor(QStringLiteral("SELECT string_agg(CAST(n AS varchar), ',' ORDER BY n) FROM (SELECT DISTINCT "
                             "sequencial_nota AS n FROM korva_fis.v_nota_entrada_icms WHERE codigo_empresa = 1 "
                             "AND data_saida_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31' "
                             "ORDER BY 1 LIMIT %1) x")
                  .arg(std::size(casos)))
            .split(QLatin1Char(','));
    ASSERT_EQ(notas.size(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QString& nota = notas[i];
        sql(QStringLiteral("UPDATE korva_mat.nota_entrada SET data_entrada = DATE '%1' WHERE sequencial_nota_entrada = %2")
                .arg(QLatin1String(casos[i].entrada), nota));
        sql(QStringLiteral("UPDATE korva_nfe.nota_fiscal SET data_emissao = DATE '%1' WHERE id_nota_fiscal = "
                           "(SELECT id_nota_fiscal FROM korva_mat.nota_entrada WHERE sequencial_nota_entrada = %2)")
                .arg(QLatin1String(casos[i].emissao), nota));
    }
    valor(QStringLiteral("SELECT korva_fis.efd_le_notas_periodo(1, DATE '2023-01-01', DATE '2023-01-31')"));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) > 0 FROM pg_temp.efd_notas_periodo "
                                       "WHERE operacao = 'E' AND sequencial_nota = %1")
                            .arg(notas[i])),
                  casos[i].noPeriodo ? QStringLiteral("t") : QStringLiteral("f"));
    }
    // Item for item the books' rows of the group by those dates (exits by issue date), none left over either way.
    const QString periodo = QStringLiteral(
        "SELECT 'E', id_item_nota FROM korva_fis.v_nota_entrada_icms WHERE codigo_empresa IN (1, 2) "
        "AND (data_saida_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31' "
        "OR korva_fis.efd_data_maior(data_saida_entrada, data_emissao) BETWEEN DATE '2023-01-01' AND DATE '2023-01-31') "
        "UNION ALL SELECT 'S', id_item_nota FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa IN (1, 2) "
        "AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'");
    const QString tabela = QStringLiteral("SELECT operacao, id_item_nota FROM pg_temp.efd_notas_periodo");
    EXPECT_GT(valor(QStringLiteral("SELECT count(*) FROM pg_temp.efd_notas_periodo WHERE operacao = 'S'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) d").arg(tabela, periodo)),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) d").arg(periodo, tabela)),
              QStringLiteral("0"));
}

// Where 0150's participants and 0190's units come from beyond the documents: a bank agency whose CNPJ a
// pre-scan put into key 13 (and one it did not), a consumer that is a livestock producer, the supplier of a
// CIAP asset bought outside the period, the exits carried under a CT-e starting in Mato Grosso, the inventory
// items of key 6 and the stored inventory when block H takes it.
TEST_F(EfdTest, ParticipantsAndUnitsComeFromEverySourceOfBlock0) {
    sql(QStringLiteral(
        "INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('DZ', 'Dúzia'), "
        "('PC', 'Peça'), ('CJ', 'Conjunto');"
        "INSERT INTO korva_fin.agencia (codigo_agencia, nome, cnpj, endereco, numero, bairro, cep, codigo_pais) "
        "VALUES ('0123-4', 'Banco Demonstração - Agência Paulista', '11.222.333/0001-81', 'Avenida Paulista', "
        "'1500', 'Bela Vista', '01310-100', '1058'), "
        "('0999-0', 'Banco Demonstração - Agência Centro', '11.444.777/0001-61', 'Rua Direita', '10', 'Sé', "
        "'01310-100', '1058');"
        // The first consumer of January's exits sells cattle too: his producer registration on the farm that
        // carries his CPF.
        "UPDATE korva_ven.entidade SET rg_inscricao = NULL WHERE id_entidade = (SELECT min(id_entidade) FROM "
        "korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND tipo_entidade = 'F' AND cod_sit = '00' AND "
        "data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31');"
        "INSERT INTO korva_pec.pecuarista (id_entidade, tipo_pessoa) SELECT id_entidade, 'A' FROM "
        "korva_ven.entidade WHERE tipo_entidade = 'F' AND rg_inscricao IS NULL;"
        "INSERT INTO korva_pec.propriedade_rural (id_entidade, descricao, cep, inscricao_produtor, cnpj_propriedade) "
        "SELECT id_entidade, 'Fazenda Boa Vista', cep, '110.042.490-114', korva.so_numero(cpf_cnpj) FROM "
        "korva_ven.entidade WHERE tipo_entidade = 'F' AND rg_inscricao IS NULL;"
        // A CIAP asset of February's asset purchase, from a supplier of its own, with a January instalment.
        "INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, "
        "tipo_entidade, uf, cep, endereco, numero, bairro, codigo_pais) VALUES (951, 951, 'Balanças Paulistas "
        "Ltda', '11555777000105', 'ISENTO', 'J', 'SP', '01310-100', 'Rua da Balança', '5', 'Centro', '01058');"
        "INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, uf, cep, situacao) "
        "VALUES (951, 951, 'Balanças Paulistas Ltda', '11555777000105', 'SP', '01310-100', 'A');"
        "UPDATE korva_mat.nota_entrada SET codigo_fornecedor = 951 WHERE sequencial_nota_entrada = (SELECT "
        "min(ne.sequencial_nota_entrada) FROM korva_mat.nota_entrada ne JOIN korva_mat.item_entrada ie ON "
        "ie.sequencial_nota_entrada = ne.sequencial_nota_entrada WHERE ie.codigo_bem_inicial IS NOT NULL AND "
        "ne.data_entrada >= DATE '2023-02-01' AND ne.situacao <> 'C');"
        "INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, "
        "sequencial_item_entrada, codigo_objeto_custo) SELECT 9201, ne.codigo_empresa, 'BAL-FEV', 'Balança', 1, "
        "min(ie.sequencial_item_entrada), 'PROD-ENVASE' FROM korva_mat.nota_entrada ne JOIN korva_mat.item_entrada ie ON "
        "ie.sequencial_nota_entrada = ne.sequencial_nota_entrada WHERE ne.codigo_fornecedor = 951 GROUP BY 2;"
        "INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia) VALUES "
        "(9201, 1, 10, DATE '2023-01-31');"
        // An exit of January carried under a CT-e from Cuiabá, its item in dozens.
        "UPDATE korva_nfe.item_nota SET unidade_medida = 'DZ' WHERE id_item_nota = (SELECT min(id_item_nota) "
        "FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND cod_sit = '00' AND data_emissao BETWEEN "
        "DATE '2023-01-01' AND DATE '2023-01-31');"
        "INSERT INTO korva_fis.cte (sequencial_nota_saida, chave_acesso, id_cidade_inicio_prestacao, "
        "id_cidade_fim_prestacao, situacao, valor_total) SELECT n.sequencial_nota, NULL, 15, 1, 'A', 10 FROM "
        "korva_fis.v_nota_saida_icms n JOIN korva_nfe.item_nota i ON i.id_item_nota = n.id_item_nota AND "
        "i.unidade_medida = 'DZ';"
        // The inventory: a material of key 6 and the stored inventory of the period.
        "INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, situacao, codigo_unidade_medida) "
        "VALUES (990, 'Peça de reposição', 'M', 'A', 'PC');"
        "INSERT INTO korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base, cod_item, descricao, "
        "unid, qtd, vl_unit, vl_item) VALUES ('1', DATE '2023-01-01', DATE '2023-01-31', DATE '2023-01-31', "
        "'M990', 'Peça de reposição', 'CJ', 2, 5, 10)"));
    efd::Leiaute leiaute = efd::leiaute017();
    leiaute.acao(QStringLiteral("PRE_H")) = [](efd::ExecucaoEFD&) {
        efd::IncluirClausulaIN(6, QStringLiteral("990"), 990);
    };
    leiaute.acao(QStringLiteral("PRE_1601")) = [](efd::ExecucaoEFD&) { InsereClausulaIN(13, 11222333000181.0); };
    const auto inventario = [](int opcao) {
        return [opcao](TF_ExportacaoEFD312& t) {
            t.CheckBox2->setChecked(true);
            t.cxdDataBase->setDate(QDate(2023, 1, 31));
            t.chkItensInativos->setChecked(true);
            t.chkRegistroH010->setChecked(opcao != 0);
            t.cxRadioGroup3->setItemIndex(opcao);
        };
    };
    const Resultado r = gera(1, caminho(), false, &leiaute, 2, inventario(0));
    ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    const QStringList l = linhas(r.arquivo);
    const auto comeca = [&l](const QString& inicio) {
        return std::any_of(l.begin(), l.end(), [&](const QString& x) { return x.startsWith(inicio); });
    };
    EXPECT_TRUE(l.contains(QStringLiteral(
        "|0150|11222333000181|Banco Demonstração - Agência Paulista|01058|11222333000181|||3550308||"
        "Avenida Paulista|1500||Bela Vista|")));
    EXPECT_FALSE(comeca(QStringLiteral("|0150|11444777000161|")));
    EXPECT_TRUE(comeca(QStringLiteral("|0150|951|Balanças Paulistas Ltda|01058|11555777000105|||")));
    const QString produtor = valor(QStringLiteral("SELECT p.id_entidade FROM korva_pec.pecuarista p JOIN "
                                                  "korva_ven.entidade e USING (id_entidade) WHERE e.tipo_entidade = 'F'"));
    ASSERT_FALSE(produtor.isEmpty());
    const QString linhaProdutor = l.filter(QRegularExpression(QStringLiteral("^\\|0150\\|%1\\|").arg(produtor))).value(0);
    EXPECT_EQ(linhaProdutor.section(QLatin1Char('|'), 7, 7), QStringLiteral("110042490114")) << linhaProdutor.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("|0190|DZ|Dúzia|")));
    EXPECT_TRUE(l.contains(QStringLiteral("|0190|PC|Peça|")));
    EXPECT_TRUE(comeca(QStringLiteral("|0200|M990|Peca de reposicao|||PC|")));
    EXPECT_FALSE(l.contains(QStringLiteral("|0190|CJ|Conjunto|")));
    QStringList problemas = verificaArquivoEFD(r.arquivo, LayoutEFD::carrega("017"));
    problemas.removeIf([](const QString& p) { return p.contains(QLatin1String("do bloco 1 com 0 linhas de dados")); });
    EXPECT_EQ(problemas, QStringList());

    // The stored inventory's units instead of the computed one's.
    const QStringList armazenado = linhas(gera(1, caminho(QStringLiteral("b.txt")), false, &leiaute, 2, inventario(1)).arquivo);
    EXPECT_TRUE(armazenado.contains(QStringLiteral("|0190|CJ|Conjunto|")));
}

} // namespace
