-- Objects the Sintegra file reads beside the books: SEFAZ product codes of the GRF records, carriers and
-- transport modalities of entry notes, the cattle-purchase chain of record 88-ST, voided CT-e numbers, price
-- tables and the stock of a material; then the Sintegra field encodings, written once for every record
-- query, and the documents of both books as the records select them.

CREATE SCHEMA IF NOT EXISTS pkg_cte;
CREATE SCHEMA IF NOT EXISTS pkg_ajuste_preco_item;

-- The SEFAZ code of a material in the São Paulo GRF records (88E).
CREATE TABLE korva_fis.produto_sefaz_grf (
    codigo_material     numeric PRIMARY KEY REFERENCES korva_mat.material ON DELETE CASCADE,
    codigo_produto_grf  varchar(14) NOT NULL
);

-- Carriers. CGC and INSCRICAO_ESTADUAL as typed (the records take their digits); the vehicle the carrier
-- usually sends, with the state of its plate.
CREATE TABLE korva_ven.transportadora (
    codigo_transportadora  numeric PRIMARY KEY,
    id_entidade            numeric REFERENCES korva_ven.entidade,
    razao_social           varchar(100),
    cgc                    varchar(18),
    uf                     varchar(2),
    inscricao_estadual     varchar(20),
    placa_veiculo          varchar(8),
    uf_placa               varchar(2)
);

-- Transport modalities; UTILIZA_PLACA 1 when a vehicle plate is declared for them.
CREATE TABLE korva_mat.modalidade_transporte (
    id_modalidade_transporte      numeric PRIMARY KEY,
    codigo_modalidade_transporte  integer NOT NULL,
    descricao                     varchar(60) NOT NULL,
    utiliza_placa                 integer NOT NULL DEFAULT 0 CHECK (utiliza_placa IN (0, 1))
);

-- The carrier of an entry note (its modality is ID_MODALIDADE_TRANSPORTE).
ALTER TABLE korva_mat.nota_entrada
    ADD COLUMN codigo_transportadora numeric REFERENCES korva_ven.transportadora;

-- Cattle bought from producers: the purchase order of a rural property, its receipts (each received by an
-- entry note), the weighing of a receipt, and the producer's own invoices for the order.
CREATE SEQUENCE korva_pec.sq_ordem_compra_gado;
CREATE TABLE korva_pec.ordem_compra_gado (
    id_ordem_compra_gado  numeric PRIMARY KEY DEFAULT nextval('korva_pec.sq_ordem_compra_gado'),
    codigo_empresa        numeric NOT NULL REFERENCES korva_fis.empresa,
    id_entidade           numeric REFERENCES korva_ven.entidade,
    id_propriedade_rural  numeric REFERENCES korva_pec.propriedade_rural,
    data_ordem            date
);

CREATE SEQUENCE korva_pec.sq_recebimento_gado;
CREATE TABLE korva_pec.recebimento_gado (
    id_recebimento_gado      numeric PRIMARY KEY DEFAULT nextval('korva_pec.sq_recebimento_gado'),
    id_ordem_compra_gado     numeric NOT NULL REFERENCES korva_pec.ordem_compra_gado ON DELETE CASCADE,
    sequencial_nota_entrada  numeric REFERENCES korva_mat.nota_entrada ON DELETE SET NULL,
    data_recebimento         date
);
CREATE INDEX ON korva_pec.recebimento_gado (sequencial_nota_entrada);

CREATE SEQUENCE korva_pec.sq_pesagem_gado;
CREATE TABLE korva_pec.pesagem_gado (
    id_pesagem_gado      numeric PRIMARY KEY DEFAULT nextval('korva_pec.sq_pesagem_gado'),
    id_recebimento_gado  numeric NOT NULL REFERENCES korva_pec.recebimento_gado ON DELETE CASCADE,
    peso                 numeric(15, 3),
    data_pesagem         date
);

CREATE SEQUENCE korva_pec.sq_nota_fiscal_produtor;
CREATE TABLE korva_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor      numeric PRIMARY KEY DEFAULT nextval('korva_pec.sq_nota_fiscal_produtor'),
    id_ordem_compra_gado         numeric NOT NULL REFERENCES korva_pec.ordem_compra_gado ON DELETE CASCADE,
    id_propriedade_rural         numeric REFERENCES korva_pec.propriedade_rural,
    id_entidade                  numeric REFERENCES korva_ven.entidade,
    numero_nota_fiscal_produtor  varchar(20),
    modelo_documento_fiscal      varchar(2),
    data_emissao                 date,
    chave_acesso                 varchar(44)
);

-- Voided CT-e number ranges of a company (NUMERO_INICIAL to NUMERO_FINAL of a series).
CREATE TABLE IF NOT EXISTS korva_fis.cte_inutilizacao (
    id_cte_inutilizacao  numeric PRIMARY KEY,
    codigo_empresa       numeric NOT NULL REFERENCES korva_fis.empresa,
    serie                varchar(5),
    numero_inicial       numeric NOT NULL,
    numero_final         numeric NOT NULL,
    data_criacao         date NOT NULL,
    justificativa        varchar(255),
    CHECK (numero_final >= numero_inicial)
);

-- The voided CT-e numbers of the company whose voiding was made from p_data_inicial to p_data_final, one row
-- per number. p_por_numero is the callers' 1 (one row per number, the only form they read).
CREATE OR REPLACE FUNCTION pkg_cte.ppl_inutilizacao_cte(p_codigo_empresa numeric, p_data_inicial date,
                                                        p_data_final date, p_por_numero integer DEFAULT 1)
    RETURNS TABLE (codigo_empresa numeric, serie varchar, numero varchar, data_criacao date)
    LANGUAGE sql STABLE
AS $$
    SELECT i.codigo_empresa, i.serie, CAST(n AS varchar), i.data_criacao
      FROM korva_fis.cte_inutilizacao i
     CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
     WHERE i.codigo_empresa = p_codigo_empresa
       AND i.data_criacao BETWEEN p_data_inicial AND p_data_final
     ORDER BY i.serie, n
$$;

-- Price tables and the prices of their products from a date on (DATA_VIGENCIA).
CREATE TABLE IF NOT EXISTS korva_ven.tabela_preco (
    sequencial_tabela_preco  numeric PRIMARY KEY,
    numero_tabela            varchar(10) NOT NULL,
    descricao                varchar(100) NOT NULL,
    cancelado                integer NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS korva_ven.tabela_preco_produto (
    sequencial_tabela_preco  numeric NOT NULL REFERENCES korva_ven.tabela_preco ON DELETE CASCADE,
    sequencial_produto       numeric NOT NULL REFERENCES korva_ven.produto ON DELETE CASCADE,
    data_vigencia            date NOT NULL,
    preco                    numeric(17, 6) NOT NULL,
    PRIMARY KEY (sequencial_tabela_preco, sequencial_produto, data_vigencia)
);

-- The price of the product in the table at the date: the row in force then (the latest one from that date
-- back); null when there is none.
CREATE OR REPLACE FUNCTION pkg_ajuste_preco_item.preco_calculado_data(p_sequencial_tabela_preco numeric,
                                                                      p_sequencial_produto numeric, p_data date)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT p.preco
      FROM korva_ven.tabela_preco_produto p
     WHERE p.sequencial_tabela_preco = p_sequencial_tabela_preco
       AND p.sequencial_produto = p_sequencial_produto
       AND p.data_vigencia <= p_data
     ORDER BY p.data_vigencia DESC
     LIMIT 1
$$;

-- Opening stock balances (the implantation of a material's stock in a company): an entry of QUANTIDADE on
-- DATA_SALDO for korva_mat.estoque_atual.
CREATE TABLE korva_mat.estoque_inicial (
    codigo_empresa   numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    codigo_material  numeric NOT NULL REFERENCES korva_mat.material ON DELETE CASCADE,
    data_saldo       date NOT NULL,
    quantidade       numeric(17, 4) NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_material, data_saldo)
);

-- The stock of a material of a company at the end of a date: its opening balances up to the date plus the
-- quantities of its entry documents in force entered up to the date minus those of its exit documents in
-- force issued up to it.
CREATE OR REPLACE FUNCTION korva_mat.estoque_atual(p_codigo_material numeric, p_data date, p_codigo_empresa numeric)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT sum(s.quantidade) FROM korva_mat.estoque_inicial s
                      WHERE s.codigo_material = p_codigo_material AND s.codigo_empresa = p_codigo_empresa
                        AND s.data_saldo <= p_data), 0)
         + COALESCE((SELECT sum(CASE nf.tipo_documento WHEN 0 THEN it.quantidade ELSE -it.quantidade END)
                       FROM korva_nfe.item_nota it
                       JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
                       LEFT JOIN korva_mat.nota_entrada ne ON ne.id_nota_fiscal = nf.id_nota_fiscal
                       LEFT JOIN korva_mat.nota_saida ns ON ns.id_nota_fiscal = nf.id_nota_fiscal
                      WHERE it.codigo_material = p_codigo_material
                        AND nf.codigo_empresa = p_codigo_empresa
                        AND nf.situacao = 'A'
                        AND COALESCE(ne.situacao, ns.situacao, 'N') <> 'C'
                        AND CASE nf.tipo_documento WHEN 0 THEN ne.data_entrada ELSE nf.data_emissao END <= p_data), 0)
$$;

-- The head company of a company's group: the first company of the group (by code) that is nobody's branch;
-- the company itself when every company of its group is a branch.
CREATE OR REPLACE FUNCTION korva_fis.empresa_matriz(p_codigo_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT g.g
                       FROM korva_fis.empresas_grupo(p_codigo_empresa) g
                      WHERE NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = g.g)
                      ORDER BY g.g
                      LIMIT 1),
                    p_codigo_empresa)
$$;

-- Sintegra field encodings.

-- Partner CNPJ (14): fourteen zeros for a foreign partner (UF "EX"), else the digits of the CPF or CNPJ
-- zero-filled on the left (none: zeros).
CREATE OR REPLACE FUNCTION korva.sintegra_cnpj(p_uf text, p_cpf_cnpj text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN upper(trim(p_uf)) = 'EX' THEN repeat('0', 14) ELSE korva.fmt_n(p_cpf_cnpj, 14) END
$$;

-- Partner state registration (14): "ISENTO" for a foreign partner or an individual (TIPO_ENTIDADE "F"), else
-- the registration without the issuing bodies and signs people type into it, "I S E N T O" read as ISENTO;
-- blank-padded and cut to 14.
CREATE OR REPLACE FUNCTION korva.sintegra_ie(p_uf text, p_tipo_entidade text, p_inscricao text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT korva.fmt_a(
               CASE
                   WHEN upper(trim(p_uf)) = 'EX' OR p_tipo_entidade = 'F' THEN 'ISENTO'
                   ELSE replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(
                            trim(p_inscricao), 'SSP/MS', ''), '.', ''), '-', ''), 'RG', ''), 'SSP/MT', ''),
                            'SSPMS', ''), 'SSP/PR', ''), 'SSP/SP', ''), 'SSP/RN', ''),
                            'I S E N T O', 'ISENTO        ')
               END, 14)
$$;

-- The company's own state registration (records 10, 90 and the no-movement lines): its stored characters
-- without ".", "-" and "/", leading zeros kept; zero-filled on the left to 14 in Rondônia, else blank-padded
-- to 14; 14 blanks when it has none.
CREATE OR REPLACE FUNCTION korva.sintegra_ie_empresa(p_inscricao text, p_uf text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN upper(trim(p_uf)) = 'RO' AND i <> '' THEN lpad(i, 14, '0') ELSE korva.fmt_a(i, 14) END
      FROM (SELECT translate(trim(COALESCE(p_inscricao, '')), './-', '') AS i) s
$$;

-- Document number (6): the last six digits of a longer number, zero-filled to 6.
CREATE OR REPLACE FUNCTION korva.sintegra_numero(p_documento text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_n(right(korva.so_numero(COALESCE(p_documento, '')), 6), 6) $$;

-- Series (3): the digits of the series ("1" when it has none), blank-padded to 3.
CREATE OR REPLACE FUNCTION korva.sintegra_serie(p_serie text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_a(COALESCE(NULLIF(korva.so_numero(p_serie), ''), '1'), 3) $$;

-- Series (1): the first character of the series text, "-" read as a blank; a blank when there is none.
CREATE OR REPLACE FUNCTION korva.sintegra_serie1(p_serie text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_a(replace(substr(COALESCE(p_serie, ''), 1, 1), '-', ' '), 1) $$;

-- Subseries (2): the second and third characters of the series text, "-" and "." read as blanks, trimmed,
-- blank-padded to 2.
CREATE OR REPLACE FUNCTION korva.sintegra_subserie(p_serie text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_a(trim(translate(substr(COALESCE(p_serie, ''), 2, 2), '-.', '  ')), 2) $$;

-- CFOP (4): the CFOP's integer part zero-filled to 4; "0000" when it has none.
CREATE OR REPLACE FUNCTION korva.sintegra_cfop(p_cfop text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_n(CAST(NULLIF(trim(p_cfop), '') AS numeric), 4) $$;

-- Model (2): "55" for an electronic invoice (species NFE), else "01".
CREATE OR REPLACE FUNCTION korva.sintegra_modelo(p_especie text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN upper(trim(p_especie)) = 'NFE' THEN '55' ELSE '01' END $$;

-- Situation (1): "S" cancelled, "2" denied, "N" in force.
CREATE OR REPLACE FUNCTION korva.sintegra_situacao(p_situacao_nfe text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE p_situacao_nfe WHEN 'C' THEN 'S' WHEN 'G' THEN '2' ELSE 'N' END $$;

-- Amount (13, or 14 with p_inteiros 11): the mask '9999999999D99' with the decimal character removed and
-- blanks as zeros, two implied decimals, a minus sign inside the zero fill; null as 0.
CREATE OR REPLACE FUNCTION korva.sintegra_valor(p_valor numeric, p_inteiros integer DEFAULT 10) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_mascara_d(COALESCE(p_valor, 0), p_inteiros, 2) $$;

-- ICMS rate (4): two integer and two implied decimal digits ("1700" for 17 %); null as 0.
CREATE OR REPLACE FUNCTION korva.sintegra_aliquota(p_aliquota numeric) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_implicito(COALESCE(p_aliquota, 0), 2, 2) $$;

-- Both books as the Sintegra records select their documents: one row per document item, DIRECAO 'S' for
-- exits (dated by emission) and 'E' for entries (dated by entry), MOVIMENTO the origin the side files
-- print, the flags of the document's category, and for the other book's own columns null. Besides:
-- - UF: an exit without a recipient state (a receipt to an unidentified consumer) is an in-state operation
--   of the issuing company's state;
-- - fiscal-printer coupons (model 2D) and CF-e receipts (model 59) stay out of records 50, 51, 53, 54 and 75
--   whatever their category says: those records have no model for them and name a recipient they do not
--   have;
-- - CODIGO_ITEM: the item's code as block 0 of the EFD declares it, the product code or, for an item
--   without one, "M" and the material code.
CREATE VIEW korva_fis.v_sintegra_documento AS
SELECT CAST('S' AS varchar(1)) AS direcao, CAST('SAÍDA' AS varchar(7)) AS movimento, s.data_emissao AS data_sintegra,
       s.codigo_empresa, s.id_nota_fiscal, s.id_item_nota, s.sequencial_nota, s.emitente, s.situacao_nfe, s.modelo,
       s.especie, s.serie, s.documento, s.data_emissao, s.cfop, s.categoria,
       CAST(COALESCE(NULLIF(trim(s.uf), ''), s.uf_empresa) AS varchar(2)) AS uf, s.uf_empresa, s.cnpj_empresa,
       s.inscricao_empresa, s.tipo_pessoa_empresa, s.cpf_cnpj, s.rg_inscricao, s.tipo_entidade, s.numero_item,
       s.codigo_produto, s.codigo_material, s.descricao, s.ncm, s.unidade_medida, s.quantidade, s.valor_unitario,
       s.total_item, s.valor_total, s.valor_contabil, s.valor_desconto, s.valor_frete, s.despesas_acessorias,
       s.cst_icms, s.base_calculo_icms, s.aliquota_icms, s.valor_icms, s.valor_icms_isentas, s.valor_icms_outras,
       s.aliquota_reducao_icms, s.base_calculo_icms_st, s.valor_icms_st, s.aliquota_ipi, s.vlr_ipi_item,
       s.valor_ipi_isentas, s.valor_ipi_outras, s.incide_ipi, s.isenta_valor_contabil,
       CASE WHEN c.cupom THEN 0 ELSE s.registro_50 END AS registro_50,
       CASE WHEN c.cupom THEN 0 ELSE s.registro_51 END AS registro_51,
       CASE WHEN c.cupom THEN 0 ELSE s.registro_53 END AS registro_53,
       CASE WHEN c.cupom THEN 0 ELSE s.registro_54 END AS registro_54, s.registro_61, s.registro_70, s.registro_71,
       CASE WHEN c.cupom THEN 0 ELSE s.registro_75 END AS registro_75,
       s.registro_76, s.registro_77, s.registro_85, s.registro_86, s.registro_88, s.registro_88st,
       s.tipo_registro_54, s.tipo_registro_75, s.tipo_registro_76, s.tipo_registro_77, s.tipo_registro_88,
       CAST(0 AS integer) AS registro_88_grf, s.operacao_categoria, s.nota_complemento, s.id_propriedade_rural,
       CAST(COALESCE(s.codigo_produto, 'M' || CAST(s.codigo_material AS varchar)) AS varchar) AS codigo_item
  FROM korva_fis.v_nota_saida_icms s
 CROSS JOIN LATERAL (SELECT COALESCE(s.modelo IN ('2D', '59'), false) AS cupom) c
UNION ALL
SELECT 'E', 'ENTRADA', e.data_saida_entrada,
       e.codigo_empresa, e.id_nota_fiscal, e.id_item_nota, e.sequencial_nota, e.emitente, e.situacao_nfe, e.modelo,
       e.especie, e.serie, e.documento, e.data_emissao, e.cfop, e.categoria, e.uf, e.uf_empresa, e.cnpj_empresa,
       e.inscricao_empresa, e.tipo_pessoa_empresa, e.cpf_cnpj, e.rg_inscricao, e.tipo_entidade, e.numero_item,
       e.codigo_produto, e.codigo_material, e.descricao, e.ncm, e.unidade_medida, e.quantidade, e.valor_unitario,
       e.total_item, e.valor_total, e.valor_contabil, e.valor_desconto, e.valor_frete, e.despesas_acessorias,
       e.cst_icms, e.base_calculo_icms, e.aliquota_icms, e.valor_icms, e.valor_icms_isentas, e.valor_icms_outras,
       e.aliquota_reducao_icms, e.base_calculo_icms_st, e.valor_icms_st, e.aliquota_ipi, e.vlr_ipi_item,
       e.valor_ipi_isentas, e.valor_ipi_outras, e.incide_ipi, e.isenta_valor_contabil, e.registro_50,
       e.registro_51, e.registro_53, e.registro_54, NULL, e.registro_70, NULL, e.registro_75,
       e.registro_76, e.registro_77, NULL, NULL, e.registro_88, e.registro_88st,
       e.tipo_registro_54, e.tipo_registro_75, e.tipo_registro_76, e.tipo_registro_77, e.tipo_registro_88,
       e.registro_88_grf, NULL, NULL, e.id_propriedade_rural,
       CAST(COALESCE(e.codigo_produto, 'M' || CAST(e.codigo_material AS varchar)) AS varchar)
  FROM korva_fis.v_nota_entrada_icms e;

-- The documents of a Sintegra run: the company's group, the period (exits by emission, entries by entry
-- date), the directions the run takes (p_saida, p_entrada 'S'), the partner's state when p_uf is given, and
-- with p_somente_grf 1 only the entries flagged for the GRF records.
CREATE OR REPLACE FUNCTION korva_fis.sintegra_documentos(p_codigo_empresa numeric, p_data_inicial date,
                                                         p_data_final date, p_saida text, p_entrada text,
                                                         p_uf text, p_somente_grf integer)
    RETURNS SETOF korva_fis.v_sintegra_documento
    LANGUAGE sql STABLE
AS $$
    SELECT v.*
      FROM korva_fis.v_sintegra_documento v
     WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa))
       AND v.data_sintegra BETWEEN p_data_inicial AND p_data_final
       AND (NULLIF(trim(p_uf), '') IS NULL OR v.uf = upper(trim(p_uf)))
       AND ((v.direcao = 'S' AND p_saida = 'S')
            OR (v.direcao = 'E' AND p_entrada = 'S' AND (COALESCE(p_somente_grf, 0) = 0 OR v.registro_88_grf = 1)))
$$;
