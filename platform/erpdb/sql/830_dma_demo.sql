-- KORVA_DEMO, what the DMA of the Bahia company (24) shows in February beyond its documents (entries of
-- every kind from suppliers in and out of the state, fixed assets and use and consumption among them,
-- purchases under ICMS-ST, exits to contributors and to persons in other states):
-- - livestock parameters that keep producers' ICMS out of the books (IMPRIME_IMPOSTO_LIVROS 0) and two
--   purchases turned into producer entries (ORIGEM 'FE'), one of them under a copy of the purchase category
--   that prints returns (records 08 and 10 weigh them);
-- - one exit item under CFOP 5949 and one under 6949 (record 13's other exits);
-- - one exit item to another state under ICMS-ST retention (record 16);
-- - an "outros débitos" and an "outros créditos" adjustment item on the period (record 14).
-- korva_demo.gera() calls korva_demo.gera_dma() after every company's documents; the rows go with the
-- company's documents and periods (korva_demo.limpa_estados), the category with korva_demo.limpa_dma().

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.limpa_dma() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_pec.parametros WHERE codigo_empresa = 24;
    UPDATE korva_mat.nota_entrada SET sequencial_categoria_entrada = 1 WHERE sequencial_categoria_entrada = 94;
    DELETE FROM korva_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = 94;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_dma() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_periodo numeric := (SELECT id_apuracao_icms FROM korva_fis.apuracao_icms
                           WHERE codigo_empresa = 24 AND tipo = 'P' AND ano = korva_demo.ano() AND mes = 2);
BEGIN
    IF v_periodo IS NULL THEN
        RETURN;
    END IF;
    INSERT INTO korva_pec.parametros (codigo_empresa, imprime_imposto_livros) VALUES (24, 0)
    ON CONFLICT (codigo_empresa) DO UPDATE SET imprime_imposto_livros = 0;

    -- Producer entries: the first two February purchases of the purchase category.
    CREATE TEMP TABLE demo_categoria AS
    SELECT * FROM korva_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = 1;
    UPDATE demo_categoria SET sequencial_categoria_entrada = 94, imprime_nota_devolucao = 1,
                              descricao = 'Compra de produtor rural (Bahia) com devolução impressa';
    INSERT INTO korva_mat.categoria_nota_entrada SELECT * FROM demo_categoria;
    DROP TABLE demo_categoria;
    UPDATE korva_mat.nota_entrada n
       SET origem = 'FE',
           sequencial_categoria_entrada = CASE WHEN x.k = 2 THEN 94 ELSE n.sequencial_categoria_entrada END
      FROM (SELECT sequencial_nota_entrada, row_number() OVER (ORDER BY sequencial_nota_entrada) AS k
              FROM korva_mat.nota_entrada
             WHERE codigo_empresa = 24 AND situacao = 'N' AND sequencial_categoria_entrada = 1
               AND data_entrada BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)) x
     WHERE n.sequencial_nota_entrada = x.sequencial_nota_entrada AND x.k <= 2;

    -- Other exits: the first item of the first February exit in the state becomes 5949, of the first one to
    -- another state 6949; the second item of that one carries an ICMS-ST retention.
    UPDATE korva_nfe.item_nota i
       SET cfop = CASE WHEN left(i.cfop, 1) = '5' THEN '5949' ELSE '6949' END
     WHERE i.id_item_nota IN (SELECT min(it.id_item_nota)
                                FROM korva_mat.nota_saida n
                                JOIN korva_nfe.item_nota it ON it.id_nota_fiscal = n.id_nota_fiscal
                               WHERE n.codigo_empresa = 24 AND n.situacao = 'N'
                                 AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
                                 AND left(it.cfop, 1) IN ('5', '6')
                               GROUP BY left(it.cfop, 1));
    UPDATE korva_nfe.item_nota i
       SET base_calculo_st = round(i.total_item * 1.4, 2), valor_icms_st = round(i.total_item * 1.4 * 0.19, 2)
                                                                           - COALESCE(i.valor_icms, 0)
     WHERE i.id_item_nota = (SELECT min(it.id_item_nota)
                               FROM korva_mat.nota_saida n
                               JOIN korva_nfe.item_nota it ON it.id_nota_fiscal = n.id_nota_fiscal
                              WHERE n.codigo_empresa = 24 AND n.situacao = 'N'
                                AND n.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)
                                AND left(it.cfop, 1) = '6' AND it.cfop <> '6949');

    -- Adjustments of the period, a debit and a credit.
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico)
    VALUES (nextval('korva_fis.sq_apuracao_icms_item'), v_periodo, 1, 'Outros débitos do mês', 180.00, 'BA029999',
            'M', 0),
           (nextval('korva_fis.sq_apuracao_icms_item'), v_periodo, 2, 'Outros créditos do mês', 95.50, 'BA019999',
            'M', 0);
END
$$;
