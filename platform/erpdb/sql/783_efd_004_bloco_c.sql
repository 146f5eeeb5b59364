-- What layout 004's block C and the items of its block 0 read from the base tables: the fiscal notes of
-- KORVA_NFE.NOTA_FISCAL with the category that chooses the records they feed (the entry categories of
-- KORVA_MAT.CATEGORIA_NOTA_ENTRADA, the exit categories of KORVA_VEN.CATEGORIA_PEDIDO), their situation and
-- model as those files write them, the date they count by, and the item codes of their items.

-- One row per note with its category's book and record flags (those an entry category lacks, C114 and C172,
-- read 0 for entries). COD_SIT: '02' cancelled, '04' denied of own issue, '06' complementary, '08' an exit
-- of a category that writes C114 (a note in place of a fiscal coupon), '00' otherwise. COD_MOD: the
-- category's model when it is 01, 1B, 04 or 55, else 55 (MODELO: the model as it is). DATA_LIVRO: an entry counts by the later of its
-- entry and issue dates, and not at all when either is missing; an exit by its issue date.
CREATE OR REPLACE VIEW korva_fis.efd_notas_004 AS
SELECT n.id_nota_fiscal, n.codigo_empresa, n.tipo_documento, n.emitente, n.id_entidade_dest, n.situacao,
       n.finalidade_emissao, n.serie, n.numero_documento, n.chave_acesso, n.data_emissao, n.data_saida_entrada,
       n.origem, n.categoria, n.valor_total, n.valor_desconto, n.despesas_acessorias, n.base_calculo_icms,
       n.valor_icms, n.base_calculo_icms_st, n.valor_icms_st, n.valor_ipi, n.valor_pis, n.valor_cofins,
       n.valor_frete, n.total_produtos, n.forma_pagamento, n.modalidade_frete, n.inf_complementares,
       COALESCE(ce.livro_fiscal, cs.livro_fiscal, 0) AS livro_fiscal,
       COALESCE(ce.efd_registroc100, cs.efd_registroc100, 0) AS efd_registroc100,
       COALESCE(ce.efd_registroc110, cs.efd_registroc110, 0) AS efd_registroc110,
       COALESCE(cs.efd_registroc114, 0) AS efd_registroc114,
       COALESCE(ce.efd_registroc170, cs.efd_registroc170, 0) AS efd_registroc170,
       COALESCE(cs.efd_registroc172, 0) AS efd_registroc172,
       COALESCE(ce.efd_registroc190, cs.efd_registroc190, 0) AS efd_registroc190,
       COALESCE(ce.efd_registro0190, cs.efd_registro0190, 0) AS efd_registro0190,
       COALESCE(ce.efd_registro0200, cs.efd_registro0200, 0) AS efd_registro0200,
       COALESCE(ce.efd_registro0450, cs.efd_registro0450, 0) AS efd_registro0450,
       COALESCE(ce.nota_complemento, cs.nota_complemento, 0) AS nota_complemento,
       CASE WHEN n.situacao = 'C' THEN '02'
            WHEN n.situacao = 'G' AND n.emitente = 0 THEN '04'
            WHEN n.finalidade_emissao = 2 THEN '06'
            WHEN n.tipo_documento = 1 AND cs.efd_registroc114 = 1 THEN '08'
            ELSE '00' END AS cod_sit,
       CASE WHEN replace(md.codigo, ' ', '') IN ('01', '1B', '04', '55') THEN replace(md.codigo, ' ', '')
            ELSE '55' END AS cod_mod,
       CASE WHEN n.tipo_documento = 1 THEN n.data_emissao
            WHEN n.data_saida_entrada IS NOT NULL THEN GREATEST(n.data_saida_entrada, n.data_emissao) END
           AS data_livro,
       replace(md.codigo, ' ', '') AS modelo,
       COALESCE(ce.efd_registroc500, cs.efd_registroc500, 0) AS efd_registroc500,
       COALESCE(ce.efd_registroc510, cs.efd_registroc510, 0) AS efd_registroc510,
       COALESCE(ce.efd_registroc590, cs.efd_registroc590, 0) AS efd_registroc590,
       COALESCE(ce.efd_registro0150, cs.efd_registro0150, 0) AS efd_registro0150,
       COALESCE(cs.efd_registroc400, 0) AS efd_registroc400
  FROM korva_nfe.nota_fiscal n
  LEFT JOIN korva_mat.categoria_nota_entrada ce
         ON n.tipo_documento = 0 AND ce.sequencial_categoria_entrada = n.categoria
  LEFT JOIN korva_ven.categoria_pedido cs ON n.tipo_documento = 1 AND cs.sequencial_categoria_pedido = n.categoria
  LEFT JOIN korva_fis.modelo_documento_efd md
         ON md.id_modelo_documento_efd = COALESCE(ce.id_modelo_documento_efd, cs.id_modelo_documento_efd);

-- The item code of an item of a note of layout 004's C170. An exit item (rule B) by the material type of its
-- product's material, else of its own material: a product ('P') is the product's code (else the item's); a
-- material or service ('M', 'S') keeps an item code beginning with 'M' and is otherwise 'M' and the material
-- code; anything else the product's code, else the item's code, '-' and the item's identifier. An entry item
-- of foreign origin ('FE') is its code with an 'E' in front (unless it has one); by its material's type, 'M'
-- and 'S' as for exits and 'P' the item's code (an item without a code, which would leave C170 and 0200
-- without COD_ITEM, 'M' and its material's code); otherwise 'M' and its material's code, else the item's code.
CREATE OR REPLACE FUNCTION korva_fis.efd_codigo_item_004(p_tipo_documento integer, p_origem varchar,
                                                        p_codigo_produto varchar, p_codigo_material numeric,
                                                        p_id_item_nota numeric) RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN p_tipo_documento = 1 THEN
                    CASE WHEN COALESCE(m.tipo_material, mat.tipo_material) = 'P'
                         THEN COALESCE(pr.codigo_produto, p_codigo_produto)
                         WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S') AND p_codigo_produto LIKE 'M%'
                         THEN p_codigo_produto
                         WHEN COALESCE(m.tipo_material, mat.tipo_material) IN ('M', 'S')
                         THEN 'M' || CAST(COALESCE(m.codigo_material, mat.codigo_material) AS varchar)
                         ELSE COALESCE(pr.codigo_produto,
                                       concat(p_codigo_produto, '-', CAST(p_id_item_nota AS varchar))) END
                WHEN p_origem = 'FE' THEN
                    CASE WHEN p_codigo_produto LIKE 'E%' THEN p_codigo_produto ELSE 'E' || p_codigo_produto END
                WHEN mat.tipo_material IN ('M', 'S') AND p_codigo_produto LIKE 'M%' THEN p_codigo_produto
                WHEN mat.tipo_material IN ('M', 'S') THEN 'M' || CAST(mat.codigo_material AS varchar)
                WHEN mat.tipo_material = 'P'
                THEN COALESCE(p_codigo_produto, 'M' || CAST(mat.codigo_material AS varchar))
                ELSE COALESCE('M' || CAST(mat.codigo_material AS varchar), p_codigo_produto) END
      FROM (SELECT 1) x
      LEFT JOIN korva_ven.produto pr ON pr.codigo_produto = p_codigo_produto AND p_tipo_documento = 1
      LEFT JOIN korva_mat.material m ON m.codigo_material = pr.codigo_material
      LEFT JOIN korva_mat.material mat ON mat.codigo_material = p_codigo_material
$$;

-- The items of layout 004's C170: the items with a quantity of the notes in force of the listed companies
-- and the period whose category writes the books, C100 and C170; of an NF-e (model 55) only those issued by
-- another party. The description is an exit's product's, else the item's; an entry's material's, else the
-- item's.
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_c170_004(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                       p_consolidar numeric)
    RETURNS TABLE (id_nota_fiscal numeric, tipo_documento integer, cod_mod varchar, cod_sit varchar,
                   origem varchar, codigo_empresa numeric, efd_registroc172 integer, nota_complemento integer,
                   cod_item varchar, descricao varchar, codigo_material numeric, codigo_produto varchar,
                   item korva_nfe.item_nota)
    LANGUAGE sql STABLE
AS $$
    SELECT n.id_nota_fiscal, n.tipo_documento, n.cod_mod, n.cod_sit, n.origem, n.codigo_empresa,
           n.efd_registroc172, n.nota_complemento,
           korva_fis.efd_codigo_item_004(n.tipo_documento, n.origem, i.codigo_produto, i.codigo_material,
                                         i.id_item_nota),
           CAST(CASE WHEN n.tipo_documento = 1 THEN COALESCE(p.descricao, i.descricao)
                     ELSE COALESCE(m.nome, i.descricao) END AS varchar),
           COALESCE(i.codigo_material, p.codigo_material), i.codigo_produto, i
      FROM korva_fis.efd_notas_004 n
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
      LEFT JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_livro BETWEEN p_inicio AND p_fim
       AND n.livro_fiscal = 1 AND n.efd_registroc100 = 1 AND n.efd_registroc170 = 1
       AND n.cod_sit NOT IN ('02', '03', '04', '05')
       AND (n.cod_mod <> '55' OR n.emitente = 1)
       AND trunc(COALESCE(i.quantidade, 0), 3) > 0
$$;

-- The supply bills of layout 004's C500 (electricity, gas, water): the notes of the listed companies whose
-- category writes C500, with a total, entries by their entry date (as C100's) and exits by their issue date
-- when the company's profile is not B. Their situation has no fiscal-coupon case.
CREATE OR REPLACE FUNCTION korva_fis.efd_contas_c500_004(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                        p_consolidar numeric)
    RETURNS SETOF korva_fis.efd_notas_004
    LANGUAGE sql STABLE
AS $$
    SELECT n.id_nota_fiscal, n.codigo_empresa, n.tipo_documento, n.emitente, n.id_entidade_dest, n.situacao,
           n.finalidade_emissao, n.serie, n.numero_documento, n.chave_acesso, n.data_emissao, n.data_saida_entrada,
           n.origem, n.categoria, n.valor_total, n.valor_desconto, n.despesas_acessorias, n.base_calculo_icms,
           n.valor_icms, n.base_calculo_icms_st, n.valor_icms_st, n.valor_ipi, n.valor_pis, n.valor_cofins,
           n.valor_frete, n.total_produtos, n.forma_pagamento, n.modalidade_frete, n.inf_complementares,
           n.livro_fiscal, n.efd_registroc100, n.efd_registroc110, n.efd_registroc114, n.efd_registroc170,
           n.efd_registroc172, n.efd_registroc190, n.efd_registro0190, n.efd_registro0200, n.efd_registro0450,
           n.nota_complemento, CAST(CASE WHEN n.cod_sit = '08' THEN '00' ELSE n.cod_sit END AS text), n.cod_mod,
           n.data_livro, n.modelo, n.efd_registroc500, n.efd_registroc510, n.efd_registroc590, n.efd_registro0150,
           n.efd_registroc400
      FROM korva_fis.efd_notas_004 n
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_livro BETWEEN p_inicio AND p_fim
       AND n.efd_registroc500 = 1
       AND n.valor_total > 0
       AND (n.tipo_documento = 0
            OR (SELECT COALESCE(e.perfil_efd, 'B') FROM korva_fis.empresa e
                 WHERE e.codigo_empresa = p_codigo_empresa) <> 'B')
$$;

-- The items of layout 004's C510: those of the exit bills whose category writes C510, under rule B's codes.
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_c510_004(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                       p_consolidar numeric)
    RETURNS TABLE (id_nota_fiscal numeric, id_entidade_dest numeric, cod_item varchar, descricao varchar,
                   codigo_material numeric, codigo_produto varchar, classe numeric, item korva_nfe.item_nota)
    LANGUAGE sql STABLE
AS $$
    SELECT n.id_nota_fiscal, n.id_entidade_dest,
           korva_fis.efd_codigo_item_004(1, n.origem, i.codigo_produto, i.codigo_material, i.id_item_nota),
           CAST(COALESCE(p.descricao, i.descricao) AS varchar), COALESCE(i.codigo_material, p.codigo_material),
           i.codigo_produto, COALESCE(pm.id_classificacao_item_nfe, m.id_classificacao_item_nfe), i
      FROM korva_fis.efd_contas_c500_004(p_codigo_empresa, p_inicio, p_fim, p_consolidar) n
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
      LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
      LEFT JOIN korva_mat.material pm ON pm.codigo_material = p.codigo_material
      LEFT JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
     WHERE n.tipo_documento = 1 AND n.efd_registroc510 = 1
       AND n.cod_sit NOT IN ('02', '03')
$$;

-- The fiscal-printer documents of layout 004 (C400 to C490), item by item, in the columns of
-- korva_fis.efd_vendas_ecf: the exit notes of the listed companies whose category writes C400 and the books,
-- dated by their sale note, which also gives the series that names the equipment (KORVA_FIN.PDV.SERIE_NOTA);
-- the Z reduction is the equipment's of the sale's day (of several, the first whose final COO is above the
-- sale's number, else the last). The situation is the note's ('02', '04', '06', '00'), the item code rule B's,
-- and the item's value its total with freight, insurance, ST, IPI and other expenses, rounded, less its
-- discount.
CREATE OR REPLACE FUNCTION korva_fis.efd_vendas_ecf_004(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                       p_consolidar numeric)
    RETURNS TABLE (id_nota_fiscal numeric, id_item_nota numeric, numero_item integer, sequencial_pdv numeric,
                   id_reducao_z numeric, cod_sit varchar, documento numeric, data_emissao date,
                   valor_total numeric, cod_item varchar, unidade varchar, quantidade numeric,
                   valor_contabil numeric, cst_icms varchar, cfop varchar, aliquota_icms numeric,
                   base_calculo_icms numeric, valor_icms numeric, valor_pis numeric, valor_cofins numeric,
                   categoria numeric, valor_pis_nota numeric, valor_cofins_nota numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT n.id_nota_fiscal, i.id_item_nota, i.numero_item, p.sequencial_pdv, z.id_reducao_z,
           CAST(CASE WHEN n.cod_sit = '08' THEN '00' ELSE n.cod_sit END AS varchar), n.numero_documento,
           ns.data_emissao, n.valor_total,
           korva_fis.efd_codigo_item_004(1, n.origem, i.codigo_produto, i.codigo_material, i.id_item_nota),
           CAST(trim(i.unidade_medida) AS varchar), i.quantidade,
           round(COALESCE(i.total_item, 0) + COALESCE(i.valor_frete, 0) + COALESCE(i.valor_seguro, 0)
                 + COALESCE(i.valor_icms_st, 0) + COALESCE(i.valor_ipi_item, 0) + COALESCE(i.despesas_acessorias, 0), 2)
               - COALESCE(i.valor_desconto, 0),
           i.cst_icms, i.cfop, i.aliquota_icms, i.base_calculo_icms, i.valor_icms, i.valor_pis, i.valor_cofins,
           n.categoria, n.valor_pis, n.valor_cofins
      FROM korva_fis.efd_notas_004 n
      JOIN korva_mat.nota_saida ns ON ns.id_nota_fiscal = n.id_nota_fiscal
      JOIN korva_fin.pdv p ON p.serie_nota = ns.serie
      JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
      JOIN korva_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.categoria
      JOIN LATERAL (SELECT r.id_reducao_z
                      FROM korva_fis.reducao_z r
                     WHERE r.sequencial_pdv = p.sequencial_pdv
                       AND r.data = ns.data_emissao
                       AND r.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
                     ORDER BY CASE WHEN r.numero_coo > n.numero_documento THEN 0 ELSE 1 END,
                              CASE WHEN r.numero_coo > n.numero_documento THEN r.numero_coo END,
                              r.numero_coo DESC, r.id_reducao_z
                     LIMIT 1) z ON true
     WHERE n.tipo_documento = 1
       AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND ns.data_emissao BETWEEN p_inicio AND p_fim
       AND n.livro_fiscal = 1
       AND c.efd_registroc400 = 1
$$;

-- The document items block 0 of layout 004 declares (0190, 0200, 0400): those of its C170, C470 and C510 by its
-- own item codes, and those of the other documents its records read as the newer layouts do.
SET check_function_bodies = off;
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_documentos_004(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                             p_consolidar numeric)
    RETURNS SETOF korva_fis.efd_item
    LANGUAGE sql STABLE
AS $$
    SELECT CAST(CASE WHEN c.tipo_documento = 0 THEN 'E' ELSE 'S' END AS varchar), CAST('C100' AS varchar),
           c.cod_item, c.codigo_material, c.codigo_produto, CAST((c.item).unidade_medida AS varchar), c.descricao,
           CAST((c.item).ncm AS varchar), (c.item).aliquota_icms, CAST((c.item).cfop AS varchar)
      FROM korva_fis.efd_itens_c170_004(p_codigo_empresa, p_inicio, p_fim, p_consolidar) c
    UNION ALL
    SELECT CAST('S' AS varchar), CAST('C500' AS varchar), c.cod_item, c.codigo_material, c.codigo_produto,
           CAST((c.item).unidade_medida AS varchar), c.descricao, CAST((c.item).ncm AS varchar),
           (c.item).aliquota_icms, CAST((c.item).cfop AS varchar)
      FROM korva_fis.efd_itens_c510_004(p_codigo_empresa, p_inicio, p_fim, p_consolidar) c
    UNION ALL
    SELECT CAST('S' AS varchar), CAST('C400' AS varchar), v.cod_item, i.codigo_material, i.codigo_produto,
           v.unidade, CAST(i.descricao AS varchar), CAST(i.ncm AS varchar), v.aliquota_icms, v.cfop
      FROM korva_fis.efd_vendas_ecf_004(p_codigo_empresa, p_inicio, p_fim, p_consolidar) v
      JOIN korva_nfe.item_nota i ON i.id_item_nota = v.id_item_nota
     WHERE v.cod_sit NOT IN ('02', '03', '04', '05')
    UNION ALL
    SELECT d.* FROM korva_fis.efd_itens_documentos(p_codigo_empresa, p_inicio, p_fim, p_consolidar) d
     WHERE d.registro_efd NOT IN ('C100', 'C400', 'C500')
$$;

-- The same with the CIAP assets and the key lists (korva_fis.efd_itens_bloco0 of the newer layouts).
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_bloco0_004(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                         p_consolidar numeric)
    RETURNS SETOF korva_fis.efd_item
    LANGUAGE sql STABLE
AS $$
    SELECT * FROM korva_fis.efd_itens_documentos_004(p_codigo_empresa, p_inicio, p_fim, p_consolidar)
    UNION ALL
    SELECT b.* FROM korva_fis.efd_itens_bloco0(p_codigo_empresa, p_inicio, p_fim, p_consolidar) b
     WHERE b.registro_efd IS NULL OR b.registro_efd NOT IN ('C100', 'C400', 'C500', 'D100', 'D500')
$$;
RESET check_function_bodies;

-- The participants of layout 004's notes, in the columns of the period's note rows (pg_temp.efd_notas_periodo)
-- that the candidates of 0150 read: the entities of the notes in the books whose category writes 0150 and
-- C100 (exits not of a fiscal-printer category) and of the supply bills, with their rural property; the
-- freight documents (D100, D500) as the newer layouts read them (korva_fis.efd_le_notas_periodo first; hence
-- the body checked at run time only).
SET check_function_bodies = off;
CREATE OR REPLACE FUNCTION korva_fis.efd_participantes_004(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                          p_consolidar numeric)
    RETURNS TABLE (operacao varchar, id_nota_fiscal numeric, id_entidade numeric, origem varchar,
                   tipo_entidade varchar, rg_inscricao varchar, cpf_cnpj varchar, id_propriedade_rural numeric,
                   codigo_empresa numeric, data_maior date, registro_efd varchar, modelo varchar, cod_sit varchar)
    LANGUAGE sql STABLE
AS $$
    SELECT CAST(CASE WHEN n.tipo_documento = 0 THEN 'E' ELSE 'S' END AS varchar), n.id_nota_fiscal,
           n.id_entidade_dest, CAST(n.origem AS varchar), CAST(e.tipo_entidade AS varchar),
           CAST(e.rg_inscricao AS varchar), CAST(e.cpf_cnpj AS varchar),
           COALESCE(ne.id_propriedade_rural, ns.id_propriedade_rural), n.codigo_empresa, n.data_livro,
           CAST(CASE WHEN n.efd_registroc100 = 1 AND n.livro_fiscal = 1 THEN 'C100' ELSE 'C500' END AS varchar),
           CAST(n.modelo AS varchar), CAST(n.cod_sit AS varchar)
      FROM korva_fis.efd_notas_004 n
      JOIN korva_ven.entidade e ON e.id_entidade = n.id_entidade_dest
      LEFT JOIN korva_mat.nota_entrada ne ON n.tipo_documento = 0 AND ne.id_nota_fiscal = n.id_nota_fiscal
      LEFT JOIN korva_mat.nota_saida ns ON n.tipo_documento = 1 AND ns.id_nota_fiscal = n.id_nota_fiscal
     WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_consolidar))
       AND n.data_livro BETWEEN p_inicio AND p_fim
       AND ((n.efd_registroc100 = 1 AND n.livro_fiscal = 1 AND n.efd_registro0150 = 1
             AND (n.tipo_documento = 0 OR n.efd_registroc400 = 0))
            OR (n.efd_registroc500 = 1 AND n.valor_total > 0))
    UNION ALL
    SELECT CAST(n.operacao AS varchar), n.id_nota_fiscal, n.id_entidade, CAST(n.origem AS varchar),
           CAST(n.tipo_entidade AS varchar), CAST(n.rg_inscricao AS varchar), CAST(n.cpf_cnpj AS varchar),
           n.id_propriedade_rural, n.codigo_empresa, n.data_maior, CAST(n.registro_efd AS varchar),
           CAST(n.modelo AS varchar), CAST(n.cod_sit AS varchar)
      FROM pg_temp.efd_notas_periodo n
     WHERE n.registro_efd IN ('D100', 'D500')
$$;
RESET check_function_bodies;
