-- ERP objects block K of the EFD ICMS/IPI file reads for the company's own production: production families
-- (the cost order of their orders), lines, production tables, the production entry batches that bring the
-- produced items into stock, and the material requisitions that consume the inputs. Created only when absent,
-- with the columns added the same way, so that another file defining the same table grows it into one.

-- Production families; ORDEM_CUSTO (null read as 1) begins the code of their orders.
CREATE TABLE IF NOT EXISTS korva_pcp.familia (
    id_familia  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.familia
    ADD COLUMN IF NOT EXISTS descricao    varchar(60),
    ADD COLUMN IF NOT EXISTS ordem_custo  integer;

CREATE TABLE IF NOT EXISTS korva_pcp.linha_producao (
    id_linha_producao  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.linha_producao
    ADD COLUMN IF NOT EXISTS codigo_empresa  numeric REFERENCES korva_fis.empresa ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS descricao       varchar(60),
    ADD COLUMN IF NOT EXISTS tipo_processo   varchar(1);

-- Production tables (orders): OPERACAO 'P' production, 'R' reprocessing, 'C' reclassification; PRODUCAO_CONJUNTA
-- 1 a joint production; SITUACAO 'C' cancelled.
CREATE TABLE IF NOT EXISTS korva_pcp.tabela_pcp (
    id_tabela_pcp  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.tabela_pcp
    ADD COLUMN IF NOT EXISTS id_linha_producao  numeric REFERENCES korva_pcp.linha_producao ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS data_programacao   date,
    ADD COLUMN IF NOT EXISTS data_encerramento  date,
    ADD COLUMN IF NOT EXISTS situacao           varchar(1),
    ADD COLUMN IF NOT EXISTS operacao           varchar(1) DEFAULT 'P',
    ADD COLUMN IF NOT EXISTS origem             varchar(1),
    ADD COLUMN IF NOT EXISTS producao_conjunta  integer DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_familia         numeric;

-- Production entry batches: the produced product entering a warehouse (ESPECIE_MOVIMENTO 'PRD' production,
-- 'REP' reprocessing), by weight (PESO) and quantity. The product and warehouse columns are the stand-in's.
CREATE SEQUENCE IF NOT EXISTS korva_pcp.sq_lote_entrada;
CREATE TABLE IF NOT EXISTS korva_pcp.lote_entrada (
    id_lote_entrada  numeric PRIMARY KEY DEFAULT nextval('korva_pcp.sq_lote_entrada')
);
ALTER TABLE korva_pcp.lote_entrada
    ADD COLUMN IF NOT EXISTS id_tabela_pcp        numeric REFERENCES korva_pcp.tabela_pcp ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_produto   numeric REFERENCES korva_ven.produto ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado  numeric REFERENCES korva_mat.almoxarifado ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS especie_movimento    varchar(3),
    ADD COLUMN IF NOT EXISTS data_producao        date,
    ADD COLUMN IF NOT EXISTS data_cancelamento    date,
    ADD COLUMN IF NOT EXISTS peso                 numeric(17, 4),
    ADD COLUMN IF NOT EXISTS quantidade           numeric(17, 4);
CREATE INDEX IF NOT EXISTS lote_entrada_producao ON korva_pcp.lote_entrada (data_producao);

-- Material requisitions for a produced product (SEQUENCIAL_PRODUTO) from a warehouse, and their items with
-- the quantity taken and the day it was served.
CREATE TABLE IF NOT EXISTS korva_mat.requisicao (
    id_requisicao  numeric PRIMARY KEY
);
ALTER TABLE korva_mat.requisicao
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado  numeric REFERENCES korva_mat.almoxarifado ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_produto   numeric REFERENCES korva_ven.produto ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS data_requisicao      date;
CREATE TABLE IF NOT EXISTS korva_mat.item_requisicao (
    id_item_requisicao  numeric PRIMARY KEY
);
ALTER TABLE korva_mat.item_requisicao
    ADD COLUMN IF NOT EXISTS id_requisicao        numeric REFERENCES korva_mat.requisicao ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS codigo_material      numeric REFERENCES korva_mat.material ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS quantidade_retirada  numeric(17, 4),
    ADD COLUMN IF NOT EXISTS data_atendimento     date;

-- The EFD item type of a material as block 0 declares it (its stored type, else '04' for a material with a
-- product and '07' without).
CREATE OR REPLACE FUNCTION korva_fis.efd_tipo_item(p_codigo_material numeric) RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(lpad(CAST(m.id_tipo_item_efd AS varchar), 2, '0'),
                    CASE WHEN EXISTS (SELECT 1 FROM korva_ven.produto p WHERE p.codigo_material = m.codigo_material)
                         THEN '04' ELSE '07' END)
      FROM korva_mat.material m
     WHERE m.codigo_material = p_codigo_material
$$;
