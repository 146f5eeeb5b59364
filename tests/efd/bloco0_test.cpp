// Block 0 on small fixtures over the demo: the CIAP assets with their accounts and cost centres, and the
// document items the block's selections share.
#include "tests/efd/EfdFixture.h"

namespace {

QStringList linhasDe(const QStringList& linhas, const QStringList& registros) {
    QStringList r;
    for (const QString& l : linhas)
        if (registros.contains(l.section(QLatin1Char('|'), 1, 1)))
            r << l;
    return r;
}

// A component asset with a January instalment, aggregated to a principal whose own instalments fall in
// February; an asset written off before January; the category's acquisition account and two cost objects,
// one of them inactive.
TEST_F(EfdTest, CiapAssetsAreDeclaredWithTheirAccountsAndEveryCostCentreTheyName) {
    sql(QStringLiteral(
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
    problemas.removeIf([](const QString& p) { return p.contains(QLatin1String("linhas de dados")); });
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
        "AND n.geraregistroitem = 1 "
        "UNION ALL SELECT 'S', n.id_item_nota FROM korva_fis.v_nota_saida_icms n WHERE n.codigo_empresa IN (1, 2) "
        "AND n.data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31' "
        "AND n.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500') AND n.cod_sit NOT IN ('02', '03', '04', '05') "
        "AND n.geraregistroitem = 1");
    // Same rows, counted per direction, record and code, and none left over either way.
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

} // namespace
