-- The demo's data for blocks G and 1 of layout 004 in the years of layouts 002 to 004 (2009 to 2011; the
-- newer years' data stay as they are): company 1's two older CIAP assets entered on January's first entry
-- note (one item each, so that G130 and G140 have a document with the items of two assets), and a second
-- contingency run in January (FS, emission form 2) of a cancelled NF-e, so that a cancelled number lies inside
-- a 1700 range of its own (1710) beside the demo's run without one.
CREATE OR REPLACE FUNCTION korva_demo.gera_efd_004_blocos_e_g_1() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_inicio date := korva_demo.data(1, 1);
    v_fim date := korva_demo.data(1, 31);
    v_nota numeric;
    v_cancelada numeric;
    v_numero numeric;
BEGIN
    IF korva_demo.ano() NOT BETWEEN 2009 AND 2011 THEN
        RETURN;
    END IF;

    UPDATE korva_fis.bem b
       SET sequencial_item_entrada = x.sequencial_item_entrada
      FROM (SELECT bb.id_bem, ie.sequencial_item_entrada
              FROM (SELECT id_bem, row_number() OVER (ORDER BY id_bem) AS n
                      FROM korva_fis.bem WHERE codigo_empresa = 1 AND id_bem IN (8802, 8804)) bb
              JOIN (SELECT i.sequencial_item_entrada, row_number() OVER (ORDER BY i.sequencial_item_entrada) AS n
                      FROM korva_mat.item_entrada i
                     WHERE i.sequencial_nota_entrada =
                           (SELECT min(ne.sequencial_nota_entrada) FROM korva_mat.nota_entrada ne
                             WHERE ne.codigo_empresa = 1 AND ne.data_emissao BETWEEN v_inicio AND v_fim)) ie
                ON ie.n = bb.n) x
     WHERE b.id_bem = x.id_bem;

    -- A cancelled copy of January's last NF-e of series 1 in force (of a category of the books that writes
    -- C100), issued in contingency (FS) under a parameter of its own and numbered after every note of the series:
    -- a run of its own.
    SELECT nf.id_nota_fiscal INTO v_nota
      FROM korva_nfe.nota_fiscal nf
      JOIN korva_ven.categoria_pedido c ON c.sequencial_categoria_pedido = nf.categoria
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 1 AND nf.serie = '1' AND nf.situacao = 'A'
       AND nf.data_emissao BETWEEN v_inicio AND v_fim
       AND c.id_modelo_documento_efd = (SELECT m.id_modelo_documento_efd FROM korva_fis.modelo_documento_efd m
                                         WHERE m.codigo = '55')
       AND c.efd_registroc100 = 1 AND c.livro_fiscal = 1
       AND COALESCE(nf.forma_emissao, 1) NOT IN (2, 5)
     ORDER BY nf.numero_documento DESC
     LIMIT 1;
    IF v_nota IS NULL THEN
        RETURN;
    END IF;
    SELECT max(nf.numero_documento) + 1 INTO v_numero
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.codigo_empresa = 1 AND nf.tipo_documento = 1 AND nf.serie = '1';
    INSERT INTO korva_ven.parametros_nfe_contingencia (id_param_nfe_contingencia, descricao, numero_autorizacao)
    VALUES (4, concat('FS janeiro ', korva_demo.ano()), concat('135', to_char(v_inicio, 'YY'), '0000067890'));
    -- Identifiers after the generator's (its sequences are set at the end of the demo).
    SELECT max(id_nota_fiscal) + 1 INTO v_cancelada FROM korva_nfe.nota_fiscal;
    INSERT INTO korva_nfe.nota_fiscal
    SELECT (CAST(json_populate_record(nf, json_build_object(
                'id_nota_fiscal', v_cancelada, 'situacao', 'C', 'numero_documento', v_numero,
                'chave_acesso', k.chave)) AS korva_nfe.nota_fiscal)).*
      FROM korva_nfe.nota_fiscal nf
     CROSS JOIN LATERAL korva_demo.chave_acesso(CAST(substr(nf.chave_acesso, 1, 2) AS integer), nf.data_emissao,
                                                substr(nf.chave_acesso, 7, 14), '1', v_numero,
                                                v_cancelada) k
     WHERE nf.id_nota_fiscal = v_nota;
    INSERT INTO korva_nfe.item_nota
    SELECT (json_populate_record(i, json_build_object(
                'id_item_nota', (SELECT max(x.id_item_nota) FROM korva_nfe.item_nota x)
                                + row_number() OVER (ORDER BY i.id_item_nota),
                'id_nota_fiscal', v_cancelada))).*
      FROM korva_nfe.item_nota i
     WHERE i.id_nota_fiscal = v_nota;
    INSERT INTO korva_mat.nota_saida
    SELECT (json_populate_record(ns, json_build_object(
                'sequencial_nota_saida', (SELECT max(x.sequencial_nota_saida) + 1 FROM korva_mat.nota_saida x),
                'id_nota_fiscal', v_cancelada,
                'situacao', 'C', 'nota_saida', v_numero))).*
      FROM korva_mat.nota_saida ns
     WHERE ns.id_nota_fiscal = v_nota;
    UPDATE korva_nfe.nota_fiscal nf SET forma_emissao = 2, id_param_nfe_contingencia = 4
     WHERE nf.id_nota_fiscal = v_cancelada;
END
$$;
