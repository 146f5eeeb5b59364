// Block 1: other information. 1010 says which of the block's records have lines (1001 always carries '0'):
// exports (1100 with its documents 1105 and the indirect-export purchases 1110), the municipal value added
// (1400), card and intermediary sales (1601) and the NF-e contingency ranges (1700, 1710). The pre-scans
// of 1400, 1601 and 1100 fill the key lists of block 0 with one statement each.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"

namespace efd {

namespace {

// Filled by the run's flags: 'S' when the record has lines.
constexpr auto Q_Registro1010 = R"SQL(
SELECT '1010' AS REG, CAST(:IND_EXP AS varchar) AS IND_EXP, 'N' AS IND_CCRF, 'N' AS IND_COMB, 'N' AS IND_USINA,
       CAST(:IND_VA AS varchar) AS IND_VA, 'N' AS IND_EE, CAST(:IND_CART AS varchar) AS IND_CART,
       CAST(:IND_FORM AS varchar) AS IND_FORM, 'N' AS IND_AER, 'N' AS IND_GIAF1, 'N' AS IND_GIAF3,
       'N' AS IND_GIAF4, 'N' AS IND_REST_RESSARC_COMPL_ICMS
)SQL";

// Export invoices whose bill of lading (or, when the period says so and the layout reads that choice, its
// data_averbacao_1100 not 0, clearance) falls in the period, with a container whose finished order was invoiced
// by an exit of the company group in force.
constexpr auto Q_Registro1100 = R"SQL(
SELECT '1100' AS REG, COALESCE(i.tipo_declaracao_exp, '0') AS IND_DOC,
       COALESCE(i.numero_declaracao_exp, ' ') AS NRO_DE,
       COALESCE(to_char(i.data_declaracao_exp, 'DDMMYYYY'), ' ') AS DT_DE,
       CASE WHEN EXISTS (SELECT 1 FROM korva_ven.container c
                          WHERE c.id_invoice = i.id_invoice AND c.exportacao_indireta = 1) THEN '1' ELSE '0' END
           AS NAT_EXP,
       CASE WHEN COALESCE(i.tipo_declaracao_exp, '0') = '0' THEN x.re_declarado ELSE ' ' END AS NRO_RE,
       CASE WHEN COALESCE(i.tipo_declaracao_exp, '0') = '0' THEN x.data_re_declarado ELSE ' ' END AS DT_RE,
       COALESCE(substr(i.numero_bl, 1, 18), ' ') AS CHC_EMB, COALESCE(to_char(i.data_bl, 'DDMMYYYY'), ' ') AS DT_CHC,
       COALESCE(to_char(i.data_averbacao_sd, 'DDMMYYYY'), ' ') AS DT_AVB, '10' AS TP_CHC,
       COALESCE(p.codigo_siscomex, substr(p.codigo_bacen, 1, 3), ' ') AS PAIS,
       i.id_invoice,
       -- What the older layouts write instead (their 1100 reads these): the RE number and date whatever the
       -- declaration, the declaration number's digits and the sales order.
       x.re_declarado, x.data_re_declarado,
       COALESCE(NULLIF(korva.so_numero(i.numero_declaracao_exp), ''), ' ') AS nro_de_digitos,
       CAST(i.id_ordem_venda AS varchar) AS ordem_venda
  FROM korva_ven.invoice i
  JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms
  LEFT JOIN korva_fis.pais p ON p.id_pais = o.pais_destino
 CROSS JOIN LATERAL (SELECT COALESCE(NULLIF(substr(korva.so_numero(i.numero_re), 1, 12), ''), ' ') AS re_declarado,
                            COALESCE(to_char(i.data_bl, 'DDMMYYYY'), ' ') AS data_re_declarado) x
 WHERE CASE WHEN a.utiliza_data_averbacao_1100 = 1 AND COALESCE(CAST(:data_averbacao_1100 AS integer), 1) <> 0
            THEN i.data_averbacao_sd ELSE i.data_bl END
           BETWEEN :data_inicial AND :data_final
   AND EXISTS (SELECT 1
                 FROM korva_ven.container c
                 JOIN korva_ven.pedido pd ON pd.sequencial_pedido = c.sequencial_pedido AND pd.situacao = 'F'
                 JOIN korva_mat.nota_saida ns ON ns.sequencial_pedido = pd.sequencial_pedido
                 JOIN korva_fis.v_nota_saida_icms v ON v.sequencial_nota = ns.sequencial_nota_saida
                WHERE c.id_invoice = i.id_invoice
                  AND v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
                  AND v.cod_sit NOT IN ('02', '03', '04', '05'))
 ORDER BY i.id_invoice
)SQL";

// The exit items of the notes of the invoice's containers (cancelled notes only when the period says so, or
// the layout: notas_1105_todas 1).
// The book is read per note (OFFSET 0 keeps the planner from joining the whole book to the few containers).
// %1: the condition on one invoice.
constexpr auto Q_Registro1105 = R"SQL(
SELECT '1105' AS REG, COALESCE(NULLIF(v.modelo, ''), '55') AS COD_MOD,
       COALESCE(NULLIF(substr(trim(v.serie), 1, 3), ''), ' ') AS SERIE,
       substr(CAST(v.documento AS varchar), 1, 9) AS NUM_DOC, COALESCE(v.chave_acesso, ' ') AS CHV_NFE,
       to_char(v.data_emissao, 'DDMMYYYY') AS DT_DOC,
       COALESCE(v.codigo_produto, 'M' || CAST(v.codigo_material AS varchar)) AS COD_ITEM,
       c.id_container AS ID_CONTAINER, a.id_apuracao_icms AS ID_APURACAO_ICMS, c.id_invoice
  FROM korva_ven.container c
  JOIN korva_mat.nota_saida ns ON ns.sequencial_pedido = c.sequencial_pedido
  CROSS JOIN LATERAL (SELECT * FROM korva_fis.v_nota_saida_icms x WHERE x.sequencial_nota = ns.sequencial_nota_saida OFFSET 0) v
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms
 WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND (v.cod_sit NOT IN ('02', '03', '04', '05') OR a.considera_nota_cancelada_1100 = 1
        OR CAST(:notas_1105_todas AS integer) = 1)
   %1
 ORDER BY c.id_invoice, c.id_container, v.documento, v.numero_item
)SQL";

// The entry notes bought for the container as indirect exports, items of the 1105 line's product (the book
// read per note, as for 1105).
// %1: the condition on one 1105 line (container and item code, the code bound as text).
constexpr auto Q_Registro1110 = R"SQL(
SELECT '1110' AS REG, CAST(c.codigo_fornecedor_ind AS varchar) AS COD_PART, COALESCE(NULLIF(v.modelo, ''), '55') AS COD_MOD,
       COALESCE(NULLIF(substr(trim(v.serie), 1, 4), ''), ' ') AS SER,
       substr(CAST(v.documento AS varchar), 1, 9) AS NUM_DOC, to_char(v.data_emissao, 'DDMMYYYY') AS DT_DOC,
       COALESCE(v.chave_acesso, ' ') AS CHV_NFE, ' ' AS NR_MEMO, v.quantidade AS QTD, v.unidade_medida AS UNID,
       c.codigo_fornecedor_ind, c.id_container, x.cod_item
  FROM korva_ven.container c
  JOIN korva_ven.container_export_indireta ci ON ci.id_container = c.id_container
  CROSS JOIN LATERAL (SELECT * FROM korva_fis.v_nota_entrada_icms x WHERE x.sequencial_nota = ci.sequencial_nota_entrada OFFSET 0) v
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms
  LEFT JOIN korva_ven.produto p ON p.codigo_material = v.codigo_material AND p.principal = 1
 CROSS JOIN LATERAL (SELECT COALESCE(v.codigo_produto, p.codigo_produto, 'M' || CAST(v.codigo_material AS varchar))
                            AS cod_item) x
 WHERE (v.cod_sit NOT IN ('02', '03', '04', '05') OR a.considera_nota_cancelada_1100 = 1)
   %1
 ORDER BY c.id_container, x.cod_item, v.data_emissao, v.documento, v.numero_item
)SQL";

const QString paiDo1105 = QStringLiteral("/*PAI(I)*/ AND c.id_invoice = :id_invoice /*PAI(F)*/");
// The pre-scan's 1105 lines: those of the period's exports (the pre-scan's e) alone.
const QString exportacoesDoPeriodo = QStringLiteral("AND c.id_invoice IN (SELECT e.id_invoice FROM e)");
const QString paiDo1110 =
    QStringLiteral("AND c.id_container = :ID_CONTAINER AND x.cod_item = CAST(:CODIGO_PRODUTO AS varchar)");

// The items of every 1105 line (10), which block 0 declares even when their exits have no item records, and,
// where the layout writes 1110 (%3), its participants (13) and units (11) for every 1105 line of an indirect
// export (1100 NAT_EXP 1). The period's exports (e) and their 1105 lines (d) are selected once (each is
// planned once: the book views make planning the larger part of the statement).
constexpr auto Q_Pre1100 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)
WITH e AS (%1),
     d AS (%2)
SELECT DISTINCT 10, CAST(NULL AS numeric), d.COD_ITEM
  FROM d
%3
)SQL";

constexpr auto Q_Pre1100Do1110 = R"SQL(
UNION ALL
SELECT c.chave, c.numero, c.caracter
  FROM (%1) t
 CROSS JOIN LATERAL (VALUES (13, t.codigo_fornecedor_ind, CAST(NULL AS varchar)),
                            (11, CAST(NULL AS numeric), NULLIF(trim(t.UNID), ''))) AS c (chave, numero, caracter)
 WHERE (t.id_container, t.cod_item) IN (SELECT d.ID_CONTAINER, d.COD_ITEM
                                          FROM d
                                          JOIN e ON e.id_invoice = d.id_invoice
                                         WHERE e.NAT_EXP = '1')
   AND ((c.chave = 13 AND c.numero > 0) OR (c.chave = 11 AND c.caracter IS NOT NULL))
)SQL";

// Municipal value added per code and municipality, when the period generates it. The older layouts give one
// line per unit as well, and leave the supplies' entries (origin 'ES') out.
constexpr auto Q_Registro1400 = R"SQL(
SELECT '1400' AS REG, f.cod_item_ipm AS COD_ITEM_IPM, f.mun AS MUN, korva.fmt_decimal(sum(f.valor), 2, ',', true) AS VALOR
  FROM korva_fis.efd_fontes_1400(:codigo_empresa, :data_inicial, :data_final, :consolidar,
                                 CAST(:versao_leiaute AS integer) >= 17) f
 WHERE COALESCE(CAST(:gera_bloco_1400 AS integer), 0) = 1
 GROUP BY f.cod_item_ipm, f.mun, CASE WHEN CAST(:versao_leiaute AS integer) < 17 THEN f.unidade END
 ORDER BY f.cod_item_ipm, f.mun, CASE WHEN CAST(:versao_leiaute AS integer) < 17 THEN f.unidade END
)SQL";

// The units of 1400's items (key 11) and the items themselves for 0200: products (key 10), materials without
// product (key 6) and the DIPAM codes that stand for an item (key 17, with the item's material).
constexpr auto Q_Pre1400 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM korva_fis.efd_fontes_1400(:codigo_empresa, :data_inicial, :data_final, :consolidar,
                                 CAST(:versao_leiaute AS integer) >= 17) f
  LEFT JOIN KORVA_VEN.PRODUTO p ON p.codigo_produto = f.codigo_produto
 CROSS JOIN LATERAL (
        SELECT 11 AS chave, f.unidade AS caracter, CAST(NULL AS numeric) AS numero WHERE f.unidade IS NOT NULL
        UNION ALL
        SELECT 10, f.cod_item_ipm, NULL WHERE f.cod_item_ipm = p.codigo_produto
        UNION ALL
        SELECT 6, CAST(f.codigo_material AS varchar), f.codigo_material
         WHERE f.cod_item_ipm = 'M' || CAST(f.codigo_material AS varchar)
        UNION ALL
        SELECT 17, f.cod_item_ipm, COALESCE(f.codigo_material, p.codigo_material)
         WHERE f.cod_item_ipm IS DISTINCT FROM p.codigo_produto
           AND f.cod_item_ipm IS DISTINCT FROM 'M' || CAST(f.codigo_material AS varchar)) k
 WHERE COALESCE(CAST(:gera_bloco_1400 AS integer), 0) = 1
   AND k.caracter IS NOT NULL
)SQL";

// Card sales of point-of-sale receipts of the companies of the group that generate 1601 (receipts in force,
// or cancelled NFC-e issued in contingency), per card operator and intermediary; and bank receipts of the
// histories listed for the EFD, per agency (its CNPJ as the participant). TOT_VS is the summed receipts;
// TOT_ISS and TOT_OUTROS 0. Layout 016: every company's card sales, no bank receipts.
constexpr auto Q_Registro1601 = R"SQL(
SELECT '1601' AS REG, CAST(x.cod_part AS varchar) AS COD_PART_IP, COALESCE(CAST(x.cod_part2 AS varchar), ' ') AS COD_PART_IT,
       korva.fmt_decimal(x.total, 2, ',', true) AS TOT_VS, '0,00' AS TOT_ISS, '0,00' AS TOT_OUTROS,
       x.cod_part AS COD_PART, x.cod_part2 AS COD_PART2
  FROM (SELECT o.id_entidade AS cod_part, i.id_entidade AS cod_part2, sum(r.valor) AS total
          FROM korva_pdv.cupom c
          JOIN korva_fis.empresa emp
               ON emp.codigo_empresa = c.codigo_empresa
              AND (emp.gerar_registro_1601 = 1 OR CAST(:versao_leiaute AS integer) < 17)
          JOIN korva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom
          JOIN korva_pdv.cartao_operadora o ON o.id_cartao_operadora = r.id_cartao_operadora
          LEFT JOIN LATERAL (SELECT min(e.id_entidade) AS id_entidade FROM korva_ven.entidade e
                              WHERE NULLIF(korva.so_numero(r.cnpj_intermediador), '') IS NOT NULL
                                AND korva.so_numero(e.cpf_cnpj) = korva.so_numero(r.cnpj_intermediador)) i ON true
         WHERE c.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND c.data_emissao BETWEEN :data_inicial AND :data_final
           AND (c.situacao = 'A' OR (c.situacao = 'D' AND COALESCE(c.tipo_emissao_nfce, 1) <> 1))
         GROUP BY o.id_entidade, i.id_entidade
        UNION ALL
        SELECT CAST(korva.so_numero(ag.cnpj) AS numeric), CAST(NULL AS numeric), sum(m.valor_bruto)
          FROM korva_fin.movimento_bancario m
          JOIN korva_fin.agencia ag ON ag.id_agencia = m.id_agencia
          JOIN korva_fis.empresa_historico_bancario_efd h
               ON h.codigo_empresa = m.codigo_empresa AND h.codigo_historico = m.codigo_historico
         WHERE CAST(:versao_leiaute AS integer) >= 17
           AND m.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND m.data_movimento BETWEEN :data_inicial AND :data_final
           AND m.origem = 'R' AND m.tipo = 'C'
           AND NULLIF(korva.so_numero(ag.cnpj), '') IS NOT NULL
         GROUP BY korva.so_numero(ag.cnpj)) x
 ORDER BY x.cod_part, x.cod_part2 NULLS FIRST
)SQL";

constexpr auto Q_Pre1601 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)
SELECT 13, c.numero
  FROM (%1) t
 CROSS JOIN LATERAL (VALUES (t.COD_PART), (t.COD_PART2)) AS c (numero)
 WHERE c.numero > 0
)SQL";

// NF-e issued in contingency (emission form 2 or 5) among the notes %1 names, per device, series, contingency
// run and authorisation.
constexpr auto Q_Registro1700 = R"SQL(
SELECT '1700' AS REG, x.cod_disp AS COD_DISP, '55' AS COD_MOD, COALESCE(NULLIF(trim(x.serie), ''), ' ') AS SER,
       ' ' AS SUB, CAST(min(x.numero) AS varchar) AS NUM_DOC_INI, CAST(x.fim AS varchar) AS NUM_DOC_FIN,
       x.num_aut AS NUM_AUT
  FROM (SELECT CASE nf.forma_emissao WHEN 2 THEN '02' ELSE '01' END AS cod_disp, nf.serie,
               nf.numero_documento AS numero,
               korva_nfe.sequencia_contingencia(:data_inicial, :data_final, nf.numero_documento, nf.codigo_empresa,
                                                nf.serie, nf.id_param_nfe_contingencia) AS fim,
               COALESCE(NULLIF(trim(pc.numero_autorizacao), ''), '0') AS num_aut
          FROM (%1) d
          JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = d.id_nota_fiscal
          LEFT JOIN korva_ven.parametros_nfe_contingencia pc
                 ON pc.id_param_nfe_contingencia = nf.id_param_nfe_contingencia
         WHERE nf.forma_emissao IN (2, 5)) x
 GROUP BY x.cod_disp, x.serie, x.fim, x.num_aut
 ORDER BY x.serie, min(x.numero)
)SQL";

// The notes of C100 of the company group in the period.
constexpr auto Q_NotasC100DoPeriodo = R"SQL(
SELECT DISTINCT v.id_nota_fiscal FROM pg_temp.efd_notas_periodo v
 WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND v.data_movimento BETWEEN :data_inicial AND :data_final
   AND v.registro_efd = 'C100'
)SQL";

// Within the 1700 range: the cancelled or denied contingency documents and the voided NF-e and CT-e numbers
// of the period, one line per unbroken run of numbers.
constexpr auto Q_Registro1710 = R"SQL(
SELECT '1710' AS REG, CAST(min(r.n) AS varchar) AS NUM_DOC_INI, CAST(max(r.n) AS varchar) AS NUM_DOC_FIN
  FROM (SELECT d.n, d.n - row_number() OVER (ORDER BY d.n) AS ilha
          FROM (SELECT DISTINCT u.n
                  FROM (%1
                        UNION ALL
                        SELECT i.numero
                          FROM pkg_inutilizacao_nfe.ppl_inutilizacao_nfe(:data_inicial, :data_final) i
                         WHERE i.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
                        UNION ALL
                        SELECT CAST(i.numero AS numeric)
                          FROM korva_fis.empresas_grupo(:codigo_empresa, :consolidar) g (codigo_empresa)
                         CROSS JOIN LATERAL pkg_cte.ppl_inutilizacao_cte(g.codigo_empresa, :data_inicial,
                                                                         :data_final, 1) i) u
                 WHERE u.n BETWEEN CAST(:NUM_DOC_INI AS numeric) AND CAST(:NUM_DOC_FIM AS numeric)) d) r
 GROUP BY r.ilha
 ORDER BY min(r.n)
)SQL";

// The contingency documents of the company group cancelled or denied in the period (the numbers 1710 lists
// besides the voided ones).
constexpr auto Q_CanceladasContingencia = R"SQL(
SELECT nf.numero_documento AS n
  FROM korva_nfe.nota_fiscal nf
 WHERE nf.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND nf.data_emissao BETWEEN :data_inicial AND :data_final
   AND nf.forma_emissao IN (2, 5)
   AND nf.situacao IN ('C', 'G')
)SQL";

QString comPai(const char* sql, const QString& condicao) {
    return QString::fromUtf8(sql).arg(condicao);
}

QString indicador(bool tem) {
    return tem ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

QString sqlRegistro1700(const QString& notas) {
    return QString::fromUtf8(Q_Registro1700).arg(notas);
}

QString sqlRegistro1710(const QString& canceladas) {
    return QString::fromUtf8(Q_Registro1710).arg(canceladas);
}

void adicionaBloco1(Leiaute& l) {
    l.acao(QStringLiteral("PRE_1400")) = [](ExecucaoEFD& e) {
        e.executaSql(QStringLiteral("Q_Pre1400"), QString::fromUtf8(Q_Pre1400));
    };
    l.acao(QStringLiteral("PRE_1601")) = [](ExecucaoEFD& e) {
        e.executaSql(QStringLiteral("Q_Pre1601"), QString::fromUtf8(Q_Pre1601).arg(QString::fromUtf8(Q_Registro1601)));
    };
    l.acao(QStringLiteral("PRE_1100")) = [](ExecucaoEFD& e) {
        e.executaSql(QStringLiteral("Q_Pre1100"),
                     QString::fromUtf8(Q_Pre1100)
                         .arg(QString::fromUtf8(Q_Registro1100), comPai(Q_Registro1105, exportacoesDoPeriodo),
                              e.leiaute().registro(QStringLiteral("1110"))
                                  ? QString::fromUtf8(Q_Pre1100Do1110).arg(comPai(Q_Registro1110, QString()))
                                  : QString()));
    };

    Bloco& b = l.novoBloco(QStringLiteral("1"), sqlAberturaComMovimento(QStringLiteral("1")));
    // 1010 is always written, so block 1 always has data.
    b.temMovimento = [](ExecucaoEFD&) { return 1; };
    l.adiciona(Registro{.codigo = QStringLiteral("1010"),
                        .campos = 14,
                        .sql = QString::fromUtf8(Q_Registro1010),
                        .busca = Busca::Unica,
                        .parametros = [](ExecucaoEFD& e, db::Query& q) {
                            // IND_CART follows the layout's card record: 1601, or 1600 where 1601 is absent; "N"
                            // in a layout without either.
                            const char* cartao = e.leiaute().registro(QStringLiteral("1601")) ? "1601" : "1600";
                            const QList<std::pair<const char*, const char*>> indicadores = {
                                {"IND_EXP", "1100"}, {"IND_VA", "1400"}, {"IND_CART", cartao}, {"IND_FORM", "1700"}};
                            for (const auto& [parametro, codigo] : indicadores)
                                q.paramByName(QLatin1String(parametro))
                                    .setAsString(indicador(e.leiaute().registro(QLatin1String(codigo)) &&
                                                           e.temLinhas(QLatin1String(codigo))));
                        }});
    l.adiciona(Registro{.codigo = QStringLiteral("1100"), .campos = 12, .sql = QString::fromUtf8(Q_Registro1100)});
    l.adiciona(Registro{.codigo = QStringLiteral("1105"),
                        .campos = 7,
                        .pai = QStringLiteral("1100"),
                        .sql = comPai(Q_Registro1105, paiDo1105),
                        .busca = Busca::Mesclada,
                        .vinculo = {{QStringLiteral("id_invoice"), QStringLiteral("id_invoice")}}});
    // Per 1105 line of an indirect export (few lines): the line's container and item code, as text.
    l.adiciona(Registro{.codigo = QStringLiteral("1110"),
                        .campos = 10,
                        .pai = QStringLiteral("1105"),
                        .sql = comPai(Q_Registro1110, paiDo1110),
                        .busca = Busca::PorPai,
                        .vinculo = {{QStringLiteral("ID_CONTAINER"), QStringLiteral("ID_CONTAINER")},
                                    {QStringLiteral("COD_ITEM"), QStringLiteral("CODIGO_PRODUTO")}},
                        .condicao = [](ExecucaoEFD& e) {
                            return e.query(QStringLiteral("1100")).fieldByName(QStringLiteral("NAT_EXP")).asString() ==
                                   QLatin1String("1");
                        }});
    l.adiciona(Registro{.codigo = QStringLiteral("1400"), .campos = 4, .sql = QString::fromUtf8(Q_Registro1400)});
    l.adiciona(Registro{.codigo = QStringLiteral("1601"), .campos = 6, .sql = QString::fromUtf8(Q_Registro1601)});
    l.adiciona(Registro{.codigo = QStringLiteral("1700"),
                        .campos = 8,
                        .sql = sqlRegistro1700(QString::fromUtf8(Q_NotasC100DoPeriodo))});
    l.adiciona(Registro{.codigo = QStringLiteral("1710"),
                        .campos = 3,
                        .pai = QStringLiteral("1700"),
                        .sql = sqlRegistro1710(QString::fromUtf8(Q_CanceladasContingencia)),
                        .busca = Busca::PorPai,
                        .vinculo = {{QStringLiteral("NUM_DOC_INI"), QStringLiteral("NUM_DOC_INI")},
                                    {QStringLiteral("NUM_DOC_FIN"), QStringLiteral("NUM_DOC_FIM")}}});
    for (const char* codigo : {"1010", "1100", "1400", "1601", "1700"})
        b.insere(registro(QLatin1String(codigo)));
    // Block 1 is the last to read the period's items.
    b.insere(acao(QStringLiteral("LIMPA_NOTAS_PERIODO"), [](ExecucaoEFD& e) {
        e.executaSql(QStringLiteral("Q_LimpaNotasPeriodo"), QStringLiteral("SELECT korva_fis.efd_limpa_notas_periodo()"));
    }));
}

} // namespace efd
