-- ERP objects blocks G, H and K of the EFD ICMS/IPI file read: warehouses, material families, the one stock
-- ledger that the inventory (H010), the stock balances (K200) and the inventory editor all read, the cost,
-- price and last-entry functions that value the inventory, the run's inventory scratch table, and the CIAP
-- movements of a period (the assets, their instalments and the stored inventory are 421 and 422's).
-- Tables are created only when absent and their columns added the same way, so that another file that
-- needs the same table (the inventory editor) grows it into one table whichever file runs first.

CREATE SCHEMA IF NOT EXISTS pkg_saldo_estoque;
CREATE SCHEMA IF NOT EXISTS pkg_custo_produto;

-- Warehouses of a company. TERCEIROS: 0 (or null) own stock in an own warehouse, 1 own stock held by a third
-- party, 2 a third party's stock held here; ID_ENTIDADE_RELACIONADA names that third party.
CREATE TABLE IF NOT EXISTS korva_mat.almoxarifado (
    codigo_almoxarifado  numeric PRIMARY KEY
);
ALTER TABLE korva_mat.almoxarifado
    ADD COLUMN IF NOT EXISTS codigo_empresa           numeric REFERENCES korva_fis.empresa ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS descricao                varchar(60),
    ADD COLUMN IF NOT EXISTS terceiros                integer,
    ADD COLUMN IF NOT EXISTS id_entidade_relacionada  numeric REFERENCES korva_ven.entidade;

-- Material families; IMPRIME_INVENTARIO 1 puts their materials into the inventory.
CREATE TABLE IF NOT EXISTS korva_mat.familia (
    codigo_familia  numeric PRIMARY KEY
);
ALTER TABLE korva_mat.familia
    ADD COLUMN IF NOT EXISTS descricao           varchar(60),
    ADD COLUMN IF NOT EXISTS imprime_inventario  integer DEFAULT 1;

-- The stock ledger: every movement of a material in a warehouse. OPERACAO 'E' adds QUANTIDADE (always
-- positive, in the material's unit), 'S' takes it away; VALOR_UNITARIO is the unit cost of an entry. ORIGEM
-- says where the movement comes from ('NFE' entry note, 'NFS' exit note, 'PRD' production, 'REQ'
-- requisition, 'AJU' adjustment); the ERP names no column for it, the stand-in does.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_conta_corrente_estoque;
CREATE TABLE IF NOT EXISTS korva_mat.conta_corrente_estoque (
    id_conta_corrente_estoque  numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_conta_corrente_estoque')
);
ALTER TABLE korva_mat.conta_corrente_estoque
    ADD COLUMN IF NOT EXISTS codigo_material      numeric REFERENCES korva_mat.material ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado  numeric REFERENCES korva_mat.almoxarifado ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS data_saldo           date,
    ADD COLUMN IF NOT EXISTS operacao             varchar(1),
    ADD COLUMN IF NOT EXISTS quantidade           numeric(17, 4),
    ADD COLUMN IF NOT EXISTS valor_unitario       numeric(17, 6),
    ADD COLUMN IF NOT EXISTS origem               varchar(3),
    ADD COLUMN IF NOT EXISTS id_acerto            numeric,
    ADD COLUMN IF NOT EXISTS id_lote_abate_preco  numeric;
CREATE INDEX IF NOT EXISTS conta_corrente_estoque_material
    ON korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo);

-- The signed quantity of a ledger row.
CREATE OR REPLACE FUNCTION korva_mat.quantidade_movimento(p_operacao varchar, p_quantidade numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE p_operacao WHEN 'E' THEN p_quantidade WHEN 'S' THEN -p_quantidade ELSE 0 END $$;

-- Current stock per material and warehouse: the ledger's balance.
CREATE OR REPLACE VIEW korva_mat.estoque AS
SELECT c.codigo_material, c.codigo_almoxarifado,
       sum(korva_mat.quantidade_movimento(c.operacao, c.quantidade)) AS quantidade
  FROM korva_mat.conta_corrente_estoque c
 GROUP BY c.codigo_material, c.codigo_almoxarifado;

-- The quantity of the material in the warehouse at the end of the date.
CREATE OR REPLACE FUNCTION korva_mat.estoque_atual_almoxarifado(p_codigo_material numeric,
                                                                p_codigo_almoxarifado numeric, p_data date)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(sum(korva_mat.quantidade_movimento(c.operacao, c.quantidade)), 0)
      FROM korva_mat.conta_corrente_estoque c
     WHERE c.codigo_material = p_codigo_material
       AND c.codigo_almoxarifado = p_codigo_almoxarifado
       AND c.data_saldo <= p_data
$$;

-- Stock balances at the end of the date per company, warehouse and material, from the same ledger; a null
-- argument takes every company, warehouse or material. PESO is the balance in the material's own unit
-- (the weight for materials kept in KG).
CREATE OR REPLACE FUNCTION pkg_saldo_estoque.ppl_saldo_estoque_atual(p_codigo_empresa numeric,
                                                                     p_codigo_almoxarifado numeric,
                                                                     p_codigo_material numeric, p_data date)
    RETURNS TABLE (codigo_empresa numeric, codigo_almoxarifado numeric, codigo_material numeric,
                   quantidade numeric, peso numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT a.codigo_empresa, c.codigo_almoxarifado, c.codigo_material,
           sum(korva_mat.quantidade_movimento(c.operacao, c.quantidade)),
           sum(korva_mat.quantidade_movimento(c.operacao, c.quantidade))
      FROM korva_mat.conta_corrente_estoque c
      JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
     WHERE (p_codigo_empresa IS NULL OR a.codigo_empresa = p_codigo_empresa)
       AND (p_codigo_almoxarifado IS NULL OR c.codigo_almoxarifado = p_codigo_almoxarifado)
       AND (p_codigo_material IS NULL OR c.codigo_material = p_codigo_material)
       AND c.data_saldo <= p_data
     GROUP BY a.codigo_empresa, c.codigo_almoxarifado, c.codigo_material
$$;

-- Weighted average cost of the material at the date in the company's warehouses: the ledger's entries with a
-- unit cost up to the date, weighted by their quantities; 0 when there is none.
CREATE OR REPLACE FUNCTION korva_mat.custo_medio(p_codigo_material numeric, p_data date, p_codigo_empresa numeric)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(sum(c.quantidade * c.valor_unitario) / NULLIF(sum(c.quantidade), 0), 0)
      FROM korva_mat.conta_corrente_estoque c
      JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
     WHERE c.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND c.operacao = 'E'
       AND c.valor_unitario IS NOT NULL
       AND c.data_saldo <= p_data
$$;

-- Product costs with their validity (the ERP names no column; the stand-in does).
CREATE TABLE IF NOT EXISTS korva_pcp.custo_produto (
    codigo_produto  varchar(20) NOT NULL,
    data_inicio     date NOT NULL,
    data_fim        date,
    custo           numeric(17, 6) NOT NULL,
    PRIMARY KEY (codigo_produto, data_inicio)
);

-- The product's cost at the date: the cost row valid then (the latest start on or before it), else the
-- average cost of its material in the warehouse's company.
CREATE OR REPLACE FUNCTION pkg_custo_produto.custo_produto(p_codigo_produto varchar, p_data date,
                                                           p_codigo_almoxarifado numeric)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(
        (SELECT c.custo FROM korva_pcp.custo_produto c
          WHERE c.codigo_produto = p_codigo_produto AND c.data_inicio <= p_data
            AND (c.data_fim IS NULL OR c.data_fim >= p_data)
          ORDER BY c.data_inicio DESC LIMIT 1),
        (SELECT korva_mat.custo_medio(p.codigo_material, p_data, a.codigo_empresa)
           FROM korva_ven.produto p, korva_mat.almoxarifado a
          WHERE p.codigo_produto = p_codigo_produto AND a.codigo_almoxarifado = p_codigo_almoxarifado))
$$;

-- The unit value of the material's last entry on or before the date: item total / quantity of the latest
-- entry item in force (by entry date, then note); 0 when there is none.
CREATE OR REPLACE FUNCTION korva_mat.f_valor_ultima_entrada(p_codigo_material numeric, p_data date)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((
        SELECT ie.valor_total / NULLIF(it.quantidade, 0)
          FROM korva_mat.item_entrada ie
          JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
          JOIN korva_nfe.item_nota it ON it.id_item_nota = ie.id_item_nota
         WHERE ie.codigo_material = p_codigo_material
           AND ne.data_entrada <= p_data
           AND COALESCE(ne.situacao, 'A') <> 'C'
         ORDER BY ne.data_entrada DESC, ne.sequencial_nota_entrada DESC, ie.sequencial_item_entrada DESC
         LIMIT 1), 0)
$$;

-- The inventory of a run, kept from the block H pre-scan until block H writes it (private to the session).
SELECT korva.cria_tabela_privada('korva_fis.temp_inventario_efd',
    'cod_item varchar(60), unid varchar(6), qtd varchar(30), vl_unit varchar(30), vl_item varchar(30), '
    'ind_prop varchar(1), cod_part varchar(60), cod_cta varchar(60), valor_item numeric, quantidade numeric, '
    'descricao varchar(250), tipo_material varchar(1), codigo_material numeric');

-- The CIAP movements of a period (record G125), one row per movement of the assets of the company group:
-- the period's active instalments of assets not written off before the period and its inactive
-- instalments of assets written off in it, as 'IM' (acquired in the period, dated by the acquisition) or
-- 'SI' (dated by the period's first day) with the asset's CIAP value and the instalment; and for assets
-- written off in the period, one 'BA' per instalment of the period (dated by its reference) and one 'OT'
-- (dated by the write-off) when the asset has an active instalment, both without amounts. SEQ numbers the
-- movements in the order of the record (asset code, instalment), the key by which G130 and G140 find theirs.
CREATE OR REPLACE FUNCTION korva_fis.efd_movimentos_ciap(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (id_bem numeric, codigo_bem varchar, dt_mov date, tipo_mov varchar, vl_imob_icms_op numeric,
                   vl_imob_icms_st numeric, vl_imob_icms_frt numeric, vl_imob_icms_dif numeric,
                   num_parc integer, vl_parc_pass numeric, seq integer)
    LANGUAGE sql STABLE
AS $$
    WITH parcelas AS (
        SELECT b.id_bem, b.codigo_bem, b.data_aquisicao, b.data_baixa, b.valor_original_ciap, c.numero_parcela,
               c.valor, c.data_referencia, c.ativo
          FROM korva_fis.bem b
          JOIN korva_fis.conta_corrente_ciap c ON c.id_bem = b.id_bem
         WHERE b.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
           AND c.data_referencia BETWEEN p_inicio AND p_fim)
    SELECT m.id_bem, m.codigo_bem, m.dt_mov, m.tipo_mov, m.vl_imob_icms_op, m.vl_imob_icms_st, m.vl_imob_icms_frt,
           m.vl_imob_icms_dif, m.num_parc, m.vl_parc_pass,
           CAST(row_number() OVER (ORDER BY m.codigo_bem, m.id_bem, m.num_parc, m.ordem) AS integer)
      FROM (
    SELECT p.id_bem, p.codigo_bem,
           CASE WHEN p.data_aquisicao BETWEEN p_inicio AND p_fim THEN p.data_aquisicao ELSE p_inicio END,
           CAST(CASE WHEN p.data_aquisicao BETWEEN p_inicio AND p_fim THEN 'IM' ELSE 'SI' END AS varchar),
           COALESCE(p.valor_original_ciap, 0), CAST(0 AS numeric), CAST(0 AS numeric), CAST(0 AS numeric),
           p.numero_parcela, trunc(COALESCE(p.valor, 0), 2), 1
      FROM parcelas p
     WHERE (p.ativo = 1 AND (p.data_baixa IS NULL OR p.data_baixa >= p_inicio))
        OR (p.ativo = 0 AND p.data_baixa BETWEEN p_inicio AND p_fim)
    UNION ALL
    SELECT p.id_bem, p.codigo_bem, p.data_referencia, CAST('BA' AS varchar), 0, 0, 0, 0, 0, 0, 2
      FROM parcelas p
     WHERE p.data_baixa BETWEEN p_inicio AND p_fim
    UNION ALL
    SELECT p.id_bem, p.codigo_bem, max(p.data_baixa), CAST('OT' AS varchar), 0, 0, 0, 0, 0, 0, 3
      FROM parcelas p
     WHERE p.data_baixa BETWEEN p_inicio AND p_fim
       AND p.ativo = 1
     GROUP BY p.id_bem, p.codigo_bem) AS m (id_bem, codigo_bem, dt_mov, tipo_mov, vl_imob_icms_op, vl_imob_icms_st,
                                            vl_imob_icms_frt, vl_imob_icms_dif, num_parc, vl_parc_pass, ordem)
$$;
