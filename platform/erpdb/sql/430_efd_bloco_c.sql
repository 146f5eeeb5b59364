-- Shared pieces of the queries of block C of the EFD ICMS/IPI file, and the item's poverty-fund (FCP) total of
-- its own operation, ST or retained ICMS (record C191; the interstate share to a consumer stays in
-- VALOR_FCP_UF_DEST).

ALTER TABLE korva_nfe.item_nota ADD COLUMN IF NOT EXISTS valor_fcp numeric(15, 2);

-- An amount as the file writes it: decimal comma, no grouping, p_decimais decimals, truncated (the default of
-- the file's amounts) or rounded. Null gives null. The number mask is the module's (installed later, hence the
-- body checked at run time only); STABLE like it, so that both are inlined into the queries.
SET check_function_bodies = off;
CREATE OR REPLACE FUNCTION korva_fis.efd_valor(p_valor numeric, p_decimais integer DEFAULT 2,
                                               p_arredonda boolean DEFAULT false)
    RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_decimal(p_valor, p_decimais, ',', NOT p_arredonda) $$;
RESET check_function_bodies;

-- The items of a company group's documents of some record families (REGISTRO_EFD 'C100', 'C500', ...) in
-- the period, entries and exits alike: entries by their entry date (as block 0 and the assessment count
-- them), bills of C500 by the later of entry and issue date (a bill lacking either is not taken), exits by
-- issue date; DATA_E_S is that date; denied and invalidated documents (COD_SIT '04', '05') left
-- out unless p_com_04_05 (the older layouts keep them). Every column the block's records read, under one name for both books. C101 is true on an item whose
-- document carries the interstate ICMS owed to the destination state (a not cancelled or denied document to
-- another state, with the destination's internal rate): the documents of C101, which have no C191.
-- Read from the run's items of the period (korva_fis.efd_le_notas_periodo first; hence the body checked at
-- run time only).
SET check_function_bodies = off;
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_c(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                 p_registros varchar[], p_consolidar numeric DEFAULT 1,
                                                 p_com_04_05 boolean DEFAULT false)
    RETURNS TABLE (tipo_documento integer, id_nota_fiscal numeric, id_item_nota numeric, numero_item integer,
                   codigo_empresa numeric, emitente integer, origem varchar, cod_sit varchar, cod_part varchar,
                   situacao_nfe varchar, modelo varchar, serie varchar, documento numeric, chave_acesso varchar,
                   data_emissao date, data_e_s date, uf varchar, uf_empresa varchar, geraregistroitem integer,
                   cod_item varchar, descricao varchar, unidade varchar, quantidade numeric, total_item numeric,
                   total_produtos numeric, valor_total numeric, valor_contabil numeric, valor_desconto numeric,
                   valor_frete numeric, despesas_acessorias numeric, cst_icms varchar, cfop varchar,
                   base_calculo_icms numeric, aliquota_icms numeric, valor_icms numeric,
                   valor_reducao_base_calculo numeric, base_calculo_desoneracao_icms numeric,
                   aliquota_desoneracao_icms numeric, valor_desoneracao_icms numeric,
                   possui_regime_especial integer, base_calculo_icms_st numeric, aliquota_icms_st numeric,
                   valor_icms_st numeric, cst_ipi varchar, base_calculo_ipi numeric, aliquota_ipi numeric,
                   valor_ipi numeric, cst_pis varchar, base_calculo_pis numeric, aliquota_pis numeric,
                   valor_pis numeric, cst_cofins varchar, base_calculo_cofins numeric, aliquota_cofins numeric,
                   valor_cofins numeric, cod_cta varchar, ind_pgto varchar, modalidade_frete integer,
                   valor_fcp_uf_dest numeric, valor_icms_uf_dest numeric, valor_icms_uf_remet numeric,
                   valor_fcp numeric, sequencial_nota numeric, sequencial_pdv numeric, codigo_material numeric,
                   codigo_produto varchar, id_entidade numeric, ramo_atividade varchar, categoria numeric,
                   c101 boolean, registro_efd varchar, base_calculo_icms_diferencial numeric,
                   aliquota_icms_diferencial numeric, valor_icms_diferencial numeric,
                   diferencial_aliquota_icms numeric, cod_ajuste_difal varchar, valor_fundersul numeric,
                   cod_ajuste_credito_presumido varchar, base_credito_presumido numeric,
                   aliquota_credito_presumido numeric, valor_credito_presumido numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN n.operacao = 'E' THEN 0 ELSE 1 END, n.id_nota_fiscal, n.id_item_nota, n.numero_item,
           n.codigo_empresa, n.emitente, n.origem, n.cod_sit, n.cod_part, n.situacao_nfe, n.modelo, n.serie,
           n.documento, n.chave_acesso, n.data_emissao, d.data_e_s, n.uf, n.uf_empresa, n.geraregistroitem,
           CAST(COALESCE(p.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           COALESCE(p.descricao, m.nome, n.descricao),
           COALESCE(n.unidade_medida, p.codigo_unidade_medida, m.codigo_unidade_medida),
           n.quantidade, n.total_item, n.total_produtos, n.valor_total, n.valor_contabil, n.valor_desconto,
           n.valor_frete, n.despesas_acessorias, n.cst_icms, n.cfop, n.base_calculo_icms, n.aliquota_icms,
           n.valor_icms, n.valor_reducao_base_calculo, n.base_calculo_desoneracao_icms,
           n.aliquota_desoneracao_icms, n.valor_desoneracao_icms, n.possui_regime_especial,
           n.base_calculo_icms_st, n.aliquota_icms_st, n.valor_icms_st, n.cst_ipi, n.base_calculo_ipi,
           n.aliquota_ipi, n.vlr_ipi_item, n.cst_pis, n.base_calculo_pis, n.aliquota_pis, n.valor_pis,
           n.cst_cofins, n.base_calculo_cofins, n.aliquota_cofins, n.valor_cofins, n.cod_cta_item,
           n.ind_pgto, n.modalidade_frete, n.valor_fcp_uf_dest, n.valor_icms_uf_dest, n.valor_icms_uf_remet,
           it.valor_fcp * CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE 1 END,
           n.sequencial_nota, n.sequencial_pdv, n.codigo_material, n.codigo_produto, n.id_entidade,
           n.ramo_atividade, n.categoria,
           n.situacao_nfe NOT IN ('C', 'G') AND n.aliq_icms_interna_uf_destino > 0 AND n.valor_icms_uf_dest IS NOT NULL
               AND COALESCE(n.uf, '') <> COALESCE(n.uf_empresa, ''),
           n.registro_efd, n.base_calculo_icms_diferencial, n.aliquota_icms_diferencial, n.valor_icms_diferencial,
           n.diferencial_aliquota_icms, n.cod_ajuste_difal, n.valor_fundersul, n.cod_ajuste_credito_presumido,
           n.base_credito_presumido, n.aliquota_credito_presumido, n.valor_credito_presumido
      FROM pg_temp.efd_notas_periodo n
     CROSS JOIN LATERAL (SELECT CASE WHEN n.registro_efd = 'C500' THEN n.data_maior ELSE n.data_movimento END
                                    AS data_e_s) d
      JOIN korva_nfe.item_nota it ON it.id_item_nota = n.id_item_nota
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = n.codigo_produto
      LEFT JOIN korva_mat.material m ON m.codigo_material = n.codigo_material
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND d.data_e_s BETWEEN p_inicio AND p_fim
       AND n.registro_efd = ANY (p_registros)
       AND (p_com_04_05 OR n.cod_sit NOT IN ('04', '05'))
$$;
RESET check_function_bodies;

-- A field of a record that is left blank (' ') in some situations, such as the fields from DT_DOC on of a
-- cancelled document.
CREATE OR REPLACE FUNCTION korva_fis.efd_branco(p_em_branco boolean, p_valor varchar) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_em_branco THEN ' ' ELSE p_valor END $$;

-- The fiscal-printer sales (record family 'C400') of a company group's period, item by item, with their
-- equipment and Z reduction. A sale reaches its equipment through its own link, else through its series and
-- a Z reduction of that equipment on the sale's day. Of several reductions of one day, a sale belongs to the
-- first whose final COO is above the sale's number; a sale above every final COO belongs to the last one.
CREATE OR REPLACE FUNCTION korva_fis.efd_vendas_ecf(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1)
    RETURNS TABLE (id_nota_fiscal numeric, id_item_nota numeric, numero_item integer, sequencial_pdv numeric,
                   id_reducao_z numeric, cod_sit varchar, documento numeric, data_emissao date,
                   valor_total numeric, cod_item varchar, unidade varchar, quantidade numeric,
                   valor_contabil numeric, cst_icms varchar, cfop varchar, aliquota_icms numeric,
                   base_calculo_icms numeric, valor_icms numeric, valor_pis numeric, valor_cofins numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT v.id_nota_fiscal, v.id_item_nota, v.numero_item, v.pdv, z.id_reducao_z, v.cod_sit, v.documento,
           v.data_emissao, v.valor_total, v.cod_item, v.unidade, v.quantidade, v.valor_contabil, v.cst_icms, v.cfop,
           v.aliquota_icms, v.base_calculo_icms, v.valor_icms, v.valor_pis, v.valor_cofins
      FROM (SELECT i.*,
                   COALESCE(i.sequencial_pdv,
                            (SELECT min(p.sequencial_pdv)
                               FROM korva_fin.pdv p
                               JOIN korva_fis.reducao_z r ON r.sequencial_pdv = p.sequencial_pdv AND r.data = i.data_emissao
                              WHERE p.serie_nota = i.serie
                                AND r.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar)))) AS pdv
              FROM korva_fis.efd_itens_c(p_codigo_empresa, p_inicio, p_fim, CAST(ARRAY['C400'] AS varchar[]), p_consolidar) i
             WHERE i.tipo_documento = 1) v
      JOIN LATERAL (SELECT r.id_reducao_z
                      FROM korva_fis.reducao_z r
                     WHERE r.sequencial_pdv = v.pdv
                       AND r.data = v.data_emissao
                       AND r.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
                     ORDER BY CASE WHEN r.numero_coo > v.documento THEN 0 ELSE 1 END,
                              CASE WHEN r.numero_coo > v.documento THEN r.numero_coo END,
                              r.numero_coo DESC, r.id_reducao_z
                     LIMIT 1) z ON true
$$;
