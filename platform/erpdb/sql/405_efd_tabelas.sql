-- ERP objects block 0 of the EFD ICMS/IPI file reads: the scratch tables of the participants' state
-- registrations, the company's registrations as tax substitute in other states, unit conversions of
-- materials and the log of item description changes.

-- Scratch rows of a run (0015 and 0150), private to the database session: two users generating at once
-- never mix their participants.
SELECT korva.cria_tabela_privada('korva_nfe.temp_inscricao_estadual_0015',
    'uf_dest varchar(2), inscricao_estadual_dest varchar(20)');
SELECT korva.cria_tabela_privada('korva_nfe.temp_inscricao_estadual_0150',
    'inscricao_estadual_dest varchar(20), id_entidade_dest numeric, tipo_dest varchar(1), nome_dest varchar(100), '
    'codigo_pais_dest varchar(5), cnpj_dest varchar(14), cpf_dest varchar(11), codigo_municipio_dest varchar(7), '
    'suframa_dest varchar(9), logradouro_dest varchar(60), numero_dest varchar(10), bairro_dest varchar(60), '
    'codigo_cliente numeric, uf_dest varchar(2), cep varchar(9), fone varchar(20)');

-- A company's state registrations as tax substitute (ICMS-ST) in other states. The key columns (company and
-- registration) are not named by the callers; the stand-in names them.
CREATE TABLE korva_fis.substituto_tributario (
    codigo_empresa      numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    uf                  varchar(2) NOT NULL,
    inscricao_estadual  varchar(20) NOT NULL,
    PRIMARY KEY (codigo_empresa, uf)
);

-- Unit conversions of a material: one unit of UNIDADE_MEDIDA_CONVERSAO is FATOR_CONVERSAO units of the
-- material's own unit.
CREATE TABLE korva_mat.conversao_unidade (
    codigo_material            numeric NOT NULL REFERENCES korva_mat.material ON DELETE CASCADE,
    unidade_medida_conversao   varchar(6) NOT NULL REFERENCES korva_mat.unidade_medida,
    fator_conversao            numeric NOT NULL,
    PRIMARY KEY (codigo_material, unidade_medida_conversao)
);

-- Log of changed values (record 0205 reads the description changes of products and materials). The callers
-- name no column; the stand-in keeps the table and column changed, the row's key, both values and the time.
CREATE SEQUENCE korva.sq_parametro_log;
CREATE TABLE korva.parametro_log (
    id_parametro_log  numeric PRIMARY KEY DEFAULT nextval('korva.sq_parametro_log'),
    tabela            varchar(60) NOT NULL,
    coluna            varchar(60) NOT NULL,
    chave             varchar(60) NOT NULL,
    valor_anterior    varchar(4000),
    valor_novo        varchar(4000),
    data              timestamp(0) without time zone NOT NULL DEFAULT korva.sysdate()
);
CREATE INDEX ON korva.parametro_log (tabela, chave, data);

-- Trigger: the first argument names the key column, the others the columns whose changes are logged.
CREATE OR REPLACE FUNCTION korva.registra_descricao_log() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    chave text;
    antes text;
    depois text;
BEGIN
    EXECUTE format('SELECT CAST($1.%I AS text)', TG_ARGV[0]) INTO chave USING NEW;
    FOR i IN 1 .. TG_NARGS - 1 LOOP
        EXECUTE format('SELECT CAST($1.%I AS text), CAST($2.%I AS text)', TG_ARGV[i], TG_ARGV[i])
            INTO antes, depois USING OLD, NEW;
        IF antes IS DISTINCT FROM depois THEN
            INSERT INTO korva.parametro_log (tabela, coluna, chave, valor_anterior, valor_novo)
            VALUES (upper(TG_TABLE_NAME), upper(TG_ARGV[i]), chave, antes, depois);
        END IF;
    END LOOP;
    RETURN NEW;
END
$$;
CREATE TRIGGER produto_descricao_log AFTER UPDATE ON korva_ven.produto
    FOR EACH ROW EXECUTE FUNCTION korva.registra_descricao_log('codigo_produto', 'descricao',
                                                               'descricao_faturamento', 'descricao_exportacao');
CREATE TRIGGER material_nome_log AFTER UPDATE ON korva_mat.material
    FOR EACH ROW EXECUTE FUNCTION korva.registra_descricao_log('codigo_material', 'nome');

-- The text without accents (the same rule as korva.tira_acento).
CREATE OR REPLACE FUNCTION korva.sem_acento(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT korva.tira_acento(p_texto) $$;
