-- KORVA_FIN: cities and postal codes, customers, point-of-sale equipment.
-- Keys to tables of other schemas are added by 260_korva_chaves.sql, once every table exists.

-- Cities. CODIGO_MUNICIPIO_IBGE is the 7-digit IBGE code the EFD writes; CODIGO_GIA the state's own city code
-- used by the state declarations; CODIGO_DOMICILIO_TRIBUTARIO the city's tax-domicile code of the free-trade
-- areas (Nova GIA CR 18), 0 elsewhere.
CREATE TABLE korva_fin.cidade (
    id_cidade                    numeric PRIMARY KEY,
    descricao                    varchar(60) NOT NULL,
    uf                           varchar(2) NOT NULL,
    codigo_gia                   numeric,
    codigo_municipio_ibge        numeric(7),
    codigo_domicilio_tributario  numeric NOT NULL DEFAULT 0
);
CREATE INDEX ON korva_fin.cidade (uf);

-- Postal codes: an address reaches its city through its CEP (written "00000-000").
CREATE TABLE korva_fin.cep (
    cep            varchar(9) PRIMARY KEY,
    codigo_cidade  numeric NOT NULL REFERENCES korva_fin.cidade (id_cidade)
);
CREATE INDEX ON korva_fin.cep (codigo_cidade);

-- Customers; the entity holds the fiscal data (CNPJ/CPF, state registration, address).
CREATE SEQUENCE korva_fin.sq_cliente;
CREATE TABLE korva_fin.cliente (
    codigo_cliente  numeric PRIMARY KEY DEFAULT nextval('korva_fin.sq_cliente'),
    id_entidade     numeric NOT NULL,
    razao_social    varchar(100),
    uf              varchar(2),
    cep             varchar(9),
    -- 'A' active, 'I' inactive.
    situacao        varchar(1) DEFAULT 'A'
);
CREATE INDEX ON korva_fin.cliente (id_entidade);

-- Point-of-sale and fiscal-printer equipment. A sale without its own equipment link reaches its equipment
-- through SERIE_NOTA, the invoice series the equipment prints.
CREATE TABLE korva_fin.pdv (
    sequencial_pdv                numeric PRIMARY KEY,
    codigo_pdv                    varchar(10),
    serie_nota                    varchar(5),
    modelo                        varchar(20),
    numero_serie                  varchar(21),
    id_modelo_documento_efd       numeric,
    sat_numero_serie_equipamento  varchar(9)
);
CREATE INDEX ON korva_fin.pdv (serie_nota);
