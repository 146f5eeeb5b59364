-- ERP objects the production, slaughter and processing records of block K of the EFD ICMS/IPI file read
-- beyond the own-production tables: product groups and their raw-material groups, batch parameters (leftover
-- batches), production table items, the product ledger of products moved by hand, slaughter batches with
-- their carcass weighings, carcass quartering into produced batches, deboning weighings, processing
-- remittances and returns, technical sheets with substitutes, product transformations and the compositions
-- and packings K220 reads.
-- Created only when absent, with the columns added the same way, so that another file defining the same table
-- grows it into one. Columns the ERP does not name are the stand-in's own names.

-- Product groups; APURACAO_RENDIMENTO 'P' marks a group whose yield is measured in production (its leftover
-- batches are netted out of the produced quantity).
CREATE TABLE IF NOT EXISTS korva_pcp.grupo (
    id_grupo  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.grupo
    ADD COLUMN IF NOT EXISTS descricao            varchar(60),
    ADD COLUMN IF NOT EXISTS apuracao_rendimento  varchar(1),
    ADD COLUMN IF NOT EXISTS rendimento_composto  integer,
    ADD COLUMN IF NOT EXISTS rendimento_padrao    numeric(9, 4);

-- The raw-material groups of a product group (stand-in columns): products of ID_GRUPO_MATERIA_PRIMA are the
-- inputs of products of ID_GRUPO.
CREATE TABLE IF NOT EXISTS korva_pcp.grupo_materia_prima (
    id_grupo               numeric REFERENCES korva_pcp.grupo ON DELETE CASCADE,
    id_grupo_materia_prima numeric REFERENCES korva_pcp.grupo ON DELETE CASCADE,
    PRIMARY KEY (id_grupo, id_grupo_materia_prima)
);

ALTER TABLE korva_ven.produto ADD COLUMN IF NOT EXISTS id_grupo numeric REFERENCES korva_pcp.grupo;

-- Batch parameters: a batch with ORIGEM 'P', RENDIMENTO 1 and SOBRA_PRODUCAO 1 is a production leftover.
CREATE TABLE IF NOT EXISTS korva_pcp.parametro_lote (
    id_parametro_lote  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.parametro_lote
    ADD COLUMN IF NOT EXISTS descricao       varchar(60),
    ADD COLUMN IF NOT EXISTS origem          varchar(1),
    ADD COLUMN IF NOT EXISTS rendimento      integer,
    ADD COLUMN IF NOT EXISTS sobra_producao  integer;
ALTER TABLE korva_pcp.lote_entrada
    ADD COLUMN IF NOT EXISTS id_parametro_lote numeric REFERENCES korva_pcp.parametro_lote;

-- The products a production table made (QUANTIDADE_PRODUZIDA, in the product's unit); processing by third
-- parties declares these.
CREATE TABLE IF NOT EXISTS korva_pcp.item_tabela_pcp (
    id_item_tabela_pcp  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.item_tabela_pcp
    ADD COLUMN IF NOT EXISTS id_tabela_pcp         numeric REFERENCES korva_pcp.tabela_pcp ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_produto    numeric REFERENCES korva_ven.produto ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS quantidade_produzida  numeric(17, 4);

-- A reclassification table (OPERACAO 'C') turns the product SEQUENCIAL_PRODUTO_ORIGEM into what its entry
-- batches bring in (stand-in column).
ALTER TABLE korva_pcp.tabela_pcp ADD COLUMN IF NOT EXISTS sequencial_produto_origem numeric;
-- The production table a requisition serves (stand-in column; Null for requisitions of no table).
ALTER TABLE korva_mat.requisicao ADD COLUMN IF NOT EXISTS id_tabela_pcp numeric;

-- Product ledger: movements of products moved by hand (MOVIMENTACAO_PRODUCAO 'M'). OPERACAO 'E' entry, 'S'
-- exit; QUANTIDADE is the weight, QUANTIDADE2 the count in the product's unit. Production entries name their
-- production table.
CREATE SEQUENCE IF NOT EXISTS korva_ven.sq_conta_corrente_produto;
CREATE TABLE IF NOT EXISTS korva_ven.conta_corrente_produto (
    id_conta_corrente_produto  numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_conta_corrente_produto')
);
ALTER TABLE korva_ven.conta_corrente_produto
    ADD COLUMN IF NOT EXISTS sequencial_produto   numeric REFERENCES korva_ven.produto ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado  numeric REFERENCES korva_mat.almoxarifado ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS id_tabela_pcp        numeric REFERENCES korva_pcp.tabela_pcp ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS data_movimento       date,
    ADD COLUMN IF NOT EXISTS operacao             varchar(1),
    ADD COLUMN IF NOT EXISTS quantidade           numeric(17, 4),
    ADD COLUMN IF NOT EXISTS quantidade2          numeric(17, 4);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_data ON korva_ven.conta_corrente_produto (data_movimento);

-- Livestock species: the material the live animals are received as and the product their carcass is
-- (stand-in column SEQUENCIAL_PRODUTO).
CREATE TABLE IF NOT EXISTS korva_pec.especie_gado (
    id_especie_gado  numeric PRIMARY KEY
);
ALTER TABLE korva_pec.especie_gado
    ADD COLUMN IF NOT EXISTS descricao                    varchar(60),
    ADD COLUMN IF NOT EXISTS codigo_material_recebimento  numeric REFERENCES korva_mat.material,
    ADD COLUMN IF NOT EXISTS sequencial_produto           numeric REFERENCES korva_ven.produto;

-- Slaughter batches: the species, the line and day of the slaughter, and its closing (DATA_ENCERRAMENTO and
-- USUARIO_ENCERRAMENTO set once closed). ID_LOTE_ABATE_PRECO groups batches priced together.
CREATE TABLE IF NOT EXISTS korva_pec.lote_abate (
    id_lote_abate  numeric PRIMARY KEY
);
ALTER TABLE korva_pec.lote_abate
    ADD COLUMN IF NOT EXISTS id_especie_gado       numeric REFERENCES korva_pec.especie_gado,
    ADD COLUMN IF NOT EXISTS id_linha_producao     numeric REFERENCES korva_pcp.linha_producao ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS id_lote_abate_preco   numeric,
    ADD COLUMN IF NOT EXISTS data_abate            date,
    ADD COLUMN IF NOT EXISTS data_encerramento     date,
    ADD COLUMN IF NOT EXISTS usuario_encerramento  varchar(30);

-- Carcass weighings of a slaughter batch: one per head, its two halves PESO1 and PESO2.
CREATE TABLE IF NOT EXISTS korva_pec.carcaca_pesagem (
    id_carcaca_pesagem  numeric PRIMARY KEY
);
ALTER TABLE korva_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS id_lote_abate  numeric REFERENCES korva_pec.lote_abate ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencia      integer,
    ADD COLUMN IF NOT EXISTS peso1          numeric(12, 3),
    ADD COLUMN IF NOT EXISTS peso2          numeric(12, 3);

-- Carcass quartering: a weighed carcass cut into the entry batch of a produced item (stand-in columns).
CREATE TABLE IF NOT EXISTS korva_pcp.quarteio (
    id_quarteio  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.quarteio
    ADD COLUMN IF NOT EXISTS id_carcaca_pesagem  numeric REFERENCES korva_pec.carcaca_pesagem ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS id_lote_entrada     numeric REFERENCES korva_pcp.lote_entrada ON DELETE CASCADE;

-- Deboning weighings: an entry batch (its product the weighed input) fed into the deboning of a production
-- table on a day, with the weight weighed (stand-in columns beside PESO).
CREATE TABLE IF NOT EXISTS korva_pec.pesagem_desossa (
    id_pesagem_desossa  numeric PRIMARY KEY
);
ALTER TABLE korva_pec.pesagem_desossa
    ADD COLUMN IF NOT EXISTS id_tabela_pcp       numeric REFERENCES korva_pcp.tabela_pcp ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS id_lote_entrada     numeric REFERENCES korva_pcp.lote_entrada ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_produto  numeric REFERENCES korva_ven.produto,
    ADD COLUMN IF NOT EXISTS data_pesagem        date,
    ADD COLUMN IF NOT EXISTS peso                numeric(12, 3);
CREATE INDEX IF NOT EXISTS pesagem_desossa_data ON korva_pec.pesagem_desossa (data_pesagem);

-- Items of entry notes that came back from processing by a third party for a production table (TIPO_RETORNO
-- 'A' the processed goods' return).
CREATE TABLE IF NOT EXISTS korva_pcp.tabela_pcp_ret_beneficiamento (
    id_tabela_pcp_ret_beneficiamento  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.tabela_pcp_ret_beneficiamento
    ADD COLUMN IF NOT EXISTS id_tabela_pcp            numeric REFERENCES korva_pcp.tabela_pcp ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_item_entrada  numeric REFERENCES korva_mat.item_entrada ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS tipo_retorno             varchar(1);

-- Exit notes that sent the company's goods to a third party for a production table's processing.
CREATE TABLE IF NOT EXISTS korva_pcp.tabela_pcp_rem_beneficiamento (
    id_tabela_pcp_rem_beneficiamento  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.tabela_pcp_rem_beneficiamento
    ADD COLUMN IF NOT EXISTS id_tabela_pcp          numeric REFERENCES korva_pcp.tabela_pcp ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_nota_saida  numeric REFERENCES korva_mat.nota_saida ON DELETE CASCADE;

-- Technical sheets (KORVA_VEN.PRODUTO.ID_FICHA_TECNICA), their items (a component product or material) and
-- the materials registered as substitutes of an item.
CREATE TABLE IF NOT EXISTS korva_pcp.ficha_tecnica (
    id_ficha_tecnica  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.ficha_tecnica ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS korva_pcp.ficha_tecnica_item (
    id_ficha_tecnica_item  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.ficha_tecnica_item
    ADD COLUMN IF NOT EXISTS id_ficha_tecnica    numeric REFERENCES korva_pcp.ficha_tecnica ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_produto  numeric REFERENCES korva_ven.produto,
    ADD COLUMN IF NOT EXISTS codigo_material     numeric REFERENCES korva_mat.material,
    ADD COLUMN IF NOT EXISTS tipo                varchar(1),
    ADD COLUMN IF NOT EXISTS quantidade          numeric(17, 6);
CREATE TABLE IF NOT EXISTS korva_pcp.ficha_tecnica_item_sub (
    id_ficha_tecnica_item_sub  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.ficha_tecnica_item_sub
    ADD COLUMN IF NOT EXISTS id_ficha_tecnica_item  numeric REFERENCES korva_pcp.ficha_tecnica_item ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS codigo_material        numeric REFERENCES korva_mat.material;

-- Product transformations: one product turned into another in a warehouse, closed on DATA_FECHAMENTO, with the
-- weights and quantities of its items (stand-in columns beside the origin, destination and closing).
CREATE TABLE IF NOT EXISTS korva_pcp.transformacao_produto (
    id_transformacao_produto  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.transformacao_produto
    ADD COLUMN IF NOT EXISTS produto_origem       numeric REFERENCES korva_ven.produto,
    ADD COLUMN IF NOT EXISTS produto_destino      numeric REFERENCES korva_ven.produto,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado  numeric REFERENCES korva_mat.almoxarifado,
    ADD COLUMN IF NOT EXISTS data_fechamento      date;
CREATE TABLE IF NOT EXISTS korva_pcp.transformacao_produto_item (
    id_transformacao_produto_item  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.transformacao_produto_item
    ADD COLUMN IF NOT EXISTS id_transformacao_produto  numeric REFERENCES korva_pcp.transformacao_produto ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS peso                      numeric(17, 4),
    ADD COLUMN IF NOT EXISTS quantidade                numeric(17, 4);

-- An entry item received as other materials (a composite item: the kit bought is stocked as its parts), and a
-- shipped product packed as another product (stand-in tables).
CREATE TABLE IF NOT EXISTS korva_mat.item_entrada_composicao (
    sequencial_item_entrada  numeric REFERENCES korva_mat.item_entrada ON DELETE CASCADE,
    codigo_material          numeric REFERENCES korva_mat.material,
    quantidade               numeric(17, 4),
    PRIMARY KEY (sequencial_item_entrada, codigo_material)
);
ALTER TABLE korva_ven.item_saida_produto ADD COLUMN IF NOT EXISTS sequencial_produto_expedido numeric;
