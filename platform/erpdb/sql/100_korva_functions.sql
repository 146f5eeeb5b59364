-- KORVA: session settings and the ERP role.

-- The session's date style: ISO output (what the data layer reads), day-month-year input (texts typed or
-- formatted by the module with its "dd/mm/yyyy" setting).
CREATE OR REPLACE FUNCTION korva.set_nls_parameters() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
END
$$;

-- Password of each ERP role, as a SHA-256 digest; written by the installation, never by the module.
CREATE TABLE korva.papel_senha (
    papel  name PRIMARY KEY,
    digest text NOT NULL
);
REVOKE ALL ON korva.papel_senha FROM PUBLIC;

-- Whether the password is the role's; runs with the owner's rights, so logins need no access to the digests.
CREATE OR REPLACE FUNCTION korva.confere_senha_papel(p_papel name, p_senha text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
    SELECT COALESCE((SELECT digest = encode(sha256(convert_to(p_senha, 'UTF8')), 'hex')
                       FROM korva.papel_senha WHERE papel = p_papel), false)
$$;

-- Enables the ERP role KORVA_USER for the session once its password is confirmed.
CREATE OR REPLACE FUNCTION korva.habilita_papel_korva_user(p_senha text) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF NOT korva.confere_senha_papel('korva_user', p_senha) THEN
        RAISE EXCEPTION 'senha inválida para o papel KORVA_USER' USING ERRCODE = '28P01';
    END IF;
    SET ROLE korva_user;
END
$$;
