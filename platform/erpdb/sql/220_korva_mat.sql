-- KORVA_MAT: units, materials, suppliers, operation natures, entry categories, and the entry and exit notes
-- with their items. Keys to tables of other schemas are added by 260_korva_chaves.sql.

CREATE TABLE korva_mat.unidade_medida (
    codigo_unidade_medida  varchar(6) PRIMARY KEY,
    descricao              varchar(60) NOT NULL
);

-- Materials. TIPO_MATERIAL 'P' product, 'M' raw material, 'S' service; SITUACAO 'B' blocked. The accounting
-- accounts of purchases and sales are CODIGO_CONTA_CONTABIL_COMPRA and
-- CODIGO_CONTA_CONTABIL_VENDA.
CREATE TABLE korva_mat.material (
    codigo_material               numeric PRIMARY KEY,
    nome                          varchar(120) NOT NULL,
    tipo_material                 varchar(1) CHECK (tipo_material IN ('P', 'M', 'S')),
    situacao                      varchar(1) DEFAULT 'A',
    aplicacao_direta              integer DEFAULT 0,
    custo_mercado                 numeric(17, 6),
    codigo_familia                numeric,
    codigo_unidade_medida         varchar(6) REFERENCES korva_mat.unidade_medida,
    id_tipo_item_efd              numeric,
    id_classificacao_fiscal       numeric,
    id_classificacao_item_nfe     numeric,
    codigo_ex_ipi                 varchar(3),
    codigo_lst                    varchar(5),
    aliquota_icms_interno         numeric(7, 4),
    codigo_cest                   varchar(7),
    codigo_conta_contabil_compra  numeric,
    codigo_conta_contabil_venda   numeric
);

-- Suppliers; the entity holds the fiscal data. SITUACAO 'A' active.
CREATE TABLE korva_mat.fornecedor (
    codigo_fornecedor  numeric PRIMARY KEY,
    id_entidade        numeric NOT NULL,
    razao_social       varchar(100),
    cgc                varchar(14),
    uf                 varchar(2),
    cep                varchar(9),
    situacao           varchar(1) DEFAULT 'A'
);
CREATE INDEX ON korva_mat.fornecedor (id_entidade);

-- Operation natures: the CFOP ('5102', or a sub-nature such as '5102.1') and its name.
CREATE TABLE korva_mat.natureza_operacao (
    codigo_natureza_operacao  varchar(7) PRIMARY KEY,
    nome                      varchar(250) NOT NULL,
    operacao_st_dief          varchar(2)
);

-- Categories of entry notes; as for the exit categories, the category gives the document model and the
-- EFD and Sintegra records its documents produce. CODIGO_AJUSTE_DIF_ALIQUOTA is the EFD adjustment code of
-- the rate differential of its documents.
CREATE TABLE korva_mat.categoria_nota_entrada (
    sequencial_categoria_entrada  numeric PRIMARY KEY,
    descricao                     varchar(100) NOT NULL,
    livro_fiscal                  integer DEFAULT 1,
    id_modelo_documento_efd       numeric,
    isenta_valor_contabil         integer DEFAULT 0,
    imprime_nota_devolucao        integer DEFAULT 0,
    codigo_ajuste_dif_aliquota    varchar(10),
    importacao                    integer DEFAULT 0,
    nota_complemento              integer DEFAULT 0,
    registro_50                   integer DEFAULT 1,
    registro_51                   integer DEFAULT 1,
    registro_53                   integer DEFAULT 1,
    registro_54                   integer DEFAULT 1,
    tipo_registro_54              varchar(1) CHECK (tipo_registro_54 IN ('I', 'C')),
    registro_70                   integer DEFAULT 0,
    registro_75                   integer DEFAULT 1,
    tipo_registro_75              varchar(1),
    registro_76                   integer DEFAULT 0,
    tipo_registro_76              varchar(1),
    registro_77                   integer DEFAULT 0,
    tipo_registro_77              varchar(1),
    registro_88                   integer DEFAULT 0,
    registro_88st                 integer DEFAULT 0,
    tipo_registro_88              varchar(2),
    registro_88_grf               integer DEFAULT 0,
    efd_registro0015              integer DEFAULT 1,
    efd_registro0150              integer DEFAULT 1,
    efd_registro0190              integer DEFAULT 1,
    efd_registro0200              integer DEFAULT 1,
    efd_registro0220              integer DEFAULT 1,
    efd_registro0400              integer DEFAULT 1,
    efd_registro0450              integer DEFAULT 1,
    efd_registro0460              integer DEFAULT 1,
    efd_registroc100              integer DEFAULT 1,
    efd_registroc110              integer DEFAULT 1,
    efd_registroc113              integer DEFAULT 1,
    efd_registroc115              integer DEFAULT 1,
    efd_registroc120              integer DEFAULT 1,
    efd_registroc130              integer DEFAULT 1,
    efd_registroc140              integer DEFAULT 1,
    efd_registroc141              integer DEFAULT 1,
    efd_registroc160              integer DEFAULT 1,
    efd_registroc170              integer DEFAULT 1,
    efd_registroc176              integer DEFAULT 1,
    efd_registroc190              integer DEFAULT 1,
    efd_registroc400              integer DEFAULT 1,
    efd_registroc500              integer DEFAULT 1,
    efd_registroc510              integer DEFAULT 1,
    efd_registroc590              integer DEFAULT 1,
    efd_registrod100              integer DEFAULT 1,
    efd_registrod110              integer DEFAULT 1,
    efd_registrod190              integer DEFAULT 1,
    efd_registrod500              integer DEFAULT 1,
    efd_registrod590              integer DEFAULT 1,
    efd_registro1400              integer DEFAULT 1
);

-- Entry notes (purchases). SITUACAO 'C' cancelled. ID_NOTA_FISCAL is the fiscal document (KORVA_NFE) whose
-- header and items carry the fiscal values; the note's own columns are the purchase's.
CREATE SEQUENCE korva_mat.sq_nota_entrada;
CREATE TABLE korva_mat.nota_entrada (
    sequencial_nota_entrada       numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_nota_entrada'),
    codigo_empresa                numeric NOT NULL,
    codigo_fornecedor             numeric NOT NULL REFERENCES korva_mat.fornecedor,
    sequencial_categoria_entrada  numeric NOT NULL REFERENCES korva_mat.categoria_nota_entrada,
    nota_entrada                  numeric NOT NULL,
    serie                         varchar(5),
    especie                       varchar(5),
    origem                        varchar(2),
    situacao                      varchar(1),
    data_emissao                  date NOT NULL,
    data_entrada                  date NOT NULL,
    data_livro                    date,
    valor_total                   numeric(15, 2),
    descontos                     numeric(15, 2),
    tipo_frete                    integer,
    id_nota_fiscal                numeric UNIQUE,
    chave_acesso_nfe              varchar(44),
    uf                            varchar(2),
    placa_veiculo                 varchar(8),
    uf_placa                      varchar(2),
    id_modalidade_transporte      numeric,
    id_propriedade_rural          numeric
);
CREATE INDEX ON korva_mat.nota_entrada (codigo_empresa, data_entrada);

-- Entry-note items. The presumed-credit choice of an item (adjustment code, history, assessment code) is
-- stored here, with the base, rate and value it yields.
CREATE SEQUENCE korva_mat.sq_item_entrada;
CREATE TABLE korva_mat.item_entrada (
    sequencial_item_entrada        numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_item_entrada'),
    sequencial_nota_entrada        numeric NOT NULL REFERENCES korva_mat.nota_entrada ON DELETE CASCADE,
    id_item_nota                   numeric NOT NULL UNIQUE,
    codigo_material                numeric NOT NULL REFERENCES korva_mat.material,
    aplicacao_direta               integer DEFAULT 0,
    valor_total                    numeric(15, 2),
    base_calculo_icms              numeric(15, 2),
    valor_icms_nfe                 numeric(15, 2),
    aliquota_icms_nfe              numeric(7, 4),
    situacao_tributaria_icms       varchar(3),
    codigo_natureza_operacao       varchar(7) REFERENCES korva_mat.natureza_operacao,
    base_credito_presumido         numeric(15, 2),
    aliquota_credito_presumido     numeric(7, 4),
    valor_credito_presumido        numeric(15, 2),
    cod_ajuste_credito_presumido   varchar(10),
    id_historico_cred_presumido    numeric,
    cod_ajuste_presumido_apuracao  varchar(10),
    codigo_bem_inicial             varchar(20),
    id_categoria_bem               numeric
);
CREATE INDEX ON korva_mat.item_entrada (sequencial_nota_entrada);

-- Exit notes (sales). SITUACAO 'C' cancelled; ORIGEM 'M' issued by hand. SEQUENCIAL_PDV is the note's own
-- point-of-sale equipment, when it has one.
CREATE SEQUENCE korva_mat.sq_nota_saida;
CREATE TABLE korva_mat.nota_saida (
    sequencial_nota_saida        numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_nota_saida'),
    codigo_empresa               numeric NOT NULL,
    codigo_cliente               numeric,
    sequencial_categoria_pedido  numeric NOT NULL,
    nota_saida                   numeric NOT NULL,
    serie                        varchar(5),
    situacao                     varchar(1),
    data_emissao                 date NOT NULL,
    data_saida                   date,
    valor_total                  numeric(15, 2),
    desconto_valor               numeric(15, 2),
    tipo_frete                   integer,
    id_nota_fiscal               numeric UNIQUE,
    quantidade_volumes           numeric(15, 4),
    total_produtos               numeric(15, 2),
    peso_bruto                   numeric(15, 4),
    peso_liquido                 numeric(15, 4),
    sequencial_pedido            numeric,
    sequencial_pdv               numeric,
    numero_cupom_fiscal          numeric,
    data_emissao_cupom_fiscal    date,
    origem                       varchar(2),
    id_nota_fiscal_referencia    numeric,
    id_cupom                     numeric,
    id_propriedade_rural         numeric
);
CREATE INDEX ON korva_mat.nota_saida (codigo_empresa, data_emissao);

-- Loose (non-product) items of exit notes.
CREATE SEQUENCE korva_mat.sq_item_nota_servico;
CREATE TABLE korva_mat.item_nota_servico (
    sequencial_item_nota_servico   numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_item_nota_servico'),
    sequencial_nota_saida          numeric NOT NULL REFERENCES korva_mat.nota_saida ON DELETE CASCADE,
    id_item_nota                   numeric NOT NULL UNIQUE,
    sequencial_produto             numeric,
    codigo_produto                 varchar(20),
    codigo_material                numeric REFERENCES korva_mat.material,
    valor_total                    numeric(15, 2),
    situacao_tributaria_icms       varchar(3),
    codigo_natureza_operacao       varchar(7) REFERENCES korva_mat.natureza_operacao,
    aliquota_icms_nfe              numeric(7, 4),
    base_calculo_icms              numeric(15, 2),
    valor_icms_nfe                 numeric(15, 2),
    reducao_base_icms              numeric(7, 4),
    base_calculo_icms_st           numeric(15, 2),
    ipi_valor                      numeric(15, 2),
    peso                           numeric(15, 4),
    quantidade                     numeric(15, 4),
    valor_unitario                 numeric(17, 6),
    codigo_unidade_medida          varchar(6),
    base_credito_presumido         numeric(15, 2),
    aliquota_credito_presumido     numeric(7, 4),
    valor_credito_presumido        numeric(15, 2),
    cod_ajuste_credito_presumido   varchar(10),
    id_historico_cred_presumido    numeric,
    cod_ajuste_presumido_apuracao  varchar(10)
);
CREATE INDEX ON korva_mat.item_nota_servico (sequencial_nota_saida);
