-- Keys between tables of different schemas, added once every table exists.
-- A document's fiscal record (KORVA_NFE) cannot go while a note or a book observation still points to it;
-- deleting a note deletes its items, deleting a fiscal document deletes its items and observations.

ALTER TABLE korva_fin.cliente
    ADD FOREIGN KEY (id_entidade) REFERENCES korva_ven.entidade;
ALTER TABLE korva_fin.pdv
    ADD FOREIGN KEY (id_modelo_documento_efd) REFERENCES korva_fis.modelo_documento_efd;

ALTER TABLE korva_ven.parametros
    ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa ON DELETE CASCADE;
ALTER TABLE korva_ven.categoria_pedido
    ADD FOREIGN KEY (id_modelo_documento_efd) REFERENCES korva_fis.modelo_documento_efd;
ALTER TABLE korva_ven.categoria_ajustes_efd
    ADD FOREIGN KEY (id_historico_icms) REFERENCES korva_fis.historico_icms;
ALTER TABLE korva_ven.produto
    ADD FOREIGN KEY (codigo_material) REFERENCES korva_mat.material,
    ADD FOREIGN KEY (codigo_unidade_medida) REFERENCES korva_mat.unidade_medida,
    ADD FOREIGN KEY (id_classificacao_fiscal) REFERENCES korva_fis.classificacao_fiscal;
ALTER TABLE korva_ven.item_saida_produto
    ADD FOREIGN KEY (sequencial_nota_saida) REFERENCES korva_mat.nota_saida ON DELETE CASCADE,
    ADD FOREIGN KEY (id_item_nota) REFERENCES korva_nfe.item_nota,
    ADD FOREIGN KEY (id_historico_cred_presumido) REFERENCES korva_fis.historico_icms;

ALTER TABLE korva_mat.material
    ADD FOREIGN KEY (id_classificacao_fiscal) REFERENCES korva_fis.classificacao_fiscal,
    ADD FOREIGN KEY (codigo_conta_contabil_compra) REFERENCES korva_fis.conta_contabil,
    ADD FOREIGN KEY (codigo_conta_contabil_venda) REFERENCES korva_fis.conta_contabil;
ALTER TABLE korva_mat.fornecedor
    ADD FOREIGN KEY (id_entidade) REFERENCES korva_ven.entidade;
ALTER TABLE korva_mat.categoria_nota_entrada
    ADD FOREIGN KEY (id_modelo_documento_efd) REFERENCES korva_fis.modelo_documento_efd;
ALTER TABLE korva_mat.nota_entrada
    ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa,
    ADD FOREIGN KEY (id_nota_fiscal) REFERENCES korva_nfe.nota_fiscal;
ALTER TABLE korva_mat.item_entrada
    ADD FOREIGN KEY (id_item_nota) REFERENCES korva_nfe.item_nota,
    ADD FOREIGN KEY (id_historico_cred_presumido) REFERENCES korva_fis.historico_icms,
    ADD FOREIGN KEY (id_categoria_bem) REFERENCES korva_fis.categoria;
ALTER TABLE korva_mat.nota_saida
    ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa,
    ADD FOREIGN KEY (codigo_cliente) REFERENCES korva_fin.cliente,
    ADD FOREIGN KEY (sequencial_categoria_pedido) REFERENCES korva_ven.categoria_pedido,
    ADD FOREIGN KEY (id_nota_fiscal) REFERENCES korva_nfe.nota_fiscal,
    ADD FOREIGN KEY (sequencial_pdv) REFERENCES korva_fin.pdv;
ALTER TABLE korva_mat.item_nota_servico
    ADD FOREIGN KEY (id_item_nota) REFERENCES korva_nfe.item_nota,
    ADD FOREIGN KEY (id_historico_cred_presumido) REFERENCES korva_fis.historico_icms;

ALTER TABLE korva_nfe.nota_fiscal
    ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa,
    ADD FOREIGN KEY (id_entidade_dest) REFERENCES korva_ven.entidade;
CREATE INDEX ON korva_nfe.nota_fiscal (id_entidade_dest);

ALTER TABLE korva_fis.observacao_livro
    ADD FOREIGN KEY (id_nota_fiscal) REFERENCES korva_nfe.nota_fiscal ON DELETE CASCADE;
ALTER TABLE korva_fis.reducao_z
    ADD FOREIGN KEY (sequencial_pdv) REFERENCES korva_fin.pdv,
    ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa;
