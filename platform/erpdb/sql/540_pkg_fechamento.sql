-- PKG_FECHAMENTO: the closing status of what a module keeps per period.
--
-- CONSULTA_FECHAMENTO answers 'S' when the record asked for is closed and 'N' when it is open, as column
-- FECHADO. For KORVA_FIS.APURACAO_ICMS the record is the period p_chave of the company (TIPO p_tipo when
-- given); without a key (null or 0) the question is whether a closed period of the company (and TIPO) covers
-- the day p_data. A key that names no period of the company answers null: there is nothing to be closed.
-- Another table is refused, so a caller never takes an unknown answer for "open".

CREATE SCHEMA IF NOT EXISTS pkg_fechamento;

CREATE OR REPLACE FUNCTION pkg_fechamento.consulta_fechamento(p_codigo_empresa numeric,
                                                              p_data timestamp without time zone,
                                                              p_tabela varchar, p_chave numeric,
                                                              p_tipo varchar)
    RETURNS varchar
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_fechamento timestamp;
BEGIN
    IF upper(trim(COALESCE(p_tabela, ''))) <> 'KORVA_FIS.APURACAO_ICMS' THEN
        RAISE EXCEPTION 'Consulta de fechamento não prevista para a tabela %.', COALESCE(p_tabela, '')
            USING ERRCODE = '22023';
    END IF;
    IF COALESCE(p_chave, 0) <> 0 THEN
        SELECT a.data_fechamento INTO v_fechamento
          FROM korva_fis.apuracao_icms a
         WHERE a.id_apuracao_icms = p_chave
           AND a.codigo_empresa = p_codigo_empresa
           AND (NULLIF(trim(p_tipo), '') IS NULL OR a.tipo = trim(p_tipo));
        IF NOT FOUND THEN
            RETURN NULL;
        END IF;
        RETURN CASE WHEN v_fechamento IS NULL THEN 'N' ELSE 'S' END;
    END IF;
    IF p_data IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN CASE WHEN EXISTS (SELECT 1
                               FROM korva_fis.apuracao_icms a
                              WHERE a.codigo_empresa = p_codigo_empresa
                                AND (NULLIF(trim(p_tipo), '') IS NULL OR a.tipo = trim(p_tipo))
                                AND CAST(p_data AS date) BETWEEN a.data_inicial AND a.data_final
                                AND a.data_fechamento IS NOT NULL)
                THEN 'S' ELSE 'N' END;
END
$$;
