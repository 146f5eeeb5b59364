-- KORVA: which companies a database user may work with.
--
-- The grants live in a schema of their own that the ERP role cannot reach (990_grants.sql opens only the
-- korva* and pkg_* schemas to it): a user must never be able to grant himself a company. They are written by
-- the installation's administrator, as the table's owner. A user without any row may use no company.

CREATE SCHEMA IF NOT EXISTS acesso;
REVOKE ALL ON SCHEMA acesso FROM PUBLIC;

CREATE TABLE acesso.usuario_empresa (
    usuario         name NOT NULL,
    codigo_empresa  numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    PRIMARY KEY (usuario, codigo_empresa)
);

-- The companies of the session's user (the login user: a SET ROLE does not change it). DISTINCT keeps the
-- view read-only, so that nobody inserts a grant through it with the view owner's rights.
CREATE VIEW korva.empresas_permitidas AS
SELECT DISTINCT codigo_empresa
  FROM acesso.usuario_empresa
 WHERE usuario = session_user;

-- 1 when the session's user may use the company, else 0.
CREATE OR REPLACE FUNCTION korva.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM korva.empresas_permitidas WHERE codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END
$$;
