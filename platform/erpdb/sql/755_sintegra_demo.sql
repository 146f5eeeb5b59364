-- KORVA_DEMO, what the Sintegra file of the demo companies needs beyond their documents, without adding a
-- document (the books and the assessments stay as they were):
-- - the Sintegra flags of the categories: records 54 and 75 for every item ('I'), 88-01 and 88-02 for the
--   purchases and sales for production (Mato Grosso do Sul block);
-- - company 1's February exits that carry a CT-e, and the first one of category 1 without, move to copies of
--   their categories that declare them in records 70 and 71 (the one without a CT-e is the record-71 side
--   file's line); voided CT-e numbers of February;
-- - resale purchases under ICMS-ST (entry category 4) flagged for the São Paulo GRF records, their items
--   with the product's code, its SEFAZ code, a carrier and a road modality on those notes;
-- - company 1's opening stock of its products at the end of the previous year and the stock price table (record 74);
-- - the accountant of the Mato Grosso do Sul company as an entity (88-EC).
-- korva_demo.gera() calls korva_demo.gera_sintegra() after every company's documents; korva_demo.limpa()
-- calls korva_demo.limpa_sintegra() first.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.limpa_sintegra() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_mat.estoque_inicial WHERE codigo_empresa IN (1, 2);
    UPDATE korva_ven.parametros SET tabela_preco_estoque = NULL WHERE tabela_preco_estoque = 1;
    DELETE FROM korva_ven.tabela_preco WHERE sequencial_tabela_preco = 1;
    DELETE FROM korva_fis.cte_inutilizacao WHERE id_cte_inutilizacao < 1000;
    UPDATE korva_mat.nota_entrada SET codigo_transportadora = NULL WHERE codigo_transportadora < 1000;
    DELETE FROM korva_ven.transportadora WHERE codigo_transportadora < 1000;
    DELETE FROM korva_mat.modalidade_transporte WHERE id_modalidade_transporte < 1000;
    DELETE FROM korva_fis.produto_sefaz_grf WHERE codigo_material < 1000;
    DELETE FROM korva_ven.entidade WHERE id_entidade = 36;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_sintegra() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE korva_mat.categoria_nota_entrada SET tipo_registro_54 = 'I', tipo_registro_75 = 'I'
     WHERE sequencial_categoria_entrada < 1000;
    UPDATE korva_ven.categoria_pedido SET tipo_registro_54 = 'I', tipo_registro_75 = 'I'
     WHERE sequencial_categoria_pedido < 1000;
    UPDATE korva_mat.categoria_nota_entrada SET registro_88 = 1, tipo_registro_88 = 'I'
     WHERE sequencial_categoria_entrada = 1;
    UPDATE korva_ven.categoria_pedido SET registro_88 = 1, tipo_registro_88 = 'I' WHERE sequencial_categoria_pedido = 1;

    -- February exits with a CT-e, and the first one of category 1 without, declared in records 70 and 71:
    -- each moves to a copy (code + 4) of its category with those two records on.
    INSERT INTO korva_ven.categoria_pedido
    SELECT (jsonb_populate_record(c, jsonb_build_object('sequencial_categoria_pedido', c.sequencial_categoria_pedido + 4,
                                                        'descricao', c.descricao || ' (frete por CT-e)',
                                                        'registro_70', 1, 'registro_71', 1))).*
      FROM korva_ven.categoria_pedido c
     WHERE c.sequencial_categoria_pedido IN (1, 2, 3);
    CREATE TEMP TABLE demo_frete AS
    SELECT n.sequencial_nota_saida, n.id_nota_fiscal, n.sequencial_categoria_pedido + 4 AS categoria
      FROM korva_mat.nota_saida n
     WHERE n.codigo_empresa = 1 AND n.sequencial_categoria_pedido IN (1, 2, 3) AND n.situacao = 'N'
       AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
       AND (EXISTS (SELECT 1 FROM korva_fis.cte c WHERE c.sequencial_nota_saida = n.sequencial_nota_saida)
            OR n.sequencial_nota_saida = (SELECT min(x.sequencial_nota_saida) FROM korva_mat.nota_saida x
                                           WHERE x.codigo_empresa = 1 AND x.sequencial_categoria_pedido = 1
                                             AND x.situacao = 'N'
                                             AND x.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
                                             AND NOT EXISTS (SELECT 1 FROM korva_fis.cte c
                                                              WHERE c.sequencial_nota_saida = x.sequencial_nota_saida)));
    UPDATE korva_mat.nota_saida n SET sequencial_categoria_pedido = f.categoria
      FROM demo_frete f WHERE f.sequencial_nota_saida = n.sequencial_nota_saida;
    UPDATE korva_nfe.nota_fiscal n SET categoria = f.categoria FROM demo_frete f WHERE f.id_nota_fiscal = n.id_nota_fiscal;
    DROP TABLE demo_frete;
    INSERT INTO korva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final,
                                            data_criacao, justificativa)
    VALUES (1, 1, '1', 1501, 1502, korva_demo.data(2, 14), 'Numeração pulada por falha do emissor');

    -- São Paulo GRF: resale purchases under ICMS-ST, with their carrier.
    UPDATE korva_mat.categoria_nota_entrada SET registro_88_grf = 1 WHERE sequencial_categoria_entrada = 4;
    UPDATE korva_nfe.item_nota i SET codigo_produto = p.codigo_produto
      FROM korva_mat.nota_entrada n, korva_ven.produto p
     WHERE n.id_nota_fiscal = i.id_nota_fiscal AND n.sequencial_categoria_entrada = 4 AND n.codigo_empresa IN (1, 2)
       AND p.codigo_material = i.codigo_material AND p.principal = 1;
    INSERT INTO korva_fis.produto_sefaz_grf (codigo_material, codigo_produto_grf)
    SELECT codigo_material, '2201100' || lpad(CAST(codigo_material AS text), 2, '0')
      FROM korva_mat.material WHERE codigo_material = 11;
    INSERT INTO korva_mat.modalidade_transporte (id_modalidade_transporte, codigo_modalidade_transporte, descricao,
                                                 utiliza_placa)
    VALUES (1, 1, 'Rodoviário', 1), (2, 2, 'Ferroviário', 0), (3, 3, 'Rodo-Fluvial', 1), (4, 4, 'Rodo-Aéreo', 1),
           (5, 5, 'Outros', 0);
    INSERT INTO korva_ven.transportadora (codigo_transportadora, id_entidade, razao_social, cgc, uf, inscricao_estadual,
                                          placa_veiculo, uf_placa)
    SELECT 1, e.id_entidade, e.nome, e.cpf_cnpj, e.uf, e.rg_inscricao, 'KRV1A23', 'SP'
      FROM korva_ven.entidade e WHERE e.id_entidade = 24;
    UPDATE korva_mat.nota_entrada SET codigo_transportadora = 1, id_modalidade_transporte = 1, tipo_frete = 0
     WHERE sequencial_categoria_entrada = 4 AND codigo_empresa IN (1, 2);

    -- Company 1's opening stock of its products, valued by the stock price table.
    INSERT INTO korva_mat.estoque_inicial (codigo_empresa, codigo_material, data_saldo, quantidade)
    SELECT 1, p.codigo_material, korva_demo.data(12, 31, 1), 100000 FROM korva_ven.produto p WHERE p.sequencial_produto < 1000;
    INSERT INTO korva_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado)
    VALUES (1, '1', 'Custo de estoque', 0);
    INSERT INTO korva_ven.tabela_preco_produto (sequencial_tabela_preco, sequencial_produto, data_vigencia, preco)
    SELECT 1, p.sequencial_produto, korva_demo.data(1, 1), round(m.preco * 0.6, 2)
      FROM korva_ven.produto p JOIN korva_demo.materiais() m ON m.codigo_material = p.codigo_material;
    UPDATE korva_ven.parametros SET tabela_preco_estoque = 1 WHERE codigo_empresa = 1;

    -- The accountant of the Mato Grosso do Sul company.
    INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf,
                                    fone, e_mail, codigo_pais)
    SELECT 36, 36, c.contador_nome, korva.so_numero(c.contador_cpf), 'ISENTO', 'F', 'MS',
           korva.so_numero(c.contador_fone), c.contador_email, '01058'
      FROM korva_fis.configuracao_exercicio c
     WHERE c.codigo_empresa = 21 AND c.data_inicio = korva_demo.data(1, 1);
END
$$;
