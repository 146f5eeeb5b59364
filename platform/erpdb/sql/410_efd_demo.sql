-- The demo's data for the EFD ICMS/IPI file, called from korva_demo.gera() after the documents: the
-- accountant and the accounting office with their contacts, the first material renamed in January (0205), the
-- company's registrations as tax substitute in Rio de Janeiro (valid) and Minas Gerais (refused by the
-- check), and a box conversion of the first material.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM korva_fis.substituto_tributario WHERE codigo_empresa IN (1, 2);
    -- The renames an earlier demo dated (in its first quarter, of this year or of the default 2023) go; the
    -- ones the triggers stamped later are the user's.
    DELETE FROM korva.parametro_log WHERE tabela IN ('PRODUTO', 'MATERIAL')
       AND data < GREATEST(korva_demo.data(4, 1), DATE '2023-04-01');
    -- The accountant of the periods as an entity of her own (0100 takes her e-mail), and the office's contacts.
    INSERT INTO korva_ven.entidade
           (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, cep, endereco, numero,
            bairro, fone, e_mail, codigo_pais)
    SELECT 901, 901, 'Contadora Demonstração', korva_demo.cpf('284615739'), 'ISENTO', 'F', c.uf, p.cep,
           'Rua Líbero Badaró', '250', 'Centro', '11987654321', 'contadora@demo.korva.example', '01058'
      FROM korva_fin.cidade c
      JOIN korva_fin.cep p ON p.codigo_cidade = c.id_cidade
     WHERE c.id_cidade = 1;
    UPDATE korva_ven.entidade
       SET complemento_endereco = 'Sala 12', fax = '(11) 3023-0001', e_mail = 'escritorio@demo.korva.example'
     WHERE id_entidade = 23;

    INSERT INTO korva_fis.substituto_tributario (codigo_empresa, uf, inscricao_estadual)
    VALUES (1, 'RJ', korva_demo.inscricao_estadual('RJ', 7700123)),
           (1, 'MG', '0620000000001');

    -- The first material renamed on 10 January (and once before, in December).
    INSERT INTO korva.parametro_log (tabela, coluna, chave, valor_anterior, valor_novo, data)
    SELECT 'MATERIAL', 'NOME', CAST(m.codigo_material AS varchar), v.antes, COALESCE(v.depois, m.nome), v.quando
      FROM korva_mat.material m
     CROSS JOIN (VALUES (concat('Nome de ', korva_demo.ano() - 1), 'Nome de dezembro', korva_demo.data(12, 5, 1) + TIME '09:00:00'),
                        ('Nome de dezembro', NULL, korva_demo.data(1, 10) + TIME '14:30:00')) AS v (antes, depois, quando)
     WHERE m.codigo_material = 1;

    -- The first material's box of 12.
    INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao)
    VALUES ('CX', 'Caixa') ON CONFLICT DO NOTHING;
    INSERT INTO korva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao)
    VALUES (1, 'CX', 12) ON CONFLICT DO NOTHING;
    -- ST sales to other states, observations, CEST, CIAP assets, accounts and cost objects (840).
    PERFORM korva_demo.gera_efd_bloco0();
END
$$;
