-- ERP objects block 1 of the EFD ICMS/IPI file reads beside the books: the DIPAM codes of document
-- categories (1400), the purchases of indirect exports (1110), point-of-sale receipts paid by card and bank
-- receipts (1601), the NF-e contingency parameters, the voided NF-e numbers and the contingency numbering
-- (1700, 1710). Columns the ERP does not name are named here (the comments say which).

CREATE SCHEMA IF NOT EXISTS pkg_inutilizacao_nfe;

-- The DIPAM (IPM) code of an entry category in a company's book parameters; the key columns are the
-- stand-in's.
CREATE TABLE IF NOT EXISTS korva_fis.parametro_dipam (
    codigo_empresa                numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    sequencial_categoria_entrada  numeric NOT NULL,
    codigo_ipm                    varchar(20) NOT NULL,
    PRIMARY KEY (codigo_empresa, sequencial_categoria_entrada)
);

-- Entry notes bought for an export container as an indirect export (the container's supplier exports);
-- ID_CONTAINER is the stand-in's name for the container.
CREATE TABLE IF NOT EXISTS korva_ven.container_export_indireta (
    id_container             numeric NOT NULL,
    sequencial_nota_entrada  numeric NOT NULL REFERENCES korva_mat.nota_entrada ON DELETE CASCADE,
    PRIMARY KEY (id_container, sequencial_nota_entrada)
);

-- Contingency parameters of NF-e emission and their authorisation number.
CREATE TABLE IF NOT EXISTS korva_ven.parametros_nfe_contingencia (
    id_param_nfe_contingencia  numeric PRIMARY KEY,
    descricao                  varchar(60),
    numero_autorizacao         varchar(60)
);

-- Voided NF-e number ranges of a company (NUMERO_INICIAL to NUMERO_FINAL of a series).
CREATE TABLE IF NOT EXISTS korva_mat.inutilizacao_nfe (
    id_inutilizacao_nfe  numeric PRIMARY KEY,
    codigo_empresa       numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    serie                varchar(5),
    modelo               varchar(2) NOT NULL DEFAULT '55',
    numero_inicial       numeric NOT NULL,
    numero_final         numeric NOT NULL,
    data_criacao         date NOT NULL,
    indicador_operacao   integer,
    CHECK (numero_final >= numero_inicial)
);

-- The voided NF-e (model 55) and NFC-e (65) numbers whose voiding was made in the range, one row per number.
CREATE OR REPLACE FUNCTION pkg_inutilizacao_nfe.ppl_inutilizacao(p_modelo varchar, p_data_inicial date,
                                                                 p_data_final date)
    RETURNS TABLE (codigo_empresa numeric, serie varchar, numero numeric, indicador_operacao integer)
    LANGUAGE sql STABLE
AS $$
    SELECT i.codigo_empresa, i.serie, n, i.indicador_operacao
      FROM korva_mat.inutilizacao_nfe i
     CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
     WHERE i.modelo = p_modelo
       AND i.data_criacao BETWEEN p_data_inicial AND p_data_final
$$;
CREATE OR REPLACE FUNCTION pkg_inutilizacao_nfe.ppl_inutilizacao_nfe(p_data_inicial date, p_data_final date)
    RETURNS TABLE (codigo_empresa numeric, serie varchar, numero numeric, indicador_operacao integer)
    LANGUAGE sql STABLE
AS $$ SELECT * FROM pkg_inutilizacao_nfe.ppl_inutilizacao('55', p_data_inicial, p_data_final) $$;
CREATE OR REPLACE FUNCTION pkg_inutilizacao_nfe.ppl_inutilizacao_nfce(p_data_inicial date, p_data_final date)
    RETURNS TABLE (codigo_empresa numeric, serie varchar, numero numeric, indicador_operacao integer)
    LANGUAGE sql STABLE
AS $$ SELECT * FROM pkg_inutilizacao_nfe.ppl_inutilizacao('65', p_data_inicial, p_data_final) $$;

-- The last number of the contingency run that holds the document: the unbroken run of numbers of the
-- company's documents issued in contingency under the same series and parameter in the period.
CREATE OR REPLACE FUNCTION korva_nfe.sequencia_contingencia(p_data_inicial date, p_data_final date,
                                                            p_numero numeric, p_codigo_empresa numeric,
                                                            p_serie varchar, p_id_param numeric)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    WITH numeros AS (
        SELECT DISTINCT nf.numero_documento AS n
          FROM korva_nfe.nota_fiscal nf
         WHERE nf.codigo_empresa = p_codigo_empresa
           AND nf.serie IS NOT DISTINCT FROM p_serie
           AND nf.id_param_nfe_contingencia IS NOT DISTINCT FROM p_id_param
           AND nf.forma_emissao IN (2, 5)
           AND nf.data_emissao BETWEEN p_data_inicial AND p_data_final),
    ilhas AS (
        SELECT n, n - row_number() OVER (ORDER BY n) AS ilha FROM numeros)
    SELECT max(i.n) FROM ilhas i WHERE i.ilha = (SELECT x.ilha FROM ilhas x WHERE x.n = p_numero)
$$;

-- The few documents issued in contingency, which 1700 and the run above look for among every document of
-- the company.
CREATE INDEX IF NOT EXISTS nota_fiscal_contingencia_idx ON korva_nfe.nota_fiscal (codigo_empresa, serie, numero_documento)
    WHERE forma_emissao IN (2, 5);

-- Point of sale: card operators (ID_ENTIDADE the operator's entity), receipts and how they were paid. The
-- receipt's payment names the operator and the intermediary's CNPJ (the stand-in's columns).
CREATE TABLE IF NOT EXISTS korva_pdv.cartao_operadora (
    id_cartao_operadora  numeric PRIMARY KEY,
    descricao            varchar(60),
    id_entidade          numeric REFERENCES korva_ven.entidade
);
CREATE TABLE IF NOT EXISTS korva_pdv.cupom (
    id_cupom             numeric PRIMARY KEY,
    codigo_empresa       numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    numero_cupom         numeric,
    data_emissao         date NOT NULL,
    situacao             varchar(1) NOT NULL DEFAULT 'A',
    tipo_emissao_nfce    integer DEFAULT 1,
    valor_total          numeric(15, 2)
);
CREATE TABLE IF NOT EXISTS korva_pdv.cupom_recebimento (
    id_cupom_recebimento  numeric PRIMARY KEY,
    id_cupom              numeric NOT NULL REFERENCES korva_pdv.cupom ON DELETE CASCADE,
    forma_pagamento       varchar(2) NOT NULL,
    id_cartao_operadora   numeric REFERENCES korva_pdv.cartao_operadora,
    cnpj_intermediador    varchar(18),
    valor                 numeric(15, 2) NOT NULL
);

-- The company's bank movements at an agency (KORVA_FIN.AGENCIA, 422) and the bank histories listed for the
-- EFD; ORIGEM 'R' a receipt, TIPO 'C' a credit, VALOR_BRUTO the gross amount received for titles and
-- cheques (the stand-in's columns).
CREATE TABLE IF NOT EXISTS korva_fin.movimento_bancario (
    id_movimento_bancario  numeric PRIMARY KEY,
    codigo_empresa         numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    id_agencia             numeric REFERENCES korva_fin.agencia,
    codigo_historico       numeric,
    origem                 varchar(1),
    tipo                   varchar(1),
    data_movimento         date NOT NULL,
    valor_bruto            numeric(15, 2)
);
CREATE TABLE IF NOT EXISTS korva_fis.empresa_historico_bancario_efd (
    codigo_empresa    numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    codigo_historico  numeric NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_historico)
);
