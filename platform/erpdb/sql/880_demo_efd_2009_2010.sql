-- The demo's data of 2009 and 2010, the years of the EFD layouts 002 and 003, called from korva_demo.gera()
-- (the newer years stay as they are). After the documents, before the consumer notes and ST rows of the
-- older layouts: the company sold through no fiscal printer and no SAT yet, so those coupons are taken out of
-- January to March; January's NF-e in contingency are two sequences, each with a cancelled number; a resale
-- purchase with ST early in January of the product sold later in the month under ST (the C176 of its item). After the
-- consumer notes: one of each form (C320 and C390) carries a complementary text that 0460 lists.

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_2009_2010() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_nota numeric;
    v_item numeric;
    v_entrada numeric;
    v_origem numeric;
BEGIN
    IF korva_demo.ano() > 2010 THEN
        RETURN;
    END IF;

    -- No fiscal-printer or SAT coupons: their categories' documents go with everything that hangs on them.
    DROP TABLE IF EXISTS cupons_2010;
    CREATE TEMP TABLE cupons_2010 ON COMMIT DROP AS
    SELECT n.id_nota_fiscal
      FROM korva_nfe.nota_fiscal n
      JOIN korva_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria
      JOIN korva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd
     WHERE n.tipo_documento = 1 AND n.codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas())
       AND m.registro_efd IN ('C400', 'C800');
    UPDATE korva_mat.nota_saida SET id_nota_fiscal_referencia = NULL, origem = 'P'
     WHERE id_nota_fiscal_referencia IN (SELECT id_nota_fiscal FROM cupons_2010);
    DELETE FROM korva_fis.tributacao_saida
     WHERE sequencial_nota_saida IN (SELECT sequencial_nota_saida FROM korva_mat.nota_saida
                                      WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010));
    DELETE FROM korva_ven.item_saida_produto
     WHERE sequencial_nota_saida IN (SELECT sequencial_nota_saida FROM korva_mat.nota_saida
                                      WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010));
    DELETE FROM korva_fin.venda_pdv_nota
     WHERE sequencial_nota_saida IN (SELECT sequencial_nota_saida FROM korva_mat.nota_saida
                                      WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010));
    DELETE FROM korva_mat.nota_saida WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010);
    DELETE FROM korva_fis.observacao_livro WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010);
    DELETE FROM korva_fin.titulo WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010);
    DELETE FROM korva_nfe.item_nota WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010);
    DELETE FROM korva_nfe.nota_fiscal WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM cupons_2010);

    -- January's second contingency sequence: the last three exits of series 1 of company 1 without ST outside
    -- the first one, under a parameter of their own; each sequence has its highest number without ST cancelled
    -- unless one of its numbers already is (the sales under ST stay what they are).
    INSERT INTO korva_ven.parametros_nfe_contingencia (id_param_nfe_contingencia, descricao, numero_autorizacao)
    VALUES (3, concat('FS-DA segunda sequência de janeiro ', korva_demo.ano()),
            concat('135', to_char(korva_demo.data(1, 1), 'YY'), '0000067890'));
    UPDATE korva_nfe.nota_fiscal nf SET forma_emissao = 5, id_param_nfe_contingencia = 3
     WHERE nf.id_nota_fiscal IN (SELECT x.id_nota_fiscal FROM korva_nfe.nota_fiscal x
                                  WHERE x.codigo_empresa = 1 AND x.tipo_documento = 1 AND x.serie = '1'
                                    AND x.data_emissao BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31)
                                    AND x.id_param_nfe_contingencia IS NULL
                                    AND NOT EXISTS (SELECT 1 FROM korva_nfe.item_nota i
                                                     WHERE i.id_nota_fiscal = x.id_nota_fiscal
                                                       AND i.aliquota_icms_st > 0)
                                  ORDER BY x.numero_documento DESC
                                  LIMIT 3);
    DROP TABLE IF EXISTS canceladas_2010;
    CREATE TEMP TABLE canceladas_2010 ON COMMIT DROP AS
    SELECT DISTINCT ON (nf.id_param_nfe_contingencia) nf.id_nota_fiscal
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 1 AND nf.id_param_nfe_contingencia IN (1, 3)
       AND nf.data_emissao BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31)
       AND NOT EXISTS (SELECT 1 FROM korva_nfe.item_nota i
                        WHERE i.id_nota_fiscal = nf.id_nota_fiscal AND i.aliquota_icms_st > 0)
       AND NOT EXISTS (SELECT 1 FROM korva_nfe.nota_fiscal c
                        WHERE c.codigo_empresa = 1 AND c.tipo_documento = 1
                          AND c.id_param_nfe_contingencia = nf.id_param_nfe_contingencia AND c.situacao = 'C'
                          AND c.data_emissao BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31))
     ORDER BY nf.id_param_nfe_contingencia, nf.numero_documento DESC;
    UPDATE korva_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM canceladas_2010);
    UPDATE korva_mat.nota_saida SET situacao = 'C' WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM canceladas_2010);

    -- The ST purchase for resale, copied on the 5th of January with the product of the month's first sale
    -- under ST of company 1.
    SELECT n.id_nota_fiscal INTO v_origem
      FROM korva_nfe.nota_fiscal n
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
     WHERE n.codigo_empresa = 1 AND n.tipo_documento = 0 AND i.aliquota_icms_st > 0
       AND n.data_emissao BETWEEN korva_demo.data(1, 1) AND korva_demo.data(1, 31)
     ORDER BY n.id_nota_fiscal
     LIMIT 1;
    IF v_origem IS NULL THEN
        RETURN;
    END IF;
    SELECT u.nota, u.item INTO v_nota, v_item FROM korva_demo.ultimo_documento() u;
    DROP TABLE IF EXISTS produto_st_2010;
    CREATE TEMP TABLE produto_st_2010 ON COMMIT DROP AS
    SELECT n.id_nota_fiscal, i.codigo_produto, i.codigo_material, i.descricao, i.unidade_medida
      FROM korva_nfe.nota_fiscal n
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
      JOIN korva_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria
     WHERE n.codigo_empresa = 1 AND n.tipo_documento = 1 AND n.situacao <> 'C' AND c.efd_registroc100 = 1
       AND i.aliquota_icms_st > 0 AND i.codigo_produto IS NOT NULL
       AND n.data_emissao BETWEEN korva_demo.data(1, 6) AND korva_demo.data(1, 31)
     ORDER BY n.data_emissao, n.id_nota_fiscal
     LIMIT 1;
    IF NOT EXISTS (SELECT 1 FROM produto_st_2010) THEN
        RETURN;
    END IF;
    DROP TABLE IF EXISTS nota_st_2010;
    CREATE TEMP TABLE nota_st_2010 ON COMMIT DROP AS SELECT * FROM korva_nfe.nota_fiscal WHERE id_nota_fiscal = v_origem;
    UPDATE nota_st_2010 SET id_nota_fiscal = v_nota + 1, numero_documento = numero_documento + 500000,
                            chave_acesso = NULL, data_emissao = korva_demo.data(1, 5),
                            data_saida_entrada = korva_demo.data(1, 5);
    INSERT INTO korva_nfe.nota_fiscal SELECT * FROM nota_st_2010;
    DROP TABLE IF EXISTS itens_st_2010;
    CREATE TEMP TABLE itens_st_2010 ON COMMIT DROP AS
    SELECT i.* FROM korva_nfe.item_nota i WHERE i.id_nota_fiscal = v_origem AND i.aliquota_icms_st > 0;
    UPDATE itens_st_2010 t
       SET id_item_nota = v_item + t.numero_item, id_nota_fiscal = v_nota + 1, codigo_produto = p.codigo_produto,
           codigo_material = p.codigo_material, descricao = p.descricao, unidade_medida = p.unidade_medida
      FROM produto_st_2010 p;
    INSERT INTO korva_nfe.item_nota SELECT * FROM itens_st_2010;
    -- The demo's sequences are set after every document is made (korva_demo.ajusta_sequencias).
    SELECT COALESCE(max(sequencial_nota_entrada), 0) + 1 INTO v_entrada FROM korva_mat.nota_entrada;
    DROP TABLE IF EXISTS entrada_st_2010;
    CREATE TEMP TABLE entrada_st_2010 ON COMMIT DROP AS
    SELECT * FROM korva_mat.nota_entrada WHERE id_nota_fiscal = v_origem;
    UPDATE entrada_st_2010 SET sequencial_nota_entrada = v_entrada, id_nota_fiscal = v_nota + 1,
                               nota_entrada = nota_entrada + 500000, chave_acesso_nfe = NULL;
    UPDATE entrada_st_2010
       SET data_emissao = korva_demo.data(1, 5), data_entrada = korva_demo.data(1, 5),
           data_livro = korva_demo.data(1, 5);
    INSERT INTO korva_mat.nota_entrada SELECT * FROM entrada_st_2010;
    INSERT INTO korva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, id_item_nota, codigo_material, aplicacao_direta,
                                        valor_total, base_calculo_icms, valor_icms_nfe, aliquota_icms_nfe,
                                        situacao_tributaria_icms, codigo_natureza_operacao)
    SELECT (SELECT COALESCE(max(x.sequencial_item_entrada), 0) FROM korva_mat.item_entrada x) + t.numero_item,
           v_entrada, t.id_item_nota, t.codigo_material, ie.aplicacao_direta, ie.valor_total, ie.base_calculo_icms,
           ie.valor_icms_nfe, ie.aliquota_icms_nfe, ie.situacao_tributaria_icms, ie.codigo_natureza_operacao
      FROM itens_st_2010 t
      JOIN korva_nfe.item_nota o ON o.id_nota_fiscal = v_origem AND o.numero_item = t.numero_item
      JOIN korva_mat.item_entrada ie ON ie.id_item_nota = o.id_item_nota;
END
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_2009_2010_consumidor() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF korva_demo.ano() > 2010 THEN
        RETURN;
    END IF;
    -- The complementary texts of a consumer note of each form: the D2 series' (C320) and the second identified
    -- consumer's (C390; the first has its own already).
    UPDATE korva_nfe.nota_fiscal n SET inf_complementares = 'Venda com entrega em domicílio'
     WHERE n.tipo_documento = 1 AND n.categoria = 854 AND n.serie = 'D2' AND n.inf_complementares IS NULL;
    UPDATE korva_nfe.nota_fiscal n SET inf_complementares = 'Retirada pelo próprio consumidor'
     WHERE n.tipo_documento = 1 AND n.categoria = 855 AND n.numero_documento = 302 AND n.inf_complementares IS NULL;

END
$$;
