-- ERP objects the participants, units and assets of block 0 read beyond the documents: bank agencies,
-- livestock producers, the stored inventory, and the assets record 0300 declares. The tables are created
-- only when absent: blocks H and 1 read the same tables.

-- Bank agencies. The callers name no column: the stand-in keeps the agency's code, name, CNPJ and address
-- with the country (CODIGO_PAIS '1058' Brazil), as record 0150 declares an agency.
CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_agencia;
CREATE TABLE IF NOT EXISTS korva_fin.agencia (
    id_agencia      numeric PRIMARY KEY DEFAULT nextval('korva_fin.sq_agencia'),
    codigo_agencia  varchar(20) NOT NULL,
    nome            varchar(100) NOT NULL,
    cnpj            varchar(18),
    endereco        varchar(100),
    numero          varchar(20),
    bairro          varchar(60),
    cep             varchar(9) REFERENCES korva_fin.cep,
    codigo_pais     varchar(5) DEFAULT '1058'
);

-- Livestock producers that sell cattle to the company: the entity and its kind of person ('A', 'C', 'J').
CREATE TABLE IF NOT EXISTS korva_pec.pecuarista (
    id_entidade  numeric PRIMARY KEY REFERENCES korva_ven.entidade ON DELETE CASCADE,
    tipo_pessoa  varchar(1)
);

-- The inventory of block H stored by the inventory editor: one row per item of a company (EMPRESA holds the
-- company code as text), period and base date.
CREATE TABLE IF NOT EXISTS korva_fis.inventario_efd (
    id_inventario_efd    numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_inventario_efd'),
    empresa              varchar(10) NOT NULL,
    data_inicial         date NOT NULL,
    data_final           date NOT NULL,
    data_base            date NOT NULL,
    cod_item             varchar(60) NOT NULL,
    descricao            varchar(255),
    unid                 varchar(6),
    qtd                  numeric,
    vl_unit              numeric,
    vl_item              numeric,
    ind_prop             integer,
    cod_part             varchar(60),
    codigo_almoxarifado  numeric
);
CREATE INDEX IF NOT EXISTS inventario_efd_periodo_idx
    ON korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base);

-- The assets record 0300 declares: the period's CIAP assets and the principal assets they are aggregated
-- to (a component is declared with its principal's code, so the principal is declared too).
CREATE OR REPLACE FUNCTION korva_fis.efd_bens_0300(p_codigo_empresa numeric, p_inicio date, p_fim date, p_consolidar numeric DEFAULT 1)
    RETURNS SETOF korva_fis.bem
    LANGUAGE sql STABLE
AS $$
    SELECT b.* FROM korva_fis.efd_bens_ciap(p_codigo_empresa, p_inicio, p_fim, p_consolidar) b
    UNION
    SELECT p.*
      FROM korva_fis.efd_bens_ciap(p_codigo_empresa, p_inicio, p_fim, p_consolidar) b
      JOIN korva_fis.bem_agregado a ON a.id_agregado = b.id_bem
      JOIN korva_fis.bem p ON p.id_bem = a.id_bem
$$;

-- The principal asset a component is aggregated to (the first by id when there are several).
CREATE OR REPLACE FUNCTION korva_fis.efd_bem_principal(p_id_bem numeric) RETURNS korva_fis.bem
    LANGUAGE sql STABLE
AS $$
    SELECT p.*
      FROM korva_fis.bem_agregado a
      JOIN korva_fis.bem p ON p.id_bem = a.id_bem
     WHERE a.id_agregado = p_id_bem
     ORDER BY p.id_bem
     LIMIT 1
$$;
