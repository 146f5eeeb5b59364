// Block D of layout "004": the transport documents (D100) and communication bills (D500) read from the notes
// and their categories instead of the books' views. A category writes a record when its flag of that record
// (efd_registro<REG>) is 1 and it goes to the fiscal books (livro_fiscal 1); a document's situation is '02'
// when cancelled, '04' when denied, '06' when its category is a complement, else '00'.
//
// A D100 line is keyed by its branch (RAMO_D: 1 an exit note, 2 an entry note, 3 a voided CT-e number) and
// the note's sequential number (SEQUENCIAL_D, 0 for a voided number); its children read the period's rows in
// one query ordered by that key and are merged with the lines (the block PAI ties a read to one document).
// The D500 children are keyed by the document's identifier.
#include "efd/Leiaute004BlocoD.h"

#include "efd/ExecucaoEFD.h"

#include "platform/db/Query.h"
#include "routines/Rotinas.h"

namespace efd {

namespace {

// The exit (n, KORVA_MAT.NOTA_SAIDA) and entry (n, KORVA_MAT.NOTA_ENTRADA) notes of the listed companies in
// the period: exits by their issue date, entries by their book date.
#define SAIDAS_DO_PERIODO                                                                                     \
    "n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))"                   \
    " AND n.data_emissao BETWEEN :data_inicial AND :data_final"
// The text needs the entry note under alias n, and both ends of the range count. A note issued on
// 30 January and booked on 2 February belongs to February, whatever its issue date. A note with no
// data_livro fails the BETWEEN test, because a comparison with null is not true, so it stays out
// until it is booked. These pieces are macros and not constants because adjacent string literals
// join at compile time into one SQL text.
#define ENTRADAS_DO_PERIODO                                                                                   \
    "n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))"                   \
    " AND n.data_livro BETWEEN :data_inicial AND :data_final"
// Needs the note under alias n and its category under c. The first match wins, so a cancelled
// complement is '02' and not '06', and a note with a null situacao falls through to the complement
// test and then to '00'. The expression ends in END, so it serves both as the COD_SIT column of
// D100 and, followed by NOT IN, as the filter of D190. It yields neither '03' nor '05'; the '05'
// of D100 is written by the branch of the voided numbers.
#define SITUACAO_DA_NOTA                                                                                      \
    "CASE WHEN n.situacao = 'C' THEN '02' WHEN n.situacao = 'G' THEN '04' WHEN c.nota_complemento = 1 THEN '06'" \
    " ELSE '00' END"
// A child row of the D100 line of that branch and note.
#define PAI_D100(ramo, sequencial)                                                                            \
    " /*PAI(I)*/ AND " ramo " = CAST(:ramo_d AS integer) AND " sequencial " = :sequencial_d /*PAI(F)*/"
// The condition belongs to the WHERE clause, so in a grouped query it has to be pasted before
// GROUP BY; D590 repeats it in each of its four branches and thus filters the bills before it sums
// them. Here n must be KORVA_NFE.NOTA_FISCAL, the table that holds the identifier D500 returns as
// ID_NOTA_FISCAL. The two markers must stay as they are, since HabilitaBlocosSQL finds the block
// by its name.
#define PAI_D500 " /*PAI(I)*/ AND n.id_nota_fiscal = :id_nota_fiscal /*PAI(F)*/"

// The transport documents: exit notes (the first freight bill of an exit CT-e gives its key), entry notes
// (the invoice's issuer when the note has one) and the voided CT-e numbers. The freight indicator is 9 (0 for
// a voided number); a cancelled, denied or voided line keeps its key and blanks every later field.
constexpr auto Q_RegistroD100DasNotas = R"SQL(
WITH TMP AS (
    SELECT 1 AS ramo_d, n.sequencial_nota_saida AS sequencial_d, '1' AS ind_oper, '0' AS ind_emit,
           CAST(cl.id_entidade AS varchar) AS cod_part, x.cod_mod, )SQL" SITUACAO_DA_NOTA R"SQL( AS cod_sit,
           n.serie, CAST(n.nota_saida AS varchar) AS num_doc, n.data_emissao AS dt_doc, n.data_saida AS dt_a_p,
           n.valor_total AS vl_doc, n.desconto_valor AS vl_desc, '9' AS ind_frt, n.valor_total AS vl_serv,
           korva_fis.base_icms(n.sequencial_nota_saida) AS vl_bc_icms,
           korva_fis.valor_icms(n.sequencial_nota_saida) AS vl_icms,
           (SELECT sum(t.base_calculo) FROM KORVA_FIS.TRIBUTACAO_SAIDA t
             WHERE t.sequencial_nota_saida = n.sequencial_nota_saida AND t.codigo_tipo_imposto = 1
               AND t.codigo_tipo_tributacao <> 1) AS vl_nt,
           CASE WHEN x.cod_mod <> '57' THEN ' '
                WHEN n.situacao IN ('C', 'G') THEN NULL
                ELSE korva_nfe.chave_acesso_cte(korva.codigo_uf_ibge(e.uf), fc.data_emissao, fc.codigo_empresa, '57',
                                                fc.serie, fc.numero_ctrc, fc.id_frete_ctrc) END AS chv_cte
      FROM KORVA_MAT.NOTA_SAIDA n
      JOIN KORVA_FIN.CLIENTE cl ON cl.codigo_cliente = n.codigo_cliente
      JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = n.codigo_empresa
      JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
      LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd
      LEFT JOIN LATERAL (SELECT f.data_emissao, f.codigo_empresa, f.serie, f.numero_ctrc, f.id_frete_ctrc
                           FROM KORVA_PEC.FRETE_CTRC f
                          WHERE f.sequencial_nota_saida_frete = n.sequencial_nota_saida
                          ORDER BY f.id_frete_ctrc
                          LIMIT 1) fc ON true
     CROSS JOIN LATERAL (SELECT CASE WHEN trim(m.codigo) IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57')
                                     THEN trim(m.codigo) ELSE '08' END AS cod_mod) x
     WHERE )SQL" SAIDAS_DO_PERIODO R"SQL(
       AND c.livro_fiscal = 1 AND c.efd_registrod100 = 1
    UNION ALL
    SELECT 2, n.sequencial_nota_entrada, '0', CAST(COALESCE(nf.emitente, 1) AS varchar), CAST(fo.id_entidade AS varchar),
           CASE WHEN trim(m.codigo) IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57')
                THEN trim(m.codigo) ELSE '08' END,
           )SQL" SITUACAO_DA_NOTA R"SQL(,
           n.serie, CAST(n.nota_entrada AS varchar), n.data_emissao,
           CASE WHEN n.data_emissao > n.data_entrada THEN n.data_emissao ELSE n.data_entrada END,
           n.valor_total, n.descontos, '9', n.valor_total,
           korva_mat.f_base_icms(n.sequencial_nota_entrada), korva_mat.f_valor_icms(n.sequencial_nota_entrada),
           (SELECT sum(t.base_calculo) FROM KORVA_MAT.TRIBUTACAO_ENTRADA t
             WHERE t.sequencial_nota_entrada = n.sequencial_nota_entrada AND t.codigo_tipo_imposto = 1
               AND t.codigo_tipo_tributacao <> 1),
           CAST(NULL AS varchar)
      FROM KORVA_MAT.NOTA_ENTRADA n
      JOIN KORVA_MAT.FORNECEDOR fo ON fo.codigo_fornecedor = n.codigo_fornecedor
      JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
      LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd
      LEFT JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = n.id_nota_fiscal
     WHERE )SQL" ENTRADAS_DO_PERIODO R"SQL(
       AND c.livro_fiscal = 1 AND c.efd_registrod100 = 1
    UNION ALL
    SELECT 3, 0, '1', '0', CAST(NULL AS varchar), '57', '05', i.serie, i.numero, CAST(NULL AS date),
           CAST(NULL AS date), CAST(NULL AS numeric), CAST(NULL AS numeric), '0', CAST(NULL AS numeric),
           CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS varchar)
      FROM pkg_inutilizacao_cte.ppl_inutilizacao_cte(:data_inicial, :data_final) i
     WHERE i.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
)
SELECT 'D100' AS REG, t.ind_oper AS IND_OPER, t.ind_emit AS IND_EMIT,
       CASE WHEN x.cancelado THEN NULL ELSE t.cod_part END AS COD_PART, t.cod_mod AS COD_MOD, t.cod_sit AS COD_SIT,
       substr(trim(t.serie), 1, 3) AS SER, CAST(NULL AS varchar) AS SUB, substr(t.num_doc, 1, 9) AS NUM_DOC,
       t.chv_cte AS CHV_CTE,
       CASE WHEN x.cancelado THEN NULL ELSE to_char(t.dt_doc, 'DDMMYYYY') END AS DT_DOC,
       CASE WHEN x.cancelado THEN NULL ELSE to_char(t.dt_a_p, 'DDMMYYYY') END AS DT_A_P,
       CASE WHEN x.cancelado OR t.chv_cte IS NULL THEN NULL ELSE '0' END AS TP_CT_E,
       CAST(NULL AS varchar) AS CHV_CTE_REF,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(t.vl_doc, 2, ',', true) END AS VL_DOC,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(t.vl_desc, 2, ',', true) END AS VL_DESC,
       CASE WHEN x.cancelado THEN NULL ELSE t.ind_frt END AS IND_FRT,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(t.vl_serv, 2, ',', true) END AS VL_SERV,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(t.vl_bc_icms, 2, ',', true) END AS VL_BC_ICMS,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(t.vl_icms, 2, ',', true) END AS VL_ICMS,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(t.vl_nt, 2, ',', true) END AS VL_NT,
       CAST(NULL AS varchar) AS COD_INF, CAST(NULL AS varchar) AS COD_CTA, t.ramo_d AS RAMO_D,
       t.sequencial_d AS SEQUENCIAL_D
  FROM TMP t
 CROSS JOIN LATERAL (SELECT t.cod_sit IN ('02', '03', '04', '05') AS cancelado) x
 ORDER BY t.ramo_d, t.sequencial_d, t.serie, t.num_doc
)SQL";

// The items of a D100 document: an exit's service items, each with its invoice item, an entry's items, each
// with its own invoice item (pairing them by the note alone would repeat every item once per invoice item),
// and a document without items as the service itself; numbered within the document.
constexpr auto Q_RegistroD110DosItens = R"SQL(
SELECT 'D110' AS REG,
       CAST(row_number() OVER (PARTITION BY x.ramo_d, x.sequencial_d ORDER BY x.id_item) AS varchar) AS NUM_ITEM,
       x.cod_item AS COD_ITEM, korva.fmt_decimal(COALESCE(x.valor, 0), 2, ',', true) AS VL_SERV, '0' AS VL_OUT,
       x.ramo_d, x.sequencial_d
  FROM (SELECT 1 AS ramo_d, n.sequencial_nota_saida AS sequencial_d, i.sequencial_item_nota_servico AS id_item,
               i.valor_total AS valor,
               CASE WHEN COALESCE(m.tipo_material, mat.tipo_material) = 'P' THEN p.codigo_produto
                    WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S') AND inf.codigo_produto LIKE 'M%'
                    THEN inf.codigo_produto
                    WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S')
                    THEN 'M' || CAST(COALESCE(m.codigo_material, mat.codigo_material) AS varchar)
                    ELSE COALESCE(p.codigo_produto,
                                  concat(inf.codigo_produto, '-', CAST(i.sequencial_item_nota_servico AS varchar)))
                    END AS cod_item
          FROM KORVA_MAT.NOTA_SAIDA n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
          JOIN KORVA_MAT.ITEM_NOTA_SERVICO i ON i.sequencial_nota_saida = n.sequencial_nota_saida
          JOIN KORVA_NFE.ITEM_NOTA inf ON inf.id_nota_fiscal = n.id_nota_fiscal AND inf.id_item_nota = i.id_item_nota
          LEFT JOIN KORVA_VEN.PRODUTO p ON p.sequencial_produto = i.sequencial_produto
          LEFT JOIN KORVA_MAT.MATERIAL m ON m.codigo_material = p.codigo_material
          LEFT JOIN KORVA_MAT.MATERIAL mat ON mat.codigo_material = i.codigo_material
         WHERE )SQL" SAIDAS_DO_PERIODO R"SQL(
           AND c.livro_fiscal = 1 AND c.efd_registrod110 = 1 AND COALESCE(n.situacao, ' ') <> 'C'
        UNION ALL
        SELECT 2, n.sequencial_nota_entrada, i.sequencial_item_entrada, i.valor_total,
               CASE WHEN m.tipo_material = 'P' OR (m.tipo_material IN ('M', 'S') AND inf.codigo_produto LIKE 'M%')
                    THEN inf.codigo_produto
                    ELSE 'M' || CAST(m.codigo_material AS varchar) END
          FROM KORVA_MAT.NOTA_ENTRADA n
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
          JOIN KORVA_MAT.ITEM_ENTRADA i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada
          JOIN KORVA_MAT.MATERIAL m ON m.codigo_material = i.codigo_material
          JOIN KORVA_NFE.ITEM_NOTA inf ON inf.id_nota_fiscal = n.id_nota_fiscal AND inf.id_item_nota = i.id_item_nota
         WHERE )SQL" ENTRADAS_DO_PERIODO R"SQL(
           AND c.livro_fiscal = 1 AND c.efd_registrod110 = 1 AND COALESCE(n.situacao, ' ') <> 'C'
        UNION ALL
        SELECT 1, n.sequencial_nota_saida, 0, n.valor_total, 'SERVICO TRANSPORTE'
          FROM KORVA_MAT.NOTA_SAIDA n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
         WHERE )SQL" SAIDAS_DO_PERIODO R"SQL(
           AND c.efd_registrod110 = 1 AND COALESCE(n.situacao, ' ') <> 'C'
           AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_SERVICO i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
        UNION ALL
        SELECT 2, n.sequencial_nota_entrada, 0, n.valor_total, 'SERVICO TRANSPORTE'
          FROM KORVA_MAT.NOTA_ENTRADA n
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
         WHERE )SQL" ENTRADAS_DO_PERIODO R"SQL(
           AND c.efd_registrod110 = 1 AND COALESCE(n.situacao, ' ') <> 'C'
           AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA i
                            WHERE i.sequencial_nota_entrada = n.sequencial_nota_entrada)) x
 WHERE true)SQL" PAI_D100("x.ramo_d", "x.sequencial_d") R"SQL(
 ORDER BY x.ramo_d, x.sequencial_d, x.id_item
)SQL";

// The freight bills (f) of an exit note in force whose category writes the record (%1), each bill its line;
// %2 the columns of the record.
constexpr auto Q_FretesDaSaida = R"SQL(
SELECT %2, 1 AS ramo_d, n.sequencial_nota_saida AS sequencial_d
  FROM KORVA_MAT.NOTA_SAIDA n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
  JOIN KORVA_PEC.FRETE_CTRC f ON f.sequencial_nota_saida_frete = n.sequencial_nota_saida
  LEFT JOIN KORVA_FIN.CIDADE co ON co.id_cidade = f.id_cidade_coleta
  LEFT JOIN KORVA_FIN.CIDADE cd ON cd.id_cidade = f.id_cidade_entrega%3
 WHERE )SQL" SAIDAS_DO_PERIODO R"SQL(
   AND c.livro_fiscal = 1 AND c.%1 = 1 AND COALESCE(n.situacao, ' ') <> 'C')SQL" PAI_D100("1", "n.sequencial_nota_saida") R"SQL(
 ORDER BY n.sequencial_nota_saida, f.id_frete_ctrc
)SQL";

// Fills %2 of Q_FretesDaSaida, which supplies f, co (the pickup city) and cd (the delivery city)
// and adds the two key columns after these. The cities are left joined, so a bill without one
// keeps its line with a null municipality, as lpad of null is null. A shorter code gets zeros on
// the left, so 12345 becomes '0012345'. The plate is trimmed before the cut, otherwise leading
// blanks would use up some of its seven characters.
constexpr auto colunasD120 =
    "'D120' AS REG, lpad(CAST(co.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_ORIG, "
    "lpad(CAST(cd.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_DEST, substr(trim(f.placa), 1, 7) AS VEIC_ID, "
    "f.uf_placa AS UF_ID";

// Uses the same aliases as D120. The ELSE of IND_FRT_RED also takes a bill with a null quempaga,
// so '1' needs an explicit '0' in the data and anything else gives '2'. The municipalities are
// those where the load is picked up and delivered, which may differ from the addresses of the
// sender and the recipient that D160 declares. The two participant columns are fixed nulls that
// hold their place in the record.
constexpr auto colunasD130 =
    "'D130' AS REG, CAST(NULL AS varchar) AS COD_PART_CONSG, CAST(NULL AS varchar) AS COD_PART_RED, "
    "CASE WHEN f.quempaga = '0' THEN '1' ELSE '2' END AS IND_FRT_RED, "
    "lpad(CAST(co.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_ORIG, "
    "lpad(CAST(cd.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_DEST, substr(trim(f.placa), 1, 7) AS VEIC_ID, "
    "korva.fmt_decimal(f.valor_total, 2, ',', true) AS VL_LIQ_FRT, "
    "korva.fmt_decimal(f.valor_sec_cat, 2, ',', true) AS VL_SEC_CAT, "
    "korva.fmt_decimal(f.valor_despesas, 2, ',', true) AS VL_DESP, "
    "korva.fmt_decimal(f.valor_pedagio, 2, ',', true) AS VL_PEDG, "
    "korva.fmt_decimal(f.valor_outros, 2, ',', true) AS VL_OUT, "
    "korva.fmt_decimal(f.valor_total, 2, ',', true) AS VL_FRT, f.uf_placa AS UF_ID";

// Sender and recipient of the bill, both entities (a bill without them has no line); a registration only for
// a legal entity that is not exempt; the municipalities of the entities' postal codes.
#define ENTIDADES_DO_FRETE                                                                                    \
    "\n  JOIN KORVA_VEN.ENTIDADE rem ON rem.id_entidade = f.id_entidade_remetente"                           \
    "\n  JOIN KORVA_VEN.ENTIDADE des ON des.id_entidade = f.id_entidade_destinatario"                        \
    "\n  LEFT JOIN KORVA_FIN.CEP cr ON cr.cep = rem.cep"                                                     \
    "\n  LEFT JOIN KORVA_FIN.CIDADE mr ON mr.id_cidade = cr.codigo_cidade"                                   \
    "\n  LEFT JOIN KORVA_FIN.CEP cde ON cde.cep = des.cep"                                                   \
    "\n  LEFT JOIN KORVA_FIN.CIDADE md ON md.id_cidade = cde.codigo_cidade"

// Works only with ENTIDADES_DO_FRETE in %3, which supplies rem, des, mr and md. Translate with an
// empty target deletes the listed characters, so '12.345/0001-90' becomes '12345000190'. The
// registration CASE has no ELSE, so a person or an entity marked 'ISENTO' gets null. The COALESCE
// makes the comparison true for a legal entity with no registration, whose null then passes
// through translate. A postal code that is not found leaves its municipality null and keeps the
// line.
constexpr auto colunasD160 =
    "'D160' AS REG, CAST(NULL AS varchar) AS DESPACHO, "
    "korva.retira_espacos(translate(rem.cpf_cnpj, './-', '')) AS CNPJ_CPF_REM, "
    "CASE WHEN rem.tipo_entidade = 'J' AND COALESCE(rem.rg_inscricao, ' ') <> 'ISENTO' "
    "     THEN korva.retira_espacos(translate(rem.rg_inscricao, './-', '')) END AS IE_REM, "
    "lpad(CAST(mr.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_ORI, "
    "korva.retira_espacos(translate(des.cpf_cnpj, './-', '')) AS CNPJ_CPF_DEST, "
    "CASE WHEN des.tipo_entidade = 'J' AND COALESCE(des.rg_inscricao, ' ') <> 'ISENTO' "
    "     THEN korva.retira_espacos(translate(des.rg_inscricao, './-', '')) END AS IE_DEST, "
    "lpad(CAST(md.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN_DEST";

// The sale the bill carries (nv), with the model of its own category (a freight bill's model would declare
// the carried invoice as a transport document, which no invoice is).
constexpr auto colunasD162 =
    "'D162' AS REG, trim(mv.codigo) AS COD_MOD, nv.serie AS SER, CAST(nv.nota_saida AS varchar) AS NUM_DOC, "
    "to_char(nv.data_emissao, 'DDMMYYYY') AS DT_DOC, korva.fmt_decimal(nv.valor_total, 2, ',', true) AS VL_DOC, "
    "korva.fmt_decimal(nv.total_produtos, 2, ',', true) AS VL_MERC, "
    "CAST(trunc(nv.quantidade_volumes, 0) AS varchar) AS QTD_VOL, "
    "korva.fmt_decimal(nv.peso_bruto, 2, ',', true) AS PESO_BRT, "
    "korva.fmt_decimal(nv.peso_liquido, 2, ',', true) AS PESO_LIQ";
// Two columns of the bill point to notes: sequencial_nota_saida_frete is the transport document
// itself, on which the template joins, and sequencial_nota_saida is the sale joined here as nv.
// Swapping them would declare the transport document as its own cargo. The join to the sale is an
// inner one, so a bill that carries no sale has no D162 line. Category and model are left joined,
// so a sale without them keeps its line with a null COD_MOD.
#define VENDA_DO_FRETE                                                                                        \
    "\n  JOIN KORVA_MAT.NOTA_SAIDA nv ON nv.sequencial_nota_saida = f.sequencial_nota_saida"                 \
    "\n  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO cv ON cv.sequencial_categoria_pedido = nv.sequencial_categoria_pedido" \
    "\n  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD mv ON mv.id_modelo_documento_efd = cv.id_modelo_documento_efd"

// The analytic lines of a D100 document per CST, CFOP and rate, over five branches whose every row counts:
// 1. an exit's service items (the operation by weight for an item sold in KG; no base when the note's ICMS
//    base is none);
// 2. an entry's items (the CFOP of the note's tax rows when the item has none);
// 3. an exit without service items of a category that writes D100, D110 and 0200: its ICMS tax rows per CFOP
//    and rate (the CST by the lowest taxation kind: 1 taxed, 2 exempt, 3 other), the CFOP's accounting value;
// 4. an entry without items of such a category, and
// 5. of a category that writes D100, D190 and 0200 but no D110: one row of the note's ICMS.
// A cancelled or denied document has none. A group of CST 040 or 090 declares no base. The sums are written
// as plain numbers.
constexpr auto Q_RegistroD190DasNotas = R"SQL(
SELECT 'D190' AS REG, x.cst_icms AS CST_ICMS, x.cfop AS CFOP, x.aliq_icms AS ALIQ_ICMS,
       replace(CAST(trim_scale(sum(x.vl_opr)) AS varchar), '.', ',') AS VL_OPR,
       replace(CAST(trim_scale(sum(CASE WHEN x.cst_icms IN ('040', '090') THEN 0 ELSE x.vl_bc_icms END)) AS varchar),
               '.', ',') AS VL_BC_ICMS,
       replace(CAST(trim_scale(sum(x.vl_icms)) AS varchar), '.', ',') AS VL_ICMS,
       replace(CAST(trim_scale(sum(x.vl_red_bc)) AS varchar), '.', ',') AS VL_RED_BC,
       CAST(NULL AS varchar) AS COD_OBS, x.ramo_d, x.sequencial_d
  FROM (SELECT 1 AS ramo_d, n.sequencial_nota_saida AS sequencial_d,
               '0' || COALESCE(NULLIF(substr(lpad(trim(i.situacao_tributaria_icms), 3, '0'), 2, 2), ''), '40') AS cst_icms,
               COALESCE(CAST(trunc(CAST(i.codigo_natureza_operacao AS numeric)) AS varchar), ' ') AS cfop,
               korva.fmt_decimal(COALESCE(i.aliquota_icms_nfe, 0), 2, ',') AS aliq_icms,
               round(CASE WHEN trim(COALESCE(pr.codigo_unidade_peso, i.codigo_unidade_medida)) = 'KG' THEN i.peso
                          ELSE i.quantidade END * i.valor_unitario, 2) AS vl_opr,
               CASE WHEN COALESCE(korva_fis.base_icms(n.sequencial_nota_saida), 0) = 0 THEN 0
                    ELSE round(COALESCE(i.base_calculo_icms, 0), 2) END AS vl_bc_icms,
               round(COALESCE(i.valor_icms_nfe, 0), 2) AS vl_icms, round(COALESCE(i.reducao_base_icms, 0), 2) AS vl_red_bc
          FROM KORVA_MAT.NOTA_SAIDA n
          JOIN KORVA_FIN.CLIENTE cl ON cl.codigo_cliente = n.codigo_cliente
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
          JOIN KORVA_MAT.ITEM_NOTA_SERVICO i ON i.sequencial_nota_saida = n.sequencial_nota_saida
          LEFT JOIN KORVA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto
         WHERE )SQL" SAIDAS_DO_PERIODO R"SQL(
           AND c.livro_fiscal = 1 AND c.efd_registrod190 = 1
           AND )SQL" SITUACAO_DA_NOTA R"SQL( NOT IN ('02', '03', '04', '05')
        UNION ALL
        SELECT 2, n.sequencial_nota_entrada,
               '0' || COALESCE(NULLIF(substr(lpad(trim(i.situacao_tributaria_icms), 3, '0'), 2, 2), ''), '40'),
               COALESCE(to_char(trunc(CAST(COALESCE(i.codigo_natureza_operacao,
                                                    (SELECT max(t.codigo_natureza_operacao)
                                                       FROM KORVA_MAT.TRIBUTACAO_ENTRADA t
                                                      WHERE t.sequencial_nota_entrada = n.sequencial_nota_entrada))
                                           AS numeric)), 'FM0000'), ' '),
               korva.fmt_decimal(COALESCE(i.aliquota_icms_nfe, 0), 2, ','), round(COALESCE(i.valor_total, 0), 2),
               CASE WHEN COALESCE(korva_mat.f_base_icms(n.sequencial_nota_entrada), 0) = 0 THEN 0
                    ELSE round(COALESCE(i.base_calculo_icms, 0), 2) END,
               round(COALESCE(i.valor_icms_nfe, 0), 2), 0
          FROM KORVA_MAT.NOTA_ENTRADA n
          JOIN KORVA_MAT.FORNECEDOR fo ON fo.codigo_fornecedor = n.codigo_fornecedor
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
          JOIN KORVA_MAT.ITEM_ENTRADA i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada
         WHERE )SQL" ENTRADAS_DO_PERIODO R"SQL(
           AND c.livro_fiscal = 1 AND c.efd_registrod190 = 1
           AND )SQL" SITUACAO_DA_NOTA R"SQL( NOT IN ('02', '03', '04', '05')
        UNION ALL
        SELECT 1, n.sequencial_nota_saida,
               CASE min(t.codigo_tipo_tributacao) WHEN 1 THEN '000' WHEN 2 THEN '040' WHEN 3 THEN '090' END,
               to_char(trunc(CAST(t.codigo_natureza_operacao AS numeric)), 'FM0000'), korva.fmt_decimal(t.aliquota, 2, ','),
               trunc(pkg_nota_saida.valor_contabil_cfop_aliquota(:data_inicial, :data_final, n.codigo_empresa,
                                                                 CAST(t.codigo_natureza_operacao AS numeric),
                                                                 n.sequencial_nota_saida, t.aliquota), 2),
               trunc(COALESCE(sum(CASE WHEN t.codigo_tipo_tributacao = 1 THEN t.base_calculo END), 0), 2),
               trunc(COALESCE(sum(CASE WHEN t.codigo_tipo_tributacao = 1 THEN t.imposto_debitado END), 0), 2), 0
          FROM KORVA_MAT.NOTA_SAIDA n
          JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
          JOIN (SELECT t.sequencial_nota_saida, t.codigo_tipo_tributacao, t.codigo_natureza_operacao, t.base_calculo,
                       t.imposto_debitado,
                       trunc(CASE WHEN t.codigo_tipo_tributacao IN (1, 5) THEN t.aliquota
                                  ELSE COALESCE(t.aliquota_icms_corresp, 0) END, 2) AS aliquota
                  FROM KORVA_FIS.TRIBUTACAO_SAIDA t
                 WHERE t.codigo_tipo_imposto = 1) t ON t.sequencial_nota_saida = n.sequencial_nota_saida
         WHERE )SQL" SAIDAS_DO_PERIODO R"SQL(
           AND c.livro_fiscal = 1 AND c.efd_registrod100 = 1 AND c.efd_registrod110 = 1 AND c.efd_registro0200 = 1
           AND )SQL" SITUACAO_DA_NOTA R"SQL( NOT IN ('02', '03', '04', '05')
           AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_SERVICO i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)
         GROUP BY n.sequencial_nota_saida, n.codigo_empresa, t.codigo_natureza_operacao, t.aliquota
        UNION ALL
        SELECT 2, n.sequencial_nota_entrada,
               CASE min(t.codigo_tipo_tributacao) WHEN 1 THEN '000' WHEN 2 THEN '040' WHEN 3 THEN '090' END,
               to_char(trunc(max(CAST(t.codigo_natureza_operacao AS numeric))), 'FM0000'),
               korva.fmt_decimal(trunc(korva_mat.f_aliquota_icms(n.sequencial_nota_entrada), 2), 2, ','),
               trunc(n.valor_total, 2), trunc(korva_mat.f_base_icms(n.sequencial_nota_entrada), 2),
               trunc(korva_mat.f_valor_icms(n.sequencial_nota_entrada), 2), 0
          FROM KORVA_MAT.NOTA_ENTRADA n
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
          JOIN KORVA_MAT.TRIBUTACAO_ENTRADA t ON t.sequencial_nota_entrada = n.sequencial_nota_entrada
                                             AND t.codigo_tipo_imposto = 1
         WHERE )SQL" ENTRADAS_DO_PERIODO R"SQL(
           AND c.livro_fiscal = 1 AND c.efd_registrod100 = 1 AND c.efd_registro0200 = 1
           AND (c.efd_registrod110 = 1 OR c.efd_registrod190 = 1)
           AND )SQL" SITUACAO_DA_NOTA R"SQL( NOT IN ('02', '03', '04', '05')
           AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA i WHERE i.sequencial_nota_entrada = n.sequencial_nota_entrada)
         GROUP BY n.sequencial_nota_entrada, n.valor_total) x
 WHERE true)SQL" PAI_D100("x.ramo_d", "x.sequencial_d") R"SQL(
 GROUP BY x.ramo_d, x.sequencial_d, x.cst_icms, x.cfop, x.aliq_icms
 ORDER BY x.ramo_d, x.sequencial_d, x.cst_icms, x.cfop, x.aliq_icms
)SQL";

// The communication bills of the listed companies: entries by the later of entry and issue date (a bill
// without either date is none of the period's), exits by issue date when the company's profile is not B.
// The complementary text's code when the text is not empty and the category writes 0450. A cancelled bill
// ('02', '03') keeps its key and issue date and blanks the amounts; its subscriber type too.
constexpr auto Q_RegistroD500DasNotas = R"SQL(
SELECT 'D500' AS REG, CAST(n.tipo_documento AS varchar) AS IND_OPER, CAST(n.emitente AS varchar) AS IND_EMIT,
       CASE WHEN x.cancelado THEN NULL ELSE CAST(n.id_entidade_dest AS varchar) END AS COD_PART, x.cod_mod AS COD_MOD,
       x.cod_sit AS COD_SIT, korva.retira_espacos(substr(n.serie, 1, 3)) AS SER, CAST(NULL AS varchar) AS SUB,
       substr(CAST(n.numero_documento AS varchar), 1, 9) AS NUM_DOC, to_char(n.data_emissao, 'DDMMYYYY') AS DT_DOC,
       CASE WHEN x.cancelado THEN NULL ELSE to_char(n.data_saida_entrada, 'DDMMYYYY') END AS DT_A_P,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(n.valor_total, 2, ',', true) END AS VL_DOC,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(n.valor_desconto, 2, ',', true) END AS VL_DESC,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(n.valor_total, 2, ',', true) END AS VL_SERV,
       CASE WHEN x.cancelado THEN NULL ELSE '0' END AS VL_SERV_NT,
       CASE WHEN x.cancelado THEN NULL ELSE '0' END AS VL_TERC,
       CASE WHEN x.cancelado THEN NULL ELSE '0' END AS VL_DA,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(n.base_calculo_icms, 2, ',', true) END AS VL_BC_ICMS,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(n.valor_icms, 2, ',', true) END AS VL_ICMS,
       CASE WHEN x.cancelado THEN NULL
            WHEN trim(substr(korva.tira_acento(translate(n.inf_complementares, E'\r\n', '')), 1, 247)) <> ''
                 AND x.registro0450 = 1
            THEN to_char(CAST(right(CAST(n.id_nota_fiscal AS varchar), 6) AS numeric), 'FM000000') END AS COD_INF,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(n.valor_pis, 2, ',', true) END AS VL_PIS,
       CASE WHEN x.cancelado THEN NULL ELSE korva.fmt_decimal(n.valor_cofins, 2, ',', true) END AS VL_COFINS,
       CAST(NULL AS varchar) AS COD_CTA, CASE WHEN n.situacao = 'C' THEN NULL ELSE '1' END AS TP_ASSINANTE,
       n.id_nota_fiscal AS ID_NOTA_FISCAL
  FROM KORVA_NFE.NOTA_FISCAL n
  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA ce
         ON n.tipo_documento = 0 AND ce.sequencial_categoria_entrada = n.categoria
  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO cs ON n.tipo_documento = 1 AND cs.sequencial_categoria_pedido = n.categoria
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m
         ON m.id_modelo_documento_efd = COALESCE(ce.id_modelo_documento_efd, cs.id_modelo_documento_efd)
 CROSS JOIN LATERAL (
        SELECT CASE WHEN trim(m.codigo) IN ('21', '22') THEN trim(m.codigo) ELSE '22' END AS cod_mod,
               CASE WHEN n.situacao = 'C' THEN '02' WHEN n.situacao = 'G' AND n.emitente = 0 THEN '04'
                    WHEN n.finalidade_emissao = 2 THEN '06' ELSE '00' END AS cod_sit,
               COALESCE(ce.efd_registro0450, cs.efd_registro0450) AS registro0450) x0
 CROSS JOIN LATERAL (SELECT x0.*, x0.cod_sit IN ('02', '03') AS cancelado) x
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND ((n.tipo_documento = 0 AND ce.livro_fiscal = 1 AND ce.efd_registrod500 = 1
         AND n.data_saida_entrada IS NOT NULL AND n.data_emissao IS NOT NULL
         AND GREATEST(n.data_saida_entrada, n.data_emissao) BETWEEN :data_inicial AND :data_final)
        OR (n.tipo_documento = 1 AND cs.livro_fiscal = 1 AND cs.efd_registrod500 = 1
            AND n.data_emissao BETWEEN :data_inicial AND :data_final
            AND (SELECT COALESCE(e.perfil_efd, 'B') FROM KORVA_FIS.EMPRESA e
                  WHERE e.codigo_empresa = :codigo_empresa) <> 'B'))
 ORDER BY n.id_nota_fiscal
)SQL";

// The bills' items (n, i) of categories that write the record (%1), exits of sales categories (%2 '1') or
// entries (%2 '0'); %3 the rest of the conditions.
#define ITENS_D500(tabela, juncao)                                                                           \
    "  FROM KORVA_NFE.NOTA_FISCAL n\n"                                                                        \
    "  JOIN " tabela " c ON " juncao "\n"                                                                     \
    "  JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal\n"
// The join looks at the category number alone, and n.categoria points to the sales categories or
// to the entry categories depending on tipo_documento. A query that uses this must also test
// n.tipo_documento = 1; without it, an entry bill of category 7 would pick up the flags of sales
// category 7.
#define ITENS_SAIDA_D500 ITENS_D500("KORVA_VEN.CATEGORIA_PEDIDO", "c.sequencial_categoria_pedido = n.categoria")
// The counterpart for entry bills, to be used with n.tipo_documento = 0 for the same reason. D590
// reads it, while D510 lists items of exit bills and has no entry branch. The item join is an
// inner one, so a bill without items gives no row here, and SEM_ITENS_D590 takes over for it.
#define ITENS_ENTRADA_D500                                                                                   \
    ITENS_D500("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "c.sequencial_categoria_entrada = n.categoria")
// The leading blank matters, since this is pasted straight after the word AND. The COALESCE keeps
// a bill whose situacao is null: null <> 'C' is not true and would drop it, while ' ' <> 'C' is. A
// denied bill ('G') passes too, in step with D500, which blanks the amounts for '02' and '03' but
// not for '04'. Alias c is the category table that ITENS_D500 or SEM_ITENS_D590 joined, and either
// one has the livro_fiscal flag.
#define NOTAS_D500                                                                                            \
    " n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))"                   \
    " AND COALESCE(n.situacao, ' ') <> 'C' AND c.livro_fiscal = 1"

// The exit bill's items of principal products (or none), numbered in the bill's order, coded by the item's
// material type like D110.
constexpr auto Q_RegistroD510DosItens = R"SQL(
SELECT 'D510' AS REG,
       CAST(row_number() OVER (PARTITION BY n.id_nota_fiscal ORDER BY i.numero_item, i.id_item_nota) AS varchar) AS NUM_ITEM,
       CASE WHEN COALESCE(m.tipo_material, mat.tipo_material) = 'P' THEN p.codigo_produto
            WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S') AND i.codigo_produto LIKE 'M%'
            THEN i.codigo_produto
            WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S')
            THEN 'M' || CAST(COALESCE(m.codigo_material, mat.codigo_material) AS varchar)
            ELSE COALESCE(p.codigo_produto, concat(i.codigo_produto, '-', CAST(i.id_item_nota AS varchar))) END
           AS COD_ITEM,
       cl.codigo AS COD_CLASS, korva.fmt_decimal(i.quantidade, 3, ',', true) AS QTD, trim(i.unidade_medida) AS UNID,
       korva.fmt_decimal(i.total_item, 2, ',') AS VL_ITEM, korva.fmt_decimal(i.valor_desconto, 2, ',', true) AS VL_DESC,
       to_char(trunc(CAST(i.cst_icms AS numeric)), 'FM000') AS CST_ICMS,
       to_char(trunc(CAST(i.cfop AS numeric)), 'FM0000') AS CFOP,
       korva.fmt_decimal(i.base_calculo_icms, 2, ',', true) AS VL_BC_ICMS,
       korva.fmt_decimal(i.aliquota_icms, 2, ',', true) AS ALIQ_ICMS,
       korva.fmt_decimal(i.valor_icms, 2, ',', true) AS VL_ICMS,
       korva.fmt_decimal(i.base_calculo_st, 2, ',', true) AS VL_BC_ICMS_UF,
       korva.fmt_decimal(i.valor_icms_st, 2, ',', true) AS VL_ICMS_UF, '0' AS IND_REC,
       CAST(n.id_entidade_dest AS varchar) AS COD_PART, korva.fmt_decimal(i.valor_pis, 2, ',', true) AS VL_PIS,
       korva.fmt_decimal(i.valor_cofins, 2, ',', true) AS VL_COFINS, CAST(NULL AS varchar) AS COD_CTA,
       n.id_nota_fiscal AS id_nota_fiscal
)SQL" ITENS_SAIDA_D500 R"SQL(
  LEFT JOIN KORVA_VEN.PRODUTO p ON p.codigo_produto = i.codigo_produto
  LEFT JOIN KORVA_MAT.MATERIAL m ON m.codigo_material = p.codigo_material
  LEFT JOIN KORVA_MAT.MATERIAL mat ON mat.codigo_material = i.codigo_material
  LEFT JOIN KORVA_FIS.CLASSIFICACAO_ITEM_NFE cl ON cl.id_classificacao_item_nfe = m.id_classificacao_item_nfe
 WHERE n.tipo_documento = 1 AND)SQL" NOTAS_D500 R"SQL( AND c.efd_registrod510 = 1
   AND COALESCE(p.principal, 1) = 1)SQL" PAI_D500 R"SQL(
 ORDER BY n.id_nota_fiscal, i.numero_item, i.id_item_nota
)SQL";

// A bill's analytic lines: its items per CST, CFOP and rate (each item's total rounded to cents, the reduced
// base of the items with a reduction), or for a bill without invoice items its note's ICMS (the CST of its
// first ICMS tax row, the highest CFOP of them). COD_OBS is written empty.
#define ITENS_D590                                                                                            \
    "SELECT n.id_nota_fiscal, to_char(trunc(CAST(i.cst_icms AS numeric)), 'FM000') AS cst_icms, "            \
    "to_char(trunc(CAST(i.cfop AS numeric)), 'FM0000') AS cfop, "                                            \
    "korva.fmt_decimal(trunc(i.aliquota_icms, 2), 2, ',', true) AS aliq_icms, "                              \
    "sum(round(i.total_item, 2)) AS vl_opr, sum(i.base_calculo_icms) AS vl_bc_icms, sum(i.valor_icms) AS vl_icms, " \
    "sum(COALESCE(i.base_calculo_st, 0)) AS vl_bc_st, sum(COALESCE(i.valor_icms_st, 0)) AS vl_icms_st, "     \
    "sum(CASE WHEN i.aliquota_reducao > 0 THEN round(round(i.total_item, 2) * i.aliquota_reducao / 100, 2) "   \
    "ELSE 0 END) AS vl_red\n"
// These expressions have to stay the same as the ones ITENS_D590 selects, or PostgreSQL rejects
// the query for a column that is neither grouped nor summed. Grouping on the normalised values
// joins what the items spell differently: CST '0' and '000' both become '000', and rates 12 and
// 12.004 both truncate to 12.00 and share one line. Items with a null CST, CFOP or rate form a
// group of their own and are not lost.
#define GRUPO_D590 "\n GROUP BY n.id_nota_fiscal, to_char(trunc(CAST(i.cst_icms AS numeric)), 'FM000'), "   \
    "to_char(trunc(CAST(i.cfop AS numeric)), 'FM0000'), trunc(i.aliquota_icms, 2)"
// The ten columns match those of ITENS_D590 by position, as UNION ALL does, so a column added to
// one must be added to the other; the three closing zeros stand for the substitution base, the
// substitution tax and the reduction. The CST comes from the lowest kind: rows of kinds 1 and 3
// give '000'. A lowest kind above 3, or no ICMS row at all, gives null and the line stays. The
// arguments name the note table and its key, the category join, the tax table and the three
// functions that take that key.
#define SEM_ITENS_D590(tabela, nota, juncao, tributos, aliquota, base, icms)                                  \
    "SELECT n.id_nota_fiscal, "                                                                              \
    "(SELECT CASE t.codigo_tipo_tributacao WHEN 1 THEN '000' WHEN 2 THEN '040' WHEN 3 THEN '090' END "      \
    "   FROM " tributos " t WHERE t." nota " = x." nota " AND t.codigo_tipo_imposto = 1 "                   \
    "  ORDER BY t.codigo_tipo_tributacao LIMIT 1), "                                                        \
    "(SELECT to_char(trunc(max(CAST(t.codigo_natureza_operacao AS numeric))), 'FM0000') "                    \
    "   FROM " tributos " t WHERE t." nota " = x." nota " AND t.codigo_tipo_imposto = 1), "                 \
    "korva.fmt_decimal(trunc(" aliquota "(x." nota "), 2), 2, ',', true), n.valor_total, " base "(x." nota "), " \
    icms "(x." nota "), 0, 0, 0\n"                                                                           \
    "  FROM KORVA_NFE.NOTA_FISCAL n\n"                                                                       \
    "  JOIN " tabela " x ON x.id_nota_fiscal = n.id_nota_fiscal\n  JOIN " juncao "\n"

// The four branches are entry items, exit items, entries without items and exits without items.
// The NOT EXISTS of the last two makes them exclusive of the first two, so a bill's value is not
// summed twice. Rounding each item first matters: two items of 10.004 give 10.00 + 10.00 = 20.00,
// whereas rounding their sum would give 20.01. An item of 200.00 with aliquota_reducao 30 adds
// 60.00 to VL_RED_BC, and one without a reduction, or with a null one, adds 0.
constexpr auto Q_RegistroD590DosItens = R"SQL(
SELECT 'D590' AS REG, d.cst_icms AS CST_ICMS, d.cfop AS CFOP, d.aliq_icms AS ALIQ_ICMS,
       korva.fmt_decimal(d.vl_opr, 2, ',', true) AS VL_OPR, korva.fmt_decimal(d.vl_bc_icms, 2, ',', true) AS VL_BC_ICMS,
       korva.fmt_decimal(d.vl_icms, 2, ',', true) AS VL_ICMS, korva.fmt_decimal(d.vl_bc_st, 2, ',', true) AS VL_BC_ICMS_UF,
       korva.fmt_decimal(d.vl_icms_st, 2, ',', true) AS VL_ICMS_UF,
       korva.fmt_decimal(d.vl_red, 2, ',', true) AS VL_RED_BC, CAST(NULL AS varchar) AS COD_OBS,
       d.id_nota_fiscal AS id_nota_fiscal
  FROM ()SQL" ITENS_D590 ITENS_ENTRADA_D500 R"SQL( WHERE n.tipo_documento = 0 AND)SQL" NOTAS_D500
    R"SQL( AND c.efd_registrod590 = 1)SQL" PAI_D500 GRUPO_D590 R"SQL(
        UNION ALL
)SQL" ITENS_D590 ITENS_SAIDA_D500 R"SQL( WHERE n.tipo_documento = 1 AND)SQL" NOTAS_D500
    R"SQL( AND c.efd_registrod590 = 1)SQL" PAI_D500 GRUPO_D590 R"SQL(
        UNION ALL
)SQL" SEM_ITENS_D590("KORVA_MAT.NOTA_ENTRADA", "sequencial_nota_entrada",
                     "KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.categoria",
                     "KORVA_MAT.TRIBUTACAO_ENTRADA", "korva_mat.f_aliquota_icms", "korva_mat.f_base_icms",
                     "korva_mat.f_valor_icms") R"SQL( WHERE n.tipo_documento = 0 AND)SQL" NOTAS_D500
    R"SQL( AND c.efd_registrod590 = 1
           AND NOT EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i WHERE i.id_nota_fiscal = n.id_nota_fiscal))SQL" PAI_D500 R"SQL(
        UNION ALL
)SQL" SEM_ITENS_D590("KORVA_MAT.NOTA_SAIDA", "sequencial_nota_saida",
                     "KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.categoria",
                     "KORVA_FIS.TRIBUTACAO_SAIDA", "korva_fis.aliquota_icms", "korva_fis.base_icms",
                     "korva_fis.valor_icms") R"SQL( WHERE n.tipo_documento = 1 AND)SQL" NOTAS_D500
    R"SQL( AND c.efd_registrod590 = 1
           AND NOT EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i WHERE i.id_nota_fiscal = n.id_nota_fiscal))SQL" PAI_D500 R"SQL(
       ) d
 ORDER BY d.id_nota_fiscal, d.cst_icms, d.cfop, d.aliq_icms
)SQL";

// The items D110 and D510 write, for 0200 (a product under key 10, a material without product under key 6),
// with their units for 0190 (key 11; D510's own unit).
constexpr auto Q_PreD004 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO)
SELECT DISTINCT k.chave, k.caracter, k.numero
  FROM (SELECT COD_ITEM, CAST(NULL AS varchar) AS UNID FROM (%1) d110
        UNION SELECT COD_ITEM, UNID FROM (%2) d510) f
 CROSS JOIN LATERAL (SELECT c.chave, c.caracter, c.numero FROM korva_fis.efd_chaves_item(f.COD_ITEM) c
                     UNION ALL
                     SELECT 11, f.UNID, CAST(NULL AS numeric) WHERE f.UNID IS NOT NULL) k
 WHERE NOT EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN x
                    WHERE x.chave = k.chave AND x.caracter IS NOT DISTINCT FROM k.caracter
                      AND x.numero IS NOT DISTINCT FROM k.numero)
)SQL";

// The markers take the complete D100 and D500 queries, so the test for movement and the lines
// written follow the same conditions and cannot drift apart. A voided CT-e number counts as
// movement, being a row of D100. The outer SELECT has no FROM, so it gives exactly one row, with 1
// or 0, even when neither query finds a document.
constexpr auto Q_TemDocumentosD004 = R"SQL(
SELECT CASE WHEN EXISTS (SELECT 1 FROM (%1) d100) OR EXISTS (SELECT 1 FROM (%2) d500) THEN 1 ELSE 0 END
       AS tem_movimento
)SQL";

#undef SAIDAS_DO_PERIODO
#undef ENTRADAS_DO_PERIODO
#undef SITUACAO_DA_NOTA
#undef PAI_D100
#undef PAI_D500
#undef ITENS_D500
#undef ITENS_SAIDA_D500
#undef ITENS_ENTRADA_D500
#undef NOTAS_D500
#undef ITENS_D590
#undef GRUPO_D590
#undef SEM_ITENS_D590

// Turns a query constant into a QString, the type that arg() and trocaConsulta work with. The
// result is a copy, so filling its markers leaves the constant intact for the next use, as with
// Q_FretesDaSaida, which serves four records.
QString S(const char* sql) {
    return QString::fromUtf8(sql);
}

// Builds the query of one freight-bill record from the shared template: the flag's column name
// goes to %1, the columns to %2 and further joins to %3. With "efd_registrod120" the filter reads
// c.efd_registrod120 = 1. %3 stands directly after the last join of the template, so a value for
// it must start with a line break or a blank, as the join macros do; the empty default adds
// nothing. These arguments become SQL text and not parameters, so they must be constants of this
// program.
QString fretes(const char* flag, const char* colunas, const char* juncoes = "") {
    // A single arg() call with three strings replaces the markers in one pass and does not look
    // for markers inside the inserted text. Chained calls would scan the columns and joins again,
    // and a percent sign followed by a digit in them would be taken for a marker. The Latin-1
    // wrapper fits because these pieces are plain ASCII; accented text in UTF-8 would come out
    // garbled.
    return S(Q_FretesDaSaida).arg(QLatin1String(flag), QLatin1String(colunas), QLatin1String(juncoes));
}

// Replaces the record's query, children keyed by `vinculo` (none: the parent record keeps its own).
void substitui(Leiaute& l, const char* codigo, const char* consulta, const QString& sql,
               const QList<Vinculo>& vinculo = {}) {
    // The result has to be held by reference: it is the layout's own record, and setting fields on
    // a copy would leave the layout as it was.
    Registro& r = l.trocaConsulta(QLatin1String(codigo), QLatin1String(consulta), sql);
    // An empty list leaves the way the record is searched and its link as trocaConsulta returned
    // them. D100 and D500 rely on this, and so do D510 and D590, which pass no list either.
    if (!vinculo.isEmpty()) {
        // A merged child is read once, in step with its parents, and not once per parent. That
        // holds only while both sides are sorted alike, so each child query must start its ORDER
        // BY with ramo_d and sequencial_d, as D100 does. A child row that came out of order would
        // no longer meet its parent.
        r.busca = Busca::Mesclada;
        // The link goes with the search mode: it tells the merge which columns to compare, so the
        // two are set together.
        r.vinculo = vinculo;
    }
}

} // namespace

// Changes the given layout in place: it swaps the queries of block D, replaces the block's test
// for movement and adds one step to block 0. The layout must already hold both blocks, the records
// named here and the step PREPARA_0150. No query runs now; the two lambdas do their work later,
// when the file is generated, and so they carry their own copies of the SQL.
void blocoDDasNotas004(Leiaute& l) {
    // Two columns are needed because exit and entry notes are numbered in separate tables: exit
    // 500 and entry 500 are different documents, told apart as (1, 500) and (2, 500). The voided
    // numbers share the key (3, 0), and as no child query returns branch 3, they get no child
    // lines. Each pair names the column of D100 first and that of the child second.
    const QList<Vinculo> porD100 = {{QStringLiteral("RAMO_D"), QStringLiteral("ramo_d")},
                                    {QStringLiteral("SEQUENCIAL_D"), QStringLiteral("sequencial_d")}};
    // The voided CT-e numbers are a branch of D100 itself.
    Bloco& d = l.bloco(QStringLiteral("D"));
    // Leaving this step in place would write the voided numbers twice, once by the step and once
    // by the third branch of D100. When the block has no step of that name, nothing is removed.
    d.passos.removeIf([](const Passo& p) { return p.nome == QLatin1String("D100_INUTILIZADAS"); });
    // Kept in a variable because the test for movement further down embeds the same text.
    const QString d100 = S(Q_RegistroD100DasNotas);
    // An exit note may have several freight bills, but D100 takes the one with the lowest id
    // through a lateral LIMIT 1; a plain join would repeat the note once per bill. A model missing
    // from the accepted list becomes '08'. For an entry, DT_A_P is the later of the two dates:
    // issued on 10 March and entered on 8 March gives 10 March. Series and number close the ORDER
    // BY to give a steady order to the voided numbers, whose key is the same for all.
    substitui(l, "D100", "Q_RegistroD100DasNotas", d100);
    // The query returns 25 columns: the 23 fields from REG to COD_CTA, then RAMO_D and
    // SEQUENCIAL_D. The count keeps those two keys out of the written line while the children can
    // still link to them. A new field must go before the keys and raise this number.
    l.registroMutavel(QStringLiteral("D100")).campos = 23;
    // The step added to block 0 embeds this text too, so the items declared there get their codes
    // from the same expression as the lines.
    const QString d110 = S(Q_RegistroD110DosItens);
    // COD_ITEM depends on the material type: 'P' takes the product's code, while 'M' and 'S' keep
    // an invoice code that already starts with M, or else build one, so material 1234 becomes
    // 'M1234'. An exit item of another type falls back on the invoice code plus the item's number.
    // A document without items gets one row with id_item 0, hence NUM_ITEM 1. The numbering
    // restarts per branch and note, so items 901 and 905 of one note become 1 and 2.
    substitui(l, "D110", "Q_RegistroD110DosItens", d110, porD100);
    // The four freight records share one template and differ in flag, columns and joins, which is
    // why each passes a query name of its own. The template reads exit notes and returns branch 1,
    // so an entry document gets none of them. A note with two bills has two D120 lines, in the
    // order of the bills' ids.
    substitui(l, "D120", "Q_RegistroD120DosFretes", fretes("efd_registrod120", colunasD120), porD100);
    // Needs no further joins: its columns come from the bill and from the two cities the template
    // already joins.
    substitui(l, "D130", "Q_RegistroD130DosFretes", fretes("efd_registrod130", colunasD130), porD100);
    // The join to both entities is an inner one and drops a bill that lacks the sender or the
    // recipient, so a note can have D120 and D130 lines for a bill that is absent from D160.
    substitui(l, "D160", "Q_RegistroD160DosFretes", fretes("efd_registrod160", colunasD160, ENTIDADES_DO_FRETE),
              porD100);
    // The entity joins are repeated although no column of D162 uses them. They act as a filter: a
    // bill without sender or recipient has no D160 line, and through them it has no D162 line
    // either.
    substitui(l, "D162", "Q_RegistroD162DosFretes",
              fretes("efd_registrod162", colunasD162, ENTIDADES_DO_FRETE VENDA_DO_FRETE), porD100);
    // The item branches set the CST's first digit to 0: '120' and '20' both give '020', and a null
    // CST gives '040'. An exit item sold in KG with weight 12.5 and unit value 4 counts 50.00,
    // whatever its quantity. Branches 1 and 2 need items and the others need none, so no document
    // is counted by both ways. The sums drop trailing zeros, so 150.00 is written '150' and 150.50
    // '150,5'. CFOP and rate are formatted before the grouping, so values that look the same share
    // a line.
    substitui(l, "D190", "Q_RegistroD190DasNotas", S(Q_RegistroD190DasNotas), porD100);
    // GREATEST skips nulls in PostgreSQL, so without the two IS NOT NULL tests an entry lacking
    // one date would be placed by the other. Issued on 28 January and entered on 3 February, a
    // bill belongs to February. COD_INF is the last six digits of the identifier: 1234567 gives
    // '234567' and 42 gives '000042'. A company with no profile counts as B, which leaves the
    // exits out. The text is kept for the test for movement as well.
    const QString d500 = S(Q_RegistroD500DasNotas);
    // A parent record, so no link is passed. Its last column, ID_NOTA_FISCAL, is the value by
    // which D510 and D590 find their bill.
    substitui(l, "D500", "Q_RegistroD500DasNotas", d500);
    // NUM_ITEM is counted after the WHERE has dropped the items of products that are not
    // principal, so no gap is left: of items 1, 2 and 3 with the second dropped, the others are
    // written as 1 and 2. An item without a product passes, because its null principal counts as
    // 1. The id of the item breaks ties between equal item numbers and keeps the numbering the
    // same from run to run. The step in block 0 reuses this text.
    const QString d510 = S(Q_RegistroD510DosItens);
    // The bill's identifier is both a parameter and the last column of this query; either name
    // must stay as it is for the record's link to D500 to work.
    substitui(l, "D510", "Q_RegistroD510DosItens", d510);
    // Its rows depend on the flag of D590 alone and not on that of D510, so a category may have
    // the analytic lines of its bills written without their items.
    substitui(l, "D590", "Q_RegistroD590DosItens", S(Q_RegistroD590DosItens));

    // The SQL is built once here and stored inside the lambda. Capturing d100 and d500 by
    // reference would leave it with dead variables, since it runs after this function has
    // returned. The two texts go in with one arg() call, so their content is not searched for
    // markers.
    d.temMovimento = [sql = S(Q_TemDocumentosD004).arg(d100, d500)](ExecucaoEFD& e) {
        // The query belongs to the execution, so what is held here is a reference and nothing has
        // to be freed.
        db::Query& q = e.auxiliar(QStringLiteral("Q_TemDocumentosD004"), sql);
        // A query that an earlier call left open would keep its old result; closing it first makes
        // the open below run again with the values bound now.
        q.close();
        // Company, consolidation and period are the only parameters of D100 and D500, and neither
        // has a PAI block, so there is no block to switch off first, unlike in the step for block
        // 0.
        e.ligaValores(q);
        q.open();
        // There is always a row to read, so no test for an empty result is needed. The value is
        // copied to a local because the field belongs to the open result, which is closed before
        // the return.
        const int tem = q.fieldByName(QStringLiteral("tem_movimento")).asInteger();
        q.close();
        return tem;
    };

    // The items of D110 and D510 are declared in block 0.
    l.bloco(QStringLiteral("0")).insereAntes(
        QStringLiteral("PREPARA_0150"),
        acao(QStringLiteral("PRE_D110_D510"), [sql = S(Q_PreD004).arg(d110, d510)](ExecucaoEFD& e) {
            // The INSERT adds keys to a table that other steps may have filled already, so NOT
            // EXISTS leaves out those present, and DISTINCT those repeated within this run. IS NOT
            // DISTINCT FROM is needed because unit rows have a null NUMERO: for (11, 'KG', null),
            // an equals sign would not match null with null and the row would be added again. D110
            // has no unit, and its null UNID adds no key 11. The step stands in block 0, ahead of
            // PREPARA_0150, so that the keys exist before the items and units are declared.
            db::Query& q = e.auxiliar(QStringLiteral("Q_PreD004"), sql);
            // No parent document is being read at this point, so :ramo_d, :sequencial_d and
            // :id_nota_fiscal have no value to take. Switching the blocks off removes these
            // conditions from both embedded queries. It comes before the binding, because it
            // changes which parameters the text has.
            HabilitaBlocosSQL(q, {QStringLiteral("PAI")}, false);
            // Binds what is left, the company, consolidation and period parameters, with the same
            // values that the records of block D use later.
            e.ligaValores(q);
            // The statement is an INSERT and returns no rows, so it is executed and not opened,
            // and there is no result to close. When neither query finds an item, it inserts
            // nothing.
            q.execSql();
        }));
}

#undef ENTIDADES_DO_FRETE
#undef VENDA_DO_FRETE

} // namespace efd
