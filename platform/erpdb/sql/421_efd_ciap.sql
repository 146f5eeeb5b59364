-- Fixed assets under the CIAP control (ICMS credit on fixed assets in monthly instalments), their cost
-- objects, and the chart-of-accounts functions the EFD's records 0300, 0305, 0500, 0600 and block G read.
-- The tables are created only when absent: block G's records read the same tables.

-- Cost objects (cost centres) of the company's accounting; record 0600 declares those of CIAP assets.
CREATE TABLE IF NOT EXISTS korva_ger.objeto_custo (
    codigo_objeto_custo  varchar(60) PRIMARY KEY,
    descricao            varchar(100) NOT NULL,
    data_criacao         date,
    ativo                integer NOT NULL DEFAULT 1
);

-- Fixed assets. CODIGO_BEM is the asset's own code, SEQUENCIAL_ITEM_ENTRADA the entry item it was bought
-- with, ID_CATEGORIA its category (whose acquisition account is the asset's account), CODIGO_OBJETO_CUSTO
-- the cost object that uses it and OBSERVACAO_LOCAL where and how it is used; VIDA_UTIL in years.
-- VALOR_ORIGINAL_CIAP is the ICMS of the acquisition, VALOR_BASE_CIAP the part of it that is credited.
CREATE TABLE IF NOT EXISTS korva_fis.bem (
    id_bem                   numeric PRIMARY KEY,
    codigo_empresa           numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    codigo_bem               varchar(60) NOT NULL,
    descricao                varchar(255) NOT NULL,
    id_categoria             numeric,
    sequencial_item_entrada  numeric,
    codigo_objeto_custo      varchar(60),
    observacao_local         varchar(4000),
    vida_util                numeric,
    data_aquisicao           date,
    data_baixa               date,
    valor_original_ciap      numeric(15, 2),
    valor_base_ciap          numeric(15, 2)
);
CREATE INDEX IF NOT EXISTS bem_codigo_empresa_idx ON korva_fis.bem (codigo_empresa);

-- An asset aggregated to a principal asset: ID_BEM the principal, ID_AGREGADO the component.
CREATE TABLE IF NOT EXISTS korva_fis.bem_agregado (
    id_bem       numeric NOT NULL REFERENCES korva_fis.bem ON DELETE CASCADE,
    id_agregado  numeric NOT NULL REFERENCES korva_fis.bem ON DELETE CASCADE,
    PRIMARY KEY (id_bem, id_agregado)
);

-- The monthly CIAP instalments of an asset (usually 48), each dated by the month it belongs to. ATIVO 0
-- marks the instalments that lapsed when the asset was written off.
CREATE TABLE IF NOT EXISTS korva_fis.conta_corrente_ciap (
    id_bem           numeric NOT NULL REFERENCES korva_fis.bem ON DELETE CASCADE,
    numero_parcela   integer NOT NULL,
    valor            numeric(15, 2) NOT NULL,
    data_referencia  date NOT NULL,
    ativo            integer NOT NULL DEFAULT 1,
    PRIMARY KEY (id_bem, numero_parcela)
);
CREATE INDEX IF NOT EXISTS conta_corrente_ciap_data_idx ON korva_fis.conta_corrente_ciap (data_referencia);

-- Chart-of-accounts helpers: the level of a classification is its number of dot-separated segments; an
-- account has children when another account's classification extends its own.
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.nivel(p_classificacao text) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN NULLIF(trim(p_classificacao), '') IS NULL THEN 0
                ELSE cardinality(string_to_array(trim(p_classificacao), '.')) END
$$;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric) RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN EXISTS (
               SELECT 1
                 FROM korva_fis.conta_contabil c
                 JOIN korva_fis.conta_contabil f
                   ON f.codigo_conta_contabil <> c.codigo_conta_contabil
                  AND f.codigo_empresa IS NOT DISTINCT FROM c.codigo_empresa
                  AND left(f.classificacao, length(c.classificacao) + 1) = c.classificacao || '.'
                WHERE c.codigo_conta_contabil = p_codigo_conta_contabil
                  AND NULLIF(trim(c.classificacao), '') IS NOT NULL)
           THEN 1 ELSE 0 END
$$;

-- The CIAP assets of a company group's period: assets of the group not written off before the period
-- (a write-off within or after it still leaves the period's instalments) with an instalment dated in the
-- period. Records 0150, 0190, 0200, 0300, 0500, 0600 and block G read this one selection, so that block 0
-- declares exactly what block G names.
CREATE OR REPLACE FUNCTION korva_fis.efd_bens_ciap(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1)
    RETURNS SETOF korva_fis.bem
    LANGUAGE sql STABLE
AS $$
    SELECT b.*
      FROM korva_fis.bem b
     WHERE b.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND (b.data_baixa IS NULL OR b.data_baixa >= p_inicio)
       AND EXISTS (SELECT 1
                     FROM korva_fis.conta_corrente_ciap c
                    WHERE c.id_bem = b.id_bem
                      AND c.data_referencia BETWEEN p_inicio AND p_fim)
$$;
