-- The demo's data that the EFD layouts 013 to 011 read beside what the newer layouts declare, called last
-- from korva_demo.gera() (after the data of the layouts 010 to 007), so that the identifiers and numbers of
-- everything before stay:
--   the funds' entries typed on the January periods of the companies of their states: the FEEF debit of the
--   Mato Grosso company (origin 'F') and, from 2017 (the years whose layouts declare the fund's entries), the
--   FUNDERSUL contribution of the Mato Grosso do Sul company (origin 'U', due on the 10th of February), which
--   the older layouts declare each in its own way in E110, E111 and E116. Before 2018 the files have no special debit of the fund: the deposit is an ordinary other debit of
--   the assessment (no origin of its own, an other-debits code), inside its balance. In 2019 the FUNDERSUL is
--   the contribution of the March exits, which carry it item by item and declare it in C197 under their
--   book observation of the fund (from March 2019 on), so its entry is on March, due on the 10th of April;
--   a card sale at company 1's shop on 23 January whose receipt names no operator of its own, only the credit
--   tariff of the demo's operator (1600 counts it through the tariff up to 013, 012 and 011 only the
--   receipts of their own operator, 1601 never);
--   a CT-e of company 1's March from the carrier, freight of a purchase of flour and of detergent without ICMS
--   credit, whose two items carry the accounts of the goods carried (D100 writes the document once);
--   the book observation of the rate differential on the entries of the other states' companies, as on the São
--   Paulo pair's, so that C197 declares under it what E110 counts among their special debits.

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_013_011() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_fis.apuracao_icms_item WHERE id_historico_icms IN (42, 43);
    DELETE FROM korva_fis.historico_icms WHERE id_historico_icms IN (42, 43);
    DELETE FROM korva_mat.nota_entrada WHERE codigo_empresa = 1 AND nota_entrada = 330001;
    DELETE FROM korva_nfe.nota_fiscal WHERE codigo_empresa = 1 AND tipo_documento = 0 AND numero_documento = 330001;
    DELETE FROM korva_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = 57;
    DELETE FROM korva_pdv.cupom WHERE id_cupom = 5;
    DELETE FROM korva_fis.observacao_livro o
     WHERE o.id_nota_fiscal IN (SELECT n.id_nota_fiscal FROM korva_nfe.nota_fiscal n
                                 WHERE n.codigo_empresa IN (SELECT e.codigo_empresa FROM korva_demo.empresas() e
                                                             WHERE e.cnpj_base IS NOT NULL));
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_013_011() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_013_011();

    -- The funds: FEEF a debit outside the assessment's balance (before 2018 an ordinary debit inside it),
    -- FUNDERSUL of no assessment kind at all.
    INSERT INTO korva_fis.historico_icms
           (id_historico_icms, descricao, codigo_subitem, tipo, estorno, extra_apuracao, efd_gia, dief)
    VALUES (42, CASE WHEN korva_demo.ano() < 2018 THEN 'Outros débitos - depósito ao FEEF'
                     ELSE 'Débito especial - depósito ao FEEF' END, NULL, 'D', 0, 0, 1, 0),
           (43, 'Contribuição ao FUNDERSUL', NULL, 'T', 0, 0, 0, 0);
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico, data_vencimento)
    SELECT nextval('korva_fis.sq_apuracao_icms_item'), a.id_apuracao_icms, x.historico, x.observacao, x.valor,
           x.codigo, x.origem, 0, x.vencimento
      FROM (VALUES (22, 42, 'FEEF apurado em janeiro', 64.80,
                    CASE WHEN korva_demo.ano() < 2018 THEN 'MT000001' ELSE 'MT050001' END,
                    CASE WHEN korva_demo.ano() < 2018 THEN CAST(NULL AS varchar) ELSE 'F' END, 1,
                    CAST(NULL AS date))) AS x (empresa, historico, observacao, valor, codigo, origem, mes, vencimento)
      JOIN korva_fis.apuracao_icms a
        ON a.codigo_empresa = x.empresa AND a.tipo = 'P' AND a.data_inicial = korva_demo.data(x.mes, 1);

    -- 2019's FUNDERSUL: 0,40 on the first item of each March exit of the Mato Grosso do Sul company in force,
    -- with the book observation of the fund on the note.
    IF korva_demo.ano() = 2019 THEN
        UPDATE korva_nfe.item_nota it
           SET valor_fundersul = 0.40
          FROM korva_nfe.nota_fiscal nf
         WHERE nf.id_nota_fiscal = it.id_nota_fiscal AND it.numero_item = 1
           AND nf.codigo_empresa = 21 AND nf.tipo_documento = 1 AND nf.situacao = 'A'
           AND nf.data_emissao BETWEEN korva_demo.data(3, 1) AND korva_demo.data(3, 31);
    END IF;
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico, data_vencimento)
    SELECT nextval('korva_fis.sq_apuracao_icms_item'), a.id_apuracao_icms, 43, 'FUNDERSUL de ' || x.nome,
           CASE WHEN x.mes = 1 THEN 41.20
                ELSE (SELECT sum(it.valor_fundersul) FROM korva_nfe.item_nota it
                        JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
                       WHERE nf.codigo_empresa = 21 AND it.valor_fundersul > 0) END,
           'MS090001', 'U', 0, korva_demo.data(x.mes + 1, 10)
      FROM (SELECT CASE WHEN korva_demo.ano() = 2019 THEN 3 ELSE 1 END AS mes WHERE korva_demo.ano() >= 2017) m
     CROSS JOIN LATERAL (SELECT m.mes, lower(korva_demo.nome_mes(m.mes)) AS nome) x
      JOIN korva_fis.apuracao_icms a
        ON a.codigo_empresa = 21 AND a.tipo = 'P' AND a.data_inicial = korva_demo.data(x.mes, 1);

    -- The shop's card sale of the 23rd, its receipt by credit card without an operator of its own.
    INSERT INTO korva_pdv.cupom (id_cupom, codigo_empresa, numero_cupom, data_emissao, situacao, tipo_emissao_nfce,
                                 valor_total)
    VALUES (5, 1, 105, korva_demo.data(1, 23), 'A', 1, 60.00);
    INSERT INTO korva_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, forma_pagamento, id_cartao_operadora,
                                             cnpj_intermediador, valor, id_cartao_tarifa)
    VALUES (5, 5, '03', NULL, NULL, 60.00, 9101);

    -- The carrier's CT-e of the 14th, entered on the 16th: the freight of flour (stock of raw materials) and of
    -- detergent (use and consumption), ICMS outside the credit (CST 090).
    INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd)
    VALUES (57, 'Frete sobre compras (CT-e)', 20);
    -- A transport document: none of block C's records where the layout chooses them by the category.
    UPDATE korva_mat.categoria_nota_entrada
       SET efd_registroc100 = 0, efd_registroc110 = 0, efd_registroc190 = 0, efd_registroc500 = 0,
           efd_registroc590 = 0
     WHERE sequencial_categoria_entrada = 57;
    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms,
            base_calculo_icms_st, valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro,
            total_produtos, forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest,
            tipo_dest, cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest)
    SELECT n.id, 1, 0, 57, 1, e.id_entidade, 'A', 1, '1', 330001,
           (SELECT k.chave FROM korva_demo.chave_acesso(35, korva_demo.data(3, 14), e.cpf_cnpj, '1', 330001, n.id,
                                                        '57') k),
           korva_demo.data(3, 14), korva_demo.data(3, 16), 'NE', 300.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300.00,
           0, 0, 1, emp.uf, emp.inscricao_estadual, 'J', emp.cgc, '01058', ci.codigo_municipio_ibge
      FROM (SELECT max(id_nota_fiscal) + 1 AS id FROM korva_nfe.nota_fiscal) n
      JOIN korva_ven.entidade e ON e.id_entidade = 24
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
    SELECT (SELECT max(id_item_nota) FROM korva_nfe.item_nota) + x.k, nf.id_nota_fiscal, x.k, NULL, x.material,
           x.descricao, NULL, 1, 'UN', x.valor, x.valor, 0, 0, 0, 0, '1352', '090', 0, 0, 0, 0, 0, x.valor, '49',
           0, 0, 0, 0, x.valor, 0, '70', '70', 0
      FROM korva_nfe.nota_fiscal nf
     CROSS JOIN (VALUES (1, 1, 'Frete de farinha de trigo', 180.00),
                        (2, 6, 'Frete de detergente industrial', 120.00)) AS x (k, material, descricao, valor)
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 0 AND nf.numero_documento = 330001;
    INSERT INTO korva_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, sequencial_categoria_entrada, nota_entrada,
            serie, especie, origem, situacao, data_emissao, data_entrada, data_livro, valor_total, descontos,
            tipo_frete, id_nota_fiscal, chave_acesso_nfe, uf)
    SELECT nf.id_nota_fiscal, 1, 24, 57, 330001, '1', 'CTE', 'NE', 'N', nf.data_emissao, nf.data_saida_entrada,
           nf.data_saida_entrada, nf.valor_total, 0, 0, nf.id_nota_fiscal, nf.chave_acesso, 'SP'
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 0 AND nf.numero_documento = 330001;

    -- Made last, so that the observations before keep their numbers (C195's and 0460's codes).
    PERFORM korva_demo.gera_observacoes_difal(true, ARRAY(SELECT e.codigo_empresa FROM korva_demo.empresas() e
                                                          WHERE e.cnpj_base IS NOT NULL));
    INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, descricao)
    SELECT DISTINCT it.id_nota_fiscal, 'Recolhimento da contribuição destinada ao FUNDERSUL'
      FROM korva_nfe.item_nota it
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
     WHERE nf.codigo_empresa = 21 AND it.valor_fundersul > 0
     ORDER BY it.id_nota_fiscal;
END
$$;
