-- PKG_KORVA: the session's company and the user's rights, kept in session settings.

CREATE SCHEMA IF NOT EXISTS pkg_korva;

CREATE OR REPLACE FUNCTION pkg_korva.get_empresa() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT CAST(NULLIF(current_setting('korva.empresa', true), '') AS numeric) $$;

-- Only a company the session's user was granted (korva.permissao_empresa) becomes the session's company.
CREATE OR REPLACE FUNCTION pkg_korva.set_empresa(p_empresa numeric) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF korva.permissao_empresa(p_empresa) <> 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para a empresa %.', p_empresa USING ERRCODE = '42501';
    END IF;
    PERFORM set_config('korva.empresa', CAST(p_empresa AS text), false);
END
$$;

-- 1 forbids; NULL (not set by the ERP's login) allows.
CREATE OR REPLACE FUNCTION pkg_korva.get_no_insert() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT CAST(NULLIF(current_setting('korva.no_insert', true), '') AS numeric) $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_update() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT CAST(NULLIF(current_setting('korva.no_update', true), '') AS numeric) $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_delete() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT CAST(NULLIF(current_setting('korva.no_delete', true), '') AS numeric) $$;

-- The ERP's login sets the user's rights for the session (1 forbids).
CREATE OR REPLACE FUNCTION pkg_korva.set_direitos(p_no_insert numeric, p_no_update numeric, p_no_delete numeric)
    RETURNS void
    LANGUAGE sql
AS $$
    SELECT set_config('korva.no_insert', COALESCE(CAST(p_no_insert AS text), ''), false),
           set_config('korva.no_update', COALESCE(CAST(p_no_update AS text), ''), false),
           set_config('korva.no_delete', COALESCE(CAST(p_no_delete AS text), ''), false)
$$;
