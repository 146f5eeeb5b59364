-- KORVA_FIS: document models, fiscal classifications, history codes of adjustments, obligation codes, the
-- fiscal-book parameters, accounts, asset categories, Z reductions and book observations.
-- Keys to tables of other schemas are added by 260_korva_chaves.sql.

-- Document models of the EFD (its table 4.1.1). REGISTRO_EFD is the record family a document of the model
-- is booked under; null for models the module does not book.
CREATE TABLE korva_fis.modelo_documento_efd (
    id_modelo_documento_efd  numeric PRIMARY KEY,
    codigo                   varchar(2) NOT NULL UNIQUE,
    descricao                varchar(120) NOT NULL,
    eletronico               integer NOT NULL DEFAULT 0,
    registro_efd             varchar(4)
);
INSERT INTO korva_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, registro_efd)
VALUES (1, '01', 'Nota Fiscal', 0, 'C100'),
       (2, '1B', 'Nota Fiscal Avulsa', 0, 'C100'),
       (3, '02', 'Nota Fiscal de Venda a Consumidor', 0, NULL),
       (4, '2D', 'Cupom Fiscal emitido por ECF', 0, 'C400'),
       (5, '04', 'Nota Fiscal de Produtor', 0, 'C100'),
       (6, '06', 'Nota Fiscal/Conta de Energia Elétrica', 0, 'C500'),
       (7, '07', 'Nota Fiscal de Serviço de Transporte', 0, 'D100'),
       (8, '08', 'Conhecimento de Transporte Rodoviário de Cargas', 0, 'D100'),
       (9, '8B', 'Conhecimento de Transporte de Cargas Avulso', 0, 'D100'),
       (10, '09', 'Conhecimento de Transporte Aquaviário de Cargas', 0, 'D100'),
       (11, '10', 'Conhecimento Aéreo', 0, 'D100'),
       (12, '11', 'Conhecimento de Transporte Ferroviário de Cargas', 0, 'D100'),
       (13, '21', 'Nota Fiscal de Serviço de Comunicação', 0, 'D500'),
       (14, '22', 'Nota Fiscal de Serviço de Telecomunicação', 0, 'D500'),
       (15, '26', 'Conhecimento de Transporte Multimodal de Cargas', 0, 'D100'),
       (16, '27', 'Nota Fiscal de Transporte Ferroviário de Cargas', 0, 'D100'),
       (17, '28', 'Nota Fiscal/Conta de Fornecimento de Gás Canalizado', 0, 'C500'),
       (18, '29', 'Nota Fiscal/Conta de Fornecimento de Água Canalizada', 0, 'C500'),
       (19, '55', 'Nota Fiscal Eletrônica', 1, 'C100'),
       (20, '57', 'Conhecimento de Transporte Eletrônico', 1, 'D100'),
       (21, '59', 'Cupom Fiscal Eletrônico CF-e-SAT', 1, 'C800'),
       (22, '60', 'Cupom Fiscal Eletrônico CF-e-ECF', 1, 'C400'),
       (23, '65', 'Nota Fiscal Eletrônica ao Consumidor Final', 1, 'C100'),
       (24, '66', 'Nota Fiscal de Energia Elétrica Eletrônica', 1, 'C500'),
       (25, '67', 'Conhecimento de Transporte Eletrônico para Outros Serviços', 1, 'D100');

-- Fiscal classification of goods (NCM, 8 digits).
CREATE TABLE korva_fis.classificacao_fiscal (
    id_classificacao_fiscal  numeric PRIMARY KEY,
    codigo_ncm               varchar(8) NOT NULL,
    descricao                varchar(200)
);

-- History codes of ICMS adjustments. TIPO 'D' debit, 'C' credit, 'E' deduction, 'T'; ESTORNO 1 a reversal;
-- EXTRA_APURACAO 1 an amount paid outside the assessment (null reads 0); EFD_GIA 1 goes to the EFD;
-- CODIGO_SUBITEM's decimals are the GIA sub-item (2.18).
CREATE TABLE korva_fis.historico_icms (
    id_historico_icms              numeric PRIMARY KEY,
    descricao                      varchar(200) NOT NULL,
    codigo_subitem                 numeric(7, 2),
    descricao_fundamentacao_legal  varchar(500),
    tipo                           varchar(1) NOT NULL CHECK (tipo IN ('D', 'C', 'E', 'T')),
    estorno                        integer NOT NULL DEFAULT 0,
    extra_apuracao                 integer,
    efd_gia                        integer DEFAULT 1,
    dief                           integer DEFAULT 0
);

-- History codes of IPI adjustments; TIPO and ESTORNO as for ICMS.
CREATE TABLE korva_fis.historico_ipi (
    id_historico_ipi               numeric PRIMARY KEY,
    descricao                      varchar(200) NOT NULL,
    codigo_subitem                 numeric(7, 2),
    descricao_fundamentacao_legal  varchar(500),
    tipo                           varchar(1) NOT NULL CHECK (tipo IN ('D', 'C', 'E', 'T')),
    estorno                        integer NOT NULL DEFAULT 0
);

-- Codes of the ICMS obligations to pay (the EFD's table 5.4). The identifier is what the period and summary
-- rows store; '090' has identifier 90, the default that the FUNDERSUL summary falls back on.
CREATE TABLE korva_fis.tabela_obrigacao_icms (
    id_tabela_obrigacao_icms  numeric PRIMARY KEY,
    codigo_obrigacao          varchar(3) NOT NULL UNIQUE,
    descricao                 varchar(200) NOT NULL
);
INSERT INTO korva_fis.tabela_obrigacao_icms (id_tabela_obrigacao_icms, codigo_obrigacao, descricao)
VALUES (1, '000', 'ICMS a recolher'),
       (2, '001', 'ICMS da substituição tributária pelas entradas'),
       (3, '002', 'ICMS da substituição tributária pelas saídas para o Estado'),
       (4, '003', 'Antecipação do diferencial de alíquotas do ICMS'),
       (5, '004', 'Antecipação do ICMS da importação'),
       (6, '005', 'Antecipação tributária'),
       (7, '006', 'ICMS resultante da alíquota adicional dos itens incluídos no Fundo de Combate à Pobreza'),
       (90, '090', 'Outras obrigações do ICMS'),
       (999, '999', 'ICMS da substituição tributária pelas saídas para outro Estado');

-- Fiscal-book parameters of a company: revenue codes and obligations of the DIFAL, FUNDERSUL and FEEF
-- payments.
CREATE TABLE korva_fis.parametro_livros (
    codigo_empresa                 numeric PRIMARY KEY REFERENCES korva_fis.empresa ON DELETE CASCADE,
    codigo_receita_difal           varchar(10),
    id_tabela_obrigacao_difal      numeric REFERENCES korva_fis.tabela_obrigacao_icms,
    codigo_receita_fundersul       varchar(10),
    id_tabela_obrigacao_fundersul  numeric REFERENCES korva_fis.tabela_obrigacao_icms,
    codigo_receita_feef            varchar(10),
    id_tabela_obrigacao_feef       numeric REFERENCES korva_fis.tabela_obrigacao_icms
);

-- Chart of accounts of a company: CONTA is the account's code, CLASSIFICACAO its place in the chart.
CREATE TABLE korva_fis.conta_contabil (
    codigo_conta_contabil  numeric PRIMARY KEY,
    conta                  varchar(30) NOT NULL,
    classificacao          varchar(30),
    descricao              varchar(100) NOT NULL,
    ativa                  integer DEFAULT 1,
    codigo_empresa         numeric,
    grupo_contas           varchar(2),
    tipo_classificacao     varchar(1),
    data_criacao           date
);

-- Categories of fixed assets (CIAP); DESCRICAO is the category's name shown with an entry item.
CREATE TABLE korva_fis.categoria (
    id_categoria              numeric PRIMARY KEY,
    descricao                 varchar(100) NOT NULL,
    codigo_conta_aquisicao    numeric REFERENCES korva_fis.conta_contabil,
    conta_debito_depreciacao  numeric REFERENCES korva_fis.conta_contabil
);

-- Z reductions of fiscal printers.
CREATE TABLE korva_fis.reducao_z (
    id_reducao_z          numeric PRIMARY KEY,
    sequencial_pdv        numeric NOT NULL,
    codigo_empresa        numeric NOT NULL,
    data                  date NOT NULL,
    contador_reinicio     numeric,
    contador_reducao_z    numeric,
    numero_coo            numeric,
    valor_grande_total    numeric(17, 2),
    valor_venda_bruta     numeric(15, 2)
);
CREATE INDEX ON korva_fis.reducao_z (sequencial_pdv, data);

-- Fiscal-book observations of a document (the EFD's 0450/0460, C195, D195).
CREATE SEQUENCE korva_fis.sq_observacao_livro;
CREATE TABLE korva_fis.observacao_livro (
    id_observacao_livro  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_observacao_livro'),
    id_nota_fiscal       numeric NOT NULL,
    descricao            varchar(4000) NOT NULL
);
CREATE INDEX ON korva_fis.observacao_livro (id_nota_fiscal);

-- Classifications of an industrial establishment (the EFD's CLAS_ESTAB_IND of record 0002).
CREATE VIEW korva_fis.v_efd_clas_estabelecimento (codigo, descricao) AS
VALUES ('00', 'Industrial - Transformação'),
       ('01', 'Industrial - Beneficiamento'),
       ('02', 'Industrial - Montagem'),
       ('03', 'Industrial - Acondicionamento ou Reacondicionamento'),
       ('04', 'Industrial - Renovação ou Recondicionamento'),
       ('05', 'Equiparado a industrial - Por opção'),
       ('06', 'Equiparado a industrial - Importação Direta'),
       ('07', 'Equiparado a industrial - Por lei específica'),
       ('08', 'Equiparado a industrial - Não enquadrado nos códigos 05, 06 ou 07'),
       ('09', 'Outros');
