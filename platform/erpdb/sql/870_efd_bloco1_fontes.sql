-- Sources of the EFD record 1400 (municipal value added), read by the record and by its pre-scan (the
-- units). Kept after the files that create the freight bills and CT-e it reads.

-- One row per document item of the company group in the period that counts for a municipality of the
-- company's state: entries from producers ('FE') and others ('ES', only with a DIPAM code for their
-- category) in force, with a GIA city code, from suppliers whose entity type is not 'A' or 'C'; D100 exits
-- with a CT-e in force starting in the company's state (the start city); D100 exits billed by a freight
-- bill collected in the company's state (the collection city). COD_ITEM_IPM: the category's DIPAM code,
-- else the item code. Without p_com_suprimentos the entries of origin 'ES' are left out.
CREATE OR REPLACE FUNCTION korva_fis.efd_fontes_1400(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                     p_consolidar numeric DEFAULT 1, p_com_suprimentos boolean DEFAULT true)
    RETURNS TABLE (cod_item_ipm varchar, mun varchar, unidade varchar, valor numeric, codigo_produto varchar,
                   codigo_material numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT CAST(COALESCE(d.codigo_ipm, n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           CAST(lpad(CAST(n.codigo_municipio AS varchar), 7, '0') AS varchar), n.unidade_medida, n.total_item,
           CAST(n.codigo_produto AS varchar), n.codigo_material
      FROM korva_fis.v_nota_entrada_icms n
      LEFT JOIN korva_fis.parametro_dipam d
             ON d.codigo_empresa = n.codigo_empresa AND d.sequencial_categoria_entrada = n.categoria
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_saida_entrada BETWEEN p_inicio AND p_fim
       AND (n.origem = 'FE' OR (p_com_suprimentos AND n.origem = 'ES' AND d.codigo_ipm IS NOT NULL))
       AND n.cod_sit NOT IN ('02', '04', '05')
       AND n.codigo_gia IS NOT NULL
       AND n.codigo_municipio IS NOT NULL
       AND COALESCE(n.tipo_entidade, ' ') NOT IN ('A', 'C')
       AND n.uf = n.uf_empresa
    UNION ALL
    SELECT CAST(COALESCE(n.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           CAST(lpad(CAST(ci.codigo_municipio_ibge AS varchar), 7, '0') AS varchar), n.unidade_medida, n.total_item,
           CAST(n.codigo_produto AS varchar), n.codigo_material
      FROM korva_fis.v_nota_saida_icms n
      JOIN (SELECT c.sequencial_nota_saida AS sequencial_nota, c.id_cidade_inicio_prestacao AS id_cidade
              FROM korva_fis.cte c
             WHERE c.situacao <> 'C'
            UNION ALL
            SELECT f.sequencial_nota_saida_frete, f.id_cidade_coleta
              FROM korva_pec.frete_ctrc f) o ON o.sequencial_nota = n.sequencial_nota
      JOIN korva_fin.cidade ci ON ci.id_cidade = o.id_cidade
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_emissao BETWEEN p_inicio AND p_fim
       AND n.registro_efd = 'D100'
       AND n.cod_sit NOT IN ('02', '04', '05')
       AND ci.uf = n.uf_empresa
$$;
