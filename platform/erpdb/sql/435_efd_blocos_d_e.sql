-- Shared pieces of the queries of blocks D and E of the EFD ICMS/IPI file.

-- The entry items whose interstate rate difference (DIFAL) is declared as an adjustment: documents in force
-- (COD_SIT not '02' to '05'), a rate difference above 0 and an adjustment code, the item's own or else its
-- entry category's (CODIGO_AJUSTE_CATEGORIA: the category's alone, which layout 015 declares). VALOR is the
-- item's DIFAL truncated to cents, as E110, E116 and D197 declare it.
-- COD_ITEM is the item's code in 0200: the product code, or 'M' and the material code.
CREATE OR REPLACE VIEW korva_fis.v_efd_difal_entrada AS
SELECT n.codigo_empresa, n.id_nota_fiscal, n.id_item_nota, n.registro_efd, n.data_saida_entrada,
       aj.codigo_ajuste,
       substr(aj.codigo_ajuste, 3, 1) AS digito3,
       substr(aj.codigo_ajuste, 4, 1) AS digito4,
       n.base_calculo_icms_diferencial AS base,
       n.aliquota_icms_diferencial AS aliquota,
       trunc(COALESCE(n.valor_icms_diferencial, 0), 2) AS valor,
       CAST(COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar) AS cod_item,
       c.codigo_ajuste_dif_aliquota AS codigo_ajuste_categoria
  FROM korva_fis.v_nota_entrada_icms n
  LEFT JOIN korva_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
 CROSS JOIN LATERAL (SELECT COALESCE(NULLIF(trim(n.cod_ajuste_difal), ''), c.codigo_ajuste_dif_aliquota)
                            AS codigo_ajuste) aj
 WHERE COALESCE(n.cod_sit, ' ') NOT IN ('02', '03', '04', '05')
   AND n.diferencial_aliquota_icms > 0
   AND aj.codigo_ajuste IS NOT NULL;

-- The rows of korva_fis.v_efd_difal_entrada of a company group's entries by entry date in a period: from
-- the run's items of the period (korva_fis.efd_le_notas_periodo) when they hold that group and period, which
-- spares reading the entry book again; from the view otherwise.
CREATE OR REPLACE FUNCTION korva_fis.efd_difal_entrada(p_codigo_empresa numeric, p_consolidar numeric, p_inicio date,
                                                       p_fim date)
    RETURNS TABLE (registro_efd varchar, valor numeric, codigo_ajuste varchar, codigo_ajuste_categoria varchar)
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    lidas text[] := string_to_array(current_setting('korva.efd_notas_periodo', true), '|');
BEGIN
    IF to_regclass('pg_temp.efd_notas_periodo') IS NOT NULL AND cardinality(lidas) = 4
       AND CAST(lidas[1] AS numeric) = p_codigo_empresa
       AND CAST(NULLIF(lidas[2], '') AS numeric) IS NOT DISTINCT FROM p_consolidar
       AND CAST(lidas[3] AS date) <= p_inicio AND p_fim <= CAST(lidas[4] AS date) THEN
        RETURN QUERY
        SELECT n.registro_efd, trunc(COALESCE(n.valor_icms_diferencial, 0), 2), aj.codigo_ajuste,
               c.codigo_ajuste_dif_aliquota
          FROM pg_temp.efd_notas_periodo n
          LEFT JOIN korva_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.categoria
         CROSS JOIN LATERAL (SELECT CAST(COALESCE(NULLIF(trim(n.cod_ajuste_difal), ''), c.codigo_ajuste_dif_aliquota)
                                         AS varchar) AS codigo_ajuste) aj
         WHERE n.operacao = 'E'
           AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
           AND n.data_movimento BETWEEN p_inicio AND p_fim
           AND COALESCE(n.cod_sit, ' ') NOT IN ('02', '03', '04', '05')
           AND n.diferencial_aliquota_icms > 0
           AND aj.codigo_ajuste IS NOT NULL;
    ELSE
        RETURN QUERY
        SELECT d.registro_efd, d.valor, CAST(d.codigo_ajuste AS varchar), CAST(d.codigo_ajuste_categoria AS varchar)
          FROM korva_fis.v_efd_difal_entrada d
         WHERE d.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
           AND d.data_saida_entrada BETWEEN p_inicio AND p_fim;
    END IF;
END
$$;

-- The item code a material is declared under in 0200: its principal product's code (the lowest when it has
-- several), else 'M' and the material code. Null for a null material.
CREATE OR REPLACE FUNCTION korva_fis.efd_codigo_item_material(p_codigo_material numeric) RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN p_codigo_material IS NOT NULL THEN
               COALESCE((SELECT p.codigo_produto
                           FROM korva_ven.produto p
                          WHERE p.codigo_material = p_codigo_material
                          ORDER BY COALESCE(p.principal, 0) DESC, p.codigo_produto
                          LIMIT 1),
                        'M' || CAST(p_codigo_material AS varchar))
           END
$$;

-- The documents of block D of a company group's period, one row per document: exits of the record
-- (D100 or D500) issued in the period, entries whose later of entry and issue date falls in it; situations
-- '04' and '05' left out unless p_com_04_05 (the older layouts keep them), and for D500 exits of the profile 'B'. NUM_DOC is the number as D100 and D500
-- write it, COD_SIT its situation; their children are ordered by it and the document's identifier, as the documents are.
-- Read from the run's items of the period (korva_fis.efd_le_notas_periodo first; hence the body checked at
-- run time only).
SET check_function_bodies = off;
CREATE OR REPLACE FUNCTION korva_fis.efd_documentos_d(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                      p_registro varchar, p_consolidar numeric DEFAULT 1,
                                                      p_com_04_05 boolean DEFAULT false)
    RETURNS TABLE (id_nota_fiscal numeric, ind_oper varchar, num_doc varchar, cod_sit varchar)
    LANGUAGE sql STABLE
AS $$
    SELECT DISTINCT n.id_nota_fiscal, CAST(CASE WHEN n.operacao = 'S' THEN '1' ELSE '0' END AS varchar),
           CAST(substr(CAST(n.documento AS varchar), 1, 9) AS varchar), CAST(n.cod_sit AS varchar)
      FROM pg_temp.efd_notas_periodo n
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_maior BETWEEN p_inicio AND p_fim
       AND n.registro_efd = p_registro
       AND (p_com_04_05 OR n.cod_sit NOT IN ('04', '05'))
       AND (n.operacao = 'E' OR p_registro <> 'D500' OR COALESCE(n.ind_perfil, ' ') <> 'B')
$$;
RESET check_function_bodies;

-- The adjustments D197 declares for the D100 documents of a period (the union without repeated rows of
-- the two kinds): the DIFAL of entry items of companies that declare it in D197, in VL_ICMS or VL_OUTROS as
-- the company's switch says (neither when it is empty); the FUNDERSUL contribution of exit items issued
-- from March 2019 on, under the Mato Grosso do Sul code that C197 uses for it. Amounts truncated to cents.
-- With p_codigo_da_categoria the DIFAL's code is the entry category's alone.
CREATE OR REPLACE FUNCTION korva_fis.efd_ajustes_d197(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1,
                                                      p_codigo_da_categoria boolean DEFAULT false)
    RETURNS TABLE (id_nota_fiscal numeric, num_doc varchar, cod_aj varchar, cod_item varchar,
                   vl_bc_icms numeric, aliq_icms numeric, vl_icms numeric, vl_outros numeric)
    LANGUAGE sql STABLE
AS $$
    WITH doc AS MATERIALIZED (
        SELECT * FROM korva_fis.efd_documentos_d(p_codigo_empresa, p_inicio, p_fim, 'D100', p_consolidar)
    )
    SELECT doc.id_nota_fiscal, doc.num_doc,
           CAST(substr(CASE WHEN p_codigo_da_categoria THEN d.codigo_ajuste_categoria ELSE d.codigo_ajuste END, 1, 10)
                AS varchar), d.cod_item,
           trunc(COALESCE(d.base, 0), 2), trunc(COALESCE(d.aliquota, 0), 2),
           CASE WHEN e.cons_dif_aliquota_d197 = 'I' THEN d.valor ELSE 0 END,
           CASE WHEN e.cons_dif_aliquota_d197 = 'O' THEN d.valor ELSE 0 END
      FROM doc
      JOIN korva_fis.v_efd_difal_entrada d ON d.id_nota_fiscal = doc.id_nota_fiscal
      JOIN korva_fis.empresa e ON e.codigo_empresa = d.codigo_empresa
     WHERE doc.ind_oper = '0'
       AND d.id_nota_fiscal = ANY (ARRAY(SELECT id_nota_fiscal FROM doc WHERE ind_oper = '0'))
       AND COALESCE(e.gerar_registro_d197, 0) = 1
       AND (NOT p_codigo_da_categoria OR d.codigo_ajuste_categoria IS NOT NULL)
    UNION
    SELECT doc.id_nota_fiscal, doc.num_doc, CAST('MS70000002' AS varchar),
           CAST(COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           0, 0, trunc(n.valor_fundersul, 2), 0
      FROM doc
      JOIN korva_fis.v_nota_saida_icms n ON n.id_nota_fiscal = doc.id_nota_fiscal
     WHERE doc.ind_oper = '1'
       AND n.id_nota_fiscal = ANY (ARRAY(SELECT id_nota_fiscal FROM doc WHERE ind_oper = '1'))
       AND n.valor_fundersul > 0
       AND n.data_emissao >= DATE '2019-03-01'
$$;

-- Item classes of utility documents (C510, D510): CODIGO is the class of the NF-e item table.
CREATE TABLE IF NOT EXISTS korva_fis.classificacao_item_nfe (
    id_classificacao_item_nfe  numeric PRIMARY KEY,
    codigo                     varchar(4) NOT NULL,
    descricao                  varchar(200)
);

-- The electronic passenger ticket (BP-e), booked under D100.
INSERT INTO korva_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, registro_efd)
VALUES (26, '63', 'Bilhete de Passagem Eletrônico', 1, 'D100')
ON CONFLICT DO NOTHING;

-- The own ICMS figures E110 and E116 declare for a period: the assessment's as the period stores them when
-- the file holds the company's group, as the assessment does (p_consolidar 1 or null); when it holds another
-- scope (the company alone in layout 015, or listed companies), the debits and credits of the file's own
-- documents (exits by issue date, entries by entry date) and the balances the assessment's adjustments, deductions and previous
-- credit give with them, read from the run's items of the period (korva_fis.efd_le_notas_periodo first).
-- One row: so the planner knows, or the queries joining it plan for a thousand and the server spends
-- seconds compiling them (JIT) for one row.
CREATE OR REPLACE FUNCTION korva_fis.efd_icms_proprio(p_id_apuracao_icms numeric, p_consolidar numeric)
    RETURNS TABLE (valor_saida numeric, valor_entrada numeric, saldo_devedor numeric, imposto_recolher numeric,
                   saldo_credor_transportar numeric)
    LANGUAGE plpgsql STABLE ROWS 1
AS $$
BEGIN
    IF COALESCE(p_consolidar, 1) = 1 THEN
        RETURN QUERY
        SELECT a.valor_saida, a.valor_entrada, a.saldo_devedor, a.imposto_recolher, a.saldo_credor_transportar
          FROM korva_fis.apuracao_icms a
         WHERE a.id_apuracao_icms = p_id_apuracao_icms;
        RETURN;
    END IF;
    RETURN QUERY
    SELECT o.saida, o.entrada, s.saldo_devedor, s.imposto_recolher, s.saldo_credor_transportar
      FROM korva_fis.apuracao_icms a
     CROSS JOIN LATERAL (
            SELECT COALESCE(sum(n.valor_icms) FILTER (WHERE n.operacao = 'S'), 0) AS saida,
                   COALESCE(sum(n.valor_icms) FILTER (WHERE n.operacao = 'E'), 0) AS entrada
              FROM pg_temp.efd_notas_periodo n
             WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(a.codigo_empresa, p_consolidar))
               AND n.data_movimento BETWEEN a.data_inicial AND a.data_final) o
     -- The stored balance less the group's documents, plus the company's own.
     CROSS JOIN LATERAL korva_fis.saldos_apuracao(
            COALESCE(a.saldo_devedor, 0) - COALESCE(a.saldo_credor_transportar, 0)
                - COALESCE(a.valor_saida, 0) + o.saida + COALESCE(a.valor_entrada, 0),
            o.entrada, a.deducao) s
     WHERE a.id_apuracao_icms = p_id_apuracao_icms;
END
$$;

-- The ICMS adjustment entries a period's assessment counts, as its summary does: the period's own and those of
-- its partial periods, without the period's copies of partial entries (ID_APURACAO_ICMS_ITEM_PARCIAL), which
-- would count them twice. E110 sums them and E111 declares them.
CREATE OR REPLACE FUNCTION korva_fis.efd_lancamentos_periodo(p_id_apuracao_icms numeric)
    RETURNS SETOF korva_fis.apuracao_icms_item
    LANGUAGE sql STABLE
AS $$
    SELECT i.*
      FROM korva_fis.apuracao_icms_item i
     WHERE i.id_apuracao_icms IN (SELECT p_id_apuracao_icms
                                  UNION ALL
                                  SELECT r.id_apuracao_icms_parcial
                                    FROM korva_fis.relacionamento_apuracao_icms r
                                   WHERE r.id_apuracao_icms_principal = p_id_apuracao_icms)
       AND i.id_apuracao_icms_item_parcial IS NULL
$$;

-- The other debits ('D') or other credits ('C') of a DIFAL assessment row: its items of histories of that kind
-- that are no reversal (E310 adds the reversals to the other side itself).
CREATE OR REPLACE FUNCTION korva_fis.efd_difal_outros(p_id_apuracao_difal numeric, p_tipo varchar) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(sum(i.valor), 0)
      FROM KORVA_FIS.APURACAO_DIFAL_ITEM i
      JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
     WHERE i.id_apuracao_difal = p_id_apuracao_difal AND h.tipo = p_tipo AND h.estorno = 0
$$;
