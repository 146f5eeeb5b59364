-- Schemas of the ERP database, the role the module enables, and the server-time helper.

CREATE SCHEMA IF NOT EXISTS korva;
CREATE SCHEMA IF NOT EXISTS korva_fis;
CREATE SCHEMA IF NOT EXISTS korva_ven;
CREATE SCHEMA IF NOT EXISTS korva_mat;
CREATE SCHEMA IF NOT EXISTS korva_fin;
CREATE SCHEMA IF NOT EXISTS korva_nfe;
CREATE SCHEMA IF NOT EXISTS korva_pcp;
CREATE SCHEMA IF NOT EXISTS korva_pec;
CREATE SCHEMA IF NOT EXISTS korva_pdv;
CREATE SCHEMA IF NOT EXISTS korva_ger;
CREATE SCHEMA IF NOT EXISTS korva_coop;

-- Roles are cluster-wide: create the ERP's role once.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
        CREATE ROLE korva_user NOLOGIN;
    END IF;
END
$$;

-- The server's time when the statement runs (not when the transaction began), in whole seconds.
CREATE OR REPLACE FUNCTION korva.sysdate() RETURNS timestamp(0) without time zone
    LANGUAGE sql VOLATILE
AS $$ SELECT CAST(date_trunc('second', clock_timestamp()) AS timestamp without time zone) $$;
