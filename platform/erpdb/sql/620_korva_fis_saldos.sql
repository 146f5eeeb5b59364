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
