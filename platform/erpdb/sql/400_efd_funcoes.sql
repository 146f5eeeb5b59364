-- Functions the EFD ICMS/IPI queries share. The company group is korva_fis.empresas_grupo.

-- A phone or fax number as the EFD's 0005 writes it: its digits alone (a stored "+55", "/" or letter would
-- make the field no number); up to 10 digits padded with leading zeros to 10, a mobile number's 11 digits
-- kept whole (longer numbers cut to the field's 11). Null for a number without digits.
CREATE OR REPLACE FUNCTION korva_fis.efd_telefone(p_numero text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN d IS NULL OR d = '' THEN NULL
               WHEN length(d) <= 10 THEN lpad(d, 10, '0')
               ELSE substr(d, 1, 11)
           END
      FROM (SELECT regexp_replace(p_numero, '[^0-9]', '', 'g') AS d) numero
$$;
