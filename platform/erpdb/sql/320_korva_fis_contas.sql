-- KORVA_FIS: the accounting account shown with an invoice item, as "account - description".

-- The sales account of a material.
CREATE OR REPLACE FUNCTION korva_fis.conta_contabil_venda(p_codigo_material numeric) RETURNS varchar
    LANGUAGE sql STABLE STRICT
AS $$
    SELECT CAST(concat(c.conta, ' - ', c.descricao) AS varchar)
      FROM korva_mat.material m
      JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = m.codigo_conta_contabil_venda
     WHERE m.codigo_material = p_codigo_material
$$;

-- The purchase account of a material bought with an entry document. The document does not change the
-- account in this ERP yet; callers pass it so that an account chosen per document can come without changing
-- them.
CREATE OR REPLACE FUNCTION korva_fis.conta_contabil_item(p_id_nota_fiscal numeric, p_codigo_material numeric)
    RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT CAST(concat(c.conta, ' - ', c.descricao) AS varchar)
      FROM korva_mat.material m
      JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = m.codigo_conta_contabil_compra
     WHERE m.codigo_material = p_codigo_material
$$;
