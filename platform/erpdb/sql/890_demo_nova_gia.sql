-- KORVA_DEMO, what the Nova GIA of the demo companies shows in February beyond their documents:
-- - São Paulo (company 1, layout 0210; its branch 2 shares the CNPJ and so the file): adjustment items of
--   the February period under GIA history codes: a code ending in "99" with its legal basis, a reimbursement
--   code (7.04) with Q25 to Q27 rows, an authorisation code (2.20) with its Q28 row, and one under a DIEF
--   history code that the layout 0210 leaves out;
-- - in February: two producer entries (ORIGEM 'FE'), one of company 1 from a livestock producer whose rural
--   property lies in another São Paulo city (DIPAM-B code 11), one of the branch from a producer of person
--   type "A"; the branch's freight exit (CFOP 5352) with its livestock freight bill collected in Sorocaba
--   (code 23); and company 1's exempt exit to the Manaus free-trade zone (CR 18);
-- - Mato Grosso (company 22, layout 0210): the stock classes of the two material families, and CT-e for two
--   in-state exits of February (annex I);
-- - Mato Grosso do Sul (company 21, older layout) takes its rate-differential entries ("04") from its
--   documents as they are.
-- korva_demo.gera() calls korva_demo.gera_nova_gia() after every company's documents; korva_demo.limpa()
-- calls korva_demo.limpa_nova_gia() first.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.limpa_nova_gia() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_pec.frete_ctrc WHERE codigo_empresa = 2;
    DELETE FROM korva_fis.cte
     WHERE sequencial_nota_saida IN (SELECT sequencial_nota_saida FROM korva_mat.nota_saida WHERE codigo_empresa = 22);
    DELETE FROM korva_fis.classificacao_material_gia WHERE id_classificacao_material_gia < 1000;
    UPDATE korva_mat.nota_entrada SET id_propriedade_rural = NULL
     WHERE id_propriedade_rural IN (SELECT id_propriedade_rural FROM korva_pec.propriedade_rural
                                     WHERE id_propriedade_rural BETWEEN 900 AND 999);
    DELETE FROM korva_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 900 AND 999;
    DELETE FROM korva_pec.pecuarista WHERE id_entidade IN (1, 2);
    UPDATE korva_mat.nota_saida SET codigo_cliente = NULL WHERE codigo_cliente = 960;
    UPDATE korva_nfe.nota_fiscal SET id_entidade_dest = NULL WHERE id_entidade_dest = 960;
    DELETE FROM korva_fin.cliente WHERE codigo_cliente = 960;
    DELETE FROM korva_ven.entidade WHERE id_entidade = 960;
    DELETE FROM korva_fin.cep WHERE codigo_cidade = 960;
    DELETE FROM korva_fin.cidade WHERE id_cidade = 960;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_nova_gia() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_periodo numeric := (SELECT id_apuracao_icms FROM korva_fis.apuracao_icms
                           WHERE codigo_empresa = 1 AND tipo = 'P' AND data_inicial = korva_demo.data(2, 1)
                             AND data_final = korva_demo.data(2, 28));
    v_ressarcimento numeric := nextval('korva_fis.sq_apuracao_icms_item');
    v_autorizacao numeric := nextval('korva_fis.sq_apuracao_icms_item');
    v_frete numeric;
    v_zfm numeric;
    v_cte numeric;
BEGIN
    IF v_periodo IS NULL THEN
        RETURN;
    END IF;

    -- GIA history codes: "99" with its legal basis, and a DIEF code (not a GIA code).
    INSERT INTO korva_fis.historico_icms
           (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno,
            extra_apuracao, efd_gia, dief)
    VALUES (11, 'Outros créditos - transferência de saldo credor & acumulado', 7.99,
            'Art. 73 do RICMS/SP - transferência de saldo credor entre estabelecimentos', 'C', 0, 0, 1, 0),
           (12, 'Outros créditos - incentivo estadual da DIEF', 7.05, 'Lei 6.489/2002', 'C', 0, 0, 1, 1);
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico)
    VALUES (nextval('korva_fis.sq_apuracao_icms_item'), v_periodo, 11, 'Saldo credor recebido da filial', 150.00,
            'SP029999', 'M', 0),
           (v_ressarcimento, v_periodo, 7, 'Ressarcimento do imposto retido - fevereiro', 400.00, 'SP020704', 'M', 0),
           (v_autorizacao, v_periodo, 10, 'Débito por autorização de ressarcimento', 90.00, 'SP000220', 'M', 0),
           (nextval('korva_fis.sq_apuracao_icms_item'), v_periodo, 12, 'Incentivo da DIEF', 60.00, 'SP029998', 'M',
            0);
    INSERT INTO korva_fis.ressarcimento
           (id_ressarcimento, id_apuracao_icms_item, tipo_tabela, ie, nota_fiscal, data_inicial, data_final, valor,
            codigo_autorizacao)
    SELECT nextval('korva_fis.sq_ressarcimento'), v_ressarcimento, t.tipo, e.rg_inscricao, t.nota, NULL, NULL,
           t.valor, NULL
      FROM korva_ven.entidade e
     CROSS JOIN (VALUES ('Q25', '1201', 250.00), ('Q26', '1202', 100.00), ('Q27', '1203', 50.00)) t (tipo, nota, valor)
     WHERE e.id_entidade = 11;
    INSERT INTO korva_fis.ressarcimento
           (id_ressarcimento, id_apuracao_icms_item, tipo_tabela, valor, codigo_autorizacao)
    VALUES (nextval('korva_fis.sq_ressarcimento'), v_autorizacao, 'Q28', 90.00, concat('AUT', korva_demo.ano(), '000123'));

    -- Producer entries: the first February purchase from each of the São Paulo suppliers 1 and 2; supplier 1 is a livestock producer whose rural property lies in Guarulhos, supplier 2 a producer of
    -- person type "A" (left out of DIPAM-B by the layout 0210).
    INSERT INTO korva_pec.pecuarista (id_entidade, tipo_pessoa) VALUES (1, 'J'), (2, 'A');
    INSERT INTO korva_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, inscricao_produtor)
    VALUES (901, 1, 'Fazenda Boa Vista', '07010-000', '110042490114');
    UPDATE korva_mat.nota_entrada n
       SET origem = 'FE', id_propriedade_rural = CASE WHEN f.id_entidade = 1 THEN 901 END
      FROM korva_mat.fornecedor f
     WHERE f.codigo_fornecedor = n.codigo_fornecedor
       AND n.sequencial_nota_entrada IN (
               SELECT DISTINCT ON (x.codigo_fornecedor) x.sequencial_nota_entrada
                 FROM korva_mat.nota_entrada x
                WHERE x.codigo_empresa IN (1, 2) AND x.situacao = 'N' AND x.codigo_fornecedor IN (1, 2)
                  AND x.data_entrada BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
                ORDER BY x.codigo_fornecedor, x.sequencial_nota_entrada);

    -- A freight exit of the branch with its livestock freight bill, collected in Sorocaba.
    v_frete := (SELECT min(n.sequencial_nota_saida) FROM korva_mat.nota_saida n
                 WHERE n.codigo_empresa = 2 AND n.situacao = 'N'
                   AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
                   AND NOT EXISTS (SELECT 1 FROM korva_fis.cte c WHERE c.sequencial_nota_saida = n.sequencial_nota_saida));
    UPDATE korva_nfe.item_nota SET cfop = '5352'
     WHERE id_nota_fiscal = (SELECT id_nota_fiscal FROM korva_mat.nota_saida WHERE sequencial_nota_saida = v_frete);
    INSERT INTO korva_pec.frete_ctrc
           (id_frete_ctrc, sequencial_nota_saida_frete, codigo_empresa, serie, numero_ctrc, data_emissao,
            id_cidade_coleta, id_cidade_entrega, quempaga, valor_total)
    SELECT nextval('korva_pec.sq_frete_ctrc'), v_frete, 2, '1', NULL, n.data_emissao, 4, 1, 'R', n.valor_total
      FROM korva_mat.nota_saida n WHERE n.sequencial_nota_saida = v_frete;

    -- An exempt sale of company 1 to a distributor in the Manaus free-trade zone.
    INSERT INTO korva_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge, codigo_gia,
                                  codigo_domicilio_tributario)
    VALUES (960, 'Manaus', 'AM', 1302603, 260, 255);
    INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('69005-010', 960);
    INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf,
                                    cep, endereco, numero, suframa)
    VALUES (960, 960, 'Distribuidora Amazônia Ocidental Ltda', korva_demo.cnpj('043126580001'), '043456782', 'J',
            'AM', '69005-010', 'Avenida Eduardo Ribeiro', '520', '200123456');
    INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade, razao_social, uf, cep, situacao)
    VALUES (960, 960, 'Distribuidora Amazônia Ocidental Ltda', 'AM', '69005-010', 'A');
    v_zfm := (SELECT min(n.sequencial_nota_saida) FROM korva_mat.nota_saida n
               WHERE n.codigo_empresa = 1 AND n.situacao = 'N'
                 AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
                 AND NOT EXISTS (SELECT 1 FROM korva_fis.cte c WHERE c.sequencial_nota_saida = n.sequencial_nota_saida));
    UPDATE korva_mat.nota_saida SET codigo_cliente = 960 WHERE sequencial_nota_saida = v_zfm;
    UPDATE korva_nfe.nota_fiscal SET id_entidade_dest = 960
     WHERE id_nota_fiscal = (SELECT id_nota_fiscal FROM korva_mat.nota_saida WHERE sequencial_nota_saida = v_zfm);
    UPDATE korva_nfe.item_nota
       SET cfop = '6109', valor_icms_isentas = total_item, base_calculo_icms = 0, valor_icms = 0, aliquota_icms = 0,
           valor_icms_outras = 0
     WHERE id_nota_fiscal = (SELECT id_nota_fiscal FROM korva_mat.nota_saida WHERE sequencial_nota_saida = v_zfm);

    -- Mato Grosso: the stock classes of the families, and CT-e for the first two in-state exits of February,
    -- numbered from 901, or after company 1's CT-e when a large demo already has that many.
    v_cte := (SELECT GREATEST(COALESCE(max(id_cte), 0), 900) FROM korva_fis.cte);
    INSERT INTO korva_fis.classificacao_material_gia (id_classificacao_material_gia, codigo_familia, codigo_empresa, tipo)
    VALUES (1, 1, NULL, 'PA'), (2, 2, 22, 'PR');
    INSERT INTO korva_fis.cte (id_cte, sequencial_nota_saida, chave_acesso, id_cidade_inicio_prestacao,
                               id_cidade_fim_prestacao, situacao, valor_total)
    SELECT v_cte + row_number() OVER (ORDER BY n.sequencial_nota_saida), n.sequencial_nota_saida, k.chave, 15, 15,
           'A', round(n.valor_total * 0.02, 2)
      FROM (SELECT n.sequencial_nota_saida, n.valor_total, n.data_emissao, n.nota_saida
              FROM korva_mat.nota_saida n
              JOIN korva_fin.cliente c ON c.codigo_cliente = n.codigo_cliente AND c.uf = 'MT'
             WHERE n.codigo_empresa = 22 AND n.situacao = 'N'
               AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
             ORDER BY n.sequencial_nota_saida
             LIMIT 2) n
      JOIN korva_ven.entidade t ON t.id_entidade = 24
     CROSS JOIN LATERAL korva_demo.chave_acesso(51, n.data_emissao, t.cpf_cnpj, '1', n.nota_saida,
                                                n.sequencial_nota_saida, '57') k;
END
$$;
