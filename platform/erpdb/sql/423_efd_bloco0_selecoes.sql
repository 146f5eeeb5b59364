-- Selections block 0 of the EFD ICMS/IPI file shares between its records: the items it declares and the
-- state registration of a livestock producer.

-- The items that later blocks name and block 0 must declare, from the run's key lists: products of key 10,
-- materials of key 6 (declared as 'M' and the material code), and the DIPAM codes of key 17 that 1400 writes
-- in place of an item's code (declared with that item's material; a code that stands for no material, such as
-- a transport service, by its own text and the unit 'UN', which its pre-scan files under key 11).
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_chaves()
    RETURNS SETOF korva_fis.efd_item
    LANGUAGE sql STABLE
AS $$
    SELECT CAST('K' AS varchar), CAST(NULL AS varchar), CAST(p.codigo_produto AS varchar), p.codigo_material,
           CAST(p.codigo_produto AS varchar), CAST(p.codigo_unidade_medida AS varchar), CAST(NULL AS varchar),
           CAST(NULL AS varchar), CAST(NULL AS numeric), CAST(NULL AS varchar)
      FROM korva_ven.produto p
     WHERE p.codigo_produto IN (SELECT c.caracter FROM korva.clausula_in c WHERE c.chave = 10)
    UNION ALL
    SELECT CAST('K' AS varchar), CAST(NULL AS varchar), CAST('M' || CAST(m.codigo_material AS varchar) AS varchar),
           m.codigo_material, CAST(NULL AS varchar), CAST(m.codigo_unidade_medida AS varchar), CAST(NULL AS varchar),
           CAST(NULL AS varchar), CAST(NULL AS numeric), CAST(NULL AS varchar)
      FROM korva_mat.material m
     WHERE m.codigo_material IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 6)
    UNION ALL
    SELECT CAST('K' AS varchar), CAST(NULL AS varchar), CAST(c.caracter AS varchar), m.codigo_material,
           CAST(NULL AS varchar), CAST(COALESCE(m.codigo_unidade_medida, 'UN') AS varchar),
           CAST(COALESCE(m.nome, c.caracter) AS varchar),
           CAST(NULL AS varchar), CAST(NULL AS numeric), CAST(NULL AS varchar)
      FROM (SELECT DISTINCT c.caracter, c.numero FROM korva.clausula_in c WHERE c.chave = 17) c
      LEFT JOIN korva_mat.material m ON m.codigo_material = c.numero
$$;

-- The items block 0 declares (0190, 0200, 0220): the period's document items (korva_fis.efd_itens_documentos),
-- the entry items of the period's CIAP assets (OPERACAO 'E') and the items of the key lists
-- (korva_fis.efd_itens_chaves).
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_bloco0(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1)
    RETURNS SETOF korva_fis.efd_item
    LANGUAGE sql STABLE
AS $$
    SELECT * FROM korva_fis.efd_itens_documentos(p_codigo_empresa, p_inicio, p_fim, p_consolidar)
    UNION ALL
    SELECT CAST('E' AS varchar), CAST(NULL AS varchar),
           CAST(COALESCE(p.codigo_produto, 'M' || CAST(it.codigo_material AS varchar)) AS varchar),
           COALESCE(it.codigo_material, p.codigo_material), p.codigo_produto, it.unidade_medida,
           COALESCE(it.descricao, m.nome), COALESCE(it.ncm, cf.codigo_ncm), it.aliquota_icms, it.cfop
      FROM korva_fis.efd_bens_ciap(p_codigo_empresa, p_inicio, p_fim, p_consolidar) b
      JOIN korva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
      JOIN korva_nfe.item_nota it ON it.id_item_nota = ie.id_item_nota
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = it.codigo_produto
      LEFT JOIN korva_mat.material m ON m.codigo_material = it.codigo_material
      LEFT JOIN korva_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = m.id_classificacao_fiscal
    UNION ALL
    SELECT * FROM korva_fis.efd_itens_chaves()
$$;

-- The state registration of a livestock producer (KORVA_PEC.PECUARISTA) without dots and dashes: of the
-- rural property whose CNPJ is the producer's, else of the document's property (by its id, or by the
-- registration the document names); Null when none. With p_so_pelo_cnpj (layout 015) only the property of
-- the producer's CNPJ, its registration as stored.
-- (PL/pgSQL: the rural properties are created by a later file.)
CREATE OR REPLACE FUNCTION korva_fis.efd_inscricao_produtor(p_id_entidade numeric, p_cpf_cnpj text,
                                                            p_id_propriedade numeric, p_inscricao_documento text,
                                                            p_so_pelo_cnpj boolean DEFAULT false)
    RETURNS varchar
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM korva_pec.pecuarista pc WHERE pc.id_entidade = p_id_entidade) THEN
        RETURN NULL;
    END IF;
    -- Layout 015: the farm of the producer's CNPJ alone, its registration as stored.
    IF p_so_pelo_cnpj THEN
        RETURN (SELECT pr.inscricao_produtor
                  FROM korva_pec.propriedade_rural pr
                 WHERE korva.so_numero(pr.cnpj_propriedade) = korva.so_numero(p_cpf_cnpj)
                   AND korva.so_numero(p_cpf_cnpj) <> ''
                   AND pr.inscricao_produtor IS NOT NULL
                 ORDER BY pr.id_propriedade_rural
                 LIMIT 1);
    END IF;
    RETURN translate(COALESCE(
               (SELECT pr.inscricao_produtor
                  FROM korva_pec.propriedade_rural pr
                 WHERE korva.so_numero(pr.cnpj_propriedade) = korva.so_numero(p_cpf_cnpj)
                   AND korva.so_numero(p_cpf_cnpj) <> ''
                   AND pr.inscricao_produtor IS NOT NULL
                 ORDER BY pr.id_propriedade_rural
                 LIMIT 1),
               (SELECT pr.inscricao_produtor
                  FROM korva_pec.propriedade_rural pr
                 WHERE (pr.id_propriedade_rural = p_id_propriedade
                        OR korva.so_numero(pr.inscricao_produtor) = korva.so_numero(p_inscricao_documento))
                   AND pr.inscricao_produtor IS NOT NULL
                 ORDER BY pr.id_propriedade_rural
                 LIMIT 1)), '.-', '');
END
$$;

-- What block 0 declares for an item code that an adjustment line names (C197, D197): a product under key 10,
-- a material without product ("M" + its code, or the bare code) under key 6, and its unit under key 11.
CREATE OR REPLACE FUNCTION korva_fis.efd_chaves_item(p_cod_item varchar)
    RETURNS TABLE (chave integer, caracter varchar, numero numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT k.chave, k.caracter, k.numero
      FROM (SELECT p_cod_item AS cod_item) i
      LEFT JOIN KORVA_VEN.PRODUTO p ON p.codigo_produto = i.cod_item
      LEFT JOIN KORVA_MAT.MATERIAL m
             ON m.codigo_material = COALESCE(p.codigo_material,
                                             CASE WHEN i.cod_item ~ '^M[0-9]+$' THEN CAST(substr(i.cod_item, 2) AS numeric) END)
     CROSS JOIN LATERAL (
            SELECT 10 AS chave, CAST(i.cod_item AS varchar) AS caracter, CAST(NULL AS numeric) AS numero
             WHERE p.codigo_produto IS NOT NULL
            UNION ALL
            SELECT 6, CAST(m.codigo_material AS varchar), m.codigo_material
             WHERE p.codigo_produto IS NULL AND m.codigo_material IS NOT NULL
            UNION ALL
            SELECT 11, CAST(COALESCE(m.codigo_unidade_medida, p.codigo_unidade_medida) AS varchar), NULL
             WHERE COALESCE(m.codigo_unidade_medida, p.codigo_unidade_medida) IS NOT NULL) k
$$;
