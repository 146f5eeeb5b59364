-- A closed period belongs to its closing: the server refuses to change what the closing decided (the period,
-- its assessment and closing stamps, its figures, revenue codes and due dates) or its entries, whatever screen
-- or stale copy of the row asks. The only change of these it takes is the reopening (the closing stamp cleared,
-- nothing else with it). Deleting a closed period is refused.

-- The columns of a period or IPI row that its closing fixes, with their values.
CREATE OR REPLACE FUNCTION korva_fis.apuracao_fixada(p_linha jsonb, p_reabertura boolean) RETURNS jsonb
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT COALESCE(jsonb_object_agg(chave, valor), '{}')
      FROM jsonb_each(p_linha) AS c (chave, valor)
     WHERE chave IN ('id_apuracao_icms', 'id_apuracao_ipi', 'codigo_empresa', 'tipo', 'data_inicial',
                     'data_final', 'ano', 'mes', 'usuario_apuracao', 'data_apuracao', 'total_debito',
                     'total_credito', 'outro_debito', 'outro_credito', 'estorno_credito', 'estorno_debito',
                     'saldo_credor_periodo_anterior', 'deducao', 'imposto_recolher', 'saldo_credor_transportar',
                     'valor_saida', 'valor_entrada', 'saldo_devedor', 'valor_saida_subst', 'valor_entrada_subst',
                     'codigo_receita_efd', 'id_tabela_obrigacao_icms', 'data_vencimento_recolher')
        OR (NOT p_reabertura AND chave IN ('usuario_fechamento', 'data_fechamento'))
$$;

-- The period row (KORVA_FIS.APURACAO_ICMS) and the IPI row (KORVA_FIS.APURACAO_IPI) of a closed period.
CREATE OR REPLACE FUNCTION korva_fis.protege_apuracao_fechada() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    reabertura boolean;
BEGIN
    -- The installation's administrator (a superuser) may still mend data.
    IF OLD.data_fechamento IS NULL OR current_setting('is_superuser') = 'on' THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        reabertura := NEW.data_fechamento IS NULL AND NEW.usuario_fechamento IS NULL;
        IF korva_fis.apuracao_fixada(to_jsonb(OLD), reabertura)
           = korva_fis.apuracao_fixada(to_jsonb(NEW), reabertura) THEN
            RETURN NEW;
        END IF;
        RAISE EXCEPTION 'Operação não permitida! O período de apuração está fechado.'
            USING DETAIL = (SELECT concat('Colunas: ', string_agg(n.key, ', '))
                              FROM jsonb_each(to_jsonb(NEW)) n
                              JOIN jsonb_each(to_jsonb(OLD)) o ON o.key = n.key
                             WHERE n.value IS DISTINCT FROM o.value);
    END IF;
    RAISE EXCEPTION 'Operação não permitida! O período de apuração está fechado.';
END
$$;

CREATE TRIGGER protege_apuracao_fechada BEFORE UPDATE OR DELETE ON korva_fis.apuracao_icms
    FOR EACH ROW EXECUTE FUNCTION korva_fis.protege_apuracao_fechada();
CREATE TRIGGER protege_apuracao_fechada BEFORE UPDATE OR DELETE ON korva_fis.apuracao_ipi
    FOR EACH ROW EXECUTE FUNCTION korva_fis.protege_apuracao_fechada();

-- The entries of a closed period: the trigger's argument names the column holding the period's id.
CREATE OR REPLACE FUNCTION korva_fis.protege_lancamento_fechado() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    IF current_setting('is_superuser') <> 'on' AND EXISTS (SELECT 1
                 FROM korva_fis.apuracao_icms A
                WHERE A.data_fechamento IS NOT NULL
                  AND A.id_apuracao_icms IN
                      (CAST(CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) ->> TG_ARGV[0] END AS numeric),
                       CAST(CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) ->> TG_ARGV[0] END AS numeric))) THEN
        RAISE EXCEPTION 'Operação não permitida! O período de apuração está fechado.';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;

CREATE TRIGGER protege_lancamento_fechado BEFORE INSERT OR UPDATE OR DELETE ON korva_fis.apuracao_icms_item
    FOR EACH ROW EXECUTE FUNCTION korva_fis.protege_lancamento_fechado('id_apuracao_icms');
CREATE TRIGGER protege_lancamento_fechado BEFORE INSERT OR UPDATE OR DELETE ON korva_fis.apuracao_ipi_item
    FOR EACH ROW EXECUTE FUNCTION korva_fis.protege_lancamento_fechado('id_apuracao_ipi');
