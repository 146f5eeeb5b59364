-- KORVA_FIS: sequences of the record identifiers that the module draws by name (BuscaSequencial).
-- PostgreSQL sequences are integers; the module reads them cast to numeric, as it reads every identifier.

CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_apuracao_icms;
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_hist_icms_docs;
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_inventario_efd;
