-- KORVA_DEMO, what the DIME of the Santa Catarina company (23) shows in February beyond its documents:
-- - livestock parameters that keep producers' ICMS out of the books (IMPRIME_IMPOSTO_LIVROS 0), two
--   purchases for production turned into producer entries (ORIGEM 'FE'), one of them under a copy of the
--   purchase category that prints returns (so its ICMS counts after all);
-- - one exit item under CFOP 5602 (a transfer of credit balance, left out of records 23 and 24);
-- - the period's ICMS-ST row, from the month's exits under ST;
-- - a return of purchases to the local supplier (items of one entry note) and a complement invoice with its
--   ICMS, IPI and ST-base tax lines, both under categories that go to record 54;
-- - tax lines (ISSQN base, IPI credit, ICMS of taxation kind 5) on three entry notes booked in February;
-- - an "outros débitos" and an "outros créditos" adjustment item on the period;
-- - an exit delivered to a rural property of the cooperative in Paraná and one sold at the point of sale for
--   a property in Rio Grande do Sul (record 50 takes their states).
-- korva_demo.gera() calls korva_demo.gera_dime() after every company's documents; the rows go with the
-- company's documents and periods (korva_demo.limpa_estados) and the demo's categories, but for the
-- cooperative's properties, which korva_demo.limpa_dime() removes.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.limpa_dime() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_fin.venda_pdv WHERE codigo_empresa = 23;
    UPDATE korva_mat.nota_saida SET id_propriedade_rural = NULL
     WHERE id_propriedade_rural IN (SELECT id_propriedade_rural FROM korva_coop.propriedade_rural
                                     WHERE id_propriedade_rural < 1000);
    DELETE FROM korva_coop.propriedade_rural WHERE id_propriedade_rural < 1000;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_dime() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_periodo numeric := (SELECT id_apuracao_icms FROM korva_fis.apuracao_icms
                           WHERE codigo_empresa = 23 AND tipo = 'P' AND ano = korva_demo.ano() AND mes = 2);
    v_id numeric := GREATEST((SELECT COALESCE(max(sequencial_nota_saida), 0) FROM korva_mat.nota_saida),
                             (SELECT COALESCE(max(id_nota_fiscal), 0) FROM korva_nfe.nota_fiscal));
    v_numero numeric := (SELECT COALESCE(max(nota_saida), 0) FROM korva_mat.nota_saida WHERE codigo_empresa = 23);
    v_entrada numeric;
BEGIN
    IF v_periodo IS NULL THEN
        RETURN;
    END IF;
    INSERT INTO korva_pec.parametros (codigo_empresa, imprime_imposto_livros) VALUES (23, 0)
    ON CONFLICT (codigo_empresa) DO UPDATE SET imprime_imposto_livros = 0;

    -- Producer entries: the first two February purchases for production.
    CREATE TEMP TABLE demo_categoria AS
    SELECT * FROM korva_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = 1;
    UPDATE demo_categoria SET sequencial_categoria_entrada = 90, imprime_nota_devolucao = 1,
                              descricao = 'Compra de produtor rural com devolução impressa';
    INSERT INTO korva_mat.categoria_nota_entrada SELECT * FROM demo_categoria;
    DROP TABLE demo_categoria;
    UPDATE korva_mat.nota_entrada n
       SET origem = 'FE',
           sequencial_categoria_entrada = CASE WHEN x.k = 2 THEN 90 ELSE n.sequencial_categoria_entrada END
      FROM (SELECT sequencial_nota_entrada, row_number() OVER (ORDER BY sequencial_nota_entrada) AS k
              FROM korva_mat.nota_entrada
             WHERE codigo_empresa = 23 AND situacao = 'N' AND sequencial_categoria_entrada = 1
               AND data_entrada BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)) x
     WHERE n.sequencial_nota_entrada = x.sequencial_nota_entrada AND x.k <= 2;

    -- A transfer of credit balance on the first item of the first authorised February exit.
    UPDATE korva_nfe.item_nota SET cfop = '5602'
     WHERE id_item_nota = (SELECT min(i.id_item_nota)
                             FROM korva_mat.nota_saida n
                             JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
                            WHERE n.codigo_empresa = 23 AND n.situacao = 'N'
                              AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28));

    -- The period's ICMS-ST, as the assessment would find it.
    INSERT INTO korva_fis.apuracao_icms_st
           (id_apuracao_icms, uf, valor_saida, valor_entrada, saldo_credor_periodo_anterior, valor_devolucao_icms_st,
            total_debito, outro_debito, total_credito, outro_credito, estorno_credito, estorno_debito, saldo_devedor,
            deducao, imposto_recolher, saldo_credor_transportar)
    SELECT v_periodo, 'SC', s.st, 0, 0, 0, s.st, 0, 0, 0, 0, 0, s.st, 0, s.st, 0
      FROM (SELECT COALESCE(sum(v.valor_icms_st), 0) AS st
              FROM korva_fis.v_nota_saida_icms v
             WHERE v.codigo_empresa = 23 AND v.situacao_nfe = 'A'
               AND v.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)) s
    ON CONFLICT (id_apuracao_icms, uf) DO NOTHING;

    -- Categories of the return and of the complement, both declared in record 54.
    CREATE TEMP TABLE demo_categoria AS
    SELECT * FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = 1;
    UPDATE demo_categoria SET sequencial_categoria_pedido = 92, descricao = 'Devolução de compra',
                              livro_fiscal = 1, registro_54 = 1, tipo_registro_54 = 'I';
    INSERT INTO korva_ven.categoria_pedido SELECT * FROM demo_categoria;
    UPDATE demo_categoria SET sequencial_categoria_pedido = 93, descricao = 'Complemento de ICMS',
                              nota_complemento = 1, tipo_registro_54 = 'C';
    INSERT INTO korva_ven.categoria_pedido SELECT * FROM demo_categoria;
    DROP TABLE demo_categoria;

    -- The return of purchases: 10 units of the first February purchase for production back to its supplier.
    SELECT min(sequencial_nota_entrada) INTO v_entrada
      FROM korva_mat.nota_entrada
     WHERE codigo_empresa = 23 AND situacao = 'N' AND sequencial_categoria_entrada = 1
       AND data_entrada BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28);
    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida, serie,
            situacao, data_emissao, data_saida, valor_total, desconto_valor, tipo_frete, total_produtos, origem)
    VALUES (v_id + 1, 23, NULL, 92, v_numero + 1, '23', 'N', korva_demo.data(2, 20), korva_demo.data(2, 20), 1150.00, 0, 1,
            1000.00, 'M'),
           (v_id + 2, 23, 16, 93, v_numero + 2, '23', 'N', korva_demo.data(2, 24), korva_demo.data(2, 24), 1000.00, 0, 1,
            1000.00, 'M');
    INSERT INTO korva_mat.nota_devolucao (id_nota_devolucao, sequencial_nota_saida, codigo_fornecedor)
    SELECT 1, v_id + 1, n.codigo_fornecedor FROM korva_mat.nota_entrada n WHERE n.sequencial_nota_entrada = v_entrada;
    INSERT INTO korva_mat.entrada_nota_devolucao (id_entrada_nota_devolucao, id_nota_devolucao, sequencial_nota_entrada)
    VALUES (1, 1, v_entrada);
    INSERT INTO korva_mat.item_nota_devolucao
           (id_item_nota_devolucao, id_entrada_nota_devolucao, codigo_material, quantidade, valor_unitario,
            valor_ipi_nfe, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe, base_calculo_icms_st)
    VALUES (1, 1, 1, 10, 100.00, 50.00, 1000.00, 17, 170.00, 0);

    -- The complement's tax lines: ICMS, IPI and the ST base.
    INSERT INTO korva_fis.tributacao_saida
           (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao, aliquota,
            base_calculo, imposto_debitado)
    VALUES (v_id + 2, 1, 1, '5102', 17, 1000.00, 170.00),
           (v_id + 2, 2, 1, '5102', 5, 1000.00, 50.00),
           (v_id + 2, 1, 4, '5102', 17, 1400.00, 68.00);

    -- Tax lines of three entry notes booked in February.
    INSERT INTO korva_mat.tributacao_entrada
           (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao,
            aliquota, base_calculo, imposto_creditado, imposto_debitado)
    SELECT n.sequencial_nota_entrada, t.imposto, t.tributacao, '1101', t.aliquota, t.base, t.credito, 0
      FROM (SELECT sequencial_nota_entrada, row_number() OVER (ORDER BY sequencial_nota_entrada) AS k
              FROM korva_mat.nota_entrada
             WHERE codigo_empresa = 23 AND situacao = 'N'
               AND data_livro BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)) n
      JOIN (VALUES (1, 11, 1, 5.0, 500.00, 0.00),
                   (2, 2, 1, 5.0, 600.00, 30.00),
                   (3, 1, 5, 12.0, 100.00, 12.00)) AS t (k, imposto, tributacao, aliquota, base, credito)
        ON t.k = n.k;

    -- Adjustments of the period, a debit and a credit.
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico)
    VALUES (nextval('korva_fis.sq_apuracao_icms_item'), v_periodo, 1, 'Outros débitos do mês', 250.00, 'SC029999',
            'M', 0),
           (nextval('korva_fis.sq_apuracao_icms_item'), v_periodo, 2, 'Outros créditos do mês', 120.00, 'SC019999',
            'M', 0);

    -- Deliveries to the cooperative's rural properties in other states.
    INSERT INTO korva_coop.propriedade_rural (id_propriedade_rural, id_entidade, descricao, id_cidade)
    SELECT 1, 16, 'Sítio Santa Rita', (SELECT min(id_cidade) FROM korva_fin.cidade WHERE uf = 'PR')
    UNION ALL
    SELECT 2, 16, 'Fazenda Boa Vista', (SELECT min(id_cidade) FROM korva_fin.cidade WHERE uf = 'RS');
    UPDATE korva_mat.nota_saida SET id_propriedade_rural = 1
     WHERE sequencial_nota_saida = (SELECT max(n.sequencial_nota_saida) FROM korva_mat.nota_saida n
                                     WHERE n.codigo_empresa = 23 AND n.situacao = 'N' AND n.id_nota_fiscal IS NOT NULL
                                       AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28));
    INSERT INTO korva_fin.venda_pdv (id_venda_pdv, codigo_empresa, data_venda, id_propriedade_rural)
    VALUES (1, 23, korva_demo.data(2, 15), 2);
    INSERT INTO korva_fin.venda_pdv_nota (id_venda_pdv, sequencial_nota_saida)
    SELECT 1, min(n.sequencial_nota_saida) FROM korva_mat.nota_saida n
     WHERE n.codigo_empresa = 23 AND n.situacao = 'N' AND n.id_nota_fiscal IS NOT NULL
       AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28);
END
$$;
