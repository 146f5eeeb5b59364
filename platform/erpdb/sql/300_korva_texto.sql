-- KORVA: text functions the module's queries call. A null text gives null.

-- A CNPJ (14 digits) or CPF (11 digits), masked or not, with its mask; any other text comes back as it is.
CREATE OR REPLACE FUNCTION korva.formata_cnpj(p_cnpj text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN p_cnpj !~ '^[0-9./ -]*$' THEN p_cnpj
               WHEN length(d) = 14 THEN concat(substr(d, 1, 2), '.', substr(d, 3, 3), '.', substr(d, 6, 3), '/',
                                               substr(d, 9, 4), '-', substr(d, 13, 2))
               WHEN length(d) = 11 THEN concat(substr(d, 1, 3), '.', substr(d, 4, 3), '.', substr(d, 7, 3), '-',
                                               substr(d, 10, 2))
               ELSE p_cnpj
           END
      FROM (SELECT regexp_replace(p_cnpj, '[^0-9]', '', 'g') AS d) digits
$$;

-- The text without blanks.
CREATE OR REPLACE FUNCTION korva.retira_espacos(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT replace(p_texto, ' ', '') $$;

-- The digits of the text only ('' when it has none).
CREATE OR REPLACE FUNCTION korva.so_numero(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT regexp_replace(p_texto, '[^0-9]', '', 'g') $$;

-- The text with its accented letters replaced by the plain ones (Ç by C).
CREATE OR REPLACE FUNCTION korva.tira_acento(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT translate(p_texto,
                     'ÁÀÂÃÄÅáàâãäåÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇçÑñÝýÿ',
                     'AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyy')
$$;
