-- The ERP role reaches every schema of the ERP database.
DO $$
DECLARE
    s name;
BEGIN
    FOR s IN SELECT nspname FROM pg_namespace
              WHERE nspname LIKE 'korva%' OR nspname LIKE 'pkg\_%' LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO korva_user', s);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO korva_user', s);
        EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO korva_user', s);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO korva_user', s);
    END LOOP;
END
$$;
REVOKE ALL ON korva.papel_senha FROM korva_user;
-- What only the installation writes: the register of session-private tables (every session's clean-up runs
-- through it), the settings (the audit log's switch among them) and the audit log, which ERP users only add to.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON korva.tabela_privada, korva.config_korva FROM korva_user;
REVOKE UPDATE, DELETE, TRUNCATE ON korva.log_korva FROM korva_user;
