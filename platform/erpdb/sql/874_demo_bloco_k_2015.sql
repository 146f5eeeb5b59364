-- The demo's March production for block K of layout 009, called from korva_demo.gera() after the orders of the
-- other demo parts: on a line of company 1, a slaughter order (by-products, lots of origin 'M') on the 10th with
-- two carcasses, the liver moved by hand and a batch of packed heart, and a deboning order on the 11th and 12th
-- that weighs hindquarters into hamburger; the heart and the hamburger have technical sheets; both orders closed
-- in the month, each with boxes requisitioned for it. Made for every year; in 2015, whose periods take layout
-- 009, March generates block K and January does not.

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_k_marco() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_mat.requisicao WHERE id_requisicao BETWEEN 9301 AND 9399;
    DELETE FROM korva_pec.pesagem_desossa WHERE id_pesagem_desossa BETWEEN 9301 AND 9399;
    DELETE FROM korva_ven.conta_corrente_produto WHERE id_tabela_pcp BETWEEN 9301 AND 9399;
    DELETE FROM korva_pcp.lote_entrada WHERE id_tabela_pcp BETWEEN 9301 AND 9399;
    DELETE FROM korva_pec.lote_abate WHERE id_lote_abate BETWEEN 9301 AND 9399;
    DELETE FROM korva_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 9301 AND 9399;
    DELETE FROM korva_pcp.linha_producao WHERE id_linha_producao BETWEEN 9301 AND 9399;
    DELETE FROM korva_pcp.familia WHERE id_familia BETWEEN 9301 AND 9399;
    DELETE FROM korva_pcp.parametro_lote WHERE id_parametro_lote BETWEEN 9301 AND 9399;
    UPDATE korva_ven.produto SET id_ficha_tecnica = NULL WHERE sequencial_produto IN (210, 211);
    DELETE FROM korva_pcp.ficha_tecnica WHERE id_ficha_tecnica BETWEEN 9301 AND 9399;
    DELETE FROM korva_ven.produto WHERE sequencial_produto IN (210, 211);
    DELETE FROM korva_mat.material WHERE codigo_material IN (210, 211);
    DELETE FROM korva_fis.classificacao_fiscal WHERE id_classificacao_fiscal IN (210, 211);
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_k_marco() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_k_marco();

    -- Hamburger, of the cuts' group, made from hindquarters and packed in boxes; packed heart, of the offal's
    -- group, in boxes too.
    INSERT INTO korva_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
    VALUES (210, '16025000', 'Hambúrguer bovino'), (211, '02062990', 'Coração bovino');
    INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, situacao, codigo_unidade_medida,
                                    id_classificacao_fiscal, custo_mercado, id_tipo_item_efd)
    VALUES (210, 'Hambúrguer bovino', 'P', 'A', 'KG', 210, 32, 4), (211, 'Coração bovino', 'P', 'A', 'KG', 211, 9, 4);
    INSERT INTO korva_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, principal,
                                   codigo_unidade_medida, tipo_unidade_medida, id_classificacao_fiscal, data_cadastro,
                                   situacao, id_grupo, movimentacao_producao)
    VALUES (210, 'P210', 210, 'Hambúrguer bovino', 1, 'KG', 'U', 210, DATE '2010-01-01', 'A', 9204, 'A'),
           (211, 'P211', 211, 'Coração bovino', 1, 'KG', 'U', 211, DATE '2010-01-01', 'A', 9205, 'A');
    INSERT INTO korva_pcp.ficha_tecnica (id_ficha_tecnica, descricao)
    VALUES (9301, 'Hambúrguer bovino'), (9302, 'Coração bovino embalado');
    INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, sequencial_produto,
                                              codigo_material, codigo_unidade_medida, quantidade)
    VALUES (9301, 9301, 'P', 203, NULL, 'KG', 1.1), (9302, 9301, 'M', NULL, 4, 'UN', 0.1),
           (9303, 9302, 'M', NULL, 4, 'UN', 0.2);
    UPDATE korva_ven.produto SET id_ficha_tecnica = 9301 WHERE sequencial_produto = 210;
    UPDATE korva_ven.produto SET id_ficha_tecnica = 9302 WHERE sequencial_produto = 211;
    -- Batches of the slaughter's by-products.
    INSERT INTO korva_pcp.parametro_lote (id_parametro_lote, descricao, origem, rendimento, sobra_producao)
    VALUES (9301, 'Miúdos', 'M', 1, 0);

    INSERT INTO korva_pcp.familia (id_familia, descricao, ordem_custo) VALUES (9301, 'Abate e desossa de março', 6);
    INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
    VALUES (9301, 1, 'Abate e hambúrguer', 'P');
    INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, data_encerramento, situacao,
                                      operacao, origem, producao_conjunta, id_familia)
    VALUES (9301, 9301, korva_demo.data(3, 10), korva_demo.data(3, 10), 'E', 'P', 'M', 0, 9301),
           (9302, 9301, korva_demo.data(3, 11), korva_demo.data(3, 12), 'E', 'P', 'P', 0, 9301);

    -- The slaughter of the 10th: two carcasses (510 kg) of the live cattle received, closed the same day, and
    -- the liver (8 kg) entered by hand on the slaughter order.
    INSERT INTO korva_pec.lote_abate (id_lote_abate, id_especie_gado, id_linha_producao, id_lote_abate_preco, data_abate,
                                      data_encerramento, usuario_encerramento)
    VALUES (9301, 9201, 9301, 1, korva_demo.data(3, 10), korva_demo.data(3, 10), 'DEMO');
    INSERT INTO korva_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2)
    VALUES (9301, 9301, 1, 125, 125), (9302, 9301, 2, 130, 130);
    INSERT INTO korva_ven.conta_corrente_produto (sequencial_produto, codigo_almoxarifado, id_tabela_pcp,
                                                  data_movimento, operacao, quantidade, quantidade2)
    VALUES (206, 1, 9301, korva_demo.data(3, 10), 'E', 8, 1);

    -- The heart's batch of the 10th; the deboning: 60 kg of hindquarters weighed in on the 12th give 50 kg of
    -- hamburger.
    INSERT INTO korva_pcp.lote_entrada (id_tabela_pcp, sequencial_produto, codigo_almoxarifado, especie_movimento,
                                        data_producao, peso, quantidade, id_parametro_lote)
    VALUES (9302, 210, 1, 'PRD', korva_demo.data(3, 12), 50, 50, 9201),
           (9301, 211, 1, 'PRD', korva_demo.data(3, 10), 6, 6, 9301);
    INSERT INTO korva_pec.pesagem_desossa (id_pesagem_desossa, id_tabela_pcp, id_lote_entrada, sequencial_produto,
                                           data_pesagem, peso)
    VALUES (9301, 9302, NULL, 203, korva_demo.data(3, 12), 60);

    -- Boxes requisitioned for each order.
    INSERT INTO korva_mat.requisicao (id_requisicao, codigo_almoxarifado, sequencial_produto, data_requisicao,
                                      id_tabela_pcp)
    VALUES (9301, 1, 202, korva_demo.data(3, 10), 9301), (9302, 1, 210, korva_demo.data(3, 11), 9302);
    INSERT INTO korva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, quantidade_retirada,
                                           data_atendimento)
    VALUES (9301, 9301, 4, 6, korva_demo.data(3, 10)), (9302, 9302, 4, 5, korva_demo.data(3, 12));

    IF korva_demo.ano() = 2015 THEN
        -- The month that generates block K has every order of the period closed (the bottling order left open
        -- in the other years' March closes on the 16th).
        UPDATE korva_pcp.tabela_pcp SET data_encerramento = korva_demo.data(3, 16) WHERE id_tabela_pcp = 9001;
        UPDATE korva_fis.apuracao_icms SET gera_bloco_k = CASE WHEN mes = 3 THEN 1 ELSE 0 END
         WHERE codigo_empresa = 1 AND ano = 2015 AND mes IN (1, 3);
    END IF;
END
$$;
