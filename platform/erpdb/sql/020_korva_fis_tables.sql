-- KORVA_FIS: companies and the fiscal tables that the module's base routines read.

-- Companies. Companies that share a CNPJ (trimmed CGC) are assessed together; the accountant of a period is
-- kept on the period row, not here. CIDADE is the city's name: the city code is reached through CEP
-- (KORVA_FIN.CEP, KORVA_FIN.CIDADE).
CREATE TABLE korva_fis.empresa (
    codigo_empresa                 numeric PRIMARY KEY,
    razao_social                   varchar(100),
    nome_fantasia                  varchar(60),
    cgc                            varchar(20),
    tipo_pessoa                    varchar(1) CHECK (tipo_pessoa IN ('J', 'F')),
    uf                             varchar(2),
    cidade                         varchar(60),
    endereco                       varchar(100),
    numero                         varchar(10),
    bairro                         varchar(60),
    cep                            varchar(9),
    fone                           varchar(20),
    fax                            varchar(20),
    e_mail                         varchar(100),
    inscricao_estadual             varchar(20),
    inscricao_municipal            varchar(20),
    identificacao_empresa          varchar(20),
    diretor                        varchar(60),
    cnae                           varchar(10),
    tipo_contribuinte              integer,
    escrita_contabil_regular       integer,
    data_jucemat                   date,
    data_sefaz                     date,
    ramo_atividade                 varchar(4),
    logotipo                       bytea,
    versao_front_end               varchar(20),
    -- The preferred Nova GIA layout ('0210').
    versao_pref                    varchar(4),
    -- EFD profile: 'A', 'B' or 'C'.
    perfil_efd                     varchar(1),
    gera_bloco_1010_efd_fiscal     integer DEFAULT 0,
    -- Seeds GERA_BLOCO_1400 of a new period.
    gera_bloco_1400                integer DEFAULT 0,
    data_vigencia_bloco_k          date,
    gerar_registro_c197            integer DEFAULT 0,
    -- Where the rate differential goes in C197/D197: 'I' under VL_ICMS, 'O' under VL_OUTROS (null reads 'I').
    cons_dif_aliquota_c197         varchar(1) CHECK (cons_dif_aliquota_c197 IN ('I', 'O')),
    gerar_registro_d197            integer DEFAULT 0,
    cons_dif_aliquota_d197         varchar(1) CHECK (cons_dif_aliquota_d197 IN ('I', 'O')),
    gera_ajuste_difal_e110         integer DEFAULT 0,
    gera_extra_apuracao_difal_e110 integer DEFAULT 0,
    gera_registro_e116_difal       integer DEFAULT 0,
    gerar_registro_1601            integer DEFAULT 0
);

-- The group of a company: the companies assessed together with it, that is every company whose trimmed CNPJ
-- equals its own. A company without a CNPJ (null or blank) forms a group of its own, so that two companies
-- that both lack one are never taken for one taxpayer. With p_consolidar 2 the companies listed under key 1
-- of KORVA.CLAUSULA_IN (the session's own list, as a screen's list of companies fills it) and no other; with
-- any other value than 1 or 2 only the company itself. Every statement that forms the group uses this.
CREATE FUNCTION korva_fis.empresas_grupo(p_codigo_empresa numeric, p_consolidar numeric DEFAULT 1)
    RETURNS SETOF numeric
    LANGUAGE sql STABLE
AS $$
    SELECT e.codigo_empresa
      FROM korva_fis.empresa e
     WHERE CASE WHEN p_consolidar = 2
                THEN e.codigo_empresa IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 1)
                ELSE e.codigo_empresa = p_codigo_empresa
                     OR (COALESCE(p_consolidar, 0) = 1
                         AND NULLIF(trim(e.cgc), '') = (SELECT NULLIF(trim(x.cgc), '') FROM korva_fis.empresa x
                                                          WHERE x.codigo_empresa = p_codigo_empresa)) END
$$;

-- Rows of a failed online accounting posting, shown by the error screen and then cleared.
SELECT korva.cria_tabela_privada('korva_fis.inconsistencia_contabilizacao',
    'codigo_empresa numeric, data date, chave varchar(100), especie varchar(10), documento varchar(60), '
    'descricao_erro varchar(4000)');
-- What the accounting package holds for the posting in progress, private to the session.
SELECT korva.cria_tabela_privada('korva_fis.inconsistencia_contabil_pendente',
    'codigo_empresa numeric, data date, chave varchar(100), especie varchar(10), documento varchar(60), '
    'descricao_erro varchar(4000)');
