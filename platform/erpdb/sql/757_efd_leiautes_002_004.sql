-- What the EFD layouts 002 to 004 read besides the objects of the newer layouts: the phone numbers of their
-- 0005 and 0100 (an exact field of 10 digits in those tables), and the demo's category flags that choose the
-- fiscal-printer documents of their C400 pre-check.

-- A phone or fax number as the 0005 and 0100 of layouts 002 to 004 write it: its digits alone, padded with
-- leading zeros to 10; null for a number without digits and for one of more than 10 digits (a mobile number
-- does not fit the field, which is optional: it is left empty rather than cut).
CREATE OR REPLACE FUNCTION korva_fis.efd_telefone_10(p_numero text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN d = '' OR length(d) > 10 THEN NULL ELSE lpad(d, 10, '0') END
      FROM (SELECT regexp_replace(p_numero, '[^0-9]', '', 'g') AS d) numero
$$;

-- The exit categories of the demo whose documents feed record C400 are those of the fiscal-printer models:
-- the layouts 002 to 004 choose such documents by the category's flag, not by its model.
CREATE OR REPLACE FUNCTION korva_demo.gera_efd_leiautes_002_004() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE korva_ven.categoria_pedido c
       SET efd_registroc400 = CASE WHEN EXISTS (SELECT 1 FROM korva_fis.modelo_documento_efd m
                                                 WHERE m.id_modelo_documento_efd = c.id_modelo_documento_efd
                                                   AND m.registro_efd = 'C400') THEN 1 ELSE 0 END;
END
$$;
