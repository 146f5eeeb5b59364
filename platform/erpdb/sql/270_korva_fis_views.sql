-- KORVA_FIS: the entry and exit books as views, one row per document item with the document's data repeated.
--
-- Entries are dated by DATA_SAIDA_ENTRADA (the note's entry date), exits by DATA_EMISSAO. REGISTRO_EFD is the
-- EFD record family of the document's model ('C100', 'C400', 'C500', 'C800', 'D100', 'D500'). COD_SIT is the
-- EFD situation: '02' cancelled (the fiscal document or the note), '04' denied, '06' complementary, else '00'.
-- COD_PART is the participant's entity identifier as text. GERAREGISTROITEM 1 means the item produces item
-- records (C170, C510 or D510), as the document's category says. SITUACAO_NFE is the fiscal document's
-- situation ('A', 'D', 'P', 'C', 'G'; see KORVA_NFE.NOTA_FISCAL), SITUACAO the note's own.
-- The amounts are the item's; VALOR_TOTAL and TOTAL_PRODUTOS are the document's. The interstate DIFAL and FCP
-- columns (VALOR_COMBATE_POBREZA_TOTAL ... on entries, VLR_COMBATE_POBREZA_TOT ... on exits) hold the item's
-- share, so that summing the rows of a document gives the document's totals.
-- VALOR_CONTABIL is the item's accounting value: item total - discount + freight + insurance + other
-- expenses + IPI + ICMS-ST.
-- Only documents in force belong in the books: authorised ones (SITUACAO_NFE 'A'), and cancelled or denied
-- ones, which stay in the book with their identity, quantities and totals while every book amount of their
-- items (accounting value, bases, taxes, exempt and other amounts, DIFAL, FCP, credits) reads 0, so that a
-- sum over the book never counts a document that has no fiscal effect. A document still being typed ('D')
-- or awaiting its authorisation ('P') is not in the books yet; V_NOTA_ENTRADA_TODAS and V_NOTA_SAIDA_TODAS
-- hold every document whatever its situation, for the lists of documents that keep a period from closing.
-- IPI on entries: VLR_IPI_ITEM is the IPI credited, which only an entry with credit (CST_IPI '00'; an item
-- without a CST keeps its IPI as credited) gives; the IPI of any other entry (exempt, suspended, for use
-- or consumption, CST '01' to '05' and '49') is added to VALOR_IPI_OUTRAS, the book's column of operations
-- without credit.
-- An exit note has no species of its own: ESPECIE is named after its model ('NFE', 'NFCE', 'CTE', 'CFE', 'NF').
-- CODIGO_CHAVE is the numeric code inside the access key (its positions 36 to 43). COD_OBS is the first book
-- observation of the document and OBSERVACOES_LIVROS all of them, joined by a blank. IND_PGTO is the EFD
-- payment indicator ('0' cash, '1' term, '9' other) and IDENTIFICADOR_FRETE the freight indicator of the
-- older layouts (0 third party, 1 issuer, 2 receiver, 9 none). CODIGO_DOMICILIO_TRIBUTARIO is not kept by
-- this ERP and reads null.
-- On exits the NCM of the product's or material's classification and the presumed-credit history's text are
-- looked up in the select list, not joined: a join keyed on columns of two other joins keeps those two joins
-- (product, material, item_saida_produto, item_nota_servico) in every query of the view, even in one that
-- reads none of their columns.

-- The book situation of a document, from its fiscal document and its note's own situation: COD_SIT, and VIVO,
-- the factor of its book amounts (1 for a document in force, 0 for a cancelled or denied one).
CREATE FUNCTION korva_fis.situacao_livro(nf korva_nfe.nota_fiscal, situacao_nota varchar)
    RETURNS TABLE (cod_sit text, vivo integer)
    LANGUAGE sql IMMUTABLE
AS $$
SELECT CASE
           WHEN nf.situacao = 'C' OR situacao_nota = 'C' THEN '02'
           WHEN nf.situacao = 'G' THEN '04'
           WHEN nf.finalidade_emissao = 2 THEN '06'
           ELSE '00'
       END,
       CASE WHEN nf.situacao IN ('C', 'G') OR situacao_nota = 'C' THEN 0 ELSE 1 END
$$;

-- The company's and the participant's columns of a document (CID is the city of the participant's CEP).
CREATE TYPE korva_fis.participante_livro AS (
    uf                  varchar(2),
    uf_empresa          varchar(2),
    cnpj_empresa        varchar(20),
    inscricao_empresa   varchar(20),
    tipo_pessoa_empresa varchar(1),
    cep_empresa         varchar(9),
    ramo_atividade      varchar(4),
    id_entidade         numeric,
    cpf_cnpj            varchar(14),
    rg_inscricao        varchar(20),
    tipo_entidade       varchar(1),
    codigo_pais_dest    varchar(5),
    codigo_municipio    numeric(7),
    nome_municipio      varchar(60),
    endereco            varchar(100),
    numero              varchar(10),
    bairro              varchar(60),
    cep                 varchar(9),
    fone                varchar(20),
    codigo_gia          numeric
);
CREATE FUNCTION korva_fis.participante_livro(emp korva_fis.empresa, ent korva_ven.entidade,
                                             cid korva_fin.cidade)
    RETURNS SETOF korva_fis.participante_livro
    LANGUAGE sql IMMUTABLE
AS $$
SELECT ent.uf, emp.uf, emp.cgc, emp.inscricao_estadual, emp.tipo_pessoa, emp.cep, ent.ramo_atividade,
       ent.id_entidade, ent.cpf_cnpj, ent.rg_inscricao, ent.tipo_entidade, ent.codigo_pais,
       cid.codigo_municipio_ibge, cid.descricao, ent.endereco, ent.numero, ent.bairro, ent.cep, ent.fone,
       cid.codigo_gia
$$;

-- The figures of a document item as both books show them. Every book amount is multiplied by VIVO (see
-- SITUACAO_LIVRO). With IPI_CREDITADO the item's IPI is the book's IPI; without it (an entry without credit)
-- it is added to the other amounts.
CREATE TYPE korva_fis.valores_livro_item AS (
    unidade_medida                varchar(6),
    quantidade                    numeric(15, 4),
    valor_unitario                numeric(17, 6),
    total_item                    numeric(15, 2),
    total_produtos                numeric(15, 2),
    valor_total                   numeric(15, 2),
    valor_contabil                numeric,
    valor_desconto                numeric(15, 2),
    valor_frete                   numeric(15, 2),
    despesas_acessorias           numeric(15, 2),
    cst_icms                      varchar(3),
    base_calculo_icms             numeric,
    aliquota_icms                 numeric(7, 4),
    valor_icms                    numeric,
    valor_icms_isentas            numeric,
    valor_icms_outras             numeric,
    valor_icms_outras_gia         numeric,
    aliquota_reducao_icms         numeric(7, 4),
    valor_reducao_base_calculo    numeric,
    base_calculo_icms_st          numeric,
    aliquota_icms_st              numeric(7, 4),
    valor_icms_st                 numeric,
    valor_icms_st_total           numeric,
    valor_icms_st_substituido     numeric,
    valor_desoneracao_icms        numeric,
    base_calculo_desoneracao_icms numeric,
    aliquota_desoneracao_icms     numeric(7, 4),
    possui_regime_especial        integer,
    cst_ipi                       varchar(2),
    base_calculo_ipi              numeric,
    aliquota_ipi                  numeric(7, 4),
    vlr_ipi_item                  numeric,
    valor_ipi_isentas             numeric,
    valor_ipi_outras              numeric,
    valor_ipi_outras_gia          numeric,
    incide_ipi                    integer,
    cst_pis                       varchar(2),
    base_calculo_pis              numeric,
    aliquota_pis                  numeric(7, 4),
    valor_pis                     numeric,
    cst_cofins                    varchar(2),
    base_calculo_cofins           numeric,
    aliquota_cofins               numeric(7, 4),
    valor_cofins                  numeric,
    aliq_icms_interna_uf_destino  numeric(7, 4)
);
CREATE FUNCTION korva_fis.valores_livro_item(nf korva_nfe.nota_fiscal, it korva_nfe.item_nota, vivo integer,
                                             ipi_creditado boolean)
    RETURNS SETOF korva_fis.valores_livro_item
    LANGUAGE sql IMMUTABLE
AS $$
SELECT it.unidade_medida,
       it.quantidade,
       it.valor_unitario,
       it.total_item,
       nf.total_produtos,
       nf.valor_total,
       (COALESCE(it.total_item, 0) - COALESCE(it.valor_desconto, 0) + COALESCE(it.valor_frete, 0)
           + COALESCE(it.valor_seguro, 0) + COALESCE(it.despesas_acessorias, 0)
           + COALESCE(it.valor_ipi_item, 0) + COALESCE(it.valor_icms_st, 0)) * vivo,
       it.valor_desconto,
       it.valor_frete,
       it.despesas_acessorias,
       it.cst_icms,
       it.base_calculo_icms * vivo,
       it.aliquota_icms,
       it.valor_icms * vivo,
       it.valor_icms_isentas * vivo,
       it.valor_icms_outras * vivo,
       it.valor_icms_outras * vivo,
       it.aliquota_reducao,
       it.valor_reducao_base_calculo * vivo,
       it.base_calculo_st * vivo,
       it.aliquota_icms_st,
       it.valor_icms_st * vivo,
       it.valor_icms_st * vivo,
       it.valor_icms_st_substituido * vivo,
       it.valor_desoneracao_icms * vivo,
       it.base_calculo_desoneracao_icms * vivo,
       it.aliquota_desoneracao_icms,
       it.possui_regime_especial,
       it.cst_ipi,
       it.base_calculo_ipi * vivo,
       it.aliquota_ipi,
       CASE WHEN ipi_creditado THEN it.valor_ipi_item ELSE 0 END * vivo,
       it.valor_ipi_isentas * vivo,
       ipi.outras * vivo,
       ipi.outras * vivo,
       it.incide_ipi,
       it.cst_pis,
       it.base_calculo_pis * vivo,
       it.aliquota_pis,
       it.valor_pis * vivo,
       it.cst_cofins,
       it.base_calculo_cofins * vivo,
       it.aliquota_cofins,
       it.valor_cofins * vivo,
       it.aliq_icms_interna_uf_destino
  FROM (SELECT CASE WHEN ipi_creditado OR it.valor_ipi_item IS NULL THEN it.valor_ipi_outras
                    ELSE COALESCE(it.valor_ipi_outras, 0) + it.valor_ipi_item END AS outras) ipi
$$;

-- The book observations of a document: COD_OBS the first, OBSERVACOES_LIVROS all of them joined by a blank.
CREATE FUNCTION korva_fis.observacoes_livro(p_id_nota_fiscal numeric)
    RETURNS TABLE (cod_obs numeric, observacoes_livros text)
    LANGUAGE sql STABLE
AS $$
SELECT min(o.id_observacao_livro), string_agg(o.descricao, ' ' ORDER BY o.id_observacao_livro)
  FROM korva_fis.observacao_livro o
 WHERE o.id_nota_fiscal = p_id_nota_fiscal
$$;

CREATE VIEW korva_fis.v_nota_entrada_todas AS
SELECT ne.codigo_empresa,
       nf.id_nota_fiscal,
       it.id_item_nota,
       ne.sequencial_nota_entrada                                        AS sequencial_nota,
       nf.tipo_documento,
       nf.emitente,
       ne.origem,
       mdl.registro_efd,
       sit.cod_sit,
       CAST(ent.id_entidade AS varchar(20))                               AS cod_part,
       obs.cod_obs,
       ne.situacao,
       nf.situacao                                                        AS situacao_nfe,
       CASE mdl.registro_efd
           WHEN 'C100' THEN cat.efd_registroc170
           WHEN 'C500' THEN cat.efd_registroc510
           ELSE 0
       END                                                                AS geraregistroitem,
       mdl.codigo                                                         AS modelo,
       ne.especie,
       nf.serie,
       nf.numero_documento                                                AS documento,
       nf.chave_acesso,
       substr(nf.chave_acesso, 36, 8)                                     AS codigo_chave,
       nf.data_emissao,
       it.cfop,
       ne.sequencial_categoria_entrada                                    AS categoria,
       par.*,
       ne.id_propriedade_rural,
       it.numero_item,
       it.codigo_produto,
       it.codigo_material,
       COALESCE(it.descricao, mat.nome)                                   AS descricao,
       COALESCE(it.ncm, cf.codigo_ncm)                                    AS ncm,
       liv.*,
       ie.base_credito_presumido * sit.vivo                               AS base_credito_presumido,
       ie.aliquota_credito_presumido,
       ie.valor_credito_presumido * sit.vivo                              AS valor_credito_presumido,
       ie.cod_ajuste_credito_presumido,
       ie.cod_ajuste_presumido_apuracao,
       ie.id_historico_cred_presumido,
       hcp.descricao                                                      AS descricao_hist_cred_presumido,
       cat.isenta_valor_contabil,
       nat.operacao_st_dief,
       nf.inf_complementares                                              AS observacoes,
       obs.observacoes_livros,
       cc.conta                                                           AS cod_cta_item,
       nf.forma_pagamento,
       nf.modalidade_frete,
       CASE nf.forma_pagamento WHEN 0 THEN '0' WHEN 1 THEN '1' ELSE '9' END AS ind_pgto,
       CASE nf.modalidade_frete WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 0 ELSE 9 END AS identificador_frete,
       cat.importacao,
       it.tipo_di,
       it.numero_di,
       it.numero_acdraw,
       COALESCE(nf.placa, ne.placa_veiculo)                               AS placa,
       COALESCE(nf.uf_placa, ne.uf_placa)                                 AS uf_placa,
       nf.quantidade_volumes,
       nf.peso_bruto,
       nf.peso_liquido,
       nf.forma_emissao                                                   AS codigo_forma_emissao,
       nf.id_param_nfe_contingencia,
       nf.sat_numero_serie_equipamento,
       cat.registro_50,
       cat.registro_51,
       cat.registro_53,
       cat.registro_54,
       cat.registro_70,
       cat.registro_75,
       cat.registro_76,
       cat.registro_77,
       cat.registro_88,
       cat.registro_88st,
       cat.tipo_registro_54,
       cat.tipo_registro_75,
       cat.tipo_registro_88,
       ne.data_entrada                                                    AS data_saida_entrada,
       ne.sequencial_categoria_entrada,
       it.valor_fcp_uf_dest * sit.vivo                                    AS valor_combate_pobreza_total,
       it.valor_icms_uf_dest * sit.vivo                                   AS valor_icms_inter_destino_total,
       it.valor_icms_uf_remet * sit.vivo                                  AS valor_icms_inter_rem_total,
       it.base_calculo_icms_diferencial * sit.vivo                        AS base_calculo_icms_diferencial,
       it.aliquota_icms_diferencial,
       it.valor_icms_diferencial * sit.vivo                               AS valor_icms_diferencial,
       it.diferencial_aliquota_icms,
       it.cod_ajuste_difal,
       cdd.codigo_gia                                                     AS codigo_gia_dest,
       cat.imprime_nota_devolucao,
       CASE substr(it.cfop, 1, 1) WHEN '1' THEN 'DE' WHEN '2' THEN 'FE' WHEN '3' THEN 'EX' END AS tipo_natureza,
       cat.registro_88_grf,
       it.conferido,
       nf.codigo_tipo_ligacao,
       nf.codigo_grupo_tensao,
       cat.tipo_registro_76,
       cat.tipo_registro_77
  FROM korva_mat.nota_entrada ne
  JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
  JOIN korva_nfe.item_nota it ON it.id_nota_fiscal = nf.id_nota_fiscal
  JOIN korva_fis.empresa emp ON emp.codigo_empresa = ne.codigo_empresa
  JOIN korva_mat.categoria_nota_entrada cat ON cat.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
  CROSS JOIN LATERAL korva_fis.situacao_livro(nf, ne.situacao) sit
  CROSS JOIN LATERAL korva_fis.valores_livro_item(nf, it, sit.vivo, COALESCE(it.cst_ipi, '00') = '00') liv
  LEFT JOIN korva_mat.item_entrada ie ON ie.id_item_nota = it.id_item_nota
  LEFT JOIN korva_fis.modelo_documento_efd mdl ON mdl.id_modelo_documento_efd = cat.id_modelo_documento_efd
  LEFT JOIN korva_mat.fornecedor frn ON frn.codigo_fornecedor = ne.codigo_fornecedor
  LEFT JOIN korva_ven.entidade ent ON ent.id_entidade = COALESCE(frn.id_entidade, nf.id_entidade_dest)
  LEFT JOIN korva_fin.cep cep ON cep.cep = ent.cep
  LEFT JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
  CROSS JOIN LATERAL korva_fis.participante_livro(emp, ent, cid) par
  LEFT JOIN korva_fin.cidade cdd ON cdd.codigo_municipio_ibge = nf.codigo_municipio_dest
  LEFT JOIN korva_mat.material mat ON mat.codigo_material = it.codigo_material
  LEFT JOIN korva_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = mat.id_classificacao_fiscal
  LEFT JOIN korva_fis.conta_contabil cc ON cc.codigo_conta_contabil = mat.codigo_conta_contabil_compra
  LEFT JOIN korva_mat.natureza_operacao nat ON nat.codigo_natureza_operacao = it.cfop
  LEFT JOIN korva_fis.historico_icms hcp ON hcp.id_historico_icms = ie.id_historico_cred_presumido
  LEFT JOIN LATERAL korva_fis.observacoes_livro(nf.id_nota_fiscal) obs ON true
 WHERE nf.tipo_documento = 0;

CREATE VIEW korva_fis.v_nota_saida_todas AS
SELECT ns.codigo_empresa,
       nf.id_nota_fiscal,
       it.id_item_nota,
       ns.sequencial_nota_saida                                          AS sequencial_nota,
       nf.tipo_documento,
       nf.emitente,
       ns.origem,
       mdl.registro_efd,
       sit.cod_sit,
       CAST(ent.id_entidade AS varchar(20))                               AS cod_part,
       obs.cod_obs,
       ns.situacao,
       nf.situacao                                                        AS situacao_nfe,
       CASE mdl.registro_efd
           WHEN 'C100' THEN cat.efd_registroc170
           WHEN 'C500' THEN cat.efd_registroc510
           WHEN 'D500' THEN cat.efd_registrod510
           ELSE 0
       END                                                                AS geraregistroitem,
       mdl.codigo                                                         AS modelo,
       CAST(CASE mdl.codigo
                WHEN '55' THEN 'NFE' WHEN '65' THEN 'NFCE' WHEN '57' THEN 'CTE' WHEN '59' THEN 'CFE'
                WHEN '01' THEN 'NF' ELSE mdl.codigo
            END AS varchar(5))                                            AS especie,
       nf.serie,
       nf.numero_documento                                                AS documento,
       nf.chave_acesso,
       substr(nf.chave_acesso, 36, 8)                                     AS codigo_chave,
       ns.data_emissao,
       it.cfop,
       ns.sequencial_categoria_pedido                                     AS categoria,
       par.*,
       ns.id_propriedade_rural,
       it.numero_item,
       it.codigo_produto,
       it.codigo_material,
       COALESCE(it.descricao, prd.descricao, mat.nome)                    AS descricao,
       COALESCE(it.ncm, (SELECT cf.codigo_ncm
                           FROM korva_fis.classificacao_fiscal cf
                          WHERE cf.id_classificacao_fiscal
                                = COALESCE(prd.id_classificacao_fiscal, mat.id_classificacao_fiscal)))
                                                                          AS ncm,
       liv.*,
       COALESCE(isp.base_credito_presumido, ins.base_credito_presumido) * sit.vivo
                                                                          AS base_credito_presumido,
       COALESCE(isp.aliquota_credito_presumido, ins.aliquota_credito_presumido) AS aliquota_credito_presumido,
       COALESCE(isp.valor_credito_presumido, ins.valor_credito_presumido) * sit.vivo
                                                                          AS valor_credito_presumido,
       COALESCE(isp.cod_ajuste_credito_presumido, ins.cod_ajuste_credito_presumido) AS cod_ajuste_credito_presumido,
       COALESCE(isp.cod_ajuste_presumido_apuracao, ins.cod_ajuste_presumido_apuracao)
                                                                          AS cod_ajuste_presumido_apuracao,
       COALESCE(isp.id_historico_cred_presumido, ins.id_historico_cred_presumido) AS id_historico_cred_presumido,
       (SELECT hcp.descricao
          FROM korva_fis.historico_icms hcp
         WHERE hcp.id_historico_icms
               = COALESCE(isp.id_historico_cred_presumido, ins.id_historico_cred_presumido))
                                                                          AS descricao_hist_cred_presumido,
       cat.isenta_valor_contabil,
       nat.operacao_st_dief,
       nf.inf_complementares                                              AS observacoes,
       obs.observacoes_livros,
       cc.conta                                                           AS cod_cta_item,
       nf.forma_pagamento,
       nf.modalidade_frete,
       CASE nf.forma_pagamento WHEN 0 THEN '0' WHEN 1 THEN '1' ELSE '9' END AS ind_pgto,
       CASE nf.modalidade_frete WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 0 ELSE 9 END AS identificador_frete,
       0                                                                  AS importacao,
       it.tipo_di,
       it.numero_di,
       it.numero_acdraw,
       nf.placa,
       nf.uf_placa,
       COALESCE(nf.quantidade_volumes, ns.quantidade_volumes)             AS quantidade_volumes,
       COALESCE(nf.peso_bruto, ns.peso_bruto)                             AS peso_bruto,
       COALESCE(nf.peso_liquido, ns.peso_liquido)                         AS peso_liquido,
       nf.forma_emissao                                                   AS codigo_forma_emissao,
       nf.id_param_nfe_contingencia,
       COALESCE(pdv.sat_numero_serie_equipamento, nf.sat_numero_serie_equipamento) AS sat_numero_serie_equipamento,
       cat.registro_50,
       cat.registro_51,
       cat.registro_53,
       cat.registro_54,
       cat.registro_70,
       cat.registro_75,
       cat.registro_76,
       cat.registro_77,
       cat.registro_88,
       cat.registro_88st,
       cat.tipo_registro_54,
       cat.tipo_registro_75,
       cat.tipo_registro_88,
       ns.data_saida                                                      AS data_saida_entrada,
       emp.perfil_efd                                                     AS ind_perfil,
       it.valor_fcp_uf_dest * sit.vivo                                    AS vlr_combate_pobreza_tot,
       it.valor_icms_uf_dest * sit.vivo                                   AS vlr_icms_inter_uf_destino_tot,
       it.valor_icms_uf_remet * sit.vivo                                  AS vr_icms_inter_uf_rem_tot,
       it.valor_fundersul * sit.vivo                                      AS valor_fundersul,
       cat.sub_operacao                                                   AS sub_operacao_categoria,
       cat.operacao                                                       AS operacao_categoria,
       ns.sequencial_categoria_pedido,
       cat.nota_complemento,
       cid.codigo_domicilio_tributario,
       ns.codigo_cliente,
       it.base_calculo_icms * sit.vivo                                    AS base_calculo,
       nf.municipio_origem_frete,
       nf.municipio_destino_frete,
       ent.simples_nacional,
       it.gera_estorno_debito_indevido,
       it.valor_estorno_debito_indevido * sit.vivo                        AS valor_estorno_debito_indevido,
       cat.registro_61,
       cat.registro_71,
       cat.registro_85,
       cat.registro_86,
       cat.tipo_registro_76,
       cat.tipo_registro_77,
       it.conferido,
       ns.sequencial_pdv,
       nf.codigo_tipo_ligacao,
       nf.codigo_grupo_tensao,
       CASE substr(it.cfop, 1, 1) WHEN '5' THEN 'DE' WHEN '6' THEN 'FE' WHEN '7' THEN 'EX' END AS tipo_natureza
  FROM korva_mat.nota_saida ns
  JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal
  JOIN korva_nfe.item_nota it ON it.id_nota_fiscal = nf.id_nota_fiscal
  JOIN korva_fis.empresa emp ON emp.codigo_empresa = ns.codigo_empresa
  JOIN korva_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = ns.sequencial_categoria_pedido
  CROSS JOIN LATERAL korva_fis.situacao_livro(nf, ns.situacao) sit
  CROSS JOIN LATERAL korva_fis.valores_livro_item(nf, it, sit.vivo, true) liv
  LEFT JOIN korva_ven.item_saida_produto isp ON isp.id_item_nota = it.id_item_nota
  LEFT JOIN korva_mat.item_nota_servico ins ON ins.id_item_nota = it.id_item_nota
  LEFT JOIN korva_fis.modelo_documento_efd mdl ON mdl.id_modelo_documento_efd = cat.id_modelo_documento_efd
  LEFT JOIN korva_fin.cliente cli ON cli.codigo_cliente = ns.codigo_cliente
  LEFT JOIN korva_ven.entidade ent ON ent.id_entidade = COALESCE(cli.id_entidade, nf.id_entidade_dest)
  LEFT JOIN korva_fin.cep cep ON cep.cep = ent.cep
  LEFT JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
  CROSS JOIN LATERAL korva_fis.participante_livro(emp, ent, cid) par
  LEFT JOIN korva_fin.pdv pdv ON pdv.sequencial_pdv = ns.sequencial_pdv
  LEFT JOIN korva_ven.produto prd ON prd.codigo_produto = it.codigo_produto
  LEFT JOIN korva_mat.material mat ON mat.codigo_material = it.codigo_material
  LEFT JOIN korva_fis.conta_contabil cc ON cc.codigo_conta_contabil = mat.codigo_conta_contabil_venda
  LEFT JOIN korva_mat.natureza_operacao nat ON nat.codigo_natureza_operacao = it.cfop
  LEFT JOIN LATERAL korva_fis.observacoes_livro(nf.id_nota_fiscal) obs ON true
 WHERE nf.tipo_documento = 1;

-- The books: the documents in force (see above).
CREATE VIEW korva_fis.v_nota_entrada_icms AS
SELECT * FROM korva_fis.v_nota_entrada_todas WHERE situacao_nfe IN ('A', 'C', 'G');

CREATE VIEW korva_fis.v_nota_saida_icms AS
SELECT * FROM korva_fis.v_nota_saida_todas WHERE situacao_nfe IN ('A', 'C', 'G');
