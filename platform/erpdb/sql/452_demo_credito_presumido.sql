-- Demo data of the presumed credit on invoice items and of block K's production orders (korva_demo.gera calls
-- korva_demo.gera_credito_presumido after the documents and periods):
-- - company 1's exit and entry items of February: every fourth exit item and every fifth entry item
--   carry a presumed credit of 5% of their value; two of every three of those carry the document and
--   assessment adjustment codes and the history "Outros créditos - crédito presumido" (2), the others are
--   blank, waiting for the user to classify them;
-- - an open production order of company 1 scheduled for March.

CREATE SCHEMA IF NOT EXISTS korva_demo;

-- Every p_cada-th item (by id) of company 1's documents of kind p_tipo_documento (1 exits, 0 entries) issued in
-- February gets its presumed credit in p_tabela, a table named by the caller's code.
CREATE OR REPLACE FUNCTION korva_demo.classifica_credito_presumido(p_tabela text, p_tipo_documento integer,
                                                                   p_cada integer) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    EXECUTE format(
        'UPDATE %s x
            SET base_credito_presumido = c.total_item,
                aliquota_credito_presumido = 5,
                valor_credito_presumido = round(c.total_item * 0.05, 2),
                cod_ajuste_credito_presumido = CASE WHEN c.n %% 3 <> 0 THEN ''SP10090718'' END,
                id_historico_cred_presumido = CASE WHEN c.n %% 3 <> 0 THEN 2 END,
                cod_ajuste_presumido_apuracao = CASE WHEN c.n %% 3 <> 0 THEN ''SP020718'' END
           FROM (SELECT it.id_item_nota, it.total_item, row_number() OVER (ORDER BY it.id_item_nota) AS n
                   FROM korva_nfe.item_nota it
                   JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
                  WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = $1 AND nf.situacao = ''A''
                    AND nf.data_emissao BETWEEN korva_demo.data(2, 1) AND korva_demo.data(2, 28)) c
          WHERE x.id_item_nota = c.id_item_nota AND c.n %% $2 = 1', p_tabela)
        USING p_tipo_documento, p_cada;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_credito_presumido() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.classifica_credito_presumido('korva_ven.item_saida_produto', 1, 4);
    PERFORM korva_demo.classifica_credito_presumido('korva_mat.item_entrada', 0, 5);

    -- An order of March still open, on a line of company 1 that takes two days.
    DELETE FROM korva_pcp.tabela_pcp WHERE id_tabela_pcp = 9001;
    DELETE FROM korva_pcp.linha_producao WHERE id_linha_producao = 901;
    INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, dias_producao)
    VALUES (901, 1, 'Linha de envase', 2);
    INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao)
    VALUES (9001, 901, korva_demo.data(3, 14));
END
$$;
