-- What the DIME of Santa Catarina reads beyond the books: the tax lines of entry notes, the returns
-- of purchases (items of returned entry notes under the exit note that returns them), the point-of-sale
-- sales behind an exit note and the cooperative's rural properties; and the field rules its record
-- queries share.

-- The tax lines of exit notes (KORVA_FIS.TRIBUTACAO_SAIDA) are created with the EFD's block C tables.

-- Tax lines of an entry note. CODIGO_TIPO_IMPOSTO: 1 ICMS, 2 IPI, 3 PIS, 4 COFINS, 5 IRRF, 6 social
-- security, 11 ISSQN; CODIGO_TIPO_TRIBUTACAO 1/2/3 give CST 000/040/090, 4 marks the ICMS-ST base.
CREATE TABLE korva_mat.tributacao_entrada (
    sequencial_nota_entrada   numeric NOT NULL REFERENCES korva_mat.nota_entrada ON DELETE CASCADE,
    codigo_tipo_imposto       integer NOT NULL,
    codigo_tipo_tributacao    integer NOT NULL,
    codigo_natureza_operacao  varchar(7),
    aliquota                  numeric(7, 4),
    aliquota_icms_corresp     numeric(7, 4),
    base_calculo              numeric(15, 2),
    imposto_creditado         numeric(15, 2),
    imposto_debitado          numeric(15, 2)
);
CREATE INDEX ON korva_mat.tributacao_entrada (sequencial_nota_entrada);

-- A return of purchases: the exit note (SEQUENCIAL_NOTA_SAIDA) that sends goods back to the supplier
-- (CODIGO_FORNECEDOR); the entry notes it returns (ENTRADA_NOTA_DEVOLUCAO) and the items returned of each
-- (ITEM_NOTA_DEVOLUCAO, with the return's own values).
CREATE SEQUENCE korva_mat.sq_nota_devolucao;
CREATE TABLE korva_mat.nota_devolucao (
    id_nota_devolucao      numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_nota_devolucao'),
    sequencial_nota_saida  numeric NOT NULL REFERENCES korva_mat.nota_saida ON DELETE CASCADE,
    codigo_fornecedor      numeric NOT NULL REFERENCES korva_mat.fornecedor
);
CREATE INDEX ON korva_mat.nota_devolucao (sequencial_nota_saida);

CREATE SEQUENCE korva_mat.sq_entrada_nota_devolucao;
CREATE TABLE korva_mat.entrada_nota_devolucao (
    id_entrada_nota_devolucao  numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_entrada_nota_devolucao'),
    id_nota_devolucao          numeric NOT NULL REFERENCES korva_mat.nota_devolucao ON DELETE CASCADE,
    sequencial_nota_entrada    numeric REFERENCES korva_mat.nota_entrada ON DELETE SET NULL
);
CREATE INDEX ON korva_mat.entrada_nota_devolucao (id_nota_devolucao);

CREATE SEQUENCE korva_mat.sq_item_nota_devolucao;
CREATE TABLE korva_mat.item_nota_devolucao (
    id_item_nota_devolucao     numeric PRIMARY KEY DEFAULT nextval('korva_mat.sq_item_nota_devolucao'),
    id_entrada_nota_devolucao  numeric NOT NULL REFERENCES korva_mat.entrada_nota_devolucao ON DELETE CASCADE,
    codigo_material            numeric NOT NULL REFERENCES korva_mat.material,
    quantidade                 numeric(15, 4),
    valor_unitario             numeric(17, 6),
    valor_ipi_nfe              numeric(15, 2),
    base_calculo_icms          numeric(15, 2),
    aliquota_icms_nfe          numeric(7, 4),
    valor_icms_nfe             numeric(15, 2),
    base_calculo_icms_st       numeric(15, 2)
);
CREATE INDEX ON korva_mat.item_nota_devolucao (id_entrada_nota_devolucao);

-- The cooperative's rural properties (not the livestock suppliers' KORVA_PEC.PROPRIEDADE_RURAL): an exit
-- note or a point-of-sale sale delivered to one takes the state of its city.
CREATE SEQUENCE korva_coop.sq_propriedade_rural;
CREATE TABLE korva_coop.propriedade_rural (
    id_propriedade_rural  numeric PRIMARY KEY DEFAULT nextval('korva_coop.sq_propriedade_rural'),
    id_entidade           numeric REFERENCES korva_ven.entidade,
    descricao             varchar(100),
    id_cidade             numeric REFERENCES korva_fin.cidade
);

-- Point-of-sale sales and the exit notes issued for them.
CREATE SEQUENCE korva_fin.sq_venda_pdv;
CREATE TABLE korva_fin.venda_pdv (
    id_venda_pdv          numeric PRIMARY KEY DEFAULT nextval('korva_fin.sq_venda_pdv'),
    codigo_empresa        numeric NOT NULL REFERENCES korva_fis.empresa ON DELETE CASCADE,
    data_venda            date,
    id_propriedade_rural  numeric REFERENCES korva_coop.propriedade_rural
);

CREATE TABLE korva_fin.venda_pdv_nota (
    id_venda_pdv           numeric NOT NULL REFERENCES korva_fin.venda_pdv ON DELETE CASCADE,
    sequencial_nota_saida  numeric NOT NULL REFERENCES korva_mat.nota_saida ON DELETE CASCADE,
    PRIMARY KEY (id_venda_pdv, sequencial_nota_saida)
);
CREATE INDEX ON korva_fin.venda_pdv_nota (sequencial_nota_saida);

-- A DIME amount: the value in cents (rounded), 17 digits zero-filled; null gives 17 zeros. A negative
-- amount is written "-" and 17 digits (18 characters): the file writer refuses it where a record would
-- shift, and the item records' positive rule leaves it out. A value of 10^15 or more raises an error.
CREATE OR REPLACE FUNCTION korva.dime_valor(p_valor numeric) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT COALESCE(korva.fmt_implicito(p_valor, 15, 2), repeat('0', 17)) $$;

-- An item column of the DIME item records: the three-digit item code and the amount.
CREATE OR REPLACE FUNCTION korva.dime_item(p_item text, p_valor numeric) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT p_item || korva.dime_valor(p_valor) $$;

-- The book rule of entries: an entry's base and ICMS count when its origin is given and is not a producer's
-- ('FE'), or when it is a producer's and either the company prints the tax in its books (no livestock
-- parameters count as printing) or the entry's category prints returns.
CREATE OR REPLACE FUNCTION korva.dime_conta_livro(p_origem text, p_imprime_imposto_livros integer,
                                                  p_imprime_nota_devolucao integer) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT COALESCE(p_origem <> 'FE'
                    OR (p_origem = 'FE'
                        AND (COALESCE(p_imprime_imposto_livros, 1) <> 0 OR p_imprime_nota_devolucao = 1)),
                    false)
$$;
