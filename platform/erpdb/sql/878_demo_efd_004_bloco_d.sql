-- The demo's data for block D of EFD layout 004, which reads the notes, their items, tax rows and freight
-- bills and chooses them by their categories' record flags.
--   Every year: the categories of the transport models write D100 to D190, those of the communication
--   models D500 to D590, every other category none of them (the flags default to 1).
--   2009 to 2011 (the years of layouts 002 to 004), company 1's January:
--     k 1  a CT-e (model 57) of freight the company sells, with its service item and freight bill (its key);
--     k 2  a cancelled CT-e;
--     k 3  a road freight bill (model 08) without service items, its ICMS in its tax rows, with the freight
--          bill that names sender, recipient and the carried sale;
--     k 4  a transport invoice (model 07) of freight on purchases, two entry items (up to 2010 two equal ones);
--     k 5  a road freight bill on purchases without entry items, of a category that writes no D110;
--     k 6  a telephone bill (model 22) with its item and complementary text;
--     k 7  a communication bill (model 21) without items.
-- Every document has its invoice and, but k 7, its invoice items, which the books read with the same ICMS.
-- korva_demo.gera() calls korva_demo.gera_efd_004_bloco_d() after every other document, so that the
-- identifiers and numbers of the newer years' files stay as they are.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_004_bloco_d() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
    v_numero numeric;
    v_carregada numeric;
BEGIN
    UPDATE korva_ven.categoria_pedido c
       SET efd_registrod100 = x.d100, efd_registrod110 = x.d100, efd_registrod120 = x.d100,
           efd_registrod130 = x.d100, efd_registrod160 = x.d100, efd_registrod162 = x.d100,
           efd_registrod190 = x.d100, efd_registrod500 = x.d500, efd_registrod510 = x.d500,
           efd_registrod590 = x.d500
      FROM (SELECT g.sequencial_categoria_pedido,
                   CASE WHEN m.registro_efd = 'D100' THEN 1 ELSE 0 END AS d100,
                   CASE WHEN m.registro_efd = 'D500' THEN 1 ELSE 0 END AS d500
              FROM korva_ven.categoria_pedido g
              LEFT JOIN korva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = g.id_modelo_documento_efd) x
     WHERE x.sequencial_categoria_pedido = c.sequencial_categoria_pedido;
    INSERT INTO korva_mat.natureza_operacao (codigo_natureza_operacao, nome)
    VALUES ('1352', 'Aquisição de serviço de transporte por estabelecimento industrial')
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd)
    VALUES (856, 'Frete sobre compras em nota fiscal de serviço de transporte', 7),
           (857, 'Frete sobre compras em conhecimento rodoviário', 8),
           (858, 'Serviço de comunicação', 13)
    ON CONFLICT (sequencial_categoria_entrada) DO NOTHING;
    -- They are not of block C's models: none of block C's records (their flags default to 1 too).
    UPDATE korva_mat.categoria_nota_entrada
       SET efd_registroc100 = 0, efd_registroc110 = 0, efd_registroc190 = 0, efd_registroc500 = 0,
           efd_registroc590 = 0
     WHERE sequencial_categoria_entrada IN (856, 857, 858);
    UPDATE korva_mat.categoria_nota_entrada c
       SET efd_registrod100 = x.d100, efd_registrod110 = CASE WHEN c.sequencial_categoria_entrada = 857 THEN 0 ELSE x.d100 END,
           efd_registrod190 = x.d100, efd_registrod500 = x.d500, efd_registrod590 = x.d500
      FROM (SELECT g.sequencial_categoria_entrada,
                   CASE WHEN m.registro_efd = 'D100' THEN 1 ELSE 0 END AS d100,
                   CASE WHEN m.registro_efd = 'D500' THEN 1 ELSE 0 END AS d500
              FROM korva_mat.categoria_nota_entrada g
              LEFT JOIN korva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = g.id_modelo_documento_efd) x
     WHERE x.sequencial_categoria_entrada = c.sequencial_categoria_entrada;
    IF korva_demo.ano() NOT BETWEEN 2009 AND 2011 THEN
        RETURN;
    END IF;

    SELECT u.nota, u.item INTO v_nota, v_item FROM korva_demo.ultimo_documento() u;
    SELECT COALESCE(max(numero_documento), 0) INTO v_numero
      FROM korva_nfe.nota_fiscal WHERE codigo_empresa = 1 AND tipo_documento = 1 AND serie = '1';

    -- k, operation (1 exit, 0 entry), category, customer or supplier entity, day, total, CFOP, rate, situation,
    -- invoice items (0 none).
    CREATE TEMP TABLE demo_efd_004_d AS
    SELECT x.k, v_nota + x.k AS id_nota_fiscal, x.operacao, x.categoria, x.entidade, x.fornecedor,
           korva_demo.data(1, x.dia) AS emissao, x.total, x.cfop, x.aliquota, x.situacao, x.itens,
           round(x.total * x.aliquota / 100, 2) AS icms,
           CASE WHEN x.operacao = 1 THEN v_numero + x.k ELSE 7000 + x.k END AS numero
      FROM (VALUES (1, 1, 11, 12, NULL, 14, 640.00, '5353', 18.0, 'A', 1),
                   (2, 1, 11, 13, NULL, 15, 300.00, '6353', 12.0, 'C', 1),
                   (3, 1, 12, 13, NULL, 17, 900.00, '6353', 12.0, 'A', 1),
                   (4, 0, 856, NULL, 1, 18, 500.00, '1352', 12.0, 'A', 2),
                   (5, 0, 857, NULL, 2, 19, 150.00, '1352', 7.0, 'A', 1),
                   (6, 0, 11, NULL, 61, 20, 210.50, '1303', 25.0, 'A', 1),
                   (7, 0, 858, NULL, 61, 21, 80.00, '1303', 0.0, 'A', 0))
           AS x (k, operacao, categoria, entidade, fornecedor, dia, total, cfop, aliquota, situacao, itens);

    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms, base_calculo_icms_st,
            valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro, total_produtos,
            forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest, tipo_dest,
            cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest, inf_complementares)
    SELECT d.id_nota_fiscal, 1, d.operacao, d.categoria, 1 - d.operacao, e.id_entidade, d.situacao, 1,
           CASE WHEN d.k >= 6 THEN 'U' ELSE '1' END, d.numero, d.emissao, d.emissao, 'P', d.total, 0, 0,
           CASE WHEN d.aliquota > 0 THEN d.total ELSE 0 END, d.icms, 0, 0, 0, 0, 0, 0, 0, d.total, 1, 9, 1, e.uf,
           e.rg_inscricao, e.tipo_entidade, e.cpf_cnpj, e.codigo_pais, c.codigo_municipio_ibge,
           CASE WHEN d.k = 6 THEN concat('Conta de telefonia fixa de janeiro de ', korva_demo.ano()) END
      FROM demo_efd_004_d d
      LEFT JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = d.fornecedor
      JOIN korva_ven.entidade e ON e.id_entidade = COALESCE(d.entidade, f.id_entidade)
      JOIN korva_fin.cep p ON p.cep = e.cep
      JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade;

    -- The invoice items: k 4's two (300 and 200; up to 2010 two equal items of one material, 250 each, which
    -- the analytic line of layouts 003 and 002 sums), every other document's one.
    CREATE TEMP TABLE demo_efd_004_i AS
    SELECT d.*, v_item + d.k * 10 + i.n AS id_item_nota, i.n,
           CASE WHEN d.itens = 2 AND korva_demo.ano() <= 2010 THEN 1 ELSE i.n END AS material,
           CASE WHEN d.itens = 2 AND korva_demo.ano() <= 2010 THEN 250.00
                WHEN d.itens = 2 THEN CASE i.n WHEN 1 THEN 300.00 ELSE 200.00 END
                ELSE d.total END AS valor
      FROM demo_efd_004_d d
     CROSS JOIN LATERAL generate_series(1, d.itens) AS i (n);
    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, base_calculo_st, aliquota_icms_st,
            valor_icms_st, cst_ipi, base_calculo_ipi, aliquota_ipi, valor_ipi_item, valor_ipi_isentas,
            valor_ipi_outras, incide_ipi, cst_pis, cst_cofins, conferido)
    SELECT i.id_item_nota, i.id_nota_fiscal, i.n, CASE WHEN i.k = 4 THEN 'M' || i.material END,
           CASE WHEN i.k = 4 THEN i.material END,
           CASE WHEN i.k = 6 THEN 'Serviço de telefonia fixa' ELSE 'Frete de mercadorias' END, 1, 'UN', i.valor,
           i.valor, 0, 0, 0, 0, i.cfop, '000', i.aliquota, i.valor, round(i.valor * i.aliquota / 100, 2), 0, 0, 0,
           0, 0, 0, CASE WHEN i.k = 6 THEN '49' ELSE '53' END, 0, 0, 0, 0, 0, 0, '08', '08', 0
      FROM demo_efd_004_i i;

    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida, serie,
            situacao, data_emissao, data_saida, valor_total, desconto_valor, tipo_frete, id_nota_fiscal,
            total_produtos, origem)
    SELECT d.id_nota_fiscal, 1, d.entidade, d.categoria, d.numero, '1', CASE WHEN d.situacao = 'C' THEN 'C' ELSE 'N' END,
           d.emissao, d.emissao, d.total, 0, 1, d.id_nota_fiscal, d.total, 'P'
      FROM demo_efd_004_d d
     WHERE d.operacao = 1;
    INSERT INTO korva_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, sequencial_categoria_entrada, nota_entrada,
            serie, especie, origem, situacao, data_emissao, data_entrada, data_livro, valor_total, descontos,
            tipo_frete, id_nota_fiscal, uf)
    SELECT d.id_nota_fiscal, 1, d.fornecedor, d.categoria, d.numero, CASE WHEN d.k >= 6 THEN 'U' ELSE '1' END,
           CASE WHEN d.k >= 6 THEN 'NFST' ELSE 'CTR' END, 'FE', 'N', d.emissao, d.emissao + 1, d.emissao + 1,
           d.total, 0, 9, d.id_nota_fiscal, 'SP'
      FROM demo_efd_004_d d
     WHERE d.operacao = 0;

    -- The CT-e's service item; k 4's entry items, each with its own invoice item.
    INSERT INTO korva_mat.item_nota_servico
           (sequencial_item_nota_servico, sequencial_nota_saida, id_item_nota, valor_total, situacao_tributaria_icms,
            codigo_natureza_operacao, aliquota_icms_nfe, base_calculo_icms, valor_icms_nfe, quantidade,
            valor_unitario, codigo_unidade_medida)
    SELECT i.id_item_nota, i.id_nota_fiscal, i.id_item_nota, i.valor, '000', i.cfop, i.aliquota, i.valor,
           round(i.valor * i.aliquota / 100, 2), 1, i.valor, 'UN'
      FROM demo_efd_004_i i
     WHERE i.k IN (1, 2);
    INSERT INTO korva_mat.item_entrada
           (sequencial_item_entrada, sequencial_nota_entrada, id_item_nota, codigo_material, valor_total,
            base_calculo_icms, valor_icms_nfe, aliquota_icms_nfe, situacao_tributaria_icms, codigo_natureza_operacao)
    SELECT i.id_item_nota, i.id_nota_fiscal, i.id_item_nota, i.material, i.valor, i.valor, round(i.valor * i.aliquota / 100, 2),
           i.aliquota, '000', i.cfop
      FROM demo_efd_004_i i
     WHERE i.k = 4;

    -- The notes' ICMS tax rows (taxed, kind 1).
    INSERT INTO korva_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                            codigo_natureza_operacao, aliquota, base_calculo, imposto_debitado)
    SELECT d.id_nota_fiscal, 1, 1, d.cfop, d.aliquota, d.total, d.icms
      FROM demo_efd_004_d d
     WHERE d.operacao = 1;
    INSERT INTO korva_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
                                              codigo_natureza_operacao, aliquota, base_calculo, imposto_creditado)
    SELECT d.id_nota_fiscal, 1, 1, d.cfop, d.aliquota, CASE WHEN d.aliquota > 0 THEN d.total ELSE 0 END, d.icms
      FROM demo_efd_004_d d
     WHERE d.operacao = 0;

    -- The CT-e's freight bill (its key), and the road freight bill of the month's first sale of company 1 from
    -- the company's city to the customer's.
    SELECT min(s.sequencial_nota_saida) INTO v_carregada
      FROM korva_mat.nota_saida s
     WHERE s.codigo_empresa = 1 AND s.data_emissao BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31)
       AND s.situacao = 'N' AND s.sequencial_categoria_pedido = 1;
    INSERT INTO korva_pec.frete_ctrc
           (id_frete_ctrc, sequencial_nota_saida_frete, sequencial_nota_saida, codigo_empresa, serie, numero_ctrc,
            data_emissao, placa, uf_placa, id_cidade_coleta, id_cidade_entrega, quempaga, valor_total, valor_sec_cat,
            valor_despesas, valor_pedagio, valor_outros, id_entidade_remetente, id_entidade_destinatario)
    SELECT nextval('korva_pec.sq_frete_ctrc'), d.id_nota_fiscal, CASE WHEN d.k = 3 THEN v_carregada END, 1, '1',
           d.numero, d.emissao, 'KRV2B34', 'SP', 1, 4, CASE WHEN d.k = 3 THEN '1' ELSE '0' END, d.total,
           CASE WHEN d.k = 3 THEN 15.00 ELSE 0 END, 0, CASE WHEN d.k = 3 THEN 32.60 ELSE 0 END, 0, 1, d.entidade
      FROM demo_efd_004_d d
     WHERE d.k IN (1, 3)
     ORDER BY d.k;
    DROP TABLE demo_efd_004_i;
    DROP TABLE demo_efd_004_d;
END
$$;
