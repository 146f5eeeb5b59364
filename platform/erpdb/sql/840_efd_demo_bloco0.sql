-- The demo's data for block 0 of the EFD ICMS/IPI file, called from korva_demo.gera_efd(): the suppliers of
-- the entries on their electronic-invoice rows; two January sales
-- of company 1 under ICMS-ST to Rio de Janeiro and Minas Gerais (0015: a valid registration as tax substitute
-- and one the check refuses), with the documents' own and book observations (0450, 0460); the CEST of the
-- products that have one; the fixed assets bought with the demo's asset purchases under the CIAP control
-- with their 48 instalments, one of them a component of another (0300, 0305), the chart of accounts above
-- their category's acquisition account (0500) and the cost objects that use them (0600).

CREATE SCHEMA IF NOT EXISTS korva_demo;

-- The first three assets bought in each of the months p_meses (every month when Null; not cancelled), with the
-- ICMS of the interstate purchase credited in 48 monthly instalments from the month of the purchase; their
-- identifiers follow those of the demo's earlier purchases.
CREATE OR REPLACE FUNCTION korva_demo.gera_bens(p_meses integer[]) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ultimo numeric := (SELECT COALESCE(max(id_bem), 0) FROM korva_fis.bem WHERE id_bem < 8000);
BEGIN
    INSERT INTO korva_fis.bem
           (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, sequencial_item_entrada,
            codigo_objeto_custo, observacao_local, vida_util, data_aquisicao, data_baixa, valor_original_ciap,
            valor_base_ciap)
    SELECT v_ultimo + row_number() OVER (ORDER BY a.data_entrada, a.sequencial_item_entrada), a.codigo_empresa,
           a.codigo_bem_inicial, a.nome, a.id_categoria_bem, a.sequencial_item_entrada,
           CASE WHEN a.ordem % 2 = 1 THEN 'PROD-ENVASE' ELSE 'MANUTENCAO' END,
           CASE WHEN a.ordem % 2 = 1 THEN 'Pesagem de lotes na linha de envase' END, 10, a.data_entrada, NULL,
           round(a.valor_total * korva_demo.aliquota(a.uf, 'SP') / 100, 2),
           round(a.valor_total * korva_demo.aliquota(a.uf, 'SP') / 100, 2)
      FROM (SELECT ie.sequencial_item_entrada, ie.codigo_bem_inicial, ie.id_categoria_bem, ie.valor_total,
                   ne.codigo_empresa, ne.data_entrada, ne.uf, m.nome,
                   row_number() OVER (PARTITION BY date_trunc('month', ne.data_entrada)
                                      ORDER BY ne.data_entrada, ie.sequencial_item_entrada) AS ordem
              FROM korva_mat.item_entrada ie
              JOIN korva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
              JOIN korva_mat.material m ON m.codigo_material = ie.codigo_material
             WHERE ne.codigo_empresa IN (1, 2) AND ne.situacao <> 'C' AND ie.codigo_bem_inicial IS NOT NULL
               AND (p_meses IS NULL OR CAST(extract(month FROM ne.data_entrada) AS integer) = ANY (p_meses))) a
     WHERE a.ordem <= 3;
    INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia, ativo)
    SELECT b.id_bem, p, round(b.valor_base_ciap / 48, 2),
           CAST(date_trunc('month', b.data_aquisicao) + make_interval(months => p) - INTERVAL '1 day' AS date), 1
      FROM korva_fis.bem b
     CROSS JOIN generate_series(1, 48) p
     WHERE b.codigo_empresa IN (1, 2) AND b.id_bem > v_ultimo AND b.id_bem < 8000;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_bloco0() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
    v_numero numeric := (SELECT max(numero_documento) FROM korva_nfe.nota_fiscal
                          WHERE codigo_empresa = 1 AND tipo_documento = 1 AND serie = '1');
    v_interna numeric := korva_demo.aliquota('SP', 'SP');
BEGIN
    SELECT nota, item INTO v_nota, v_item FROM korva_demo.ultimo_documento();

    -- An entry's electronic-invoice row names the other party, its supplier, as CNPJ_CPF_DEST (0150 reads it).
    UPDATE korva_nfe.nota_fiscal nf
       SET cnpj_cpf_dest = e.cpf_cnpj, tipo_dest = e.tipo_entidade
      FROM korva_mat.nota_entrada ne
      JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = ne.codigo_fornecedor
      JOIN korva_ven.entidade e ON e.id_entidade = f.id_entidade
     WHERE ne.id_nota_fiscal = nf.id_nota_fiscal AND nf.tipo_documento = 0;

    INSERT INTO korva_mat.natureza_operacao (codigo_natureza_operacao, nome)
    VALUES ('6401', 'Venda de produção do estabelecimento em operação com produto sujeito ao regime de '
                    'substituição tributária, na condição de contribuinte substituto')
    ON CONFLICT DO NOTHING;
    UPDATE korva_ven.produto SET codigo_cest = '0301100' WHERE codigo_produto = 'P010';
    UPDATE korva_ven.produto SET codigo_cest = '0300400' WHERE codigo_produto = 'P011';

    -- Soft drinks sold under ICMS-ST to a supermarket in Rio de Janeiro and a distributor in Minas Gerais:
    -- the interstate rate, the destination's internal rate on the base with a 40% margin.
    CREATE TEMP TABLE demo_st AS
    SELECT x.k, v_nota + x.k AS id_nota_fiscal, v_item + x.k AS id_item_nota, v_numero + x.k AS numero,
           x.cliente, x.emissao, e.uf, e.rg_inscricao, e.cpf_cnpj, e.codigo_pais, c.codigo_municipio_ibge,
           mt.nome, mt.ncm, mt.unidade, x.quantidade, mt.preco, round(x.quantidade * mt.preco, 2) AS total,
           round(x.quantidade * mt.preco * mt.aliquota_ipi / 100, 2) AS ipi,
           korva_demo.aliquota('SP', e.uf) AS aliquota, es.aliquota_interna, x.observacao
      FROM (VALUES (1, 13, korva_demo.data(1, 12), 20,
                    'Mercadoria sujeita ao regime de substituição tributária; ICMS-ST retido conforme protocolo.'),
                   (2, 14, korva_demo.data(1, 19), 30,
                    'ICMS retido por substituição tributária.')) AS x (k, cliente, emissao, quantidade, observacao)
      JOIN korva_ven.entidade e ON e.id_entidade = x.cliente
      JOIN korva_fin.cep p ON p.cep = e.cep
      JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade
      JOIN korva_demo.estados() es ON es.uf = e.uf
      JOIN korva_demo.materiais() mt ON mt.codigo_material = 10;
    ALTER TABLE demo_st ADD COLUMN icms numeric, ADD COLUMN base_st numeric, ADD COLUMN valor_st numeric;
    UPDATE demo_st SET icms = round(total * aliquota / 100, 2), base_st = round((total + ipi) * 1.40, 2);
    UPDATE demo_st SET valor_st = round(base_st * aliquota_interna / 100, 2) - icms;

    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms, base_calculo_icms_st,
            valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro, total_produtos,
            forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest, tipo_dest,
            cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest, inf_complementares)
    SELECT x.id_nota_fiscal, 1, 1, 2, 0, x.cliente, 'A', 1, '1', x.numero, k.chave, x.emissao, x.emissao, 'P',
           x.total + x.ipi + x.valor_st, 0, 0, x.total, x.icms, x.base_st, x.valor_st, x.ipi,
           round(x.total * 0.0165, 2), round(x.total * 0.076, 2), 0, 0, x.total, 0, 1, 1, x.uf, x.rg_inscricao, 'J',
           x.cpf_cnpj, x.codigo_pais, x.codigo_municipio_ibge, x.observacao
      FROM demo_st x
      JOIN korva_fis.empresa emp ON emp.codigo_empresa = 1
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, x.emissao, emp.cgc, '1', x.numero, x.id_nota_fiscal) k;

    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, base_calculo_st, aliquota_icms_st,
            valor_icms_st, cst_ipi, base_calculo_ipi, aliquota_ipi, valor_ipi_item, valor_ipi_isentas,
            valor_ipi_outras, incide_ipi, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins,
            base_calculo_cofins, aliquota_cofins, valor_cofins, conferido)
    SELECT x.id_item_nota, x.id_nota_fiscal, 1, 'P010', 10, x.nome, x.ncm, x.quantidade, x.unidade, x.preco,
           x.total, 0, 0, 0, 0, '6401', '010', x.aliquota, x.total, x.icms, 0, 0, x.ipi, x.base_st,
           x.aliquota_interna, x.valor_st, '50', x.total, 4.0, x.ipi, 0, 0, 0, '01', x.total, 1.65,
           round(x.total * 0.0165, 2), '01', x.total, 7.6, round(x.total * 0.076, 2), 0
      FROM demo_st x;

    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida, serie,
            situacao, data_emissao, data_saida, valor_total, desconto_valor, tipo_frete, id_nota_fiscal,
            total_produtos, origem)
    SELECT x.id_nota_fiscal, 1, x.cliente, 2, x.numero, '1', 'N', x.emissao, x.emissao,
           x.total + x.ipi + x.valor_st, 0, 1, x.id_nota_fiscal, x.total, 'P'
      FROM demo_st x;
    INSERT INTO korva_ven.item_saida_produto
           (sequencial_item_saida, sequencial_nota_saida, sequencial_produto, id_item_nota, quantidade,
            valor_unitario, valor_ipi, aliquota_icms, valor_icms_nfe, base_calculo_icms_st)
    SELECT x.id_item_nota, x.id_nota_fiscal, 10, x.id_item_nota, x.quantidade, x.preco, x.ipi, x.aliquota, x.icms,
           x.base_st
      FROM demo_st x;
    -- The book observation of the Rio de Janeiro sale (its text on two lines).
    INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, descricao)
    SELECT x.id_nota_fiscal, E'Substituição tributária: ICMS-ST devido ao Rio de Janeiro\r\nrecolhido por GNRE.'
      FROM demo_st x
     WHERE x.k = 1;
    DROP TABLE demo_st;

    -- The chart of accounts above the machines' account of the asset category.
    INSERT INTO korva_fis.conta_contabil
           (codigo_conta_contabil, conta, classificacao, descricao, ativa, codigo_empresa, grupo_contas,
            tipo_classificacao, data_criacao)
    VALUES (6, '1', '1', 'Ativo', 1, 1, '01', 'S', DATE '2020-01-01'),
           (7, '1.2', '1.2', 'Ativo não circulante', 1, 1, '01', 'S', DATE '2020-01-01'),
           (8, '1.2.03', '1.2.03', 'Imobilizado', 1, 1, '01', 'S', DATE '2020-01-01');

    -- The cost objects that use the assets.
    DELETE FROM korva_ger.objeto_custo WHERE codigo_objeto_custo IN ('PROD-ENVASE', 'MANUTENCAO');
    INSERT INTO korva_ger.objeto_custo (codigo_objeto_custo, descricao, data_criacao, ativo)
    VALUES ('PROD-ENVASE', 'Produção - linha de envase', korva_demo.data(3, 1, 2), 1),
           ('MANUTENCAO', 'Manutenção industrial', korva_demo.data(3, 1, 2), 1);

    PERFORM korva_demo.gera_bens(NULL);
    -- The second asset is a component of the first.
    INSERT INTO korva_fis.bem_agregado (id_bem, id_agregado)
    SELECT 1, 2 WHERE EXISTS (SELECT 1 FROM korva_fis.bem WHERE id_bem = 2 AND codigo_empresa IN (1, 2));
END
$$;
