-- The demo's data for blocks G, H, 1 and K of the EFD ICMS/IPI file, called from korva_demo.gera() after the
-- documents: material families, warehouses (own ones of both companies and one held by a supplier), the
-- stock ledger filled from the documents over an opening balance, product costs, CIAP assets (one older,
-- one written off in January), an indirect-export purchase for February's
-- export, card sales, and NF-e issued in contingency in January, one of them cancelled.

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_ghk() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_pdv.cupom WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_pdv.cartao_operadora WHERE id_cartao_operadora < 1000;
    DELETE FROM korva_ven.container_export_indireta WHERE id_container < 1000;
    DELETE FROM korva_mat.nota_entrada WHERE codigo_empresa IN (1, 2) AND nota_entrada = 990001;
    DELETE FROM korva_nfe.nota_fiscal WHERE codigo_empresa IN (1, 2) AND numero_documento = 990001;
    DELETE FROM korva_mat.inutilizacao_nfe WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_ven.parametros_nfe_contingencia WHERE id_param_nfe_contingencia < 1000;
    DELETE FROM korva_fis.bem WHERE id_bem BETWEEN 8802 AND 8803;
    DELETE FROM korva_ger.objeto_custo WHERE codigo_objeto_custo = 'CC-FABRICA';
    DELETE FROM korva_fis.inventario_efd WHERE empresa IN ('1', '2');
    DELETE FROM korva_pcp.custo_produto WHERE codigo_produto LIKE 'P0%';
    DELETE FROM korva_mat.almoxarifado WHERE codigo_empresa IN (1, 2);
    UPDATE korva_mat.material SET codigo_familia = NULL WHERE codigo_familia < 1000;
    DELETE FROM korva_mat.familia WHERE codigo_familia < 1000;
    DELETE FROM korva_ven.entidade WHERE id_entidade IN (902, 903);
END
$$;

-- NF-e issued in contingency (FS-DA) in the month p_mes under the contingency parameter p_id: a cancelled exit
-- of company 1 and its two neighbours (the month's first three exits when none was cancelled).
CREATE OR REPLACE FUNCTION korva_demo.gera_contingencia(p_mes integer, p_id integer) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_inicio date := korva_demo.data(p_mes, 1);
    v_fim date := CAST(korva_demo.data(p_mes, 1) + INTERVAL '1 month - 1 day' AS date);
BEGIN
    INSERT INTO korva_ven.parametros_nfe_contingencia (id_param_nfe_contingencia, descricao, numero_autorizacao)
    VALUES (p_id, concat('FS-DA ', korva_demo.nome_mes(p_mes), ' ', korva_demo.ano()),
            concat('135', to_char(v_inicio, 'YY'), '0000012345'));
    UPDATE korva_nfe.nota_fiscal nf SET forma_emissao = 5, id_param_nfe_contingencia = p_id
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 1 AND nf.serie = '1'
       AND nf.data_emissao BETWEEN v_inicio AND v_fim
       AND nf.numero_documento BETWEEN (SELECT COALESCE(min(x.numero_documento) FILTER (WHERE x.situacao = 'C'),
                                                        min(x.numero_documento) + 1) - 1
                                          FROM korva_nfe.nota_fiscal x
                                         WHERE x.codigo_empresa = 1 AND x.tipo_documento = 1 AND x.serie = '1'
                                           AND x.data_emissao BETWEEN v_inicio AND v_fim)
                                   AND (SELECT COALESCE(min(x.numero_documento) FILTER (WHERE x.situacao = 'C'),
                                                        min(x.numero_documento) + 1) + 1
                                          FROM korva_nfe.nota_fiscal x
                                         WHERE x.codigo_empresa = 1 AND x.tipo_documento = 1 AND x.serie = '1'
                                           AND x.data_emissao BETWEEN v_inicio AND v_fim);
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_ghk() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
    v_nf numeric;
    v_item_nf numeric;
BEGIN
    PERFORM korva_demo.limpa_efd_ghk();

    -- Families: finished products and raw materials are inventoried; goods for use or consumption and
    -- fixed assets have no family and stay out of the inventory.
    INSERT INTO korva_mat.familia (codigo_familia, descricao, imprime_inventario)
    VALUES (1, 'Produtos acabados', 1), (2, 'Matérias-primas e embalagens', 1), (3, 'Amostras', 0);
    UPDATE korva_mat.material SET codigo_familia = CASE WHEN tipo_material = 'P' THEN 1 ELSE 2 END
     WHERE codigo_material IN (1, 2, 3, 4, 5, 9, 10, 11, 12, 13);
    -- The last product has no situation at all (it is inventoried like an active one).
    UPDATE korva_mat.material SET situacao = NULL WHERE codigo_material = 13;

    -- Warehouses: the plant and the shop of the two companies, and the supplier's silo that holds wheat
    -- flour of company 1 (own stock held by a third party).
    INSERT INTO korva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros,
                                        id_entidade_relacionada)
    VALUES (1, 1, 'Almoxarifado da fábrica', 0, NULL),
           (2, 2, 'Depósito da unidade comercial', NULL, NULL),
           (3, 1, 'Silo do Moinho Paulista', 1, 1);

    -- Opening balances at the end of the previous year, then the entries and exits of the documents in force (entries
    -- into the company's warehouse at their entry date, exits of products from it at their issue).
    INSERT INTO korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo, operacao,
                                                  quantidade, valor_unitario, origem)
    SELECT m.codigo_material, a.codigo_almoxarifado, korva_demo.data(12, 31, 1), 'E', 5000, m.custo_mercado * 0.6, 'AJU'
      FROM korva_mat.material m
      JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado IN (1, 2)
     WHERE m.codigo_material IN (1, 2, 3, 4, 5, 9, 10, 11, 12, 13);
    INSERT INTO korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo, operacao,
                                                  quantidade, valor_unitario, origem)
    VALUES (1, 3, korva_demo.data(12, 31, 1), 'E', 1200.555, 1.92, 'AJU');
    INSERT INTO korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo, operacao,
                                                  quantidade, valor_unitario, origem)
    SELECT ie.codigo_material, ne.codigo_empresa, ne.data_entrada, 'E', it.quantidade, it.valor_unitario, 'NFE'
      FROM korva_mat.item_entrada ie
      JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
      JOIN korva_nfe.item_nota it ON it.id_item_nota = ie.id_item_nota
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
     WHERE ne.codigo_empresa IN (1, 2)
       AND nf.situacao = 'A' AND COALESCE(ne.situacao, 'A') <> 'C'
       AND ie.codigo_material IN (1, 2, 3, 4, 5, 9, 10, 11, 12, 13)
       AND it.quantidade > 0;
    INSERT INTO korva_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, data_saldo, operacao,
                                                  quantidade, valor_unitario, origem)
    SELECT p.codigo_material, ns.codigo_empresa, ns.data_emissao, 'S', it.quantidade, NULL, 'NFS'
      FROM korva_mat.nota_saida ns
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal
      JOIN korva_nfe.item_nota it ON it.id_nota_fiscal = nf.id_nota_fiscal
      JOIN korva_ven.produto p ON p.codigo_produto = it.codigo_produto
     WHERE ns.codigo_empresa IN (1, 2)
       AND nf.situacao = 'A' AND COALESCE(ns.situacao, 'A') <> 'C'
       AND it.quantidade > 0;

    -- Product costs: the biscuit's cost changes in February.
    INSERT INTO korva_pcp.custo_produto (codigo_produto, data_inicio, data_fim, custo)
    VALUES ('P009', korva_demo.data(1, 1, 1), korva_demo.data(1, 31), 27.35),
           ('P009', korva_demo.data(2, 1), NULL, 28.1);

    -- CIAP beside the assets bought in the demo's months: an older asset and one written off in January,
    -- with monthly instalments of a 48th of their ICMS up to March.
    INSERT INTO korva_ger.objeto_custo (codigo_objeto_custo, descricao, data_criacao, ativo)
    VALUES ('CC-FABRICA', 'Fábrica', DATE '2020-01-01', 1);
    INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, codigo_objeto_custo,
                               vida_util, data_aquisicao, data_baixa, valor_original_ciap, valor_base_ciap)
    VALUES (8802, 1, 'EMP-2021-0007', 'Empilhadeira elétrica', 1, 'CC-FABRICA', 10, korva_demo.data(9, 14, 2), NULL, 12600.00,
            70000.00),
           (8803, 2, 'CMP-2020-0003', 'Compressor de ar', 1, 'CC-FABRICA', 10, korva_demo.data(5, 20, 3), korva_demo.data(1, 18),
            2160.00, 12000.00);
    INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia, ativo)
    SELECT b.id_bem, n, round(b.valor_original_ciap / 48, 2),
           CAST(date_trunc('month', b.data_aquisicao) + make_interval(months => n - 1) AS date),
           CASE WHEN b.data_baixa IS NOT NULL
                     AND date_trunc('month', b.data_aquisicao) + make_interval(months => n - 1) >= date_trunc('month', b.data_baixa)
                THEN 0 ELSE 1 END
      FROM korva_fis.bem b
     CROSS JOIN generate_series(1, 48) n
     WHERE b.id_bem BETWEEN 8802 AND 8803
       AND date_trunc('month', b.data_aquisicao) + make_interval(months => n - 1) < korva_demo.data(4, 1);
    -- The compressor's January instalment was still active when it was written off.
    UPDATE korva_fis.conta_corrente_ciap SET ativo = 1
     WHERE id_bem = 8803 AND data_referencia = korva_demo.data(1, 1);

    -- February's export: its first container is an indirect export of a supplier, who sold the group's
    -- commercial unit the biscuits in the previous December (a copy of company 1's first February entry note and item,
    -- outside the demo's periods).
    SELECT ne.sequencial_nota_entrada, ie.sequencial_item_entrada, ne.id_nota_fiscal, ie.id_item_nota
      INTO v_nota, v_item, v_nf, v_item_nf
      FROM korva_mat.nota_entrada ne
      JOIN korva_mat.item_entrada ie ON ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
     WHERE ne.codigo_empresa = 1 AND ne.data_entrada BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
     ORDER BY ne.sequencial_nota_entrada, ie.sequencial_item_entrada
     LIMIT 1;
    IF v_nota IS NOT NULL THEN
        INSERT INTO korva_nfe.nota_fiscal
        SELECT (jsonb_populate_record(NULL::korva_nfe.nota_fiscal, to_jsonb(nf) || jsonb_build_object(
                    'id_nota_fiscal', (SELECT max(id_nota_fiscal) + 1 FROM korva_nfe.nota_fiscal),
                    'codigo_empresa', 2, 'data_emissao', korva_demo.data(12, 20, 1),
                    'data_saida_entrada', korva_demo.data(12, 20, 1),
                    'numero_documento', 990001, 'chave_acesso', NULL))).*
          FROM korva_nfe.nota_fiscal nf WHERE nf.id_nota_fiscal = v_nf;
        INSERT INTO korva_nfe.item_nota
        SELECT (jsonb_populate_record(NULL::korva_nfe.item_nota, to_jsonb(it) || jsonb_build_object(
                    'id_item_nota', (SELECT max(id_item_nota) + 1 FROM korva_nfe.item_nota),
                    'id_nota_fiscal', (SELECT max(id_nota_fiscal) FROM korva_nfe.nota_fiscal),
                    'numero_item', 1, 'codigo_material', 9, 'codigo_produto', 'P009', 'quantidade', 200,
                    'unidade_medida', 'CX'))).*
          FROM korva_nfe.item_nota it WHERE it.id_item_nota = v_item_nf;
        INSERT INTO korva_mat.nota_entrada
        SELECT (jsonb_populate_record(NULL::korva_mat.nota_entrada, to_jsonb(ne) || jsonb_build_object(
                    'sequencial_nota_entrada', (SELECT max(sequencial_nota_entrada) + 1 FROM korva_mat.nota_entrada),
                    'id_nota_fiscal', (SELECT max(id_nota_fiscal) FROM korva_nfe.nota_fiscal),
                    'codigo_empresa', 2, 'nota_entrada', 990001, 'data_emissao', korva_demo.data(12, 20, 1),
                    'data_entrada', korva_demo.data(12, 20, 1), 'data_livro', korva_demo.data(12, 20, 1), 'chave_acesso_nfe', NULL))).*
          FROM korva_mat.nota_entrada ne WHERE ne.sequencial_nota_entrada = v_nota;
        INSERT INTO korva_mat.item_entrada
        SELECT (jsonb_populate_record(NULL::korva_mat.item_entrada, to_jsonb(ie) || jsonb_build_object(
                    'sequencial_item_entrada', (SELECT max(sequencial_item_entrada) + 1 FROM korva_mat.item_entrada),
                    'sequencial_nota_entrada', (SELECT max(sequencial_nota_entrada) FROM korva_mat.nota_entrada),
                    'id_item_nota', (SELECT max(id_item_nota) FROM korva_nfe.item_nota),
                    'codigo_material', 9))).*
          FROM korva_mat.item_entrada ie WHERE ie.sequencial_item_entrada = v_item;
        -- The supplier's access key of the copy.
        UPDATE korva_nfe.nota_fiscal nf
           SET chave_acesso = (SELECT k.chave
                                 FROM korva_mat.nota_entrada ne
                                 JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = ne.codigo_fornecedor
                                CROSS JOIN LATERAL korva_demo.chave_acesso(35, korva_demo.data(12, 20, 1), f.cgc,
                                                                          COALESCE(nf.serie, '1'), 990001,
                                                                          nf.id_nota_fiscal) k
                                WHERE ne.id_nota_fiscal = nf.id_nota_fiscal)
         WHERE nf.id_nota_fiscal = (SELECT max(id_nota_fiscal) FROM korva_nfe.nota_fiscal);
        UPDATE korva_ven.container SET exportacao_indireta = 1, codigo_fornecedor_ind = 2 WHERE id_container = 1;
        INSERT INTO korva_ven.container_export_indireta (id_container, sequencial_nota_entrada)
        SELECT 1, max(sequencial_nota_entrada) FROM korva_mat.nota_entrada;
    END IF;

    -- Card sales at the shop of company 1 in January: a card operator and a marketplace intermediary.
    INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf,
                                    cep, endereco, numero, bairro, codigo_pais)
    VALUES (902, 902, 'Operadora de Cartões Demonstração S.A.', korva_demo.cnpj('470112530001'),
            korva_demo.inscricao_estadual('SP', 1102030405), 'J', 'SP', '01310-100', 'Avenida Paulista', '1500',
            'Bela Vista', '01058'),
           (903, 903, 'Mercado Virtual Intermediações Ltda', korva_demo.cnpj('381904660001'), 'ISENTO', 'J', 'SP',
            '01310-100', 'Avenida Paulista', '2000', 'Bela Vista', '01058');
    UPDATE korva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 1;
    INSERT INTO korva_pdv.cartao_operadora (id_cartao_operadora, descricao, id_entidade)
    VALUES (1, 'Cartões Demonstração', 902);
    INSERT INTO korva_pdv.cupom (id_cupom, codigo_empresa, numero_cupom, data_emissao, situacao, tipo_emissao_nfce,
                                 valor_total)
    VALUES (1, 1, 101, korva_demo.data(1, 9), 'A', 1, 150.00),
           (2, 1, 102, korva_demo.data(1, 9), 'A', 1, 89.90),
           (3, 1, 103, korva_demo.data(1, 20), 'D', 9, 42.00),
           (4, 1, 104, korva_demo.data(1, 21), 'D', 1, 300.00);
    INSERT INTO korva_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, forma_pagamento, id_cartao_operadora,
                                             cnpj_intermediador, valor)
    SELECT 1, 1, '03', 1, NULL, 150.00
    UNION ALL SELECT 2, 2, '04', 1, e.cpf_cnpj, 89.90 FROM korva_ven.entidade e WHERE e.id_entidade = 903
    UNION ALL SELECT 3, 3, '03', 1, NULL, 42.00
    UNION ALL SELECT 4, 4, '03', 1, NULL, 300.00;

    PERFORM korva_demo.gera_contingencia(1, 1);
END
$$;
