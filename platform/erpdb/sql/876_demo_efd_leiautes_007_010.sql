-- The demo's data that the EFD layouts 010 to 007 read beside what the newer layouts declare, called last
-- from korva_demo.gera() (after July), so that the identifiers and numbers of everything before stay: in the
-- São Paulo company's January, the reversal of a deduction (a history of type "E" with the reversal flag,
-- which 007 declares under a code built from the state), the last CIAP instalment of a press bought four
-- years before, a purchase of cleaning goods whose NCM is "99999999" (none: 0200 leaves it blank, 007 writes
-- it as it is), and from 2013 on an NFC-e sale with ICMS to a consumer of the city (008 declares it without its
-- ICMS base and amount, 007 as an NF-e).

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_leiautes_007_010() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_fis.apuracao_icms_item WHERE id_historico_icms = 41;
    DELETE FROM korva_fis.historico_icms WHERE id_historico_icms = 41;
    DELETE FROM korva_fis.bem WHERE id_bem = 8804;
    DELETE FROM korva_mat.nota_saida WHERE codigo_empresa = 1 AND sequencial_categoria_pedido = 41;
    DELETE FROM korva_nfe.nota_fiscal WHERE codigo_empresa = 1 AND tipo_documento = 1 AND categoria = 41;
    DELETE FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = 41;
    DELETE FROM korva_mat.nota_entrada WHERE codigo_empresa = 1 AND nota_entrada = 770001;
    DELETE FROM korva_nfe.nota_fiscal WHERE codigo_empresa = 1 AND tipo_documento = 0 AND numero_documento = 770001;
    DELETE FROM korva_mat.material WHERE codigo_material = 14;
    DELETE FROM korva_fis.classificacao_fiscal WHERE id_classificacao_fiscal = 14;
END
$$;

-- A sale of company 1 to the consumer of São Paulo (entity 21) of one product, with ICMS at 18%, PIS and COFINS,
-- no IPI: the note, its item, the exit note and its product item, identifiers after the last ones.
CREATE OR REPLACE FUNCTION korva_demo.venda_consumidor(p_categoria integer, p_modelo text, p_serie text,
                                                       p_numero numeric, p_data date, p_produto integer,
                                                       p_quantidade numeric, p_preco numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric := (SELECT max(id_nota_fiscal) + 1 FROM korva_nfe.nota_fiscal);
    v_item numeric := (SELECT max(id_item_nota) + 1 FROM korva_nfe.item_nota);
    v_total numeric := round(p_quantidade * p_preco, 2);
    v_icms numeric := round(p_quantidade * p_preco * 0.18, 2);
    v_pis numeric := round(p_quantidade * p_preco * 0.0165, 2);
    v_cofins numeric := round(p_quantidade * p_preco * 0.076, 2);
BEGIN
    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms,
            base_calculo_icms_st, valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro,
            total_produtos, forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest,
            tipo_dest, cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest)
    SELECT v_nota, 1, 1, p_categoria, 0, e.id_entidade, 'A', 1, p_serie, p_numero,
           (SELECT k.chave FROM korva_demo.chave_acesso(35, p_data, emp.cgc, p_serie, p_numero, v_nota, p_modelo) k),
           p_data, p_data, 'P', v_total, 0, 0, v_total, v_icms, 0, 0, 0, v_pis, v_cofins, 0, 0, v_total, 0, 0, 1,
           e.uf, e.rg_inscricao, e.tipo_entidade, e.cpf_cnpj, e.codigo_pais, c.codigo_municipio_ibge
      FROM korva_ven.entidade e
      JOIN korva_fin.cep p ON p.cep = e.cep
      JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade
      JOIN korva_fis.empresa emp ON emp.codigo_empresa = 1
     WHERE e.id_entidade = 21;
    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, base_calculo_st, aliquota_icms_st,
            valor_icms_st, cst_ipi, base_calculo_ipi, aliquota_ipi, valor_ipi_item, valor_ipi_isentas,
            valor_ipi_outras, incide_ipi, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins,
            base_calculo_cofins, aliquota_cofins, valor_cofins, conferido)
    SELECT v_item, v_nota, 1, p.codigo_produto, m.codigo_material, m.nome, c.codigo_ncm, p_quantidade,
           m.codigo_unidade_medida, p_preco, v_total, 0, 0, 0, 0, '5101', '000', 18.0, v_total, v_icms, 0, 0, 0,
           NULL, NULL, NULL, '51', 0, 0, 0, v_total, 0, 1, '01', v_total, 1.65, v_pis, '01', v_total, 7.6, v_cofins,
           0
      FROM korva_mat.material m
      JOIN korva_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1
      LEFT JOIN korva_fis.classificacao_fiscal c ON c.id_classificacao_fiscal = m.id_classificacao_fiscal
     WHERE m.codigo_material = p_produto;
    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida,
            serie, situacao, data_emissao, data_saida, valor_total, desconto_valor, tipo_frete, id_nota_fiscal,
            total_produtos, origem)
    VALUES (v_nota, 1, 21, p_categoria, p_numero, p_serie, 'N', p_data, p_data, v_total, 0, 0, v_nota, v_total,
            'P');
    INSERT INTO korva_ven.item_saida_produto
           (sequencial_item_saida, sequencial_nota_saida, sequencial_produto, id_item_nota, quantidade,
            valor_unitario, valor_ipi, aliquota_icms, valor_icms_nfe, base_calculo_icms_st)
    VALUES (v_item, v_nota, p_produto, v_item, p_quantidade, p_preco, 0, 18.0, v_icms, NULL);
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_leiautes_007_010() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_leiautes_007_010();

    -- A deduction reversed: the assessment counts it in none of its totals, so its stored code is one that
    -- no E110 column adds up (its fourth digit none of 0 to 5).
    INSERT INTO korva_fis.historico_icms
           (id_historico_icms, descricao, codigo_subitem, tipo, estorno, extra_apuracao, efd_gia, dief)
    VALUES (41, 'Estorno de deduções', 14.98, 'E', 1, 0, 1, 0);
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico)
    VALUES (nextval('korva_fis.sq_apuracao_icms_item'), 1, 41, 'Estorno da dedução lançada em duplicidade', 25.00,
            'SP099999', 'M', 0);

    -- The press of the plant, bought in February four years before: its 48 instalments, the last in January.
    INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, codigo_objeto_custo,
                               vida_util, data_aquisicao, data_baixa, valor_original_ciap, valor_base_ciap)
    VALUES (8804, 1, concat('PRS-', korva_demo.ano() - 4, '-0002'), 'Prensa hidráulica', 1, 'CC-FABRICA', 10,
            korva_demo.data(2, 10, 4), NULL, 9600.00, 53333.33);
    INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia, ativo)
    SELECT 8804, n, 200.00, CAST(date_trunc('month', korva_demo.data(2, 10, 4)) + make_interval(months => n - 1) AS date), 1
      FROM generate_series(1, 48) n;

    -- Cleaning goods for use and consumption without NCM ("99999999"), bought in the city from the mill on the
    -- 24th: no ICMS credit, as the demo's other goods for use.
    INSERT INTO korva_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
    VALUES (14, '99999999', 'Sem classificação na NCM');
    INSERT INTO korva_mat.material
           (codigo_material, nome, tipo_material, situacao, codigo_unidade_medida, id_classificacao_fiscal,
            custo_mercado, aliquota_icms_interno, codigo_conta_contabil_compra)
    VALUES (14, 'Material de limpeza sortido', 'M', 'A', 'UN', 14, 12.50, 18.0, 3);
    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms,
            base_calculo_icms_st, valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro,
            total_produtos, forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest,
            tipo_dest, cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest)
    SELECT n.id, 1, 0, 2, 1, e.id_entidade, 'A', 1, '1', 770001,
           (SELECT k.chave FROM korva_demo.chave_acesso(35, korva_demo.data(1, 24), e.cpf_cnpj, '1', 770001, n.id) k),
           korva_demo.data(1, 24), korva_demo.data(1, 24), 'NE', 125.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 125.00,
           0, 1, 1, emp.uf, emp.inscricao_estadual, 'J', emp.cgc, '01058', ci.codigo_municipio_ibge
      FROM (SELECT max(id_nota_fiscal) + 1 AS id FROM korva_nfe.nota_fiscal) n
      JOIN korva_ven.entidade e ON e.id_entidade = 1
      JOIN korva_fis.empresa emp ON emp.codigo_empresa = 1
      JOIN korva_fin.cep ce ON ce.cep = emp.cep
      JOIN korva_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade;
    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, cst_ipi, base_calculo_ipi,
            aliquota_ipi, valor_ipi_item, valor_ipi_isentas, valor_ipi_outras, incide_ipi, cst_pis, cst_cofins,
            conferido)
    SELECT (SELECT max(id_item_nota) + 1 FROM korva_nfe.item_nota), nf.id_nota_fiscal, 1, NULL, 14,
           'Material de limpeza sortido', '99999999', 10, 'UN', 12.50, 125.00, 0, 0, 0, 0, '1556', '090', 0, 0, 0,
           0, 0, 125.00, '49', 0, 0, 0, 0, 125.00, 0, '70', '70', 0
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 0 AND nf.numero_documento = 770001;
    INSERT INTO korva_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, sequencial_categoria_entrada, nota_entrada,
            serie, especie, origem, situacao, data_emissao, data_entrada, data_livro, valor_total, descontos,
            tipo_frete, id_nota_fiscal, chave_acesso_nfe, uf)
    SELECT nf.id_nota_fiscal, 1, nf.id_entidade_dest, 2, 770001, '1', 'NFE', 'NE', 'N', nf.data_emissao,
           nf.data_emissao, nf.data_emissao, nf.valor_total, 0, 1, nf.id_nota_fiscal, nf.chave_acesso, 'SP'
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 0 AND nf.numero_documento = 770001;
    INSERT INTO korva_mat.item_entrada
           (sequencial_item_entrada, sequencial_nota_entrada, id_item_nota, codigo_material, valor_total,
            base_calculo_icms, valor_icms_nfe, aliquota_icms_nfe, situacao_tributaria_icms,
            codigo_natureza_operacao)
    SELECT it.id_item_nota, it.id_nota_fiscal, it.id_item_nota, 14, 125.00, 0, 0, 0, '090', '1556'
      FROM korva_nfe.item_nota it
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 0 AND nf.numero_documento = 770001;

    -- The NFC-e (series 5, after the number voided in January): two bales of spaghetti sold on the 27th to the
    -- consumer of São Paulo, ICMS at the internal rate. The model came in 2013: earlier years have none.
    IF korva_demo.ano() < 2013 THEN
        RETURN;
    END IF;
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao)
    VALUES (41, 'Venda ao consumidor (NFC-e)', 23, 'VEN', NULL);
    PERFORM korva_demo.venda_consumidor(41, '65', '5', 501, korva_demo.data(1, 27), 13, 2, 36.00);
END
$$;
