-- KORVA: installation, session, audit and key-list tables.

-- Key lists are private to the database session that fills them: two users generating files at once
-- must never see each other's lists. The rows live in one table keyed by the backend's id; the view keeps
-- the original name, columns and statements (SELECT, INSERT, DELETE work through it unchanged).
CREATE TABLE korva.clausula_in_sessao (
    sessao   integer NOT NULL,
    chave    numeric,
    numero   numeric,
    data     timestamp(0) without time zone,
    caracter varchar(4000)
);
CREATE INDEX clausula_in_sessao_chave ON korva.clausula_in_sessao (sessao, chave);

-- The owner of a backend id: on the first use in a session, rows that an earlier session with the same
-- backend id left behind, and rows of sessions that no longer exist, are cleared.
CREATE OR REPLACE FUNCTION korva.sessao_privada() RETURNS integer
    LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    IF current_setting('korva.sessao_privada', true) IS DISTINCT FROM '1' THEN
        DELETE FROM korva.clausula_in_sessao
         WHERE sessao = pg_backend_pid()
            OR sessao NOT IN (SELECT pid FROM pg_stat_activity WHERE pid IS NOT NULL);
        PERFORM set_config('korva.sessao_privada', '1', false);
    END IF;
    RETURN pg_backend_pid();
END
$$;

ALTER TABLE korva.clausula_in_sessao ALTER COLUMN sessao SET DEFAULT korva.sessao_privada();

CREATE VIEW korva.clausula_in AS
SELECT chave, numero, data, caracter
  FROM korva.clausula_in_sessao
 WHERE sessao = pg_backend_pid();
