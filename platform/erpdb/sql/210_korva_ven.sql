-- KORVA_VEN: entities (the participants of every document), sales parameters and categories, products and the
-- product items of exit notes. Keys to tables of other schemas are added by 260_korva_chaves.sql.

-- Entities: suppliers, customers, carriers, accounting offices. CPF_CNPJ holds digits only; RG_INSCRICAO the
-- state registration (or "ISENTO"); TIPO_ENTIDADE 'J' company, 'F' person, 'E' foreign, 'A' and 'C' rural
-- producers. The city is reached through CEP. Further columns: CODIGO_PAIS (the
-- 5-digit country code, '01058' for Brazil), SUFRAMA, SIMPLES_NACIONAL (1 = the entity is in the Simples
-- Nacional regime) and RAMO_ATIVIDADE ('TRAN' carrier).
CREATE SEQUENCE korva_ven.sq_entidade;
CREATE TABLE korva_ven.entidade (
    id_entidade           numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_entidade'),
    codigo_entidade       numeric NOT NULL UNIQUE,
    nome                  varchar(100) NOT NULL,
    cpf_cnpj              varchar(14),
    rg_inscricao          varchar(20),
    tipo_entidade         varchar(1) NOT NULL CHECK (tipo_entidade IN ('J', 'F', 'E', 'A', 'C')),
    uf                    varchar(2),
    cep                   varchar(9),
    endereco              varchar(100),
    numero                varchar(10),
    complemento_endereco  varchar(60),
    bairro                varchar(60),
    fone                  varchar(20),
    fax                   varchar(20),
    e_mail                varchar(100),
    codigo_pais           varchar(5) DEFAULT '01058',
    suframa               varchar(9),
    simples_nacional      integer DEFAULT 0,
    ramo_atividade        varchar(4)
);
CREATE INDEX ON korva_ven.entidade (cpf_cnpj);

-- Sales parameters of a company.
CREATE TABLE korva_ven.parametros (
    codigo_empresa                 numeric PRIMARY KEY,
    tabela_preco_estoque           numeric,
    serie                          varchar(5),
    serie_devolucao_entrada        varchar(5),
    serie_dev_materia_prima        varchar(5),
    serie_nfse                     varchar(5),
    serie_materia_prima            varchar(5),
    serie_devolucao_saida          varchar(5),
    -- 1: the company contributes to FUNDEINFRA (null reads 0).
    gerar_contribuicao_fundeinfra  integer,
    -- 'A': the contribution is assessed with the period.
    recolhimento_fundeinfra        varchar(1)
);

-- Categories of exit notes. The document model (and with it the EFD record) comes from the category;
-- EFD_REGISTRO<record> says whether documents of the category produce that record (1 yes), and the
-- REGISTRO_<n> columns the same for the Sintegra records. OPERACAO and SUB_OPERACAO ('exp' export) classify
-- the sale.
CREATE TABLE korva_ven.categoria_pedido (
    sequencial_categoria_pedido  numeric PRIMARY KEY,
    descricao                    varchar(100) NOT NULL,
    livro_fiscal                 integer DEFAULT 1,
    id_modelo_documento_efd      numeric,
    operacao                     varchar(3),
    sub_operacao                 varchar(3),
    nota_complemento             integer DEFAULT 0,
    -- 1: the documents' accounting value stays out of the books' totals.
    isenta_valor_contabil        integer DEFAULT 0,
    registro_50                  integer DEFAULT 1,
    registro_51                  integer DEFAULT 1,
    registro_53                  integer DEFAULT 1,
    registro_54                  integer DEFAULT 1,
    tipo_registro_54             varchar(1) CHECK (tipo_registro_54 IN ('I', 'C')),
    registro_61                  integer DEFAULT 0,
    registro_70                  integer DEFAULT 0,
    registro_71                  integer DEFAULT 0,
    registro_75                  integer DEFAULT 1,
    tipo_registro_75             varchar(1),
    registro_76                  integer DEFAULT 0,
    tipo_registro_76             varchar(1),
    registro_77                  integer DEFAULT 0,
    tipo_registro_77             varchar(1),
    registro_85                  integer DEFAULT 0,
    registro_86                  integer DEFAULT 0,
    registro_88                  integer DEFAULT 0,
    registro_88st                integer DEFAULT 0,
    tipo_registro_88             varchar(2),
    efd_registro0015             integer DEFAULT 1,
    efd_registro0150             integer DEFAULT 1,
    efd_registro0190             integer DEFAULT 1,
    efd_registro0200             integer DEFAULT 1,
    efd_registro0220             integer DEFAULT 1,
    efd_registro0400             integer DEFAULT 1,
    efd_registro0450             integer DEFAULT 1,
    efd_registro0460             integer DEFAULT 1,
    efd_registroc100             integer DEFAULT 1,
    efd_registroc110             integer DEFAULT 1,
    efd_registroc113             integer DEFAULT 1,
    efd_registroc114             integer DEFAULT 1,
    efd_registroc115             integer DEFAULT 1,
    efd_registroc130             integer DEFAULT 1,
    efd_registroc140             integer DEFAULT 1,
    efd_registroc141             integer DEFAULT 1,
    efd_registroc160             integer DEFAULT 1,
    -- Own electronic invoices carry no item records: 0 by default.
    efd_registroc170             integer DEFAULT 0,
    efd_registroc172             integer DEFAULT 1,
    efd_registroc190             integer DEFAULT 1,
    efd_registroc300             integer DEFAULT 1,
    efd_registroc310             integer DEFAULT 1,
    efd_registroc320             integer DEFAULT 1,
    efd_registroc321             integer DEFAULT 1,
    efd_registroc350             integer DEFAULT 1,
    efd_registroc370             integer DEFAULT 1,
    efd_registroc390             integer DEFAULT 1,
    efd_registroc400             integer DEFAULT 1,
    efd_registroc500             integer DEFAULT 1,
    efd_registroc510             integer DEFAULT 1,
    efd_registroc590             integer DEFAULT 1,
    efd_registrod100             integer DEFAULT 1,
    efd_registrod110             integer DEFAULT 1,
    efd_registrod120             integer DEFAULT 1,
    efd_registrod130             integer DEFAULT 1,
    efd_registrod160             integer DEFAULT 1,
    efd_registrod162             integer DEFAULT 1,
    efd_registrod190             integer DEFAULT 1,
    efd_registrod500             integer DEFAULT 1,
    efd_registrod510             integer DEFAULT 1,
    efd_registrod590             integer DEFAULT 1,
    efd_registro1105             integer DEFAULT 1,
    efd_registro1400             integer DEFAULT 1
);

-- EFD adjustment codes of a sales category per state; FINALIDADE 'FI' marks the FUNDEINFRA adjustment.
CREATE TABLE korva_ven.categoria_ajustes_efd (
    sequencial_categoria_pedido  numeric NOT NULL REFERENCES korva_ven.categoria_pedido ON DELETE CASCADE,
    uf                           varchar(2) NOT NULL,
    finalidade                   varchar(2) NOT NULL,
    id_historico_icms            numeric,
    codigo_ajuste                varchar(10),
    PRIMARY KEY (sequencial_categoria_pedido, uf, finalidade)
);

-- Products. A material may have several products; PRINCIPAL 1 marks its principal one. Further columns:
-- CODIGO_CEST, DATA_CADASTRO (creation date), SITUACAO ('A' active, 'I' inactive).
CREATE TABLE korva_ven.produto (
    sequencial_produto       numeric PRIMARY KEY,
    codigo_produto           varchar(20) NOT NULL UNIQUE,
    codigo_material          numeric,
    descricao                varchar(120) NOT NULL,
    descricao_faturamento    varchar(120),
    descricao_exportacao     varchar(120),
    principal                integer DEFAULT 1,
    codigo_unidade_medida    varchar(6),
    tipo_unidade_medida      varchar(1),
    codigo_unidade_peso      varchar(6),
    codigo_barra             varchar(14),
    id_classificacao_fiscal  numeric,
    id_ficha_tecnica         numeric,
    movimentacao_producao    varchar(1),
    peso_liquido             numeric,
    codigo_cest              varchar(7),
    data_cadastro            date,
    situacao                 varchar(1) DEFAULT 'A'
);
CREATE INDEX ON korva_ven.produto (codigo_material);

-- Product items of exit notes (an exit item lives here or in KORVA_MAT.ITEM_NOTA_SERVICO). ID_ITEM_NOTA is the
-- item of the electronic invoice (KORVA_NFE.ITEM_NOTA), which carries the item's fiscal values; the columns
-- here are the sale's own and the presumed-credit choice of the item.
CREATE SEQUENCE korva_ven.sq_item_saida_produto;
CREATE TABLE korva_ven.item_saida_produto (
    sequencial_item_saida          numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_item_saida_produto'),
    sequencial_nota_saida          numeric NOT NULL,
    sequencial_produto             numeric NOT NULL REFERENCES korva_ven.produto,
    id_item_nota                   numeric NOT NULL UNIQUE,
    quantidade                     numeric(15, 4),
    peso                           numeric(15, 4),
    valor_unitario                 numeric(17, 6),
    valor_ipi                      numeric(15, 2),
    aliquota_icms                  numeric(7, 4),
    valor_icms_nfe                 numeric(15, 2),
    base_calculo_icms_st           numeric(15, 2),
    base_credito_presumido         numeric(15, 2),
    aliquota_credito_presumido     numeric(7, 4),
    valor_credito_presumido        numeric(15, 2),
    cod_ajuste_credito_presumido   varchar(10),
    id_historico_cred_presumido    numeric,
    cod_ajuste_presumido_apuracao  varchar(10)
);
CREATE INDEX ON korva_ven.item_saida_produto (sequencial_nota_saida);
