-- KORVA_DEMO, the companies of the state declarations: beside the São Paulo pair (companies 1 and 2, company 2
-- a branch of company 1) one company each in Mato Grosso do Sul (21, Nova GIA on the older layout), Mato
-- Grosso (22, Nova GIA 0210), Santa Catarina (23, DIME), Bahia (24, DMA, an 8-digit registration) and Pará
-- (25, DIEF); cities with their IBGE and GIA codes; partners in those states; for every company the
-- exercise configuration of the year with accountant and office, January to March documents from the
-- demo's document generators at the company's state rates, and its three open periods. Company 1 also
-- gets two export sales (orders, containers, invoices with RE, SD and bill-of-lading data) and CT-e for
-- some of its exits whose freight it pays.
--
-- korva_demo.gera() calls korva_demo.gera_estados() after the São Paulo pair's documents, so that those stay
-- as they are; korva_demo.limpa() calls korva_demo.limpa_estados() first. Functions are PL/pgSQL: this file
-- is applied before the demo's base functions it calls.

CREATE SCHEMA IF NOT EXISTS korva_demo;

-- The demo companies: state, city, legal name, the first 12 digits of the CNPJ (null: the pair's), the
-- number the state registration is made from, the preferred Nova GIA layout, the phone's area code, the
-- CNAE, and the partners of the company's own state (a supplier, a customer).
CREATE OR REPLACE FUNCTION korva_demo.empresas()
    RETURNS TABLE (codigo_empresa numeric, uf varchar, id_cidade numeric, razao_social varchar,
                   cnpj_base varchar, numero_ie bigint, versao_pref varchar, ddd varchar, cnae varchar,
                   fornecedor_local integer, cliente_local integer)
    LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    RETURN QUERY
    SELECT CAST(c AS numeric), CAST(u AS varchar), CAST(ci AS numeric), CAST(r AS varchar), CAST(b AS varchar),
           CAST(ie AS bigint), CAST(v AS varchar), CAST(d AS varchar), CAST(n AS varchar), f, cl
      FROM (VALUES (1, 'SP', 1, NULL, NULL, NULL, '0210', '11', '1092900', NULL, NULL),
                   (2, 'SP', 1, NULL, NULL, NULL, '0210', '11', '1092900', NULL, NULL),
                   (21, 'MS', 14, 'Korva Alimentos do Pantanal Ltda', '317245860001', 4418827, '0200', '67',
                    '1011201', 25, 26),
                   (22, 'MT', 15, 'Korva Grãos do Cerrado Ltda', '328871350001', 1331024, '0210', '65',
                    '1041400', 27, 28),
                   (23, 'SC', 10, 'Korva Laticínios Catarinense Ltda', '339120470001', 25530318, '0210', '47',
                    '1052000', 7, 16),
                   (24, 'BA', 16, 'Korva Cacau da Bahia Ltda', '341588920001', 61230, '0210', '71',
                    '1093701', 29, 30),
                   (25, 'PA', 17, 'Korva Castanhas do Pará Ltda', '356031780001', 217604, '0210', '91',
                    '1099699', 31, 32)) AS e (c, u, ci, r, b, ie, v, d, n, f, cl);
END
$$;

-- Removes what korva_demo.gera_estados() makes, and every document and period of the demo companies.
CREATE OR REPLACE FUNCTION korva_demo.limpa_estados() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_ven.container
     WHERE id_invoice IN (SELECT id_invoice FROM korva_ven.invoice
                           WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas()));
    DELETE FROM korva_ven.invoice WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_ven.ordem_venda WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_fis.apuracao_icms WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_mat.nota_entrada WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_mat.nota_saida WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_nfe.nota_fiscal WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_ven.pedido WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_mat.natureza_operacao WHERE codigo_natureza_operacao IN ('2403', '7101');
    DELETE FROM korva_fis.pais WHERE id_pais < 1000;
    DELETE FROM korva_fis.configuracao_exercicio
     WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_fis.filial WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas());
    DELETE FROM korva_fis.empresa
     WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas() WHERE cnpj_base IS NOT NULL);
END
$$;

-- The export customers (34, 35) and the suppliers and customers among the partners of the other states.
CREATE OR REPLACE FUNCTION korva_demo.gera_entidades_estados() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO korva_ven.entidade
           (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, endereco, numero,
            codigo_pais)
    VALUES (34, 34, 'Global Foods Trading LLC', NULL, 'ISENTO', 'E', 'EX', 'Harbor Street', '100', '02496'),
           (35, 35, 'Shanghai Biscuit Import Co Ltd', NULL, 'ISENTO', 'E', 'EX', 'Nanjing Road', '200', '01600');

    INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, uf, cep, situacao)
    SELECT id_entidade, id_entidade, nome, cpf_cnpj, uf, cep, 'A'
      FROM korva_ven.entidade WHERE id_entidade IN (25, 27, 29, 31);
    INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade, razao_social, uf, cep, situacao)
    SELECT id_entidade, id_entidade, nome, uf, cep, 'A'
      FROM korva_ven.entidade WHERE id_entidade IN (26, 28, 30, 32, 33, 34, 35);
END
$$;

-- Companies 21 to 25 with their parameters and grants, the branch row of the São Paulo pair, and the demo
-- year's exercise configuration of every demo company: its accountant (of the company's state) and the demo's
-- accounting office (entity 23).
CREATE OR REPLACE FUNCTION korva_demo.gera_empresas_estados() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO korva_fis.empresa
           (codigo_empresa, razao_social, nome_fantasia, cgc, tipo_pessoa, uf, cidade, endereco, numero, bairro,
            cep, fone, e_mail, inscricao_estadual, inscricao_municipal, cnae, tipo_contribuinte,
            escrita_contabil_regular, versao_pref, perfil_efd, gera_bloco_1010_efd_fiscal, gera_bloco_1400,
            gerar_registro_c197, cons_dif_aliquota_c197, gerar_registro_d197, cons_dif_aliquota_d197)
    SELECT d.codigo_empresa, d.razao_social, 'Korva ' || d.uf, korva_demo.cnpj(d.cnpj_base), 'J', d.uf, c.descricao,
           'Avenida Central', CAST(100 * d.codigo_empresa AS varchar), 'Centro', p.cep,
           concat(d.ddd, '3000', lpad(CAST(d.codigo_empresa AS text), 4, '0')),
           'fiscal.' || lower(d.uf) || '@demo.korva.example', korva_demo.inscricao_estadual(d.uf, d.numero_ie),
           CAST(1000000 + d.codigo_empresa AS varchar), d.cnae, 1, 1, d.versao_pref, 'A', 0, 0, 1, 'I', 0, 'I'
      FROM korva_demo.empresas() d
      JOIN korva_fin.cidade c ON c.id_cidade = d.id_cidade
      JOIN korva_fin.cep p ON p.codigo_cidade = c.id_cidade
     WHERE d.cnpj_base IS NOT NULL;

    INSERT INTO korva_ven.parametros (codigo_empresa, serie, gerar_contribuicao_fundeinfra)
    SELECT codigo_empresa, CAST(codigo_empresa AS varchar), 0 FROM korva_demo.empresas() WHERE cnpj_base IS NOT NULL;
    INSERT INTO korva_fis.parametro_livros (codigo_empresa, codigo_receita_difal, id_tabela_obrigacao_difal)
    SELECT codigo_empresa, '100102', 4 FROM korva_demo.empresas() WHERE cnpj_base IS NOT NULL;
    INSERT INTO acesso.usuario_empresa (usuario, codigo_empresa)
    SELECT session_user, codigo_empresa FROM korva_demo.empresas() WHERE cnpj_base IS NOT NULL
    ON CONFLICT DO NOTHING;

    INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, codigo_filial, id_filial, ativo)
    VALUES (1, 2, 0, 1, 1, 1);

    INSERT INTO korva_fis.configuracao_exercicio
           (codigo_empresa, data_inicio, data_final, contador_nome, contador_cpf, contador_crc, contador_fone,
            contador_email, contador_uf, cnpj_escritorio_contabil, cep_escritorio_contabil, end_escritorio_contabil,
            num_escritorio_contabil, compl_escritorio_contabil, bairro_escritorio_contabil, fone_escritorio_contabil,
            fax_escritorio_contabil, email_escritorio_contabil)
    SELECT d.codigo_empresa, korva_demo.data(1, 1), korva_demo.data(12, 31),
           CASE WHEN d.uf = 'SP' THEN 'Contadora Demonstração' ELSE 'Contador Demonstração ' || d.uf END,
           CASE WHEN d.uf = 'SP' THEN korva_demo.cpf('284615739')
                ELSE korva_demo.cpf(lpad(CAST(300000000 + d.codigo_empresa * 1234567 AS text), 9, '0')) END,
           CASE WHEN d.uf = 'SP' THEN '1SP123456/O-8'
                ELSE concat('1', d.uf, lpad(CAST(10000 + d.codigo_empresa * 271 AS text), 6, '0'), '/O-',
                            d.codigo_empresa % 10) END,
           concat(d.ddd, '3200', lpad(CAST(d.codigo_empresa AS text), 4, '0')),
           'contador.' || lower(d.uf) || '@demo.korva.example', d.uf,
           o.cpf_cnpj, o.cep, o.endereco, o.numero, 'Sala 12', o.bairro, o.fone, NULL, 'escritorio@demo.korva.example'
      FROM korva_demo.empresas() d
      JOIN korva_ven.entidade o ON o.id_entidade = 23;
END
$$;

-- Company 1's export sales: two orders to foreign customers, each shipped under one invoice (RE, SD and bill
-- of lading in its month) whose containers carry a finished order; the exit note of each order, CFOP 7101,
-- without ICMS. The exit category is the export one (Sintegra record 85).
CREATE OR REPLACE FUNCTION korva_demo.gera_exportacoes() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
    v_numero numeric := (SELECT max(numero_documento) FROM korva_nfe.nota_fiscal
                          WHERE codigo_empresa = 1 AND tipo_documento = 1 AND serie = '1');
BEGIN
    SELECT nota, item INTO v_nota, v_item FROM korva_demo.ultimo_documento();
    INSERT INTO korva_fis.pais (id_pais, descricao, codigo_siscomex, codigo_bacen, codigo_pais)
    VALUES (1, 'Estados Unidos', '249', '02496', '02496'), (2, 'China', '160', '01600', '01600');
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao, registro_85, registro_86)
    VALUES (4, 'Exportação direta', 19, 'VEN', 'exp', 1, 1);

    CREATE TEMP TABLE demo_exportacao AS
    SELECT x.k, v_nota + x.k AS id_nota_fiscal, v_item + x.k AS id_item_nota, v_numero + x.k AS numero,
           x.cliente, x.pais, x.emissao, x.produto, x.quantidade, mt.nome, mt.ncm, mt.unidade,
           round(x.quantidade * mt.preco, 2) AS total
      FROM (VALUES (1, 34, 1, korva_demo.data(2, 10), 9, 800),
                   (2, 35, 2, korva_demo.data(3, 15), 12, 500)) AS x (k, cliente, pais, emissao, produto, quantidade)
      JOIN korva_demo.materiais() mt ON mt.codigo_material = x.produto;

    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms, base_calculo_icms_st,
            valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro, total_produtos,
            forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest, tipo_dest,
            cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest)
    SELECT x.id_nota_fiscal, 1, 1, 4, 0, x.cliente, 'A', 1, '1', x.numero, k.chave, x.emissao, x.emissao, 'P',
           x.total, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, x.total, 1, 0, 1, 'EX', 'ISENTO', 'E', NULL, e.codigo_pais,
           9999999
      FROM demo_exportacao x
      JOIN korva_ven.entidade e ON e.id_entidade = x.cliente
      JOIN korva_fis.empresa emp ON emp.codigo_empresa = 1
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, x.emissao, emp.cgc, '1', x.numero, x.id_nota_fiscal) k;

    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, cst_ipi, base_calculo_ipi,
            aliquota_ipi, valor_ipi_item, valor_ipi_isentas, valor_ipi_outras, incide_ipi, cst_pis, cst_cofins,
            conferido)
    SELECT x.id_item_nota, x.id_nota_fiscal, 1, 'P' || lpad(CAST(x.produto AS text), 3, '0'), x.produto, x.nome,
           x.ncm, x.quantidade, x.unidade, round(x.total / x.quantidade, 6), x.total, 0, 0, 0, 0, '7101', '041', 0,
           0, 0, 0, x.total, 0, '53', 0, 0, 0, x.total, 0, 0, '08', '08', 0
      FROM demo_exportacao x;

    INSERT INTO korva_ven.ordem_venda (id_ordem_venda, codigo_empresa, codigo_cliente, codigo_moeda, pais_destino,
                                       data_ordem)
    SELECT x.k, 1, x.cliente, 'USD', x.pais, x.emissao - 20 FROM demo_exportacao x;
    INSERT INTO korva_ven.pedido (sequencial_pedido, codigo_empresa, situacao)
    SELECT x.k, 1, 'F' FROM demo_exportacao x;
    INSERT INTO korva_ven.invoice
           (id_invoice, id_ordem_venda, codigo_empresa, numero_invoice, numero_re, numero_sd, data_sd,
            data_aprovacao_documento, numero_bl, data_bl, data_averbacao_sd, tipo_declaracao_exp,
            numero_declaracao_exp, data_declaracao_exp)
    SELECT x.k, x.k, 1, concat('INV-', korva_demo.ano(), '-') || lpad(CAST(x.k AS text), 3, '0'), to_char(korva_demo.data(1, 1), 'YY') || lpad(CAST(41700 + x.k AS text), 10, '0'),
           '2' || to_char(korva_demo.data(1, 1), 'YY') || '0' || lpad(CAST(51200 + x.k AS text), 8, '0'), x.emissao + 1, x.emissao + 2,
           'BL' || lpad(CAST(880000 + x.k AS text), 8, '0'), x.emissao + 4, x.emissao + 6, '1',
           -- The declaration number of 2017 and earlier has 11 digits, 12 from 2018 on.
           '2' || to_char(korva_demo.data(1, 1), 'YY') || CASE WHEN korva_demo.ano() <= 2017 THEN '' ELSE '0' END
               || lpad(CAST(51200 + x.k AS text), 8, '0'), x.emissao + 1
      FROM demo_exportacao x;
    -- The first sale goes in two containers, the second in one.
    INSERT INTO korva_ven.container (id_container, id_invoice, sequencial_pedido, numero_container, situacao,
                                     numero_re)
    SELECT row_number() OVER (ORDER BY x.k, c), x.k, x.k, concat('KORU', 400000 + 10 * x.k + c), 'A',
           to_char(korva_demo.data(1, 1), 'YY') || lpad(CAST(41700 + x.k AS text), 10, '0')
      FROM demo_exportacao x
     CROSS JOIN LATERAL generate_series(1, 3 - x.k) c;

    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida, serie,
            situacao, data_emissao, data_saida, valor_total, desconto_valor, tipo_frete, id_nota_fiscal,
            total_produtos, origem, sequencial_pedido)
    SELECT x.id_nota_fiscal, 1, x.cliente, 4, x.numero, '1', 'N', x.emissao, x.emissao, x.total, 0, 0,
           x.id_nota_fiscal, x.total, 'P', x.k
      FROM demo_exportacao x;
    INSERT INTO korva_ven.item_saida_produto
           (sequencial_item_saida, sequencial_nota_saida, sequencial_produto, id_item_nota, quantidade,
            valor_unitario, valor_ipi, aliquota_icms, valor_icms_nfe)
    SELECT x.id_item_nota, x.id_nota_fiscal, x.produto, x.id_item_nota, x.quantidade, round(x.total / x.quantidade, 6),
           0, 0, 0
      FROM demo_exportacao x;
    DROP TABLE demo_exportacao;
END
$$;

-- CT-e of the carrier (entity 24) for the authorised exits of company 1 whose freight the company pays
-- (TIPO_FRETE 0), one exit in three: from the company's city to the customer's, 3% of the invoice.
CREATE OR REPLACE FUNCTION korva_demo.gera_cte() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO korva_fis.cte (id_cte, sequencial_nota_saida, chave_acesso, id_cidade_inicio_prestacao,
                               id_cidade_fim_prestacao, situacao, valor_total)
    SELECT row_number() OVER (ORDER BY n.sequencial_nota_saida), n.sequencial_nota_saida, k.chave, 1,
           p.codigo_cidade, 'A', round(n.valor_total * 0.03, 2)
      FROM korva_mat.nota_saida n
      JOIN korva_ven.entidade e ON e.id_entidade = n.codigo_cliente
      JOIN korva_fin.cep p ON p.cep = e.cep
      JOIN korva_ven.entidade t ON t.id_entidade = 24
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, n.data_emissao, t.cpf_cnpj, '1', n.nota_saida,
                                                n.sequencial_nota_saida, '57') k
     WHERE n.codigo_empresa = 1 AND n.situacao = 'N' AND n.tipo_frete = 0 AND n.sequencial_categoria_pedido <> 4
       AND n.sequencial_nota_saida % 3 = 0;
END
$$;

-- Everything above, after the São Paulo pair's documents: companies of other states get LEAST(p_itens_por_mes,
-- 60) invoice items a month each, so a large demo stays the São Paulo pair's.
CREATE OR REPLACE FUNCTION korva_demo.gera_estados(p_itens_por_mes integer) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    e record;
    v_itens integer := LEAST(p_itens_por_mes, 60);
BEGIN
    -- Purchases under ICMS-ST from another state, and exports.
    INSERT INTO korva_mat.natureza_operacao (codigo_natureza_operacao, nome)
    VALUES ('2403', 'Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária'),
           ('7101', 'Venda de produção do estabelecimento');
    -- The demo's own GIA city codes (the IBGE code without its state prefix and check digit), not the
    -- states' tables.
    UPDATE korva_fin.cidade
       SET codigo_gia = CAST(substr(CAST(codigo_municipio_ibge AS text), 3, 4) AS numeric)
     WHERE id_cidade < 1000;
    PERFORM korva_demo.gera_entidades_estados();
    PERFORM korva_demo.gera_empresas_estados();
    PERFORM korva_demo.gera_exportacoes();
    PERFORM korva_demo.gera_cte();
    FOR e IN SELECT * FROM korva_demo.empresas() WHERE cnpj_base IS NOT NULL ORDER BY codigo_empresa LOOP
        PERFORM korva_demo.gera_notas_entrada(v_itens, ARRAY[e.codigo_empresa],
                                              ARRAY[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, e.fornecedor_local]);
        PERFORM korva_demo.gera_notas_saida(v_itens, ARRAY[e.codigo_empresa],
                                            ARRAY[11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, e.cliente_local]
                                            || CASE WHEN e.uf = 'BA' THEN ARRAY[33] ELSE CAST(ARRAY[] AS integer[]) END);
        PERFORM korva_demo.gera_periodos(e.codigo_empresa);
    END LOOP;
END
$$;
