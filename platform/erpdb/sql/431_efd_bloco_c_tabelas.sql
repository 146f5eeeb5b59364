-- ERP objects block C of the EFD ICMS/IPI file reads beside the books. The callers name few of their columns:
-- where they do not, the stand-in names them, as said per table.

-- The documents a return refers to: ID_NOTA_FISCAL is the returning document, ID_NOTA_FISCAL_DEVOLVIDA the
-- document it returns (column names chosen here).
CREATE TABLE korva_nfe.nota_fiscal_devolucao (
    id_nota_fiscal            numeric NOT NULL REFERENCES korva_nfe.nota_fiscal ON DELETE CASCADE,
    id_nota_fiscal_devolvida  numeric NOT NULL REFERENCES korva_nfe.nota_fiscal ON DELETE CASCADE,
    PRIMARY KEY (id_nota_fiscal, id_nota_fiscal_devolvida)
);

-- Species of financial titles ('DUP' trade bill, 'CHQ' cheque, ...).
CREATE TABLE korva_fin.especie_titulo (
    especie    varchar(5) PRIMARY KEY,
    descricao  varchar(60) NOT NULL
);

-- Titles of a document: receivable ('R', exits) or payable ('P', entries), with their instalments. CHAVE is
-- the title's key; ADIANTAMENTO_FORNECEDOR 1 marks an entry paid by a supplier advance (names chosen here).
CREATE TABLE korva_fin.titulo (
    chave                    numeric PRIMARY KEY,
    tipo                     varchar(1) NOT NULL CHECK (tipo IN ('R', 'P')),
    id_nota_fiscal           numeric NOT NULL REFERENCES korva_nfe.nota_fiscal ON DELETE CASCADE,
    especie                  varchar(5) REFERENCES korva_fin.especie_titulo,
    numero_titulo            varchar(20) NOT NULL,
    valor_titulo             numeric(15, 2) NOT NULL,
    adiantamento_fornecedor  integer NOT NULL DEFAULT 0
);
CREATE INDEX ON korva_fin.titulo (id_nota_fiscal);

CREATE TABLE korva_fin.titulo_parcela (
    chave_titulo     numeric NOT NULL REFERENCES korva_fin.titulo ON DELETE CASCADE,
    numero_parcela   integer NOT NULL,
    data_vencimento  date NOT NULL,
    valor_parcela    numeric(15, 2) NOT NULL,
    PRIMARY KEY (chave_titulo, numero_parcela)
);

-- The volumes of a document with the carrier that takes them (ID_ENTIDADE_TRANSPORTADOR) and its vehicle
-- (names chosen here).
CREATE TABLE korva_nfe.volume_nota (
    id_nota_fiscal              numeric NOT NULL REFERENCES korva_nfe.nota_fiscal ON DELETE CASCADE,
    sequencia                   integer NOT NULL,
    id_entidade_transportador   numeric REFERENCES korva_ven.entidade,
    quantidade                  numeric(15, 4),
    especie                     varchar(20),
    peso_bruto                  numeric(15, 4),
    peso_liquido                numeric(15, 4),
    placa                       varchar(8),
    uf_placa                    varchar(2),
    PRIMARY KEY (id_nota_fiscal, sequencia)
);

-- Delivery places of sales orders (KORVA_VEN.PEDIDO.SEQUENCIAL_LOCAL_ENTREGA), when the goods go elsewhere than
-- the customer's address (names chosen here; CODIGO_MUNICIPIO is the IBGE code).
CREATE TABLE korva_ven.local_entrega (
    sequencial_local_entrega  numeric PRIMARY KEY,
    endereco                  varchar(60),
    codigo_municipio          numeric(7) NOT NULL
);

-- Tax lines of an exit note (CODIGO_TIPO_IMPOSTO 1 ICMS, 2 IPI, 3 PIS, 4 COFINS, 5 IRRF, 6 social security,
-- 11 ISSQN), here the withholdings of record C130.
CREATE TABLE IF NOT EXISTS korva_fis.tributacao_saida (
    sequencial_nota_saida     numeric NOT NULL REFERENCES korva_mat.nota_saida ON DELETE CASCADE,
    codigo_tipo_imposto       integer NOT NULL,
    codigo_tipo_tributacao    integer,
    codigo_natureza_operacao  varchar(7),
    aliquota                  numeric(7, 4),
    aliquota_icms_corresp     numeric(7, 4),
    base_calculo              numeric(15, 2),
    imposto_debitado          numeric(15, 2)
);
CREATE INDEX IF NOT EXISTS tributacao_saida_nota ON korva_fis.tributacao_saida (sequencial_nota_saida);

-- Fiscal-printer totalizers: the catalogue (POSSUI_CARGA_TRIBUTARIA 0 = no tax burden) and the accumulated
-- value of each in a Z reduction (the value table's names chosen here).
CREATE TABLE IF NOT EXISTS korva_fis.tipo_totalizador_ecf (
    id_tipo_totalizador_ecf  numeric PRIMARY KEY,
    codigo_totalizador       varchar(7) NOT NULL,
    descricao                varchar(60) NOT NULL,
    possui_carga_tributaria  integer NOT NULL DEFAULT 1
);

CREATE TABLE korva_fis.reducao_z_totalizador (
    id_reducao_z             numeric NOT NULL REFERENCES korva_fis.reducao_z ON DELETE CASCADE,
    id_tipo_totalizador_ecf  numeric NOT NULL REFERENCES korva_fis.tipo_totalizador_ecf,
    valor_acumulado          numeric(15, 2) NOT NULL,
    PRIMARY KEY (id_reducao_z, id_tipo_totalizador_ecf)
);

-- Livestock settlements and the invoices they gather (TIPO_NOTA 'E' entry; CATEGORIA_COMPLEMENTO 1 marks the
-- complement entry of the settlement).
CREATE TABLE korva_pec.acerto (
    id_acerto       numeric PRIMARY KEY,
    codigo_empresa  numeric NOT NULL,
    data_acerto     date
);

CREATE TABLE korva_pec.acerto_nota_fiscal (
    id_acerto_nota_fiscal  numeric PRIMARY KEY,
    id_acerto              numeric NOT NULL REFERENCES korva_pec.acerto ON DELETE CASCADE,
    id_nota_fiscal         numeric NOT NULL REFERENCES korva_nfe.nota_fiscal ON DELETE CASCADE,
    tipo_nota              varchar(1),
    categoria_complemento  integer NOT NULL DEFAULT 0
);
CREATE INDEX ON korva_pec.acerto_nota_fiscal (id_nota_fiscal);
