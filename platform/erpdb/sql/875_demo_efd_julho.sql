-- The demo's July (every year) beside its entries, exits and period, for the EFD files of a second half-year
-- (layout 006 from July 2012): what the first months have of their own, made for July too (observations of
-- their own, a return, the fiscal printer's coupons with two Z reductions, the electricity bill, the CT-e,
-- road freight bill, telephone bill and ST sale of March, NF-e issued in contingency with a cancelled one, the
-- assets bought in the month), and what Mato Grosso declares in record 1400 (value added by its
-- municipalities): a purchase from an exempt rural cooperative of Cuiabá and a freight bill of the month's CT-e
-- collected there. korva_demo.gera() calls korva_demo.gera_efd_julho() after July's documents and period.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd_julho() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_inicio date := korva_demo.data(7, 1);
    v_fim date := korva_demo.data(7, 31);
BEGIN
    -- The book observations made here follow every one the demo holds.
    PERFORM setval('korva_fis.sq_observacao_livro',
                   CAST((SELECT COALESCE(max(id_observacao_livro), 0) + 1 FROM korva_fis.observacao_livro) AS bigint),
                   false);
    PERFORM korva_demo.gera_observacoes_proprias(ARRAY[7]);
    PERFORM korva_demo.gera_devolucoes(ARRAY[7]);
    PERFORM korva_demo.gera_cupons_ecf(ARRAY[7]);
    PERFORM korva_demo.gera_contas_energia(ARRAY[7]);
    PERFORM korva_demo.gera_documentos_d(7);
    PERFORM korva_demo.gera_contingencia(7, 2);
    PERFORM korva_demo.gera_bens(ARRAY[7]);

    -- The rural cooperative of Cuiabá (exempt from the state registration) sells company 1 the goods of the
    -- month's last authorised purchase without ST that is no return's.
    INSERT INTO korva_ven.entidade
           (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, cep, endereco, numero,
            bairro, codigo_pais)
    SELECT 852, 852, 'Cooperativa Rural de Cuiabá', korva_demo.cnpj('731946250001'), 'ISENTO', 'J', c.uf, p.cep,
           'Estrada do Capim', 'km 4', 'Zona Rural', '01058'
      FROM korva_fin.cidade c
      JOIN korva_fin.cep p ON p.codigo_cidade = c.id_cidade
     WHERE c.id_cidade = 15;
    INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, uf, cep, situacao)
    SELECT id_entidade, id_entidade, nome, cpf_cnpj, uf, cep, 'A' FROM korva_ven.entidade WHERE id_entidade = 852;
    UPDATE korva_mat.nota_entrada SET codigo_fornecedor = 852, origem = 'FE', uf = 'MT'
     WHERE id_nota_fiscal = (SELECT max(ne.id_nota_fiscal)
                               FROM korva_mat.nota_entrada ne
                               JOIN korva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
                              WHERE ne.codigo_empresa = 1 AND nf.situacao = 'A' AND ne.origem = 'NE'
                                AND ne.sequencial_categoria_entrada IN (1, 2, 3, 4)
                                AND ne.data_entrada BETWEEN v_inicio AND v_fim
                                AND NOT EXISTS (SELECT 1 FROM korva_nfe.item_nota i
                                                 WHERE i.id_nota_fiscal = nf.id_nota_fiscal
                                                   AND COALESCE(i.aliquota_icms_st, 0) > 0)
                                AND NOT EXISTS (SELECT 1 FROM korva_nfe.nota_fiscal_devolucao d
                                                 WHERE nf.id_nota_fiscal IN (d.id_nota_fiscal,
                                                                             d.id_nota_fiscal_devolvida)));
    UPDATE korva_nfe.nota_fiscal nf
       SET id_entidade_dest = e.id_entidade, cnpj_cpf_dest = e.cpf_cnpj, tipo_dest = e.tipo_entidade,
           inscricao_estadual_dest = e.rg_inscricao, uf_dest = e.uf
      FROM korva_mat.nota_entrada ne, korva_ven.entidade e
     WHERE ne.id_nota_fiscal = nf.id_nota_fiscal AND ne.codigo_fornecedor = 852 AND e.id_entidade = 852;

    -- The month's CT-e in force was billed by a freight bill collected in Cuiabá.
    INSERT INTO korva_pec.frete_ctrc
           (id_frete_ctrc, sequencial_nota_saida_frete, sequencial_nota_saida, codigo_empresa, serie, numero_ctrc,
            data_emissao, placa, uf_placa, id_cidade_coleta, id_cidade_entrega, quempaga, valor_total, valor_sec_cat,
            valor_despesas, valor_pedagio, valor_outros, id_entidade_remetente, id_entidade_destinatario)
    SELECT nextval('korva_pec.sq_frete_ctrc'), ns.sequencial_nota_saida, NULL, 1, ns.serie, ns.nota_saida,
           ns.data_emissao, 'KRV7B45', 'MT', 15, 5, '0', ns.valor_total, 0, 0, 0, 0, 1, ns.codigo_cliente
      FROM korva_mat.nota_saida ns
      JOIN korva_fis.cte c ON c.sequencial_nota_saida = ns.sequencial_nota_saida
     WHERE ns.codigo_empresa = 1 AND ns.situacao = 'N' AND ns.data_emissao BETWEEN v_inicio AND v_fim;
END
$$;
