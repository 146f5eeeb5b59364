-- PKG_APURACAO_ICMS: the assessment procedures that write the automatic adjustment entries of a period
-- (KORVA_FIS.APURACAO_ICMS_ITEM, AUTOMATICO 1): FEEF (ORIGEM 'F'), FUNDERSUL ('U'), FUNDEINFRA ('I') and the
-- presumed credits (ORIGEM 'M', TIPO_AJUSTE 'CP').
--
-- Every procedure works on one target period: the partial period when p_id_apuracao_parcial is not 0, else
-- the principal. A run first deletes the target's automatic entries of its own kind and then writes them
-- again, so running it twice gives the same rows and a partial's run never touches the principal's rows nor
-- another partial's. Typed entries are never touched.
--
-- The principal's summary adds the entries of its partial periods to its own, so a principal's run leaves
-- out the days that one of its partial periods covers: those days are counted once, by the partial.
--
-- A closed target period is refused: its entries are part of what was closed.

CREATE SCHEMA IF NOT EXISTS pkg_apuracao_icms;

-- The settings of the funds, per company, on its fiscal-book parameters. Without a history code a fund
-- that has something to pay cannot be written and the run says so.
ALTER TABLE korva_fis.parametro_livros
    -- FEEF/MT: 1 when the company enjoys a tax benefit that obliges it to the deposit.
    ADD COLUMN IF NOT EXISTS gera_feef                     integer DEFAULT 0,
    -- Percentage of the benefit to deposit; 10% is the minimum set by Convênio ICMS 42/2016.
    ADD COLUMN IF NOT EXISTS percentual_feef               numeric(7, 4) DEFAULT 10,
    ADD COLUMN IF NOT EXISTS id_historico_feef             numeric REFERENCES korva_fis.historico_icms,
    ADD COLUMN IF NOT EXISTS codigo_ajuste_feef            varchar(10),
    ADD COLUMN IF NOT EXISTS id_historico_fundersul        numeric REFERENCES korva_fis.historico_icms,
    ADD COLUMN IF NOT EXISTS codigo_ajuste_fundersul       varchar(10),
    -- FUNDERSUL/MS is due on this day of the month after the period.
    ADD COLUMN IF NOT EXISTS dia_vencimento_fundersul      integer DEFAULT 10
                             CHECK (dia_vencimento_fundersul BETWEEN 1 AND 28),
    -- FUNDEINFRA/GO: at most 1.65% of the value of the operation (Lei 21.670/2022), the default.
    ADD COLUMN IF NOT EXISTS percentual_fundeinfra         numeric(7, 4) DEFAULT 1.65;

-- The companies whose documents a run of the company counts: the company itself, or with p_consolidar 1
-- its group (KORVA_FIS.EMPRESAS_GRUPO).
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.empresas_apuracao(p_codigo_empresa numeric, p_consolidar numeric)
    RETURNS SETOF numeric
    LANGUAGE sql STABLE
AS $$
    SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar)
$$;

-- True when the day belongs to the run: inside the dates and, for a principal's run (no partial id), not
-- inside one of the principal's partial periods.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.dia_da_apuracao(p_data date, p_data_inicio date, p_data_fim date,
                                                             p_id_apuracao_icms numeric,
                                                             p_id_apuracao_parcial numeric)
    RETURNS boolean
    LANGUAGE sql STABLE
AS $$
    SELECT p_data BETWEEN p_data_inicio AND p_data_fim
       AND (COALESCE(p_id_apuracao_parcial, 0) <> 0
            OR NOT EXISTS (SELECT 1
                             FROM korva_fis.relacionamento_apuracao_icms r
                             JOIN korva_fis.apuracao_icms p ON p.id_apuracao_icms = r.id_apuracao_icms_parcial
                            WHERE r.id_apuracao_icms_principal = p_id_apuracao_icms
                              AND p_data BETWEEN p.data_inicial AND p.data_final))
$$;

-- The book items a run counts: the entries and outputs of the companies EMPRESAS_APURACAO gives, on the days
-- of the run (DIA_DA_APURACAO; an entry by its entry date, an output by its issue date), with what the funds
-- and the presumed credits sum. SAIDA tells an output from an entry; an entry has no relieved ICMS and no
-- FUNDERSUL (null).
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.itens_da_apuracao(p_codigo_empresa numeric, p_consolidar numeric,
                                                               p_data_inicio date, p_data_fim date,
                                                               p_id_apuracao_icms numeric,
                                                               p_id_apuracao_parcial numeric)
    RETURNS TABLE (saida boolean, id_historico_cred_presumido numeric, cod_ajuste_presumido_apuracao varchar,
                   valor_credito_presumido numeric, valor_desoneracao_icms numeric, valor_fundersul numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT false, v.id_historico_cred_presumido, v.cod_ajuste_presumido_apuracao, v.valor_credito_presumido,
           CAST(NULL AS numeric), CAST(NULL AS numeric)
      FROM korva_fis.v_nota_entrada_icms v
     WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(p_codigo_empresa, p_consolidar))
       AND pkg_apuracao_icms.dia_da_apuracao(v.data_saida_entrada, p_data_inicio, p_data_fim,
                                             p_id_apuracao_icms, p_id_apuracao_parcial)
    UNION ALL
    SELECT true, v.id_historico_cred_presumido, v.cod_ajuste_presumido_apuracao, v.valor_credito_presumido,
           v.valor_desoneracao_icms, v.valor_fundersul
      FROM korva_fis.v_nota_saida_icms v
     WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_apuracao(p_codigo_empresa, p_consolidar))
       AND pkg_apuracao_icms.dia_da_apuracao(v.data_emissao, p_data_inicio, p_data_fim,
                                             p_id_apuracao_icms, p_id_apuracao_parcial)
$$;

-- A period that an assessment is about to write into, checked to exist and to be open; its row. The row
-- stays locked until the run's transaction ends, so two users assessing the same period at once take turns
-- instead of both writing the same rows.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apuracao_aberta(p_id_apuracao_icms numeric)
    RETURNS korva_fis.apuracao_icms
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_ap korva_fis.apuracao_icms;
BEGIN
    SELECT a.* INTO v_ap FROM korva_fis.apuracao_icms a WHERE a.id_apuracao_icms = p_id_apuracao_icms
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Apuração % não encontrada! Por favor verifique!', COALESCE(CAST(p_id_apuracao_icms AS text), '')
            USING ERRCODE = 'P0002';
    END IF;
    IF v_ap.data_fechamento IS NOT NULL THEN
        RAISE EXCEPTION 'Operação não permitida! A apuração % está fechada.', p_id_apuracao_icms
            USING ERRCODE = 'P0001';
    END IF;
    RETURN v_ap;
END
$$;

-- The period a run writes into (the partial when given), checked and locked as above.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apuracao_alvo(p_id_apuracao_icms numeric,
                                                           p_id_apuracao_parcial numeric)
    RETURNS numeric
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_id numeric := CASE WHEN COALESCE(p_id_apuracao_parcial, 0) <> 0 THEN p_id_apuracao_parcial
                         ELSE p_id_apuracao_icms END;
BEGIN
    PERFORM pkg_apuracao_icms.apuracao_aberta(v_id);
    RETURN v_id;
END
$$;

-- The start of a fund's run: the target period as above, without the automatic entries of the fund's ORIGEM
-- that an earlier run wrote.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.reinicia_ajustes_automaticos(p_id_apuracao_icms numeric,
                                                                          p_id_apuracao_parcial numeric,
                                                                          p_origem varchar)
    RETURNS numeric
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_id numeric := pkg_apuracao_icms.apuracao_alvo(p_id_apuracao_icms, p_id_apuracao_parcial);
BEGIN
    DELETE FROM korva_fis.apuracao_icms_item i
     WHERE i.id_apuracao_icms = v_id AND i.automatico = 1 AND i.origem = p_origem;
    RETURN v_id;
END
$$;

-- The company's principal periods (not partial ones) that start one month before p_data_inicial: where the
-- ST and DIFAL summaries take the credit carried into a period.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apuracoes_mes_anterior(p_codigo_empresa numeric,
                                                                    p_data_inicial date)
    RETURNS SETOF numeric
    LANGUAGE sql STABLE
AS $$
    SELECT a.id_apuracao_icms
      FROM korva_fis.apuracao_icms a
     WHERE a.codigo_empresa = p_codigo_empresa
       AND a.data_inicial = CAST(p_data_inicial - INTERVAL '1 month' AS date)
       AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                        WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)
$$;

-- Writes one automatic entry when the value is above 0; a value without a history code is refused with the
-- name of the setting that is missing.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.grava_ajuste_automatico(
        p_id_apuracao numeric, p_id_historico numeric, p_codigo_ajuste varchar, p_valor numeric,
        p_origem varchar, p_tipo_ajuste varchar, p_observacao varchar, p_data_vencimento date,
        p_nome_fundo varchar)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF COALESCE(p_valor, 0) <= 0 THEN
        RETURN;
    END IF;
    IF p_id_historico IS NULL THEN
        RAISE EXCEPTION 'Histórico do % não informado nos Parametros Livros Fiscais! Por favor verifique!.',
            p_nome_fundo USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, observacao, valor,
                                              codigo_ajuste, origem, automatico, data_vencimento, tipo_ajuste)
    VALUES (p_id_apuracao, p_id_historico, p_observacao, round(p_valor, 2), p_codigo_ajuste, p_origem, 1,
            p_data_vencimento, p_tipo_ajuste);
END
$$;

-- A amount as the books show it in texts: decimal comma, two decimals, no grouping.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.texto_valor(p_valor numeric)
    RETURNS varchar
    LANGUAGE sql IMMUTABLE
AS $$ SELECT replace(to_char(round(COALESCE(p_valor, 0), 2), 'FM999999999990.00'), '.', ',') $$;

-- FEEF/MT. The benefit is what the company's tax benefits spared it in the period, as the books show it: the
-- ICMS relieved on its outputs (VALOR_DESONERACAO_ICMS) plus the presumed credits of its entries and outputs.
-- The deposit is PERCENTUAL_FEEF of it, one entry per run, only for companies with GERA_FEEF 1.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apurar_feef(codigo_empresa numeric,
                                                         p_data_inicio timestamp without time zone,
                                                         p_data_fim timestamp without time zone,
                                                         p_id_apuracao_icms numeric,
                                                         p_id_apuracao_parcial numeric,
                                                         p_consolidar_empresa_cnpj numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa numeric := codigo_empresa;
    v_id numeric := pkg_apuracao_icms.reinicia_ajustes_automaticos(p_id_apuracao_icms, p_id_apuracao_parcial,
                                                                    'F');
    v_ini date := CAST(p_data_inicio AS date);
    v_fim date := CAST(p_data_fim AS date);
    v_par record;
    v_beneficio numeric;
BEGIN
    SELECT COALESCE(p.gera_feef, 0) AS gera, COALESCE(p.percentual_feef, 10) AS percentual,
           p.id_historico_feef, p.codigo_ajuste_feef
      INTO v_par
      FROM korva_fis.parametro_livros p WHERE p.codigo_empresa = v_empresa;
    IF NOT FOUND OR v_par.gera <> 1 THEN
        RETURN;
    END IF;

    SELECT COALESCE(sum(COALESCE(i.valor_desoneracao_icms, 0) + COALESCE(i.valor_credito_presumido, 0)), 0)
      INTO v_beneficio
      FROM pkg_apuracao_icms.itens_da_apuracao(v_empresa, p_consolidar_empresa_cnpj, v_ini, v_fim,
                                               p_id_apuracao_icms, p_id_apuracao_parcial) i;

    PERFORM pkg_apuracao_icms.grava_ajuste_automatico(
        v_id, v_par.id_historico_feef, v_par.codigo_ajuste_feef, v_beneficio * v_par.percentual / 100, 'F',
        CAST(NULL AS varchar),
        'FEEF: ' || pkg_apuracao_icms.texto_valor(v_par.percentual) || '% sobre o benefício fiscal de '
            || pkg_apuracao_icms.texto_valor(v_beneficio),
        CAST(NULL AS date), 'FEEF');
END
$$;

-- FUNDERSUL/MS. The contribution is computed per item when the exit note is issued (ITEM_NOTA's
-- VALOR_FUNDERSUL); the assessment sums it over the outputs of the run and writes one entry, due on
-- DIA_VENCIMENTO_FUNDERSUL of the month after the run's end.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apurar_fundersul(codigo_empresa numeric,
                                                              p_data_inicio timestamp without time zone,
                                                              p_data_fim timestamp without time zone,
                                                              p_id_apuracao_icms numeric,
                                                              p_id_apuracao_parcial numeric,
                                                              p_consolidar_empresa_cnpj numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa numeric := codigo_empresa;
    v_id numeric := pkg_apuracao_icms.reinicia_ajustes_automaticos(p_id_apuracao_icms, p_id_apuracao_parcial,
                                                                    'U');
    v_ini date := CAST(p_data_inicio AS date);
    v_fim date := CAST(p_data_fim AS date);
    v_par record;
    v_valor numeric;
BEGIN
    SELECT COALESCE(sum(i.valor_fundersul), 0) INTO v_valor
      FROM pkg_apuracao_icms.itens_da_apuracao(v_empresa, p_consolidar_empresa_cnpj, v_ini, v_fim,
                                               p_id_apuracao_icms, p_id_apuracao_parcial) i
     WHERE i.saida;
    IF v_valor <= 0 THEN
        RETURN;
    END IF;

    SELECT p.id_historico_fundersul, p.codigo_ajuste_fundersul,
           COALESCE(p.dia_vencimento_fundersul, 10) AS dia
      INTO v_par
      FROM korva_fis.parametro_livros p WHERE p.codigo_empresa = v_empresa;

    PERFORM pkg_apuracao_icms.grava_ajuste_automatico(
        v_id, v_par.id_historico_fundersul, v_par.codigo_ajuste_fundersul, v_valor, 'U', CAST(NULL AS varchar),
        'Recolhimento da contribuição destinada ao FUNDERSUL',
        CAST(date_trunc('month', v_fim) + INTERVAL '1 month'
             + make_interval(days => COALESCE(v_par.dia, 10) - 1) AS date),
        'FUNDERSUL');
END
$$;

-- FUNDEINFRA/GO. Companies with GERAR_CONTRIBUICAO_FUNDEINFRA 1 and RECOLHIMENTO_FUNDEINFRA 'A' (assessed
-- with the period) owe PERCENTUAL_FUNDEINFRA of the value of the operation (the item's accounting value) of
-- the outputs of the company itself whose sales category has a FUNDEINFRA adjustment (FINALIDADE 'FI') for
-- the company's state; one entry per history and adjustment code of those adjustments, due on
-- p_data_vencimento or, without it, on the date CALCULA_VENCIMENTO_FUNDEINFRA gives.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apurar_fundeinfra(codigo_empresa numeric,
                                                               p_data_inicio timestamp without time zone,
                                                               p_data_fim timestamp without time zone,
                                                               p_id_apuracao_icms numeric,
                                                               p_id_apuracao_parcial numeric,
                                                               p_data_vencimento timestamp without time zone)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa numeric := codigo_empresa;
    v_id numeric := pkg_apuracao_icms.reinicia_ajustes_automaticos(p_id_apuracao_icms, p_id_apuracao_parcial,
                                                                    'I');
    v_ini date := CAST(p_data_inicio AS date);
    v_fim date := CAST(p_data_fim AS date);
    v_percentual numeric;
    v_vencimento date;
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM korva_ven.parametros p
                    WHERE p.codigo_empresa = v_empresa
                      AND COALESCE(p.gerar_contribuicao_fundeinfra, 0) = 1
                      AND p.recolhimento_fundeinfra = 'A') THEN
        RETURN;
    END IF;
    SELECT COALESCE(max(p.percentual_fundeinfra), 1.65) INTO v_percentual
      FROM korva_fis.parametro_livros p WHERE p.codigo_empresa = v_empresa;
    v_vencimento := COALESCE(CAST(p_data_vencimento AS date),
                             pkg_apuracao_icms.calcula_vencimento_fundeinfra(v_empresa, v_fim));

    FOR r IN
        SELECT a.id_historico_icms, a.codigo_ajuste, sum(COALESCE(v.valor_contabil, 0)) AS base
          FROM korva_fis.v_nota_saida_icms v
          JOIN korva_fis.empresa e ON e.codigo_empresa = v.codigo_empresa
          JOIN korva_ven.categoria_ajustes_efd a
            ON a.sequencial_categoria_pedido = v.sequencial_categoria_pedido
           AND a.uf = e.uf AND a.finalidade = 'FI'
         WHERE v.codigo_empresa = v_empresa
           AND COALESCE(v.situacao_nfe, ' ') NOT IN ('C', 'G')
           AND pkg_apuracao_icms.dia_da_apuracao(v.data_emissao, v_ini, v_fim, p_id_apuracao_icms,
                                                 p_id_apuracao_parcial)
         GROUP BY a.id_historico_icms, a.codigo_ajuste
         ORDER BY a.id_historico_icms, a.codigo_ajuste
    LOOP
        PERFORM pkg_apuracao_icms.grava_ajuste_automatico(
            v_id, r.id_historico_icms, r.codigo_ajuste, r.base * v_percentual / 100, 'I', CAST(NULL AS varchar),
            'FUNDEINFRA: ' || pkg_apuracao_icms.texto_valor(v_percentual) || '% sobre '
                || pkg_apuracao_icms.texto_valor(r.base),
            v_vencimento, 'FUNDEINFRA');
    END LOOP;
END
$$;

-- Presumed credits: the value of every entry and output item of the run that carries a presumed-credit
-- choice (history code), summed per history and assessment adjustment code (COD_AJUSTE_PRESUMIDO_APURACAO);
-- one credit entry each. An item without a history has no choice and is not counted.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apurar_credito_presumido(p_codigo_empresa numeric,
                                                                      p_data_inicio timestamp without time zone,
                                                                      p_data_final timestamp without time zone,
                                                                      p_id_apuracao_icms numeric,
                                                                      p_id_apuracao_parcial numeric,
                                                                      p_consolidar_empresa_cnpj numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_id numeric := pkg_apuracao_icms.apuracao_alvo(p_id_apuracao_icms, p_id_apuracao_parcial);
    v_ini date := CAST(p_data_inicio AS date);
    v_fim date := CAST(p_data_final AS date);
    r record;
BEGIN
    DELETE FROM korva_fis.apuracao_icms_item i
     WHERE i.id_apuracao_icms = v_id AND i.automatico = 1 AND COALESCE(i.origem, 'M') = 'M'
       AND COALESCE(i.tipo_ajuste, 'CP') = 'CP';

    FOR r IN
        SELECT i.id_historico_cred_presumido AS id_historico, i.cod_ajuste_presumido_apuracao AS codigo_ajuste,
               sum(COALESCE(i.valor_credito_presumido, 0)) AS valor
          FROM pkg_apuracao_icms.itens_da_apuracao(p_codigo_empresa, p_consolidar_empresa_cnpj, v_ini, v_fim,
                                                   p_id_apuracao_icms, p_id_apuracao_parcial) i
         WHERE i.id_historico_cred_presumido IS NOT NULL
         GROUP BY i.id_historico_cred_presumido, i.cod_ajuste_presumido_apuracao
         ORDER BY i.id_historico_cred_presumido, i.cod_ajuste_presumido_apuracao
    LOOP
        PERFORM pkg_apuracao_icms.grava_ajuste_automatico(
            v_id, r.id_historico, r.codigo_ajuste, r.valor, 'M', 'CP',
            'Crédito presumido das notas fiscais do período', CAST(NULL AS date), 'crédito presumido');
    END LOOP;
END
$$;
