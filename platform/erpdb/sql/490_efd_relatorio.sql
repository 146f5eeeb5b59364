-- What the EFD generator's inconsistency report reads beyond the point-of-sale receipts, bank movements and
-- agencies of blocks 0 and 1 (422_efd_bloco0_tabelas.sql, 441_efd_bloco1.sql): the order category of a
-- receipt (a column of the stand-in's own name) and the CNPJ check.

ALTER TABLE korva_pdv.cupom ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric;

-- 'S' for a valid CNPJ (14 digits, not all equal, both check digits right; punctuation ignored), else 'N';
-- Null for Null.
CREATE OR REPLACE FUNCTION korva_mat.cnpj(p_cnpj text) RETURNS varchar
    LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
    d text := regexp_replace(p_cnpj, '[^0-9]', '', 'g');
    pesos integer[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    soma integer;
    resto integer;
    digito integer;
    n integer;
BEGIN
    IF length(d) <> 14 OR d = repeat(substr(d, 1, 1), 14) OR length(regexp_replace(p_cnpj, '[0-9./ -]', '', 'g')) > 0 THEN
        RETURN 'N';
    END IF;
    FOR n IN 12 .. 13 LOOP
        soma := 0;
        FOR i IN 1 .. n LOOP
            soma := soma + CAST(substr(d, i, 1) AS integer) * pesos[i + 13 - n];
        END LOOP;
        resto := soma % 11;
        digito := CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
        IF CAST(substr(d, n + 1, 1) AS integer) <> digito THEN
            RETURN 'N';
        END IF;
    END LOOP;
    RETURN 'S';
END
$$;
