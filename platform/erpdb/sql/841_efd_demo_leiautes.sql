-- The demo's data that the EFD layouts 015 and 016 declare beside what 017 declares, called from
-- korva_demo.gera() after the documents and block K: the biscuit's technical sheet (with a filling sheet
-- taken whole, a general cost and a substitute for the flour), credit and debit tariffs of the card operator
-- for the receipts of 1600, and January's voided numbers: NF-e of both companies of the CNPJ, an NFC-e and a
-- CT-e of company 1.

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_leiautes() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE korva_ven.produto SET id_ficha_tecnica = NULL, peso_liquido = NULL WHERE id_ficha_tecnica IN (9101, 9102);
    DELETE FROM korva_pcp.ficha_tecnica WHERE id_ficha_tecnica IN (9101, 9102);
    UPDATE korva_pdv.cupom_recebimento SET id_cartao_tarifa = NULL WHERE id_cartao_tarifa IN (9101, 9102);
    DELETE FROM korva_pdv.cartao_tarifa WHERE id_cartao_tarifa IN (9101, 9102);
    DELETE FROM korva_mat.inutilizacao_nfe WHERE id_inutilizacao_nfe BETWEEN 9101 AND 9103;
    DELETE FROM korva_fis.cte_inutilizacao WHERE id_cte_inutilizacao = 9101;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_leiautes() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_leiautes();

    -- The biscuit (P009, a box of 2 kg net): flour, sugar and a box per box, the filling sheet (sugar and
    -- oil) once, and the line's energy as a general cost; wheat flour may be replaced by oil in the dough.
    INSERT INTO korva_pcp.ficha_tecnica (id_ficha_tecnica, descricao)
    VALUES (9101, 'Biscoito recheado de chocolate 130 g'), (9102, 'Recheio de chocolate');
    INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, codigo_material,
                                              id_ficha_tecnica_componente, codigo_unidade_medida, quantidade)
    VALUES (9101, 9101, 'M', 1, NULL, 'KG', 1.2),
           (9102, 9101, 'M', 2, NULL, 'KG', 0.4),
           (9103, 9101, 'M', 5, NULL, 'UN', 1),
           (9104, 9101, 'F', NULL, 9102, NULL, 1),
           (9105, 9101, 'G', NULL, NULL, 'KWH', 0.05),
           (9106, 9102, 'M', 2, NULL, 'KG', 0.2),
           (9107, 9102, 'M', 3, NULL, 'L', 0.1);
    INSERT INTO korva_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) VALUES (9101, 3);
    UPDATE korva_ven.produto SET id_ficha_tecnica = 9101, peso_liquido = 2 WHERE codigo_produto = 'P009';

    -- The operator's tariffs: the receipts paid by credit (form 03) and by debit card (04).
    INSERT INTO korva_pdv.cartao_tarifa (id_cartao_tarifa, id_cartao_operadora, descricao, tipo_credito_debito)
    VALUES (9101, 1, 'Crédito à vista', 'C'), (9102, 1, 'Débito', 'D');
    UPDATE korva_pdv.cupom_recebimento
       SET id_cartao_tarifa = CASE forma_pagamento WHEN '03' THEN 9101 ELSE 9102 END
     WHERE id_cartao_operadora = 1;

    -- Voided numbers of January.
    INSERT INTO korva_mat.inutilizacao_nfe (id_inutilizacao_nfe, codigo_empresa, serie, modelo, numero_inicial,
                                            numero_final, data_criacao, indicador_operacao)
    VALUES (9101, 1, '1', '55', 900001, 900002, korva_demo.data(1, 16), NULL),
           (9102, 2, '2', '55', 800001, 800001, korva_demo.data(1, 17), 0),
           (9103, 1, '5', '65', 500, 500, korva_demo.data(1, 18), NULL);
    INSERT INTO korva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final,
                                            data_criacao, justificativa)
    VALUES (9101, 1, '1', 1601, 1601, korva_demo.data(1, 19), 'Numeração pulada por falha do emissor');
END
$$;
