-- KORVA_FIS: the link between a partial period and its principal. The server refuses, whatever screen asks:
-- linking a partial period to a closed principal, relinking a closed partial period, unlinking from a closed
-- principal (a closed period keeps its partial periods), and a link change the user's rights forbid (the
-- rights the ERP's login left in the session, as the screens read them).
CREATE OR REPLACE FUNCTION korva_fis.protege_relacionamento_apuracao() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    v_direito numeric;
BEGIN
    IF current_setting('is_superuser') = 'on' THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    v_direito := CASE TG_OP WHEN 'INSERT' THEN pkg_korva.get_no_insert()
                            WHEN 'UPDATE' THEN pkg_korva.get_no_update()
                            ELSE pkg_korva.get_no_delete() END;
    IF COALESCE(v_direito, 0) = 1 THEN
        RAISE EXCEPTION 'Operação não permitida! O usuário não tem direito de % apurações parciais.',
            CASE TG_OP WHEN 'INSERT' THEN 'incluir' WHEN 'UPDATE' THEN 'alterar' ELSE 'excluir' END
            USING ERRCODE = '42501';
    END IF;
    IF EXISTS (SELECT 1
                 FROM korva_fis.apuracao_icms a
                WHERE a.data_fechamento IS NOT NULL
                  AND a.id_apuracao_icms IN
                      (CASE WHEN TG_OP <> 'INSERT' THEN OLD.id_apuracao_icms_principal END,
                       CASE WHEN TG_OP <> 'DELETE' THEN NEW.id_apuracao_icms_principal END,
                       CASE WHEN TG_OP <> 'DELETE' THEN NEW.id_apuracao_icms_parcial END)) THEN
        RAISE EXCEPTION 'Operação não permitida! O período de apuração está fechado.' USING ERRCODE = 'P0001';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;

CREATE TRIGGER protege_relacionamento_apuracao
    BEFORE INSERT OR UPDATE OR DELETE ON korva_fis.relacionamento_apuracao_icms
    FOR EACH ROW EXECUTE FUNCTION korva_fis.protege_relacionamento_apuracao();
