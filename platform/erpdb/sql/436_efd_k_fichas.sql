-- What block K of the EFD ICMS/IPI file reads from the technical sheets (KORVA_PCP.FICHA_TECNICA, its items and
-- their substitutes) about an input consumed for a produced product.

-- The sheet item an input replaced: the greatest product code of an item of the produced product's sheet whose
-- registered substitutes include the consumed material; Null when it replaced none.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_insumo_substituido(p_codigo_produto varchar, p_codigo_material numeric)
    RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT CAST(max(pi.codigo_produto) AS varchar)
      FROM korva_ven.produto pr
      JOIN korva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = pr.id_ficha_tecnica
      JOIN korva_pcp.ficha_tecnica_item_sub fs ON fs.id_ficha_tecnica_item = fi.id_ficha_tecnica_item
      JOIN korva_ven.produto pi ON pi.sequencial_produto = fi.sequencial_produto
     WHERE pr.codigo_produto = p_codigo_produto
       AND fs.codigo_material = p_codigo_material
$$;

-- Whether the product has a technical sheet.
CREATE OR REPLACE FUNCTION korva_fis.efd_k_tem_ficha(p_sequencial_produto numeric) RETURNS boolean
    LANGUAGE sql STABLE
AS $$
    SELECT EXISTS (SELECT 1
                     FROM korva_ven.produto p
                     JOIN korva_pcp.ficha_tecnica f ON f.id_ficha_tecnica = p.id_ficha_tecnica
                    WHERE p.sequencial_produto = p_sequencial_produto)
$$;
