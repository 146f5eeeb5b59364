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

CREATE VIEW korva_fis.v_nota_entrada_todas AS
SELECT ne.codigo_empresa,
       nf.id_nota_fiscal,
       it.id_item_nota,
       ne.sequencial_nota_entrada                                        AS sequencial_nota,
       nf.tipo_documento,
       nf.emitente,
       ne.origem,
       mdl.registro_efd,
       CASE
           WHEN nf.situacao = 'C' OR ne.situacao = 'C' THEN '02'
           WHEN nf.situacao = 'G' THEN '04'
           WHEN nf.finalidade_emissao = 2 THEN '06'
           ELSE '00'
       END                                                                AS cod_sit,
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
       ent.uf,
       emp.uf                                                             AS uf_empresa,
       emp.cgc                                                            AS cnpj_empresa,
       emp.inscricao_estadual                                             AS inscricao_empresa,
       emp.tipo_pessoa                                                    AS tipo_pessoa_empresa,
       emp.cep                                                            AS cep_empresa,
       ent.ramo_atividade,
       ent.id_entidade,
       ent.cpf_cnpj,
       ent.rg_inscricao,
       ent.tipo_entidade,
       ent.codigo_pais                                                    AS codigo_pais_dest,
       cid.codigo_municipio_ibge                                          AS codigo_municipio,
       cid.descricao                                                      AS nome_municipio,
       ent.endereco,
       ent.numero,
       ent.bairro,
       ent.cep,
       ent.fone,
       cid.codigo_gia,
       ne.id_propriedade_rural,
       it.numero_item,
       it.codigo_produto,
       it.codigo_material,
       COALESCE(it.descricao, mat.nome)                                   AS descricao,
       COALESCE(it.ncm, cf.codigo_ncm)                                    AS ncm,
       it.unidade_medida,
       it.quantidade,
       it.valor_unitario,
       it.total_item,
       nf.total_produtos,
       nf.valor_total,
       (COALESCE(it.total_item, 0) - COALESCE(it.valor_desconto, 0) + COALESCE(it.valor_frete, 0)
           + COALESCE(it.valor_seguro, 0) + COALESCE(it.despesas_acessorias, 0)
           + COALESCE(it.valor_ipi_item, 0) + COALESCE(it.valor_icms_st, 0)) * v.vivo AS valor_contabil,
       it.valor_desconto,
       it.valor_frete,
       it.despesas_acessorias,
       it.cst_icms,
       it.base_calculo_icms * v.vivo                                      AS base_calculo_icms,
       it.aliquota_icms,
       it.valor_icms * v.vivo                                             AS valor_icms,
       it.valor_icms_isentas * v.vivo                                     AS valor_icms_isentas,
       it.valor_icms_outras * v.vivo                                      AS valor_icms_outras,
       it.valor_icms_outras * v.vivo                                      AS valor_icms_outras_gia,
       it.aliquota_reducao                                                AS aliquota_reducao_icms,
       it.valor_reducao_base_calculo * v.vivo                             AS valor_reducao_base_calculo,
       it.base_calculo_st * v.vivo                                        AS base_calculo_icms_st,
       it.aliquota_icms_st,
       it.valor_icms_st * v.vivo                                          AS valor_icms_st,
       it.valor_icms_st * v.vivo                                          AS valor_icms_st_total,
       it.valor_icms_st_substituido * v.vivo                              AS valor_icms_st_substituido,
       it.valor_desoneracao_icms * v.vivo                                 AS valor_desoneracao_icms,
       it.base_calculo_desoneracao_icms * v.vivo                          AS base_calculo_desoneracao_icms,
       it.aliquota_desoneracao_icms,
       it.possui_regime_especial,
       it.cst_ipi,
       it.base_calculo_ipi * v.vivo                                       AS base_calculo_ipi,
       it.aliquota_ipi,
       CASE WHEN ipi.creditado THEN it.valor_ipi_item ELSE 0 END * v.vivo AS vlr_ipi_item,
       it.valor_ipi_isentas * v.vivo                                      AS valor_ipi_isentas,
       ipi.outras * v.vivo                                                AS valor_ipi_outras,
       ipi.outras * v.vivo                                                AS valor_ipi_outras_gia,
       it.incide_ipi,
       it.cst_pis,
       it.base_calculo_pis * v.vivo                                       AS base_calculo_pis,
       it.aliquota_pis,
       it.valor_pis * v.vivo                                              AS valor_pis,
       it.cst_cofins,
       it.base_calculo_cofins * v.vivo                                    AS base_calculo_cofins,
       it.aliquota_cofins,
       it.valor_cofins * v.vivo                                           AS valor_cofins,
       it.aliq_icms_interna_uf_destino,
       ie.base_credito_presumido * v.vivo                                 AS base_credito_presumido,
       ie.aliquota_credito_presumido,
       ie.valor_credito_presumido * v.vivo                                AS valor_credito_presumido,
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
       it.valor_fcp_uf_dest * v.vivo                                      AS valor_combate_pobreza_total,
       it.valor_icms_uf_dest * v.vivo                                     AS valor_icms_inter_destino_total,
       it.valor_icms_uf_remet * v.vivo                                    AS valor_icms_inter_rem_total,
       it.base_calculo_icms_diferencial * v.vivo                          AS base_calculo_icms_diferencial,
       it.aliquota_icms_diferencial,
       it.valor_icms_diferencial * v.vivo                                 AS valor_icms_diferencial,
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
  CROSS JOIN LATERAL (SELECT CASE WHEN nf.situacao IN ('C', 'G') OR ne.situacao = 'C' THEN 0 ELSE 1 END AS vivo) v
  CROSS JOIN LATERAL (SELECT COALESCE(it.cst_ipi, '00') = '00' AS creditado) ipc
  CROSS JOIN LATERAL (SELECT ipc.creditado,
                             CASE WHEN ipc.creditado OR it.valor_ipi_item IS NULL THEN it.valor_ipi_outras
                                  ELSE COALESCE(it.valor_ipi_outras, 0) + it.valor_ipi_item END AS outras) ipi
  LEFT JOIN korva_mat.item_entrada ie ON ie.id_item_nota = it.id_item_nota
  LEFT JOIN korva_fis.modelo_documento_efd mdl ON mdl.id_modelo_documento_efd = cat.id_modelo_documento_efd
  LEFT JOIN korva_mat.fornecedor frn ON frn.codigo_fornecedor = ne.codigo_fornecedor
  LEFT JOIN korva_ven.entidade ent ON ent.id_entidade = COALESCE(frn.id_entidade, nf.id_entidade_dest)
  LEFT JOIN korva_fin.cep cep ON cep.cep = ent.cep
  LEFT JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
  LEFT JOIN korva_fin.cidade cdd ON cdd.codigo_municipio_ibge = nf.codigo_municipio_dest
  LEFT JOIN korva_mat.material mat ON mat.codigo_material = it.codigo_material
  LEFT JOIN korva_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = mat.id_classificacao_fiscal
  LEFT JOIN korva_fis.conta_contabil cc ON cc.codigo_conta_contabil = mat.codigo_conta_contabil_compra
  LEFT JOIN korva_mat.natureza_operacao nat ON nat.codigo_natureza_operacao = it.cfop
  LEFT JOIN korva_fis.historico_icms hcp ON hcp.id_historico_icms = ie.id_historico_cred_presumido
  LEFT JOIN LATERAL (SELECT min(o.id_observacao_livro) AS cod_obs,
                            string_agg(o.descricao, ' ' ORDER BY o.id_observacao_livro) AS observacoes_livros
                       FROM korva_fis.observacao_livro o
                      WHERE o.id_nota_fiscal = nf.id_nota_fiscal) obs ON true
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
       CASE
           WHEN nf.situacao = 'C' OR ns.situacao = 'C' THEN '02'
           WHEN nf.situacao = 'G' THEN '04'
           WHEN nf.finalidade_emissao = 2 THEN '06'
           ELSE '00'
       END                                                                AS cod_sit,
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
       ent.uf,
       emp.uf                                                             AS uf_empresa,
       emp.cgc                                                            AS cnpj_empresa,
       emp.inscricao_estadual                                             AS inscricao_empresa,
       emp.tipo_pessoa                                                    AS tipo_pessoa_empresa,
       emp.cep                                                            AS cep_empresa,
       ent.ramo_atividade,
       ent.id_entidade,
       ent.cpf_cnpj,
       ent.rg_inscricao,
       ent.tipo_entidade,
       ent.codigo_pais                                                    AS codigo_pais_dest,
       cid.codigo_municipio_ibge                                          AS codigo_municipio,
       cid.descricao                                                      AS nome_municipio,
       ent.endereco,
       ent.numero,
       ent.bairro,
       ent.cep,
       ent.fone,
       cid.codigo_gia,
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
       it.unidade_medida,
       it.quantidade,
       it.valor_unitario,
       it.total_item,
       nf.total_produtos,
       nf.valor_total,
       (COALESCE(it.total_item, 0) - COALESCE(it.valor_desconto, 0) + COALESCE(it.valor_frete, 0)
           + COALESCE(it.valor_seguro, 0) + COALESCE(it.despesas_acessorias, 0)
           + COALESCE(it.valor_ipi_item, 0) + COALESCE(it.valor_icms_st, 0)) * v.vivo AS valor_contabil,
       it.valor_desconto,
       it.valor_frete,
       it.despesas_acessorias,
       it.cst_icms,
       it.base_calculo_icms * v.vivo                                      AS base_calculo_icms,
       it.aliquota_icms,
       it.valor_icms * v.vivo                                             AS valor_icms,
       it.valor_icms_isentas * v.vivo                                     AS valor_icms_isentas,
       it.valor_icms_outras * v.vivo                                      AS valor_icms_outras,
       it.valor_icms_outras * v.vivo                                      AS valor_icms_outras_gia,
       it.aliquota_reducao                                                AS aliquota_reducao_icms,
       it.valor_reducao_base_calculo * v.vivo                             AS valor_reducao_base_calculo,
       it.base_calculo_st * v.vivo                                        AS base_calculo_icms_st,
       it.aliquota_icms_st,
       it.valor_icms_st * v.vivo                                          AS valor_icms_st,
       it.valor_icms_st * v.vivo                                          AS valor_icms_st_total,
       it.valor_icms_st_substituido * v.vivo                              AS valor_icms_st_substituido,
       it.valor_desoneracao_icms * v.vivo                                 AS valor_desoneracao_icms,
       it.base_calculo_desoneracao_icms * v.vivo                          AS base_calculo_desoneracao_icms,
       it.aliquota_desoneracao_icms,
       it.possui_regime_especial,
       it.cst_ipi,
       it.base_calculo_ipi * v.vivo                                       AS base_calculo_ipi,
       it.aliquota_ipi,
       it.valor_ipi_item * v.vivo                                         AS vlr_ipi_item,
       it.valor_ipi_isentas * v.vivo                                      AS valor_ipi_isentas,
       it.valor_ipi_outras * v.vivo                                       AS valor_ipi_outras,
       it.valor_ipi_outras * v.vivo                                       AS valor_ipi_outras_gia,
       it.incide_ipi,
       it.cst_pis,
       it.base_calculo_pis * v.vivo                                       AS base_calculo_pis,
       it.aliquota_pis,
       it.valor_pis * v.vivo                                              AS valor_pis,
       it.cst_cofins,
       it.base_calculo_cofins * v.vivo                                    AS base_calculo_cofins,
       it.aliquota_cofins,
       it.valor_cofins * v.vivo                                           AS valor_cofins,
       it.aliq_icms_interna_uf_destino,
       COALESCE(isp.base_credito_presumido, ins.base_credito_presumido) * v.vivo AS base_credito_presumido,
       COALESCE(isp.aliquota_credito_presumido, ins.aliquota_credito_presumido) AS aliquota_credito_presumido,
       COALESCE(isp.valor_credito_presumido, ins.valor_credito_presumido) * v.vivo AS valor_credito_presumido,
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
       it.valor_fcp_uf_dest * v.vivo                                      AS vlr_combate_pobreza_tot,
       it.valor_icms_uf_dest * v.vivo                                     AS vlr_icms_inter_uf_destino_tot,
       it.valor_icms_uf_remet * v.vivo                                    AS vr_icms_inter_uf_rem_tot,
       it.valor_fundersul * v.vivo                                        AS valor_fundersul,
       cat.sub_operacao                                                   AS sub_operacao_categoria,
       cat.operacao                                                       AS operacao_categoria,
       ns.sequencial_categoria_pedido,
       cat.nota_complemento,
       cid.codigo_domicilio_tributario,
       ns.codigo_cliente,
       it.base_calculo_icms * v.vivo                                      AS base_calculo,
       nf.municipio_origem_frete,
       nf.municipio_destino_frete,
       ent.simples_nacional,
       it.gera_estorno_debito_indevido,
       it.valor_estorno_debito_indevido * v.vivo                          AS valor_estorno_debito_indevido,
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
  CROSS JOIN LATERAL (SELECT CASE WHEN nf.situacao IN ('C', 'G') OR ns.situacao = 'C' THEN 0 ELSE 1 END AS vivo) v
  LEFT JOIN korva_ven.item_saida_produto isp ON isp.id_item_nota = it.id_item_nota
  LEFT JOIN korva_mat.item_nota_servico ins ON ins.id_item_nota = it.id_item_nota
  LEFT JOIN korva_fis.modelo_documento_efd mdl ON mdl.id_modelo_documento_efd = cat.id_modelo_documento_efd
  LEFT JOIN korva_fin.cliente cli ON cli.codigo_cliente = ns.codigo_cliente
  LEFT JOIN korva_ven.entidade ent ON ent.id_entidade = COALESCE(cli.id_entidade, nf.id_entidade_dest)
  LEFT JOIN korva_fin.cep cep ON cep.cep = ent.cep
  LEFT JOIN korva_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
  LEFT JOIN korva_fin.pdv pdv ON pdv.sequencial_pdv = ns.sequencial_pdv
  LEFT JOIN korva_ven.produto prd ON prd.codigo_produto = it.codigo_produto
  LEFT JOIN korva_mat.material mat ON mat.codigo_material = it.codigo_material
  LEFT JOIN korva_fis.conta_contabil cc ON cc.codigo_conta_contabil = mat.codigo_conta_contabil_venda
  LEFT JOIN korva_mat.natureza_operacao nat ON nat.codigo_natureza_operacao = it.cfop
  LEFT JOIN LATERAL (SELECT min(o.id_observacao_livro) AS cod_obs,
                            string_agg(o.descricao, ' ' ORDER BY o.id_observacao_livro) AS observacoes_livros
                       FROM korva_fis.observacao_livro o
                      WHERE o.id_nota_fiscal = nf.id_nota_fiscal) obs ON true
 WHERE nf.tipo_documento = 1;

-- The books: the documents in force (see above).
CREATE VIEW korva_fis.v_nota_entrada_icms AS
SELECT * FROM korva_fis.v_nota_entrada_todas WHERE situacao_nfe IN ('A', 'C', 'G');

CREATE VIEW korva_fis.v_nota_saida_icms AS
SELECT * FROM korva_fis.v_nota_saida_todas WHERE situacao_nfe IN ('A', 'C', 'G');
