-- ERP objects the older EFD layouts read besides those of the newer ones: the IBGE code of a state, the CT-e
-- access key, and the older schema's names of the voided CT-e numbers, which name the rows KORVA_FIS holds
-- (korva_fis.cte_inutilizacao, 750): one set of voidings, two names.

-- The IBGE code of a state (its abbreviation); null for an abbreviation that is no state.
CREATE OR REPLACE FUNCTION korva.codigo_uf_ibge(p_uf varchar) RETURNS integer
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT c.codigo
      FROM (VALUES ('RO', 11), ('AC', 12), ('AM', 13), ('RR', 14), ('PA', 15), ('AP', 16), ('TO', 17),
                   ('MA', 21), ('PI', 22), ('CE', 23), ('RN', 24), ('PB', 25), ('PE', 26), ('AL', 27),
                   ('SE', 28), ('BA', 29), ('MG', 31), ('ES', 32), ('RJ', 33), ('SP', 35), ('PR', 41),
                   ('SC', 42), ('RS', 43), ('MS', 50), ('MT', 51), ('GO', 52), ('DF', 53)) AS c (uf, codigo)
     WHERE c.uf = upper(trim(p_uf))
$$;

-- The 44-digit access key of a CT-e of the company: the state's code (p_codigo_uf), the issue's year and
-- month, the company's CNPJ, the model, the series (3 digits), the number (9), the emission type 1 (normal),
-- the numeric code (8 digits, from the document's identifier) and the check digit (modulus 11, weights 2 to 9
-- from the right; a remainder of 0 or 1 gives 0). Null when a part is missing or does not fit its size.
CREATE OR REPLACE FUNCTION korva_nfe.chave_acesso_cte(p_codigo_uf integer, p_emissao date, p_codigo_empresa numeric,
                                                      p_modelo varchar, p_serie varchar, p_numero numeric,
                                                      p_id numeric)
    RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN k.c ~ '^[0-9]{43}$' THEN k.c || CASE WHEN d.soma % 11 <= 1 THEN 0 ELSE 11 - d.soma % 11 END END
      FROM (SELECT concat(lpad(CAST(p_codigo_uf AS text), 2, '0'), to_char(p_emissao, 'YYMM'),
                          lpad(korva.so_numero(e.cgc), 14, '0'), lpad(p_modelo, 2, '0'),
                          lpad(COALESCE(NULLIF(trim(p_serie), ''), '0'), 3, '0'),
                          lpad(CAST(p_numero AS text), 9, '0'), '1',
                          lpad(CAST(CAST(p_id AS bigint) % 100000000 AS text), 8, '0')) AS c
              FROM korva_fis.empresa e
             WHERE e.codigo_empresa = p_codigo_empresa
               AND p_codigo_uf BETWEEN 10 AND 99 AND p_emissao IS NOT NULL AND p_id IS NOT NULL
               AND p_numero BETWEEN 0 AND 999999999 AND length(p_modelo) <= 2
               AND length(COALESCE(trim(p_serie), '')) <= 3 AND length(korva.so_numero(e.cgc)) <= 14) k
     CROSS JOIN LATERAL (SELECT sum((ascii(substr(k.c, i, 1)) - 48) * (2 + (43 - i) % 8)) AS soma
                           FROM generate_series(1, 43) i) d
$$;

-- The voided CT-e number ranges under the older schema's name.
CREATE OR REPLACE VIEW korva_mat.inutilizacao_cte (codigo_empresa, numero_inicial, numero_final, data_criacao) AS
SELECT codigo_empresa, numero_inicial, numero_final, data_criacao
  FROM korva_fis.cte_inutilizacao;

-- The voided CT-e numbers of every company whose voiding was made from p_data_inicial to p_data_final, one
-- row per number (the caller filters the company): the older schema's form of pkg_cte.ppl_inutilizacao_cte.
CREATE SCHEMA IF NOT EXISTS pkg_inutilizacao_cte;
CREATE OR REPLACE FUNCTION pkg_inutilizacao_cte.ppl_inutilizacao_cte(p_data_inicial date, p_data_final date)
    RETURNS TABLE (codigo_empresa numeric, serie varchar, numero varchar)
    LANGUAGE sql STABLE
AS $$
    SELECT i.codigo_empresa, i.serie, i.numero
      FROM korva_fis.empresa e
     CROSS JOIN LATERAL pkg_cte.ppl_inutilizacao_cte(e.codigo_empresa, p_data_inicial, p_data_final, 1) i
     ORDER BY i.codigo_empresa, i.serie, CAST(i.numero AS numeric)
$$;
