-- KORVA_DEMO, what the DIEF of the Pará company (25) reads beyond its documents and periods:
-- - its CNPJ stored with punctuation, as many ERP installations keep it;
-- - a branch (company 251, number 1 in KORVA_FIS.FILIAL), so the previous year's balances come from the head
--   office and a branch;
-- - ten expense codes and three stock codes, expense and stock accounts of the company linked to some of them
--   (one under stock code 3, which the stock totals leave out), and their balances of the year before the demo's
--   (with a balance before it, and rows of the demo's year that the previous year does not take) in the head office, the branch and a
--   branch that is not the company's;
-- - the revenue codes of the Anexo III;
-- - "Operação ST DIEF" on the CFOPs of the ST purchases and sales (2403, 5401) and on the sales to the
--   customer under ST (5101), so that the February documents pass the CFOP check of Anexo II.
-- The company's exercise configuration with its accountant comes with every demo company (745). korva_demo.gera()
-- calls korva_demo.gera_dief() after every company's documents; korva_demo.limpa() calls korva_demo.limpa_dief().

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.limpa_dief() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_fis.saldo_conta WHERE codigo_conta_contabil BETWEEN 2500 AND 2599;
    DELETE FROM korva_fis.despesas_contas_dief;
    DELETE FROM korva_fis.estoque_contas_dief;
    DELETE FROM korva_fis.conta_contabil WHERE codigo_conta_contabil BETWEEN 2500 AND 2599;
    DELETE FROM korva_fis.parametros_despesas_dief;
    DELETE FROM korva_fis.parametros_estoque_dief;
    DELETE FROM korva_fis.dief_anexo_iii;
    DELETE FROM korva_fis.dief_outras_obrigacoes;
    UPDATE korva_mat.natureza_operacao SET operacao_st_dief = NULL
     WHERE codigo_natureza_operacao IN ('2403', '5101', '5401');
    DELETE FROM korva_fis.filial WHERE codigo_empresa_filial = 251;
    DELETE FROM korva_fis.empresa WHERE codigo_empresa = 251;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_dief() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM korva_fis.empresa WHERE codigo_empresa = 25) THEN
        RETURN;
    END IF;

    -- The branch, in the same city; not offered to the user (it is assessed on its own CNPJ).
    INSERT INTO korva_fis.empresa
           (codigo_empresa, razao_social, nome_fantasia, cgc, tipo_pessoa, uf, cidade, endereco, numero, bairro, cep,
            fone, e_mail, inscricao_estadual, cnae, tipo_contribuinte, escrita_contabil_regular, versao_pref)
    SELECT 251, razao_social || ' - Filial', nome_fantasia || ' Filial', korva.formata_cnpj(korva_demo.cnpj('356031780002')),
           tipo_pessoa, uf, cidade, endereco, '2600', bairro, cep, fone, e_mail,
           korva_demo.inscricao_estadual('PA', 217605), cnae, tipo_contribuinte,
           escrita_contabil_regular, versao_pref
      FROM korva_fis.empresa WHERE codigo_empresa = 25;
    INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, codigo_filial, id_filial, ativo)
    VALUES (25, 251, 0, 1, 1, 1);
    UPDATE korva_fis.empresa SET cgc = korva.formata_cnpj(cgc) WHERE codigo_empresa = 25;

    INSERT INTO korva_fis.parametros_despesas_dief (codigo_despesa_dief, descricao)
    VALUES (1, 'Água, energia elétrica e comunicação'), (2, 'Aluguéis e arrendamentos'),
           (3, 'Combustíveis e lubrificantes'), (4, 'Salários e encargos sociais'), (5, 'Pró-labore'),
           (6, 'Fretes e carretos'), (7, 'Serviços de terceiros'), (8, 'Tributos, taxas e contribuições'),
           (9, 'Despesas financeiras'), (10, 'Outras despesas');
    INSERT INTO korva_fis.parametros_estoque_dief (codigo_estoque_dief, descricao)
    VALUES (1, 'Mercadorias para revenda'), (2, 'Matérias-primas e materiais secundários'),
           (3, 'Estoque de terceiros em poder do contribuinte');

    INSERT INTO korva_fis.conta_contabil
           (codigo_conta_contabil, conta, classificacao, descricao, ativa, codigo_empresa, grupo_contas,
            tipo_classificacao, data_criacao)
    VALUES (2501, '4.1.01.001', '4.1.01.001', 'Energia elétrica', 1, 25, '04', 'D', DATE '2020-01-01'),
           (2502, '4.1.01.002', '4.1.01.002', 'Aluguel do depósito', 1, 25, '04', 'D', DATE '2020-01-01'),
           (2503, '4.1.02.001', '4.1.02.001', 'Fretes sobre vendas', 1, 25, '04', 'D', DATE '2020-01-01'),
           (2504, '4.1.03.001', '4.1.03.001', 'Salários', 1, 25, '04', 'C', DATE '2020-01-01'),
           (2511, '1.1.04.001', '1.1.04.001', 'Mercadorias para revenda', 1, 25, '01', 'A', DATE '2020-01-01'),
           (2512, '1.1.04.002', '1.1.04.002', 'Matérias-primas', 1, 25, '01', 'A', DATE '2020-01-01'),
           (2513, '1.1.04.003', '1.1.04.003', 'Mercadorias de terceiros em depósito', 1, 25, '01', 'A',
            DATE '2020-01-01');
    INSERT INTO korva_fis.despesas_contas_dief (codigo_conta_contabil, codigo_despesa_dief)
    VALUES (2501, 1), (2502, 2), (2503, 6), (2504, 4);
    INSERT INTO korva_fis.estoque_contas_dief (codigo_conta_contabil, codigo_estoque_dief)
    VALUES (2511, 1), (2512, 2), (2513, 3);

    -- Head office (0), the branch (1), another company's branch number (2, never in the company's list).
    INSERT INTO korva_fis.saldo_conta (codigo_conta_contabil, data, id_filial, total_debito, total_credito)
    VALUES (2511, korva_demo.data(12, 31, 2), 0, 50000.00, 0), (2511, korva_demo.data(12, 31, 2), 1, 20000.00, 0),
           (2511, korva_demo.data(6, 30, 1), 0, 10000.00, 4000.00), (2511, korva_demo.data(11, 30, 1), 1, 2500.00, 500.00),
           (2511, korva_demo.data(6, 30, 1), 2, 99999.00, 0), (2511, korva_demo.data(1, 31), 0, 1234.00, 0),
           (2512, korva_demo.data(12, 31, 2), NULL, 30000.00, 0), (2512, korva_demo.data(3, 31, 1), 0, 0, 5000.00),
           (2513, korva_demo.data(12, 31, 2), 0, 7000.00, 0), (2513, korva_demo.data(9, 30, 1), 0, 1500.00, 0),
           (2501, korva_demo.data(1, 31, 1), 0, 1200.50, 0), (2501, korva_demo.data(7, 31, 1), 1, 980.25, 0),
           (2501, korva_demo.data(12, 31, 1), 0, 1100.00, 100.00), (2502, korva_demo.data(5, 31, 1), 0, 36000.00, 0),
           (2503, korva_demo.data(8, 31, 1), 1, 4500.75, 0), (2504, korva_demo.data(12, 31, 1), 0, 84000.00, 0),
           (2504, korva_demo.data(1, 31), 0, 7000.00, 0);

    INSERT INTO korva_fis.dief_outras_obrigacoes (id_dief_outras_obrigacoes, codigo, descricao)
    VALUES (1, 1120, 'ICMS - Antecipação Especial'), (2, 1325, 'ICMS - Substituição Tributária Interna'),
           (3, 1341, 'ICMS - Diferencial de Alíquota'), (4, 1406, 'ICMS - Importação');

    UPDATE korva_mat.natureza_operacao SET operacao_st_dief = '1' WHERE codigo_natureza_operacao IN ('2403', '5401');
    UPDATE korva_mat.natureza_operacao SET operacao_st_dief = '3' WHERE codigo_natureza_operacao = '5101';
END
$$;
