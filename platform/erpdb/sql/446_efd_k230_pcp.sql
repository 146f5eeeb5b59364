-- The production orders of a period as the EFD ICMS/IPI file of layout 009 reads them for block K: the
-- database's production per order and produced item (PKG_BLOCO_K.PPL_K230 for the regular orders,
-- PPL_K230_MIUDOS for the slaughter by-product orders, whose production tables come from lots of origin 'M'),
-- and the table KORVA_FIS.BLOCO_K230 that PKG_BLOCO_K.GRAVA_TABELA_PCP fills with the production tables behind
-- each order and item, through which the consumption records select. Also the product weighings the
-- by-product consumption reads.

CREATE SCHEMA IF NOT EXISTS pkg_bloco_k;

-- The production tables of the period's orders, per company and period (assessment row): one row per order
-- number, production table and produced product. Filled again by every run that asks for block K.
CREATE TABLE IF NOT EXISTS korva_fis.bloco_k230 (
    codigo_empresa    numeric NOT NULL,
    id_apuracao_icms  numeric NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    numero_op         varchar(30) NOT NULL,
    id_tabela_pcp     numeric NOT NULL,
    codigo_produto    varchar(60) NOT NULL,
    PRIMARY KEY (id_apuracao_icms, codigo_empresa, numero_op, codigo_produto, id_tabela_pcp)
);

-- Weighings of produced goods on a company's scales, with the batch parameter they were weighed under.
CREATE TABLE IF NOT EXISTS korva_pcp.pesagem_produto (
    id_pesagem_produto  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.pesagem_produto
    ADD COLUMN IF NOT EXISTS codigo_empresa      numeric REFERENCES korva_fis.empresa ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS sequencial_produto  numeric REFERENCES korva_ven.produto ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS id_parametro_lote   numeric REFERENCES korva_pcp.parametro_lote,
    ADD COLUMN IF NOT EXISTS data_pesagem        date,
    ADD COLUMN IF NOT EXISTS peso                numeric(12, 3);

-- The company's own production of the period per order and produced item, from the production rows block K
-- groups per production table (korva_fis.efd_k_producao, the company alone): by-product orders (tables of
-- origin 'M') when p_miudos, the others otherwise. The order number is the family's cost order and the
-- table; the end is Null when the table did not close in the period; the quantity is net of leftovers.
CREATE OR REPLACE FUNCTION pkg_bloco_k.producao_k230(p_data_inicial date, p_data_final date,
                                                     p_codigo_empresa numeric, p_miudos boolean)
    RETURNS TABLE (reg varchar, nro_op varchar, cod_item varchar, codigo_produto varchar, data_inicio date,
                   data_fim date, quantidade numeric, id_tabela_pcp numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT CAST('K230' AS varchar), CAST(concat(x.ordem_custo, '-', x.agrupamento) AS varchar), x.codigo_produto,
           x.codigo_produto, x.inicio, x.fim, x.quantidade - x.sobra, x.id_tabela_pcp
      FROM korva_fis.efd_k_producao(p_data_inicial, p_data_final, p_codigo_empresa, 2, 0, 'PRD', 'P', 0) x
      JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = x.id_tabela_pcp
     WHERE (COALESCE(t.origem, ' ') = 'M') = p_miudos
$$;

CREATE OR REPLACE FUNCTION pkg_bloco_k.ppl_k230(p_data_inicial date, p_data_final date, p_codigo_empresa numeric)
    RETURNS TABLE (reg varchar, nro_op varchar, cod_item varchar, codigo_produto varchar, data_inicio date,
                   data_fim date, quantidade numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT p.reg, p.nro_op, p.cod_item, p.codigo_produto, p.data_inicio, p.data_fim, p.quantidade
      FROM pkg_bloco_k.producao_k230(p_data_inicial, p_data_final, p_codigo_empresa, false) p
$$;

CREATE OR REPLACE FUNCTION pkg_bloco_k.ppl_k230_miudos(p_data_inicial date, p_data_final date,
                                                       p_codigo_empresa numeric)
    RETURNS TABLE (reg varchar, nro_op varchar, cod_item varchar, codigo_produto varchar, data_inicio date,
                   data_fim date, quantidade numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT p.reg, p.nro_op, p.cod_item, p.codigo_produto, p.data_inicio, p.data_fim, p.quantidade
      FROM pkg_bloco_k.producao_k230(p_data_inicial, p_data_final, p_codigo_empresa, true) p
$$;

-- Replaces the company's rows of the period in KORVA_FIS.BLOCO_K230 by the production tables of its orders
-- of both kinds; part of the caller's transaction.
CREATE OR REPLACE FUNCTION pkg_bloco_k.grava_tabela_pcp(p_data_inicial date, p_data_final date,
                                                        p_codigo_empresa numeric, p_id_apuracao_icms numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_fis.bloco_k230
     WHERE codigo_empresa = p_codigo_empresa AND id_apuracao_icms = p_id_apuracao_icms;
    INSERT INTO korva_fis.bloco_k230 (codigo_empresa, id_apuracao_icms, numero_op, id_tabela_pcp, codigo_produto)
    SELECT DISTINCT p_codigo_empresa, p_id_apuracao_icms, substr(p.nro_op, 1, 30), p.id_tabela_pcp, p.codigo_produto
      FROM (SELECT * FROM pkg_bloco_k.producao_k230(p_data_inicial, p_data_final, p_codigo_empresa, true)
            UNION ALL
            SELECT * FROM pkg_bloco_k.producao_k230(p_data_inicial, p_data_final, p_codigo_empresa, false)) p
     WHERE p.codigo_produto IS NOT NULL;
END
$$;
