-- KORVA_FIS: what hangs on an ICMS adjustment entry: its reimbursement lines (the GIA's tables Q25 to Q28),
-- its documents with their items (EFD E113) and its additional information (EFD E112). Each row goes with
-- its entry, and an item with its document, so that no later file reads an orphan.

CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_ressarcimento;
CREATE TABLE korva_fis.ressarcimento (
    id_ressarcimento       numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_ressarcimento'),
    id_apuracao_icms_item  numeric NOT NULL REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
    tipo_tabela            varchar(3) CHECK (tipo_tabela IN ('Q25', 'Q26', 'Q27', 'Q28')),
    ie                     varchar(20),
    nota_fiscal            varchar(6),
    data_inicial           date,
    data_final             date,
    valor                  numeric(15, 2),
    codigo_autorizacao     varchar(30)
);
CREATE INDEX ON korva_fis.ressarcimento (id_apuracao_icms_item);

-- TIPO 'E' an entry document (EMITENTE its issuer), 'S' an exit document (EMITENTE its addressee).
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_hist_icms_docs;
CREATE TABLE korva_fis.historico_icms_doc (
    id_historico_icms_doc  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_hist_icms_docs'),
    id_apuracao_icms_item  numeric NOT NULL REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
    id_entidade_emitente   numeric REFERENCES korva_ven.entidade,
    numero_documento       numeric,
    tipo                   varchar(1) CHECK (tipo IN ('E', 'S')),
    serie                  varchar(4),
    subserie               varchar(3),
    emissao                date,
    chave_acesso           varchar(44),
    modelo                 numeric REFERENCES korva_fis.modelo_documento_efd
);
CREATE INDEX ON korva_fis.historico_icms_doc (id_apuracao_icms_item);

CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_hist_icms_doc_itens;
CREATE TABLE korva_fis.historico_icms_doc_itens (
    id_doc_item            numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_hist_icms_doc_itens'),
    id_historico_icms_doc  numeric NOT NULL REFERENCES korva_fis.historico_icms_doc ON DELETE CASCADE,
    codigo_material        numeric REFERENCES korva_mat.material,
    valor_ajuste           numeric(15, 2)
);
CREATE INDEX ON korva_fis.historico_icms_doc_itens (id_historico_icms_doc);

-- ORIGEM_PROCESSO: 0 Sefaz, 1 federal court, 2 state court, 9 other.
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_hist_icms_inf_adicional;
CREATE TABLE korva_fis.historico_icms_inf_adicionais (
    id_hist_icms_adicionais  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_hist_icms_inf_adicional'),
    id_apuracao_icms_item    numeric NOT NULL REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
    documento_arrecadacao    varchar(60),
    numero_processo          varchar(60),
    origem_processo          integer CHECK (origem_processo IN (0, 1, 2, 9)),
    descricao                varchar(4000),
    descricao_complementar   varchar(4000)
);
CREATE INDEX ON korva_fis.historico_icms_inf_adicionais (id_apuracao_icms_item);
