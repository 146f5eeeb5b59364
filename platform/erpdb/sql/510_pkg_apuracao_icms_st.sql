-- PKG_APURACAO_ICMS_ST: the ICMS-ST assessment of a period (principal or partial), one KORVA_FIS.APURACAO_ICMS_ST
-- row per state, from the documents of the period's companies (every company with the period company's
-- CNPJ, as the own-ICMS summary counts them).
--
-- Per state (the participant's state):
--   VALOR_SAIDA              ST retained on the outputs, returns of purchases left out (CFOP x.201-x.202,
--                            x.208-x.213, x.410-x.413, x.660-x.662: that ST was the supplier's);
--   VALOR_DEVOLUCAO_ICMS_ST  ST of the entries that return sales (CFOP 1/2.201-1/2.204, 1/2.208-1/2.209,
--                            1/2.410-1/2.411, 1/2.660-1/2.662);
--   VALOR_ENTRADA            ST credited by reimbursement documents (CFOP 1/2.603, "ressarcimento de ICMS
--                            retido por substituição tributária");
--   SALDO_CREDOR_PERIODO_ANTERIOR  the credit to carry of the same state's row of the company's principal
--                            period that starts one month before, as the own-ICMS summary reads its own.
-- Cancelled and denied documents count 0 (the book views zero their amounts).
-- The totals are stored with the formulas of the ST summary (the balances from KORVA_FIS.SALDOS_APURACAO),
-- so the row is complete also before the closing writes them back. Typed adjustment entries and payment data of a row stay; a state without movement and
-- without entries loses its row. Running it again gives the same rows.

CREATE SCHEMA IF NOT EXISTS pkg_apuracao_icms_st;

-- The CFOP's operation (its last three digits) when its first digit is one of the given sides.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms_st.operacao_cfop(p_cfop varchar, p_lados text)
    RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN strpos(p_lados, substr(p_cfop, 1, 1)) > 0 THEN substr(p_cfop, 2, 3) END $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms_st.apurar_icms_st(p_id_apuracao_icms numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap record;
BEGIN
    -- The period's row stays locked until the run's transaction ends: two runs of one period take turns.
    v_ap := pkg_apuracao_icms.apuracao_aberta(p_id_apuracao_icms);

    -- Scratch rows of this run, private to the session.
    IF to_regclass('pg_temp.tmp_apuracao_icms_st') IS NULL THEN
        CREATE TEMPORARY TABLE tmp_apuracao_icms_st (
            uf varchar(2), valor_saida numeric, valor_entrada numeric, valor_devolucao numeric,
            saldo_anterior numeric
        ) ON COMMIT DROP;
    END IF;
    DELETE FROM tmp_apuracao_icms_st;

    INSERT INTO tmp_apuracao_icms_st (uf, valor_saida, valor_entrada, valor_devolucao)
    SELECT m.uf, sum(m.saida), sum(m.entrada), sum(m.devolucao)
      FROM (SELECT v.uf, COALESCE(v.valor_icms_st, 0) AS saida, 0 AS entrada, 0 AS devolucao
              FROM korva_fis.v_nota_saida_icms v
             WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(v_ap.codigo_empresa, 1))
               AND v.data_emissao BETWEEN v_ap.data_inicial AND v_ap.data_final
               AND COALESCE(pkg_apuracao_icms_st.operacao_cfop(v.cfop, '56'), '')
                   NOT IN ('201', '202', '208', '209', '210', '211', '212', '213', '410', '411', '412', '413',
                           '660', '661', '662')
            UNION ALL
            SELECT v.uf, 0,
                   CASE WHEN pkg_apuracao_icms_st.operacao_cfop(v.cfop, '12') = '603'
                        THEN COALESCE(v.valor_icms_st, 0) ELSE 0 END,
                   CASE WHEN pkg_apuracao_icms_st.operacao_cfop(v.cfop, '12')
                             IN ('201', '202', '203', '204', '208', '209', '410', '411', '660', '661', '662')
                        THEN COALESCE(v.valor_icms_st, 0) ELSE 0 END
              FROM korva_fis.v_nota_entrada_icms v
             WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(v_ap.codigo_empresa, 1))
               AND v.data_saida_entrada BETWEEN v_ap.data_inicial AND v_ap.data_final) m
     WHERE m.uf IS NOT NULL
     GROUP BY m.uf;

    -- The previous period's credit to carry, also for a state without movement now.
    INSERT INTO tmp_apuracao_icms_st (uf, valor_saida, valor_entrada, valor_devolucao)
    SELECT DISTINCT s.uf, 0, 0, 0
      FROM pkg_apuracao_icms.apuracoes_mes_anterior(v_ap.codigo_empresa, v_ap.data_inicial)
           AS a (id_apuracao_icms)
      JOIN korva_fis.apuracao_icms_st s ON s.id_apuracao_icms = a.id_apuracao_icms
     WHERE COALESCE(s.saldo_credor_transportar, 0) <> 0
       AND s.uf NOT IN (SELECT t.uf FROM tmp_apuracao_icms_st t);
    UPDATE tmp_apuracao_icms_st t
       SET saldo_anterior = COALESCE((SELECT s.saldo_credor_transportar
                                        FROM pkg_apuracao_icms.apuracoes_mes_anterior(v_ap.codigo_empresa,
                                                                                      v_ap.data_inicial)
                                             AS a (id_apuracao_icms)
                                        JOIN korva_fis.apuracao_icms_st s ON s.id_apuracao_icms = a.id_apuracao_icms
                                       WHERE s.uf = t.uf
                                       ORDER BY a.id_apuracao_icms
                                       LIMIT 1), 0);
    DELETE FROM tmp_apuracao_icms_st t
     WHERE t.valor_saida = 0 AND t.valor_entrada = 0 AND t.valor_devolucao = 0 AND t.saldo_anterior = 0;

    -- States that no longer have movement: their row goes unless it holds typed entries.
    DELETE FROM korva_fis.apuracao_icms_st s
     WHERE s.id_apuracao_icms = p_id_apuracao_icms
       AND s.uf NOT IN (SELECT t.uf FROM tmp_apuracao_icms_st t)
       AND NOT EXISTS (SELECT 1 FROM korva_fis.apuracao_icms_st_item i
                        WHERE i.id_apuracao_icms_st = s.id_apuracao_icms_st);
    UPDATE korva_fis.apuracao_icms_st s
       SET valor_saida = 0, valor_entrada = 0, valor_devolucao_icms_st = 0, saldo_credor_periodo_anterior = 0
     WHERE s.id_apuracao_icms = p_id_apuracao_icms
       AND s.uf NOT IN (SELECT t.uf FROM tmp_apuracao_icms_st t);

    INSERT INTO korva_fis.apuracao_icms_st AS s (id_apuracao_icms, uf, valor_saida, valor_entrada,
                                                 saldo_credor_periodo_anterior, valor_devolucao_icms_st)
    SELECT p_id_apuracao_icms, t.uf, round(t.valor_saida, 2), round(t.valor_entrada, 2),
           round(t.saldo_anterior, 2), round(t.valor_devolucao, 2)
      FROM tmp_apuracao_icms_st t
    ON CONFLICT (id_apuracao_icms, uf) DO UPDATE
       SET valor_saida = EXCLUDED.valor_saida, valor_entrada = EXCLUDED.valor_entrada,
           saldo_credor_periodo_anterior = EXCLUDED.saldo_credor_periodo_anterior,
           valor_devolucao_icms_st = EXCLUDED.valor_devolucao_icms_st;

    UPDATE korva_fis.apuracao_icms_st s
       SET (outro_debito, estorno_credito, estorno_debito, outro_credito, deducao, total_debito, total_credito,
            saldo_devedor, imposto_recolher, saldo_credor_transportar)
           = (SELECT * FROM korva_fis.totais_linha_apuracao(
                     s.id_apuracao_icms_st, NULL, COALESCE(s.valor_saida, 0), COALESCE(s.valor_entrada, 0),
                     COALESCE(s.saldo_credor_periodo_anterior, 0), COALESCE(s.valor_devolucao_icms_st, 0)))
     WHERE s.id_apuracao_icms = p_id_apuracao_icms;
END
$$;
