-- The inventory editor of the EFD generator screens: the stored list (KORVA_FIS.INVENTARIO_EFD, 422's table
-- with its key and its index on company, period and base date) and the stock it is computed from.

-- Looks for the rows of one company and period whatever their base date (the processing deletes them).
CREATE INDEX IF NOT EXISTS inventario_efd_empresa_periodo_idx
    ON korva_fis.inventario_efd (empresa, data_inicial, data_final);

-- The stock of every inventoried item at the base date, one row per item and warehouse, from the one stock
-- ledger that block H and K200 read: products (the principal product of a material of type 'P') and raw
-- materials ('M' + material code) of families printed in the inventory, not of direct application, whose
-- situation is empty or not p_situacao (an item without a situation is in; a Null p_situacao filters nothing), in the warehouses of the company
-- or, with p_consolidar 1, of every company sharing its CNPJ. Every warehouse's row comes out, also when two
-- warehouses hold equal quantities at equal values: the caller adds them up.
-- Unit value of a product by p_custo: 0 product cost, 1 weighted average cost (in the warehouse's company
-- when consolidating, else in the company's), 2 the price table, any other the last entry; rounded to
-- p_casas_produto decimals (2 unless given). A raw material takes its average cost in the warehouse's company, or its market cost when that
-- average is 0, rounded to 6 decimals. IND_PROP is the warehouse's ownership, COD_PART its related entity;
-- the warehouse is kept only when it has a related entity, else 0.
-- The price function it calls is installed later (750), so its body is checked when called, not now.
SET check_function_bodies = off;
DROP FUNCTION IF EXISTS korva_fis.inventario_estoque(numeric, date, integer, numeric, varchar, numeric);
CREATE OR REPLACE FUNCTION korva_fis.inventario_estoque(p_codigo_empresa numeric, p_data_base date,
                                                        p_custo integer, p_sequencial_tabela_preco numeric,
                                                        p_situacao varchar, p_consolidar numeric,
                                                        p_casas_produto integer DEFAULT 2)
    RETURNS TABLE (cod_item varchar, descricao varchar, unid varchar, quantidade numeric,
                   valor_unitario numeric, ind_prop integer, cod_part varchar, codigo_almoxarifado numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT CAST(CASE WHEN m.tipo_material = 'M' THEN concat('M', m.codigo_material) ELSE p.codigo_produto END
                AS varchar),
           CAST(CASE WHEN m.tipo_material = 'M' THEN m.nome ELSE p.descricao END AS varchar),
           CAST(m.codigo_unidade_medida AS varchar),
           korva_mat.estoque_atual_almoxarifado(m.codigo_material, a.codigo_almoxarifado, p_data_base),
           CASE WHEN m.tipo_material = 'M'
                THEN round(COALESCE(NULLIF(korva_mat.custo_medio(m.codigo_material, p_data_base, a.codigo_empresa), 0),
                                    m.custo_mercado, 0), 6)
                ELSE round(COALESCE(CASE p_custo
                                        WHEN 0 THEN pkg_custo_produto.custo_produto(p.codigo_produto, p_data_base,
                                                                                    a.codigo_almoxarifado)
                                        WHEN 1 THEN korva_mat.custo_medio(
                                                        m.codigo_material, p_data_base,
                                                        CASE WHEN COALESCE(p_consolidar, 0) = 1
                                                             THEN a.codigo_empresa ELSE p_codigo_empresa END)
                                        WHEN 2 THEN pkg_ajuste_preco_item.preco_calculado_data(
                                                        p_sequencial_tabela_preco, p.sequencial_produto, p_data_base)
                                        ELSE korva_mat.f_valor_ultima_entrada(m.codigo_material, p_data_base)
                                    END, 0), COALESCE(p_casas_produto, 2))
           END,
           COALESCE(a.terceiros, 0),
           CAST(a.id_entidade_relacionada AS varchar),
           CASE WHEN COALESCE(a.id_entidade_relacionada, 0) <> 0 THEN a.codigo_almoxarifado ELSE 0 END
      FROM korva_mat.estoque e
      JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
      JOIN korva_mat.material m ON m.codigo_material = e.codigo_material
      JOIN korva_mat.familia f ON f.codigo_familia = m.codigo_familia
      LEFT JOIN korva_ven.produto p
             ON p.codigo_material = m.codigo_material AND p.principal = 1 AND m.tipo_material = 'P'
     WHERE a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND f.imprime_inventario = 1
       AND COALESCE(m.aplicacao_direta, 0) <> 1
       AND (m.tipo_material = 'M' OR (m.tipo_material = 'P' AND p.codigo_produto IS NOT NULL))
       AND (p_situacao IS NULL OR m.situacao IS NULL OR m.situacao = '' OR m.situacao <> p_situacao)
$$;
RESET check_function_bodies;

-- Processing a company's inventory of a period replaces its stored list (delete, then insert): two sessions at
-- once would each delete before the other inserted and store the list twice. The processing takes this lock
-- first, in its transaction, so that the second waits for the first and then replaces its list.
CREATE OR REPLACE FUNCTION korva_fis.trava_inventario_efd(p_empresa varchar, p_data_inicial date, p_data_final date)
    RETURNS void
    LANGUAGE sql
AS $$
    SELECT pg_advisory_xact_lock(hashtext('korva_fis.inventario_efd'),
                                 hashtext(concat_ws('|', trim(p_empresa), p_data_inicial, p_data_final)))
$$;
