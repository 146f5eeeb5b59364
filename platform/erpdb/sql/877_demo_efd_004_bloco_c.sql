-- The demo's category flags that choose the notes of block C in layout 004 (and its neighbours 003 and 002),
-- which read the notes by their category rather than by their model: every year, only the categories of the
-- models of record C100 feed C100 and its texts and analytic lines, only those of the supply models feed C500
-- and its analytic lines (their items' flag, which the newer layouts read too, stays), and no exit category is one of notes
-- issued in place of a fiscal coupon (which would make its notes COD_SIT 08). The newer layouts read the
-- documents by their model and leave these flags alone. In the years of those layouts (2009 to 2011) the
-- notes' IPI is also in their books' tax rows (tax type 2), from which C100 of those layouts reads it.
CREATE OR REPLACE FUNCTION korva_demo.gera_efd_004_bloco_c() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE korva_ven.categoria_pedido c
       SET efd_registroc100 = x.c100, efd_registroc110 = x.c100, efd_registroc190 = x.c100,
           efd_registroc114 = 0, efd_registroc500 = x.c500, efd_registroc590 = x.c500
      FROM (SELECT cp.sequencial_categoria_pedido,
                   CASE WHEN m.registro_efd = 'C100' THEN 1 ELSE 0 END AS c100,
                   CASE WHEN m.registro_efd = 'C500' THEN 1 ELSE 0 END AS c500
              FROM korva_ven.categoria_pedido cp
              LEFT JOIN korva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = cp.id_modelo_documento_efd) x
     WHERE x.sequencial_categoria_pedido = c.sequencial_categoria_pedido;
    UPDATE korva_mat.categoria_nota_entrada c
       SET efd_registroc100 = x.c100, efd_registroc110 = x.c100, efd_registroc190 = x.c100,
           efd_registroc500 = x.c500, efd_registroc590 = x.c500
      FROM (SELECT ce.sequencial_categoria_entrada,
                   CASE WHEN m.registro_efd = 'C100' THEN 1 ELSE 0 END AS c100,
                   CASE WHEN m.registro_efd = 'C500' THEN 1 ELSE 0 END AS c500
              FROM korva_mat.categoria_nota_entrada ce
              LEFT JOIN korva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = ce.id_modelo_documento_efd) x
     WHERE x.sequencial_categoria_entrada = c.sequencial_categoria_entrada;
    IF korva_demo.ano() NOT BETWEEN 2009 AND 2011 THEN
        RETURN;
    END IF;
    INSERT INTO korva_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao,
                                            codigo_natureza_operacao, aliquota, base_calculo, imposto_debitado)
    SELECT ns.sequencial_nota_saida, 2, 1, min(i.cfop), max(i.aliquota_ipi), sum(i.base_calculo_ipi),
           sum(i.valor_ipi_item)
      FROM korva_mat.nota_saida ns
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = ns.id_nota_fiscal
     WHERE ns.codigo_empresa IN (1, 2)
     GROUP BY ns.sequencial_nota_saida
    HAVING sum(i.valor_ipi_item) > 0;
    INSERT INTO korva_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
                                              codigo_natureza_operacao, aliquota, base_calculo, imposto_creditado)
    SELECT ne.sequencial_nota_entrada, 2, 1, min(i.cfop), max(i.aliquota_ipi), sum(i.base_calculo_ipi),
           sum(i.valor_ipi_item)
      FROM korva_mat.nota_entrada ne
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = ne.id_nota_fiscal
     WHERE ne.codigo_empresa IN (1, 2)
     GROUP BY ne.sequencial_nota_entrada
    HAVING sum(i.valor_ipi_item) > 0;
END
$$;
