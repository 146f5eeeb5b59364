-- PKG_KORVA: the session's company and the user's rights, kept in session settings.

CREATE SCHEMA IF NOT EXISTS pkg_korva;

-- The session's company and rights live in a table of the administrator's schema "acesso", which the ERP's
-- login cannot reach: it reads them through the getters and changes them only through the setters below,
-- which run as their owner and check the installation's grants. A session setting could be set by anyone
-- with set_config(). Each session's row is found by a random token that only the session holds (its
-- setting korva.sessao) together with its backend's process id, so that neither another session nor a
-- later one with the same process id can take it over.
CREATE SCHEMA IF NOT EXISTS acesso;
REVOKE ALL ON SCHEMA acesso FROM PUBLIC;

CREATE TABLE acesso.sessao_korva (
    pid        integer PRIMARY KEY,
    token      uuid NOT NULL,
    empresa    numeric,
    no_insert  numeric,
    no_update  numeric,
    no_delete  numeric
);

-- The rights the installation's administrator gave a user (1 forbids); a user without a row keeps what the
-- ERP's login sets.
CREATE TABLE acesso.usuario_direitos (
    usuario    name PRIMARY KEY,
    no_insert  numeric,
    no_update  numeric,
    no_delete  numeric
);

CREATE OR REPLACE FUNCTION pkg_korva.sessao() RETURNS acesso.sessao_korva
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT s.* FROM acesso.sessao_korva s
     WHERE s.pid = pg_backend_pid()
       AND CAST(s.token AS text) = current_setting('korva.sessao', true)
$$;

-- The session's row, made on first use (a new token; a dead session's row of the same process id goes).
CREATE OR REPLACE FUNCTION pkg_korva.sessao_para_gravar() RETURNS uuid
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_token uuid;
BEGIN
    SELECT s.token INTO v_token FROM acesso.sessao_korva s
     WHERE s.pid = pg_backend_pid() AND CAST(s.token AS text) = current_setting('korva.sessao', true);
    IF v_token IS NULL THEN
        v_token := gen_random_uuid();
        DELETE FROM acesso.sessao_korva WHERE pid = pg_backend_pid();
        INSERT INTO acesso.sessao_korva (pid, token) VALUES (pg_backend_pid(), v_token);
        PERFORM set_config('korva.sessao', CAST(v_token AS text), false);
    END IF;
    RETURN v_token;
END
$$;
REVOKE ALL ON FUNCTION pkg_korva.sessao_para_gravar() FROM PUBLIC;

CREATE OR REPLACE FUNCTION pkg_korva.get_empresa() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT (pkg_korva.sessao()).empresa $$;

-- Only a company the session's user was granted (korva.permissao_empresa) becomes the session's company.
CREATE OR REPLACE FUNCTION pkg_korva.set_empresa(p_empresa numeric) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_token uuid;
BEGIN
    IF korva.permissao_empresa(p_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para a empresa %.', p_empresa USING ERRCODE = '42501';
    END IF;
    v_token := pkg_korva.sessao_para_gravar();
    UPDATE acesso.sessao_korva SET empresa = p_empresa WHERE token = v_token;
END
$$;

-- 1 forbids; NULL (not set by the ERP's login) allows.
CREATE OR REPLACE FUNCTION pkg_korva.get_no_insert() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT (pkg_korva.sessao()).no_insert $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_update() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT (pkg_korva.sessao()).no_update $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_delete() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT (pkg_korva.sessao()).no_delete $$;

-- The ERP's login sets the user's rights for the session (1 forbids). What the installation's administrator
-- forbade the user stays forbidden whatever the login asks.
CREATE OR REPLACE FUNCTION pkg_korva.set_direitos(p_no_insert numeric, p_no_update numeric, p_no_delete numeric)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    d acesso.usuario_direitos;
    v_token uuid := pkg_korva.sessao_para_gravar();
BEGIN
    SELECT * INTO d FROM acesso.usuario_direitos WHERE usuario = session_user;
    UPDATE acesso.sessao_korva
       SET no_insert = CASE WHEN d.no_insert = 1 THEN 1 ELSE p_no_insert END,
           no_update = CASE WHEN d.no_update = 1 THEN 1 ELSE p_no_update END,
           no_delete = CASE WHEN d.no_delete = 1 THEN 1 ELSE p_no_delete END
     WHERE token = v_token;
END
$$;
