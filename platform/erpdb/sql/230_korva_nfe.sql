-- KORVA_NFE: the fiscal documents (electronic or not) of entry and exit notes, with their items. Every entry
-- note (KORVA_MAT.NOTA_ENTRADA) and exit note (KORVA_MAT.NOTA_SAIDA) points to its document here by
-- ID_NOTA_FISCAL, and every item of those notes to its item here by ID_ITEM_NOTA; the document views of
-- KORVA_FIS read the fiscal values from these two tables. Keys to tables of other schemas are added by
-- 260_korva_chaves.sql.

-- Document header. TIPO_DOCUMENTO 0 entry, 1 exit. EMITENTE 0 issued by the company itself, 1 by the other
-- party (the EFD's IND_EMIT). CATEGORIA is the note's category (entry or exit category, by TIPO_DOCUMENTO).
-- ID_ENTIDADE_DEST is the other party of the document (the sender of an entry, the receiver of an exit); the
-- *_DEST columns keep that party's data as written on the document.
-- SITUACAO: 'A' authorised (or a paper document in force), 'D' being typed, 'P' being processed (sent, no
-- answer yet), 'C' cancelled, 'G' denied.
-- FINALIDADE_EMISSAO: 1 normal, 2 complementary, 3 adjustment, 4 return.
-- FORMA_EMISSAO: the NF-e form of emission: 1 normal, 2 contingency on security paper (FS-IA), 3 SCAN,
-- 4 DPEC/EPEC, 5 FS-DA, 6 SVC-AN, 7 SVC-RS, 9 NFC-e off-line.
-- FORMA_PAGAMENTO: 0 cash, 1 term, 2 other. MODALIDADE_FRETE: the NF-e freight mode (0 to 4, 9 none).
-- CODIGO_TIPO_LIGACAO and CODIGO_GRUPO_TENSAO: connection type and voltage group of electricity bills;
-- MUNICIPIO_ORIGEM_FRETE and MUNICIPIO_DESTINO_FRETE: IBGE codes of a freight document's route.
CREATE SEQUENCE korva_nfe.sq_nota_fiscal;
CREATE TABLE korva_nfe.nota_fiscal (
    id_nota_fiscal                numeric PRIMARY KEY DEFAULT nextval('korva_nfe.sq_nota_fiscal'),
    codigo_empresa                numeric NOT NULL,
    tipo_documento                integer NOT NULL CHECK (tipo_documento IN (0, 1)),
    categoria                     numeric NOT NULL,
    emitente                      integer NOT NULL CHECK (emitente IN (0, 1)),
    id_entidade_dest              numeric,
    situacao                      varchar(1) NOT NULL CHECK (situacao IN ('A', 'D', 'P', 'C', 'G')),
    finalidade_emissao            integer DEFAULT 1,
    serie                         varchar(5),
    numero_documento              numeric NOT NULL,
    chave_acesso                  varchar(44),
    data_emissao                  date NOT NULL,
    data_saida_entrada            date,
    origem                        varchar(2),
    valor_total                   numeric(15, 2),
    valor_desconto                numeric(15, 2),
    despesas_acessorias           numeric(15, 2),
    base_calculo_icms             numeric(15, 2),
    valor_icms                    numeric(15, 2),
    base_calculo_icms_st          numeric(15, 2),
    valor_icms_st                 numeric(15, 2),
    valor_ipi                     numeric(15, 2),
    valor_pis                     numeric(15, 2),
    valor_cofins                  numeric(15, 2),
    valor_frete                   numeric(15, 2),
    valor_seguro                  numeric(15, 2),
    total_produtos                numeric(15, 2),
    forma_pagamento               integer,
    modalidade_frete              integer,
    forma_emissao                 integer DEFAULT 1,
    id_param_nfe_contingencia     numeric,
    inf_complementares            varchar(4000),
    informacoes_adicionais_fisco  varchar(2000),
    uf_dest                       varchar(2),
    inscricao_estadual_dest       varchar(20),
    tipo_dest                     varchar(1),
    cnpj_cpf_dest                 varchar(14),
    codigo_pais_dest              varchar(5),
    codigo_municipio_dest         numeric(7),
    suframa_dest                  varchar(9),
    placa                         varchar(8),
    uf_placa                      varchar(2),
    quantidade_volumes            numeric(15, 4),
    peso_bruto                    numeric(15, 4),
    peso_liquido                  numeric(15, 4),
    id_nota_fiscal_referencia     numeric,
    id_nota_fiscal_devolucao      numeric,
    codigo_tipo_ligacao           integer,
    codigo_grupo_tensao           integer,
    municipio_origem_frete        numeric(7),
    municipio_destino_frete       numeric(7),
    sat_numero_serie_equipamento  varchar(9)
);
-- Not unique: a transfer between two companies of the group is one company's exit and the other's entry.
CREATE INDEX ON korva_nfe.nota_fiscal (chave_acesso);
CREATE INDEX ON korva_nfe.nota_fiscal (codigo_empresa, data_emissao);
CREATE INDEX ON korva_nfe.nota_fiscal (codigo_empresa, data_saida_entrada);

-- Document items with their fiscal values. CST_ICMS has three digits (origin + tax situation). The ICMS and
-- IPI book columns (VALOR_ICMS_ISENTAS/OUTRAS, VALOR_IPI_ISENTAS/OUTRAS) are written when the document is
-- booked. VALOR_ICMS_UF_DEST, VALOR_ICMS_UF_REMET and VALOR_FCP_UF_DEST are the item's shares of the
-- interstate ICMS to a non-contributor (destination state, sender state, poverty fund).
-- BASE_CALCULO_ICMS_DIFERENCIAL to COD_AJUSTE_DIFAL are the rate differential an entry for use or
-- consumption owes. CONFERIDO 1 marks an item checked by the tax staff.
CREATE SEQUENCE korva_nfe.sq_item_nota;
CREATE TABLE korva_nfe.item_nota (
    id_item_nota                    numeric PRIMARY KEY DEFAULT nextval('korva_nfe.sq_item_nota'),
    id_nota_fiscal                  numeric NOT NULL REFERENCES korva_nfe.nota_fiscal ON DELETE CASCADE,
    numero_item                     integer NOT NULL,
    codigo_produto                  varchar(20),
    codigo_material                 numeric,
    descricao                       varchar(120),
    ncm                             varchar(8),
    quantidade                      numeric(15, 4),
    unidade_medida                  varchar(6),
    valor_unitario                  numeric(17, 6),
    total_item                      numeric(15, 2),
    valor_desconto                  numeric(15, 2),
    valor_frete                     numeric(15, 2),
    valor_seguro                    numeric(15, 2),
    despesas_acessorias             numeric(15, 2),
    cfop                            varchar(4),
    cst_icms                        varchar(3),
    aliquota_icms                   numeric(7, 4),
    aliquota_reducao                numeric(7, 4),
    base_calculo_icms               numeric(15, 2),
    valor_icms                      numeric(15, 2),
    valor_reducao_base_calculo      numeric(15, 2),
    valor_icms_isentas              numeric(15, 2),
    valor_icms_outras               numeric(15, 2),
    base_calculo_st                 numeric(15, 2),
    aliquota_icms_st                numeric(7, 4),
    valor_icms_st                   numeric(15, 2),
    valor_icms_st_substituido       numeric(15, 2),
    valor_unitario_pauta            numeric(17, 6),
    valor_desoneracao_icms          numeric(15, 2),
    base_calculo_desoneracao_icms   numeric(15, 2),
    aliquota_desoneracao_icms       numeric(7, 4),
    possui_regime_especial          integer DEFAULT 0,
    cst_ipi                         varchar(2),
    base_calculo_ipi                numeric(15, 2),
    aliquota_ipi                    numeric(7, 4),
    valor_ipi_item                  numeric(15, 2),
    -- The IPI of the whole document repeated on its items, as the invoice's own table keeps it.
    valor_ipi                       numeric(15, 2),
    valor_ipi_isentas               numeric(15, 2),
    valor_ipi_outras                numeric(15, 2),
    -- 1 when the IPI is part of the ICMS base.
    incide_ipi                      integer DEFAULT 0,
    cst_pis                         varchar(2),
    base_calculo_pis                numeric(15, 2),
    aliquota_pis                    numeric(7, 4),
    valor_pis                       numeric(15, 2),
    cst_cofins                      varchar(2),
    base_calculo_cofins             numeric(15, 2),
    aliquota_cofins                 numeric(7, 4),
    valor_cofins                    numeric(15, 2),
    aliq_icms_interna_uf_destino    numeric(7, 4),
    valor_fcp_uf_dest               numeric(15, 2),
    valor_icms_uf_dest              numeric(15, 2),
    valor_icms_uf_remet             numeric(15, 2),
    base_calculo_icms_diferencial   numeric(15, 2),
    aliquota_icms_diferencial       numeric(7, 4),
    diferencial_aliquota_icms       numeric(7, 4),
    valor_icms_diferencial          numeric(15, 2),
    cod_ajuste_difal                varchar(10),
    valor_fundersul                 numeric(15, 2),
    gera_estorno_debito_indevido    integer,
    valor_estorno_debito_indevido   numeric(15, 2),
    tipo_di                         integer,
    numero_di                       varchar(15),
    numero_acdraw                   varchar(20),
    conferido                       integer DEFAULT 0,
    usuario_conferido               varchar(60),
    data_conferido                  date,
    UNIQUE (id_nota_fiscal, numero_item)
);
