-- The demo's data for block C of the EFD ICMS/IPI file, every month of the São Paulo pair, called from
-- korva_demo.gera() after the documents: observations of their own on one document in four, book
-- observations of the entries with a rate differential (two on the first of each month) and of the
-- presumed-credit documents, a return that gives back an entry, items with FCP, withholdings on an exit,
-- and per month one sale on a model 01 invoice (titles with instalments, volumes with a carrier and with the
-- customer's own vehicle, a delivery place) and one import entry on a model 01 invoice with PIS and COFINS;
-- a fiscal printer with two Z reductions on the 10th of each month sharing the day's coupons by COO (one
-- cancelled, one sale linked to the printer, the others reaching it by their series); an electricity bill
-- received on the 8th; three SAT coupons on the 15th (one cancelled, one with a book observation); cattle
-- received by the month's third purchase from a rural producer (two producer notes) and a livestock
-- settlement that gathers that purchase with its complement, the month's fourth purchase; the import entry's
-- title paid by a supplier advance; ISSQN on a sale of three items or more; a sale's NF-e naming a SAT coupon;
-- a volume of the model 01 sale carried by a truck of no registered entity.

CREATE SCHEMA IF NOT EXISTS korva_demo;

-- Removes what the function below adds beside the documents (korva_demo.limpa() calls it first).
CREATE OR REPLACE FUNCTION korva_demo.limpa_efd_bloco_c() RETURNS void
    LANGUAGE sql
AS $$
    UPDATE korva_mat.nota_saida SET sequencial_pedido = NULL
     WHERE sequencial_pedido IN (SELECT sequencial_pedido FROM korva_ven.pedido
                                  WHERE sequencial_local_entrega IN (SELECT sequencial_local_entrega
                                                                       FROM korva_ven.local_entrega));
    DELETE FROM korva_ven.pedido
     WHERE sequencial_local_entrega IN (SELECT sequencial_local_entrega FROM korva_ven.local_entrega);
    DELETE FROM korva_ven.local_entrega;
    DELETE FROM korva_fis.reducao_z WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_fis.tipo_totalizador_ecf WHERE id_tipo_totalizador_ecf IN (901, 902);
    DELETE FROM korva_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 851 AND 853;
    DELETE FROM korva_pec.acerto WHERE id_acerto BETWEEN 851 AND 853;
$$;

-- The book observation of the rate differential of each entry in force with DIFAL items ("Dif. Aliquota no vr
-- de R$ ..."), under which C197 declares the DIFAL; of the entries without one, so that the months made later
-- (July) get theirs too; for those, with identifiers after every observation the demo already holds. The
-- entries of the companies p_empresas (the São Paulo pair unless given).
DROP FUNCTION IF EXISTS korva_demo.gera_observacoes_difal(boolean);
CREATE OR REPLACE FUNCTION korva_demo.gera_observacoes_difal(p_apos_as_demais boolean DEFAULT false,
                                                             p_empresas numeric[] DEFAULT ARRAY[1, 2])
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_apos_as_demais THEN
        PERFORM setval('korva_fis.sq_observacao_livro',
                       CAST((SELECT COALESCE(max(id_observacao_livro), 0) + 1 FROM korva_fis.observacao_livro) AS bigint), false);
    END IF;
    INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, descricao)
    SELECT d.id_nota_fiscal, concat('Dif. Aliquota no vr de R$ ', replace(CAST(d.difal AS varchar), '.', ','))
      FROM (SELECT it.id_nota_fiscal, sum(it.valor_icms_diferencial) AS difal
              FROM korva_nfe.item_nota it
              JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
             WHERE nf.codigo_empresa = ANY (p_empresas) AND nf.tipo_documento = 0 AND nf.situacao = 'A'
               AND it.valor_icms_diferencial > 0
               AND NOT EXISTS (SELECT 1 FROM korva_fis.observacao_livro o
                                WHERE o.id_nota_fiscal = nf.id_nota_fiscal AND o.descricao LIKE 'Dif. Aliquota%')
             GROUP BY it.id_nota_fiscal) d
     ORDER BY d.id_nota_fiscal;
END
$$;

-- The documents' observations of their own on one document in four of the months p_meses (every month when
-- Null).
CREATE OR REPLACE FUNCTION korva_demo.gera_observacoes_proprias(p_meses integer[]) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    -- Observations of their own (the line break inside is written as a blank).
    UPDATE korva_nfe.nota_fiscal
       SET inf_complementares = concat('Pedido ', numero_documento, E'\r\n', 'Entrega em horário comercial')
     WHERE codigo_empresa IN (1, 2) AND id_nota_fiscal % 4 = 0 AND situacao <> 'C'
       AND (p_meses IS NULL OR CAST(extract(month FROM data_emissao) AS integer) = ANY (p_meses));
END
$$;

-- The return of each of the months p_meses (every month when Null).
CREATE OR REPLACE FUNCTION korva_demo.gera_devolucoes(p_meses integer[]) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    -- Per month: the first authorised exit with an observation of its own gives back the month's first entry.
    INSERT INTO korva_nfe.nota_fiscal_devolucao (id_nota_fiscal, id_nota_fiscal_devolvida)
    SELECT s.id_nota_fiscal, e.id_nota_fiscal
      FROM (SELECT DISTINCT ON (date_trunc('month', data_emissao)) id_nota_fiscal, data_emissao
              FROM korva_nfe.nota_fiscal
             WHERE codigo_empresa = 1 AND tipo_documento = 1 AND situacao = 'A' AND inf_complementares IS NOT NULL
               AND (p_meses IS NULL OR CAST(extract(month FROM data_emissao) AS integer) = ANY (p_meses))
             ORDER BY date_trunc('month', data_emissao), id_nota_fiscal) s
      JOIN LATERAL (SELECT id_nota_fiscal FROM korva_nfe.nota_fiscal
                     WHERE codigo_empresa = 1 AND tipo_documento = 0 AND situacao = 'A'
                       AND date_trunc('month', data_emissao) = date_trunc('month', s.data_emissao)
                     ORDER BY id_nota_fiscal LIMIT 1) e ON true;
END
$$;

-- The fiscal printer's coupons and its two Z reductions on the 10th of each of the months p_meses.
CREATE OR REPLACE FUNCTION korva_demo.gera_cupons_ecf(p_meses integer[]) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
BEGIN
    -- The fiscal printer, its totalizers and the coupons of the 10th: numbers 1, 2 (cancelled) and 4 before
    -- the first reduction's COO 3... COO 5 ends the first reduction, 8 the second one.
    INSERT INTO korva_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, registro_efd)
    VALUES (4, '2D', 'Cupom Fiscal emitido por ECF', 0, 'C400') ON CONFLICT DO NOTHING;
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao)
    VALUES (852, 'Venda a consumidor em cupom fiscal', 4, 'VEN', NULL)
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_fin.pdv (sequencial_pdv, codigo_pdv, serie_nota, modelo, numero_serie, id_modelo_documento_efd)
    VALUES (901, '001', 'ECF', 'ECF-IF MP-4200 TH FI', 'BE091010100011234567', 4)
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_fis.tipo_totalizador_ecf (id_tipo_totalizador_ecf, codigo_totalizador, descricao,
                                                possui_carga_tributaria)
    VALUES (901, '01T1800', 'Tributado ICMS 18%', 1), (902, 'Can-T', 'Cancelamentos de ICMS', 0)
    ON CONFLICT DO NOTHING;
    SELECT nota, item INTO v_nota, v_item FROM korva_demo.ultimo_documento();
    CREATE TEMP TABLE demo_cupom AS
    SELECT v_nota + (x.o - 1) * 5 + c.k AS id_nota_fiscal, v_item + (x.o - 1) * 5 + c.k AS id_item_nota, x.m,
           korva_demo.data(x.m, 10) AS data, 100 * x.m + c.coo AS numero, c.cancelado, c.ligado,
           round(40 + x.m + c.k * 3.5, 2) AS total
      FROM unnest(p_meses) WITH ORDINALITY AS x (m, o)
     CROSS JOIN (VALUES (1, 1, false, false), (2, 2, true, false), (3, 4, false, true), (4, 6, false, false),
                        (5, 7, false, false)) AS c (k, coo, cancelado, ligado);
    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, base_calculo_icms, valor_icms, valor_pis, valor_cofins, total_produtos,
            forma_pagamento, modalidade_frete)
    SELECT c.id_nota_fiscal, 1, 1, 852, 0, NULL, CASE WHEN c.cancelado THEN 'C' ELSE 'A' END, 1, 'ECF', c.numero, k.chave,
           c.data, c.data, 'P', c.total, 0, c.total, round(c.total * 0.18, 2), round(c.total * 0.0165, 2),
           round(c.total * 0.076, 2), c.total, 0, 9
      FROM demo_cupom c
      JOIN korva_fis.empresa e ON e.codigo_empresa = 1
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, c.data, korva.so_numero(e.cgc), '1', c.numero, c.id_nota_fiscal,
                                                '02') k;
    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro, despesas_acessorias,
            cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms, valor_icms_isentas, valor_icms_outras,
            cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins,
            valor_cofins)
    SELECT c.id_item_nota, c.id_nota_fiscal, 1, p.codigo_produto, p.codigo_material, p.descricao, 2.5,
           p.codigo_unidade_medida, round(c.total / 2.5, 6), c.total, 0, 0, 0, 0, '5101', '000', 18, c.total,
           round(c.total * 0.18, 2), 0, 0, '01', c.total, 1.65, round(c.total * 0.0165, 2), '01', c.total, 7.6,
           round(c.total * 0.076, 2)
      FROM demo_cupom c
      JOIN korva_ven.produto p ON p.codigo_produto = 'P009';
    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, sequencial_categoria_pedido, nota_saida, serie, situacao,
            data_emissao, data_saida, valor_total, desconto_valor, id_nota_fiscal, total_produtos, sequencial_pdv,
            origem)
    SELECT id_nota_fiscal, 1, 852, numero, 'ECF', CASE WHEN cancelado THEN 'C' ELSE 'N' END, data, data, total, 0,
           id_nota_fiscal, total, CASE WHEN ligado THEN 901 END, 'P'
      FROM demo_cupom;
    INSERT INTO korva_fis.reducao_z (id_reducao_z, sequencial_pdv, codigo_empresa, data, contador_reinicio,
                                     contador_reducao_z, numero_coo, valor_grande_total, valor_venda_bruta)
    SELECT 9000 + m * 10 + r.n, 901, 1, korva_demo.data(m, 10), 1, 40 + m * 2 + r.n, 100 * m + r.coo,
           100000 + m * 1000 + r.n * 100,
           (SELECT sum(c.total) FROM demo_cupom c
             WHERE c.m = g.m AND c.numero BETWEEN 100 * m + r.coo - 4 AND 100 * m + r.coo)
      FROM unnest(p_meses) AS g (m)
     CROSS JOIN (VALUES (1, 5), (2, 8)) AS r (n, coo);
    INSERT INTO korva_fis.reducao_z_totalizador (id_reducao_z, id_tipo_totalizador_ecf, valor_acumulado)
    SELECT z.id_reducao_z, t.id, CASE t.id WHEN 901 THEN z.valor_venda_bruta ELSE 0 END
      FROM korva_fis.reducao_z z
     CROSS JOIN (VALUES (901), (902)) AS t (id)
     WHERE z.sequencial_pdv = 901
       AND z.data IN (SELECT korva_demo.data(m, 10) FROM unnest(p_meses) m);
    DROP TABLE demo_cupom;
END
$$;

-- The electricity bill of each of the months p_meses.
CREATE OR REPLACE FUNCTION korva_demo.gera_contas_energia(p_meses integer[]) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
BEGIN
    -- The month's electricity bill (model 06) from the first supplier.
    INSERT INTO korva_mat.categoria_nota_entrada
           (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, efd_registroc510)
    VALUES (852, 'Energia elétrica', 6, 0)
    ON CONFLICT DO NOTHING;
    SELECT nota, item INTO v_nota, v_item FROM korva_demo.ultimo_documento();
    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, base_calculo_icms, valor_icms, total_produtos, codigo_tipo_ligacao,
            codigo_grupo_tensao)
    SELECT v_nota + x.o, 1, 0, 852, 1, f.id_entidade, 'A', 1, 'U', 7000 + m, k.chave, korva_demo.data(m, 5),
           korva_demo.data(m, 8), 'DE', 1500 + 10 * m, 0, 1500 + 10 * m, round((1500 + 10 * m) * 0.18, 2),
           1500 + 10 * m, 3, 4
      FROM unnest(p_meses) WITH ORDINALITY AS x (m, o)
      JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = 1
      JOIN korva_ven.entidade en ON en.id_entidade = f.id_entidade
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, korva_demo.data(m, 5), korva.so_numero(en.cpf_cnpj), '1',
                                                7000 + m, v_nota + x.o, '06') k;
    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, descricao, quantidade, unidade_medida, total_item,
            valor_desconto, valor_frete, valor_seguro, despesas_acessorias, cfop, cst_icms, aliquota_icms,
            base_calculo_icms, valor_icms, valor_icms_isentas, valor_icms_outras)
    SELECT v_item + x.o, v_nota + x.o, 1, 'Energia elétrica', 0, 'KWH', 1500 + 10 * m, 0, 0, 0, 0, '1253', '000', 18,
           1500 + 10 * m, round((1500 + 10 * m) * 0.18, 2), 0, 0
      FROM unnest(p_meses) WITH ORDINALITY AS x (m, o);
    INSERT INTO korva_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, sequencial_categoria_entrada, nota_entrada,
            serie, especie, origem, situacao, data_emissao, data_entrada, data_livro, valor_total, descontos,
            tipo_frete, id_nota_fiscal, uf)
    SELECT nf.id_nota_fiscal, 1, 1, 852, nf.numero_documento, nf.serie, 'NFEE', 'DE', 'N', nf.data_emissao,
           nf.data_saida_entrada, nf.data_saida_entrada, nf.valor_total, 0, 9, nf.id_nota_fiscal, 'SP'
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.id_nota_fiscal BETWEEN v_nota + 1 AND v_nota + cardinality(p_meses);
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_bloco_c() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
BEGIN
    INSERT INTO korva_fin.especie_titulo (especie, descricao)
    VALUES ('DUP', 'Duplicata'), ('CHQ', 'Cheque'), ('BOL', 'Boleto bancário')
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao)
    VALUES (851, 'Venda de produção em nota fiscal modelo 1', 1, 'VEN', NULL)
    ON CONFLICT DO NOTHING;
    INSERT INTO korva_mat.categoria_nota_entrada
           (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, importacao)
    VALUES (851, 'Importação de insumos em nota fiscal modelo 1', 1, 1)
    ON CONFLICT DO NOTHING;

    PERFORM korva_demo.gera_observacoes_proprias(NULL);

    -- Book observations: the rate differential of entries for use or consumption (the first of each month
    -- with a second, general observation) and the presumed credit.
    PERFORM korva_demo.gera_observacoes_difal();
    INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, descricao)
    SELECT DISTINCT ON (date_trunc('month', nf.data_emissao)) nf.id_nota_fiscal,
           'Material destinado a uso e consumo do estabelecimento'
      FROM korva_fis.observacao_livro o
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = o.id_nota_fiscal
     WHERE nf.codigo_empresa IN (1, 2)
     ORDER BY date_trunc('month', nf.data_emissao), nf.id_nota_fiscal;
    INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, descricao)
    SELECT DISTINCT it.id_nota_fiscal, 'Crédito presumido sobre a operação'
      FROM korva_nfe.item_nota it
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = it.id_nota_fiscal
      LEFT JOIN korva_mat.item_entrada ie ON ie.id_item_nota = it.id_item_nota
      LEFT JOIN korva_ven.item_saida_produto isp ON isp.id_item_nota = it.id_item_nota
     WHERE nf.codigo_empresa IN (1, 2) AND nf.situacao = 'A'
       AND COALESCE(ie.valor_credito_presumido, isp.valor_credito_presumido, 0) > 0
       AND NOT EXISTS (SELECT 1 FROM korva_fis.observacao_livro o WHERE o.id_nota_fiscal = it.id_nota_fiscal);

    PERFORM korva_demo.gera_devolucoes(NULL);

    -- FCP of the own operation on the taxed items of one exit in six inside the state.
    UPDATE korva_nfe.item_nota it
       SET valor_fcp = round(it.base_calculo_icms * 0.02, 2)
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.id_nota_fiscal = it.id_nota_fiscal AND nf.codigo_empresa IN (1, 2) AND nf.tipo_documento = 1
       AND nf.uf_dest = 'SP' AND nf.id_nota_fiscal % 6 = 1 AND it.cst_icms = '000';

    -- IRRF and social security withheld on the month's second exit.
    INSERT INTO korva_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, aliquota, base_calculo,
                                            imposto_debitado)
    SELECT s.sequencial_nota_saida, t.tipo, t.aliquota, s.valor_total, round(s.valor_total * t.aliquota / 100, 2)
      FROM (SELECT sequencial_nota_saida, valor_total,
                   row_number() OVER (PARTITION BY date_trunc('month', data_emissao) ORDER BY id_nota_fiscal) AS n
              FROM korva_mat.nota_saida WHERE codigo_empresa = 1 AND situacao <> 'C') s
     CROSS JOIN (VALUES (5, 1.5), (6, 11.0)) AS t (tipo, aliquota)
     WHERE s.n = 2;

    -- The month's last authorised sale of company 1 inside its state (not the return) on a model 01 invoice:
    -- two titles of two instalments, volumes with the carrier and with the customer's own vehicle, delivered
    -- elsewhere.
    CREATE TEMP TABLE demo_modelo1 AS
    SELECT s.id_nota_fiscal, s.sequencial_nota_saida, s.codigo_cliente, s.valor_total, s.data_emissao, s.mes
      FROM (SELECT ns.*, date_trunc('month', ns.data_emissao) AS mes,
                   row_number() OVER (PARTITION BY date_trunc('month', ns.data_emissao)
                                      ORDER BY ns.id_nota_fiscal DESC) AS n
              FROM korva_mat.nota_saida ns
              JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal
             WHERE ns.codigo_empresa = 1 AND nf.situacao = 'A' AND nf.uf_dest = 'SP'
               AND ns.sequencial_categoria_pedido IN (1, 2, 3)
               AND NOT EXISTS (SELECT 1 FROM korva_nfe.nota_fiscal_devolucao d WHERE d.id_nota_fiscal = ns.id_nota_fiscal)) s
     WHERE s.n = 1;
    INSERT INTO korva_ven.local_entrega (sequencial_local_entrega, endereco, codigo_municipio)
    SELECT id_nota_fiscal, 'Rua do Depósito, 100', 3509502 FROM demo_modelo1;
    INSERT INTO korva_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_local_entrega)
    SELECT (SELECT COALESCE(max(sequencial_pedido), 0) FROM korva_ven.pedido) + row_number() OVER (ORDER BY id_nota_fiscal),
           1, 'F', id_nota_fiscal
      FROM demo_modelo1;
    UPDATE korva_mat.nota_saida ns
       SET sequencial_categoria_pedido = 851,
           sequencial_pedido = (SELECT p.sequencial_pedido FROM korva_ven.pedido p
                                 WHERE p.sequencial_local_entrega = ns.id_nota_fiscal AND p.codigo_empresa = 1)
     WHERE ns.id_nota_fiscal IN (SELECT id_nota_fiscal FROM demo_modelo1);
    UPDATE korva_nfe.nota_fiscal
       SET categoria = 851,
           inf_complementares = COALESCE(inf_complementares, 'Mercadoria entregue no depósito do cliente')
     WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM demo_modelo1);
    INSERT INTO korva_fin.titulo (chave, tipo, id_nota_fiscal, especie, numero_titulo, valor_titulo)
    SELECT d.id_nota_fiscal * 10 + t.n, 'R', d.id_nota_fiscal, t.especie, concat(d.id_nota_fiscal, '-', t.n),
           CASE t.n WHEN 1 THEN round(d.valor_total / 2, 2) ELSE d.valor_total - round(d.valor_total / 2, 2) END
      FROM demo_modelo1 d
     CROSS JOIN (VALUES (1, 'DUP'), (2, 'BOL')) AS t (n, especie);
    INSERT INTO korva_fin.titulo_parcela (chave_titulo, numero_parcela, data_vencimento, valor_parcela)
    SELECT t.chave, p.n, d.data_emissao + CAST(30 * (2 * (t.chave % 10) + p.n - 2) AS integer),
           CASE p.n WHEN 1 THEN round(t.valor_titulo / 2, 2) ELSE t.valor_titulo - round(t.valor_titulo / 2, 2) END
      FROM korva_fin.titulo t
      JOIN demo_modelo1 d ON d.id_nota_fiscal = t.id_nota_fiscal
     CROSS JOIN generate_series(1, 2) AS p (n);
    INSERT INTO korva_nfe.volume_nota (id_nota_fiscal, sequencia, id_entidade_transportador, quantidade, especie,
                                       peso_bruto, peso_liquido, placa, uf_placa)
    SELECT d.id_nota_fiscal, v.sequencia, CASE v.sequencia WHEN 1 THEN 24 ELSE d.codigo_cliente END, v.quantidade,
           'Caixa', v.peso_bruto, v.peso_liquido, v.placa, 'SP'
      FROM demo_modelo1 d
     CROSS JOIN (VALUES (1, 12.0, 180.5, 172.25, 'ABC1D23'), (2, 3.0, 40.0, 38.0, 'XYZ9K87'))
                AS v (sequencia, quantidade, peso_bruto, peso_liquido, placa);

    -- The month's second authorised entry of company 1 becomes an import on a model 01 invoice.
    CREATE TEMP TABLE demo_importacao AS
    SELECT e.id_nota_fiscal
      FROM (SELECT ne.id_nota_fiscal,
                   row_number() OVER (PARTITION BY date_trunc('month', ne.data_entrada) ORDER BY ne.id_nota_fiscal) AS n
              FROM korva_mat.nota_entrada ne
              JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
             WHERE ne.codigo_empresa = 1 AND nf.situacao = 'A' AND ne.sequencial_categoria_entrada = 1) e
     WHERE e.n = 2;
    UPDATE korva_mat.nota_entrada SET sequencial_categoria_entrada = 851
     WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM demo_importacao);
    UPDATE korva_nfe.nota_fiscal SET categoria = 851
     WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM demo_importacao);
    UPDATE korva_nfe.item_nota
       SET tipo_di = 0, numero_di = concat(to_char(korva_demo.data(1, 1), 'YY'), '/', lpad(CAST(id_nota_fiscal AS varchar), 7, '0'), '-1'),
           cst_pis = '50', base_calculo_pis = total_item, aliquota_pis = 2.1, valor_pis = round(total_item * 0.021, 2),
           cst_cofins = '50', base_calculo_cofins = total_item, aliquota_cofins = 9.65,
           valor_cofins = round(total_item * 0.0965, 2)
     WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM demo_importacao);
    DROP TABLE demo_modelo1;
    DROP TABLE demo_importacao;

    PERFORM korva_demo.gera_cupons_ecf(ARRAY[1, 2, 3]);

    PERFORM korva_demo.gera_contas_energia(ARRAY[1, 2, 3]);

    -- SAT coupons (model 59) of the 15th to unnamed consumers: the second one cancelled, the first with an
    -- observation.
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao)
    VALUES (853, 'Venda a consumidor em cupom fiscal eletrônico', 21, 'VEN', NULL)
    ON CONFLICT DO NOTHING;
    SELECT nota, item INTO v_nota, v_item FROM korva_demo.ultimo_documento();
    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, base_calculo_icms, valor_icms, valor_pis, valor_cofins, total_produtos,
            forma_pagamento, modalidade_frete, sat_numero_serie_equipamento)
    SELECT v_nota + (m - 1) * 3 + c, 1, 1, 853, 0, NULL, CASE c WHEN 2 THEN 'C' ELSE 'A' END, 1, '1',
           3000 + m * 10 + c, k.chave, korva_demo.data(m, 15), korva_demo.data(m, 15), 'P', 20 + m + c,
           0, 20 + m + c, round((20 + m + c) * 0.18, 2), round((20 + m + c) * 0.0165, 2),
           round((20 + m + c) * 0.076, 2), 20 + m + c, 0, 9, '900012345'
      FROM generate_series(1, 3) m
     CROSS JOIN generate_series(1, 3) c
      JOIN korva_fis.empresa e ON e.codigo_empresa = 1
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, korva_demo.data(m, 15), korva.so_numero(e.cgc), '900012345',
                                                3000 + m * 10 + c, v_nota + (m - 1) * 3 + c, '59') k;
    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro, despesas_acessorias,
            cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms, valor_icms_isentas, valor_icms_outras,
            cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins,
            valor_cofins)
    SELECT v_item + nf.id_nota_fiscal - v_nota, nf.id_nota_fiscal, 1, p.codigo_produto, p.codigo_material,
           p.descricao, 1, p.codigo_unidade_medida, nf.valor_total, nf.valor_total, 0, 0, 0, 0, '5101', '000', 18,
           nf.valor_total, nf.valor_icms, 0, 0, '01', nf.valor_total, 1.65, nf.valor_pis, '01', nf.valor_total, 7.6,
           nf.valor_cofins
      FROM korva_nfe.nota_fiscal nf
      JOIN korva_ven.produto p ON p.codigo_produto = 'P010'
     WHERE nf.id_nota_fiscal BETWEEN v_nota + 1 AND v_nota + 9;
    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida, serie,
            situacao, data_emissao, data_saida, valor_total, desconto_valor, id_nota_fiscal, total_produtos, origem)
    SELECT nf.id_nota_fiscal, 1, NULL, 853, nf.numero_documento, nf.serie,
           CASE WHEN nf.situacao = 'C' THEN 'C' ELSE 'N' END, nf.data_emissao, nf.data_emissao, nf.valor_total, 0,
           nf.id_nota_fiscal, nf.valor_total, 'P'
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.id_nota_fiscal BETWEEN v_nota + 1 AND v_nota + 9;
    INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, descricao)
    SELECT nf.id_nota_fiscal, 'Venda a consumidor final em cupom fiscal eletrônico'
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.id_nota_fiscal BETWEEN v_nota + 1 AND v_nota + 9 AND nf.numero_documento % 10 = 1
     ORDER BY nf.id_nota_fiscal;

    -- The rural producer, the cattle of the month's third purchase and the settlement with its complement.
    INSERT INTO korva_ven.entidade
           (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, cep, endereco, numero,
            bairro, codigo_pais)
    SELECT 851, 851, 'Produtor Rural Demonstração', korva_demo.cpf('517283946'), 'ISENTO', 'F', c.uf, p.cep,
           'Estrada Municipal', 'km 12', 'Zona Rural', '01058'
      FROM korva_fin.cidade c
      JOIN korva_fin.cep p ON p.codigo_cidade = c.id_cidade
     WHERE c.id_cidade = 1;
    CREATE TEMP TABLE demo_gado AS
    SELECT CAST(extract(month FROM ne.data_entrada) AS integer) AS m,
           min(ne.sequencial_nota_entrada) FILTER (WHERE ne.sequencial_categoria_entrada = 1) AS compra,
           min(ne.id_nota_fiscal) FILTER (WHERE ne.sequencial_categoria_entrada = 1) AS nota_compra,
           min(ne.id_nota_fiscal) FILTER (WHERE ne.sequencial_categoria_entrada IN (2, 3, 4)) AS nota_complemento
      FROM korva_mat.nota_entrada ne
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
     WHERE ne.codigo_empresa = 1 AND nf.situacao = 'A'
     GROUP BY 1;
    UPDATE korva_nfe.nota_fiscal
       SET inf_complementares = COALESCE(inf_complementares, 'Gado recebido conforme acerto')
     WHERE id_nota_fiscal IN (SELECT nota_compra FROM demo_gado UNION SELECT nota_complemento FROM demo_gado);
    INSERT INTO korva_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade, data_ordem)
    SELECT 850 + m, 1, 851, korva_demo.data(m, 1) FROM demo_gado WHERE compra IS NOT NULL;
    INSERT INTO korva_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, sequencial_nota_entrada,
                                            data_recebimento)
    SELECT 850 + m, 850 + m, compra, korva_demo.data(m, 2) FROM demo_gado WHERE compra IS NOT NULL;
    INSERT INTO korva_pec.nota_fiscal_produtor
           (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade, numero_nota_fiscal_produtor,
            modelo_documento_fiscal, data_emissao, chave_acesso)
    SELECT 850 + m * 2 + v.k, 850 + m, 851, CAST(500 + m * 10 + v.k AS varchar), v.modelo, korva_demo.data(m, 1),
           CASE WHEN v.modelo = '5' THEN k.chave END
      FROM demo_gado g
     CROSS JOIN (VALUES (0, '4'), (1, '5')) AS v (k, modelo)
     CROSS JOIN LATERAL korva_demo.chave_acesso(35, korva_demo.data(g.m, 1), lpad(korva_demo.cpf('517283946'), 14, '0'), '1',
                                                500 + g.m * 10 + v.k, 850 + g.m * 2 + v.k) k
     WHERE g.compra IS NOT NULL;
    INSERT INTO korva_pec.acerto (id_acerto, codigo_empresa, data_acerto)
    SELECT 850 + m, 1, korva_demo.data(m, 25) FROM demo_gado WHERE nota_complemento IS NOT NULL;
    INSERT INTO korva_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, id_nota_fiscal, tipo_nota,
                                              categoria_complemento)
    SELECT 850 + m * 2 + v.k, 850 + m, CASE v.k WHEN 0 THEN nota_compra ELSE nota_complemento END, 'E', v.k
      FROM demo_gado
     CROSS JOIN (VALUES (0), (1)) AS v (k)
     WHERE nota_complemento IS NOT NULL;
    DROP TABLE demo_gado;

    -- The month's import entry on a model 01 invoice was paid ahead: its payable title is the supplier's
    -- advance, larger than the note, whose instalment of the note's total fell due ten days before its issue.
    INSERT INTO korva_fin.titulo (chave, tipo, id_nota_fiscal, especie, numero_titulo, valor_titulo,
                                  adiantamento_fornecedor)
    SELECT nf.id_nota_fiscal * 10 + 1, 'P', nf.id_nota_fiscal, 'DUP', concat('ADT-', nf.numero_documento),
           nf.valor_total + 500, 1
      FROM korva_mat.nota_entrada ne
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
     WHERE ne.codigo_empresa = 1 AND ne.sequencial_categoria_entrada = 851 AND nf.situacao = 'A';
    INSERT INTO korva_fin.titulo_parcela (chave_titulo, numero_parcela, data_vencimento, valor_parcela)
    SELECT t.chave, 1, nf.data_emissao - 10, nf.valor_total
      FROM korva_fin.titulo t
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = t.id_nota_fiscal
     WHERE t.tipo = 'P' AND t.adiantamento_fornecedor = 1 AND nf.codigo_empresa = 1;

    -- The month's first authorised sale of company 1 with three items or more (not the model 01 sale) also
    -- charged ISSQN on its services.
    INSERT INTO korva_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, aliquota, base_calculo,
                                            imposto_debitado)
    SELECT DISTINCT ON (date_trunc('month', s.data_emissao)) s.sequencial_nota_saida, 11, 5.0, s.valor_total,
           round(s.valor_total * 0.05, 2)
      FROM korva_mat.nota_saida s
      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = s.id_nota_fiscal
     WHERE s.codigo_empresa = 1 AND nf.situacao = 'A' AND s.sequencial_categoria_pedido IN (1, 2, 3)
       AND (SELECT count(*) FROM korva_nfe.item_nota it WHERE it.id_nota_fiscal = s.id_nota_fiscal) >= 3
     ORDER BY date_trunc('month', s.data_emissao), s.id_nota_fiscal;

    -- The month's third authorised sale of company 1 is the NF-e a consumer asked for in place of the month's
    -- first SAT coupon, which it names (among its observations, under which C116 is written).
    UPDATE korva_mat.nota_saida ns
       SET origem = 'M', id_nota_fiscal_referencia = r.cupom
      FROM (SELECT s.sequencial_nota_saida, c.cupom
              FROM (SELECT ns2.sequencial_nota_saida, date_trunc('month', ns2.data_emissao) AS mes,
                           row_number() OVER (PARTITION BY date_trunc('month', ns2.data_emissao)
                                              ORDER BY ns2.id_nota_fiscal) AS n
                      FROM korva_mat.nota_saida ns2
                      JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns2.id_nota_fiscal
                     WHERE ns2.codigo_empresa = 1 AND nf.situacao = 'A'
                       AND ns2.sequencial_categoria_pedido IN (1, 2, 3)) s
              JOIN (SELECT date_trunc('month', nf.data_emissao) AS mes, min(nf.id_nota_fiscal) AS cupom
                      FROM korva_nfe.nota_fiscal nf
                     WHERE nf.codigo_empresa = 1 AND nf.categoria = 853 AND nf.situacao = 'A'
                     GROUP BY 1) c ON c.mes = s.mes
             WHERE s.n = 3) r
     WHERE ns.sequencial_nota_saida = r.sequencial_nota_saida;
    UPDATE korva_nfe.nota_fiscal nf
       SET inf_complementares = COALESCE(inf_complementares, 'NF-e emitida a pedido do consumidor em lugar do CF-e')
      FROM korva_mat.nota_saida ns
     WHERE ns.id_nota_fiscal = nf.id_nota_fiscal AND ns.codigo_empresa = 1 AND ns.origem = 'M'
       AND ns.id_nota_fiscal_referencia IS NOT NULL;

    -- The model 01 sale's third volume went by a hired truck whose carrier is no registered entity.
    INSERT INTO korva_nfe.volume_nota (id_nota_fiscal, sequencia, id_entidade_transportador, quantidade, especie,
                                       peso_bruto, peso_liquido, placa, uf_placa)
    SELECT ns.id_nota_fiscal, 3, NULL, 1.0, 'Palete', 95.0, 90.0, 'DEF4G56', 'SP'
      FROM korva_mat.nota_saida ns
     WHERE ns.codigo_empresa = 1 AND ns.sequencial_categoria_pedido = 851;
END
$$;
