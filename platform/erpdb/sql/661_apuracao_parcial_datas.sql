-- KORVA_FIS: the dates of a partial period, whatever screen or statement asks. A partial period lies inside its
-- principal's days, is not the whole of them, and shares no day with another linked partial period of its
-- company (of any principal). The server refuses a link that breaks this, and a change of the dates (or the
-- company) of a linked period, principal or partial, that would break it, with the partial screen's texts.
-- Checks of one company run one after the other (a transaction-long lock per company), so that two sessions
-- linking overlapping partial periods at once cannot both pass: the second one sees the first one's link.

-- Takes the partial-period lock of each of these companies, in ascending order so that two sessions wanting
-- the same two wait for each other instead of deadlocking.
CREATE OR REPLACE FUNCTION korva_fis.trava_periodos_parciais(p_empresas numeric[]) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa numeric;
BEGIN
    FOR v_empresa IN SELECT DISTINCT e FROM unnest(p_empresas) AS e WHERE e IS NOT NULL ORDER BY e LOOP
        PERFORM pg_advisory_xact_lock(hashtext('korva_fis.periodo_parcial'), CAST(v_empresa AS integer));
    END LOOP;
END
$$;

-- Refuses the link of that partial period to that principal when their dates break a rule; the rules in the
-- order the partial screen checks them. Reads the rows after taking the lock, so it sees what the sessions
-- that held the lock before it committed.
CREATE OR REPLACE FUNCTION korva_fis.verifica_periodo_parcial(p_id_parcial numeric, p_id_principal numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_recusa text;
BEGIN
    PERFORM korva_fis.trava_periodos_parciais(ARRAY(SELECT a.codigo_empresa FROM korva_fis.apuracao_icms a
                                                     WHERE a.id_apuracao_icms IN (p_id_parcial, p_id_principal)));
    SELECT CASE
               WHEN pa.data_inicial NOT BETWEEN pr.data_inicial AND pr.data_final
                    OR pa.data_final NOT BETWEEN pr.data_inicial AND pr.data_final THEN
                   'Não é permitido informar um período que não esteja dentro do período da Apuração Principal! '
                   'Por favor, verifique!'
               WHEN pa.data_inicial = pr.data_inicial AND pa.data_final = pr.data_final THEN
                   'Não é permitido informar um período parcial que seja igual ao da Apuração Principal! Por '
                   'favor, verifique!'
               WHEN EXISTS (SELECT 1
                              FROM korva_fis.apuracao_icms o
                              JOIN korva_fis.relacionamento_apuracao_icms r
                                ON r.id_apuracao_icms_parcial = o.id_apuracao_icms
                             WHERE o.id_apuracao_icms <> pa.id_apuracao_icms
                               AND o.codigo_empresa = pa.codigo_empresa
                               AND o.tipo = 'P'
                               AND o.data_inicial <= pa.data_final
                               AND pa.data_inicial <= o.data_final) THEN
                   'Já existe Apuração Parcial para o Período Informado! Por favor, verifique!'
           END
      INTO v_recusa
      FROM korva_fis.apuracao_icms pa, korva_fis.apuracao_icms pr
     WHERE pa.id_apuracao_icms = p_id_parcial
       AND pr.id_apuracao_icms = p_id_principal;
    IF v_recusa IS NOT NULL THEN
        RAISE EXCEPTION '%', v_recusa USING ERRCODE = 'P0001';
    END IF;
END
$$;

-- A link made or moved: checked once the statement has written it.
CREATE OR REPLACE FUNCTION korva_fis.verifica_relacionamento_apuracao() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_fis.verifica_periodo_parcial(NEW.id_apuracao_icms_parcial, NEW.id_apuracao_icms_principal);
    RETURN NULL;
END
$$;

CREATE TRIGGER verifica_relacionamento_apuracao
    AFTER INSERT OR UPDATE ON korva_fis.relacionamento_apuracao_icms
    FOR EACH ROW EXECUTE FUNCTION korva_fis.verifica_relacionamento_apuracao();

-- New dates or company of a period: every link it takes part in, as principal or as partial, is checked
-- again. The company's lock comes before the links are read, so that a link another session is making to this
-- period is either seen here or checked there against the new dates.
CREATE OR REPLACE FUNCTION korva_fis.verifica_datas_apuracao_ligada() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    v_link record;
BEGIN
    PERFORM korva_fis.trava_periodos_parciais(ARRAY[OLD.codigo_empresa, NEW.codigo_empresa]);
    FOR v_link IN SELECT r.id_apuracao_icms_parcial, r.id_apuracao_icms_principal
                    FROM korva_fis.relacionamento_apuracao_icms r
                   WHERE NEW.id_apuracao_icms IN (r.id_apuracao_icms_parcial, r.id_apuracao_icms_principal)
                   ORDER BY r.id_relacionamento_apuracao LOOP
        PERFORM korva_fis.verifica_periodo_parcial(v_link.id_apuracao_icms_parcial,
                                                   v_link.id_apuracao_icms_principal);
    END LOOP;
    RETURN NULL;
END
$$;

CREATE TRIGGER verifica_datas_apuracao_ligada
    AFTER UPDATE OF data_inicial, data_final, codigo_empresa ON korva_fis.apuracao_icms
    FOR EACH ROW
    WHEN (OLD.data_inicial IS DISTINCT FROM NEW.data_inicial OR OLD.data_final IS DISTINCT FROM NEW.data_final
          OR OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
    EXECUTE FUNCTION korva_fis.verifica_datas_apuracao_ligada();
