-- PKG_APURACAO_DIFAL: the DIFAL and FCP assessment of a period (principal or partial): KORVA_FIS.APURACAO_DIFAL
-- rows per state, ORIGEM 'D' for the rate differential and 'F' for the poverty fund, from the documents of the
-- period's companies (every company with the period company's CNPJ).
--
-- Per state:
--   'D' VALOR_SAIDA_DIFAL    the destination state's share of the interstate ICMS of sales to final
--                            consumers who do not pay ICMS (EC 87/2015), by the customer's state; the sender
--                            state's share (0 since 2019) goes to the company's own state. The company's own
--                            state also receives the differential that its entries for use, consumption or
--                            fixed assets owe (VALOR_ICMS_DIFERENCIAL, truncated to cents), unless the
--                            company posts that differential to its own ICMS as document adjustments
--                            (GERAR_REGISTRO_C197 1), where it would count twice;
--   'D' VALOR_ENTRADA_DIFAL  the same shares of the entries that return such sales (CFOP 1/2.201-1/2.204,
--                            1/2.208-1/2.209, 1/2.410-1/2.411, 1/2.660-1/2.662), by the customer's state;
--   'F' VALOR_SAIDA_FCP, VALOR_ENTRADA_FCP  the poverty-fund amounts of the same sales and returns.
--   SALDO_CREDOR_PERIODO_ANTERIOR  the credit to carry of the same state and ORIGEM of the company's principal
--                            period that starts one month before.
-- Each row carries only its own kind (a 'D' row has no FCP amounts and an 'F' row no DIFAL amounts), so
-- that the DIFAL summary, which adds both columns, never counts the fund twice.
-- The balances are stored as the DIFAL summaries compute them: TOTAL_DEBITO, TOTAL_CREDITO and, from
-- KORVA_FIS.SALDOS_APURACAO, SALDO_DEVEDOR, IMPOSTO_RECOLHER and SALDO_CREDOR_TRANSPORTAR. Typed adjustment
-- entries and payment data stay; a row without movement and without entries goes. Running it again gives
-- the same rows.

CREATE SCHEMA IF NOT EXISTS pkg_apuracao_difal;

CREATE OR REPLACE FUNCTION pkg_apuracao_difal.apurar_difal(p_id_apuracao_icms numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap record;
    v_uf_empresa varchar(2);
    v_c197 integer;
BEGIN
    -- The period's row stays locked until the run's transaction ends: two runs of one period take turns.
    v_ap := pkg_apuracao_icms.apuracao_aberta(p_id_apuracao_icms);
    SELECT e.uf, COALESCE(e.gerar_registro_c197, 0) INTO v_uf_empresa, v_c197
      FROM korva_fis.empresa e WHERE e.codigo_empresa = v_ap.codigo_empresa;

    -- Scratch rows of this run, private to the session.
    IF to_regclass('pg_temp.tmp_apuracao_difal') IS NULL THEN
        CREATE TEMPORARY TABLE tmp_apuracao_difal (
            uf varchar(2), origem varchar(1), saida numeric, entrada numeric, saldo_anterior numeric
        ) ON COMMIT DROP;
    END IF;
    DELETE FROM tmp_apuracao_difal;

    INSERT INTO tmp_apuracao_difal (uf, origem, saida, entrada)
    SELECT m.uf, m.origem, sum(m.saida), sum(m.entrada)
      FROM (SELECT v.uf, 'D' AS origem, COALESCE(v.vlr_icms_inter_uf_destino_tot, 0) AS saida, 0 AS entrada
              FROM korva_fis.v_nota_saida_icms v
             WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(v_ap.codigo_empresa, 1))
               AND v.data_emissao BETWEEN v_ap.data_inicial AND v_ap.data_final
            UNION ALL
            SELECT v_uf_empresa, 'D', COALESCE(v.vr_icms_inter_uf_rem_tot, 0), 0
              FROM korva_fis.v_nota_saida_icms v
             WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(v_ap.codigo_empresa, 1))
               AND v.data_emissao BETWEEN v_ap.data_inicial AND v_ap.data_final
            UNION ALL
            SELECT v.uf, 'F', COALESCE(v.vlr_combate_pobreza_tot, 0), 0
              FROM korva_fis.v_nota_saida_icms v
             WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(v_ap.codigo_empresa, 1))
               AND v.data_emissao BETWEEN v_ap.data_inicial AND v_ap.data_final
            UNION ALL
            SELECT CASE WHEN x.sentido = 'D' AND NOT x.devolucao THEN v_uf_empresa ELSE x.uf END,
                   x.sentido,
                   CASE WHEN x.devolucao THEN 0 ELSE x.diferencial END,
                   CASE WHEN x.devolucao THEN x.valor ELSE 0 END
              FROM (SELECT v.uf, o.sentido,
                           COALESCE(pkg_apuracao_icms_st.operacao_cfop(v.cfop, '12'), '')
                               IN ('201', '202', '203', '204', '208', '209', '410', '411', '660', '661', '662')
                               AS devolucao,
                           CASE o.sentido
                               WHEN 'D' THEN COALESCE(v.valor_icms_inter_destino_total, 0)
                                             + COALESCE(v.valor_icms_inter_rem_total, 0)
                               ELSE COALESCE(v.valor_combate_pobreza_total, 0)
                           END AS valor,
                           CASE WHEN o.sentido = 'D' AND v_c197 <> 1 AND COALESCE(v.diferencial_aliquota_icms, 0) > 0
                                     AND v.cod_sit NOT IN ('02', '03', '04', '05')
                                THEN trunc(COALESCE(v.valor_icms_diferencial, 0), 2) ELSE 0 END AS diferencial
                      FROM korva_fis.v_nota_entrada_icms v
                      CROSS JOIN (VALUES ('D'), ('F')) AS o (sentido)
                     WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(v_ap.codigo_empresa, 1))
                       AND v.data_saida_entrada BETWEEN v_ap.data_inicial AND v_ap.data_final) x) m
     WHERE m.uf IS NOT NULL
     GROUP BY m.uf, m.origem;

    -- The previous period's credit to carry, also for a state without movement now.
    INSERT INTO tmp_apuracao_difal (uf, origem, saida, entrada)
    SELECT DISTINCT d.uf, d.origem, 0, 0
      FROM pkg_apuracao_icms.apuracoes_mes_anterior(v_ap.codigo_empresa, v_ap.data_inicial)
           AS a (id_apuracao_icms)
      JOIN korva_fis.apuracao_difal d ON d.id_apuracao_icms = a.id_apuracao_icms
     WHERE COALESCE(d.saldo_credor_transportar, 0) <> 0
       AND NOT EXISTS (SELECT 1 FROM tmp_apuracao_difal t WHERE t.uf = d.uf AND t.origem = d.origem);
    UPDATE tmp_apuracao_difal t
       SET saldo_anterior = COALESCE((SELECT d.saldo_credor_transportar
                                        FROM pkg_apuracao_icms.apuracoes_mes_anterior(v_ap.codigo_empresa,
                                                                                      v_ap.data_inicial)
                                             AS a (id_apuracao_icms)
                                        JOIN korva_fis.apuracao_difal d ON d.id_apuracao_icms = a.id_apuracao_icms
                                       WHERE d.uf = t.uf AND d.origem = t.origem
                                       ORDER BY a.id_apuracao_icms
                                       LIMIT 1), 0);
    DELETE FROM tmp_apuracao_difal t WHERE t.saida = 0 AND t.entrada = 0 AND t.saldo_anterior = 0;

    DELETE FROM korva_fis.apuracao_difal d
     WHERE d.id_apuracao_icms = p_id_apuracao_icms
       AND NOT EXISTS (SELECT 1 FROM tmp_apuracao_difal t WHERE t.uf = d.uf AND t.origem = d.origem)
       AND NOT EXISTS (SELECT 1 FROM korva_fis.apuracao_difal_item i WHERE i.id_apuracao_difal = d.id_apuracao_difal);
    UPDATE korva_fis.apuracao_difal d
       SET valor_saida_difal = 0, valor_entrada_difal = 0, valor_saida_fcp = 0, valor_entrada_fcp = 0,
           saldo_credor_periodo_anterior = 0
     WHERE d.id_apuracao_icms = p_id_apuracao_icms
       AND NOT EXISTS (SELECT 1 FROM tmp_apuracao_difal t WHERE t.uf = d.uf AND t.origem = d.origem);

    INSERT INTO korva_fis.apuracao_difal AS d (id_apuracao_icms, uf, origem, valor_saida_difal,
                                               valor_entrada_difal, valor_saida_fcp, valor_entrada_fcp,
                                               saldo_credor_periodo_anterior, valor_devolucao_difal)
    SELECT p_id_apuracao_icms, t.uf, t.origem,
           CASE t.origem WHEN 'D' THEN round(t.saida, 2) ELSE 0 END,
           CASE t.origem WHEN 'D' THEN round(t.entrada, 2) ELSE 0 END,
           CASE t.origem WHEN 'F' THEN round(t.saida, 2) ELSE 0 END,
           CASE t.origem WHEN 'F' THEN round(t.entrada, 2) ELSE 0 END,
           round(t.saldo_anterior, 2), 0
      FROM tmp_apuracao_difal t
    ON CONFLICT (id_apuracao_icms, uf, origem) DO UPDATE
       SET valor_saida_difal = EXCLUDED.valor_saida_difal, valor_entrada_difal = EXCLUDED.valor_entrada_difal,
           valor_saida_fcp = EXCLUDED.valor_saida_fcp, valor_entrada_fcp = EXCLUDED.valor_entrada_fcp,
           saldo_credor_periodo_anterior = EXCLUDED.saldo_credor_periodo_anterior;

    UPDATE korva_fis.apuracao_difal d
       SET (outro_debito, estorno_credito, estorno_debito, outro_credito, deducao, total_debito, total_credito,
            saldo_devedor, imposto_recolher, saldo_credor_transportar)
           = (SELECT * FROM korva_fis.totais_linha_apuracao(
                     NULL, d.id_apuracao_difal, COALESCE(d.valor_saida_difal, 0) + COALESCE(d.valor_saida_fcp, 0),
                     CASE d.origem WHEN 'F' THEN COALESCE(d.valor_entrada_fcp, 0)
                                   ELSE COALESCE(d.valor_entrada_difal, 0) END,
                     COALESCE(d.saldo_credor_periodo_anterior, 0), COALESCE(d.valor_devolucao_difal, 0)))
     WHERE d.id_apuracao_icms = p_id_apuracao_icms;
END
$$;
