-- The demo's books and base tables agree in the years of layouts 002 to 004 (2009 to 2011), whose files read
-- the notes of KORVA_NFE.NOTA_FISCAL while the assessment reads the books (the newer years stay as they are):
-- - an entry's note whose entry date lies in another month than its entry's in the books (the entries of the
--   first days of a month issued in the month before, and those entered in the month after their issue)
--   carries the books' entry date, so that the file counts each entry in the month whose assessment counts it;
-- - the commercial unit (company 2) is an establishment of its own, with the CNPJ of a branch: the screens of
--   those layouts list the companies of the file (the hand-off lists the company of the period alone), while
--   the assessment counts every company of the company's CNPJ, which would then take in the unit's notes too.
CREATE OR REPLACE FUNCTION korva_demo.gera_efd_2009_2011_livros() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF korva_demo.ano() NOT BETWEEN 2009 AND 2011 THEN
        RETURN;
    END IF;
    UPDATE korva_nfe.nota_fiscal nf
       SET data_saida_entrada = ne.data_entrada
      FROM korva_mat.nota_entrada ne
     WHERE ne.id_nota_fiscal = nf.id_nota_fiscal
       AND nf.tipo_documento = 0
       AND ne.data_entrada IS NOT NULL
       AND date_trunc('month', nf.data_saida_entrada) IS DISTINCT FROM date_trunc('month', ne.data_entrada);
    UPDATE korva_fis.empresa SET cgc = korva_demo.cnpj('286173490002') WHERE codigo_empresa = 2;
END
$$;
