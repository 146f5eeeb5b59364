// Blocks D and E of layout 017: the demo's March with fixtures added, field values worked out by hand, and
// a closed demo period whose block E carries what the period stores.
#include "tests/assessment/AssessmentFixture.h"
#include "tests/efd/EfdFixture.h"

#include "efd/Leiautes.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace {

// Blocks without their own records yet: their frame declares data it does not hold.
QStringList semPendencias(QStringList problemas) {
    problemas.removeIf([](const QString& p) { return p.contains(QLatin1String("indicador 0 do bloco 1 com 0")); });
    return problemas;
}

QStringList doBloco(const QStringList& linhas, const QString& bloco) {
    QStringList l;
    for (const QString& linha : linhas)
        if (linha.startsWith(QLatin1Char('|') + bloco))
            l << linha;
    return l;
}

QStringList codigos(const QStringList& linhas) {
    QStringList c;
    for (const QString& linha : linhas)
        c << linha.section(QLatin1Char('|'), 1, 1);
    return c;
}

class BlocosDE : public EfdTest {
protected:
    // The checker's arithmetic, off in the tests of single fields whose data is not a month's assessment.
    bool conferirSomas = true;
    // A copy of an exit note of company 1 (document, items and exit note) under a new identifier, with the
    // columns given changed on the document.
    void copiaSaida(int origem, int id, const QString& alteracoes) {
        sql(QStringLiteral(
                "INSERT INTO korva_nfe.nota_fiscal SELECT (jsonb_populate_record(NULL::korva_nfe.nota_fiscal, "
                "to_jsonb(n) || jsonb_build_object('id_nota_fiscal', %2) || '%3'::jsonb)).* "
                "FROM korva_nfe.nota_fiscal n WHERE id_nota_fiscal = %1;"
                "INSERT INTO korva_nfe.item_nota SELECT (jsonb_populate_record(NULL::korva_nfe.item_nota, "
                "to_jsonb(i) || jsonb_build_object('id_nota_fiscal', %2, 'id_item_nota', %2))).* "
                "FROM korva_nfe.item_nota i WHERE id_nota_fiscal = %1;"
                "INSERT INTO korva_mat.nota_saida SELECT (jsonb_populate_record(NULL::korva_mat.nota_saida, "
                "to_jsonb(s) || jsonb_build_object('sequencial_nota_saida', %2, 'id_nota_fiscal', %2, "
                "'sequencial_categoria_pedido', (SELECT categoria FROM korva_nfe.nota_fiscal "
                "WHERE id_nota_fiscal = %2)))).* FROM korva_mat.nota_saida s WHERE id_nota_fiscal = %1")
                .arg(origem)
                .arg(id)
                .arg(alteracoes));
    }
    int notaDaCategoria(int categoria, const char* situacao, int tipo = 1) {
        return valor(QStringLiteral("SELECT min(id_nota_fiscal) FROM korva_nfe.nota_fiscal WHERE codigo_empresa = 1 "
                                    "AND categoria = %1 AND situacao = '%2' AND tipo_documento = %3 "
                                    "AND data_emissao >= DATE '2023-03-01'")
                         .arg(categoria)
                         .arg(QLatin1String(situacao))
                         .arg(tipo))
            .toInt();
    }
    Resultado geraMarco(const QString& nome = QStringLiteral("marco.txt")) {
        const Resultado r = gera(3, caminho(nome));
        EXPECT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(semPendencias(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega("017"), conferirSomas)), QStringList());
        return r;
    }
};

TEST_F(BlocosDE, BlockDWritesTransportAndCommunicationDocumentsWithTheirChildren) {
    // The block's documents as their fields go, without the assessment of what they add: a FUNDERSUL item with
    // no FUNDERSUL entry of the month, a DIFAL declared as other amounts.
    conferirSomas = false;
    const int cte = notaDaCategoria(11, "A");
    const int cancelado = notaDaCategoria(11, "C");
    const int ctrc = notaDaCategoria(12, "A");
    ASSERT_GT(cte, 0);
    ASSERT_GT(cancelado, 0);
    // The cancelled CT-e has its CT-e row; a model 67 CT-e and a model 63 ticket with a book observation each.
    sql(QStringLiteral("INSERT INTO korva_fis.cte (id_cte, sequencial_nota_saida, chave_acesso, "
                       "id_cidade_inicio_prestacao, id_cidade_fim_prestacao, situacao, valor_total) SELECT 9001, %1, "
                       "translate(chave_acesso, '0123456789', '1234567890'), 1, 4, 'C', 480 FROM korva_fis.cte "
                       "WHERE sequencial_nota_saida = %2")
            .arg(cancelado)
            .arg(cte));
    sql(QStringLiteral("INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
                       "id_modelo_documento_efd, operacao) VALUES (901, 'CT-e OS', 25, 'VEN'), (902, 'BP-e', 26, 'VEN')"));
    copiaSaida(ctrc, 99001, QStringLiteral(R"({"categoria": 901, "numero_documento": 99001})"));
    copiaSaida(ctrc, 99002, QStringLiteral(R"({"categoria": 902, "numero_documento": 99002})"));
    // A CT-e the company received with the DIFAL of its service, which the company declares in D197 as other
    // amounts.
    sql(QStringLiteral(
        "INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, "
        "id_modelo_documento_efd) VALUES (903, 'CT-e de entrada', 20);"
        "INSERT INTO korva_nfe.nota_fiscal SELECT (jsonb_populate_record(NULL::korva_nfe.nota_fiscal, to_jsonb(n) || "
        "'{\"id_nota_fiscal\": 99003, \"numero_documento\": 99003, \"categoria\": 903, \"data_saida_entrada\": "
        "\"2023-03-14\"}'::jsonb)).* FROM korva_nfe.nota_fiscal n WHERE id_nota_fiscal = %1;"
        "INSERT INTO korva_nfe.item_nota SELECT (jsonb_populate_record(NULL::korva_nfe.item_nota, to_jsonb(i) || "
        "'{\"id_nota_fiscal\": 99003, \"id_item_nota\": 99003, \"cfop\": \"2352\", "
        "\"base_calculo_icms_diferencial\": 389.90, \"aliquota_icms_diferencial\": 6, "
        "\"diferencial_aliquota_icms\": 6, \"valor_icms_diferencial\": 23.394, \"cod_ajuste_difal\": "
        "\"SP70000099\"}'::jsonb)).* FROM korva_nfe.item_nota i WHERE id_nota_fiscal = %1;"
        "INSERT INTO korva_mat.nota_entrada SELECT (jsonb_populate_record(NULL::korva_mat.nota_entrada, to_jsonb(e) || "
        "'{\"sequencial_nota_entrada\": 99003, \"id_nota_fiscal\": 99003, \"nota_entrada\": 99003, "
        "\"sequencial_categoria_entrada\": 903, \"data_entrada\": \"2023-03-14\"}'::jsonb)).* "
        "FROM korva_mat.nota_entrada e WHERE id_nota_fiscal = %1;"
        "UPDATE korva_fis.empresa SET gerar_registro_d197 = 1, cons_dif_aliquota_d197 = 'O' WHERE codigo_empresa = 1")
            .arg(notaDaCategoria(11, "A", 0)));
    sql(QStringLiteral("INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) "
                       "VALUES (7000101, 99001, 'Serviço de transporte de valores'), (7000102, 99002, 'Bilhete'), "
                       "(7000103, 99003, 'Diferencial de alíquotas do frete')"));
    // The first CT-e's item gets a FUNDERSUL contribution, and an equal second item: one D197 line.
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET codigo_produto = 'P010', valor_fundersul = 12.34 "
                       "WHERE id_nota_fiscal = %1;"
                       "INSERT INTO korva_nfe.item_nota SELECT (jsonb_populate_record(NULL::korva_nfe.item_nota, "
                       "to_jsonb(i) || jsonb_build_object('id_item_nota', 99004, 'numero_item', 2))).* "
                       "FROM korva_nfe.item_nota i WHERE id_nota_fiscal = %1")
            .arg(cte));

    const Resultado r = geraMarco();
    // Every child merged with its documents writes what a read per document writes.
    EXPECT_EQ(gera(3, caminho(QStringLiteral("por_pai.txt")), true).arquivo, r.arquivo);
    const QStringList d = doBloco(linhas(r.arquivo), QStringLiteral("D"));
    EXPECT_EQ(codigos(d), QStringList({"D001", "D100", "D101", "D190", "D195", "D197", "D195", "D100", "D100",
                                       "D130", "D160", "D162", "D190", "D100", "D190", "D100", "D190", "D195",
                                       "D100", "D190", "D195", "D100", "D190", "D195", "D197", "D500", "D590",
                                       "D990"}))
        << d.join(QLatin1Char('\n')).toStdString();
    if (d.size() < 27)
        return;
    EXPECT_EQ(d[0], "|D001|0|");
    const QString numeroCancelado =
        valor(QStringLiteral("SELECT numero_documento FROM korva_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(cancelado));
    const QString chaveCancelado =
        valor(QStringLiteral("SELECT chave_acesso FROM korva_fis.cte WHERE id_cte = 9001"));
    // The cancelled CT-e keeps model, series, number and key; everything else is blank.
    EXPECT_EQ(d[7], QStringLiteral("|D100|1|0||57|02|1||%1|%2||||||||||||||||").arg(numeroCancelado, chaveCancelado));
    // The CT-e's interstate DIFAL, its two observations with the adjustments once, the two equal FUNDERSUL
    // items as one line.
    EXPECT_EQ(d[2], "|D101|50,00|150,00|0,00|");
    EXPECT_EQ(d[5], "|D197|MS70000002||P010|0,00|0,00|12,34|0,00|");
    EXPECT_TRUE(d[1].startsWith(QStringLiteral("|D100|1|0|13|57|00|1||"))) << d[1].toStdString();
    EXPECT_TRUE(d[1].endsWith(QLatin1String("|3550308|3304557|"))) << d[1].toStdString();
    // The road freight bill: its freight data, sender and receiver, the carried sale and its items' totals.
    EXPECT_EQ(d[9], "|D130|||1|3550308|3552205|KRV1A23|860,00|12,50|0,00|28,40|0,00|860,00|SP|");
    EXPECT_EQ(d[10].section(QLatin1Char('|'), 5, 5), "3509502");
    EXPECT_EQ(d[10].section(QLatin1Char('|'), 8, 8), "3552205");
    EXPECT_EQ(d[11].section(QLatin1Char('|'), 2, 3), "55|1");
    EXPECT_EQ(d[12], "|D190|000|5353|18,00|860,00|860,00|154,80|0,00||");
    // The carrier's CT-e of freight on purchases, without credit: one line, with the greater of its items'
    // accounts.
    EXPECT_TRUE(d[13].startsWith(QStringLiteral("|D100|0|1|24|57|00|1||330001|"))) << d[13].toStdString();
    EXPECT_EQ(d[13].section(QLatin1Char('|'), 23, 23), "4.2.03.004") << d[13].toStdString();
    EXPECT_EQ(d[14], "|D190|090|1352|0,00|300,00|0,00|0,00|0,00||");
    // Model 67 gets D190 and D195 (D197 has nothing for it); model 63 the same.
    EXPECT_TRUE(d[15].startsWith(QStringLiteral("|D100|1|0|12|67|00|1||99001|"))) << d[15].toStdString();
    EXPECT_TRUE(d[18].startsWith(QStringLiteral("|D100|1|0|12|63|00|1||99002|"))) << d[18].toStdString();
    // The received CT-e: its own key, the later of entry and issue date, its DIFAL as other amounts.
    EXPECT_EQ(d[19], "|D190|000|5353|18,00|860,00|860,00|154,80|0,00||");
    EXPECT_TRUE(d[21].startsWith(QStringLiteral("|D100|0|1|61|57|00|U||99003|"))) << d[21].toStdString();
    EXPECT_EQ(d[21].section(QLatin1Char('|'), 11, 12), "10032023|14032023");
    EXPECT_EQ(d[24], "|D197|SP70000099|||389,90|6,00|0,00|23,39|");
    // The telephone bill of the operator, with its observation.
    const QString telecom = valor(QStringLiteral(
        "SELECT lpad(right(CAST(id_nota_fiscal AS varchar), 6), 6, '0') FROM korva_nfe.nota_fiscal WHERE categoria = 11 "
        "AND tipo_documento = 0 AND codigo_empresa = 1"));
    EXPECT_EQ(d[25], QStringLiteral("|D500|0|1|61|22|00|U||8803120|10032023|12032023|389,90|0,00|389,90|0|0|0|"
                                    "389,90|70,18|%1|0,00|0,00||1|")
                         .arg(telecom));
    EXPECT_EQ(d[26], "|D590|000|1303|18,00|389,90|389,90|70,18|0,00|0,00|0,00||");
}

TEST_F(BlocosDE, BlockEDeclaresTheStoredAssessmentOfThePeriod) {
    // March's figures typed into the period row (each field's source told apart, not an assessment of the
    // books), an IPI row, and two exit items of equal totals.
    apuraAntes = false;
    conferirSomas = false;
    sql(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET valor_saida = 1000, valor_entrada = 400, estorno_credito = 10, "
        "estorno_debito = 20, saldo_credor_periodo_anterior = 30, saldo_devedor = 540, deducao = 0, "
        "imposto_recolher = 540, saldo_credor_transportar = 0, codigo_receita_efd = '046-2', "
        "data_vencimento_recolher = DATE '2023-04-20', id_tabela_obrigacao_icms = 1 WHERE id_apuracao_icms = 3;"
        "INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, saldo_credor_periodo_anterior, "
        "valor_saida, valor_entrada, estorno_debito, estorno_credito, saldo_credor_transportar, imposto_recolher) "
        "VALUES (3, 1, 5, 300, 120, 0, 0, 0, 110.80);"
        "INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, "
        "descricao, quantidade, unidade_medida, total_item, cfop, cst_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, "
        "valor_ipi_item) SELECT 99100 + k, (SELECT min(id_nota_fiscal) FROM korva_fis.v_nota_saida_icms WHERE "
        "codigo_empresa = 1 AND cod_sit = '00' AND registro_efd = 'C100' AND data_emissao >= DATE '2023-03-01'), 90 + k, 'P012', 12, "
        "'Chocolate ao leite 90 g', 1, 'CX', 100, '5124', '000', '50', 100, 5, 5 FROM generate_series(1, 2) k"));
    // Two typed entries with EFD codes, each with its additional information and a document with items, and
    // an IPI credit entry.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, "
        "observacao, valor, codigo_ajuste, origem, automatico) VALUES "
        "(9501, 3, 8, 'Ressarcimento ao substituído', 180.00, 'SP020710', 'M', 0), "
        "(9502, 3, 9, 'Débito do imposto retido', 95.40, 'SP000207', 'M', 0);"
        "INSERT INTO korva_fis.historico_icms_inf_adicionais (id_hist_icms_adicionais, id_apuracao_icms_item, "
        "documento_arrecadacao, numero_processo, origem_processo, descricao, descricao_complementar) VALUES "
        "(9801, 9501, NULL, '2023.0001.4471', 0, 'Pedido de ressarcimento deferido', 'Deferido em fevereiro'), "
        "(9802, 9502, '9001234567', NULL, 9, 'Guia recolhida antecipadamente', NULL);"
        "INSERT INTO korva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item, "
        "id_entidade_emitente, numero_documento, tipo, serie, emissao, chave_acesso, modelo) VALUES "
        "(9601, 9501, 2, 2207, 'E', '1', DATE '2023-03-02', '35230317368787000141550010000022071000000017', 19), "
        "(9602, 9502, 4, 3318, 'E', '1', DATE '2023-03-07', '35230317368787000141550010000033181000000025', 19);"
        "INSERT INTO korva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material, "
        "valor_ajuste) VALUES (9701, 9601, 2, 120.00), (9702, 9601, 10, 60.00), (9703, 9602, 4, 95.40);"
        "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, observacao, valor, "
        "codigo_ajuste) VALUES (3, 2, 'Crédito de IPI por devolução - março', 64.20, '002')"));
    const QString difal = valor(QStringLiteral(
        "SELECT replace(to_char(COALESCE(sum(trunc(n.valor_icms_diferencial, 2)), 0), 'FM999990.00'), '.', ',') "
        "FROM korva_fis.v_nota_entrada_icms n JOIN korva_mat.categoria_nota_entrada c ON "
        "c.sequencial_categoria_entrada = n.sequencial_categoria_entrada WHERE n.codigo_empresa = 1 AND "
        "n.data_saida_entrada BETWEEN DATE '2023-03-01' AND DATE '2023-03-31' AND n.cod_sit NOT IN ('02', '03') "
        "AND n.diferencial_aliquota_icms > 0 AND n.registro_efd = 'C100' "
        "AND COALESCE(n.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota) LIKE '__70%'"));
    const Resultado r = geraMarco();
    const QStringList e = doBloco(linhas(r.arquivo), QStringLiteral("E"));
    const auto linha = [&e](const QString& codigo) {
        const qsizetype i = codigos(e).indexOf(codigo);
        return i < 0 ? QString() : e[i];
    };
    EXPECT_EQ(linha("E100"), "|E100|01032023|31032023|");
    EXPECT_EQ(linha("E110"), QStringLiteral("|E110|1000,00|0,00|95,40|10,00|400,00|0,00|180,00|20,00|30,00|540,00|"
                                            "0,00|540,00|0,00|%1|")
                                 .arg(difal));
    // Each E111 with its own additional information and document items.
    QStringList ajustes;
    for (const QString& l : e)
        if (QStringList({"E111", "E112", "E113"}).contains(l.section(QLatin1Char('|'), 1, 1)))
            ajustes << l.section(QLatin1Char('|'), 1, 2) + QLatin1Char('|') + l.section(QLatin1Char('|'), 8, 8);
    EXPECT_EQ(ajustes, QStringList({"E111|SP020710|", "E112||", "E113|2|M2", "E113|2|P010", "E111|SP000207|",
                                    "E112|9001234567|", "E113|4|M4"}))
        << e.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("|E111|SP020710|Outros créditos - ressarcimento de ST por substituído|180|")));
    EXPECT_TRUE(e.contains(QStringLiteral("|E112||2023.0001.4471|0|Pedido de ressarcimento deferido|Deferido em fevereiro|")));
    EXPECT_TRUE(e.contains(QStringLiteral("|E113|2|55|1||2207|02032023|M2|120|35230317368787000141550010000022071000000017|")));
    EXPECT_TRUE(e.contains(QStringLiteral("|E111|SP000207|Outros débitos - ST retida em operações com substituído|95,4|")));
    EXPECT_TRUE(e.contains(QStringLiteral("|E116|000|540|20042023|046-2|||||032023|")));
    // Without ST and DIFAL assessment rows: no E200; the own state and each 0015 state with the zero E310.
    const QString zero = QStringLiteral("|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|"
                                        "0,00|0,00|0,00|0,00|0,00|0|");
    const QStringList apuracoes = codigos(e).filter(QRegularExpression(QStringLiteral("^E[2-3]")));
    EXPECT_EQ(apuracoes, QStringList({"E300", "E310", "E300", "E310"}));
    EXPECT_TRUE(e.contains(QStringLiteral("|E300|RJ|01032023|31032023|")));
    EXPECT_TRUE(e.contains(QStringLiteral("|E300|SP|01032023|31032023|")));
    EXPECT_EQ(e.count(zero), 2);
    // IPI: equal item totals counted each, the IPI row with its credit entry.
    EXPECT_TRUE(e.contains(QStringLiteral("|E510|5124|50|200|200|10|"))) << e.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linha("E520"), "|E520|5,00|300,00|120,00|0,00|64,20|0,00|110,80|");
    EXPECT_EQ(linha("E530"), "|E530|1|64,20|002|9||Credito de IPI por devolucao - marco|");

    // A company of other activity has no IPI records at all.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET atividade_preponderante = 1 WHERE id_apuracao_icms = 3"));
    const Resultado outra = geraMarco(QStringLiteral("outra.txt"));
    EXPECT_EQ(codigos(doBloco(linhas(outra.arquivo), QStringLiteral("E5"))), QStringList());
    EXPECT_FALSE(outra.arquivo.contains("|9900|E5"));
}

TEST_F(BlocosDE, E110IsZeroWithoutAPrincipalPeriodAndE115TakesTheFundsOfFourteenStates) {
    const auto abre = [](const QString& codigo, int id) {
        auto q = std::make_unique<db::Query>();
        q->sql().setText(efd::leiaute017().registro(codigo)->sql);
        q->paramByName(QStringLiteral("id_apuracao_icms")).setValue(id);
        q->open();
        return q;
    };
    auto e110 = abre(QStringLiteral("E110"), 987654);
    ASSERT_EQ(e110->recordCount(), 1);
    for (int i = 1; i < 15; ++i)
        EXPECT_EQ(e110->field(i).asString(), "0,00") << i;

    // A typed FEEF debit: E111 in every state (DEB_ESP counts it, and the validator adds DEB_ESP up from those
    // lines), in Paraná also E115.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, observacao, "
                       "valor, codigo_ajuste, origem, automatico) VALUES (3, 9, 'FEEF de março', 77.70, 'PR050001', 'F', 0)"));
    struct Caso {
        const char* uf;
        int e111;
        int e115;
    } const casos[] = {{"SP", 1, 0}, {"PR", 1, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf);
        sql(QStringLiteral("UPDATE korva_fis.empresa SET uf = '%1' WHERE codigo_empresa = 1").arg(QLatin1String(c.uf)));
        int feef111 = 0;
        for (auto q = abre(QStringLiteral("E111"), 3); !q->eof(); q->next())
            feef111 += q->fieldByName(QStringLiteral("COD_AJ_APUR")).asString() == QLatin1String("PR050001");
        EXPECT_EQ(feef111, c.e111);
        auto e115 = abre(QStringLiteral("E115"), 3);
        EXPECT_EQ(e115->recordCount(), c.e115);
        if (c.e115 == 1) {
            EXPECT_EQ(e115->field(3).asString(), "FEEF de março");
        }
    }
}

// A demo period assessed and closed on the detail screen (after the months before it): block D carries its CT-e, freight bill and telephone
// bill, block E what the closing stored, with its ST, DIFAL and IPI sections.
TEST_F(BlocosDE, AClosedDemoPeriodGivesBlocksDAndEOfItsClosing) {
    // The months before are closed first, as the closing asks.
    {
        ListaDemo l;
        const QStringList falhasFechamento = fechaPeriodos(l, {1, 2, 3});
        ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
    }
    ASSERT_EQ(valor(QStringLiteral("SELECT data_fechamento IS NOT NULL FROM korva_fis.apuracao_icms WHERE "
                                   "id_apuracao_icms = 3")),
              "t");
    const Resultado r = geraMarco();
    const QStringList l = linhas(r.arquivo);
    const QStringList d = codigos(doBloco(l, QStringLiteral("D")));
    for (const char* registro : {"D100", "D130", "D160", "D162", "D190", "D195", "D500", "D590"})
        EXPECT_TRUE(d.contains(QLatin1String(registro))) << registro;
    const QStringList e = doBloco(l, QStringLiteral("E"));
    for (const char* registro : {"E110", "E200", "E210", "E250", "E300", "E310", "E316", "E500", "E510", "E520"})
        EXPECT_TRUE(codigos(e).contains(QLatin1String(registro))) << registro;
    const QString e110 = valor(QStringLiteral(
        "SELECT string_agg(korva.fmt_decimal(COALESCE(v, 0), 2, ',', true), '|' ORDER BY o) FROM "
        "korva_fis.apuracao_icms a CROSS JOIN LATERAL (VALUES (1, a.valor_saida), (2, a.estorno_credito), "
        "(3, a.valor_entrada), (4, a.estorno_debito), (5, a.saldo_credor_periodo_anterior), (6, a.saldo_devedor), "
        "(7, a.deducao), (8, a.imposto_recolher), (9, a.saldo_credor_transportar)) x (o, v) "
        "WHERE a.id_apuracao_icms = 3"));
    const QStringList f = e[codigos(e).indexOf(QStringLiteral("E110"))].split(QLatin1Char('|'));
    // VL_TOT_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_ESTORNOS_DEB, and the balances.
    ASSERT_EQ(f.size(), 17);
    EXPECT_EQ(QStringList({f[2], f[5], f[6], f[9], f[10], f[11], f[12], f[13], f[14]}).join(QLatin1Char('|')), e110);
    EXPECT_NE(f[2], "0,00");
}

} // namespace

// E110's entry DIFAL from the run's items is the entry book's, for the scope the items were read for and for
// any other (another period, a period partly outside, the company alone, another company), where it reads
// the book itself.
TEST_F(BlocosDE, TheEntryDifalOfTheRunsItemsIsTheBooksForEveryScope) {
    // Some March entries with a rate differential: two under their own code, one under its category's.
    sql(QStringLiteral(
        "UPDATE korva_nfe.item_nota it SET diferencial_aliquota_icms = 5, valor_icms_diferencial = 12.345, "
        "base_calculo_icms_diferencial = 246.9, cod_ajuste_difal = CASE WHEN x.n < 3 THEN 'MS70000001' END "
        "FROM (SELECT i.id_item_nota, row_number() OVER (ORDER BY i.id_item_nota) AS n "
        "FROM korva_nfe.item_nota i JOIN korva_mat.nota_entrada ne ON ne.id_nota_fiscal = i.id_nota_fiscal "
        "WHERE ne.codigo_empresa = 1 AND ne.data_entrada BETWEEN DATE '2023-03-01' AND DATE '2023-03-31') x "
        "WHERE it.id_item_nota = x.id_item_nota AND x.n <= 3;"
        "UPDATE korva_mat.categoria_nota_entrada SET codigo_ajuste_dif_aliquota = 'MS70000009'"));
    valor(QStringLiteral("SELECT korva_fis.efd_le_notas_periodo(1, DATE '2023-03-01', DATE '2023-03-31', 1)"));
    struct Caso {
        const char* nome;
        int empresa;
        int consolidar;
        const char* inicio;
        const char* fim;
    } const casos[] = {
        {"the period read", 1, 1, "2023-03-01", "2023-03-31"},
        {"part of it", 1, 1, "2023-03-10", "2023-03-31"},
        {"partly outside", 1, 1, "2023-02-15", "2023-03-31"},
        {"the company alone", 1, 0, "2023-03-01", "2023-03-31"},
        {"another company", 2, 1, "2023-03-01", "2023-03-31"},
    };
    const QString livro = QStringLiteral(
        "SELECT registro_efd, valor, codigo_ajuste, codigo_ajuste_categoria FROM korva_fis.v_efd_difal_entrada "
        "WHERE codigo_empresa IN (SELECT korva_fis.empresas_grupo(%1, %2)) "
        "AND data_saida_entrada BETWEEN DATE '%3' AND DATE '%4'");
    const QString lidas =
        QStringLiteral("SELECT * FROM korva_fis.efd_difal_entrada(%1, %2, DATE '%3', DATE '%4')");
    EXPECT_GE(valor(QStringLiteral("SELECT count(*) FROM (%1) d").arg(livro.arg(1).arg(1).arg("2023-03-01", "2023-03-31")))
                  .toInt(),
              3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString a = livro.arg(c.empresa).arg(c.consolidar).arg(QLatin1String(c.inicio), QLatin1String(c.fim));
        const QString b = lidas.arg(c.empresa).arg(c.consolidar).arg(QLatin1String(c.inicio), QLatin1String(c.fim));
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) d").arg(a, b)), QStringLiteral("0"));
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) d").arg(b, a)), QStringLiteral("0"));
    }
}
