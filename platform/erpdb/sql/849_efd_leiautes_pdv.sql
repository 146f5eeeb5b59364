-- Objects the EFD layouts 015 and 016 read beside those of 017 that extend the point-of-sale tables and the
-- voided numbers (441), so they come after them: card tariffs (1600) and the NFC-e voided numbers (C100).
-- Columns the ERP does not name are named here.

CREATE SCHEMA IF NOT EXISTS pkg_inutilizacao_nfce;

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
