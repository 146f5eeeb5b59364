-- KORVA_DEMO, what the PGVAT file of company 1 shows in March beyond its documents (participants from
-- Pernambuco, the supplier whose registration the check refuses, the foreign customer of the export invoice,
-- the material without NCM, the CIAP assets): the first March exit to the Pernambuco customer 18 states another
-- (valid) registration than the customer's own, so that the file declares the entity's. The EFD and the other
-- declarations read the entity's registration of a company partner, so their files stay as they were.
-- korva_demo.gera() calls korva_demo.gera_pgvat() after every company's documents; the change goes with the
-- documents.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.gera_pgvat() RETURNS void
    LANGUAGE sql
AS $$
    UPDATE korva_nfe.nota_fiscal
       SET inscricao_estadual_dest = korva_demo.inscricao_estadual('PE', 4455667)
     WHERE id_nota_fiscal = (SELECT min(n.id_nota_fiscal)
                               FROM korva_mat.nota_saida n
                              WHERE n.codigo_empresa = 1 AND n.codigo_cliente = 18 AND n.situacao = 'N'
                                AND n.data_emissao BETWEEN korva_demo.data(3, 1) AND korva_demo.data(3, 31));
$$;
