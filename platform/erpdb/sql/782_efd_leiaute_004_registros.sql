-- What the records of EFD layout 004 read from the base tables besides the newer layouts' objects: the
-- note-level ICMS of an entry or exit note, the accounting value of an exit note's CFOP and rate, and the
-- demo's data of 2009 to 2011 (consumer sale notes of model 02 and the ST rows per state of the period).

-- The ICMS of an entry note (KORVA_MAT.NOTA_ENTRADA) from its ICMS tax rows: base and tax summed over the
-- taxed rows, the rate the highest of them; null for a note without such rows.
CREATE SCHEMA IF NOT EXISTS pkg_nota_saida;

CREATE OR REPLACE FUNCTION korva_mat.f_base_icms(p_nota numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT sum(t.base_calculo) FROM korva_mat.tributacao_entrada t
     WHERE t.sequencial_nota_entrada = p_nota AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION korva_mat.f_valor_icms(p_nota numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT sum(t.imposto_creditado) FROM korva_mat.tributacao_entrada t
     WHERE t.sequencial_nota_entrada = p_nota AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION korva_mat.f_aliquota_icms(p_nota numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT max(t.aliquota) FROM korva_mat.tributacao_entrada t
     WHERE t.sequencial_nota_entrada = p_nota AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1
$$;

-- The same of an exit note (KORVA_MAT.NOTA_SAIDA) from KORVA_FIS.TRIBUTACAO_SAIDA.
CREATE OR REPLACE FUNCTION korva_fis.base_icms(p_nota numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT sum(t.base_calculo) FROM korva_fis.tributacao_saida t
     WHERE t.sequencial_nota_saida = p_nota AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION korva_fis.valor_icms(p_nota numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT sum(t.imposto_debitado) FROM korva_fis.tributacao_saida t
     WHERE t.sequencial_nota_saida = p_nota AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1
$$;

CREATE OR REPLACE FUNCTION korva_fis.aliquota_icms(p_nota numeric) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT max(t.aliquota) FROM korva_fis.tributacao_saida t
     WHERE t.sequencial_nota_saida = p_nota AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1
$$;

-- The accounting value of an exit note's items of one CFOP and ICMS rate (the items' totals with their IPI,
-- ST, freight, insurance and other expenses, less their discounts), when the note is the company's and was
-- issued within the dates; 0 otherwise.
CREATE OR REPLACE FUNCTION pkg_nota_saida.valor_contabil_cfop_aliquota(p_data_inicial date, p_data_final date,
                                                                       p_empresa numeric, p_cfop numeric,
                                                                       p_nota numeric, p_aliquota numeric)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(sum(COALESCE(i.total_item, 0) + COALESCE(i.valor_ipi_item, 0) + COALESCE(i.valor_icms_st, 0)
                        + COALESCE(i.valor_frete, 0) + COALESCE(i.valor_seguro, 0)
                        + COALESCE(i.despesas_acessorias, 0) - COALESCE(i.valor_desconto, 0)), 0)
      FROM korva_mat.nota_saida n
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
     WHERE n.sequencial_nota_saida = p_nota
       AND n.codigo_empresa = p_empresa
       AND n.data_emissao BETWEEN p_data_inicial AND p_data_final
       AND CAST(i.cfop AS numeric) = trunc(p_cfop)
       AND trunc(COALESCE(i.aliquota_icms, 0), 2) = trunc(COALESCE(p_aliquota, 0), 2)
$$;

-- The item code of an invoice item as the base-table records of layouts 002 to 004 write it (rule A): by the
-- material type of the product's material, else of the item's own material: a material or service ('M', 'S')
-- keeps an item code that begins with 'M' and is otherwise 'M' and the material code; a product ('P') is the
-- item's product code; anything else the product's code, else the item's code, '-' and the item's identifier.
CREATE OR REPLACE FUNCTION korva_fis.efd_codigo_item_regra_a(p_codigo_produto varchar, p_codigo_material numeric,
                                                            p_id_item_nota numeric) RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S') AND p_codigo_produto LIKE 'M%'
                THEN p_codigo_produto
                WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S')
                THEN 'M' || CAST(COALESCE(m.codigo_material, mat.codigo_material) AS varchar)
                WHEN COALESCE(m.tipo_material, mat.tipo_material) = 'P' THEN p_codigo_produto
                ELSE COALESCE(pr.codigo_produto, concat(p_codigo_produto, '-', CAST(p_id_item_nota AS varchar))) END
      FROM (SELECT 1) x
      LEFT JOIN korva_ven.produto pr ON pr.codigo_produto = p_codigo_produto
      LEFT JOIN korva_mat.material m ON m.codigo_material = pr.codigo_material
      LEFT JOIN korva_mat.material mat ON mat.codigo_material = p_codigo_material
$$;

-- The demo's consumer sale notes of model 02 and the ST rows of 2009 to 2011, the years of layouts 002 to
-- 004 (the newer years' data stay as they are). Every year, the consumer-note flags of the exit categories:
-- only the model 02 categories feed C300 to C390.
CREATE OR REPLACE FUNCTION korva_demo.gera_efd_leiaute_004() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
BEGIN
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao)
    VALUES (854, 'Venda a consumidor em nota fiscal de venda a consumidor', 3, 'VEN', NULL),
           (855, 'Venda a consumidor identificado em nota fiscal de venda a consumidor', 3, 'VEN', NULL)
    ON CONFLICT (sequencial_categoria_pedido) DO NOTHING;
    UPDATE korva_ven.categoria_pedido c
       SET efd_registroc100 = CASE WHEN c.sequencial_categoria_pedido IN (854, 855) THEN 0 ELSE c.efd_registroc100 END,
           efd_registroc300 = CASE WHEN c.sequencial_categoria_pedido = 854 THEN 1 ELSE 0 END,
           efd_registroc310 = CASE WHEN c.sequencial_categoria_pedido = 854 THEN 1 ELSE 0 END,
           efd_registroc320 = CASE WHEN c.sequencial_categoria_pedido = 854 THEN 1 ELSE 0 END,
           efd_registroc321 = CASE WHEN c.sequencial_categoria_pedido = 854 THEN 1 ELSE 0 END,
           efd_registroc350 = CASE WHEN c.sequencial_categoria_pedido = 855 THEN 1 ELSE 0 END,
           efd_registroc370 = CASE WHEN c.sequencial_categoria_pedido = 855 THEN 1 ELSE 0 END,
           efd_registroc390 = CASE WHEN c.sequencial_categoria_pedido = 855 THEN 1 ELSE 0 END,
           efd_registroc400 = CASE WHEN c.sequencial_categoria_pedido IN (854, 855) THEN 0 ELSE c.efd_registroc400 END;
    IF korva_demo.ano() NOT BETWEEN 2009 AND 2011 THEN
        RETURN;
    END IF;

    -- January's consumer notes of company 1: series D1 and D2 on the 10th (D1 with a cancelled note inside its
    -- range), D1 again on the 11th, and two notes to identified consumers (one with a complementary text).
    SELECT u.nota, u.item INTO v_nota, v_item FROM korva_demo.ultimo_documento() u;
    INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, situacao,
                                       serie, numero_documento, data_emissao, data_saida_entrada, valor_total,
                                       valor_pis, valor_cofins, valor_desconto, cnpj_cpf_dest, inf_complementares, origem)
    SELECT v_nota + x.n, 1, 1, x.categoria, 0, x.situacao, x.serie, x.numero, korva_demo.data(1, x.dia),
           korva_demo.data(1, x.dia), x.total, x.pis, x.cofins, 0, x.cpf, x.texto, 'V'
      FROM (VALUES (1, 854, 'A', 'D1', 101, 10, 118.00, 1.95, 8.97, NULL, NULL),
                   (2, 854, 'C', 'D1', 102, 10, 40.00, NULL, NULL, NULL, NULL),
                   (3, 854, 'A', 'D1', 103, 10, 59.00, 0.97, 4.48, NULL, NULL),
                   (4, 854, 'A', 'D2', 201, 10, 75.00, 1.24, 5.70, NULL, NULL),
                   (5, 854, 'A', 'D1', 104, 11, 36.00, NULL, NULL, NULL, NULL),
                   (6, 855, 'A', 'D3', 301, 12, 90.00, 1.49, 6.84, '28461573900', 'Entrega no balcão'),
                   (7, 855, 'A', 'D3', 302, 13, 45.00, NULL, NULL, '28461573900', NULL))
           AS x (n, categoria, situacao, serie, numero, dia, total, pis, cofins, cpf, texto);
    INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material,
                                     descricao, ncm, quantidade, unidade_medida, valor_unitario, total_item,
                                     valor_desconto, cfop, cst_icms, aliquota_icms, aliquota_reducao,
                                     base_calculo_icms, valor_icms, valor_pis, valor_cofins, valor_ipi)
    SELECT v_item + x.i, v_nota + x.n, x.numero_item, x.produto, x.material, x.descricao, x.ncm, x.quantidade,
           x.unidade, x.total / x.quantidade, x.total, 0, x.cfop, x.cst, x.aliquota, x.reducao, x.base, x.icms,
           x.pis, x.cofins, 0
      FROM (VALUES (1, 1, 1, 'P012', 12, 'Chocolate ao leite 90 g', '18063210', 10, 'CX', 100.00, '5102', '000', 18, NULL, 100.00, 18.00, 1.65, 7.60),
                   (2, 1, 2, 'P013', 13, 'Macarrão espaguete 500 g', '19021900', 6, 'FD', 18.00, '5102', '020', 7, 33.33, 12.00, 0.84, 0.30, 1.37),
                   (3, 2, 1, 'P012', 12, 'Chocolate ao leite 90 g', '18063210', 4, 'CX', 40.00, '5102', '000', 18, NULL, 40.00, 7.20, NULL, NULL),
                   (4, 3, 1, 'P012', 12, 'Chocolate ao leite 90 g', '18063210', 5, 'CX', 50.00, '5102', '000', 18, NULL, 50.00, 9.00, 0.83, 3.80),
                   (5, 3, 2, 'P013', 13, 'Macarrão espaguete 500 g', '19021900', 3, 'FD', 9.00, '5102', '020', 7, 33.33, 6.00, 0.42, 0.14, 0.68),
                   (6, 4, 1, 'P009', 9, 'Biscoito recheado de chocolate 130 g', '19053100', 5, 'CX', 75.00, '5102', '000', 18, NULL, 75.00, 13.50, 1.24, 5.70),
                   (7, 5, 1, 'P013', 13, 'Macarrão espaguete 500 g', '19021900', 12, 'FD', 36.00, '5102', '020', 7, 33.33, 24.00, 1.68, NULL, NULL),
                   (8, 6, 1, 'P012', 12, 'Chocolate ao leite 90 g', '18063210', 9, 'CX', 90.00, '5102', '000', 18, NULL, 90.00, 16.20, 1.49, 6.84),
                   (9, 7, 1, 'P009', 9, 'Biscoito recheado de chocolate 130 g', '19053100', 3, 'CX', 45.00, '5102', '000', 12, NULL, 45.00, 5.40, NULL, NULL))
           AS x (i, n, numero_item, produto, material, descricao, ncm, quantidade, unidade, total, cfop, cst, aliquota,
                 reducao, base, icms, pis, cofins);
    -- Their exit notes in the books, as every invoice of the demo has one (the assessment counts their ICMS).
    INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_categoria_pedido, nota_saida,
                                      serie, situacao, data_emissao, data_saida, valor_total, desconto_valor,
                                      id_nota_fiscal, total_produtos, origem)
    SELECT nf.id_nota_fiscal, nf.codigo_empresa, nf.categoria, nf.numero_documento, nf.serie,
           CASE WHEN nf.situacao = 'C' THEN 'C' ELSE 'N' END, nf.data_emissao, nf.data_saida_entrada,
           nf.valor_total, 0, nf.id_nota_fiscal, nf.valor_total, 'P'
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.id_nota_fiscal > v_nota AND nf.categoria IN (854, 855);

    -- The ST rows of the period per state (TIPO 'S'): one for each company, month and state of the notes in
    -- force with ST (entries by the later of entry and issue date), with the ST withheld on the exits to that state as the amount
    -- to pay; the assessment leaves these rows alone.
    INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, ano, mes,
                                         uf, valor_saida, valor_entrada, total_debito, total_credito, saldo_devedor,
                                         deducao, imposto_recolher, saldo_credor_transportar,
                                         saldo_credor_periodo_anterior, estorno_credito, estorno_debito)
    SELECT 900000 + row_number() OVER (ORDER BY s.codigo_empresa, s.data_inicial, s.uf), s.codigo_empresa, 'S',
           s.data_inicial, s.data_final, s.ano, s.mes, s.uf, s.st, 0, s.st, 0, s.st, 0, s.st, 0, 0, 0, 0
      FROM (SELECT m.codigo_empresa, m.data_inicial, CAST(m.data_inicial + INTERVAL '1 month - 1 day' AS date) AS data_final,
                   CAST(extract(year FROM m.data_inicial) AS integer) AS ano,
                   CAST(extract(month FROM m.data_inicial) AS integer) AS mes, m.uf, sum(m.st) AS st
              FROM (SELECT n.codigo_empresa, n.uf_dest AS uf,
                           CAST(date_trunc('month', CASE WHEN n.tipo_documento = 0
                                                         THEN GREATEST(n.data_saida_entrada, n.data_emissao)
                                                         ELSE n.data_emissao END) AS date) AS data_inicial,
                           CASE WHEN n.tipo_documento = 1 THEN i.valor_icms_st ELSE 0 END AS st
                      FROM korva_nfe.nota_fiscal n
                      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
                     WHERE n.codigo_empresa IN (1, 2)
                       AND n.situacao <> 'C'
                       AND i.valor_icms_st > 0
                       AND n.uf_dest IS NOT NULL) m
             WHERE m.data_inicial IS NOT NULL
             GROUP BY m.codigo_empresa, m.data_inicial, m.uf) s;
    -- An adjustment of January's first ST row: a debit of its own (E220), which its balance and amount to pay
    -- count.
    INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor)
    SELECT 900001, a.id_apuracao_icms, h.id_historico_icms, 12.34
      FROM korva_fis.apuracao_icms a
      JOIN LATERAL (SELECT id_historico_icms FROM korva_fis.historico_icms
                     WHERE tipo = 'D' AND estorno = 0 ORDER BY id_historico_icms LIMIT 1) h ON true
     WHERE a.tipo = 'S' AND a.codigo_empresa = 1 AND a.mes = 1
     ORDER BY a.uf
     LIMIT 1;
    UPDATE korva_fis.apuracao_icms a
       SET saldo_devedor = a.saldo_devedor + i.valor, imposto_recolher = a.imposto_recolher + i.valor
      FROM korva_fis.apuracao_icms_item i
     WHERE i.id_apuracao_icms_item = 900001 AND a.id_apuracao_icms = i.id_apuracao_icms;
END
$$;
