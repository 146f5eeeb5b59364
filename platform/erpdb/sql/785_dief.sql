-- KORVA_FIS: what the DIEF of Pará reads beyond the books and the period row: the revenue codes and the
-- Anexo III rows of a period, the expense and stock codes with the accounts linked to them, the accounts'
-- balances by date and branch, the assessment figures as the declaration presents them, the street address
-- split into type, name and number, and the field format of its amounts.

-- Revenue codes of the Anexo III ("outras obrigações"); the module only reads them.
CREATE TABLE korva_fis.dief_outras_obrigacoes (
    id_dief_outras_obrigacoes  numeric PRIMARY KEY,
    codigo                     integer NOT NULL UNIQUE CHECK (codigo BETWEEN 0 AND 9999),
    descricao                  varchar(200) NOT NULL
);

-- The ICMS due in the period's month by revenue code: the value, a reimbursement or compensation, and the
-- total (value minus reimbursement). One row per revenue code and period.
CREATE SEQUENCE korva_fis.sq_dief_anexo_iii;
CREATE TABLE korva_fis.dief_anexo_iii (
    id_dief_anexo_iii          numeric PRIMARY KEY,
    id_apuracao_icms           numeric NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    id_dief_outras_obrigacoes  numeric NOT NULL REFERENCES korva_fis.dief_outras_obrigacoes,
    valor                      numeric(15, 2) NOT NULL,
    ressarcimento              numeric(15, 2),
    valor_total                numeric(15, 2),
    UNIQUE (id_apuracao_icms, id_dief_outras_obrigacoes)
);

-- Expense codes of line 8813 and stock codes of lines 8814 and 8815, each with the accounts whose balances it
-- adds up (an account counts under one code only).
CREATE TABLE korva_fis.parametros_despesas_dief (
    codigo_despesa_dief  integer PRIMARY KEY,
    descricao            varchar(100) NOT NULL
);
CREATE TABLE korva_fis.despesas_contas_dief (
    codigo_conta_contabil  numeric PRIMARY KEY REFERENCES korva_fis.conta_contabil ON DELETE CASCADE,
    codigo_despesa_dief    integer NOT NULL REFERENCES korva_fis.parametros_despesas_dief
);
CREATE TABLE korva_fis.parametros_estoque_dief (
    codigo_estoque_dief  integer PRIMARY KEY,
    descricao            varchar(100) NOT NULL
);
CREATE TABLE korva_fis.estoque_contas_dief (
    codigo_conta_contabil  numeric PRIMARY KEY REFERENCES korva_fis.conta_contabil ON DELETE CASCADE,
    codigo_estoque_dief    integer NOT NULL REFERENCES korva_fis.parametros_estoque_dief
);

CREATE VIEW korva_fis.v_despesas_dief AS
SELECT codigo_despesa_dief AS id, descricao AS despesa FROM korva_fis.parametros_despesas_dief;

CREATE VIEW korva_fis.v_estoque_dief AS
SELECT codigo_estoque_dief AS id, descricao AS estoque FROM korva_fis.parametros_estoque_dief;

-- Debits and credits of an account on a date in a branch. ID_FILIAL is the branch's number (KORVA_FIS.FILIAL
-- keeps one number as CODIGO_FILIAL and ID_FILIAL); null or 0 is the head office.
CREATE TABLE korva_fis.saldo_conta (
    codigo_conta_contabil  numeric NOT NULL REFERENCES korva_fis.conta_contabil ON DELETE CASCADE,
    data                   date NOT NULL,
    id_filial              numeric,
    total_debito           numeric(15, 2) NOT NULL DEFAULT 0,
    total_credito          numeric(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX ON korva_fis.saldo_conta (codigo_conta_contabil, data);

-- The balance of an account before a date (debits minus credits of every earlier row). The branch argument
-- is the branch's number + 1 (1 is the head office); null takes every branch.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.saldo_anterior(p_codigo_conta_contabil numeric, p_data date,
                                                            p_filial numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(sum(s.total_debito - s.total_credito), 0)
      FROM korva_fis.saldo_conta s
     WHERE s.codigo_conta_contabil = p_codigo_conta_contabil
       AND s.data < p_data
       AND (p_filial IS NULL OR COALESCE(s.id_filial, 0) = p_filial - 1)
$$;

-- The expense (p_estoque false) or stock codes (true) with their amounts over p_inicio to the last day of
-- p_fim's month, for the accounts of the company's group, in the branches of key list 55 of KORVA.CLAUSULA_IN
-- (0: the head office): per account the opening balance (the balance before p_inicio in each listed branch)
-- and the movement of the listed branches; SALDO_ATUAL is opening balance + movement. Expense accounts are
-- those of group '04' classified 'D' or 'C', stock accounts those of group '01' classified 'A'. Every code is
-- listed, with 0 when no account is linked to it.
CREATE OR REPLACE FUNCTION korva_fis.saldos_contas_dief(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                       p_estoque boolean)
    RETURNS TABLE (codigo integer, descricao varchar, saldo_anterior numeric, saldo_atual numeric)
    LANGUAGE sql STABLE
AS $$
    WITH filiais AS (
        SELECT DISTINCT k.numero AS id_filial FROM korva.clausula_in k WHERE k.chave = 55 AND k.numero IS NOT NULL
    ), contas AS (
        SELECT l.codigo, c.codigo_conta_contabil
          FROM (SELECT codigo_despesa_dief AS codigo, codigo_conta_contabil FROM korva_fis.despesas_contas_dief
                 WHERE NOT p_estoque
                UNION ALL
                SELECT codigo_estoque_dief, codigo_conta_contabil FROM korva_fis.estoque_contas_dief
                 WHERE p_estoque) l
          JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = l.codigo_conta_contabil
         WHERE c.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa))
           AND CASE WHEN p_estoque THEN c.grupo_contas = '01' AND c.tipo_classificacao = 'A'
                    ELSE c.grupo_contas = '04' AND c.tipo_classificacao IN ('D', 'C') END
    ), saldos AS (
        SELECT k.codigo,
               (SELECT COALESCE(sum(pkg_conta_contabil.saldo_anterior(k.codigo_conta_contabil, p_inicio,
                                                                      f.id_filial + 1)), 0)
                  FROM filiais f) AS anterior,
               (SELECT COALESCE(sum(s.total_debito - s.total_credito), 0)
                  FROM korva_fis.saldo_conta s
                 WHERE s.codigo_conta_contabil = k.codigo_conta_contabil
                   AND s.data BETWEEN p_inicio AND CAST(date_trunc('month', p_fim) + INTERVAL '1 month - 1 day' AS date)
                   AND COALESCE(s.id_filial, 0) IN (SELECT id_filial FROM filiais)) AS movimento
          FROM contas k
    )
    SELECT v.id, CAST(v.descricao AS varchar), COALESCE(sum(s.anterior), 0),
           COALESCE(sum(s.anterior + s.movimento), 0)
      FROM (SELECT id, despesa AS descricao FROM korva_fis.v_despesas_dief WHERE NOT p_estoque
            UNION ALL
            SELECT id, estoque FROM korva_fis.v_estoque_dief WHERE p_estoque) v
      LEFT JOIN saldos s ON s.codigo = v.id
     GROUP BY v.id, v.descricao
     ORDER BY v.id
$$;

-- The assessment of a period as the declaration presents it: the assessed principal periods' figures, their
-- "other" debits and credits from the period's adjustment items (history codes of type 'D' and 'C' that are
-- no reversal and not outside the assessment). The other credits of the Anexo III are those same credits: the
-- ERP keeps no separate source for them. A period never assessed has no row.
CREATE VIEW korva_fis.v_apuracao_dief AS
SELECT a.id_apuracao_icms,
       a.valor_saida                    AS valor_imposto_icms_debito,
       o.outros_debitos                 AS outros_debitos_icms,
       a.estorno_credito                AS estornos_credito_icms,
       a.total_debito                   AS total_debito_imposto_icms,
       a.valor_entrada                  AS valor_imposto_icms_credito,
       a.estorno_debito                 AS estornos_debito_icms,
       o.outros_creditos                AS outros_credito_icms,
       o.outros_creditos                AS outros_credito_icms_anexoiii,
       a.saldo_credor_periodo_anterior  AS saldo_credor_icms,
       a.total_credito                  AS total_credito_imposto_icms,
       a.saldo_devedor                  AS saldo_devedor_icms,
       a.deducao                        AS deducao_icms,
       a.imposto_recolher               AS imposto_recolher_icms,
       a.saldo_credor_transportar       AS saldocr_trans_seguinte_icms
  FROM korva_fis.apuracao_icms a
 CROSS JOIN LATERAL (
       SELECT COALESCE(sum(i.valor) FILTER (WHERE h.tipo = 'D'), 0) AS outros_debitos,
              COALESCE(sum(i.valor) FILTER (WHERE h.tipo = 'C'), 0) AS outros_creditos
         FROM korva_fis.apuracao_icms_item i
         JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
        WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.estorno = 0 AND COALESCE(h.extra_apuracao, 0) = 0) o
 WHERE a.tipo = 'P' AND a.data_apuracao IS NOT NULL;

-- A part of a street address written "Type Name, Number": 'T' the street type abbreviated (blank when the first
-- word is none of the known types), 'L' the street's name (without type and number), 'N' the number (the text
-- after the last comma; blank when there is none).
CREATE OR REPLACE FUNCTION korva_fis.formata_logradouro(p_endereco text, p_parte text) RETURNS varchar
    LANGUAGE sql IMMUTABLE
AS $$
    WITH e AS (
        SELECT CASE WHEN position(',' IN t) > 0 THEN trim(regexp_replace(t, ',[^,]*$', '')) ELSE t END AS rua,
               CASE WHEN position(',' IN t) > 0 THEN trim(substring(t FROM ',([^,]*)$')) ELSE '' END AS numero
          FROM (SELECT trim(COALESCE(p_endereco, '')) AS t) x
    ), p AS (
        SELECT rua, numero,
               CASE upper(translate(split_part(rua, ' ', 1), '.ÇçÁá', 'CcAa'))
                   WHEN 'RUA' THEN 'RUA' WHEN 'R' THEN 'RUA'
                   WHEN 'AVENIDA' THEN 'AV' WHEN 'AV' THEN 'AV'
                   WHEN 'TRAVESSA' THEN 'TV' WHEN 'TV' THEN 'TV'
                   WHEN 'RODOVIA' THEN 'ROD' WHEN 'ROD' THEN 'ROD'
                   WHEN 'ALAMEDA' THEN 'AL' WHEN 'AL' THEN 'AL'
                   WHEN 'PRACA' THEN 'PC' WHEN 'PC' THEN 'PC'
                   WHEN 'ESTRADA' THEN 'EST' WHEN 'EST' THEN 'EST'
                   WHEN 'LARGO' THEN 'LGO'
               END AS tipo
          FROM e
    )
    SELECT CAST(CASE upper(p_parte)
                    WHEN 'T' THEN COALESCE(tipo, '')
                    WHEN 'L' THEN CASE WHEN tipo IS NULL THEN rua
                                       ELSE trim(substr(rua, length(split_part(rua, ' ', 1)) + 1)) END
                    WHEN 'N' THEN numero
                END AS varchar)
      FROM p
$$;

-- An amount of the DIEF: the value rounded to cents without the decimal character, zero-filled on the left to
-- 14 characters; a negative value keeps its minus inside the zero fill (-123.45 gives "00000000-12345"); null
-- is zero. A value that needs more than 14 characters raises an error instead of being cut.
CREATE OR REPLACE FUNCTION korva.fmt_valor_dief(p_valor numeric) RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN length(t) > 14 THEN korva.erro_campo_numerico(p_valor, 14) ELSE CAST(lpad(t, 14, '0') AS varchar) END
      FROM (SELECT replace(korva.fmt_decimal(COALESCE(p_valor, 0), 2, '.'), '.', '') AS t) x
$$;
