-- The demo's data for the EFD ICMS/IPI file, called from korva_demo.gera() after the documents: the
-- accountant and the accounting office with their contacts.

CREATE SCHEMA IF NOT EXISTS korva_demo;

CREATE OR REPLACE FUNCTION korva_demo.gera_efd() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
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
END
$$;
