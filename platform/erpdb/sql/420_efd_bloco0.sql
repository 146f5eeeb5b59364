-- Shared pieces of the queries of block 0 of the EFD ICMS/IPI file.

-- The later of two dates, Null when either is missing (a document without its entry or issue date is not
-- taken, as the ERP's GREATEST did; PostgreSQL's GREATEST would ignore the missing one).
CREATE OR REPLACE FUNCTION korva_fis.efd_data_maior(p_a date, p_b date) RETURNS date
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_a IS NULL OR p_b IS NULL THEN NULL ELSE GREATEST(p_a, p_b) END $$;

-- The document items of a company group's period that produce item records (entries of C100, C400, C500,
-- D500 by entry date, exits of C100, C400, C500, D100, D500 by issue date, not cancelled, GERAREGISTROITEM 1),
-- with the item code block 0 declares them under: the product code, or 'M' and the material code for a
-- material without product.
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_documentos(p_codigo_empresa numeric, p_inicio date, p_fim date)
    RETURNS TABLE (operacao varchar, registro_efd varchar, cod_item varchar, codigo_material numeric,
                   codigo_produto varchar, unidade varchar, descricao varchar, ncm varchar, aliquota_icms numeric,
                   cfop varchar)
    LANGUAGE sql STABLE
AS $$
    SELECT CAST('E' AS varchar), n.registro_efd,
           CAST(COALESCE(p.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           COALESCE(n.codigo_material, p.codigo_material), p.codigo_produto, n.unidade_medida, n.descricao, n.ncm,
           n.aliquota_icms, n.cfop
      FROM korva_fis.v_nota_entrada_icms n
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = n.codigo_produto
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa))
       AND n.data_saida_entrada BETWEEN p_inicio AND p_fim
       AND n.registro_efd IN ('C100', 'C400', 'C500', 'D500')
       AND n.cod_sit NOT IN ('02', '03', '04', '05')
       AND n.geraregistroitem = 1
    UNION ALL
    SELECT CAST('S' AS varchar), n.registro_efd,
           CAST(COALESCE(p.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           COALESCE(n.codigo_material, p.codigo_material), p.codigo_produto, n.unidade_medida, n.descricao, n.ncm,
           n.aliquota_icms, n.cfop
      FROM korva_fis.v_nota_saida_icms n
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = n.codigo_produto
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa))
       AND n.data_emissao BETWEEN p_inicio AND p_fim
       AND n.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
       AND n.cod_sit NOT IN ('02', '03', '04', '05')
       AND n.geraregistroitem = 1
$$;
