-- Shared pieces of the EFD ICMS/IPI records of layout 004 that read the assessment rows and the notes of the
-- companies listed on the screen (blocks E, G and 1).

-- The situation code of a note as layout 004 computes it from the note itself: '02' cancelled, '04' denied
-- (own issue), '06' complementary, else '00'.
CREATE OR REPLACE FUNCTION korva_fis.efd_situacao_nota(p_situacao varchar, p_emitente integer,
                                                       p_finalidade_emissao integer)
    RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CAST(CASE WHEN p_situacao = 'C' THEN '02'
                     WHEN p_situacao = 'G' AND p_emitente = 0 THEN '04'
                     WHEN p_finalidade_emissao = 2 THEN '06'
                     ELSE '00' END AS varchar)
$$;

-- The principal assessment rows of the companies (korva_fis.empresas_grupo) whose dates lie within the period
-- (from its first day to the last day of its final month). A partial period is counted by its principal, which
-- holds its figures and entries (korva_fis.efd_lancamentos_periodo), so it is no row of its own here.
CREATE OR REPLACE FUNCTION korva_fis.efd_periodos_empresas(p_codigo_empresa numeric, p_consolidar numeric,
                                                           p_inicio date, p_fim date)
    RETURNS SETOF korva_fis.apuracao_icms
    LANGUAGE sql STABLE
AS $$
    SELECT a.*
      FROM korva_fis.apuracao_icms a
     WHERE a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND a.tipo = 'P'
       AND a.data_inicial >= p_inicio
       AND a.data_final <= CAST(date_trunc('month', p_fim) + INTERVAL '1 month - 1 day' AS date)
       AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                        WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)
$$;

-- The notes of the companies that the fiscal books take in the period, by their category's book flag: entries
-- (TIPO_DOCUMENTO 0) by the later of entry and issue date (none when either is missing), exits by the issue
-- date; with the category's C100 flag, by which a record of notes of model 55 picks them.
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_livro(p_codigo_empresa numeric, p_consolidar numeric,
                                                     p_inicio date, p_fim date)
    RETURNS TABLE (id_nota_fiscal numeric, tipo_documento integer, efd_registroc100 integer)
    LANGUAGE sql STABLE
AS $$
    SELECT n.id_nota_fiscal, n.tipo_documento, COALESCE(ce.efd_registroc100, cs.efd_registroc100)
      FROM korva_nfe.nota_fiscal n
      LEFT JOIN korva_mat.categoria_nota_entrada ce
             ON n.tipo_documento = 0 AND ce.sequencial_categoria_entrada = n.categoria
      LEFT JOIN korva_ven.categoria_pedido cs
             ON n.tipo_documento = 1 AND cs.sequencial_categoria_pedido = n.categoria
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND ((n.tipo_documento = 0 AND ce.livro_fiscal = 1
             AND korva_fis.efd_data_maior(n.data_saida_entrada, n.data_emissao) BETWEEN p_inicio AND p_fim)
            OR (n.tipo_documento = 1 AND cs.livro_fiscal = 1 AND n.data_emissao BETWEEN p_inicio AND p_fim))
$$;
