-- Nova GIA: the reimbursement rows of the assessment adjustments (GIA Q25 to Q28), the livestock freight
-- bills, the product rows of export containers, the currencies, and the field formats of the record file.

-- Reimbursement rows of an adjustment item: TIPO_TABELA 'Q25' to 'Q28'; Q25 to Q27 name a state
-- registration and an invoice number, Q28 an authorisation code.
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_ressarcimento;
CREATE TABLE IF NOT EXISTS korva_fis.ressarcimento (
    id_ressarcimento       numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_ressarcimento'),
    id_apuracao_icms_item  numeric NOT NULL REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
    tipo_tabela            varchar(3) NOT NULL CHECK (tipo_tabela IN ('Q25', 'Q26', 'Q27', 'Q28')),
    ie                     varchar(20),
    nota_fiscal            varchar(6),
    data_inicial           date,
    data_final             date,
    valor                  numeric(15, 2),
    codigo_autorizacao     varchar(30)
);
CREATE INDEX IF NOT EXISTS ressarcimento_item_idx ON korva_fis.ressarcimento (id_apuracao_icms_item);

-- Freight bills of livestock transport: SEQUENCIAL_NOTA_SAIDA_FRETE is the freight note (the exit invoice
-- that bills the freight), SEQUENCIAL_NOTA_SAIDA the transported sales note; a bill without freight note
-- names its own number in NUMERO_CTRC.
CREATE SEQUENCE korva_pec.sq_frete_ctrc;
CREATE TABLE korva_pec.frete_ctrc (
    id_frete_ctrc                numeric PRIMARY KEY DEFAULT nextval('korva_pec.sq_frete_ctrc'),
    sequencial_nota_saida_frete  numeric REFERENCES korva_mat.nota_saida,
    sequencial_nota_saida        numeric REFERENCES korva_mat.nota_saida,
    codigo_empresa               numeric NOT NULL REFERENCES korva_fis.empresa,
    serie                        varchar(5),
    numero_ctrc                  numeric,
    data_emissao                 date NOT NULL,
    chave_acesso                 varchar(44),
    placa                        varchar(8),
    uf_placa                     varchar(2),
    id_cidade_coleta             numeric REFERENCES korva_fin.cidade,
    id_cidade_entrega            numeric REFERENCES korva_fin.cidade,
    quempaga                     varchar(1),
    valor_total                  numeric(15, 2),
    valor_sec_cat                numeric(15, 2),
    valor_despesas               numeric(15, 2),
    valor_pedagio                numeric(15, 2),
    valor_outros                 numeric(15, 2),
    id_entidade_remetente        numeric REFERENCES korva_ven.entidade,
    id_entidade_destinatario     numeric REFERENCES korva_ven.entidade
);
CREATE INDEX ON korva_pec.frete_ctrc (sequencial_nota_saida_frete);
CREATE INDEX ON korva_pec.frete_ctrc (codigo_empresa, data_emissao);

-- Product rows of an export container: the order each product comes from (when it is not the container's)
-- and the product's own export registration.
CREATE SEQUENCE korva_ven.sq_container_produto;
CREATE TABLE korva_ven.container_produto (
    id_container_produto  numeric PRIMARY KEY DEFAULT nextval('korva_ven.sq_container_produto'),
    id_container          numeric NOT NULL REFERENCES korva_ven.container ON DELETE CASCADE,
    sequencial_pedido     numeric REFERENCES korva_ven.pedido,
    numero_re             varchar(20)
);
CREATE INDEX ON korva_ven.container_produto (id_container);

-- Currencies and indexes; a sales order's CODIGO_MOEDA names one.
CREATE TABLE korva_fin.indice (
    codigo_indice  varchar(5) PRIMARY KEY,
    descricao      varchar(60) NOT NULL
);
INSERT INTO korva_fin.indice (codigo_indice, descricao)
VALUES ('BRL', 'Real'), ('USD', 'Dólar norte-americano'), ('EUR', 'Euro');

-- The GIA amount: cents as fifteen digits with leading zeros ('999999999999.99' without its point); null
-- gives fifteen zeros. A negative amount keeps its minus (sixteen characters, refused by the file writer,
-- which names record, key and field); a sum of 10^12 or more does not fit the mask and stops the query
-- naming the record and the field.
CREATE OR REPLACE FUNCTION korva.gia_valor(p_valor numeric, p_registro text, p_campo text) RETURNS varchar
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
BEGIN
    IF p_valor IS NULL THEN
        RETURN repeat('0', 15);
    END IF;
    IF abs(round(p_valor, 2)) >= 1000000000000 THEN
        RAISE EXCEPTION 'Registro %, campo %: o valor % não cabe no campo (até 999999999999,99).',
            p_registro, p_campo, p_valor;
    END IF;
    RETURN to_char(round(p_valor * 100), 'FM000000000000000');
END
$$;

-- The GIA subitem code of an assessment history: the code (a number whose decimals are the subitem), a whole
-- number as it is, else truncated to two decimals and written with both (2.2 is the subitem 2.20), without
-- its decimal separator, as five digits with leading zeros (2.18 gives '00218', 2.2 '00220'); null counts
-- as 0.
CREATE OR REPLACE FUNCTION korva.gia_codigo_subitem(p_codigo numeric) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT lpad(CASE WHEN trunc(v) = v THEN CAST(trunc(v) AS text)
                     ELSE replace(to_char(trunc(v, 2), 'FM9999990.00'), '.', '') END, 5, '0')
      FROM (SELECT COALESCE(p_codigo, 0) AS v) s
$$;
