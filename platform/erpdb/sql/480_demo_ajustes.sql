-- Demo: histories for the reimbursement groups and the IPI deductions, and the adjustment entries of the
-- São Paulo company's January (period 1): an "Outros Débitos" entry with a model-55 document of two
-- items and its additional information, an "Outros Créditos" entry (sub-item 7.04) with its Q25
-- reimbursement, and an IPI deduction. korva_demo.gera() calls korva_demo.gera_ajustes() after the periods.
CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.gera_ajustes() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_debito numeric := nextval('korva_fis.sq_apuracao_icms_item');
    v_credito numeric := nextval('korva_fis.sq_apuracao_icms_item');
    v_documento numeric := nextval('korva_fis.sq_hist_icms_docs');
BEGIN
    INSERT INTO korva_fis.historico_icms
           (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno,
            extra_apuracao, efd_gia, dief)
    VALUES (7, 'Outros créditos - ressarcimento de ST em saídas interestaduais', 7.04,
            'Art. 269 do RICMS/SP - ressarcimento do imposto retido', 'C', 0, 0, 1, 0),
           (8, 'Outros créditos - ressarcimento de ST por substituído', 7.01,
            'Art. 270 do RICMS/SP - ressarcimento ao substituído', 'C', 0, 0, 1, 0),
           (9, 'Outros débitos - ST retida em operações com substituído', 2.10,
            'Art. 271 do RICMS/SP - débito do substituto', 'D', 0, 0, 1, 0),
           (10, 'Outros débitos - ressarcimento por autorização', 2.20,
            'Portaria CAT 42/2018 - código de autorização', 'D', 0, 0, 1, 0);
    INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, codigo_subitem,
                                         descricao_fundamentacao_legal, tipo, estorno)
    VALUES (5, 'Dedução de IPI', NULL, 'Art. 225 do RIPI - deduções do imposto', 'E', 0);

    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, observacao, valor, codigo_ajuste, origem,
            automatico)
    VALUES (v_debito, 1, 9, 'Débito do imposto retido nas saídas a substituídos', 500.00, 'SP000210', 'M', 0),
           (v_credito, 1, 7, 'Ressarcimento do imposto retido - saídas para outros estados', 300.00, 'SP020704',
            'M', 0);
    INSERT INTO korva_fis.historico_icms_doc
           (id_historico_icms_doc, id_apuracao_icms_item, id_entidade_emitente, numero_documento, tipo, serie,
            subserie, emissao, chave_acesso, modelo)
    SELECT v_documento, v_debito, 1, 1501, 'E', '1', NULL, korva_demo.data(1, 10),
           (SELECT k.chave FROM korva_demo.chave_acesso(35, korva_demo.data(1, 10), e.cpf_cnpj, '1', 1501, v_documento) k), 19
      FROM korva_ven.entidade e
     WHERE e.id_entidade = 1;
    INSERT INTO korva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material, valor_ajuste)
    VALUES (nextval('korva_fis.sq_hist_icms_doc_itens'), v_documento, 1, 200.00),
           (nextval('korva_fis.sq_hist_icms_doc_itens'), v_documento, 2, 150.00);
    -- The court's process number in full (25 characters; the EFD layouts before 017 declare its first 15).
    INSERT INTO korva_fis.historico_icms_inf_adicionais
           (id_hist_icms_adicionais, id_apuracao_icms_item, documento_arrecadacao, numero_processo,
            origem_processo, descricao, descricao_complementar)
    SELECT nextval('korva_fis.sq_hist_icms_inf_adicional'), v_debito, NULL, p.numero,
           2, 'Processo que autorizou o débito do imposto retido', NULL
      FROM (SELECT concat('0001234-56.', korva_demo.ano(), '.8.26.0100') AS numero) p;
    INSERT INTO korva_fis.ressarcimento
           (id_ressarcimento, id_apuracao_icms_item, tipo_tabela, ie, nota_fiscal, data_inicial, data_final,
            valor, codigo_autorizacao)
    SELECT nextval('korva_fis.sq_ressarcimento'), v_credito, 'Q25', e.rg_inscricao, NULL, NULL, NULL,
           300.00, NULL
      FROM korva_ven.entidade e
     WHERE e.id_entidade = 11;

    INSERT INTO korva_fis.apuracao_ipi_item
           (id_apuracao_ipi_item, id_apuracao_ipi, id_historico_ipi, observacao, valor, codigo_ajuste)
    VALUES (nextval('korva_fis.sq_apuracao_ipi_item'), 1, 5, 'Dedução de IPI do período', 40.00, NULL);
END
$$;
