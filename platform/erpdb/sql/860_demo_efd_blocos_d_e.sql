-- The demo's data for blocks D and E of the EFD ICMS/IPI file, all of company 1's March (period 3), so
-- that the earlier months stay as the other files' tests know them:
--   two CT-e (model 57) of freight the company sells: one to Rio de Janeiro with its KORVA_FIS.CTE, the
--   interstate DIFAL and two book observations, one cancelled;
--   a road freight bill (model 08) whose KORVA_PEC.FRETE_CTRC names sender, receiver and the carried sale;
--   a telephone bill (model 22) from a telecom operator, with an observation;
--   a sale under ICMS-ST to Rio de Janeiro, so that the ST assessment has a second state.
-- The typed adjustment entries with their EFD codes, additional information and documents are January's
-- (480_demo_ajustes.sql).
-- korva_demo.gera() calls korva_demo.gera_efd_blocos_d_e() after the other documents; korva_demo.limpa() calls
-- korva_demo.limpa_efd_blocos_d_e() before it deletes the notes the freight bill refers to.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_blocos_d_e() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_pec.frete_ctrc WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_fis.observacao_livro o
     WHERE o.id_nota_fiscal IN (SELECT n.id_nota_fiscal FROM korva_nfe.nota_fiscal n WHERE n.codigo_empresa IN (1, 2));
    DELETE FROM korva_fis.classificacao_item_nfe WHERE id_classificacao_item_nfe < 1000;
END
$$;

-- The month's transport and communication documents (see the heading): CT-e, road freight bill, telephone
-- bill and ST sale of the month p_mes.
CREATE OR REPLACE FUNCTION korva_demo.gera_documentos_d(p_mes integer) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
    v_numero numeric := (SELECT max(numero_documento) FROM korva_nfe.nota_fiscal
                          WHERE codigo_empresa = 1 AND tipo_documento = 1 AND serie = '1');
    v_carregada numeric;
    -- The operator's bill number of the month (March's 8803120).
    v_telefone numeric := 8803120 + (p_mes - 3) * 10;
BEGIN
    SELECT nota, item INTO v_nota, v_item FROM korva_demo.ultimo_documento();

    -- The documents: k, kind, customer or supplier, number, issue date, total, CFOP, rate, situation.
    CREATE TEMP TABLE demo_efd_d AS
    SELECT x.k, v_nota + x.k AS id_nota_fiscal, v_item + x.k AS id_item_nota, v_numero + x.k AS numero, x.tipo,
           x.entidade, x.emissao, x.total, x.cfop, x.aliquota, x.situacao, x.categoria,
           round(x.total * x.aliquota / 100, 2) AS icms
      FROM (VALUES (1, 'CTE', 13, korva_demo.data(p_mes, 6), 1250.00, '6353', 12.0, 'A', 11),
                   (2, 'CTE', 12, korva_demo.data(p_mes, 8), 480.00, '5353', 18.0, 'C', 11),
                   (3, 'CTRC', 12, korva_demo.data(p_mes, 9), 860.00, '5353', 18.0, 'A', 12),
                   (4, 'TELECOM', 61, korva_demo.data(p_mes, 10), 389.90, '1303', 18.0, 'A', 11),
                   (5, 'ST', 13, korva_demo.data(p_mes, 13), 420.00, '6401', 12.0, 'A', 13))
           AS x (k, tipo, entidade, emissao, total, cfop, aliquota, situacao, categoria);

    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms, base_calculo_icms_st,
            valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro, total_produtos,
            forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest, tipo_dest,
            cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest, inf_complementares, quantidade_volumes,
            peso_bruto, peso_liquido)
    SELECT d.id_nota_fiscal, 1, CASE WHEN d.tipo = 'TELECOM' THEN 0 ELSE 1 END, d.categoria,
           CASE WHEN d.tipo = 'TELECOM' THEN 1 ELSE 0 END, d.entidade, d.situacao, 1,
           CASE WHEN d.tipo = 'TELECOM' THEN 'U' ELSE '1' END,
           CASE WHEN d.tipo = 'TELECOM' THEN v_telefone ELSE d.numero END,
           k.chave, d.emissao, d.emissao, 'P',
           d.total + CASE WHEN d.tipo = 'ST' THEN 37.80 ELSE 0 END, 0, 0, d.total, d.icms,
           CASE WHEN d.tipo = 'ST' THEN 420.00 * 1.7 ELSE 0 END, CASE WHEN d.tipo = 'ST' THEN 37.80 ELSE 0 END,
           0, 0, 0, 0, 0, d.total, 1, CASE WHEN d.tipo = 'CTRC' THEN 0 ELSE 1 END, 1, e.uf, e.rg_inscricao,
           e.tipo_entidade, e.cpf_cnpj, e.codigo_pais, c.codigo_municipio_ibge,
           CASE d.tipo WHEN 'TELECOM' THEN concat('Conta de telefonia fixa e dados de ', korva_demo.nome_mes(p_mes), ' de ', korva_demo.ano())
                       WHEN 'CTE' THEN 'Frete de mercadoria própria' END,
           CASE WHEN d.tipo = 'ST' THEN 10 END, CASE WHEN d.tipo = 'ST' THEN 21.5 END,
           CASE WHEN d.tipo = 'ST' THEN 20.0 END
      FROM demo_efd_d d
      JOIN korva_ven.entidade e ON e.id_entidade = d.entidade
      JOIN korva_fin.cep p ON p.cep = e.cep
      JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade
      JOIN korva_fis.empresa emp ON emp.codigo_empresa = 1
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, d.emissao, CASE WHEN d.tipo = 'TELECOM' THEN e.cpf_cnpj ELSE emp.cgc END,
                                                CASE WHEN d.tipo = 'TELECOM' THEN '0' ELSE '1' END,
                                                CASE WHEN d.tipo = 'TELECOM' THEN v_telefone ELSE d.numero END,
                                                d.id_nota_fiscal,
                                                CASE d.tipo WHEN 'CTE' THEN '57' WHEN 'CTRC' THEN '08'
                                                            WHEN 'TELECOM' THEN '22' ELSE '55' END) k;

    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, base_calculo_st, aliquota_icms_st,
            valor_icms_st, cst_ipi, base_calculo_ipi, aliquota_ipi, valor_ipi_item, valor_ipi_isentas,
            valor_ipi_outras, incide_ipi, cst_pis, cst_cofins, aliq_icms_interna_uf_destino, valor_fcp_uf_dest,
            valor_icms_uf_dest, valor_icms_uf_remet, conferido)
    SELECT d.id_item_nota, d.id_nota_fiscal, 1, CASE WHEN d.tipo = 'ST' THEN 'P010' END,
           CASE WHEN d.tipo = 'ST' THEN 10 END,
           CASE d.tipo WHEN 'TELECOM' THEN 'Serviço de telefonia e dados' WHEN 'ST' THEN 'Refrigerante de cola 2 l'
                       ELSE 'Frete de mercadorias' END,
           CASE WHEN d.tipo = 'ST' THEN '22021000' END, CASE WHEN d.tipo = 'ST' THEN 10 ELSE 1 END,
           CASE WHEN d.tipo = 'ST' THEN 'FD' ELSE 'UN' END, CASE WHEN d.tipo = 'ST' THEN 42.00 ELSE d.total END,
           d.total, 0, 0, 0, 0, d.cfop, CASE WHEN d.tipo = 'ST' THEN '010' ELSE '000' END, d.aliquota, d.total,
           d.icms, 0, 0, 0, CASE WHEN d.tipo = 'ST' THEN 420.00 * 1.7 ELSE 0 END,
           CASE WHEN d.tipo = 'ST' THEN 18.0 ELSE 0 END, CASE WHEN d.tipo = 'ST' THEN 37.80 ELSE 0 END,
           CASE WHEN d.tipo = 'TELECOM' THEN '49' ELSE '53' END, 0, 0, 0, 0, 0, 0, '08', '08',
           CASE WHEN d.k = 1 THEN 18.0 END, CASE WHEN d.k = 1 THEN 25.00 END, CASE WHEN d.k = 1 THEN 75.00 END,
           CASE WHEN d.k = 1 THEN 0 END, 0
      FROM demo_efd_d d;

    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida, serie,
            situacao, data_emissao, data_saida, valor_total, desconto_valor, tipo_frete, id_nota_fiscal,
            total_produtos, origem, quantidade_volumes, peso_bruto, peso_liquido)
    SELECT d.id_nota_fiscal, 1, d.entidade, d.categoria, d.numero, '1', CASE WHEN d.situacao = 'C' THEN 'C' ELSE 'N' END,
           d.emissao, d.emissao, d.total, 0, 1, d.id_nota_fiscal, d.total, 'P', CASE WHEN d.tipo = 'ST' THEN 10 END,
           CASE WHEN d.tipo = 'ST' THEN 21.5 END, CASE WHEN d.tipo = 'ST' THEN 20.0 END
      FROM demo_efd_d d
     WHERE d.tipo <> 'TELECOM';
    INSERT INTO korva_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, sequencial_categoria_entrada, nota_entrada,
            serie, especie, origem, situacao, data_emissao, data_entrada, valor_total, descontos, tipo_frete,
            id_nota_fiscal, uf)
    SELECT d.id_nota_fiscal, 1, 61, 11, v_telefone, 'U', 'NFST', 'FE', 'N', d.emissao, d.emissao + 2, d.total, 0, 9,
           d.id_nota_fiscal, 'SP'
      FROM demo_efd_d d
     WHERE d.tipo = 'TELECOM';

    -- The first CT-e's service from the company's city to the customer's, and its book observations.
    INSERT INTO korva_fis.cte (id_cte, sequencial_nota_saida, chave_acesso, id_cidade_inicio_prestacao,
                               id_cidade_fim_prestacao, situacao, valor_total)
    SELECT (SELECT COALESCE(max(id_cte), 0) + 1 FROM korva_fis.cte), d.id_nota_fiscal, n.chave_acesso, 1, 5, 'A',
           d.total
      FROM demo_efd_d d
      JOIN korva_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
     WHERE d.k = 1;
    INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao)
    SELECT nextval('korva_fis.sq_observacao_livro'), d.id_nota_fiscal, o.texto
      FROM demo_efd_d d
     CROSS JOIN (VALUES (1, 'Prestação de serviço de transporte interestadual'),
                        (2, 'Diferencial de alíquotas partilhado com a UF de destino')) AS o (n, texto)
     WHERE d.k = 1
     ORDER BY o.n;

    -- The road freight bill of the third document carries the month's first sale of company 1 from Sorocaba
    -- (the supplier's city) to the customer.
    SELECT min(s.sequencial_nota_saida) INTO v_carregada
      FROM korva_mat.nota_saida s
     WHERE s.codigo_empresa = 1 AND s.data_emissao BETWEEN korva_demo.data(p_mes, 1) AND korva_demo.data(p_mes, 31)
       AND s.situacao = 'N' AND s.sequencial_categoria_pedido = 1;
    INSERT INTO korva_pec.frete_ctrc
           (id_frete_ctrc, sequencial_nota_saida_frete, sequencial_nota_saida, codigo_empresa, serie, numero_ctrc,
            data_emissao, placa, uf_placa, id_cidade_coleta, id_cidade_entrega, quempaga, valor_total, valor_sec_cat,
            valor_despesas, valor_pedagio, valor_outros, id_entidade_remetente, id_entidade_destinatario)
    SELECT nextval('korva_pec.sq_frete_ctrc'), d.id_nota_fiscal, v_carregada, 1, '1', d.numero, d.emissao,
           'KRV1A23', 'SP', 1, 4, '0', d.total, 12.50, 0, 28.40, 0, 1, 12
      FROM demo_efd_d d
     WHERE d.k = 3;
    DROP TABLE demo_efd_d;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_blocos_d_e() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO korva_mat.natureza_operacao (codigo_natureza_operacao, nome)
    VALUES ('5353', 'Prestação de serviço de transporte a estabelecimento comercial'),
           ('6353', 'Prestação de serviço de transporte a estabelecimento comercial'),
           ('1303', 'Aquisição de serviço de comunicação por estabelecimento industrial'),
           ('6401', 'Venda de produção do estabelecimento em operação com produto sujeito ao regime de substituição tributária, na condição de contribuinte substituto')
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao)
    VALUES (11, 'Prestação de serviço de transporte (CT-e)', 20, 'VEN', NULL),
           (12, 'Conhecimento de transporte rodoviário', 8, 'VEN', NULL),
           (13, 'Venda de produção com substituição tributária interestadual', 19, 'VEN', NULL)
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd)
    VALUES (11, 'Serviço de telecomunicação', 14)
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_ven.entidade
           (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, cep, endereco, numero,
            bairro, fone, codigo_pais)
    SELECT 61, 61, 'Telefonia Paulista S.A.', korva_demo.cnpj('402187650001'),
           korva_demo.inscricao_estadual('SP', 36640219), 'J', 'SP', p.cep, 'Rua Martiniano de Carvalho', '851',
           'Bela Vista', '1130360000', '01058'
      FROM korva_fin.cep p WHERE p.codigo_cidade = 1;
    INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, uf, cep, situacao)
    SELECT id_entidade, id_entidade, nome, cpf_cnpj, uf, cep, 'A' FROM korva_ven.entidade WHERE id_entidade = 61;

    PERFORM korva_demo.gera_documentos_d(3);

END
$$;
