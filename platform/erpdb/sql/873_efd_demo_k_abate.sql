-- The demo's slaughter, deboning and processing for block K of the EFD ICMS/IPI file (January, company
-- 1), called from korva_demo.gera_efd_k(): live cattle slaughtered on the 16th (three carcasses) with the
-- liver moved by hand, the carcasses quartered into hindquarters on the 17th and deboned into cuts on the 18th
-- (a leftover batch of sirloin weighed back in), the hindquarter deboned again in a reprocessing still open at
-- the month's end, two joint productions (tallow and bone from a carcass; meat meal from the bone) whose
-- windows overlap, a pasta made by a third party from the company's flour, a joint production by a third party,
-- water bottled by a third party from pasta sent on two days, a reclassification order and a product
-- transformation.

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_k_abate() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_pcp.transformacao_produto WHERE id_transformacao_produto BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.tabela_pcp_ret_beneficiamento WHERE id_tabela_pcp_ret_beneficiamento BETWEEN 9201 AND 9299;
    DELETE FROM korva_pec.pesagem_desossa WHERE id_pesagem_desossa BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.quarteio WHERE id_quarteio BETWEEN 9201 AND 9299;
    DELETE FROM korva_pec.lote_abate WHERE id_lote_abate BETWEEN 9201 AND 9299;
    DELETE FROM korva_ven.conta_corrente_produto WHERE sequencial_produto BETWEEN 201 AND 209;
    DELETE FROM korva_pcp.lote_entrada WHERE id_tabela_pcp BETWEEN 9201 AND 9299;
    DELETE FROM korva_mat.requisicao WHERE id_requisicao BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.linha_producao WHERE id_linha_producao BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.familia WHERE id_familia BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.parametro_lote WHERE id_parametro_lote BETWEEN 9201 AND 9299;
    DELETE FROM korva_pec.especie_gado WHERE id_especie_gado BETWEEN 9201 AND 9299;
    DELETE FROM korva_ven.produto WHERE sequencial_produto BETWEEN 201 AND 209;
    UPDATE korva_ven.produto SET id_grupo = NULL WHERE id_grupo BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.grupo_materia_prima WHERE id_grupo BETWEEN 9201 AND 9299;
    DELETE FROM korva_pcp.grupo WHERE id_grupo BETWEEN 9201 AND 9299;
    DELETE FROM korva_mat.material WHERE codigo_material BETWEEN 201 AND 209;
    DELETE FROM korva_fis.classificacao_fiscal WHERE id_classificacao_fiscal BETWEEN 201 AND 209;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_k_abate() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_k_abate();

    -- Groups: the cuts come from hindquarters and carcasses, the hindquarters from carcasses, the carcasses,
    -- the liver (offal) from live cattle, tallow and bone from carcasses, and meat meal from bone.
    INSERT INTO korva_pcp.grupo (id_grupo, descricao, apuracao_rendimento)
    VALUES (9201, 'Gado vivo', NULL), (9202, 'Carcaças', 'P'), (9203, 'Quartos', 'P'), (9204, 'Cortes', 'P'),
           (9205, 'Miúdos', 'P'), (9206, 'Subprodutos', NULL), (9207, 'Farinhas', NULL);
    INSERT INTO korva_pcp.grupo_materia_prima (id_grupo, id_grupo_materia_prima)
    VALUES (9202, 9201), (9203, 9202), (9204, 9203), (9204, 9202), (9205, 9201), (9206, 9202), (9207, 9206);

    INSERT INTO korva_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
    VALUES (201, '01022990', 'Bovinos vivos'), (202, '02011000', 'Carcaças de bovinos'),
           (203, '02012090', 'Quartos traseiros'), (204, '02013000', 'Picanha'), (205, '02013000', 'Contrafilé'),
           (206, '02062990', 'Fígado bovino'), (207, '15021019', 'Sebo bovino'), (208, '05069000', 'Osso bovino'),
           (209, '23011010', 'Farinha de carne e ossos');
    INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, situacao, codigo_unidade_medida,
                                    id_classificacao_fiscal, custo_mercado, id_tipo_item_efd)
    VALUES (201, 'Boi gordo', 'P', 'A', 'UN', 201, 4200, 1),
           (202, 'Carcaça bovina', 'P', 'A', 'KG', 202, 19, 3),
           (203, 'Quarto traseiro bovino', 'P', 'A', 'KG', 203, 24, 3),
           (204, 'Picanha bovina', 'P', 'A', 'KG', 204, 70, 4),
           (205, 'Contrafilé bovino', 'P', 'A', 'KG', 205, 45, 4),
           (206, 'Fígado bovino', 'P', 'A', 'KG', 206, 12, 4),
           (207, 'Sebo bovino', 'P', 'A', 'KG', 207, 3, 4),
           (208, 'Osso bovino', 'P', 'A', 'KG', 208, 1, 3),
           (209, 'Farinha de carne e ossos', 'P', 'A', 'KG', 209, 2.5, 4);
    INSERT INTO korva_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, principal,
                                   codigo_unidade_medida, tipo_unidade_medida, id_classificacao_fiscal, data_cadastro,
                                   situacao, id_grupo, movimentacao_producao)
    SELECT m.codigo_material, 'P' || CAST(m.codigo_material AS varchar), m.codigo_material, m.nome, 1,
           m.codigo_unidade_medida, 'U', m.codigo_material, DATE '2020-01-01', 'A',
           CASE m.codigo_material WHEN 201 THEN 9201 WHEN 202 THEN 9202 WHEN 203 THEN 9203 WHEN 204 THEN 9204
                                  WHEN 205 THEN 9204 WHEN 206 THEN 9205 WHEN 207 THEN 9206 WHEN 208 THEN 9206
                                  ELSE 9207 END,
           CASE WHEN m.codigo_material = 206 THEN 'M' ELSE 'A' END
      FROM korva_mat.material m
     WHERE m.codigo_material BETWEEN 201 AND 209;

    INSERT INTO korva_pec.especie_gado (id_especie_gado, descricao, codigo_material_recebimento, sequencial_produto)
    VALUES (9201, 'Bovino', 201, 202);
    INSERT INTO korva_pcp.parametro_lote (id_parametro_lote, descricao, origem, rendimento, sobra_producao)
    VALUES (9201, 'Produção', 'P', 1, 0), (9202, 'Sobra de produção', 'P', 1, 1);
    INSERT INTO korva_pcp.familia (id_familia, descricao, ordem_custo)
    VALUES (9201, 'Abate e desossa', 5), (9202, 'Graxaria', 7), (9203, 'Farinhas', 8);
    INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
    VALUES (9201, 1, 'Abate e desossa', 'P'), (9202, 1, 'Industrialização por terceiros', 'B');

    -- Tables: slaughter (origin 'M'), quartering, deboning, the two joint productions, the reprocessing still
    -- open, the third party's pasta and its joint production, and a reclassification.
    INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, data_encerramento, situacao,
                                      operacao, origem, producao_conjunta, id_familia, sequencial_produto_origem)
    VALUES (9201, 9201, korva_demo.data(1, 16), korva_demo.data(1, 16), 'E', 'P', 'M', 0, 9201, NULL),
           (9202, 9201, korva_demo.data(1, 17), korva_demo.data(1, 17), 'E', 'P', 'P', 0, 9201, NULL),
           (9203, 9201, korva_demo.data(1, 18), korva_demo.data(1, 19), 'E', 'P', 'P', 0, 9201, NULL),
           (9204, 9201, korva_demo.data(1, 20), korva_demo.data(1, 21), 'E', 'P', 'P', 1, 9202, NULL),
           (9205, 9201, korva_demo.data(1, 20), korva_demo.data(1, 26), 'E', 'P', 'P', 1, 9203, NULL),
           (9206, 9201, korva_demo.data(1, 23), korva_demo.data(2, 2), 'E', 'R', 'P', 0, 9201, NULL),
           (9207, 9202, korva_demo.data(1, 5), korva_demo.data(1, 20), 'E', 'P', 'B', 0, 9201, NULL),
           (9208, 9202, korva_demo.data(1, 9), korva_demo.data(1, 27), 'E', 'P', 'B', 1, 9202, NULL),
           (9209, 9201, korva_demo.data(1, 24), korva_demo.data(1, 24), 'E', 'C', 'P', 0, 9201, 204);

    -- The slaughter of the 16th: three carcasses, closed the same day.
    INSERT INTO korva_pec.lote_abate (id_lote_abate, id_especie_gado, id_linha_producao, id_lote_abate_preco, data_abate,
                                      data_encerramento, usuario_encerramento)
    VALUES (9201, 9201, 9201, 1, korva_demo.data(1, 16), korva_demo.data(1, 16), 'DEMO');
    INSERT INTO korva_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2)
    VALUES (9201, 9201, 1, 130, 128), (9202, 9201, 2, 125, 127), (9203, 9201, 3, 140, 138);
    -- The liver, moved by hand: a production entry of the product ledger (12 kg).
    INSERT INTO korva_ven.conta_corrente_produto (sequencial_produto, codigo_almoxarifado, id_tabela_pcp,
                                                  data_movimento, operacao, quantidade, quantidade2)
    VALUES (206, 1, 9201, korva_demo.data(1, 16), 'E', 12, 1);

    -- Batches: hindquarters cut from the three carcasses (400 kg), the cuts (picanha 60 kg, sirloin 300 kg),
    -- a sirloin leftover (20 kg) weighed back into the deboning, the joint productions' tallow, bone and meat
    -- meal, the reprocessed sirloin, the reclassified picanha and the sirloin sent to reprocessing (32 kg).
    INSERT INTO korva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, codigo_almoxarifado,
                                        especie_movimento, data_producao, peso, quantidade, id_parametro_lote)
    VALUES (9201, 9202, 203, 1, 'PRD', korva_demo.data(1, 17), 240, 3, 9201),
           (9202, 9202, 203, 1, 'PRD', korva_demo.data(1, 17), 160, 3, 9201),
           (9203, 9203, 204, 1, 'PRD', korva_demo.data(1, 19), 60, 20, 9201),
           (9204, 9203, 205, 1, 'PRD', korva_demo.data(1, 19), 300, 30, 9201),
           (9205, 9203, 205, 1, 'SOB', korva_demo.data(1, 18), 20, 2, 9202),
           (9206, 9204, 207, 1, 'PRD', korva_demo.data(1, 21), 50, 1, 9201),
           (9207, 9204, 208, 1, 'PRD', korva_demo.data(1, 21), 80, 1, 9201),
           (9208, 9205, 209, 1, 'PRD', korva_demo.data(1, 25), 40, 1, 9201),
           (9209, 9206, 205, 1, 'REP', korva_demo.data(1, 30), 30, 3, 9201),
           (9210, 9209, 205, 1, 'PRD', korva_demo.data(1, 24), 5, 1, 9201),
           (9211, 9203, 205, 1, 'TRF', korva_demo.data(1, 19), 32, 3, 9201);
    INSERT INTO korva_pcp.quarteio (id_quarteio, id_carcaca_pesagem, id_lote_entrada)
    VALUES (9201, 9201, 9201), (9202, 9202, 9201), (9203, 9203, 9202);
    -- Deboning weighings: the hindquarters (400 kg) and a carcass piece (100 kg) into the cuts, the sirloin
    -- leftover; a carcass (200 kg) into tallow and bone; bone (70 kg, on the 21st, inside the first joint
    -- production's window) into meat meal; a hindquarter piece (10 kg) and sirloin (32 kg) reprocessed.
    INSERT INTO korva_pec.pesagem_desossa (id_pesagem_desossa, id_tabela_pcp, id_lote_entrada, sequencial_produto,
                                           data_pesagem, peso)
    VALUES (9201, 9203, 9201, 203, korva_demo.data(1, 18), 240),
           (9202, 9203, 9202, 203, korva_demo.data(1, 18), 160),
           (9203, 9203, NULL, 202, korva_demo.data(1, 19), 100),
           (9204, 9203, 9205, 205, korva_demo.data(1, 18), 20),
           (9205, 9204, NULL, 202, korva_demo.data(1, 20), 200),
           (9206, 9205, 9207, 208, korva_demo.data(1, 21), 70),
           (9207, 9206, 9202, 203, korva_demo.data(1, 23), 10),
           (9208, 9206, 9211, 205, korva_demo.data(1, 23), 32);
    -- Packaging requisitioned for the tallow and bone's joint production.
    INSERT INTO korva_mat.requisicao (id_requisicao, codigo_almoxarifado, sequencial_produto, data_requisicao,
                                      id_tabela_pcp)
    VALUES (9201, 1, 207, korva_demo.data(1, 20), 9204);
    INSERT INTO korva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, quantidade_retirada,
                                           data_atendimento)
    VALUES (9201, 9201, 5, 8, korva_demo.data(1, 20));

    -- Processing by a third party: the pasta made from the company's flour, and a joint production of
    -- biscuits and chocolate; what came back for each is an entry item of the month of company 1 (the
    -- month's first two raw materials or packagings).
    INSERT INTO korva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzida)
    VALUES (9201, 9207, 13, 100), (9202, 9208, 9, 40), (9203, 9208, 12, 25);
    INSERT INTO korva_pcp.tabela_pcp_ret_beneficiamento (id_tabela_pcp_ret_beneficiamento, id_tabela_pcp,
                                                         sequencial_item_entrada, tipo_retorno)
    SELECT 9200 + x.n, CASE x.n WHEN 1 THEN 9207 ELSE 9208 END, x.sequencial_item_entrada, 'A'
      FROM (SELECT y.sequencial_item_entrada, CAST(row_number() OVER (ORDER BY y.codigo_material) AS integer) AS n
              FROM (SELECT DISTINCT ON (ie.codigo_material) ie.codigo_material, ie.sequencial_item_entrada
                      FROM korva_mat.item_entrada ie
                      JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
                     WHERE ne.codigo_empresa = 1 AND ne.data_entrada BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31)
                       AND ie.codigo_material IN (1, 2, 3, 4, 5) AND COALESCE(ne.situacao, 'A') <> 'C'
                     ORDER BY ie.codigo_material, ie.sequencial_item_entrada) y) x
     WHERE x.n <= 2;

    -- Water bottled by a third party (the older layouts' processing by third parties): the pasta sent on two
    -- days of the month (the first two notes of company 1 in force with pasta, on different days), the water
    -- that came back (the month's first entry item of water), at a standard yield of 20 %.
    INSERT INTO korva_pcp.grupo (id_grupo, descricao, apuracao_rendimento, rendimento_composto, rendimento_padrao)
    VALUES (9208, 'Envase por terceiros', NULL, 0, 20), (9209, 'Remessas para envase', NULL, NULL, NULL);
    INSERT INTO korva_pcp.grupo_materia_prima (id_grupo, id_grupo_materia_prima) VALUES (9208, 9209);
    UPDATE korva_ven.produto SET id_grupo = CASE codigo_produto WHEN 'P011' THEN 9208 ELSE 9209 END
     WHERE codigo_produto IN ('P011', 'P013');
    INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, data_encerramento, situacao,
                                      operacao, origem, producao_conjunta, id_familia)
    VALUES (9210, 9202, korva_demo.data(1, 2), korva_demo.data(1, 28), 'E', 'P', 'B', 0, 9201);
    INSERT INTO korva_pcp.tabela_pcp_ret_beneficiamento (id_tabela_pcp_ret_beneficiamento, id_tabela_pcp,
                                                         sequencial_item_entrada, tipo_retorno)
    SELECT 9210, 9210, min(ie.sequencial_item_entrada), 'A'
      FROM korva_mat.item_entrada ie
      JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
     WHERE ne.codigo_empresa = 1 AND ne.data_entrada BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31)
       AND ie.codigo_material = 11 AND COALESCE(ne.situacao, 'A') <> 'C'
    HAVING min(ie.sequencial_item_entrada) IS NOT NULL;
    INSERT INTO korva_pcp.tabela_pcp_rem_beneficiamento (id_tabela_pcp_rem_beneficiamento, id_tabela_pcp,
                                                         sequencial_nota_saida)
    SELECT 9200 + CAST(row_number() OVER (ORDER BY d.dia) AS integer), 9210, d.sequencial_nota_saida
      FROM (SELECT DISTINCT ON (nf.data_saida_entrada) nf.data_saida_entrada AS dia, ns.sequencial_nota_saida
              FROM korva_mat.nota_saida ns
              JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal
             WHERE nf.codigo_empresa = 1 AND nf.situacao = 'A'
               AND nf.data_saida_entrada BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31)
               AND EXISTS (SELECT 1 FROM korva_nfe.item_nota it
                            WHERE it.id_nota_fiscal = nf.id_nota_fiscal AND it.codigo_produto = 'P013')
             ORDER BY nf.data_saida_entrada, ns.sequencial_nota_saida) d
     ORDER BY d.dia
     LIMIT 2;

    -- A closed transformation of soft drinks into water in the plant's warehouse.
    INSERT INTO korva_pcp.transformacao_produto (id_transformacao_produto, produto_origem, produto_destino,
                                                 codigo_almoxarifado, data_fechamento)
    VALUES (9201, 10, 11, 1, korva_demo.data(1, 19));
    INSERT INTO korva_pcp.transformacao_produto_item (id_transformacao_produto_item, id_transformacao_produto, peso,
                                                      quantidade)
    VALUES (9201, 9201, 40, 10);
END
$$;
