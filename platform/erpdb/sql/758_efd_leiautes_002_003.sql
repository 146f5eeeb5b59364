-- What the EFD layouts 002 and 003 read besides the objects of layout 004: the entry date of their notes and
-- the text of the observations their 0460 lists.

-- An entry's date in the books of 2010 and before: the date of entry when it is later than the issue date, the
-- issue date when the entry is earlier, the date of entry otherwise (the same day, or either date missing).
CREATE OR REPLACE FUNCTION korva_fis.efd_data_entrada_003(p_saida_entrada date, p_emissao date) RETURNS date
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN p_saida_entrada > p_emissao THEN p_saida_entrada
                WHEN p_saida_entrada < p_emissao THEN p_emissao
                ELSE p_saida_entrada END
$$;

-- A note's complementary text as 0460 writes it: line breaks removed, accents taken out, cut to 247
-- characters and trimmed (empty when nothing is left).
CREATE OR REPLACE FUNCTION korva_fis.efd_texto_observacao(p_texto text) RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT CAST(trim(substr(korva.tira_acento(translate(p_texto, E'\r\n', '')), 1, 247)) AS varchar)
$$;
