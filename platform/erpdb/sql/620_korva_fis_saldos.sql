-- KORVA_FIS: the balances of an assessment, as the EFD ICMS/IPI guide computes them for the own ICMS (E110),
-- ICMS-ST (E210), DIFAL and FCP (E310) and IPI (E520). Every summary, the assessment book and the assessment
-- procedures take them from here.
--
-- From the total debit D and the total credit C (the previous period's credit balance included) and the
-- deductions E:
--   SALDO_DEVEDOR            D - C when positive, else 0;
--   IMPOSTO_RECOLHER         SALDO_DEVEDOR - E when positive, else 0: a tax to pay is never negative;
--   SALDO_CREDOR_TRANSPORTAR C - D when positive, else 0: deductions never become a credit to carry.
-- Deductions above the debit balance are an error of the entries, which the closing refuses.
CREATE FUNCTION korva_fis.saldos_apuracao(p_total_debito numeric, p_total_credito numeric, p_deducao numeric,
                                          OUT saldo_devedor numeric, OUT imposto_recolher numeric,
                                          OUT saldo_credor_transportar numeric)
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT GREATEST(s.saldo, 0),
           GREATEST(GREATEST(s.saldo, 0) - s.deducao, 0),
           GREATEST(-s.saldo, 0)
      FROM (SELECT COALESCE(p_total_debito, 0) - COALESCE(p_total_credito, 0) AS saldo,
                   COALESCE(p_deducao, 0) AS deducao) s
$$;

-- The totals of an ICMS-ST row (E210) or of a DIFAL/FCP row (E310), from the row's own debit and credit, the
-- credit balance of the previous period, its returns and its adjustment entries (those of the ST row
-- P_ID_APURACAO_ICMS_ST or of the DIFAL row P_ID_APURACAO_DIFAL; the other is null): the entries summed by
-- group of their history, the total debit (debit + credit reversals + other debits), the total credit
-- (credit + debit reversals + other credits + previous balance + returns) and the balances as above.
CREATE FUNCTION korva_fis.totais_linha_apuracao(p_id_apuracao_icms_st numeric, p_id_apuracao_difal numeric,
                                                p_debito numeric, p_credito numeric, p_saldo_anterior numeric,
                                                p_devolucao numeric)
    RETURNS TABLE (outros_debitos numeric, estornos_credito numeric, estornos_debito numeric,
                   outros_creditos numeric, deducao numeric, total_debito numeric, total_credito numeric,
                   saldo_devedor numeric, imposto_recolher numeric, saldo_credor_transportar numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT a.outros_debitos, a.estornos_credito, a.estornos_debito, a.outros_creditos, a.deducao,
           t.total_debito, t.total_credito, sa.saldo_devedor, sa.imposto_recolher, sa.saldo_credor_transportar
      FROM (SELECT COALESCE(sum(i.valor) FILTER (WHERE h.estorno = 0 AND h.tipo = 'D'), 0) AS outros_debitos,
                   COALESCE(sum(i.valor) FILTER (WHERE h.estorno = 1 AND h.tipo = 'C'), 0) AS estornos_credito,
                   COALESCE(sum(i.valor) FILTER (WHERE h.estorno = 1 AND h.tipo = 'D'), 0) AS estornos_debito,
                   COALESCE(sum(i.valor) FILTER (WHERE h.estorno = 0 AND h.tipo = 'C'), 0) AS outros_creditos,
                   COALESCE(sum(i.valor) FILTER (WHERE h.estorno = 0 AND h.tipo = 'E'), 0) AS deducao
              FROM (SELECT s.valor, s.id_historico_icms
                      FROM korva_fis.apuracao_icms_st_item s
                     WHERE s.id_apuracao_icms_st = p_id_apuracao_icms_st
                    UNION ALL
                    SELECT d.valor, d.id_historico_icms
                      FROM korva_fis.apuracao_difal_item d
                     WHERE d.id_apuracao_difal = p_id_apuracao_difal) i
              LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms) a
     CROSS JOIN LATERAL (SELECT p_debito + a.estornos_credito + a.outros_debitos AS total_debito,
                                p_credito + a.estornos_debito + a.outros_creditos + p_saldo_anterior
                                    + p_devolucao AS total_credito) t
     CROSS JOIN LATERAL korva_fis.saldos_apuracao(t.total_debito, t.total_credito, a.deducao) sa
$$;
