-- The demo's own production for block K of the EFD ICMS/IPI file, called from korva_demo.gera() after the
-- stock ledger: EFD item types of the materials, a production family and line of company 1, a biscuit order
-- closed in January with the flour, sugar and packaging requisitioned for it, and a chocolate order started
-- in January and closed only in February (open at the month's end). January's period generates block K.
-- Company 2, of the same CNPJ, packs chocolate on a line of its own in February, from its own warehouse.
-- March's production is korva_demo.gera_efd_k_marco()'s (874_demo_bloco_k_2015.sql).

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_k() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_k_marco();
    PERFORM korva_demo.limpa_efd_k_abate();
    DELETE FROM korva_mat.requisicao WHERE id_requisicao < 1000;
    DELETE FROM korva_pcp.lote_entrada WHERE id_tabela_pcp IN (9101, 9102, 9103);
    DELETE FROM korva_pcp.tabela_pcp WHERE id_tabela_pcp IN (9101, 9102, 9103);
    DELETE FROM korva_pcp.linha_producao WHERE id_linha_producao IN (9101, 9102);
    DELETE FROM korva_pcp.familia WHERE id_familia = 9101;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_k() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_k();
    -- Raw materials (01), packaging (02) and finished products (04).
    UPDATE korva_mat.material SET id_tipo_item_efd = CASE WHEN codigo_material IN (1, 2, 3) THEN 1
                                                          WHEN codigo_material IN (4, 5) THEN 2 ELSE 4 END
     WHERE codigo_material IN (1, 2, 3, 4, 5, 9, 10, 11, 12, 13);

    INSERT INTO korva_pcp.familia (id_familia, descricao, ordem_custo) VALUES (9101, 'Biscoitos e chocolates', 3);
    INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
    VALUES (9101, 1, 'Linha de biscoitos', 'P'), (9102, 2, 'Linha de embalagem da unidade comercial', 'P');
    INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, data_encerramento, situacao,
                                      operacao, origem, producao_conjunta, id_familia)
    VALUES (9101, 9101, korva_demo.data(1, 10), korva_demo.data(1, 12), 'E', 'P', 'P', 0, 9101),
           (9102, 9101, korva_demo.data(1, 25), korva_demo.data(2, 3), 'E', 'P', 'P', 0, 9101),
           (9103, 9102, korva_demo.data(2, 6), korva_demo.data(2, 8), 'E', 'P', 'P', 0, 9101);
    INSERT INTO korva_pcp.lote_entrada (id_tabela_pcp, sequencial_produto, codigo_almoxarifado, especie_movimento,
                                        data_producao, peso, quantidade)
    VALUES (9101, 9, 1, 'PRD', korva_demo.data(1, 11), 390, 300),
           (9101, 9, 1, 'PRD', korva_demo.data(1, 12), 260, 200),
           (9102, 12, 1, 'PRD', korva_demo.data(1, 30), 90, 120),
           (9103, 12, 2, 'PRD', korva_demo.data(2, 8), 60, 80);
    INSERT INTO korva_mat.requisicao (id_requisicao, codigo_almoxarifado, sequencial_produto, data_requisicao)
    VALUES (1, 1, 9, korva_demo.data(1, 10)), (2, 1, 12, korva_demo.data(1, 25)), (3, 2, 12, korva_demo.data(2, 6));
    INSERT INTO korva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, quantidade_retirada,
                                           data_atendimento)
    VALUES (1, 1, 1, 410.5, korva_demo.data(1, 10)), (2, 1, 2, 120, korva_demo.data(1, 11)), (3, 1, 4, 500, korva_demo.data(1, 11)),
           (4, 1, 1, 35.25, korva_demo.data(1, 12)), (5, 2, 2, 30, korva_demo.data(1, 31)), (6, 2, 4, 120, korva_demo.data(1, 26)),
           (7, 3, 2, 20, korva_demo.data(2, 6)), (8, 3, 4, 80, korva_demo.data(2, 7));

    -- The same movements in the stock ledger: products in, requisitioned materials out.
    INSERT INTO korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo, operacao,
                                                  quantidade, origem)
    SELECT p.codigo_material, le.codigo_almoxarifado, le.data_producao, 'E', le.quantidade, 'PRD'
      FROM korva_pcp.lote_entrada le
      JOIN korva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
     WHERE le.id_tabela_pcp IN (9101, 9102, 9103)
    UNION ALL
    SELECT ir.codigo_material, r.codigo_almoxarifado, ir.data_atendimento, 'S', ir.quantidade_retirada, 'REQ'
      FROM korva_mat.item_requisicao ir
      JOIN korva_mat.requisicao r ON r.id_requisicao = ir.id_requisicao
     WHERE r.id_requisicao < 1000;

    -- Slaughter, deboning, reprocessing, joint production and processing by third parties.
    PERFORM korva_demo.gera_efd_k_abate();

    UPDATE korva_fis.apuracao_icms SET gera_bloco_k = 1, tipo_doc_bloco_k = 0, bloco_k_completo = 0
     WHERE codigo_empresa = 1 AND data_inicial = korva_demo.data(1, 1);
END
$$;
