// One January of the demo (DIFAL of Bahia in two rows, ST in a second state, adjustments of every kind and
// reversal, an NFC-e sale, stock in a third party's warehouse, block H on a base date before the period's
// end; for 006 and 005 also Q_DocumentosDe2012) written as 011, 010, 009, 008, 007, 006 and 005. Each file passes the checker against its own table. Between
// neighbours, the lines one writes and the other does not are a table, each line named; a record the older
// layout writes with fewer fields is compared on the fields it keeps; every other line is the same.
#include "efd/Leiautes.h"
#include "tests/efd/EfdFixture.h"

#include <QMap>
#include <algorithm>

namespace {

// A line one of two neighbouring layouts writes and the other does not.
struct Diferenca {
    const char* passo; // "newer->older"
    const char* nome;
    QString linha;     // the line, "..." standing for any text
    bool noNovo;       // written by the newer layout only (else by the older only)
};

const Diferenca diferencas[] = {
    {"011->010", "0000 COD_VER 011", QStringLiteral("|0000|011|..."), true},
    {"011->010", "0000 COD_VER 010", QStringLiteral("|0000|010|..."), false},
    {"011->010", "C116 the SAT coupon an NF-e names", QStringLiteral("|C116|..."), true},
    {"011->010", "E113 the documents of an adjustment, which 013 and its successors leave out",
     QStringLiteral("|E113|..."), false},
    {"011->010", "E310 of an assessment of nothing with the FCP split, per state",
     QStringLiteral("|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0,00|0,00|"), true},
    {"011->010", "E310 of an assessment of nothing in the old form",
     QStringLiteral("|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|"), false},
    {"011->010", "K250 what the third party's pasta table made", QStringLiteral("|K250|20012023|P013|100,000|"), true},
    {"011->010", "K255 the flour that came back for it", QStringLiteral("|K255|20012023|M2|..."), true},
    {"011->010", "K250 the water that came back from the bottling table", QStringLiteral("|K250|28012023|P011|14,000|"),
     false},
    {"011->010", "K255 the pasta sent for it on two days, the first day corrected to what came back",
     QStringLiteral("|K255|...|P013|...|"), false},
    {"010->009", "0000 COD_VER 010", QStringLiteral("|0000|010|..."), true},
    {"010->009", "0000 COD_VER 009", QStringLiteral("|0000|009|..."), false},
    {"010->009", "0150 the card operator of 1600", QStringLiteral("|0150|902|..."), true},
    {"010->009", "0200 the live cattle the slaughter's by-products consume", QStringLiteral("|0200|P201|..."),
     false},
    {"010->009", "0210 a component of two sheets summed", QStringLiteral("|0210|M2|..."), true},
    {"010->009", "0210 a component once per quantity: the dough's",
     QStringLiteral("|0210|M2|0,200000|0,0000|"), false},
    {"010->009", "0210 ... and the filling's", QStringLiteral("|0210|M2|0,100000|0,0000|"), false},
    {"010->009", "C101 the DIFAL of a sale to a consumer", QStringLiteral("|C101|..."), true},
    {"010->009", "C500 with connection type and voltage group", QStringLiteral("|C500|...|3|04|"), true},
    {"010->009", "C500 without them", QStringLiteral("|C500|...|||"), false},
    {"010->009", "E300 the company's state", QStringLiteral("|E300|..."), true},
    {"010->009", "E310 the company's state's assessment of nothing", QStringLiteral("|E310|..."), true},
    {"010->009", "K230 the orders grouped by month", QStringLiteral("|K230|..."), true},
    {"010->009", "K230 the orders per production table, the slaughter's by-products first",
     QStringLiteral("|K230|..."), false},
    {"010->009", "K235 the consumption apportioned over the order's window", QStringLiteral("|K235|..."), true},
    {"010->009", "K235 the consumption of the period through the order's tables", QStringLiteral("|K235|..."),
     false},
    {"010->009", "1010 IND_CART with card receipts", QStringLiteral("|1010|N|N|N|N|N|N|S|S|N|"), true},
    {"010->009", "1010 IND_CART N", QStringLiteral("|1010|N|N|N|N|N|N|N|S|N|"), false},
    {"010->009", "1600 the card receipts", QStringLiteral("|1600|..."), true},
    {"009->008", "0000 COD_VER 009", QStringLiteral("|0000|009|..."), true},
    {"009->008", "block K, which the period asks for", QStringLiteral("|K..."), true},
    {"009->008", "0210 the biscuit's components", QStringLiteral("|0210|..."), true},
    {"009->008", "0200 the slaughter's items, named only by block K", QStringLiteral("|0200|M201|..."), true},
    {"009->008", "0200 the products named only by block K", QStringLiteral("|0200|P20..."), true},
    {"009->008", "0000 COD_VER 008", QStringLiteral("|0000|008|..."), false},
    {"009->008", "H005 on the base date", QStringLiteral("|H005|15012023|..."), true},
    {"009->008", "H005 on the period's last day", QStringLiteral("|H005|31012023|..."), false},
    {"009->008", "H010 own flour", QStringLiteral("|H010|M1|KG|4554,250|...|0|||246|"), true},
    {"009->008", "H010 the flour in the supplier's silo", QStringLiteral("|H010|M1|KG|1200,555|...|1|1||246|"), true},
    {"009->008", "H010 all the flour as own stock", QStringLiteral("|H010|M1|KG|5754,805|...|0|||246|"), false},
    {"008->007", "0000 COD_VER 008", QStringLiteral("|0000|008|..."), true},
    {"008->007", "0000 COD_VER 007", QStringLiteral("|0000|007|..."), false},
    {"008->007", "C100 a voided NFC-e number", QStringLiteral("|C100|1|0||65|05|..."), true},
    {"008->007", "0015 Rio de Janeiro with the company's registration as tax substitute there",
     QStringLiteral("|0015|RJ|77001239|"), true},
    {"008->007", "0015 Rio de Janeiro with the registration of the ST sale's participant",
     QStringLiteral("|0015|RJ|39471698|"), false},
    {"008->007", "E111 the stored debit code", QStringLiteral("|E111|SP000210|..."), true},
    {"008->007", "E111 the stored credit code", QStringLiteral("|E111|SP020704|..."), true},
    {"008->007", "E111 the debit code built from the state", QStringLiteral("|E111|SP009999|..."), false},
    {"008->007", "E111 the credit code built from the state", QStringLiteral("|E111|SP029999|..."), false},
    {"007->006", "0000 COD_VER 007", QStringLiteral("|0000|007|..."), true},
    {"007->006", "0000 COD_VER 006", QStringLiteral("|0000|006|..."), false},
    {"007->006", "0015 Rio de Janeiro's registration as tax substitute", QStringLiteral("|0015|RJ|77001239|"), true},
    {"007->006", "0015 the registration of a participant of Rio de Janeiro", QStringLiteral("|0015|RJ|39471698|"),
     false},
    {"007->006", "C100 an entry's freight by the receiver as stored (1)", QStringLiteral("|C100|0|...|1|0,00|0|0,00|...|"),
     true},
    {"007->006", "C100 ... in the coding before 2012 (2)", QStringLiteral("|C100|0|...|2|0,00|0|0,00|...|"), false},
    {"007->006", "C100 an exit paid by other means as the books' 9", QStringLiteral("|C100|1|0|...|4437,38|9|..."), true},
    {"007->006", "C100 ... as stored (2)", QStringLiteral("|C100|1|0|...|4437,38|2|..."), false},
    {"007->006", "C120 the import declaration as stored", QStringLiteral("|C120|0|23/0000003-1|..."), true},
    {"007->006", "C120 ... its 10 digits", QStringLiteral("|C120|0|2300000031|..."), false},
    {"007->006", "C400 the printer's serial of 21 characters", QStringLiteral("|C400|2D|...|BE0910101000112345678|001|"),
     true},
    {"007->006", "C400 ... cut to 20", QStringLiteral("|C400|2D|...|BE091010100011234567|001|"), false},
    {"007->006", "C420 a totalizer numbered by its code", QStringLiteral("|C420|01T1800|...|1|1 - ...|"), true},
    {"007->006", "C420 ... by the lines of its code", QStringLiteral("|C420|01T1800|...|2|2 - ...|"), false},
    {"007->006", "E113 the documents of an adjustment", QStringLiteral("|E113|..."), true},
    {"007->006", "1010 IND_VA without 1400", QStringLiteral("|1010|N|N|N|N|N|N|N|S|N|"), true},
    {"007->006", "1010 IND_VA with 1400", QStringLiteral("|1010|N|N|N|N|S|N|N|S|N|"), false},
    {"007->006", "1400 the Mato Grosso producer's scale, by Cuiabá", QStringLiteral("|1400|M8|5103403|26010,00|"), false},
    {"006->005", "0000 COD_VER 006", QStringLiteral("|0000|006|..."), true},
    {"006->005", "0000 COD_VER 005", QStringLiteral("|0000|005|..."), false},
    {"006->005", "C100 an exit paid by other means as stored (2)", QStringLiteral("|C100|1|0|...|4437,38|2|..."), true},
    {"006->005", "C100 ... as the books' 9", QStringLiteral("|C100|1|0|...|4437,38|9|..."), false},
    {"006->005", "1010, which 005 does not write", QStringLiteral("|1010|..."), true},
};

// What the files of 2012 write otherwise in the January: an exit paid by "other" means,
// a purchase from an exempt rural producer of Mato Grosso (Cuiabá), a fiscal printer whose serial number has
// 21 characters, and a totalizer code of the printer under two descriptions.
constexpr auto Q_DocumentosDe2012 = R"SQL(
UPDATE korva_nfe.nota_fiscal SET forma_pagamento = 2
 WHERE id_nota_fiscal = (SELECT min(id_nota_fiscal) FROM korva_fis.v_nota_saida_icms
                          WHERE codigo_empresa = 1 AND registro_efd = 'C100' AND cod_sit = '00'
                            AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31');
INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, cep,
                                endereco, numero, bairro, codigo_pais)
VALUES (9851, 9851, 'Produtor Rural de Cuiabá', '52918374605', 'ISENTO', 'F', 'MT', '78005-000', 'Estrada do Capim',
        'km 4', 'Zona Rural', '01058');
INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, uf, cep, situacao)
VALUES (9851, 9851, 'Produtor Rural de Cuiabá', '52918374605', 'MT', '78005-000', 'A');
UPDATE korva_mat.nota_entrada SET codigo_fornecedor = 9851, origem = 'FE', uf = 'MT'
 WHERE id_nota_fiscal = (SELECT max(ne.id_nota_fiscal) FROM korva_mat.nota_entrada ne
                          JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
                         WHERE ne.codigo_empresa = 1 AND nf.situacao = 'A' AND ne.origem = 'NE'
                           AND ne.sequencial_categoria_entrada IN (1, 2, 3, 4)
                           AND ne.data_entrada BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'
                           AND NOT EXISTS (SELECT 1 FROM korva_nfe.item_nota i WHERE i.id_nota_fiscal = nf.id_nota_fiscal
                                              AND COALESCE(i.aliquota_icms_st, 0) > 0)
                           AND NOT EXISTS (SELECT 1 FROM korva_nfe.nota_fiscal_devolucao d
                                            WHERE nf.id_nota_fiscal IN (d.id_nota_fiscal, d.id_nota_fiscal_devolvida)));
UPDATE korva_fin.pdv SET numero_serie = 'BE0910101000112345678' WHERE sequencial_pdv = 901;
INSERT INTO korva_fis.tipo_totalizador_ecf (id_tipo_totalizador_ecf, codigo_totalizador, descricao,
                                            possui_carga_tributaria)
VALUES (903, '01T1800', 'Tributado ICMS 18% balcão', 1);
INSERT INTO korva_fis.reducao_z_totalizador (id_reducao_z, id_tipo_totalizador_ecf, valor_acumulado)
SELECT id_reducao_z, 903, 0 FROM korva_fis.reducao_z
 WHERE sequencial_pdv = 901 AND data BETWEEN DATE '2023-01-01' AND DATE '2023-01-31'
)SQL";

class LeiautesAntigosEFD : public EfdTest {
protected:
    QStringList geraConferido(const efd::Leiaute& leiaute) {
        const Resultado r = gera(1, caminho(QStringLiteral("efd%1.txt").arg(leiaute.codigo)), false, &leiaute, 2,
                                 comInventario(QDate(2023, 1, 15)));
        EXPECT_TRUE(r.gerado) << leiaute.codigo.toStdString() << ": " << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(leiaute.codigo)), QStringList())
            << leiaute.codigo.toStdString();
        return linhas(r.arquivo);
    }
};

TEST_F(LeiautesAntigosEFD, OneJanuaryAsEachOlderLayoutDiffersFromItsNeighbourOnlyWhereTheLayoutsDo) {
    sql(QString::fromUtf8(Q_DocumentosDe2012));
    const efd::Leiaute* const cadeia[] = {&efd::leiaute011(), &efd::leiaute010(), &efd::leiaute009(),
                                          &efd::leiaute008(), &efd::leiaute007(), &efd::leiaute006(),
                                          &efd::leiaute005()};
    QMap<QString, QStringList> arquivos;
    for (const efd::Leiaute* l : cadeia)
        arquivos.insert(l->codigo, geraConferido(*l));
    // Counts follow from the lines themselves.
    const auto contagem = [](const QString& linha) {
        const QString r = linha.section(QLatin1Char('|'), 1, 1);
        return r.endsWith(QLatin1String("990")) || r.startsWith(QLatin1String("99"));
    };
    for (int i = 0; i + 1 < int(std::size(cadeia)); ++i) {
        const efd::Leiaute& novo = *cadeia[i];
        const efd::Leiaute& antigo = *cadeia[i + 1];
        QStringList a, b;
        for (const QString& l : arquivos[novo.codigo])
            if (!contagem(l))
                a << cortada(antigo, l);
        for (const QString& l : arquivos[antigo.codigo])
            if (!contagem(l))
                b << l;
        const QStringList soNoNovo = menos(a, b);
        const QStringList soNoAntigo = menos(b, a);
        for (const Diferenca& d : diferencas) {
            if (QLatin1String(d.passo) != novo.codigo + QLatin1String("->") + antigo.codigo)
                continue;
            SCOPED_TRACE(std::string(d.passo) + " " + d.nome);
            const QStringList& lado = d.noNovo ? soNoNovo : soNoAntigo;
            EXPECT_TRUE(std::any_of(lado.cbegin(), lado.cend(), [&](const QString& l) { return casa(l, d.linha); }))
                << d.linha.toStdString();
        }
        for (const bool noNovo : {true, false})
            for (const QString& l : noNovo ? soNoNovo : soNoAntigo)
                EXPECT_TRUE(std::any_of(std::begin(diferencas), std::end(diferencas),
                                        [&](const Diferenca& d) {
                                            return QLatin1String(d.passo) ==
                                                       novo.codigo + QLatin1String("->") + antigo.codigo &&
                                                   d.noNovo == noNovo && casa(l, d.linha);
                                        }))
                    << novo.codigo.toStdString() << "->" << antigo.codigo.toStdString()
                    << (noNovo ? " only in the newer: " : " only in the older: ") << l.toStdString();
    }
}

// A period that asks for block K: 009 writes the block and 0210 (tests/efd/bloco_k009_test.cpp tests what they
// hold); 008 never reads the choice, so its file has no block K, no 0210 and block 9 counts none.
TEST_F(LeiautesAntigosEFD, BlockKIsWrittenOnRequestBy009AndNeverBy008) {
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_bloco_k = 1 WHERE id_apuracao_icms = 1"));
    struct Caso {
        const efd::Leiaute& (*leiaute)();
        bool escreve;
    } const casos[] = {{efd::leiaute009, true}, {efd::leiaute008, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute().codigo.toStdString());
        const QStringList l = geraConferido(c.leiaute());
        ASSERT_FALSE(l.isEmpty());
        for (const char* inicio : {"|K001|", "|K990|", "|0210|", "|9900|K001|", "|9900|0210|"}) {
            const auto comeca = [&](const QString& x) { return x.startsWith(QLatin1String(inicio)); };
            EXPECT_EQ(std::any_of(l.cbegin(), l.cend(), comeca), c.escreve) << inicio;
        }
    }
}

// An item whose document rows give two units: 010 and older declare the lowest unit of its rows as UNID_INV
// (two runs give the same file), 011 the material's. An item without NCM ("99999999") is declared with a
// blank NCM, by 007 with that NCM; an item of no NCM by its material code, which 006 and 005 pad.
TEST_F(LeiautesAntigosEFD, TheInventoryUnitAndNcmOfTheOlderLayouts) {
    const QString item = valor(QStringLiteral(
        "SELECT concat(n.id_item_nota, ' ', COALESCE(n.codigo_produto, 'M' || n.codigo_material)) "
        "FROM korva_fis.v_nota_entrada_icms n WHERE n.codigo_empresa = 1 AND n.data_saida_entrada "
        "BETWEEN DATE '2023-01-01' AND DATE '2023-01-31' ORDER BY n.id_item_nota LIMIT 1"));
    ASSERT_FALSE(item.isEmpty());
    const QString codigo = item.section(QLatin1Char(' '), 1, 1);
    sql(QStringLiteral("INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('AA', 'Saco')"));
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET unidade_medida = 'AA' WHERE id_item_nota = %1")
            .arg(item.section(QLatin1Char(' '), 0, 0)));
    const auto unidade = [&](const efd::Leiaute& l, int campo = 6) {
        const Resultado r = gera(1, caminho(QStringLiteral("unid%1.txt").arg(l.codigo)), false, &l);
        EXPECT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        for (const QString& linha : doRegistro(linhas(r.arquivo), QStringLiteral("0200")))
            if (linha.section(QLatin1Char('|'), 2, 2) == codigo)
                return linha.section(QLatin1Char('|'), campo, campo);
        return QString();
    };
    EXPECT_NE(unidade(efd::leiaute011(), 6), QStringLiteral("AA")) << codigo.toStdString();
    for (const auto leiaute : {efd::leiaute010, efd::leiaute009, efd::leiaute007})
        EXPECT_EQ(unidade(leiaute()), QStringLiteral("AA")) << leiaute().codigo.toStdString() << " " << codigo.toStdString();
    // The item without NCM ("99999999"): blank in 0200, but as it is in 007.
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET ncm = '99999999' WHERE id_item_nota = %1")
            .arg(item.section(QLatin1Char(' '), 0, 0)));
    EXPECT_EQ(unidade(efd::leiaute008(), 8), QString());
    EXPECT_EQ(unidade(efd::leiaute007(), 8), QStringLiteral("99999999"));
    // An item of no NCM at all (neither its rows nor its classification): "I" and the material, which 006 and 005
    // pad with zeros to the field's eight characters.
    const QString material = valor(QStringLiteral("SELECT codigo_material FROM korva_nfe.item_nota WHERE id_item_nota = %1")
                                       .arg(item.section(QLatin1Char(' '), 0, 0)));
    ASSERT_LT(material.size(), 7) << material.toStdString();
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET ncm = NULL WHERE codigo_material = %1;"
                       "UPDATE korva_mat.material SET id_classificacao_fiscal = NULL, id_tipo_item_efd = 1 "
                       "WHERE codigo_material = %1")
            .arg(material));
    ASSERT_EQ(codigo, QLatin1Char('M') + material) << "a material without product";
    EXPECT_EQ(unidade(efd::leiaute007(), 8), QLatin1Char('I') + material);
    for (const auto leiaute : {efd::leiaute006, efd::leiaute005})
        EXPECT_EQ(unidade(leiaute(), 8), QStringLiteral("I%1").arg(material).rightJustified(8, QLatin1Char('0')))
            << leiaute().codigo.toStdString();
}

// January with an NFC-e sale carrying ICMS (an exit NF-e moved to a category of model 65) and an ST assessment
// in the company's state with an other debit and a reversed credit. 009 declares the NFC-e's ICMS base and
// amount; 008 leaves them blank; 007 writes the NFC-e as model 55 with its ICMS and its participant (declared
// in 0150 as any NF-e's). Every layout counts the reversed credit in E210's other debits, so that its balance
// adds up (the checker sums it).
TEST_F(LeiautesAntigosEFD, AnNfceWithIcmsAndAReversedStCreditAs009008And007) {
    const QString nota = valor(QStringLiteral(
        "SELECT concat(id_nota_fiscal, ' ', documento) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 "
        "AND cod_sit = '00' AND registro_efd = 'C100' AND modelo = '55' AND valor_icms > 0 "
        "AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31' ORDER BY id_nota_fiscal LIMIT 1"));
    ASSERT_FALSE(nota.isEmpty());
    const QString numero = nota.section(QLatin1Char(' '), 1, 1);
    sql(QStringLiteral("INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
                       "id_modelo_documento_efd, operacao) VALUES (904, 'Venda ao consumidor (NFC-e)', 23, 'VEN');"
                       "UPDATE korva_mat.nota_saida SET sequencial_categoria_pedido = 904 WHERE id_nota_fiscal = %1")
            .arg(nota.section(QLatin1Char(' '), 0, 0)));
    // ST of 100,00 retained, an other debit of 7,00 and a reversed credit of 12,34: 119,34 to pay.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, "
        "valor_entrada, saldo_credor_periodo_anterior, valor_devolucao_icms_st, codigo_receita_efd, "
        "id_tabela_obrigacao_icms, data_vencimento_recolher) VALUES (9480, 1, 'SP', 100, 0, 0, 0, '063-2', 1, "
        "DATE '2023-02-20');"
        "INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, "
        "valor, codigo_ajuste) VALUES (9480, 1, 1, 7, 'SP100002'), (9480, 1, 3, 12.34, 'SP110002');"
        "UPDATE korva_fis.apuracao_icms_st s SET (outro_debito, estorno_credito, estorno_debito, outro_credito, "
        "deducao, total_debito, total_credito, saldo_devedor, imposto_recolher, saldo_credor_transportar) = "
        "(SELECT * FROM korva_fis.totais_linha_apuracao(s.id_apuracao_icms_st, NULL, s.valor_saida, "
        "s.valor_entrada, s.saldo_credor_periodo_anterior, s.valor_devolucao_icms_st)) "
        "WHERE s.id_apuracao_icms_st = 9480"));
    struct Caso {
        const efd::Leiaute& (*leiaute)();
        const char* codMod; // C100 COD_MOD of the NFC-e
        bool icmsDeclarado; // its VL_BC_ICMS and VL_ICMS filled
    } const casos[] = {
        {efd::leiaute009, "65", true},
        {efd::leiaute008, "65", false},
        {efd::leiaute007, "55", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute().codigo.toStdString());
        const QStringList l = geraConferido(c.leiaute());
        QStringList c100;
        for (const QString& x : doRegistro(l, QStringLiteral("C100")))
            if (x.section(QLatin1Char('|'), 8, 8) == numero && x.section(QLatin1Char('|'), 2, 3) == QLatin1String("1|0"))
                c100 << x;
        ASSERT_EQ(c100.size(), 1) << c100.join(QLatin1Char('\n')).toStdString();
        const QStringList f = c100.first().split(QLatin1Char('|'));
        EXPECT_EQ(f[5], QLatin1String(c.codMod));
        // VL_BC_ICMS (21) and VL_ICMS (22).
        for (const int campo : {21, 22})
            EXPECT_EQ(f[campo].isEmpty(), !c.icmsDeclarado) << campo << " " << c100.first().toStdString();
        const QStringList e210 = doRegistro(l, QStringLiteral("E210"));
        ASSERT_EQ(e210.size(), 1);
        // VL_OUT_DEB_ST (9) and VL_SLD_DEV_ANT_ST (11).
        EXPECT_EQ(e210.first().section(QLatin1Char('|'), 9, 9), QStringLiteral("19,34")) << e210.first().toStdString();
        EXPECT_EQ(e210.first().section(QLatin1Char('|'), 11, 11), QStringLiteral("119,34")) << e210.first().toStdString();
    }
}

// February's export (invoice 1: bill of lading on the 14th, clearance on the 16th, its note issued on the 10th).
// 009 lists it whatever its country; 008 only with a registered destination country and a note issued in the
// period; 007 as 008, by the bill of lading even when the period asks for the clearance date.
TEST_F(LeiautesAntigosEFD, TheExportsOf009008And007) {
    struct Caso {
        const char* nome;
        const char* prepara;
        bool em009, em008, em007;
    } const casos[] = {
        {"as it is", "", true, true, true},
        {"period by the clearance date, cleared in March",
         "UPDATE korva_fis.apuracao_icms SET utiliza_data_averbacao_1100 = 1 WHERE id_apuracao_icms = 2;"
         "UPDATE korva_ven.invoice SET data_averbacao_sd = DATE '2023-03-01' WHERE id_invoice = 1",
         false, false, true},
        {"destination country not registered",
         "UPDATE korva_ven.ordem_venda SET pais_destino = NULL "
         "WHERE id_ordem_venda = (SELECT id_ordem_venda FROM korva_ven.invoice WHERE id_invoice = 1)",
         true, false, false},
        {"its note issued in January",
         "UPDATE korva_mat.nota_saida SET data_emissao = DATE '2023-01-31' WHERE sequencial_pedido IN ("
         "SELECT c.sequencial_pedido FROM korva_ven.container c WHERE c.id_invoice = 1)",
         true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.prepara)
            sql(QString::fromUtf8(c.prepara));
        const std::pair<const efd::Leiaute&, bool> leiautes[] = {
            {efd::leiaute009(), c.em009}, {efd::leiaute008(), c.em008}, {efd::leiaute007(), c.em007}};
        for (const auto& [leiaute, lista] : leiautes) {
            const Resultado r = gera(2, caminho(QStringLiteral("exp%1.txt").arg(leiaute.codigo)), false, &leiaute);
            ASSERT_TRUE(r.gerado) << leiaute.codigo.toStdString();
            EXPECT_EQ(doRegistro(linhas(r.arquivo), QStringLiteral("1100")).size(), lista ? 1 : 0)
                << leiaute.codigo.toStdString();
        }
        // Each case on the demo as it is.
        if (*c.prepara)
            sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET utiliza_data_averbacao_1100 = 0 WHERE id_apuracao_icms = 2;"
                               "UPDATE korva_ven.invoice SET data_averbacao_sd = DATE '2023-02-16' WHERE id_invoice = 1;"
                               "UPDATE korva_ven.ordem_venda SET pais_destino = 1 WHERE id_ordem_venda = "
                               "(SELECT id_ordem_venda FROM korva_ven.invoice WHERE id_invoice = 1);"
                               "UPDATE korva_mat.nota_saida SET data_emissao = DATE '2023-02-10' WHERE sequencial_pedido IN ("
                               "SELECT c.sequencial_pedido FROM korva_ven.container c WHERE c.id_invoice = 1)"));
    }
}

// February with a sale carried under a CT-e that starts in Mato Grosso, and the period asking for 1400: 008
// declares the value added of the company's own state (São Paulo) alone; 007 only that of Mato Grosso, each
// item of the sale with its own total and the note's municipality, also when the period does not ask for
// 1400; its items are declared in 0200.
TEST_F(LeiautesAntigosEFD, The1400Of007IsMatoGrossosWhateverThePeriodAsks) {
    const QString nota = valor(QStringLiteral(
        "SELECT min(sequencial_nota) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND registro_efd = "
        "'C100' AND situacao_nfe = 'A' AND data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'"));
    ASSERT_FALSE(nota.isEmpty());
    sql(QStringLiteral("INSERT INTO korva_fis.cte (sequencial_nota_saida, id_cidade_inicio_prestacao, situacao) "
                       "SELECT %1, min(id_cidade), 'A' FROM korva_fin.cidade WHERE uf = 'MT'")
            .arg(nota));
    const QString itens = valor(QStringLiteral(
        "SELECT string_agg(concat('|1400|', n.codigo_produto, '|', lpad(CAST(n.codigo_municipio AS varchar), 7, '0'), '|', "
        "replace(CAST(n.total_item AS varchar), '.', ','), '|'), ' ' ORDER BY n.codigo_produto) "
        "FROM korva_fis.v_nota_saida_icms n WHERE n.sequencial_nota = %1")
                                    .arg(nota));
    ASSERT_GE(itens.count(QLatin1String("|1400|")), 2) << itens.toStdString();
    for (const int pede : {1, 0}) {
        SCOPED_TRACE(pede);
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_bloco_1400 = %1 WHERE id_apuracao_icms = 2").arg(pede));
        const QMap<QString, QStringList> arquivos = [&] {
            QMap<QString, QStringList> a;
            for (const efd::Leiaute* l : {&efd::leiaute008(), &efd::leiaute007()}) {
                const Resultado r = gera(2, caminho(QStringLiteral("va%1.txt").arg(l->codigo)), false, l);
                EXPECT_TRUE(r.gerado) << l->codigo.toStdString();
                EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(l->codigo)), QStringList())
                    << l->codigo.toStdString();
                a.insert(l->codigo, doRegistro(linhas(r.arquivo), QStringLiteral("1400")));
            }
            return a;
        }();
        EXPECT_EQ(arquivos[QStringLiteral("007")].join(QLatin1Char(' ')), itens);
        const QStringList l008 = arquivos[QStringLiteral("008")];
        EXPECT_EQ(l008.isEmpty(), pede == 0);
        for (const QString& l : l008)
            EXPECT_TRUE(l.section(QLatin1Char('|'), 3, 3).startsWith(QLatin1String("35"))) << l.toStdString();
    }
}

// A month whose only documents of block C are the fiscal printer's coupons (two Z reductions on the 10th) and
// an electricity bill: 006 and 005 declare them under C001 with data, though the month has no note.
TEST_F(LeiautesAntigosEFD, PrinterAndUtilityDocumentsWithoutNotesAreDeclaredIn006And005) {
    const int id = periodo(QDate(2023, 5, 1));
    sql(QStringLiteral("SELECT korva_demo.gera_cupons_ecf(ARRAY[5]); SELECT korva_demo.gera_contas_energia(ARRAY[5])"));
    for (const auto leiaute : {efd::leiaute006, efd::leiaute005}) {
        SCOPED_TRACE(leiaute().codigo.toStdString());
        const Resultado r = gera(id, caminho(QStringLiteral("maio%1.txt").arg(leiaute().codigo)), false, &leiaute());
        ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega(leiaute().codigo)), QStringList());
        const QStringList l = linhas(r.arquivo);
        EXPECT_TRUE(l.contains(QStringLiteral("|C001|0|")));
        EXPECT_TRUE(doRegistro(l, QStringLiteral("C100")).isEmpty());
        EXPECT_EQ(doRegistro(l, QStringLiteral("C400")).size(), 1);
        EXPECT_EQ(doRegistro(l, QStringLiteral("C405")).size(), 2);
        EXPECT_EQ(doRegistro(l, QStringLiteral("C460")).size(), 5);
        EXPECT_EQ(doRegistro(l, QStringLiteral("C500")).size(), 1);
        EXPECT_EQ(doRegistro(l, QStringLiteral("C590")).size(), 1);
    }
}

} // namespace
