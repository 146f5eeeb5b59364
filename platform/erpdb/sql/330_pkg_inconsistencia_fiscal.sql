-- PKG_INCONSISTENCIA_FISCAL: the documents of a period that keep the fiscal books from being closed.

CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_fiscal;

-- Electronic documents of the period still being typed ('D') or processed ('P'): one row per document, for
-- the company or, with p_consolidar_empresa_cnpj 1, for every company sharing its CNPJ. Entries are dated by
-- their entry date, exits by their issue date. They are not in the books yet, so they are read from the
-- views of every document. FORMA_EMISSAO names the form of emission ('Normal',
-- 'Contigencia', 'SCAN', 'DPEC', 'FS-DA', 'SVC-AN', 'SVC-RS', 'Off-line'); APURACAO is 'ICMS/IPI'.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(
        p_codigo_empresa numeric, p_data_inicial timestamp with time zone,
        p_data_final timestamp with time zone, p_consolidar_empresa_cnpj numeric DEFAULT 0)
    RETURNS TABLE (tipo varchar, origem varchar, codigo_empresa numeric, bloco_efd varchar, pdv varchar,
                   modelo varchar, especie varchar, serie varchar, documento numeric, forma_emissao varchar,
                   data_emissao date, data_saida_entrada date, situacao varchar,
                   descricao_inconsistencia varchar, apuracao varchar)
    LANGUAGE sql STABLE
AS $$
    WITH empresas AS (
        SELECT g.codigo_empresa
          FROM korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj) AS g (codigo_empresa)
    ),
    documentos AS (
        SELECT DISTINCT 'Entrada' AS tipo, v.origem, v.codigo_empresa, v.registro_efd, CAST(NULL AS varchar) AS pdv,
               v.modelo, v.especie, v.serie, v.documento, v.codigo_forma_emissao, v.data_emissao,
               v.data_saida_entrada, v.situacao_nfe, v.id_nota_fiscal
          FROM korva_fis.v_nota_entrada_todas v
         WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
           AND v.data_saida_entrada BETWEEN CAST(p_data_inicial AS date) AND CAST(p_data_final AS date)
           AND v.situacao_nfe IN ('D', 'P')
        UNION
        SELECT DISTINCT 'Saída', v.origem, v.codigo_empresa, v.registro_efd, p.codigo_pdv,
               v.modelo, v.especie, v.serie, v.documento, v.codigo_forma_emissao, v.data_emissao,
               v.data_saida_entrada, v.situacao_nfe, v.id_nota_fiscal
          FROM korva_fis.v_nota_saida_todas v
          LEFT JOIN korva_fin.pdv p ON p.sequencial_pdv = v.sequencial_pdv
         WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
           AND v.data_emissao BETWEEN CAST(p_data_inicial AS date) AND CAST(p_data_final AS date)
           AND v.situacao_nfe IN ('D', 'P')
    )
    SELECT CAST(d.tipo AS varchar), CAST(d.origem AS varchar), d.codigo_empresa, CAST(d.registro_efd AS varchar),
           CAST(d.pdv AS varchar), CAST(d.modelo AS varchar), CAST(d.especie AS varchar),
           CAST(d.serie AS varchar), d.documento,
           CAST(CASE d.codigo_forma_emissao
                    WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contigencia' WHEN 3 THEN 'SCAN' WHEN 4 THEN 'DPEC'
                    WHEN 5 THEN 'FS-DA' WHEN 6 THEN 'SVC-AN' WHEN 7 THEN 'SVC-RS' WHEN 9 THEN 'Off-line'
                END AS varchar),
           d.data_emissao, d.data_saida_entrada, CAST(d.situacao_nfe AS varchar),
           CAST(CASE d.situacao_nfe WHEN 'D' THEN 'Nota Fiscal Em Digitação'
                                    ELSE 'Nota Fiscal Em Processamento' END AS varchar),
           CAST('ICMS/IPI' AS varchar)
      FROM documentos d
     ORDER BY d.codigo_empresa, d.tipo, d.data_emissao, d.serie, d.documento
$$;
