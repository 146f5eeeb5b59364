-- KORVA: the field formats of the state declarations' fixed-width records, written once for every query.
-- A value that does not fit its field raises an error naming value and width (never a field of "#" or a
-- silently cut number): a declaration must not write a corrupt record. A negative amount keeps its minus
-- sign where the mask puts it; whether the record then still has its width is checked by the file writer.
-- fmt_n and fmt_cfop exist for text and for numbers: a bound parameter reaches them as text unless the query
-- casts it (CAST(:VALOR AS numeric)).

-- The text with CR, LF and TAB written as blanks: a line break inside a field would break the record.
CREATE OR REPLACE FUNCTION korva.linha_unica(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT translate(p_texto, E'\r\n\t', '   ') $$;

-- Raised by the number formats when a value needs more positions than its field has.
CREATE OR REPLACE FUNCTION korva.erro_campo_numerico(p_valor numeric, p_posicoes integer) RETURNS varchar
    LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    RAISE EXCEPTION 'O valor % não cabe em um campo de % posições.', p_valor, p_posicoes;
END
$$;

-- A(n): the text blank-padded on the right and cut to n characters; null gives n blanks.
CREATE OR REPLACE FUNCTION korva.fmt_a(p_texto text, p_tamanho integer) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT rpad(korva.linha_unica(COALESCE(p_texto, '')), p_tamanho, ' ') $$;

-- N(n) of a code kept as text (registration, postal code, CNPJ): its digits, zero-filled on the left to n;
-- a longer code keeps its first n digits. Null or no digits give n zeros.
CREATE OR REPLACE FUNCTION korva.fmt_n(p_texto text, p_tamanho integer) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT lpad(COALESCE(korva.so_numero(p_texto), ''), p_tamanho, '0') $$;

-- N(n) of a number: its integer part (truncated), zero-filled on the left to n digits; a negative number
-- is written "-" followed by the n digits (the record writer refuses the longer field). Null gives n zeros.
CREATE OR REPLACE FUNCTION korva.fmt_n(p_valor numeric, p_tamanho integer) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN p_valor IS NULL THEN repeat('0', p_tamanho)
               WHEN abs(trunc(p_valor)) >= power(CAST(10 AS numeric), p_tamanho)
                   THEN korva.erro_campo_numerico(p_valor, p_tamanho)
               ELSE to_char(trunc(p_valor), 'FM' || repeat('0', p_tamanho))
           END
$$;

-- Implied decimals, the number mask 'FM0…0V0…0' with p_inteiros zeros before V and p_decimais after it:
-- the value times 10^p_decimais, rounded (or truncated when p_trunca), zero-filled to p_inteiros + p_decimais
-- digits, no decimal character; a negative value gets a leading "-". Null gives null.
CREATE OR REPLACE FUNCTION korva.fmt_implicito(p_valor numeric, p_inteiros integer, p_decimais integer,
                                               p_trunca boolean DEFAULT false) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN v IS NULL THEN NULL
               WHEN abs(v) >= power(CAST(10 AS numeric), p_inteiros + p_decimais)
                   THEN korva.erro_campo_numerico(p_valor, p_inteiros + p_decimais)
               ELSE to_char(v, 'FM' || repeat('0', p_inteiros + p_decimais))
           END
      FROM (SELECT CASE WHEN p_trunca THEN trunc(p_valor * power(CAST(10 AS numeric), p_decimais))
                        ELSE round(p_valor * power(CAST(10 AS numeric), p_decimais)) END AS v) s
$$;

-- The number mask '9…9D99' (a sign position, p_inteiros digit positions, the decimal character, p_decimais
-- decimals, rounded) with the decimal character removed and every blank turned into "0": 1 + p_inteiros +
-- p_decimais characters with implied decimals. A negative value keeps its minus inside the zero fill
-- ('9999999999D99' of -12,5 gives "00000000-1250"); zero gives all zeros. Null gives null.
CREATE OR REPLACE FUNCTION korva.fmt_mascara_d(p_valor numeric, p_inteiros integer DEFAULT 10,
                                               p_decimais integer DEFAULT 2) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN p_valor IS NULL THEN NULL
               WHEN abs(round(p_valor, p_decimais)) >= power(CAST(10 AS numeric), p_inteiros)
                   THEN korva.erro_campo_numerico(p_valor, p_inteiros + p_decimais)
               ELSE translate(replace(to_char(p_valor, repeat('9', p_inteiros) || '.' || repeat('9', p_decimais)),
                                      '.', ''),
                              ' ', '0')
           END
$$;

-- The number mask 'FM9999999999999990.00' with p_decimais decimals: no padding, at least "0" before the decimal
-- character, a leading "-" when negative; rounded, or truncated when p_trunca; the decimal character is "."
-- or "," (p_separador). Null gives null. A numeric rounded or truncated to p_decimais has exactly that scale,
-- so its own text is the mask's text; reading it costs a fraction of to_char's mask, which matters where a
-- file formats millions of amounts. A single expression, so that the planner inlines it into the query.
CREATE OR REPLACE FUNCTION korva.fmt_decimal(p_valor numeric, p_decimais integer DEFAULT 2,
                                             p_separador text DEFAULT '.', p_trunca boolean DEFAULT false)
    RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT replace(CAST(CASE WHEN p_trunca THEN trunc(p_valor, p_decimais)
                             ELSE round(p_valor, p_decimais) END AS text),
                   '.', p_separador)
$$;

-- The CFOP text: four digits, or "9999.9" when its first decimal digit is not zero (a sub-nature such as
-- "5102.1"). A text that is no number gives null.
CREATE OR REPLACE FUNCTION korva.fmt_cfop(p_cfop numeric) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT CASE WHEN trunc(p_cfop * 10) % 10 <> 0 THEN to_char(trunc(p_cfop, 1), 'FM0000.0')
                ELSE to_char(trunc(p_cfop), 'FM0000') END
$$;

CREATE OR REPLACE FUNCTION korva.fmt_cfop(p_cfop text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT CASE WHEN trim(p_cfop) ~ '^[0-9]+(\.[0-9]*)?$' THEN korva.fmt_cfop(CAST(trim(p_cfop) AS numeric)) END
$$;

-- The characters of the text that are not digits ('' when it has none).
CREATE OR REPLACE FUNCTION korva.so_caracter(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT regexp_replace(p_texto, '[0-9]', '', 'g') $$;

-- The text without blanks and line breaks.
CREATE OR REPLACE FUNCTION korva.retira_espacos_enter(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT translate(p_texto, E' \r\n', '') $$;
