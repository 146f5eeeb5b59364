-- What the DMA of Bahia and the PGVAT credit file read beyond the books: the DMA's detail types of entries
-- and exits by CFOP (one data table), its field formats, the contributor rule of exits by state, and the EFD
-- item types the PGVAT goods record reads.

-- EFD item types ('00' goods for resale ... '99' other). A material's ID_TIPO_ITEM_EFD is the type's number,
-- so the code is that number on two digits. Created only when absent: the EFD's block 0 reads it too.
CREATE TABLE IF NOT EXISTS korva_fis.tipo_item_efd (
    id_tipo_item_efd  numeric PRIMARY KEY,
    codigo_tipo_efd   varchar(2) NOT NULL,
    descricao         varchar(100)
);
INSERT INTO korva_fis.tipo_item_efd (id_tipo_item_efd, codigo_tipo_efd, descricao)
VALUES (0, '00', 'Mercadoria para Revenda'), (1, '01', 'Matéria-prima'), (2, '02', 'Embalagem'),
       (3, '03', 'Produto em Processo'), (4, '04', 'Produto Acabado'), (5, '05', 'Subproduto'),
       (6, '06', 'Produto Intermediário'), (7, '07', 'Material de Uso e Consumo'), (8, '08', 'Ativo Imobilizado'),
       (9, '09', 'Serviços'), (10, '10', 'Outros insumos'), (99, '99', 'Outras')
ON CONFLICT DO NOTHING;

-- The DMA's detail types: a listed CFOP range of entries (STATUS 'E') or exits ('S') and its two-character
-- type. Entries from other states take the numbers of the in-state list with first digit 2.
CREATE TABLE korva_fis.dma_tipo_detalhamento (
    status    varchar(1) NOT NULL CHECK (status IN ('E', 'S')),
    cfop_de   integer NOT NULL,
    cfop_ate  integer NOT NULL,
    codigo    varchar(2) NOT NULL,
    PRIMARY KEY (status, cfop_de),
    CHECK (cfop_ate >= cfop_de)
);

INSERT INTO korva_fis.dma_tipo_detalhamento (status, cfop_de, cfop_ate, codigo)
SELECT 'E', r.de + o.deslocamento, r.ate + o.deslocamento, r.codigo
  FROM (VALUES -- 01 purchases
               (1101, 1102, '01'), (1111, 1111, '01'), (1113, 1113, '01'), (1116, 1118, '01'), (1120, 1122, '01'),
               (1124, 1126, '01'), (1401, 1401, '01'), (1403, 1403, '01'), (1501, 1501, '01'),
               -- 02 transfers
               (1151, 1154, '02'), (1408, 1409, '02'),
               -- 03 returns and annulments
               (1201, 1209, '03'), (1410, 1411, '03'), (1503, 1504, '03'),
               -- 04 electric energy, 05 communication, 06 transport
               (1251, 1257, '04'), (1301, 1306, '05'), (1351, 1356, '06'),
               -- 07 fixed assets, 08 use and consumption
               (1406, 1406, '07'), (1551, 1552, '07'), (1407, 1407, '08'), (1556, 1557, '08'),
               -- 09 other
               (1414, 1415, '09'), (1451, 1452, '09'), (1553, 1555, '09'), (1901, 1926, '09'), (1949, 1949, '09'))
       AS r (de, ate, codigo)
 CROSS JOIN (VALUES (0), (1000)) AS o (deslocamento);
-- Entries from abroad keep their own list.
INSERT INTO korva_fis.dma_tipo_detalhamento (status, cfop_de, cfop_ate, codigo)
VALUES ('E', 3101, 3102, '01'), ('E', 3126, 3127, '01'),
       ('E', 3201, 3202, '02'), ('E', 3205, 3207, '02'), ('E', 3211, 3211, '02'), ('E', 3503, 3503, '02'),
       ('E', 3251, 3251, '03'), ('E', 3301, 3301, '03'), ('E', 3351, 3356, '03'),
       ('E', 3551, 3551, '04'), ('E', 3556, 3556, '05'), ('E', 3553, 3553, '06'), ('E', 3930, 3930, '06'),
       ('E', 3949, 3949, '06');
-- Exits.
INSERT INTO korva_fis.dma_tipo_detalhamento (status, cfop_de, cfop_ate, codigo)
VALUES -- in the state
       ('S', 5101, 5106, '01'), ('S', 5109, 5120, '01'), ('S', 5122, 5125, '01'), ('S', 5401, 5403, '01'),
       ('S', 5405, 5405, '01'), ('S', 5501, 5502, '01'),
       ('S', 5151, 5153, '02'), ('S', 5155, 5156, '02'), ('S', 5408, 5409, '02'),
       ('S', 5201, 5202, '03'), ('S', 5205, 5210, '03'), ('S', 5410, 5411, '03'), ('S', 5503, 5503, '03'),
       ('S', 5251, 5258, '04'), ('S', 5301, 5307, '05'), ('S', 5351, 5357, '06'),
       ('S', 5412, 5415, '07'), ('S', 5451, 5451, '07'), ('S', 5551, 5557, '07'), ('S', 5901, 5929, '07'),
       ('S', 5931, 5932, '07'), ('S', 5949, 5949, '07'),
       -- to other states
       ('S', 6101, 6120, '01'), ('S', 6122, 6125, '01'), ('S', 6401, 6404, '01'), ('S', 6501, 6502, '01'),
       ('S', 6151, 6153, '02'), ('S', 6155, 6156, '02'), ('S', 6408, 6409, '02'),
       ('S', 6201, 6202, '03'), ('S', 6205, 6210, '03'), ('S', 6410, 6411, '03'), ('S', 6503, 6503, '03'),
       ('S', 6251, 6258, '04'), ('S', 6301, 6307, '05'), ('S', 6351, 6357, '06'),
       ('S', 6412, 6415, '07'), ('S', 6551, 6554, '07'), ('S', 6556, 6557, '07'), ('S', 6901, 6925, '07'),
       ('S', 6929, 6929, '07'), ('S', 6931, 6932, '07'), ('S', 6949, 6949, '07'),
       -- abroad
       ('S', 7101, 7102, '01'), ('S', 7105, 7106, '01'), ('S', 7127, 7127, '01'), ('S', 7501, 7501, '01'),
       ('S', 7201, 7202, '02'), ('S', 7205, 7207, '02'), ('S', 7210, 7211, '02'),
       ('S', 7251, 7251, '03'), ('S', 7301, 7301, '03'), ('S', 7358, 7358, '03'),
       ('S', 7551, 7551, '04'), ('S', 7553, 7553, '04'), ('S', 7556, 7556, '04'), ('S', 7930, 7930, '04'),
       ('S', 7949, 7949, '04');

-- The CFOP as the number the detail lists use (its integer part); null when the text is no number.
CREATE OR REPLACE FUNCTION korva_fis.dma_cfop(p_cfop text) RETURNS integer
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT CASE WHEN trim(p_cfop) ~ '^[0-9]+(\.[0-9]*)?$' THEN CAST(trunc(CAST(trim(p_cfop) AS numeric)) AS integer) END
$$;

-- The listed detail type of a CFOP (status 'E' or 'S'), or null when no list names it.
CREATE OR REPLACE FUNCTION korva_fis.dma_tipo_listado(p_status text, p_cfop text) RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT t.codigo
      FROM korva_fis.dma_tipo_detalhamento t
     WHERE t.status = p_status
       AND korva_fis.dma_cfop(p_cfop) BETWEEN t.cfop_de AND t.cfop_ate
$$;

-- The detail type of records 10 and 11: the listed one, else for entries "06" from abroad (3xxx) and "09"
-- otherwise, for exits "04" abroad (7xxx) and "07" otherwise.
CREATE OR REPLACE FUNCTION korva_fis.dma_tipo_detalhamento(p_status text, p_cfop text) RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT COALESCE(korva_fis.dma_tipo_listado(p_status, p_cfop),
                    CASE WHEN p_status = 'E' THEN CASE WHEN left(trim(p_cfop), 1) = '3' THEN '06' ELSE '09' END
                         ELSE CASE WHEN left(trim(p_cfop), 1) = '7' THEN '04' ELSE '07' END END)
$$;

-- The detail number of records 10 and 11: "0" for partners in Bahia, "2" abroad, "1" in every other state; an
-- entry without state counts as "1", an exit without state as "0".
CREATE OR REPLACE FUNCTION korva_fis.dma_numero_detalhamento(p_status text, p_uf text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE upper(trim(p_uf))
               WHEN 'BA' THEN '0'
               WHEN 'EX' THEN '2'
               ELSE CASE WHEN NULLIF(trim(p_uf), '') IS NULL AND p_status = 'S' THEN '0' ELSE '1' END
           END
$$;

-- Record 13's column of a CFOP: 'A' fixed assets, 'U' use and consumption, 'O' other, null for none. Exits
-- count as other under the listed type "07" in the state and to other states and "04" abroad; entries by
-- their listed types "07", "08", "09", from abroad by "04", "05", "06".
CREATE OR REPLACE FUNCTION korva_fis.dma_coluna_registro13(p_status text, p_cfop text) RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN p_status = 'S' THEN
                   CASE WHEN (left(trim(p_cfop), 1) IN ('5', '6') AND t.codigo = '07')
                             OR (left(trim(p_cfop), 1) = '7' AND t.codigo = '04') THEN 'O' END
               WHEN left(trim(p_cfop), 1) = '3' THEN
                   CASE t.codigo WHEN '04' THEN 'A' WHEN '05' THEN 'U' WHEN '06' THEN 'O' END
               ELSE CASE t.codigo WHEN '07' THEN 'A' WHEN '08' THEN 'U' WHEN '09' THEN 'O' END
           END
      FROM (SELECT korva_fis.dma_tipo_listado(p_status, p_cfop) AS codigo) t
$$;

-- A DMA amount: 12 digits with two implied decimals ('FM0000000000V00'), null as zero. A negative amount gets a
-- leading "-" and no longer has its width, which the file writer refuses.
CREATE OR REPLACE FUNCTION korva.dma_valor(p_valor numeric, p_digitos integer DEFAULT 12) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_implicito(COALESCE(p_valor, 0), p_digitos - 2, 2) $$;

-- A partner that pays no ICMS as a contributor: a person ('F'), a foreign party ('E'), or a registration
-- written as exempt ("I..."). The exits by state of the DMA and of the DIME split their columns by it.
CREATE OR REPLACE FUNCTION korva.nao_contribuinte(p_tipo_entidade text, p_rg_inscricao text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT COALESCE(p_tipo_entidade IN ('F', 'E') OR p_rg_inscricao LIKE 'I%', false) $$;

-- The companies that declare for the group of a company: those sharing its trimmed CNPJ that are nobody's
-- branch, and the company itself.
CREATE OR REPLACE FUNCTION korva_fis.dma_empresas_declarantes(p_codigo_empresa numeric) RETURNS SETOF numeric
    LANGUAGE sql STABLE
AS $$
    SELECT g.codigo_empresa
      FROM korva_fis.empresas_grupo(p_codigo_empresa) AS g (codigo_empresa)
     WHERE g.codigo_empresa = p_codigo_empresa
        OR NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = g.codigo_empresa)
$$;

-- The goods code of the PGVAT's records 0300, 5220 and 5440: the product code, one beginning with "M" written
-- "99" and the rest; an entry item without product code (p_entrada) takes "99" and its material code.
CREATE OR REPLACE FUNCTION korva_fis.pgvat_codigo_item(p_codigo_produto text, p_codigo_material numeric,
                                                       p_entrada boolean) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN NULLIF(trim(p_codigo_produto), '') IS NOT NULL THEN
                   CASE WHEN left(p_codigo_produto, 1) = 'M' THEN '99' || substr(p_codigo_produto, 2)
                        ELSE p_codigo_produto END
               WHEN p_entrada AND p_codigo_material IS NOT NULL THEN '99' || CAST(p_codigo_material AS varchar)
           END
$$;
