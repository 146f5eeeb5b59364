-- The production rows of block K of the EFD ICMS/IPI file and the inputs apportioned to them: one place for
-- what the own-production (K230), reprocessing (K260) and joint-production (K290, K291) records group, and for
-- the deboning, carcass-rail and offal inputs their consumption records (K235, K265, K292) read. The company
-- scope is always korva_fis.empresas_grupo(company, p_consolidar): p_consolidar 1 takes every company of the
-- run company's CNPJ, anything else the company alone.

-- A product's quantity: its weight when its unit is 'KG', else its count.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_quantidade(p_unidade varchar, p_peso numeric, p_quantidade numeric)
    RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_unidade = 'KG' THEN p_peso ELSE p_quantidade END $$;

-- The production of the period per production table and product, from three sources:
--   entry batches (ESPECIE_MOVIMENTO p_especie) of products not moved by hand, in warehouses of the group, on
--   tables that are not reclassifications;
--   the product ledger's entries of products moved by hand ('M'), on tables of OPERACAO p_operacao;
--   the carcasses of the slaughter batches closed in the period, each on the first production table of origin
--   'M' and OPERACAO p_operacao of the batch's line and slaughter day, as the product of its species.
-- Only tables of JOINT p_conjunta, not cancelled, of lines of the group that are not processing by third
-- parties ('B'). INICIO is the table's start; FIM its end, Null when it ends after the period or has not ended
-- (the order is open). AGRUPAMENTO: p_agrupamento 0 the start's month, 1 its day, 2 the table. SOBRA: the
-- production leftovers (leftover batches weighed into the deboning of tables of OPERACAO p_operacao in the
-- period) of the same product and start, netted once, on the first table of that product and start.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_producao(p_data_inicial date, p_data_final date, p_codigo_empresa numeric,
                                                    p_agrupamento integer, p_conjunta integer, p_especie varchar,
                                                    p_operacao varchar, p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (id_tabela_pcp numeric, sequencial_produto numeric, codigo_produto varchar, tipo_processo varchar,
                   ordem_custo integer, agrupamento varchar, inicio date, fim date, quantidade numeric, sobra numeric)
    LANGUAGE sql STABLE
AS $$
    WITH grupo AS (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar) AS codigo_empresa),
    tabelas AS (
        SELECT t.id_tabela_pcp, t.data_programacao, t.data_encerramento, t.operacao, t.origem, t.id_linha_producao,
               COALESCE(l.tipo_processo, ' ') AS tipo_processo, COALESCE(f.ordem_custo, 1) AS ordem_custo
          FROM korva_pcp.tabela_pcp t
          JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
          LEFT JOIN korva_pcp.familia f ON f.id_familia = t.id_familia
         WHERE COALESCE(t.producao_conjunta, 0) = p_conjunta
           AND COALESCE(t.situacao, ' ') <> 'C'
           AND COALESCE(l.tipo_processo, ' ') <> 'B'
           AND l.codigo_empresa IN (SELECT codigo_empresa FROM grupo)),
    movimentos AS (
        SELECT le.id_tabela_pcp, le.sequencial_produto,
               korva_fis.efd_k_quantidade(p.codigo_unidade_medida, le.peso, le.quantidade) AS quantidade
          FROM korva_pcp.lote_entrada le
          JOIN tabelas t ON t.id_tabela_pcp = le.id_tabela_pcp
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
          JOIN korva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
         WHERE le.especie_movimento = p_especie
           AND le.data_cancelamento IS NULL
           AND le.data_producao BETWEEN p_data_inicial AND p_data_final
           AND a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
           AND COALESCE(p.movimentacao_producao, ' ') <> 'M'
           AND COALESCE(t.operacao, 'P') <> 'C'
        UNION ALL
        SELECT c.id_tabela_pcp, c.sequencial_produto,
               korva_fis.efd_k_quantidade(p.codigo_unidade_medida, c.quantidade, c.quantidade2)
          FROM korva_ven.conta_corrente_produto c
          JOIN tabelas t ON t.id_tabela_pcp = c.id_tabela_pcp
          JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
          JOIN korva_ven.produto p ON p.sequencial_produto = c.sequencial_produto
         WHERE c.operacao = 'E'
           AND c.data_movimento BETWEEN p_data_inicial AND p_data_final
           AND a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
           AND p.movimentacao_producao = 'M'
           AND COALESCE(t.operacao, 'P') = p_operacao
        UNION ALL
        SELECT t.id_tabela_pcp, p.sequencial_produto,
               korva_fis.efd_k_quantidade(p.codigo_unidade_medida, COALESCE(cp.peso1, 0) + COALESCE(cp.peso2, 0), 1)
          FROM korva_pec.lote_abate la
          JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
          JOIN korva_ven.produto p ON p.sequencial_produto = e.sequencial_produto
          JOIN korva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
          JOIN tabelas t ON t.id_tabela_pcp = (
                   SELECT min(x.id_tabela_pcp) FROM tabelas x
                    WHERE x.id_linha_producao = la.id_linha_producao AND x.data_programacao = la.data_abate
                      AND x.origem = 'M' AND COALESCE(x.operacao, 'P') = p_operacao)
         WHERE la.data_encerramento BETWEEN p_data_inicial AND p_data_final
           AND la.usuario_encerramento IS NOT NULL),
    producao AS (
        SELECT m.id_tabela_pcp, m.sequencial_produto, sum(m.quantidade) AS quantidade
          FROM movimentos m
         GROUP BY m.id_tabela_pcp, m.sequencial_produto),
    sobras AS (
        SELECT s.sequencial_produto, s.inicio, sum(s.quantidade) AS quantidade
          FROM (SELECT DISTINCT le.id_lote_entrada, le.sequencial_produto, t.data_programacao AS inicio,
                       korva_fis.efd_k_quantidade(p.codigo_unidade_medida, le.peso, le.quantidade) AS quantidade
                  FROM korva_pec.pesagem_desossa pd
                  JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = pd.id_tabela_pcp
                  JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
                  JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
                  JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
                  JOIN korva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
                  JOIN korva_pcp.grupo g ON g.id_grupo = p.id_grupo
                 WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1
                   AND g.apuracao_rendimento = 'P'
                   AND COALESCE(t.operacao, 'P') = p_operacao
                   AND pd.data_pesagem BETWEEN p_data_inicial AND p_data_final
                   AND l.codigo_empresa IN (SELECT codigo_empresa FROM grupo)) s
         GROUP BY s.sequencial_produto, s.inicio)
    SELECT t.id_tabela_pcp, pr.sequencial_produto, CAST(p.codigo_produto AS varchar), CAST(t.tipo_processo AS varchar),
           CAST(t.ordem_custo AS integer),
           CAST(CASE p_agrupamento WHEN 0 THEN to_char(t.data_programacao, 'YYYYMM')
                                   WHEN 1 THEN to_char(t.data_programacao, 'YYYYMMDD')
                                   ELSE CAST(t.id_tabela_pcp AS varchar) END AS varchar),
           t.data_programacao,
           CASE WHEN t.data_encerramento > p_data_final THEN NULL ELSE t.data_encerramento END,
           pr.quantidade,
           CASE WHEN row_number() OVER (PARTITION BY pr.sequencial_produto, t.data_programacao
                                        ORDER BY t.id_tabela_pcp) = 1
                THEN COALESCE(so.quantidade, 0) ELSE 0 END
      FROM producao pr
      JOIN tabelas t ON t.id_tabela_pcp = pr.id_tabela_pcp
      JOIN korva_ven.produto p ON p.sequencial_produto = pr.sequencial_produto
      LEFT JOIN sobras so ON so.sequencial_produto = pr.sequencial_produto AND so.inicio = t.data_programacao
$$;

-- Deboning inputs: the weighings of the window [p_inicio, p_fim] on production tables of lines of the group
-- (only table p_id_tabela_pcp when given), not of leftover batches, of products of the raw-material groups of
-- the groups of the produced products p_produtos; per weighed product its summed weight and latest weighing.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_desossa(p_inicio date, p_fim date, p_codigo_empresa numeric,
                                                   p_produtos numeric[], p_id_tabela_pcp numeric,
                                                   p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (sequencial_produto numeric, peso numeric, data date)
    LANGUAGE sql STABLE
AS $$
    SELECT pd.sequencial_produto, sum(pd.peso), max(pd.data_pesagem)
      FROM korva_pec.pesagem_desossa pd
      JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = pd.id_tabela_pcp
      JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
      JOIN korva_ven.produto pe ON pe.sequencial_produto = pd.sequencial_produto
      LEFT JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
      LEFT JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
     WHERE pd.data_pesagem BETWEEN p_inicio AND p_fim
       AND l.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND (p_id_tabela_pcp IS NULL OR t.id_tabela_pcp = p_id_tabela_pcp)
       AND NOT (COALESCE(pl.sobra_producao, 0) = 1 AND COALESCE(pl.origem, ' ') = 'P'
                AND COALESCE(pl.rendimento, 0) = 1)
       AND pe.id_grupo IN (SELECT gm.id_grupo_materia_prima
                             FROM korva_ven.produto pp
                             JOIN korva_pcp.grupo_materia_prima gm ON gm.id_grupo = pp.id_grupo
                            WHERE pp.sequencial_produto = ANY (p_produtos))
     GROUP BY pd.sequencial_produto
$$;

-- Carcass-rail inputs: the carcasses quartered into entry batches of the produced products p_produtos made in
-- the window, in warehouses of the group (only of table p_id_tabela_pcp when given), as the product of the
-- carcass's species; per species product the summed weight of those batches (each batch once) and the
-- latest batch day.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_tendal(p_inicio date, p_fim date, p_codigo_empresa numeric,
                                                  p_produtos numeric[], p_id_tabela_pcp numeric,
                                                  p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (sequencial_produto numeric, peso numeric, data date)
    LANGUAGE sql STABLE
AS $$
    SELECT b.sequencial_produto, sum(b.peso), max(b.data_producao)
      FROM (SELECT DISTINCT e.sequencial_produto, le.id_lote_entrada, le.peso, le.data_producao
              FROM korva_pcp.lote_entrada le
              JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
              JOIN korva_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada
              JOIN korva_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = q.id_carcaca_pesagem
              JOIN korva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
              JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
             WHERE le.sequencial_produto = ANY (p_produtos)
               AND le.data_producao BETWEEN p_inicio AND p_fim
               AND le.data_cancelamento IS NULL
               AND a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
               AND (p_id_tabela_pcp IS NULL OR le.id_tabela_pcp = p_id_tabela_pcp)) b
     WHERE b.sequencial_produto IS NOT NULL
     GROUP BY b.sequencial_produto
$$;

-- Offal inputs of a produced product: the heads slaughtered in the window on lines of the group, per live-cattle
-- product (the product of the species' received material) of the raw-material groups of the product's group,
-- with the group's whole production weight of the window (entry batches, hand-moved production entries and
-- carcasses of products of that group) by which the caller divides its produced quantity.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_miudos(p_inicio date, p_fim date, p_codigo_empresa numeric,
                                                  p_produto numeric, p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (sequencial_produto numeric, cabecas numeric, peso_grupo numeric, data date)
    LANGUAGE sql STABLE
AS $$
    WITH grupo AS (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar) AS codigo_empresa),
    produzido AS (SELECT p.id_grupo FROM korva_ven.produto p WHERE p.sequencial_produto = p_produto),
    peso AS (
        SELECT COALESCE(sum(x.peso), 0) AS peso
          FROM (SELECT le.peso
                  FROM korva_pcp.lote_entrada le
                  JOIN korva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
                  JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
                 WHERE p.id_grupo = (SELECT id_grupo FROM produzido)
                   AND le.especie_movimento = 'PRD' AND le.data_cancelamento IS NULL
                   AND le.data_producao BETWEEN p_inicio AND p_fim
                   AND a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                UNION ALL
                SELECT c.quantidade
                  FROM korva_ven.conta_corrente_produto c
                  JOIN korva_ven.produto p ON p.sequencial_produto = c.sequencial_produto
                  JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
                 WHERE p.id_grupo = (SELECT id_grupo FROM produzido)
                   AND c.operacao = 'E' AND c.id_tabela_pcp IS NOT NULL AND p.movimentacao_producao = 'M'
                   AND c.data_movimento BETWEEN p_inicio AND p_fim
                   AND a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                UNION ALL
                SELECT COALESCE(cp.peso1, 0) + COALESCE(cp.peso2, 0)
                  FROM korva_pec.carcaca_pesagem cp
                  JOIN korva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
                  JOIN korva_pcp.linha_producao l ON l.id_linha_producao = la.id_linha_producao
                  JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
                  JOIN korva_ven.produto p ON p.sequencial_produto = e.sequencial_produto
                 WHERE p.id_grupo = (SELECT id_grupo FROM produzido)
                   AND la.data_abate BETWEEN p_inicio AND p_fim
                   AND l.codigo_empresa IN (SELECT codigo_empresa FROM grupo)) x)
    SELECT pv.sequencial_produto, CAST(count(*) AS numeric), (SELECT peso FROM peso), max(la.data_abate)
      FROM korva_pec.lote_abate la
      JOIN korva_pcp.linha_producao l ON l.id_linha_producao = la.id_linha_producao
      JOIN korva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
      JOIN korva_pec.especie_gado e ON e.id_especie_gado = la.id_especie_gado
      JOIN korva_ven.produto pv ON pv.codigo_material = e.codigo_material_recebimento AND pv.principal = 1
     WHERE la.data_abate BETWEEN p_inicio AND p_fim
       AND l.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
       AND pv.id_grupo IN (SELECT gm.id_grupo_materia_prima FROM korva_pcp.grupo_materia_prima gm
                            WHERE gm.id_grupo = (SELECT id_grupo FROM produzido))
     GROUP BY pv.sequencial_produto
    HAVING (SELECT peso FROM peso) > 0
$$;

-- The item code block K writes for a material: its principal product's code when it is a product material
-- ('P'), else 'M' and the material code.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_cod_item(p_codigo_material numeric) RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT substr(COALESCE((SELECT p.codigo_produto FROM korva_ven.produto p
                             WHERE p.codigo_material = m.codigo_material AND p.principal = 1 AND m.tipo_material = 'P'
                             ORDER BY p.sequencial_produto LIMIT 1),
                           'M' || CAST(m.codigo_material AS varchar)), 1, 60)
      FROM korva_mat.material m
     WHERE m.codigo_material = p_codigo_material
$$;

-- Processing by third parties: the products of the production tables of lines 'B' of the group, of JOINT
-- p_conjunta, not cancelled, ended in the period, that are moved by hand or come from tables of origin 'B'.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_terceiros(p_data_inicial date, p_data_final date, p_codigo_empresa numeric,
                                                     p_conjunta integer, p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (id_tabela_pcp numeric, data_encerramento date, sequencial_produto numeric, codigo_produto varchar,
                   quantidade numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT t.id_tabela_pcp, t.data_encerramento, p.sequencial_produto, CAST(p.codigo_produto AS varchar),
           i.quantidade_produzida
      FROM korva_pcp.tabela_pcp t
      JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
      JOIN korva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
      JOIN korva_ven.produto p ON p.sequencial_produto = i.sequencial_produto
     WHERE l.tipo_processo = 'B'
       AND l.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND COALESCE(t.producao_conjunta, 0) = p_conjunta
       AND COALESCE(t.situacao, ' ') <> 'C'
       AND t.data_encerramento BETWEEN p_data_inicial AND p_data_final
       AND (p.movimentacao_producao = 'M' OR t.origem = 'B')
$$;

-- What came back from the third party for those tables: the entry-note items returned as processed goods
-- ('A'), not of direct application, of EFD item types '00' to '05' and '10', with their quantity.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_retornos(p_data_inicial date, p_data_final date, p_codigo_empresa numeric,
                                                    p_conjunta integer, p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (id_tabela_pcp numeric, data_encerramento date, codigo_material numeric, quantidade numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT t.id_tabela_pcp, t.data_encerramento, ie.codigo_material, it.quantidade
      FROM (SELECT DISTINCT x.id_tabela_pcp, x.data_encerramento
              FROM korva_fis.efd_k_terceiros(p_data_inicial, p_data_final, p_codigo_empresa, p_conjunta,
                                             p_consolidar) x) t
      JOIN korva_pcp.tabela_pcp_ret_beneficiamento rb ON rb.id_tabela_pcp = t.id_tabela_pcp AND rb.tipo_retorno = 'A'
      JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = rb.sequencial_item_entrada
      JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
      JOIN korva_nfe.item_nota it ON it.id_item_nota = ie.id_item_nota
     WHERE COALESCE(ie.aplicacao_direta, 0) = 0
       AND COALESCE(ne.situacao, 'A') <> 'C'
       AND korva_fis.efd_tipo_item(ie.codigo_material) IN ('00', '01', '02', '03', '04', '05', '10')
$$;
