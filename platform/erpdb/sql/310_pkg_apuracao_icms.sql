-- PKG_APURACAO_ICMS: the layout versions of a period and the FUNDEINFRA due date. The assessment procedures
-- of the package live in the same schema.
-- Dates are taken as timestamp with time zone, the type a date, a date-time, a truncated date (date_trunc)
-- and a date text all reach without a cast; only the day counts, in the session's time zone.

CREATE SCHEMA IF NOT EXISTS pkg_apuracao_icms;

-- The EFD ICMS/IPI layout code (COD_VER) in force on the date, from the published table of versions:
-- '002' for 2009 up to '017' for 2023, and the codes of the later years; null before 2009.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.buscaversaoefdfiscal(p_data timestamp with time zone)
    RETURNS varchar
    LANGUAGE sql STABLE STRICT PARALLEL SAFE
AS $$
    SELECT codigo
      FROM (VALUES ('002', DATE '2009-01-01'),
                   ('003', DATE '2010-01-01'),
                   ('004', DATE '2011-01-01'),
                   ('005', DATE '2012-01-01'),
                   ('006', DATE '2012-07-01'),
                   ('007', DATE '2013-01-01'),
                   ('008', DATE '2014-01-01'),
                   ('009', DATE '2015-01-01'),
                   ('010', DATE '2016-01-01'),
                   ('011', DATE '2017-01-01'),
                   ('012', DATE '2018-01-01'),
                   ('013', DATE '2019-01-01'),
                   ('014', DATE '2020-01-01'),
                   ('015', DATE '2021-01-01'),
                   ('016', DATE '2022-01-01'),
                   ('017', DATE '2023-01-01'),
                   ('018', DATE '2024-01-01'),
                   ('019', DATE '2025-01-01'),
                   ('020', DATE '2026-01-01')) AS versao (codigo, inicio)
     WHERE inicio <= CAST(p_data AS date)
     ORDER BY inicio DESC
     LIMIT 1
$$;

-- The PGVAT ("PRODCRED") layout code: '01', the one layout there is.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.buscaversaopgvat(p_data timestamp with time zone)
    RETURNS varchar
    LANGUAGE sql STABLE STRICT PARALLEL SAFE
AS $$ SELECT CAST('01' AS varchar) $$;

-- The DIEF version of the period: the declaration of the start date's year, 'DIEF' followed by the year
-- (eight characters).
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.buscaversaodief(p_data timestamp with time zone)
    RETURNS varchar
    LANGUAGE sql STABLE STRICT PARALLEL SAFE
AS $$ SELECT CAST('DIEF' || to_char(p_data, 'YYYY') AS varchar) $$;

-- The due date of the FUNDEINFRA contribution of a period that ends on p_data_final: the 10th day of the
-- following month.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.calcula_vencimento_fundeinfra(p_codigo_empresa numeric,
                                                                           p_data_final timestamp with time zone)
    RETURNS date
    LANGUAGE sql STABLE STRICT PARALLEL SAFE
AS $$ SELECT CAST(date_trunc('month', p_data_final) + INTERVAL '1 month 9 days' AS date) $$;
