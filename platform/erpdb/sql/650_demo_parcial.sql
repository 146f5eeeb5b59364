-- Demo: the partial period of the São Paulo company's February (principal period 2), from the 15th to
-- the 28th, with a typed "Outros Débitos" entry that leaves ICMS to pay in those days, and the payable title
-- of the partial's ICMS with its cost line. The partial is not assessed: its run is the user's.
-- korva_demo.gera() calls korva_demo.gera_parcial() after the periods; korva_demo.limpa() removes it with
-- the periods (the title goes with its period).
CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.gera_parcial() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_id numeric := (SELECT max(id_apuracao_icms) + 1 FROM korva_fis.apuracao_icms);
    v_debito numeric;
    v_credito numeric;
    v_titulo numeric := nextval('korva_fin.sq_titulo_pagar');
BEGIN
    INSERT INTO korva_fis.apuracao_icms
           (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, ano, mes, tipo_escrituracao,
            atividade_preponderante, nome_contador, cpf_contador, crc_contador, valor_saida, valor_entrada,
            total_debito, total_credito, saldo_devedor, deducao, imposto_recolher, saldo_credor_transportar,
            saldo_credor_periodo_anterior, estorno_credito, estorno_debito, valor_saida_subst,
            valor_entrada_subst, gera_bloco_1400, gera_bloco_k, utiliza_data_averbacao_1100)
    SELECT v_id, p.codigo_empresa, 'P', korva_demo.data(2, 15), korva_demo.data(2, 28), korva_demo.ano(), 2, 0,
           p.atividade_preponderante, p.nome_contador, p.cpf_contador, p.crc_contador, 0, 0, 0, 0, 0, 0, 0, 0,
           0, 0, 0, 0, 0, p.gera_bloco_1400, p.gera_bloco_k, p.utiliza_data_averbacao_1100
      FROM korva_fis.apuracao_icms p
     WHERE p.id_apuracao_icms = 2;
    INSERT INTO korva_fis.relacionamento_apuracao_icms (id_relacionamento_apuracao, id_apuracao_icms_parcial,
                                                        id_apuracao_icms_principal)
    VALUES (nextval('korva_fis.sq_relaciona_apuracao_icms'), v_id, 2);

    -- The own ICMS of the partial's days, as its summary counts it: the entry turns it into tax to pay.
    SELECT COALESCE(sum(s.valor_icms), 0) INTO v_debito
      FROM korva_fis.v_nota_saida_icms s
     WHERE s.codigo_empresa IN (SELECT korva_fis.empresas_grupo(1))
       AND s.data_emissao BETWEEN korva_demo.data(2, 15) AND korva_demo.data(2, 28);
    SELECT COALESCE(sum(n.valor_icms), 0) INTO v_credito
      FROM korva_fis.v_nota_entrada_icms n
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(1))
       AND n.data_saida_entrada BETWEEN korva_demo.data(2, 15) AND korva_demo.data(2, 28);
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico)
    VALUES (nextval('korva_fis.sq_apuracao_icms_item'), v_id, 1,
            'Devoluções de saídas com crédito presumido da segunda quinzena',
            round(GREATEST(v_credito - v_debito, 0) + 1000.00, 2), 'SP000099', 'M', 0);

    INSERT INTO korva_fin.titulo_pagar (sequencial_titulo_pagar, id_apuracao_icms, numero_titulo, valor,
                                        data_vencimento)
    VALUES (v_titulo, v_id, concat('ICMS-02', to_char(korva_demo.data(1, 1), 'YY'), 'P'), 1000.00, korva_demo.data(3, 20));
    INSERT INTO korva_fin.custo_titulo_pagar (sequencial_custo_titulo, sequencial_titulo_pagar, valor)
    VALUES (nextval('korva_fin.sq_custo_titulo_pagar'), v_titulo, 1000.00);
END
$$;
