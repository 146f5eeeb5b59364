-- KORVA_FIN: payable titles and their cost lines. A title generated for the tax of an assessment period
-- names that period in ID_APURACAO_ICMS. The titles go with their period and the cost lines with their
-- title, so that no title is left naming a period that is gone (a principal deleted with its partial periods
-- takes theirs too).
CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_titulo_pagar;
CREATE TABLE IF NOT EXISTS korva_fin.titulo_pagar (
    sequencial_titulo_pagar  numeric PRIMARY KEY DEFAULT nextval('korva_fin.sq_titulo_pagar'),
    sequencial_nota_entrada  numeric,
    id_apuracao_icms         numeric REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
    numero_titulo            varchar(20),
    valor                    numeric(15, 2),
    data_vencimento          date
);
CREATE INDEX IF NOT EXISTS titulo_pagar_id_apuracao_icms ON korva_fin.titulo_pagar (id_apuracao_icms);

CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_custo_titulo_pagar;
CREATE TABLE IF NOT EXISTS korva_fin.custo_titulo_pagar (
    sequencial_custo_titulo  numeric PRIMARY KEY DEFAULT nextval('korva_fin.sq_custo_titulo_pagar'),
    sequencial_titulo_pagar  numeric NOT NULL REFERENCES korva_fin.titulo_pagar ON DELETE CASCADE,
    valor                    numeric(15, 2)
);
CREATE INDEX IF NOT EXISTS custo_titulo_pagar_titulo ON korva_fin.custo_titulo_pagar (sequencial_titulo_pagar);
