-- KORVA: session-private tables, installation, session and audit tables.

-- Key lists and scratch tables that the original shared between all sessions are private to the database
-- session here: two users generating files at once must never see each other's rows. The rows live in a
-- table keyed by the backend's id; a view keeps the original name, columns and statements (SELECT, INSERT,
-- UPDATE and DELETE work through it unchanged and see only the session's own rows).
CREATE TABLE korva.tabela_privada (
    tabela regclass PRIMARY KEY
);

-- The backend id that owns new rows. On its first use in a session it clears rows that an earlier session with
-- the same backend id left behind, and rows of sessions that no longer exist.
CREATE OR REPLACE FUNCTION korva.sessao_privada() RETURNS integer
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    t regclass;
BEGIN
    IF current_setting('korva.sessao_privada', true) IS DISTINCT FROM '1' THEN
        FOR t IN SELECT tabela FROM korva.tabela_privada LOOP
            EXECUTE format('DELETE FROM %s WHERE sessao = pg_backend_pid() '
                           'OR sessao NOT IN (SELECT pid FROM pg_stat_activity WHERE pid IS NOT NULL)', t);
        END LOOP;
        PERFORM set_config('korva.sessao_privada', '1', false);
    END IF;
    RETURN pg_backend_pid();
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
    EXECUTE format('CREATE TABLE %s (sessao integer NOT NULL DEFAULT korva.sessao_privada(), %s)', dados, p_colunas);
    EXECUTE format('CREATE INDEX ON %s (sessao)', dados);
    SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO colunas
      FROM pg_attribute
     WHERE attrelid = CAST(dados AS regclass) AND attnum > 0 AND NOT attisdropped AND attname <> 'sessao';
    EXECUTE format('CREATE VIEW %s AS SELECT %s FROM %s WHERE sessao = pg_backend_pid()', p_nome, colunas, dados);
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
