-- A closed period belongs to its closing: the server refuses to change what the closing decided (the period,
-- its assessment and closing stamps, its figures, revenue codes and due dates), its entries or anything else
-- that feeds its files, whatever screen or stale copy of a row asks. The only change of these it takes is the
-- reopening (the closing stamp cleared, nothing else with it). Deleting a closed period is refused.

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

-- The period a row of the assessment's tables belongs to, resolved through its parent row: what feeds a
-- period's files (its entries, ST and DIFAL rows with their entries, and what hangs on an ICMS entry).
CREATE OR REPLACE FUNCTION korva_fis.apuracao_da_linha(p_tabela text, p_linha jsonb) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT CASE
        WHEN p_linha IS NULL THEN NULL
        WHEN p_tabela IN ('apuracao_icms_item', 'apuracao_icms_st', 'apuracao_icms_st_item', 'apuracao_difal')
            THEN CAST(p_linha ->> 'id_apuracao_icms' AS numeric)
        WHEN p_tabela = 'apuracao_ipi_item' THEN CAST(p_linha ->> 'id_apuracao_ipi' AS numeric)
        WHEN p_tabela = 'apuracao_difal_item'
            THEN (SELECT D.id_apuracao_icms FROM korva_fis.apuracao_difal D
                   WHERE D.id_apuracao_difal = CAST(p_linha ->> 'id_apuracao_difal' AS numeric))
        WHEN p_tabela IN ('ressarcimento', 'historico_icms_doc', 'historico_icms_inf_adicionais')
            THEN (SELECT I.id_apuracao_icms FROM korva_fis.apuracao_icms_item I
                   WHERE I.id_apuracao_icms_item = CAST(p_linha ->> 'id_apuracao_icms_item' AS numeric))
        WHEN p_tabela = 'historico_icms_doc_itens'
            THEN (SELECT I.id_apuracao_icms FROM korva_fis.historico_icms_doc H
                    JOIN korva_fis.apuracao_icms_item I ON I.id_apuracao_icms_item = H.id_apuracao_icms_item
                   WHERE H.id_historico_icms_doc = CAST(p_linha ->> 'id_historico_icms_doc' AS numeric))
    END
$$;

-- The rows of a closed period in those tables: neither the row as it was nor as it would be may belong to
-- a closed period. A stale dialog gets the period row's own message.
CREATE OR REPLACE FUNCTION korva_fis.protege_lancamento_fechado() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    -- A save that writes a row's values again changes nothing of the closing.
    IF TG_OP = 'UPDATE' AND to_jsonb(OLD) = to_jsonb(NEW) THEN
        RETURN NEW;
    END IF;
    IF current_setting('is_superuser') <> 'on' AND EXISTS (SELECT 1
                 FROM korva_fis.apuracao_icms A
                WHERE A.data_fechamento IS NOT NULL
                  AND A.id_apuracao_icms IN
                      (korva_fis.apuracao_da_linha(TG_TABLE_NAME, CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END),
                       korva_fis.apuracao_da_linha(TG_TABLE_NAME, CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END))) THEN
        RAISE EXCEPTION 'Operação não permitida! O período de apuração está fechado.'
            USING DETAIL = concat('Tabela: ', TG_TABLE_NAME, ' (', TG_OP, ')');
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['apuracao_icms_item', 'apuracao_ipi_item', 'apuracao_icms_st', 'apuracao_icms_st_item',
                             'apuracao_difal', 'apuracao_difal_item', 'ressarcimento', 'historico_icms_doc',
                             'historico_icms_doc_itens', 'historico_icms_inf_adicionais'] LOOP
        EXECUTE format('CREATE TRIGGER protege_lancamento_fechado BEFORE INSERT OR UPDATE OR DELETE ON korva_fis.%I '
                       'FOR EACH ROW EXECUTE FUNCTION korva_fis.protege_lancamento_fechado()', t);
    END LOOP;
END
$$;

-- A partial period is linked only to a principal of its own company.
CREATE OR REPLACE FUNCTION korva_fis.confere_relacionamento_apuracao() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    IF (SELECT P.codigo_empresa FROM korva_fis.apuracao_icms P WHERE P.id_apuracao_icms = NEW.id_apuracao_icms_parcial)
       IS DISTINCT FROM
       (SELECT P.codigo_empresa FROM korva_fis.apuracao_icms P WHERE P.id_apuracao_icms = NEW.id_apuracao_icms_principal) THEN
        RAISE EXCEPTION 'Operação não permitida! A apuração parcial pertence a outra empresa.';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER confere_relacionamento_apuracao BEFORE INSERT OR UPDATE ON korva_fis.relacionamento_apuracao_icms
    FOR EACH ROW EXECUTE FUNCTION korva_fis.confere_relacionamento_apuracao();
