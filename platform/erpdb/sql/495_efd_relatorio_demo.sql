-- Demo: one of each problem the EFD generator's inconsistency report lists, in March of company 1 (period
-- 3), called from korva_demo.gera() after the documents:
-- - an entry for use and consumption from a supplier whose state registration fails the check, of a material
--   without NCM, with a rate differential whose entry category has no adjustment code (and a book
--   observation, as the adjustment record needs);
-- - a fiscal-printer sale of a series that no equipment knows (a document without items: nothing for the
--   books);
-- - a card sale through an intermediary whose CNPJ is no entity's;
-- - a receipt in a bank agency without CNPJ, of a bank history the company declares (1601 switched on).
-- The supplier's registration is the demo's only one the check refuses, on purpose. The material has a 7-digit
-- code so that what 0200 writes in place of its NCM ('I' and the code) has an NCM's 8 characters. Identifiers
-- below 1000 go with korva_demo.limpa(), the rest with korva_demo.limpa_relatorio_efd().

CREATE SCHEMA IF NOT EXISTS korva_demo;

-- Removes what korva_demo.limpa() does not (called by it first, before the units the material names go).
CREATE OR REPLACE FUNCTION korva_demo.limpa_relatorio_efd() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_mat.material WHERE codigo_material = 9770001;
    DELETE FROM korva_pdv.cupom WHERE id_cupom = 990001;
    DELETE FROM korva_pdv.cartao_operadora WHERE id_cartao_operadora = 977;
    DELETE FROM korva_fin.movimento_bancario WHERE id_movimento_bancario = 990001;
    DELETE FROM korva_fin.agencia WHERE id_agencia = 977;
    DELETE FROM korva_fis.empresa_historico_bancario_efd WHERE codigo_empresa = 1 AND codigo_historico = 7001;
    DELETE FROM korva_fis.observacao_livro WHERE descricao = 'Dif. Aliquota no vr de 6,00 - uso e consumo sem código';
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_relatorio_efd() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    -- The demo's sequences are set after every document (korva_demo.ajusta_sequencias): the next free keys.
    v_entrada numeric := (SELECT COALESCE(max(id_nota_fiscal), 0) + 1 FROM korva_nfe.nota_fiscal);
    v_saida numeric := v_entrada + 1;
    v_cidade record;
    v_ie text := korva_demo.inscricao_estadual('SP', 1100424901);
BEGIN
    PERFORM korva_demo.limpa_relatorio_efd();

    SELECT c.uf, p.cep INTO v_cidade
      FROM korva_fin.cidade c JOIN korva_fin.cep p ON p.codigo_cidade = c.id_cidade
     WHERE c.id_cidade = 1;

    -- The supplier: a registration with a wrong check digit.
    INSERT INTO korva_ven.entidade
           (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, cep, endereco, numero,
            bairro, codigo_pais)
    VALUES (977, 977, 'Fornecedor Inscrição Recusada Ltda', korva_demo.cnpj('451237890001'),
            overlay(v_ie placing CAST((CAST(right(v_ie, 1) AS integer) + 1) % 10 AS text) from length(v_ie)), 'J',
            v_cidade.uf, v_cidade.cep, 'Rua das Flores', '15', 'Centro', '01058');
    INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, uf, cep, situacao)
    SELECT id_entidade, id_entidade, nome, cpf_cnpj, uf, cep, 'A' FROM korva_ven.entidade WHERE id_entidade = 977;

    -- A raw material without fiscal classification, and a category for use and consumption without code.
    INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, id_tipo_item_efd)
    VALUES (9770001, 'Insumo sem classificação fiscal', 'M', 'UN', 1);
    INSERT INTO korva_mat.categoria_nota_entrada
           (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, codigo_ajuste_dif_aliquota)
    VALUES (977, 'Uso e consumo sem código de ajuste', 19, NULL);

    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, total_produtos, forma_emissao)
    SELECT v_entrada, 1, 0, 977, 1, 977, 'A', 1, '1', 7701, k.chave, korva_demo.data(3, 14), korva_demo.data(3, 15), 'NE',
           100, 100, 1
      FROM korva_ven.entidade e
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, korva_demo.data(3, 14), e.cpf_cnpj, '1', 7701, v_entrada) k
     WHERE e.id_entidade = 977;
    INSERT INTO korva_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, sequencial_categoria_entrada, nota_entrada, serie, especie, origem,
            situacao, data_emissao, data_entrada, valor_total, id_nota_fiscal, uf)
    VALUES ((SELECT COALESCE(max(sequencial_nota_entrada), 0) + 1 FROM korva_mat.nota_entrada), 1, 977, 977, 7701,
            '1', 'NFE', 'NE', 'A', korva_demo.data(3, 14), korva_demo.data(3, 15), 100, v_entrada,
            v_cidade.uf);
    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_material, descricao, ncm, quantidade, unidade_medida,
            valor_unitario, total_item, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            base_calculo_icms_diferencial, aliquota_icms_diferencial, diferencial_aliquota_icms,
            valor_icms_diferencial, cod_ajuste_difal)
    VALUES ((SELECT COALESCE(max(id_item_nota), 0) + 1 FROM korva_nfe.item_nota), v_entrada, 1, 9770001,
            'Insumo sem classificação fiscal', NULL, 10, 'UN', 10, 100, '1556', '090', 12, 0, 0,
            100, 18, 6, 6, NULL);
    INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao)
    VALUES ((SELECT COALESCE(max(id_observacao_livro), 0) + 1 FROM korva_fis.observacao_livro), v_entrada, 'Dif. Aliquota no vr de 6,00 - uso e consumo sem código');

    -- A fiscal-printer sale whose series no equipment has.
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd)
    VALUES (991, 'Venda em cupom fiscal', 4);
    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, situacao, finalidade_emissao, serie,
            numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem, valor_total, total_produtos,
            forma_emissao)
    SELECT v_saida, 1, 1, 991, 0, 'A', 1, '977', 4410, k.chave, korva_demo.data(3, 20), korva_demo.data(3, 20), 'P', 0, 0, 1
      FROM korva_fis.empresa e
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, korva_demo.data(3, 20), e.cgc, '977', 4410, v_saida) k
     WHERE e.codigo_empresa = 1;
    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, sequencial_categoria_pedido, nota_saida, serie, situacao, data_emissao, data_saida,
            valor_total, id_nota_fiscal, origem)
    VALUES ((SELECT COALESCE(max(sequencial_nota_saida), 0) + 1 FROM korva_mat.nota_saida), 1, 991, 4410, '977', 'A',
            korva_demo.data(3, 20), korva_demo.data(3, 20), 0, v_saida, 'P');

    -- A card sale through a platform whose CNPJ no entity has.
    INSERT INTO korva_pdv.cartao_operadora (id_cartao_operadora, descricao, id_entidade)
    VALUES (977, 'Operadora de cartões', (SELECT min(id_entidade) FROM korva_ven.entidade WHERE tipo_entidade = 'J'));
    INSERT INTO korva_pdv.cupom
           (id_cupom, codigo_empresa, numero_cupom, data_emissao, situacao, tipo_emissao_nfce, valor_total,
            sequencial_categoria_pedido)
    VALUES (990001, 1, 1201, korva_demo.data(3, 31), 'A', 1, 150, 977);
    INSERT INTO korva_pdv.cupom_recebimento
           (id_cupom_recebimento, id_cupom, forma_pagamento, id_cartao_operadora, cnpj_intermediador, valor)
    VALUES (990001, 990001, '03', 977, korva_demo.cnpj('734516290001'), 150);

    -- A receipt in an agency without CNPJ.
    INSERT INTO korva_fin.agencia (id_agencia, codigo_agencia, nome, cnpj, codigo_pais)
    VALUES (977, '3412', 'Agência Centro', NULL, '1058');
    INSERT INTO korva_fis.empresa_historico_bancario_efd (codigo_empresa, codigo_historico)
    VALUES (1, 7001);
    INSERT INTO korva_fin.movimento_bancario
           (id_movimento_bancario, codigo_empresa, id_agencia, codigo_historico, origem, tipo, data_movimento,
            valor_bruto)
    VALUES (990001, 1, 977, 7001, 'R', 'C', korva_demo.data(3, 22), 500);
    UPDATE korva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 1;
END
$$;
