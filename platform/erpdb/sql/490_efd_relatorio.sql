-- The objects the EFD generator's inconsistency report reads beyond the documents: point-of-sale receipts
-- paid by card with their order categories (an intermediary's CNPJ), the receipt movements of bank agencies
-- (the agencies themselves: 422_efd_bloco0_tabelas.sql), the bank histories a company lists for the EFD, and
-- the CNPJ check.
--
-- Record 1601 reads the same tables. Every table and column is created only where it is missing, so that a
-- block that needs more columns adds them in its own file. Column names that the ERP's documentation does not
-- give are the stand-in's own: CUPOM.CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL;
-- CUPOM_RECEBIMENTO.ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_CARTAO_TARIFA, VALOR; CARTAO_OPERADORA.ID_ENTIDADE;
-- CARTAO_TARIFA.ID_CARTAO_OPERADORA; CATEGORIA_PEDIDO.CNPJ_INTERMEDIADOR; MOVIMENTO_BANCARIO (origin, species
-- type, bank history, agency and account are columns of the movement);
-- EMPRESA_HISTORICO_BANCARIO_EFD.CODIGO_EMPRESA, CODIGO_HISTORICO_BANCARIO.

CREATE TABLE IF NOT EXISTS korva_pdv.cartao_operadora (
    id_cartao_operadora  numeric PRIMARY KEY
);
ALTER TABLE korva_pdv.cartao_operadora
    ADD COLUMN IF NOT EXISTS descricao varchar(60),
    -- The operator's entity (record 1601's participant).
    ADD COLUMN IF NOT EXISTS id_entidade numeric;

CREATE TABLE IF NOT EXISTS korva_pdv.cartao_tarifa (
    id_cartao_tarifa  numeric PRIMARY KEY
);
ALTER TABLE korva_pdv.cartao_tarifa
    ADD COLUMN IF NOT EXISTS id_cartao_operadora numeric,
    ADD COLUMN IF NOT EXISTS descricao varchar(60),
    -- 'C' credit card, 'D' debit card.
    ADD COLUMN IF NOT EXISTS tipo_credito_debito varchar(1);

-- Point-of-sale order categories (not KORVA_VEN.CATEGORIA_PEDIDO): the CNPJ of the intermediary of a sale
-- made through a platform, empty for own sales.
CREATE TABLE IF NOT EXISTS korva_pdv.categoria_pedido (
    sequencial_categoria_pedido  numeric PRIMARY KEY
);
ALTER TABLE korva_pdv.categoria_pedido
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS cnpj_intermediador varchar(18);

-- Consumer receipts (NFC-e): SITUACAO 'A' authorised, 'D' denied; TIPO_EMISSAO_NFCE 1 normal emission.
CREATE TABLE IF NOT EXISTS korva_pdv.cupom (
    id_cupom  numeric PRIMARY KEY
);
ALTER TABLE korva_pdv.cupom
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS numero_cupom numeric,
    ADD COLUMN IF NOT EXISTS serie varchar(5),
    ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS tipo_emissao_nfce integer,
    ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric,
    ADD COLUMN IF NOT EXISTS valor_total numeric(15, 2);
CREATE INDEX IF NOT EXISTS cupom_empresa_emissao ON korva_pdv.cupom (codigo_empresa, data_emissao);

-- The payments of a receipt; a card payment names its operator and tariff.
CREATE TABLE IF NOT EXISTS korva_pdv.cupom_recebimento (
    id_cupom_recebimento  numeric PRIMARY KEY
);
ALTER TABLE korva_pdv.cupom_recebimento
    ADD COLUMN IF NOT EXISTS id_cupom numeric,
    ADD COLUMN IF NOT EXISTS id_cartao_operadora numeric,
    ADD COLUMN IF NOT EXISTS id_cartao_tarifa numeric,
    ADD COLUMN IF NOT EXISTS valor numeric(15, 2);
CREATE INDEX IF NOT EXISTS cupom_recebimento_cupom ON korva_pdv.cupom_recebimento (id_cupom);

-- Bank movements: ORIGEM 'R' a receipt; TIPO_ESPECIE 'C' a credit species; the movement names the current
-- account's agency and number.
CREATE TABLE IF NOT EXISTS korva_fin.movimento_bancario (
    id_movimento_bancario  numeric PRIMARY KEY
);
ALTER TABLE korva_fin.movimento_bancario
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS data_movimento date,
    ADD COLUMN IF NOT EXISTS origem varchar(1),
    ADD COLUMN IF NOT EXISTS especie_movimento varchar(5),
    ADD COLUMN IF NOT EXISTS tipo_especie varchar(1),
    ADD COLUMN IF NOT EXISTS codigo_historico_bancario numeric,
    ADD COLUMN IF NOT EXISTS id_agencia numeric,
    ADD COLUMN IF NOT EXISTS conta_corrente varchar(20),
    ADD COLUMN IF NOT EXISTS valor numeric(15, 2);
CREATE INDEX IF NOT EXISTS movimento_bancario_empresa_data ON korva_fin.movimento_bancario (codigo_empresa, data_movimento);

-- The bank histories whose receipts a company declares in the EFD.
CREATE TABLE IF NOT EXISTS korva_fis.empresa_historico_bancario_efd (
    codigo_empresa             numeric NOT NULL,
    codigo_historico_bancario  numeric NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_historico_bancario)
);

-- 'S' for a valid CNPJ (14 digits, not all equal, both check digits right; punctuation ignored), else 'N';
-- Null for Null.
CREATE OR REPLACE FUNCTION korva_mat.cnpj(p_cnpj text) RETURNS varchar
    LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
    d text := regexp_replace(p_cnpj, '[^0-9]', '', 'g');
    pesos integer[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    soma integer;
    resto integer;
    digito integer;
    n integer;
BEGIN
    IF length(d) <> 14 OR d = repeat(substr(d, 1, 1), 14) OR length(regexp_replace(p_cnpj, '[0-9./ -]', '', 'g')) > 0 THEN
        RETURN 'N';
    END IF;
    FOR n IN 12 .. 13 LOOP
        soma := 0;
        FOR i IN 1 .. n LOOP
            soma := soma + CAST(substr(d, i, 1) AS integer) * pesos[i + 13 - n];
        END LOOP;
        resto := soma % 11;
        digito := CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
        IF CAST(substr(d, n + 1, 1) AS integer) <> digito THEN
            RETURN 'N';
        END IF;
    END LOOP;
    RETURN 'S';
END
$$;
