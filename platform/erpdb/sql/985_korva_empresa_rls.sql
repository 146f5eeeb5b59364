-- The assessment's tables of a company are the company's users' alone: the server shows an ERP login only the
-- periods of the companies it was granted (korva.empresas_permitidas), and their entries and the rows that
-- hang on them, and takes no row, new or changed, that would belong to another company. The session's company
-- setter checks the same grants, but a login that writes plain SQL never passes through it.
--
-- The policies bind the ERP role (and the logins that are its members). The tables' owner, who creates and
-- fills the database (the demo among it), and the installation's administrator are not bound.
--
-- A period row carries its company; every other row reaches it through its parent: the policy is an
-- uncorrelated IN over the parent table, whose own policy limits it to the granted companies in turn. The
-- planner hashes the parent's visible keys once per statement, and costs it so; a correlated EXISTS would be
-- costed as a probe per row, which on larger or not yet analyzed tables makes every query look expensive
-- enough to be compiled (JIT) for a second or more.

CREATE OR REPLACE FUNCTION pg_temp.protege_por_empresa(p_tabela text, p_condicao text) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', p_tabela);
    EXECUTE format('CREATE POLICY empresa_permitida ON %s TO korva_user USING (%s) WITH CHECK (%s)',
                   p_tabela, p_condicao, p_condicao);
END
$$;

SELECT pg_temp.protege_por_empresa('korva_fis.apuracao_icms',
    'codigo_empresa IN (SELECT P.codigo_empresa FROM korva.empresas_permitidas P)');
SELECT pg_temp.protege_por_empresa('korva_fis.apuracao_ipi',
    'codigo_empresa IN (SELECT P.codigo_empresa FROM korva.empresas_permitidas P)');

-- Rows of a period.
SELECT pg_temp.protege_por_empresa(t,
    'id_apuracao_icms IN (SELECT A.id_apuracao_icms FROM korva_fis.apuracao_icms A)')
  FROM unnest(ARRAY['korva_fis.apuracao_icms_item', 'korva_fis.apuracao_icms_st', 'korva_fis.apuracao_difal',
                    'korva_fis.dief_anexo_iii']) AS t;
-- An ST entry names both its period and its ST row: both are the company's.
SELECT pg_temp.protege_por_empresa('korva_fis.apuracao_icms_st_item',
    'id_apuracao_icms IN (SELECT A.id_apuracao_icms FROM korva_fis.apuracao_icms A)'
    ' AND id_apuracao_icms_st IN (SELECT S.id_apuracao_icms_st FROM korva_fis.apuracao_icms_st S)');
-- An IPI entry's key names the period row.
SELECT pg_temp.protege_por_empresa('korva_fis.apuracao_ipi_item',
    'id_apuracao_ipi IN (SELECT A.id_apuracao_icms FROM korva_fis.apuracao_icms A)');
-- A partial period and its principal.
SELECT pg_temp.protege_por_empresa('korva_fis.relacionamento_apuracao_icms',
    'id_apuracao_icms_parcial IN (SELECT A.id_apuracao_icms FROM korva_fis.apuracao_icms A)'
    ' AND id_apuracao_icms_principal IN (SELECT A.id_apuracao_icms FROM korva_fis.apuracao_icms A)');
SELECT pg_temp.protege_por_empresa('korva_fis.apuracao_difal_item',
    'id_apuracao_difal IN (SELECT D.id_apuracao_difal FROM korva_fis.apuracao_difal D)');
-- What hangs on an ICMS entry.
SELECT pg_temp.protege_por_empresa(t,
    'id_apuracao_icms_item IN (SELECT I.id_apuracao_icms_item FROM korva_fis.apuracao_icms_item I)')
  FROM unnest(ARRAY['korva_fis.ressarcimento', 'korva_fis.historico_icms_doc',
                    'korva_fis.historico_icms_inf_adicionais']) AS t;
SELECT pg_temp.protege_por_empresa('korva_fis.historico_icms_doc_itens',
    'id_historico_icms_doc IN (SELECT H.id_historico_icms_doc FROM korva_fis.historico_icms_doc H)');
-- The stored block H inventory names its company as text.
SELECT pg_temp.protege_por_empresa('korva_fis.inventario_efd',
    'trim(empresa) IN (SELECT CAST(P.codigo_empresa AS varchar) FROM korva.empresas_permitidas P)');

-- A view runs with its owner's rights, who is not bound by the policies: every view that reads these tables,
-- directly or through another view, reads them with the rights of whoever queries it.
DO $$
DECLARE
    v regclass;
BEGIN
    FOR v IN
        WITH RECURSIVE leitoras (oid) AS (
            SELECT DISTINCT r.ev_class
              FROM pg_rewrite r
              JOIN pg_depend d ON d.classid = CAST('pg_rewrite' AS regclass) AND d.objid = r.oid
              JOIN pg_policy t ON t.polrelid = d.refobjid AND t.polname = 'empresa_permitida'
             WHERE d.refclassid = CAST('pg_class' AS regclass) AND r.ev_class <> t.polrelid
            UNION
            SELECT r.ev_class
              FROM pg_rewrite r
              JOIN pg_depend d ON d.classid = CAST('pg_rewrite' AS regclass) AND d.objid = r.oid
              JOIN leitoras l ON l.oid = d.refobjid
             WHERE d.refclassid = CAST('pg_class' AS regclass) AND r.ev_class <> l.oid
        )
        SELECT c.oid FROM leitoras l JOIN pg_class c ON c.oid = l.oid WHERE c.relkind = 'v'
    LOOP
        EXECUTE format('ALTER VIEW %s SET (security_invoker = true)', v);
    END LOOP;
END
$$;
