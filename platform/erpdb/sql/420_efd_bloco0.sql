-- Shared pieces of the queries of block 0 of the EFD ICMS/IPI file.

-- The later of two dates, Null when either is missing (a document without its entry or issue date is not
-- taken, as the ERP's GREATEST did; PostgreSQL's GREATEST would ignore the missing one).
CREATE OR REPLACE FUNCTION korva_fis.efd_data_maior(p_a date, p_b date) RETURNS date
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_a IS NULL OR p_b IS NULL THEN NULL ELSE GREATEST(p_a, p_b) END $$;

-- The document items of both directions in one shape, for the EFD's selections of a period: OPERACAO 'E'
-- (entries, moved on their entry date DATA_MOVIMENTO, DATA_MAIOR the later of entry and issue date) or
-- 'S' (exits, both dates the issue date), with every column of the books that the file's blocks read under
-- one name for both books (the exits' DIFAL and FCP shares as VALOR_FCP_UF_DEST, VALOR_ICMS_UF_DEST and
-- VALOR_ICMS_UF_REMET; SEQUENCIAL_PDV, IND_PERFIL and SUB_OPERACAO_CATEGORIA null on entries; the rate
-- differential null on exits, FUNDERSUL on entries; the presumed credit the entry item's, or the exit's
-- product's or else service's). Amounts as the books give them: zero on a cancelled or denied document.
CREATE OR REPLACE VIEW korva_fis.v_efd_nota_item AS
SELECT CAST('E' AS varchar) AS operacao, n.codigo_empresa, n.id_nota_fiscal, n.id_item_nota, n.sequencial_nota,
       n.registro_efd, n.cod_sit, n.geraregistroitem, n.modelo, n.emitente, n.origem, n.uf, n.id_entidade,
       n.tipo_entidade, n.rg_inscricao, n.cpf_cnpj, n.id_propriedade_rural, n.codigo_produto, n.codigo_material,
       n.unidade_medida, n.descricao, n.ncm, n.aliquota_icms, n.aliquota_icms_st, n.cfop, n.data_emissao,
       n.data_saida_entrada AS data_movimento,
       korva_fis.efd_data_maior(n.data_saida_entrada, n.data_emissao) AS data_maior,
       n.numero_item, n.cod_part, n.situacao_nfe, n.serie, n.documento, n.chave_acesso, n.uf_empresa,
       n.ramo_atividade, n.categoria, CAST(NULL AS numeric) AS sequencial_pdv, CAST(NULL AS varchar) AS ind_perfil,
       n.quantidade, n.total_item, n.total_produtos, n.valor_total, n.valor_contabil, n.valor_desconto,
       n.valor_frete, n.despesas_acessorias, n.cst_icms, n.base_calculo_icms, n.valor_icms,
       n.valor_reducao_base_calculo, n.base_calculo_desoneracao_icms, n.aliquota_desoneracao_icms,
       n.valor_desoneracao_icms, n.possui_regime_especial, n.base_calculo_icms_st, n.valor_icms_st, n.cst_ipi,
       n.base_calculo_ipi, n.aliquota_ipi, n.vlr_ipi_item, n.cst_pis, n.base_calculo_pis, n.aliquota_pis,
       n.valor_pis, n.cst_cofins, n.base_calculo_cofins, n.aliquota_cofins, n.valor_cofins, n.cod_cta_item,
       n.ind_pgto, n.modalidade_frete, n.valor_combate_pobreza_total AS valor_fcp_uf_dest,
       n.valor_icms_inter_destino_total AS valor_icms_uf_dest, n.valor_icms_inter_rem_total AS valor_icms_uf_remet,
       n.aliq_icms_interna_uf_destino, CAST(NULL AS varchar) AS sub_operacao_categoria,
       n.base_calculo_icms_diferencial, n.aliquota_icms_diferencial, n.valor_icms_diferencial,
       n.diferencial_aliquota_icms, CAST(n.cod_ajuste_difal AS varchar) AS cod_ajuste_difal,
       CAST(NULL AS numeric) AS valor_fundersul, CAST(n.cod_ajuste_credito_presumido AS varchar) AS cod_ajuste_credito_presumido,
       n.base_credito_presumido, n.aliquota_credito_presumido, n.valor_credito_presumido
  FROM korva_fis.v_nota_entrada_icms n
UNION ALL
SELECT CAST('S' AS varchar), n.codigo_empresa, n.id_nota_fiscal, n.id_item_nota, n.sequencial_nota,
       n.registro_efd, n.cod_sit, n.geraregistroitem, n.modelo, n.emitente, n.origem, n.uf, n.id_entidade,
       n.tipo_entidade, n.rg_inscricao, n.cpf_cnpj, n.id_propriedade_rural, n.codigo_produto, n.codigo_material,
       n.unidade_medida, n.descricao, n.ncm, n.aliquota_icms, n.aliquota_icms_st, n.cfop, n.data_emissao,
       n.data_emissao, n.data_emissao,
       n.numero_item, n.cod_part, n.situacao_nfe, n.serie, n.documento, n.chave_acesso, n.uf_empresa,
       n.ramo_atividade, n.categoria, n.sequencial_pdv, n.ind_perfil,
       n.quantidade, n.total_item, n.total_produtos, n.valor_total, n.valor_contabil, n.valor_desconto,
       n.valor_frete, n.despesas_acessorias, n.cst_icms, n.base_calculo_icms, n.valor_icms,
       n.valor_reducao_base_calculo, n.base_calculo_desoneracao_icms, n.aliquota_desoneracao_icms,
       n.valor_desoneracao_icms, n.possui_regime_especial, n.base_calculo_icms_st, n.valor_icms_st, n.cst_ipi,
       n.base_calculo_ipi, n.aliquota_ipi, n.vlr_ipi_item, n.cst_pis, n.base_calculo_pis, n.aliquota_pis,
       n.valor_pis, n.cst_cofins, n.base_calculo_cofins, n.aliquota_cofins, n.valor_cofins, n.cod_cta_item,
       n.ind_pgto, n.modalidade_frete, n.vlr_combate_pobreza_tot, n.vlr_icms_inter_uf_destino_tot,
       n.vr_icms_inter_uf_rem_tot, n.aliq_icms_interna_uf_destino, n.sub_operacao_categoria,
       CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS numeric),
       CAST(NULL AS varchar), n.valor_fundersul, CAST(n.cod_ajuste_credito_presumido AS varchar),
       n.base_credito_presumido, n.aliquota_credito_presumido, n.valor_credito_presumido
  FROM korva_fis.v_nota_saida_icms n;

-- The run's items of the period: the rows of korva_fis.v_efd_nota_item of a company group moved or dated
-- (DATA_MOVIMENTO or DATA_MAIOR) in the period, read from the books once per run into the session-private
-- table pg_temp.efd_notas_periodo, which the selections of the file read instead of the books (each read of
-- the books joins some fifteen tables per item). Replaces the table a previous run of the session left; the
-- run's rollback takes it with it.
CREATE OR REPLACE FUNCTION korva_fis.efd_le_notas_periodo(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                          p_consolidar numeric DEFAULT 1)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DROP TABLE IF EXISTS pg_temp.efd_notas_periodo;
    CREATE TEMP TABLE efd_notas_periodo AS SELECT * FROM korva_fis.v_efd_nota_item WITH NO DATA;
    -- DATA_MOVIMENTO is never after DATA_MAIOR: its upper bound holds for both dates and lets the read use
    -- the books' date indexes.
    INSERT INTO pg_temp.efd_notas_periodo
    SELECT *
      FROM korva_fis.v_efd_nota_item n
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_movimento <= p_fim
       AND (n.data_movimento >= p_inicio OR n.data_maior BETWEEN p_inicio AND p_fim);
    -- The date by which block 0 and block C take an item (a bill of C500 by the later date), as an expression
    -- with statistics of its own: without them the planner expects a two-hundredth of the period's items in
    -- block C's item table, 0190, 0200 and 0400, and plans their joins for that few.
    CREATE STATISTICS pg_temp.efd_notas_periodo_data_e_s
        ON (CASE WHEN registro_efd = 'C500' THEN data_maior ELSE data_movimento END) FROM pg_temp.efd_notas_periodo;
    -- The columns the selections filter and join on (all of them would take twice as long as the read).
    ANALYZE pg_temp.efd_notas_periodo (operacao, codigo_empresa, id_nota_fiscal, sequencial_nota, registro_efd,
                                       cod_sit, geraregistroitem, modelo, data_movimento, data_maior);
    -- What the table holds, for the readers that may ask for another scope (korva_fis.efd_difal_entrada);
    -- a rollback takes the setting back with the table.
    PERFORM set_config('korva.efd_notas_periodo',
                       concat_ws('|', p_codigo_empresa, COALESCE(CAST(p_consolidar AS text), ''), p_inicio, p_fim),
                       false);
END
$$;

-- Drops the run's items of the period (korva_fis.efd_le_notas_periodo) once the file no longer reads them.
CREATE OR REPLACE FUNCTION korva_fis.efd_limpa_notas_periodo() RETURNS void
    LANGUAGE sql
AS $$
    DROP TABLE IF EXISTS pg_temp.efd_notas_periodo;
    SELECT set_config('korva.efd_notas_periodo', '', false);
$$;

-- An item as block 0 declares it: the direction or source (OPERACAO), the document's EFD record, the item code
-- (the product code, or 'M' and the material code for a material without product) and what 0190, 0200, 0220
-- and 0400 read of it.
CREATE TYPE korva_fis.efd_item AS (operacao varchar, registro_efd varchar, cod_item varchar, codigo_material numeric,
                                   codigo_produto varchar, unidade varchar, descricao varchar, ncm varchar,
                                   aliquota_icms numeric, cfop varchar);

-- The document items of a company group's period that produce item records (entries of C100, C400, D500 by
-- entry date, of C500 by the later of entry and issue date as block C takes them, exits of C100, C400, C500, D100, D500 by issue date, not cancelled, GERAREGISTROITEM 1, and
-- every fiscal-printer sale item, which C470 writes whatever its category says), of the run's items of the
-- period (korva_fis.efd_le_notas_periodo first; hence the body checked at run time only).
SET check_function_bodies = off;
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_documentos(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1)
    RETURNS SETOF korva_fis.efd_item
    LANGUAGE sql STABLE
AS $$
    SELECT n.operacao, n.registro_efd,
           CAST(COALESCE(p.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           COALESCE(n.codigo_material, p.codigo_material), p.codigo_produto, n.unidade_medida, n.descricao, n.ncm,
           n.aliquota_icms, n.cfop
      FROM pg_temp.efd_notas_periodo n
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = n.codigo_produto
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND CASE WHEN n.registro_efd = 'C500' THEN n.data_maior ELSE n.data_movimento END BETWEEN p_inicio AND p_fim
       AND n.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
       AND NOT (n.operacao = 'E' AND n.registro_efd = 'D100')
       AND n.cod_sit NOT IN ('02', '03', '04', '05')
       AND (n.geraregistroitem = 1 OR n.registro_efd = 'C400')
$$;
RESET check_function_bodies;
