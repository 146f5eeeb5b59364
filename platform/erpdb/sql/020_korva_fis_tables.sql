-- KORVA_FIS: companies and the fiscal tables that the module's base routines read.

CREATE TABLE korva_fis.empresa (
    codigo_empresa numeric PRIMARY KEY,
    razao_social   varchar(100),
    nome_fantasia  varchar(60),
    cgc            varchar(20),
    uf             varchar(2),
    logotipo       bytea
);

-- Rows of a failed online accounting posting, shown by the error screen and then cleared.
SELECT korva.cria_tabela_privada('korva_fis.inconsistencia_contabilizacao',
    'codigo_empresa numeric, data date, chave varchar(100), especie varchar(10), documento varchar(60), '
    'descricao_erro varchar(4000)');
-- What the accounting package holds for the posting in progress (package state of the original).
SELECT korva.cria_tabela_privada('korva_fis.inconsistencia_contabil_pendente',
    'codigo_empresa numeric, data date, chave varchar(100), especie varchar(10), documento varchar(60), '
    'descricao_erro varchar(4000)');
