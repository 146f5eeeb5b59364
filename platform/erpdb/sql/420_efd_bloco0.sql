-- Shared pieces of the queries of block 0 of the EFD ICMS/IPI file.

-- The later of two dates, Null when either is missing (a document without its entry or issue date is not
-- taken, as the ERP's GREATEST did; PostgreSQL's GREATEST would ignore the missing one).
CREATE OR REPLACE FUNCTION korva_fis.efd_data_maior(p_a date, p_b date) RETURNS date
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_a IS NULL OR p_b IS NULL THEN NULL ELSE GREATEST(p_a, p_b) END $$;

-- The document items of both directions in one shape, for the EFD's selections of a period: OPERACAO 'E'
-- (entries, moved on their entry date DATA_MOVIMENTO, DATA_MAIOR the later of entry and issue date) or
-- 'S' (exits, both dates the issue date).
CREATE OR REPLACE VIEW korva_fis.v_efd_nota_item AS
SELECT CAST('E' AS varchar) AS operacao, n.codigo_empresa, n.id_nota_fiscal, n.id_item_nota, n.sequencial_nota,
       n.registro_efd, n.cod_sit, n.geraregistroitem, n.modelo, n.emitente, n.origem, n.uf, n.id_entidade,
       n.tipo_entidade, n.rg_inscricao, n.cpf_cnpj, n.id_propriedade_rural, n.codigo_produto, n.codigo_material,
       n.unidade_medida, n.descricao, n.ncm, n.aliquota_icms, n.aliquota_icms_st, n.cfop, n.data_emissao,
       n.data_saida_entrada AS data_movimento,
       korva_fis.efd_data_maior(n.data_saida_entrada, n.data_emissao) AS data_maior
  FROM korva_fis.v_nota_entrada_icms n
UNION ALL
SELECT CAST('S' AS varchar), n.codigo_empresa, n.id_nota_fiscal, n.id_item_nota, n.sequencial_nota,
       n.registro_efd, n.cod_sit, n.geraregistroitem, n.modelo, n.emitente, n.origem, n.uf, n.id_entidade,
       n.tipo_entidade, n.rg_inscricao, n.cpf_cnpj, n.id_propriedade_rural, n.codigo_produto, n.codigo_material,
       n.unidade_medida, n.descricao, n.ncm, n.aliquota_icms, n.aliquota_icms_st, n.cfop, n.data_emissao,
       n.data_emissao, n.data_emissao
  FROM korva_fis.v_nota_saida_icms n;

-- An item as block 0 declares it: the direction or source (OPERACAO), the document's EFD record, the item code
-- (the product code, or 'M' and the material code for a material without product) and what 0190, 0200, 0220
-- and 0400 read of it.
CREATE TYPE korva_fis.efd_item AS (operacao varchar, registro_efd varchar, cod_item varchar, codigo_material numeric,
                                   codigo_produto varchar, unidade varchar, descricao varchar, ncm varchar,
                                   aliquota_icms numeric, cfop varchar);

-- The document items of a company group's period that produce item records (entries of C100, C400, C500,
-- D500 by entry date, exits of C100, C400, C500, D100, D500 by issue date, not cancelled, GERAREGISTROITEM 1, and
-- every fiscal-printer sale item, which C470 writes whatever its category says).
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_documentos(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1)
    RETURNS SETOF korva_fis.efd_item
    LANGUAGE sql STABLE
AS $$
    SELECT n.operacao, n.registro_efd,
           CAST(COALESCE(p.codigo_produto, 'M' || CAST(n.codigo_material AS varchar)) AS varchar),
           COALESCE(n.codigo_material, p.codigo_material), p.codigo_produto, n.unidade_medida, n.descricao, n.ncm,
           n.aliquota_icms, n.cfop
      FROM korva_fis.v_efd_nota_item n
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = n.codigo_produto
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_movimento BETWEEN p_inicio AND p_fim
       AND n.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
       AND NOT (n.operacao = 'E' AND n.registro_efd = 'D100')
       AND n.cod_sit NOT IN ('02', '03', '04', '05')
       AND (n.geraregistroitem = 1 OR n.registro_efd = 'C400')
$$;
