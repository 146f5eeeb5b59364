-- The trade name of an entity, offered beside its company name by the accounting-office lookup.
ALTER TABLE korva_ven.entidade ADD COLUMN IF NOT EXISTS nome_fantasia varchar(100);
