-- ERP objects the EFD layouts 015 and 016 read besides those of 017: technical sheets with their items and
-- substitutes (0210, the K235 substitutes). The card tariffs of 1600 and the consumer-invoice form of the
-- voided numbers (C100) follow the point-of-sale tables and the voided numbers they extend (849). Columns the ERP does not name are named here (the comments say which).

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
