-- KORVA_PCP: the production lines and production tables (orders) whose closing the EFD file's block K needs.
-- Created only when absent, with the columns added the same way, so that the block K objects and these
-- grow into one table whichever file defines it first.

-- Production line of a company. DIAS_PRODUCAO: the days an order of the line takes from its scheduling to
-- its closing. TIPO_PROCESSO 'B' marks processing by third parties.
CREATE TABLE IF NOT EXISTS korva_pcp.linha_producao (
    id_linha_producao  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.linha_producao
    ADD COLUMN IF NOT EXISTS codigo_empresa  numeric REFERENCES korva_fis.empresa ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS descricao       varchar(60),
    ADD COLUMN IF NOT EXISTS tipo_processo   varchar(1),
    ADD COLUMN IF NOT EXISTS dias_producao   integer DEFAULT 0;

-- Production table (order) of a line. SITUACAO 'C' cancelled; DATA_ENCERRAMENTO set once the order is
-- closed.
CREATE TABLE IF NOT EXISTS korva_pcp.tabela_pcp (
    id_tabela_pcp  numeric PRIMARY KEY
);
ALTER TABLE korva_pcp.tabela_pcp
    ADD COLUMN IF NOT EXISTS id_linha_producao  numeric REFERENCES korva_pcp.linha_producao ON DELETE CASCADE,
    ADD COLUMN IF NOT EXISTS data_programacao   date,
    ADD COLUMN IF NOT EXISTS data_encerramento  date,
    ADD COLUMN IF NOT EXISTS situacao           varchar(1);
CREATE INDEX IF NOT EXISTS tabela_pcp_programacao ON korva_pcp.tabela_pcp (data_programacao);
