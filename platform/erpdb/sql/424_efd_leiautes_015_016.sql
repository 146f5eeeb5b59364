-- ERP objects the EFD layouts 015 and 016 read besides those of 017: technical sheets with their items and
-- substitutes (0210, the K235 substitutes), card tariffs (1600) and the consumer-invoice form of the voided
-- numbers (C100). Columns the ERP does not name are named here (the comments say which).

CREATE SCHEMA IF NOT EXISTS pkg_inutilizacao_nfce;

-- Technical sheets of products (KORVA_VEN.PRODUTO.ID_FICHA_TECNICA names a product's sheet). An item is a
-- material (TIPO 'M'), a product (TIPO 'P', SEQUENCIAL_PRODUTO), another sheet taken whole (TIPO 'F',
-- ID_FICHA_TECNICA_COMPONENTE) or a general cost (TIPO 'G', never a component); QUANTIDADE is per unit of
-- the product in the item's unit (CODIGO_UNIDADE_MEDIDA). The key and link columns are the stand-in's.
CREATE TABLE IF NOT EXISTS korva_pcp.ficha_tecnica (
    id_ficha_tecnica  numeric PRIMARY KEY,
    descricao         varchar(100)
);
CREATE TABLE IF NOT EXISTS korva_pcp.ficha_tecnica_item (
    id_ficha_tecnica_item        numeric PRIMARY KEY,
    id_ficha_tecnica             numeric NOT NULL REFERENCES korva_pcp.ficha_tecnica ON DELETE CASCADE,
    tipo                         varchar(1) NOT NULL CHECK (tipo IN ('M', 'P', 'F', 'G')),
    codigo_material              numeric REFERENCES korva_mat.material,
    sequencial_produto           numeric REFERENCES korva_ven.produto,
    id_ficha_tecnica_componente  numeric REFERENCES korva_pcp.ficha_tecnica,
    codigo_unidade_medida        varchar(6),
    quantidade                   numeric(15, 6) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ficha_tecnica_item_ficha ON korva_pcp.ficha_tecnica_item (id_ficha_tecnica);
-- Materials that may replace a sheet item in production.
CREATE TABLE IF NOT EXISTS korva_pcp.ficha_tecnica_item_sub (
    id_ficha_tecnica_item  numeric NOT NULL REFERENCES korva_pcp.ficha_tecnica_item ON DELETE CASCADE,
    codigo_material        numeric NOT NULL REFERENCES korva_mat.material,
    PRIMARY KEY (id_ficha_tecnica_item, codigo_material)
);

-- Card tariffs of an operator: credit ('C') or debit ('D'); a card payment of a receipt names its tariff.
CREATE TABLE IF NOT EXISTS korva_pdv.cartao_tarifa (
    id_cartao_tarifa     numeric PRIMARY KEY,
    id_cartao_operadora  numeric NOT NULL REFERENCES korva_pdv.cartao_operadora ON DELETE CASCADE,
    descricao            varchar(60),
    tipo_credito_debito  varchar(1) NOT NULL CHECK (tipo_credito_debito IN ('C', 'D'))
);
ALTER TABLE korva_pdv.cupom_recebimento
    ADD COLUMN IF NOT EXISTS id_cartao_tarifa numeric REFERENCES korva_pdv.cartao_tarifa;

-- The voided NFC-e numbers whose voiding was made in the range, one row per number (the point-of-sale
-- package's name for the model-65 rows of the voided ranges).
CREATE OR REPLACE FUNCTION pkg_inutilizacao_nfce.ppl_inutilizacao_nfce(p_data_inicial date, p_data_final date)
    RETURNS TABLE (codigo_empresa numeric, serie varchar, numero numeric, indicador_operacao integer)
    LANGUAGE sql STABLE
AS $$ SELECT * FROM pkg_inutilizacao_nfe.ppl_inutilizacao('65', p_data_inicial, p_data_final) $$;
