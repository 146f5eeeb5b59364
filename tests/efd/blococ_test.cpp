// Block C of layout 017 on the demo's February, with a few documents changed so that each shows a rule that
// can break: C101 by state, one C191 per C190 group, C113 once under the document's C110, C197 after the
// first C195 only, a cancelled document without children, truncation of quantities and relief.
#include "tests/efd/EfdFixture.h"

namespace {

// The lines of block C that belong to the document whose C100 line is at i: that line and the lines up to
// the next C100 or the end of the family.
QStringList documentoEm(const QStringList& linhas, qsizetype i) {
    QStringList saida;
    if (i < 0 || i >= linhas.size())
        return saida;
    saida << linhas[i];
    for (++i; i < linhas.size(); ++i) {
        const QString reg = linhas[i].section(QLatin1Char('|'), 1, 1);
        if (reg == QLatin1String("C100") || !reg.startsWith(QLatin1String("C1")))
            break;
        saida << linhas[i];
    }
    return saida;
}

// The document of company 1 (series = its company code for exits) by operation and number.
QStringList documento(const QStringList& linhas, const QString& indOper, const QString& numDoc) {
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList c = linhas[i].split(QLatin1Char('|'));
        if (c.value(1) == QLatin1String("C100") && c.value(2) == indOper && c.value(8) == numDoc &&
            (indOper == QLatin1String("0") || c.value(7) == QLatin1String("1")))
            return documentoEm(linhas, i);
    }
    return {};
}

QStringList registros(const QStringList& linhas) {
    QStringList r;
    for (const QString& l : linhas)
        r << l.section(QLatin1Char('|'), 1, 1);
    return r;
}

QStringList blocoC(const QStringList& linhas) {
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|C")))
            r << l;
    return r;
}

class BlocoCTest : public EfdTest {
protected:
    // An exit of company 1 in February inside its own state, with three items, on an NF-e (its number).
    QString saidaSp() {
        return valor(QStringLiteral(
            "SELECT min(nf.numero_documento) FROM korva_nfe.nota_fiscal nf WHERE nf.codigo_empresa = 1 AND "
            "nf.tipo_documento = 1 AND nf.situacao = 'A' AND nf.uf_dest = 'SP' AND "
            "nf.data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28' AND nf.categoria <> 851 AND "
            "(SELECT count(*) FROM korva_nfe.item_nota i WHERE i.id_nota_fiscal = nf.id_nota_fiscal) = 3 AND "
            "NOT EXISTS (SELECT 1 FROM korva_nfe.nota_fiscal_devolucao d WHERE d.id_nota_fiscal = "
            "nf.id_nota_fiscal)"));
    }
    QString idDe(const QString& tipo, const QString& numero) {
        return valor(
            QStringLiteral("SELECT id_nota_fiscal FROM korva_nfe.nota_fiscal WHERE codigo_empresa IN (1, 2) "
                           "AND tipo_documento = %1 AND numero_documento = %2 "
                           "AND data_emissao >= DATE '2023-01-01' ORDER BY id_nota_fiscal LIMIT 1")
                .arg(tipo, numero));
    }
};

TEST_F(BlocoCTest, FebruaryDocumentsFollowTheBlockRules) {
    // Two C190 groups with FCP on one exit of the state.
    const QString numSp = saidaSp();
    ASSERT_FALSE(numSp.isEmpty());
    const QString idSp = idDe(QStringLiteral("1"), numSp);
    sql(QStringLiteral(
            "UPDATE korva_nfe.item_nota SET cst_icms = CASE numero_item WHEN 3 THEN '060' ELSE '000' END, "
            "cfop = CASE numero_item WHEN 3 THEN '5405' ELSE '5101' END, aliquota_icms = 18, "
            "valor_fcp = numero_item WHERE id_nota_fiscal = %1")
            .arg(idSp));
    // The return of the month refers to a second entry as well.
    const QString idDevolucao = valor(QStringLiteral(
        "SELECT d.id_nota_fiscal FROM korva_nfe.nota_fiscal_devolucao d JOIN korva_nfe.nota_fiscal n "
        "ON n.id_nota_fiscal = d.id_nota_fiscal WHERE n.data_emissao BETWEEN DATE '2023-02-01' AND DATE "
        "'2023-02-28'"));
    ASSERT_FALSE(idDevolucao.isEmpty());
    sql(QStringLiteral(
            "INSERT INTO korva_nfe.nota_fiscal_devolucao SELECT %1, max(id_nota_fiscal) FROM "
            "korva_nfe.nota_fiscal WHERE codigo_empresa = 1 AND tipo_documento = 0 AND situacao = 'A' "
            "AND data_emissao < DATE '2023-02-01'")
            .arg(idDevolucao));
    // A relief on an entry item: 100.55 at 7.5 % adds 7.54125 to the base reduction, truncated in C190; the
    // item's quantity of four decimals is truncated to three.
    const QString idAlivio = valor(QStringLiteral(
        "SELECT min(nf.id_nota_fiscal) FROM korva_nfe.nota_fiscal nf WHERE nf.codigo_empresa = 1 AND "
        "nf.tipo_documento = 0 AND nf.situacao = 'A' AND nf.data_emissao BETWEEN DATE '2023-02-01' AND DATE "
        "'2023-02-20' "
        "AND NOT EXISTS (SELECT 1 FROM korva_fis.observacao_livro o WHERE o.id_nota_fiscal = "
        "nf.id_nota_fiscal)"));
    sql(QStringLiteral("UPDATE korva_nfe.item_nota SET base_calculo_desoneracao_icms = 100.55, "
                       "aliquota_desoneracao_icms = 7.5, valor_reducao_base_calculo = 0, quantidade = 2.5678 "
                       "WHERE id_nota_fiscal = %1 AND numero_item = 1")
            .arg(idAlivio));

    const Resultado mesclado = gera(2, caminho(QStringLiteral("mesclado.txt")));
    ASSERT_TRUE(mesclado.gerado) << mesclado.mensagens.join(QLatin1Char('\n')).toStdString();
    // Blocks 0 and C are sound (the later blocks come with their own records).
    QStringList problemas = verificaArquivoEFD(mesclado.arquivo, LayoutEFD::carrega("017"));
    problemas.removeIf([](const QString& p) {
        return !p.contains(QLatin1String(" (C")) && !p.contains(QLatin1String(" (0"));
    });
    EXPECT_EQ(problemas, QStringList());
    const Resultado porPai = gera(2, caminho(QStringLiteral("porpai.txt")), true);
    EXPECT_EQ(mesclado.arquivo, porPai.arquivo);
    const QStringList l = linhas(mesclado.arquivo);
    const QStringList c = blocoC(l);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.first(), QStringLiteral("|C001|0|"));

    // Inside the state: no C101; each C190 group followed by its own C191.
    const QStringList sp = documento(c, QStringLiteral("1"), numSp);
    ASSERT_FALSE(sp.isEmpty());
    EXPECT_FALSE(registros(sp).contains(QStringLiteral("C101")));
    QStringList grupos;
    for (qsizetype i = 0; i < sp.size(); ++i)
        if (sp[i].startsWith(QLatin1String("|C190|")))
            grupos << sp[i].section(QLatin1Char('|'), 2, 4) + QStringLiteral(" ") + sp.value(i + 1);
    EXPECT_EQ(grupos, QStringList({QStringLiteral("000|5101|18,00 |C191|3,00|0,00|0,00|"),
                                   QStringLiteral("060|5405|18,00 |C191|0,00|0,00|3,00|")}));

    // Another state: C101 right under C100, no C191.
    const QString numFora = valor(QStringLiteral("SELECT min(numero_documento) FROM korva_nfe.nota_fiscal "
                                                 "WHERE codigo_empresa = 1 AND tipo_documento = 1 "
                                                 "AND situacao = 'A' AND uf_dest <> 'SP' AND tipo_dest = 'F' "
                                                 "AND data_emissao BETWEEN DATE '2023-02-01' "
                                                 "AND DATE '2023-02-28'"));
    const QStringList fora = documento(c, QStringLiteral("1"), numFora);
    ASSERT_GE(fora.size(), 2) << numFora.toStdString();
    EXPECT_TRUE(fora[1].startsWith(QLatin1String("|C101|")));
    EXPECT_FALSE(registros(fora).contains(QStringLiteral("C191")));

    // The return: one C110 and its two references right under it, once.
    const QString numDevolucao =
        valor(QStringLiteral("SELECT numero_documento FROM korva_nfe.nota_fiscal WHERE id_nota_fiscal = %1")
                  .arg(idDevolucao));
    const QStringList devolucao = documento(c, QStringLiteral("1"), numDevolucao);
    ASSERT_GE(devolucao.size(), 4);
    EXPECT_EQ(registros(devolucao).mid(1, 3), QStringList({"C110", "C113", "C113"}));
    EXPECT_EQ(registros(devolucao).count(QStringLiteral("C113")), 2);

    // The rural producer of the cattle a purchase received is named by C113 (and so declared in 0150).
    EXPECT_TRUE(std::any_of(c.begin(), c.end(), [](const QString& x) {
        return x.startsWith(QLatin1String("|C113|0|1|851|04|"));
    }));

    // C197 lines follow the first C195 of a document only, in every document that has them.
    int documentosComC197 = 0;
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (!c[i].startsWith(QLatin1String("|C100|")))
            continue;
        const QStringList r = registros(documentoEm(c, i));
        if (!r.contains(QStringLiteral("C197")))
            continue;
        ++documentosComC197;
        const qsizetype primeiroC195 = r.indexOf(QStringLiteral("C195"));
        ASSERT_GE(primeiroC195, 0);
        for (qsizetype k = primeiroC195 + 1; k < r.size(); ++k) {
            if (r[k] != QLatin1String("C197"))
                continue;
            EXPECT_TRUE(r[k - 1] == QLatin1String("C195") ? k - 1 == primeiroC195
                                                          : r[k - 1] == QLatin1String("C197"));
        }
    }
    EXPECT_GE(documentosComC197, 2);

    // The relief term, truncated in C190.
    const QString numAlivio =
        valor(QStringLiteral("SELECT numero_documento FROM korva_nfe.nota_fiscal WHERE id_nota_fiscal = %1")
                  .arg(idAlivio));
    const QStringList alivio = documento(c, QStringLiteral("0"), numAlivio);
    EXPECT_TRUE(std::any_of(alivio.begin(), alivio.end(), [](const QString& x) {
        return x.startsWith(QLatin1String("|C190|")) &&
               x.section(QLatin1Char('|'), 10, 10) == QLatin1String("7,54");
    })) << alivio.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(std::any_of(alivio.begin(), alivio.end(), [](const QString& x) {
        return x.startsWith(QLatin1String("|C170|1|")) &&
               x.section(QLatin1Char('|'), 5, 5) == QLatin1String("2,56700");
    })) << alivio.join(QLatin1Char('\n')).toStdString();

    // The model 01 exit: its first title with the title's two instalments, the volumes' first line with the
    // carrier left blank, the delivery place under its observation, ISSQN zeros under each item.
    const QString numModelo1 = valor(QStringLiteral(
        "SELECT numero_documento FROM korva_nfe.nota_fiscal WHERE categoria = 851 AND tipo_documento = 1 AND "
        "data_emissao BETWEEN DATE '2023-02-01' AND DATE '2023-02-28'"));
    const QStringList modelo1 = registros(documento(c, QStringLiteral("1"), numModelo1));
    ASSERT_FALSE(modelo1.isEmpty()) << numModelo1.toStdString();
    EXPECT_EQ(modelo1.count(QStringLiteral("C140")), 1);
    EXPECT_EQ(modelo1.count(QStringLiteral("C141")), 2);
    EXPECT_EQ(modelo1.count(QStringLiteral("C160")), 1);
    EXPECT_EQ(modelo1.count(QStringLiteral("C115")), 1);
    EXPECT_EQ(modelo1.count(QStringLiteral("C172")), modelo1.count(QStringLiteral("C170")));
    EXPECT_TRUE(documento(c, QStringLiteral("1"), numModelo1)
                    .contains(QStringLiteral("|C160||ABC1D23|12|180,50|172,25|SP|")));

    // Two Z reductions on the 10th (final COO 205 and 208) share the day's coupons by number; the cancelled
    // coupon keeps its identification only and has no items.
    QStringList reducoes;
    for (const QString& x : c) {
        const QString reg = x.section(QLatin1Char('|'), 1, 1);
        if (reg == QLatin1String("C405"))
            reducoes << x.section(QLatin1Char('|'), 2, 2) + QLatin1Char('/') +
                            x.section(QLatin1Char('|'), 5, 5) + QLatin1Char(':');
        else if (reg == QLatin1String("C460") && !reducoes.isEmpty())
            reducoes.last() +=
                QLatin1Char(' ') + x.section(QLatin1Char('|'), 4, 4) +
                (x.section(QLatin1Char('|'), 3, 3) == QLatin1String("02") ? QStringLiteral("c") : QString());
    }
    EXPECT_EQ(reducoes, QStringList({QStringLiteral("10022023/205: 201 202c 204"),
                                     QStringLiteral("10022023/208: 206 207")}));
    EXPECT_TRUE(c.contains(QStringLiteral("|C460|2D|02|202|||||||")));
    const qsizetype cancelado = c.indexOf(QStringLiteral("|C460|2D|02|202|||||||"));
    EXPECT_FALSE(c.value(cancelado + 1).startsWith(QLatin1String("|C470|")));

    // A cancelled document: identification only, no participant, no children.
    int cancelados = 0;
    for (qsizetype i = 0; i < c.size(); ++i) {
        const QStringList f = c[i].split(QLatin1Char('|'));
        if (f.value(1) != QLatin1String("C100") || f.value(6) != QLatin1String("02"))
            continue;
        ++cancelados;
        EXPECT_EQ(f.value(4), QString());
        for (int k = 10; k <= 29; ++k)
            EXPECT_EQ(f.value(k), QString()) << k;
        EXPECT_TRUE(c.value(i + 1).startsWith(QLatin1String("|C100|")) ||
                    !c.value(i + 1).startsWith(QLatin1String("|C1")));
    }
    EXPECT_GE(cancelados, 1);
}

} // namespace

namespace {

// A company of profile B declares its SAT coupons per equipment and day (C860) instead of one by one (C800).
TEST_F(BlocoCTest, ProfileBDeclaresTheDaysCouponsPerEquipment) {
    sql(QStringLiteral("UPDATE korva_fis.empresa SET perfil_efd = 'B' WHERE codigo_empresa IN (1, 2)"));
    const Resultado mesclado = gera(1, caminho(QStringLiteral("perfil_b.txt")));
    ASSERT_TRUE(mesclado.gerado) << mesclado.mensagens.join(QLatin1Char('\n')).toStdString();
    const Resultado porPai = gera(1, caminho(QStringLiteral("perfil_b_por_pai.txt")), true);
    EXPECT_EQ(mesclado.arquivo, porPai.arquivo);
    QStringList problemas = verificaArquivoEFD(mesclado.arquivo, LayoutEFD::carrega("017"));
    problemas.removeIf([](const QString& p) { return !p.contains(QLatin1String(" (C")); });
    EXPECT_EQ(problemas, QStringList());

    const QStringList c = blocoC(linhas(mesclado.arquivo));
    EXPECT_FALSE(registros(c).contains(QStringLiteral("C800")));
    const qsizetype c860 = c.indexOf(QStringLiteral("|C860|59|900012345|15012023|3011|3013|"));
    ASSERT_GE(c860, 0) << c.join(QLatin1Char('\n')).toStdString();
    // The cancelled coupon 3012 counts in the range, not in the totals.
    EXPECT_EQ(c.value(c860 + 1), QStringLiteral("|C890|000|5101|18,00|46,00|46,00|8,28||"));
    EXPECT_TRUE(c.value(c860 + 2).startsWith(QLatin1String("|C895|")));
}

} // namespace
