-- Objects several state declarations read: branches, the fiscal-year configuration (accountant and office),
-- the states with their GIA codes, rural properties and livestock parameters, CT-e, the export chain (sales
-- order, order, container, invoice) and the countries.

-- Head company and its branches. In this database a branch row has one number for CODIGO_FILIAL and
-- ID_FILIAL (0 is the head office itself): the key list of the DIEF balances holds CODIGO_FILIAL while the
-- account balances compare ID_FILIAL. COLIGADA 1 marks an associated company rather than a branch.
CREATE TABLE korva_fis.filial (
    codigo_empresa          numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    codigo_empresa_filial   numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    coligada                integer NOT NULL DEFAULT 0 CHECK (coligada IN (0, 1)),
    codigo_filial           numeric NOT NULL,
    id_filial               numeric NOT NULL,
    ativo                   integer NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
    PRIMARY KEY (codigo_empresa, codigo_empresa_filial),
    CHECK (codigo_empresa <> codigo_empresa_filial),
    CHECK (id_filial = codigo_filial)
);
CREATE INDEX ON korva_fis.filial (codigo_empresa_filial);

-- Fiscal-year configuration of a company: its accountant and accounting office for DATA_INICIO to DATA_FINAL.
-- CPF, CNPJ and postal codes are kept as typed (the queries take their digits).
CREATE TABLE korva_fis.configuracao_exercicio (
    codigo_empresa               numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    data_inicio                  date NOT NULL,
    data_final                   date NOT NULL,
    contador_nome                varchar(100),
    contador_cpf                 varchar(14),
    contador_crc                 varchar(20),
    contador_fone                varchar(20),
    contador_email               varchar(100),
    contador_uf                  varchar(2),
    cnpj_escritorio_contabil     varchar(18),
    cep_escritorio_contabil      varchar(9),
    end_escritorio_contabil      varchar(100),
    num_escritorio_contabil      varchar(10),
    compl_escritorio_contabil    varchar(60),
    bairro_escritorio_contabil   varchar(60),
    fone_escritorio_contabil     varchar(20),
    fax_escritorio_contabil      varchar(20),
    email_escritorio_contabil    varchar(100),
    PRIMARY KEY (codigo_empresa, data_inicio),
    CHECK (data_final >= data_inicio)
);

-- States, with "EX" for abroad. CODIGO_UF_GIA is the state's code in the GIA tables (two digits when
-- written); CODIGO_REGIAO_UF is the state's macro-region ('N', 'NE', 'CO', 'SE', 'S'; 'EX' abroad). Whether a
-- state is the declaring company's own ('DE') depends on the company, so korva.codigo_regiao_uf gives it.
CREATE TABLE korva_mat.estado (
    uf                varchar(2) PRIMARY KEY,
    descricao         varchar(60) NOT NULL,
    codigo_uf_gia     integer,
    codigo_regiao_uf  varchar(2) NOT NULL
);

-- GIA codes: 1 AC, 3 AP, 4 AM, 23 RO, 24 RR and 26 SP are fixed by the declarations; the others follow the
-- same table (the old alphabetical order with two extinct states at 09 and 11, MS and TO appended).
INSERT INTO korva_mat.estado (uf, descricao, codigo_uf_gia, codigo_regiao_uf)
VALUES ('AC', 'Acre', 1, 'N'),
       ('AL', 'Alagoas', 2, 'NE'),
       ('AP', 'Amapá', 3, 'N'),
       ('AM', 'Amazonas', 4, 'N'),
       ('BA', 'Bahia', 5, 'NE'),
       ('CE', 'Ceará', 6, 'NE'),
       ('DF', 'Distrito Federal', 7, 'CO'),
       ('ES', 'Espírito Santo', 8, 'SE'),
       ('GO', 'Goiás', 10, 'CO'),
       ('MA', 'Maranhão', 12, 'NE'),
       ('MT', 'Mato Grosso', 13, 'CO'),
       ('MG', 'Minas Gerais', 14, 'SE'),
       ('PA', 'Pará', 15, 'N'),
       ('PB', 'Paraíba', 16, 'NE'),
       ('PR', 'Paraná', 17, 'S'),
       ('PE', 'Pernambuco', 18, 'NE'),
       ('PI', 'Piauí', 19, 'NE'),
       ('RN', 'Rio Grande do Norte', 20, 'NE'),
       ('RS', 'Rio Grande do Sul', 21, 'S'),
       ('RJ', 'Rio de Janeiro', 22, 'SE'),
       ('RO', 'Rondônia', 23, 'N'),
       ('RR', 'Roraima', 24, 'N'),
       ('SC', 'Santa Catarina', 25, 'S'),
       ('SP', 'São Paulo', 26, 'SE'),
       ('SE', 'Sergipe', 27, 'NE'),
       ('MS', 'Mato Grosso do Sul', 28, 'CO'),
       ('TO', 'Tocantins', 29, 'N'),
       ('EX', 'Exterior', NULL, 'EX');

-- The region code of a partner's state as the declarations read it: 'DE' when the state is the declaring
-- company's own, else the state's macro-region; null for a state not in KORVA_MAT.ESTADO (or no state).
CREATE OR REPLACE FUNCTION korva.codigo_regiao_uf(p_uf text, p_codigo_empresa numeric) RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN upper(trim(p_uf)) = (SELECT upper(trim(e.uf)) FROM korva_fis.empresa e
                                          WHERE e.codigo_empresa = p_codigo_empresa) THEN CAST('DE' AS varchar)
               ELSE (SELECT s.codigo_regiao_uf FROM korva_mat.estado s WHERE s.uf = upper(trim(p_uf)))
           END
$$;

-- Rural properties of livestock suppliers (not the cooperative's KORVA_COOP.PROPRIEDADE_RURAL). The city is
-- reached through CEP; INSCRICAO_PRODUTOR is the producer's state registration on the property.
CREATE SEQUENCE korva_pec.sq_propriedade_rural;
CREATE TABLE korva_pec.propriedade_rural (
    id_propriedade_rural  numeric PRIMARY KEY DEFAULT nextval('korva_pec.sq_propriedade_rural'),
    id_entidade           numeric REFERENCES korva_ven.entidade,
    descricao             varchar(100),
    cep                   varchar(9) REFERENCES korva_fin.cep,
    inscricao_produtor    varchar(20),
    cnpj_propriedade      varchar(14)
);

-- Livestock parameters of a company. IMPRIME_IMPOSTO_LIVROS 0: purchases from producers (origin 'FE') keep
-- their ICMS out of the books; a company without a row counts as 1.
CREATE TABLE korva_pec.parametros (
    codigo_empresa          numeric PRIMARY KEY REFERENCES korva_fis.empresa ON DELETE CASCADE,
    imprime_imposto_livros  integer NOT NULL DEFAULT 1 CHECK (imprime_imposto_livros IN (0, 1))
);

-- Electronic freight bills (CT-e) issued for an exit note: SITUACAO 'A' authorised, 'C' cancelled,
-- 'G' denied. The service runs from ID_CIDADE_INICIO_PRESTACAO (whose state is the starting state) to
-- ID_CIDADE_FIM_PRESTACAO.
CREATE SEQUENCE korva_fis.sq_cte;
CREATE TABLE korva_fis.cte (
    id_cte                      numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_cte'),
    sequencial_nota_saida       numeric NOT NULL REFERENCES korva_mat.nota_saida ON DELETE CASCADE,
    chave_acesso                varchar(44),
    id_cidade_inicio_prestacao  numeric REFERENCES korva_fin.cidade,
    id_cidade_fim_prestacao     numeric REFERENCES korva_fin.cidade,
    situacao                    varchar(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'C', 'G')),
    valor_total                 numeric(15, 2)
);
CREATE INDEX ON korva_fis.cte (sequencial_nota_saida);

-- Countries: the SISCOMEX and BACEN codes the export records write; CODIGO_PAIS the 5-digit code of the
-- entities ('01058' Brazil).
CREATE TABLE korva_fis.pais (
    id_pais          numeric PRIMARY KEY,
    descricao        varchar(60) NOT NULL,
    codigo_siscomex  varchar(3),
    codigo_bacen     varchar(5),
    codigo_pais      varchar(5)
);

-- Export chain: a sales order (ORDEM_VENDA) is shipped under invoices (INVOICE) whose containers carry
-- finished orders (PEDIDO, SITUACAO 'F'); the exit note of an order names it (NOTA_SAIDA.SEQUENCIAL_PEDIDO).
-- The order's customer is CODIGO_CLIENTE, its currency CODIGO_MOEDA (columns the declarations use without
-- naming them); the invoice's billing company is CODIGO_EMPRESA.
CREATE SEQUENCE korva_ven.sq_ordem_venda;
CREATE TABLE korva_ven.ordem_venda (
    id_ordem_venda  numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_ordem_venda'),
    codigo_empresa  numeric NOT NULL REFERENCES korva_fis.empresa,
    codigo_cliente  numeric REFERENCES korva_fin.cliente,
    codigo_moeda    varchar(5),
    pais_destino    numeric REFERENCES korva_fis.pais,
    data_ordem      date
);

-- Sales orders. SITUACAO 'F' finished (invoiced); SEQUENCIAL_LOCAL_ENTREGA the delivery place, when any.
CREATE SEQUENCE korva_ven.sq_pedido;
CREATE TABLE korva_ven.pedido (
    sequencial_pedido         numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_pedido'),
    codigo_empresa            numeric NOT NULL REFERENCES korva_fis.empresa,
    situacao                  varchar(1) NOT NULL DEFAULT 'A',
    sequencial_local_entrega  numeric
);

-- Export invoices of a sales order: RE (export registration), SD (shipping declaration), bill of lading and
-- the export declaration.
CREATE SEQUENCE korva_ven.sq_invoice;
CREATE TABLE korva_ven.invoice (
    id_invoice                numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_invoice'),
    id_ordem_venda            numeric NOT NULL REFERENCES korva_ven.ordem_venda ON DELETE CASCADE,
    codigo_empresa            numeric NOT NULL REFERENCES korva_fis.empresa,
    numero_invoice            varchar(20),
    numero_re                 varchar(20),
    numero_sd                 varchar(20),
    data_sd                   date,
    data_aprovacao_documento  date,
    numero_bl                 varchar(20),
    data_bl                   date,
    data_averbacao_sd         date,
    tipo_declaracao_exp       varchar(1),
    numero_declaracao_exp     varchar(20),
    data_declaracao_exp       date
);
CREATE INDEX ON korva_ven.invoice (id_ordem_venda);

-- Containers of an invoice, each carrying one order. SITUACAO 'C' cancelled, 'D' returned; an indirect
-- export (EXPORTACAO_INDIRETA 1) names the supplier who exports (CODIGO_FORNECEDOR_IND).
CREATE SEQUENCE korva_ven.sq_container;
CREATE TABLE korva_ven.container (
    id_container            numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_container'),
    id_invoice              numeric NOT NULL REFERENCES korva_ven.invoice ON DELETE CASCADE,
    sequencial_pedido       numeric REFERENCES korva_ven.pedido,
    numero_container        varchar(20),
    situacao                varchar(1) NOT NULL DEFAULT 'A',
    numero_re               varchar(20),
    exportacao_indireta     integer NOT NULL DEFAULT 0,
    codigo_fornecedor_ind   numeric
);
CREATE INDEX ON korva_ven.container (id_invoice);
CREATE INDEX ON korva_ven.container (sequencial_pedido);

ALTER TABLE korva_mat.nota_saida
    ADD FOREIGN KEY (sequencial_pedido) REFERENCES korva_ven.pedido;
