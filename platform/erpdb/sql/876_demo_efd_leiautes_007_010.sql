-- The demo's data that the EFD layouts 010 to 007 read beside what the newer layouts declare, called last
-- from korva_demo.gera() (after July), so that the identifiers and numbers of everything before stay: in the
-- São Paulo company's January, the reversal of a deduction (a history of type "E" with the reversal flag,
-- which 007 declares under a code built from the state) and the last CIAP instalment of a press bought four
-- years before.

CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_leiautes_007_010() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_fis.apuracao_icms_item WHERE id_historico_icms = 41;
    DELETE FROM korva_fis.historico_icms WHERE id_historico_icms = 41;
    DELETE FROM korva_fis.bem WHERE id_bem = 8804;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_leiautes_007_010() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_leiautes_007_010();

    -- A deduction reversed: the assessment counts it in none of its totals, so its stored code is one that
    -- no E110 column adds up (its fourth digit none of 0 to 5).
    INSERT INTO korva_fis.historico_icms
           (id_historico_icms, descricao, codigo_subitem, tipo, estorno, extra_apuracao, efd_gia, dief)
    VALUES (41, 'Estorno de deduções', 14.98, 'E', 1, 0, 1, 0);
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico)
    VALUES (nextval('korva_fis.sq_apuracao_icms_item'), 1, 41, 'Estorno da dedução lançada em duplicidade', 25.00,
            'SP099999', 'M', 0);

    -- The press of the plant, bought in February four years before: its 48 instalments, the last in January.
    INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, codigo_objeto_custo,
                               vida_util, data_aquisicao, data_baixa, valor_original_ciap, valor_base_ciap)
    VALUES (8804, 1, concat('PRS-', korva_demo.ano() - 4, '-0002'), 'Prensa hidráulica', 1, 'CC-FABRICA', 10,
            korva_demo.data(2, 10, 4), NULL, 9600.00, 53333.33);
    INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia, ativo)
    SELECT 8804, n, 200.00, CAST(date_trunc('month', korva_demo.data(2, 10, 4)) + make_interval(months => n - 1) AS date), 1
      FROM generate_series(1, 48) n;
END
$$;
