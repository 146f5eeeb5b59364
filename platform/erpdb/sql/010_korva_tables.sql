-- KORVA: session-private tables, installation, session and audit tables.

-- Key lists and scratch tables are private to the database session: two users generating files at once must
-- never see each other's rows. The rows live in a table keyed by the session; a view under the list's own
-- name offers its columns (SELECT, INSERT, UPDATE and DELETE work through it unchanged and see only the
-- session's own rows). The server keeps them apart: row security on the table admits a session to its own
-- rows only, whichever way it reaches them.

-- Tables made by korva.cria_tabela_privada. Only the installation writes it (990_grants.sql).
CREATE TABLE korva.tabela_privada (
    tabela regclass PRIMARY KEY
);

-- The key of a session: its backend's id and start time, so that a later session given the same backend id
-- is another session and never sees what an ended one left.
CREATE OR REPLACE FUNCTION korva.chave_sessao(p_pid integer, p_inicio timestamptz) RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$ SELECT concat(p_pid, '@', extract(epoch FROM p_inicio)) $$;

-- With the owner's rights: after a SET ROLE the server hides the session's own start time from it.
CREATE OR REPLACE FUNCTION korva.chave_sessao() RETURNS text
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$ SELECT korva.chave_sessao(pid, backend_start) FROM pg_stat_get_activity(pg_backend_pid()) $$;

-- Removes the rows of sessions that have ended. Runs with the owner's rights: a session may neither see nor
-- delete another one's rows, and only the owner sees when every session began.
CREATE OR REPLACE FUNCTION korva.limpa_sessoes_encerradas() RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
    t regclass;
BEGIN
    -- The list of live sessions is read once per transaction and kept: one that began since then would be
    -- missing from it, and its rows would go. Read it afresh.
    PERFORM pg_stat_clear_snapshot();
    FOR t IN SELECT tabela FROM korva.tabela_privada LOOP
        EXECUTE format('DELETE FROM %s WHERE sessao NOT IN (SELECT korva.chave_sessao(pid, backend_start) '
                       'FROM pg_stat_activity WHERE backend_start IS NOT NULL)', t);
    END LOOP;
END
$$;

-- The key that owns new rows. On its first use in a session it clears the rows of sessions that have ended.
CREATE OR REPLACE FUNCTION korva.sessao_privada() RETURNS text
    LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    IF current_setting('korva.sessao_privada', true) IS DISTINCT FROM '1' THEN
        PERFORM korva.limpa_sessoes_encerradas();
        PERFORM set_config('korva.sessao_privada', '1', false);
    END IF;
    RETURN korva.chave_sessao();
END
$$;

-- Creates the session-private table p_nome (schema.name) with the given column definitions.
CREATE OR REPLACE FUNCTION korva.cria_tabela_privada(p_nome text, p_colunas text) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    dados text := p_nome || '_sessao';
    colunas text;
BEGIN
    EXECUTE format('CREATE TABLE %s (sessao text NOT NULL DEFAULT korva.sessao_privada(), %s)', dados, p_colunas);
    EXECUTE format('CREATE INDEX ON %s (sessao)', dados);
    -- The key is read once per statement (an init plan), not once per row.
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', dados);
    EXECUTE format('CREATE POLICY sessao_propria ON %s USING (sessao = (SELECT korva.chave_sessao())) '
                   'WITH CHECK (sessao = (SELECT korva.chave_sessao()))', dados);
    SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO colunas
      FROM pg_attribute
     WHERE attrelid = CAST(dados AS regclass) AND attnum > 0 AND NOT attisdropped AND attname <> 'sessao';
    -- The view runs with the rights of whoever uses it, so the row security holds through it too.
    EXECUTE format('CREATE VIEW %s WITH (security_invoker = true) AS SELECT %s FROM %s '
                   'WHERE sessao = (SELECT korva.chave_sessao())', p_nome, colunas, dados);
    INSERT INTO korva.tabela_privada VALUES (CAST(dados AS regclass));
END
$$;

-- Key lists: each list is a set of rows under one small integer key chosen by its user.
SELECT korva.cria_tabela_privada('korva.clausula_in',
    'chave numeric, numero numeric, data timestamp(0) without time zone, caracter varchar(4000)');
CREATE INDEX ON korva.clausula_in_sessao (sessao, chave);

-- Session rows the host writes before it hands its connection to the module ("*BDE*" rows: the parameters).
SELECT korva.cria_tabela_privada('korva.korva_session', 'name varchar(100), c_value varchar(4000), n_value numeric');

-- Installation settings: one row, read column by column.
CREATE TABLE korva.config_korva (
    ativa_log_auditoria          integer,
    validar_inscricao_estadual   integer,
    permite_alt_periodo_apuracao integer,
    numero_pagina_livro_entrada  integer,
    pagina_inicial_livro_entrada integer,
    inicio_vigencia_codigo_cest  date
);
INSERT INTO korva.config_korva VALUES (0, 1, 0, 1, 1, DATE '2017-07-01');

-- Audit log.
CREATE TABLE korva.log_korva (
    usuario    varchar(60),
    data       timestamp(0) without time zone,
    form       varchar(100),
    action     varchar(100),
    observacao varchar(4000)
);
