-- KORVA_FIS: the assessment periods and everything that belongs to one.
--
-- Deleting a period row deletes, in the same statement, every row keyed by its identifier: its ICMS
-- adjustment entries, its ICMS-ST and DIFAL/FCP rows with their entries, its IPI row with its entries and the
-- link that makes it a partial period. A principal period that still has partial periods cannot be deleted
-- alone (the link refuses it at the end of the statement): its partial periods go first, by their own delete,
-- which also clears what they left elsewhere, or in the same statement.

-- Period row, principal and partial alike (TIPO 'P' own operations; 'S' ICMS-ST rows of the oldest layouts,
-- one per state in UF). Open while USUARIO_FECHAMENTO and DATA_FECHAMENTO are both null. The identifier
-- comes from KORVA_FIS.SQ_APURACAO_ICMS. ID_ENTIDADE_ESCRITORIO names the accounting office's entity.
CREATE TABLE korva_fis.apuracao_icms (
    id_apuracao_icms                numeric PRIMARY KEY,
    codigo_empresa                  numeric NOT NULL REFERENCES korva_fis.empresa,
    tipo                            varchar(1) NOT NULL DEFAULT 'P' CHECK (tipo IN ('P', 'S')),
    data_inicial                    date NOT NULL,
    data_final                      date NOT NULL,
    ano                             integer,
    mes                             integer,
    uf                              varchar(2),
    numero_recibo_anterior          varchar(50),
    tipo_escrituracao               integer,
    atividade_preponderante         integer CHECK (atividade_preponderante BETWEEN 0 AND 4),
    efd_clas_estab_ind              varchar(2),
    nome_contador                   varchar(100),
    cpf_contador                    numeric(11),
    crc_contador                    varchar(20),
    id_entidade_escritorio          numeric,
    valor_saida                     numeric(15, 2),
    valor_entrada                   numeric(15, 2),
    total_debito                    numeric(15, 2),
    total_credito                   numeric(15, 2),
    saldo_devedor                   numeric(15, 2),
    deducao                         numeric(15, 2),
    imposto_recolher                numeric(15, 2),
    saldo_credor_transportar        numeric(15, 2),
    saldo_credor_periodo_anterior   numeric(15, 2),
    estorno_credito                 numeric(15, 2),
    estorno_debito                  numeric(15, 2),
    valor_saida_subst               numeric(15, 2),
    valor_entrada_subst             numeric(15, 2),
    codigo_receita_efd              varchar(10),
    data_vencimento_recolher        date,
    id_tabela_obrigacao_icms        numeric REFERENCES korva_fis.tabela_obrigacao_icms,
    usuario_apuracao                varchar(60),
    data_apuracao                   timestamp(0) without time zone,
    usuario_fechamento              varchar(60),
    data_fechamento                 timestamp(0) without time zone,
    usuario_geracao_efd             varchar(60),
    data_geracao_efd                timestamp(0) without time zone,
    usuario_geracao_sintegra        varchar(60),
    data_geracao_sintegra           timestamp(0) without time zone,
    usuario_geracao_gia             varchar(60),
    data_geracao_gia                timestamp(0) without time zone,
    usuario_geracao_dma             varchar(60),
    data_geracao_dma                timestamp(0) without time zone,
    usuario_geracao_dime            varchar(60),
    data_geracao_dime               timestamp(0) without time zone,
    usuario_geracao_pgvat           varchar(60),
    data_geracao_pgvat              timestamp(0) without time zone,
    usuario_geracao_dief            varchar(60),
    data_geracao_dief               timestamp(0) without time zone,
    codigo_conta_contabil           numeric,
    gera_bloco_1400                 integer,
    gera_bloco_k                    integer CHECK (gera_bloco_k IN (0, 1)),
    tipo_doc_bloco_k                integer CHECK (tipo_doc_bloco_k BETWEEN 0 AND 2),
    bloco_k_completo                integer CHECK (bloco_k_completo BETWEEN 0 AND 2),
    utiliza_data_averbacao_1100     integer,
    considera_nota_cancelada_1100   integer,
    gera_registro_c197              integer,
    saida_credito_registro_e110     integer,
    saida_registro_e111             integer,
    devolucao_saida_credito_e110    integer,
    devolucao_saida_debito_e110     integer,
    devolucao_saida_e111            integer,
    id_historico_icms               numeric REFERENCES korva_fis.historico_icms,
    tipo_declaracao_dief            varchar(2),
    tipo_tributacao_imposto_dief    integer,
    tipo_contribuinte_dief          integer,
    forma_tributacao_imposto_dief   integer,
    troca_municipio_dief            integer,
    nome_contador_dief              varchar(60),
    cpf_contador_dief               varchar(18),
    crc_contador_dief               varchar(20),
    email_contador_dief             varchar(100),
    telefone_contador_dief          varchar(20),
    uf_contador_dief                varchar(2),
    gera_dados_ano_anterior         integer,
    arquivo_efd_fiscal              bytea,
    arquivo_gia                     bytea,
    arquivo_sintegra                bytea,
    arquivo_pgvat                   bytea,
    arquivo_dief                    bytea,
    CHECK (data_final >= data_inicial)
);
CREATE INDEX ON korva_fis.apuracao_icms (codigo_empresa, data_inicial);

-- Principal period <-> partial period: one link per partial.
CREATE SEQUENCE korva_fis.sq_relaciona_apuracao_icms;
CREATE TABLE korva_fis.relacionamento_apuracao_icms (
    id_relacionamento_apuracao  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_relaciona_apuracao_icms'),
    id_apuracao_icms_parcial    numeric NOT NULL UNIQUE
                                REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    id_apuracao_icms_principal  numeric NOT NULL REFERENCES korva_fis.apuracao_icms,
    CHECK (id_apuracao_icms_parcial <> id_apuracao_icms_principal)
);
CREATE INDEX ON korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_principal);

-- ICMS adjustment entries of a period. ORIGEM: 'M' typed (null reads 'M'), 'F' FEEF, 'U' FUNDERSUL,
-- 'I' FUNDEINFRA; AUTOMATICO 1 made by the assessment run. On a principal's copy of a partial period's
-- entry, ID_APURACAO_ICMS_ITEM_PARCIAL names the entry it copies, and the copy goes with it.
-- TIPO_AJUSTE: null reads 'CP'.
CREATE SEQUENCE korva_fis.sq_apuracao_icms_item;
CREATE TABLE korva_fis.apuracao_icms_item (
    id_apuracao_icms_item          numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_icms_item'),
    id_apuracao_icms               numeric NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    id_historico_icms              numeric NOT NULL REFERENCES korva_fis.historico_icms,
    observacao                     varchar(4000),
    valor                          numeric(15, 2),
    codigo_ajuste                  varchar(10),
    origem                         varchar(1),
    automatico                     integer DEFAULT 0,
    id_apuracao_icms_item_parcial  numeric REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
    data_vencimento                date,
    tipo_ajuste                    varchar(2)
);
CREATE INDEX ON korva_fis.apuracao_icms_item (id_apuracao_icms);
CREATE INDEX ON korva_fis.apuracao_icms_item (id_apuracao_icms_item_parcial);

-- ICMS-ST assessment, one row per period and state, filled by the ST assessment procedure.
CREATE SEQUENCE korva_fis.sq_apuracao_icms_st;
CREATE TABLE korva_fis.apuracao_icms_st (
    id_apuracao_icms_st            numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_icms_st'),
    id_apuracao_icms               numeric NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    uf                             varchar(2) NOT NULL,
    valor_saida                    numeric(15, 2),
    valor_entrada                  numeric(15, 2),
    saldo_credor_periodo_anterior  numeric(15, 2),
    valor_devolucao_icms_st        numeric(15, 2),
    total_debito                   numeric(15, 2),
    outro_debito                   numeric(15, 2),
    total_credito                  numeric(15, 2),
    outro_credito                  numeric(15, 2),
    estorno_credito                numeric(15, 2),
    estorno_debito                 numeric(15, 2),
    saldo_devedor                  numeric(15, 2),
    deducao                        numeric(15, 2),
    imposto_recolher               numeric(15, 2),
    saldo_credor_transportar       numeric(15, 2),
    codigo_receita_efd             varchar(10),
    id_tabela_obrigacao_icms       numeric REFERENCES korva_fis.tabela_obrigacao_icms,
    data_vencimento_recolher       date,
    UNIQUE (id_apuracao_icms, uf)
);

-- Adjustment entries of an ICMS-ST row (they carry the period's identifier too).
CREATE SEQUENCE korva_fis.sq_apuracao_icms_st_item;
CREATE TABLE korva_fis.apuracao_icms_st_item (
    id_apuracao_icms_st_item  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_icms_st_item'),
    id_apuracao_icms_st       numeric NOT NULL REFERENCES korva_fis.apuracao_icms_st ON DELETE CASCADE,
    id_apuracao_icms          numeric NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    id_historico_icms         numeric NOT NULL REFERENCES korva_fis.historico_icms,
    observacao                varchar(4000),
    valor                     numeric(15, 2),
    codigo_ajuste             varchar(10)
);
CREATE INDEX ON korva_fis.apuracao_icms_st_item (id_apuracao_icms_st);
CREATE INDEX ON korva_fis.apuracao_icms_st_item (id_apuracao_icms);

-- DIFAL and FCP assessment, one row per period, state and ORIGEM ('D' DIFAL, 'F' FCP), filled by the DIFAL
-- assessment procedure.
CREATE SEQUENCE korva_fis.sq_apuracao_difal;
CREATE TABLE korva_fis.apuracao_difal (
    id_apuracao_difal              numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_difal'),
    id_apuracao_icms               numeric NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    uf                             varchar(2) NOT NULL,
    origem                         varchar(1) NOT NULL CHECK (origem IN ('D', 'F')),
    valor_saida_difal              numeric(15, 2),
    valor_entrada_difal            numeric(15, 2),
    valor_saida_fcp                numeric(15, 2),
    valor_entrada_fcp              numeric(15, 2),
    saldo_credor_periodo_anterior  numeric(15, 2),
    valor_devolucao_difal          numeric(15, 2),
    total_debito                   numeric(15, 2),
    outro_debito                   numeric(15, 2),
    total_credito                  numeric(15, 2),
    outro_credito                  numeric(15, 2),
    estorno_credito                numeric(15, 2),
    estorno_debito                 numeric(15, 2),
    saldo_devedor                  numeric(15, 2),
    deducao                        numeric(15, 2),
    imposto_recolher               numeric(15, 2),
    saldo_credor_transportar       numeric(15, 2),
    codigo_receita_efd             varchar(10),
    id_tabela_obrigacao_icms       numeric REFERENCES korva_fis.tabela_obrigacao_icms,
    data_vencimento_recolher       date,
    UNIQUE (id_apuracao_icms, uf, origem)
);

-- Adjustment entries of a DIFAL/FCP row.
CREATE SEQUENCE korva_fis.sq_apuracao_difal_item;
CREATE TABLE korva_fis.apuracao_difal_item (
    id_apuracao_difal_item  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_difal_item'),
    id_apuracao_difal       numeric NOT NULL REFERENCES korva_fis.apuracao_difal ON DELETE CASCADE,
    id_historico_icms       numeric NOT NULL REFERENCES korva_fis.historico_icms,
    observacao              varchar(4000),
    valor                   numeric(15, 2),
    codigo_ajuste           varchar(10)
);
CREATE INDEX ON korva_fis.apuracao_difal_item (id_apuracao_difal);

-- IPI assessment of a period: ID_APURACAO_IPI is the period's ID_APURACAO_ICMS.
CREATE TABLE korva_fis.apuracao_ipi (
    id_apuracao_ipi                numeric PRIMARY KEY REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    codigo_empresa                 numeric NOT NULL REFERENCES korva_fis.empresa,
    ano                            integer,
    mes                            integer,
    data_inicial                   timestamp(0) without time zone,
    data_final                     timestamp(0) without time zone,
    tipo_escrituracao              integer,
    atividade_preponderante        integer,
    nome_contador                  varchar(100),
    cpf_contador                   numeric(11),
    crc_contador                   varchar(20),
    id_entidade_escritorio         numeric,
    valor_saida                    numeric(15, 2),
    valor_entrada                  numeric(15, 2),
    total_debito                   numeric(15, 2),
    total_credito                  numeric(15, 2),
    saldo_devedor                  numeric(15, 2),
    deducao                        numeric(15, 2),
    imposto_recolher               numeric(15, 2),
    saldo_credor_transportar       numeric(15, 2),
    saldo_credor_periodo_anterior  numeric(15, 2),
    estorno_credito                numeric(15, 2),
    estorno_debito                 numeric(15, 2),
    usuario_apuracao               varchar(60),
    data_apuracao                  date,
    usuario_fechamento             varchar(60),
    data_fechamento                timestamp(0) without time zone
);
CREATE INDEX ON korva_fis.apuracao_ipi (codigo_empresa, data_inicial);

-- IPI adjustment entries of a period. ID_APURACAO_IPI is the period's identifier: entries may be typed
-- before the first assessment writes the period's IPI row, so they belong to the period row itself.
CREATE SEQUENCE korva_fis.sq_apuracao_ipi_item;
CREATE TABLE korva_fis.apuracao_ipi_item (
    id_apuracao_ipi_item  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_ipi_item'),
    id_apuracao_ipi       numeric NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    id_historico_ipi      numeric NOT NULL REFERENCES korva_fis.historico_ipi,
    observacao            varchar(4000),
    valor                 numeric(15, 2),
    codigo_ajuste         varchar(10)
);
CREATE INDEX ON korva_fis.apuracao_ipi_item (id_apuracao_ipi);
