-- KORVA_DEMO: a deterministic demo company, sized by the number of invoice items per month. The module never
-- reads this schema; the host's embedded database, the test template and the benchmarks call
-- korva_demo.gera(p_itens_por_mes, p_ano).
--
-- What it makes: a company in São Paulo (code 1) and a second company (code 2) registered under the same
-- CNPJ and state registration, so that the two are offered and assessed together; cities with their IBGE
-- codes; suppliers and customers in several states (valid CNPJ/CPF and state registrations); materials and
-- products with their NCM; entry and exit invoices of January to March of the demo's year (2023 unless
-- asked otherwise) with their items, CFOPs, CSTs,
-- ICMS at the real rates (18% inside São Paulo, 12%, 7% and 4% between states), IPI, some ICMS-ST, some
-- DIFAL (entries for use or for the fixed assets, exits to consumers of other states), some cancelled
-- documents; and the three periods, open. The companies of the other states of the declarations, company
-- 1's exports and CT-e come from 745_demo_estados.sql, through the same document generators.
--
-- Every value comes from a formula of the row's number: two databases generated with the same size hold
-- the same rows. The generation replaces the demo's own rows (companies 1 and 2 with their documents and
-- periods, and the master rows of the identifiers below 1000 that the demo uses).
--
-- One function per kind of data, so that a later kind (inventory, adjustments, files' data) is one more
-- function called from gera().

CREATE SCHEMA IF NOT EXISTS korva_demo;

-- The year the demo is generated for: set by gera() for its own transaction, 2023 otherwise. Every date of
-- the demo comes from it, so that a demo of another year holds the same kinds of data in that year's periods.
CREATE OR REPLACE FUNCTION korva_demo.ano() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(CAST(NULLIF(current_setting('korva_demo.ano', true), '') AS integer), 2023)
$$;

-- The Portuguese name of a month (1 to 12).
CREATE OR REPLACE FUNCTION korva_demo.nome_mes(p_mes integer) RETURNS varchar
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT (ARRAY['janeiro', 'fevereiro', 'março', 'abril', 'maio', 'junho', 'julho', 'agosto', 'setembro',
                  'outubro', 'novembro', 'dezembro'])[p_mes]
$$;

-- A day of the demo's year, or of the year p_anos_antes years before it.
CREATE OR REPLACE FUNCTION korva_demo.data(p_mes integer, p_dia integer, p_anos_antes integer DEFAULT 0)
    RETURNS date
    LANGUAGE sql STABLE
AS $$
    SELECT make_date(korva_demo.ano() - p_anos_antes, p_mes, p_dia)
$$;

-- Modulus 11 check digit of a string of digits with the weights given left to right: a remainder of 0 or 1
-- gives 0, otherwise 11 minus the remainder (CNPJ, CPF, access keys and most state registrations).
CREATE OR REPLACE FUNCTION korva_demo.mod11(p_digitos text, p_pesos integer[]) RETURNS integer
    LANGUAGE sql IMMUTABLE STRICT
AS $$
    SELECT CASE WHEN s % 11 <= 1 THEN 0 ELSE 11 - s % 11 END
      FROM (SELECT sum(CAST(substr(p_digitos, i, 1) AS integer) * p_pesos[i]) AS s
              FROM generate_series(1, length(p_digitos)) i) soma
$$;

-- A CNPJ from its first 12 digits.
CREATE OR REPLACE FUNCTION korva_demo.cnpj(p_base text) RETURNS varchar
    LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
    c text := p_base;
BEGIN
    c := c || korva_demo.mod11(c, ARRAY[5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]);
    c := c || korva_demo.mod11(c, ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]);
    RETURN c;
END
$$;

-- A CPF from its first 9 digits.
CREATE OR REPLACE FUNCTION korva_demo.cpf(p_base text) RETURNS varchar
    LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
    c text := p_base;
BEGIN
    c := c || korva_demo.mod11(c, ARRAY[10, 9, 8, 7, 6, 5, 4, 3, 2]);
    c := c || korva_demo.mod11(c, ARRAY[11, 10, 9, 8, 7, 6, 5, 4, 3, 2]);
    RETURN c;
END
$$;

-- A state registration of the state from a number, with the check digits of that state's rule
-- (SP, RJ, MG, PR, RS, SC, GO, PE, ES, MS, MT, BA with 8 digits, PA).
CREATE OR REPLACE FUNCTION korva_demo.inscricao_estadual(p_uf text, p_numero bigint) RETURNS varchar
    LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
    b text;
    s integer;
    r integer;
BEGIN
    CASE p_uf
    WHEN 'SP' THEN
        -- 8 digits, check digit, 2 digits, check digit; each digit is the remainder's last digit.
        b := lpad(CAST(p_numero % 100000000 AS text), 8, '0');
        SELECT sum(CAST(substr(b, i, 1) AS integer) * (ARRAY[1, 3, 4, 5, 6, 7, 8, 10])[i])
          INTO s FROM generate_series(1, 8) i;
        b := b || (s % 11 % 10) || lpad(CAST(p_numero % 97 AS text), 2, '0');
        SELECT sum(CAST(substr(b, i, 1) AS integer) * (ARRAY[3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2])[i])
          INTO s FROM generate_series(1, 11) i;
        RETURN b || (s % 11 % 10);
    WHEN 'RJ' THEN
        b := lpad(CAST(p_numero % 10000000 AS text), 7, '0');
        RETURN b || korva_demo.mod11(b, ARRAY[2, 7, 6, 5, 4, 3, 2]);
    WHEN 'MG' THEN
        -- 3-digit municipality and 8 digits. First digit: a 0 after the municipality, weights 1, 2, 1, 2 ...,
        -- the digits of the products summed up to the next multiple of 10.
        b := '062' || lpad(CAST(p_numero % 100000000 AS text), 8, '0');
        SELECT sum((p / 10) + (p % 10))
          INTO s
          FROM (SELECT CAST(substr(substr(b, 1, 3) || '0' || substr(b, 4), i, 1) AS integer)
                       * CASE WHEN i % 2 = 1 THEN 1 ELSE 2 END AS p
                  FROM generate_series(1, 12) i) produtos;
        b := b || ((10 - s % 10) % 10);
        RETURN b || korva_demo.mod11(b, ARRAY[3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2]);
    WHEN 'PR' THEN
        b := lpad(CAST(p_numero % 100000000 AS text), 8, '0');
        b := b || korva_demo.mod11(b, ARRAY[3, 2, 7, 6, 5, 4, 3, 2]);
        RETURN b || korva_demo.mod11(b, ARRAY[4, 3, 2, 7, 6, 5, 4, 3, 2]);
    WHEN 'RS' THEN
        b := lpad(CAST(p_numero % 1000000000 AS text), 9, '0');
        RETURN b || korva_demo.mod11(b, ARRAY[2, 9, 8, 7, 6, 5, 4, 3, 2]);
    WHEN 'GO' THEN
        -- Starts 10; above the range 10103105-10119997, where a remainder of 1 would give 1.
        b := '10' || lpad(CAST(200000 + p_numero % 800000 AS text), 6, '0');
        RETURN b || korva_demo.mod11(b, ARRAY[9, 8, 7, 6, 5, 4, 3, 2]);
    WHEN 'PE' THEN
        b := lpad(CAST(p_numero % 10000000 AS text), 7, '0');
        b := b || korva_demo.mod11(b, ARRAY[8, 7, 6, 5, 4, 3, 2]);
        RETURN b || korva_demo.mod11(b, ARRAY[9, 8, 7, 6, 5, 4, 3, 2]);
    WHEN 'SC', 'ES' THEN
        b := lpad(CAST(p_numero % 100000000 AS text), 8, '0');
        RETURN b || korva_demo.mod11(b, ARRAY[9, 8, 7, 6, 5, 4, 3, 2]);
    WHEN 'MS' THEN
        -- Starts 28; a remainder of 0 gives 0, a digit above 9 gives 0.
        b := '28' || lpad(CAST(p_numero % 1000000 AS text), 6, '0');
        SELECT sum(CAST(substr(b, i, 1) AS integer) * (10 - i)) INTO s FROM generate_series(1, 8) i;
        r := CASE WHEN s % 11 = 0 THEN 0 ELSE 11 - s % 11 END;
        RETURN b || CASE WHEN r > 9 THEN 0 ELSE r END;
    WHEN 'MT' THEN
        -- 11 digits with the leading zeros.
        b := lpad(CAST(p_numero % 10000000000 AS text), 10, '0');
        RETURN b || korva_demo.mod11(b, ARRAY[3, 2, 9, 8, 7, 6, 5, 4, 3, 2]);
    WHEN 'BA' THEN
        -- 8 digits; the last check digit is computed first. A first digit 0 to 5 or 8 takes modulus 10 (kept
        -- so here: the first digit is 1 to 5), the others modulus 11.
        b := CAST(1 + p_numero % 5 AS text) || lpad(CAST(p_numero % 100000 AS text), 5, '0');
        SELECT sum(CAST(substr(b, i, 1) AS integer) * (8 - i)) INTO s FROM generate_series(1, 6) i;
        r := (10 - s % 10) % 10;
        SELECT sum(CAST(substr(b || r, i, 1) AS integer) * (9 - i)) INTO s FROM generate_series(1, 7) i;
        RETURN b || ((10 - s % 10) % 10) || r;
    WHEN 'PA' THEN
        b := '15' || lpad(CAST(p_numero % 1000000 AS text), 6, '0');
        RETURN b || korva_demo.mod11(b, ARRAY[9, 8, 7, 6, 5, 4, 3, 2]);
    ELSE
        RAISE EXCEPTION 'korva_demo: no state registration rule for %', p_uf;
    END CASE;
END
$$;

-- The 44-digit access key of an electronic invoice (model 55, or p_modelo, normal emission) with its check digit
-- (weights 2 to 9 from the right, modulus 11); the key's numeric code comes from the document's identifier.
-- A CF-e's key (model 59) has its own layout: after the model the SAT equipment's serial number (p_serie, 9
-- digits), the receipt number (6 digits) and a 6-digit numeric code.
-- Written as a set-returning SQL function so that the planner inlines it into the generators' queries: a
-- function called per key would cost a hundred times more. OFFSET 0 keeps the key from being rebuilt for
-- each of its digits.
CREATE OR REPLACE FUNCTION korva_demo.chave_acesso(p_codigo_uf integer, p_emissao date, p_cnpj text,
                                                   p_serie text, p_numero numeric, p_id numeric,
                                                   p_modelo text DEFAULT '55')
    RETURNS TABLE (chave varchar)
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CAST(c || CASE WHEN sum(d) % 11 <= 1 THEN 0 ELSE 11 - sum(d) % 11 END AS varchar)
      FROM (SELECT CASE WHEN p_modelo = '59'
                        THEN concat(p_codigo_uf, to_char(p_emissao, 'YYMM'), p_cnpj, p_modelo, lpad(p_serie, 9, '0'),
                                    lpad(CAST(p_numero AS text), 6, '0'),
                                    lpad(CAST((p_id * 7919) % 999999 AS text), 6, '0'))
                        ELSE concat(p_codigo_uf, to_char(p_emissao, 'YYMM'), p_cnpj, p_modelo, lpad(p_serie, 3, '0'),
                                    lpad(CAST(p_numero AS text), 9, '0'), '1',
                                    lpad(CAST((p_id * 7919) % 99999999 AS text), 8, '0')) END AS c
             OFFSET 0) k
     CROSS JOIN LATERAL (SELECT (ascii(substr(k.c, i, 1)) - 48) * (2 + (43 - i) % 8) AS d
                           FROM generate_series(1, 43) i) p
     GROUP BY c
$$;

-- The demo's states: IBGE code, interstate rate of a sale from São Paulo, internal rate and poverty-fund
-- rate of 2023 (for the DIFAL of sales to consumers), and the state's macro-region.
CREATE OR REPLACE FUNCTION korva_demo.estados()
    RETURNS TABLE (uf varchar, codigo_uf integer, aliquota_saida numeric, aliquota_interna numeric,
                   aliquota_fcp numeric, regiao varchar)
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CAST(u AS varchar), c, s, i, f, CAST(r AS varchar)
      FROM (VALUES ('SP', 35, 18.0, 18.0, 0.0, 'SE'),
                   ('RJ', 33, 12.0, 18.0, 2.0, 'SE'),
                   ('MG', 31, 12.0, 18.0, 0.0, 'SE'),
                   ('PR', 41, 12.0, 19.0, 0.0, 'S'),
                   ('RS', 43, 12.0, 17.0, 0.0, 'S'),
                   ('SC', 42, 12.0, 17.0, 0.0, 'S'),
                   ('GO', 52, 7.0, 19.0, 0.0, 'CO'),
                   ('PE', 26, 7.0, 18.0, 0.0, 'NE'),
                   ('ES', 32, 7.0, 17.0, 0.0, 'SE'),
                   ('MS', 50, 7.0, 17.0, 0.0, 'CO'),
                   ('MT', 51, 7.0, 17.0, 0.0, 'CO'),
                   ('BA', 29, 7.0, 19.0, 0.0, 'NE'),
                   ('PA', 15, 7.0, 17.0, 0.0, 'N')) AS e (u, c, s, i, f, r)
$$;

-- The ICMS rate of a sale from one state to another: the internal rate inside a state; 7% from the South
-- and Southeast (Espírito Santo excepted) to the North, Northeast, Center-West and Espírito Santo; 12%
-- otherwise.
CREATE OR REPLACE FUNCTION korva_demo.aliquota(p_uf_origem text, p_uf_destino text) RETURNS numeric
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE
               WHEN o.uf = d.uf THEN o.aliquota_interna
               WHEN o.regiao IN ('S', 'SE') AND o.uf <> 'ES' AND (d.regiao IN ('N', 'NE', 'CO') OR d.uf = 'ES')
                   THEN 7.0
               ELSE 12.0
           END
      FROM korva_demo.estados() o, korva_demo.estados() d
     WHERE o.uf = p_uf_origem AND d.uf = p_uf_destino
$$;

-- Removes the demo's rows: the companies of the other states with every document and period of the demo
-- companies, then the documents and periods of companies 1 and 2, then the master rows.
CREATE OR REPLACE FUNCTION korva_demo.limpa() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM korva_demo.limpa_efd_013_011();
    PERFORM korva_demo.limpa_efd_leiautes_007_010();
    PERFORM korva_demo.limpa_nova_gia();
    PERFORM korva_demo.limpa_dief();
    PERFORM korva_demo.limpa_dime();
    PERFORM korva_demo.limpa_dma();
    PERFORM korva_demo.limpa_efd_leiautes();
    PERFORM korva_demo.limpa_efd_bloco_c();
    PERFORM korva_demo.limpa_relatorio_efd();
    PERFORM korva_demo.limpa_efd_k();
    PERFORM korva_demo.limpa_efd_ghk();
    PERFORM korva_demo.limpa_sintegra();
    PERFORM korva_demo.limpa_efd_blocos_d_e();
    PERFORM korva_demo.limpa_estados();
    DELETE FROM korva_fis.apuracao_icms WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_mat.nota_entrada WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_mat.nota_saida WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_nfe.nota_fiscal WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_fin.cliente WHERE codigo_cliente < 1000;
    DELETE FROM korva_mat.fornecedor WHERE codigo_fornecedor < 1000;
    DELETE FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido < 1000;
    DELETE FROM korva_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada < 1000;
    DELETE FROM korva_ven.produto WHERE sequencial_produto < 1000;
    DELETE FROM korva_mat.material WHERE codigo_material < 1000;
    DELETE FROM korva_fis.categoria WHERE id_categoria < 1000;
    DELETE FROM korva_fis.conta_contabil WHERE codigo_conta_contabil < 1000;
    DELETE FROM korva_fis.classificacao_fiscal WHERE id_classificacao_fiscal < 1000;
    DELETE FROM korva_mat.unidade_medida
     WHERE codigo_unidade_medida IN ('UN', 'KG', 'L', 'CX', 'FD');
    DELETE FROM korva_mat.natureza_operacao
     WHERE codigo_natureza_operacao IN ('1101', '2101', '1403', '1551', '2551', '1556', '2556',
                                        '5101', '6101', '5401', '6107');
    DELETE FROM korva_fis.historico_icms WHERE id_historico_icms < 1000;
    DELETE FROM korva_fis.historico_ipi WHERE id_historico_ipi < 1000;
    DELETE FROM korva_ven.entidade WHERE id_entidade < 1000;
    DELETE FROM korva_fis.empresa WHERE codigo_empresa IN (1, 2);
    DELETE FROM korva_fin.cep WHERE codigo_cidade < 1000;
    DELETE FROM korva_fin.cidade WHERE id_cidade < 1000;
END
$$;

-- Cities (real IBGE codes) and one postal code each.
CREATE OR REPLACE FUNCTION korva_demo.gera_cidades() RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO korva_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge)
    VALUES (1, 'São Paulo', 'SP', 3550308),
           (2, 'Campinas', 'SP', 3509502),
           (3, 'Guarulhos', 'SP', 3518800),
           (4, 'Sorocaba', 'SP', 3552205),
           (5, 'Rio de Janeiro', 'RJ', 3304557),
           (6, 'Belo Horizonte', 'MG', 3106200),
           (7, 'Curitiba', 'PR', 4106902),
           (8, 'Porto Alegre', 'RS', 4314902),
           (9, 'Florianópolis', 'SC', 4205407),
           (10, 'Joinville', 'SC', 4209102),
           (11, 'Goiânia', 'GO', 5208707),
           (12, 'Recife', 'PE', 2611606),
           (13, 'Vitória', 'ES', 3205309),
           (14, 'Campo Grande', 'MS', 5002704),
           (15, 'Cuiabá', 'MT', 5103403),
           (16, 'Salvador', 'BA', 2927408),
           (17, 'Belém', 'PA', 1501402),
           (18, 'Dourados', 'MS', 5003702),
           (19, 'Feira de Santana', 'BA', 2910800);
    INSERT INTO korva_fin.cep (cep, codigo_cidade)
    VALUES ('01310-100', 1), ('13015-100', 2), ('07010-000', 3), ('18035-000', 4), ('20040-002', 5),
           ('30130-010', 6), ('80010-000', 7), ('90010-150', 8), ('88010-000', 9), ('89201-000', 10),
           ('74003-010', 11), ('50010-000', 12), ('29010-000', 13), ('79002-000', 14), ('78005-000', 15),
           ('40020-000', 16), ('66010-000', 17), ('79800-000', 18), ('44001-000', 19);
$$;

-- The companies, their parameters and the grant of both to the user who generates the demo.
CREATE OR REPLACE FUNCTION korva_demo.gera_empresas() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_cnpj text := korva_demo.cnpj('286173490001');
    v_ie text := korva_demo.inscricao_estadual('SP', 1101204733);
BEGIN
    INSERT INTO korva_fis.empresa
           (codigo_empresa, razao_social, nome_fantasia, cgc, tipo_pessoa, uf, cidade, endereco, numero, bairro,
            cep, fone, e_mail, inscricao_estadual, inscricao_municipal, cnae, tipo_contribuinte,
            escrita_contabil_regular, versao_pref, perfil_efd, gera_bloco_1010_efd_fiscal, gera_bloco_1400,
            gerar_registro_c197, cons_dif_aliquota_c197, gerar_registro_d197, cons_dif_aliquota_d197)
    SELECT c, r, 'Korva Demo', v_cnpj, 'J', 'SP', 'São Paulo', 'Avenida Paulista', n, 'Bela Vista',
           '01310-100', '1130000000', 'fiscal@demo.korva.example', v_ie, '12345678', '1092900', 1, 1,
           '0210', 'A', 0, 0, 1, 'I', 0, 'I'
      FROM (VALUES (1, 'Korva Demonstração Indústria e Comércio Ltda', '1000'),
                   (2, 'Korva Demonstração Indústria e Comércio Ltda - Unidade Comercial', '1000')) AS e (c, r, n);

    INSERT INTO korva_ven.parametros (codigo_empresa, serie, gerar_contribuicao_fundeinfra)
    VALUES (1, '1', 0), (2, '2', 0);
    INSERT INTO korva_fis.parametro_livros
           (codigo_empresa, codigo_receita_difal, id_tabela_obrigacao_difal, codigo_receita_fundersul,
            id_tabela_obrigacao_fundersul, codigo_receita_feef, id_tabela_obrigacao_feef)
    VALUES (1, '100102', 4, NULL, NULL, NULL, NULL),
           (2, '100102', 4, NULL, NULL, NULL, NULL);
    INSERT INTO acesso.usuario_empresa (usuario, codigo_empresa)
    VALUES (session_user, 1), (session_user, 2)
    ON CONFLICT DO NOTHING;
END
$$;

-- History codes of ICMS and IPI adjustments. The first is the debit history that the periods name for
-- returns of outputs.
CREATE OR REPLACE FUNCTION korva_demo.gera_historicos() RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO korva_fis.historico_icms
           (id_historico_icms, descricao, codigo_subitem, tipo, estorno, extra_apuracao, efd_gia, dief)
    VALUES (1, 'Outros débitos - devolução de saída com crédito presumido', 2.99, 'D', 0, 0, 1, 0),
           (2, 'Outros créditos - crédito presumido', 7.99, 'C', 0, 0, 1, 0),
           (3, 'Estorno de créditos', 3.99, 'C', 1, 0, 1, 0),
           (4, 'Estorno de débitos', 8.99, 'D', 1, 0, 1, 0),
           (5, 'Deduções', 14.99, 'E', 0, 0, 1, 0),
           (6, 'Débitos extra-apuração - diferencial de alíquota', 2.99, 'D', 0, 1, 1, 0);
    INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, codigo_subitem, tipo, estorno)
    VALUES (1, 'Outros débitos de IPI', NULL, 'D', 0),
           (2, 'Outros créditos de IPI', NULL, 'C', 0),
           (3, 'Estorno de créditos de IPI', NULL, 'C', 1),
           (4, 'Estorno de débitos de IPI', NULL, 'D', 1);
$$;

-- Entities: suppliers (1 to 10), customers that are companies (11 to 18) and consumers (19 to 22), the
-- accounting office (23, also a supplier, as the period's office must be), a carrier (24), and the partners
-- of the companies of other states (25 to 33, see 745_demo_estados.sql).
-- CODIGO_ENTIDADE equals ID_ENTIDADE.
CREATE OR REPLACE FUNCTION korva_demo.gera_entidades() RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO korva_ven.entidade
           (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, tipo_entidade, uf, cep, endereco, numero,
            bairro, fone, e_mail, codigo_pais, simples_nacional, ramo_atividade)
    SELECT e.id, e.id, e.nome,
           CASE e.tipo
               WHEN 'J' THEN korva_demo.cnpj(lpad(CAST(10000000 + (e.id * 7368787) % 89999999 AS text), 8, '0')
                                             || '0001')
               ELSE korva_demo.cpf(lpad(CAST(100000000 + (CAST(e.id AS bigint) * 73687879) % 899999999 AS text),
                                        9, '0'))
           END,
           CASE e.tipo
               WHEN 'J' THEN korva_demo.inscricao_estadual(c.uf, 1000000 + e.id * 7919013)
               ELSE 'ISENTO'
           END,
           e.tipo, c.uf, p.cep, e.endereco, CAST(10 * e.id AS varchar), 'Centro',
           concat(CASE c.uf WHEN 'SP' THEN '11' WHEN 'RJ' THEN '21' WHEN 'MG' THEN '31' WHEN 'PR' THEN '41'
                            WHEN 'RS' THEN '51' WHEN 'SC' THEN '48' WHEN 'GO' THEN '62' WHEN 'PE' THEN '81'
                            WHEN 'MS' THEN '67' WHEN 'MT' THEN '65' WHEN 'BA' THEN '71' WHEN 'PA' THEN '91'
                            ELSE '27' END,
                  3000 + e.id, '0000'),
           NULL, '01058', e.simples, e.ramo
      FROM (VALUES (1, 'Moinho Paulista de Trigo Ltda', 'J', 2, 'Rua do Moinho', 0, NULL),
                   (2, 'Usina Açucareira Guarulhos S.A.', 'J', 3, 'Estrada da Usina', 0, NULL),
                   (3, 'Óleos Fluminense Indústria Ltda', 'J', 5, 'Avenida Rio Branco', 0, NULL),
                   (4, 'Embalagens Mineiras Ltda', 'J', 6, 'Avenida Afonso Pena', 0, NULL),
                   (5, 'Papelão Paraná Indústria Ltda', 'J', 7, 'Rua XV de Novembro', 0, NULL),
                   (6, 'Química Gaúcha Ltda', 'J', 8, 'Avenida Borges de Medeiros', 1, NULL),
                   (7, 'Rolamentos Joinville Ltda', 'J', 10, 'Rua do Príncipe', 0, NULL),
                   (8, 'Máquinas Goiás Indústria Ltda', 'J', 11, 'Avenida Goiás', 0, NULL),
                   (9, 'Distribuidora Recife de Insumos Ltda', 'J', 12, 'Avenida Guararapes', 0, NULL),
                   (10, 'Capixaba Comércio de Embalagens Ltda', 'J', 13, 'Avenida Jerônimo Monteiro', 0, NULL),
                   (11, 'Supermercado Paulistano Ltda', 'J', 1, 'Rua Augusta', 0, NULL),
                   (12, 'Atacadão Sorocaba Ltda', 'J', 4, 'Avenida São Paulo', 0, NULL),
                   (13, 'Mercado Carioca Ltda', 'J', 5, 'Rua da Carioca', 0, NULL),
                   (14, 'Distribuidora Belo Horizonte Ltda', 'J', 6, 'Rua da Bahia', 0, NULL),
                   (15, 'Comercial Curitibana Ltda', 'J', 7, 'Rua das Flores', 1, NULL),
                   (16, 'Mercearia Ilha de Santa Catarina Ltda', 'J', 9, 'Rua Felipe Schmidt', 0, NULL),
                   (17, 'Atacado Goiano Ltda', 'J', 11, 'Avenida Anhanguera', 0, NULL),
                   (18, 'Supermercado Pernambucano Ltda', 'J', 12, 'Rua da Aurora', 0, NULL),
                   (19, 'Consumidor Carioca', 'F', 5, 'Rua do Ouvidor', 0, NULL),
                   (20, 'Consumidor Recifense', 'F', 12, 'Rua do Bom Jesus', 0, NULL),
                   (21, 'Consumidor Paulistano', 'F', 1, 'Rua Oscar Freire', 0, NULL),
                   (22, 'Consumidor Mineiro', 'F', 6, 'Rua Sergipe', 0, NULL),
                   (23, 'Escritório Contábil Demonstração Ltda', 'J', 1, 'Rua Líbero Badaró', 0, NULL),
                   (24, 'Transportadora Bandeirante Ltda', 'J', 3, 'Rodovia Presidente Dutra', 0, 'TRAN'),
                   (25, 'Frigorífico Pantanal Ltda', 'J', 18, 'Rodovia BR-163', 0, NULL),
                   (26, 'Atacado Campo-grandense Ltda', 'J', 14, 'Rua 14 de Julho', 0, NULL),
                   (27, 'Armazéns Gerais Cuiabá Ltda', 'J', 15, 'Avenida do CPA', 0, NULL),
                   (28, 'Supermercado Cuiabano Ltda', 'J', 15, 'Avenida Getúlio Vargas', 0, NULL),
                   (29, 'Embalagens Recôncavo Ltda', 'J', 19, 'Avenida Getúlio Vargas', 0, NULL),
                   (30, 'Mercado Soteropolitano Ltda', 'J', 16, 'Avenida Sete de Setembro', 0, NULL),
                   (31, 'Cooperativa Extrativista de Belém', 'J', 17, 'Avenida Presidente Vargas', 0, NULL),
                   (32, 'Comercial Belenense Ltda', 'J', 17, 'Avenida Nazaré', 0, NULL),
                   (33, 'Consumidor Baiano', 'F', 16, 'Rua Chile', 0, NULL))
           AS e (id, nome, tipo, cidade, endereco, simples, ramo)
      JOIN korva_fin.cidade c ON c.id_cidade = e.cidade
      JOIN korva_fin.cep p ON p.codigo_cidade = c.id_cidade;

    INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, uf, cep, situacao)
    SELECT id_entidade, id_entidade, nome, cpf_cnpj, uf, cep, 'A'
      FROM korva_ven.entidade
     WHERE id_entidade BETWEEN 1 AND 10 OR id_entidade IN (23, 24);

    INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade, razao_social, uf, cep, situacao)
    SELECT id_entidade, id_entidade, nome, uf, cep, 'A'
      FROM korva_ven.entidade
     WHERE id_entidade BETWEEN 11 AND 22;
$$;

-- Units, NCM classifications, accounts, materials (1 to 8 bought, 9 to 13 produced and sold) and their
-- products, asset category. The demo's price, IPI rate and kind of each material are in korva_demo.materiais().
CREATE OR REPLACE FUNCTION korva_demo.materiais()
    RETURNS TABLE (codigo_material integer, nome varchar, unidade varchar, ncm varchar, preco numeric,
                   aliquota_ipi numeric, tipo varchar, conta integer)
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT m, CAST(n AS varchar), CAST(u AS varchar), CAST(c AS varchar), p, i, CAST(t AS varchar), a
      FROM (VALUES (1, 'Farinha de trigo tipo 1', 'KG', '11010010', 3.20, 0.0, 'IND', 1),
                   (2, 'Açúcar cristal', 'KG', '17019900', 3.80, 0.0, 'IND', 1),
                   (3, 'Óleo de soja refinado', 'L', '15079011', 8.50, 0.0, 'IND', 1),
                   (4, 'Embalagem plástica laminada', 'UN', '39232190', 0.35, 5.0, 'IND', 1),
                   (5, 'Caixa de papelão ondulado', 'UN', '48191000', 2.10, 0.0, 'IND', 1),
                   (6, 'Detergente industrial', 'L', '34022000', 12.00, 5.0, 'USO', 3),
                   (7, 'Rolamento de esferas', 'UN', '84821010', 45.00, 5.0, 'USO', 3),
                   (8, 'Balança industrial de plataforma', 'UN', '84238200', 8500.00, 0.0, 'ATIVO', 4),
                   (9, 'Biscoito recheado de chocolate 130 g', 'CX', '19053100', 48.00, 0.0, 'PROD', 2),
                   (10, 'Refrigerante de cola 2 l', 'FD', '22021000', 42.00, 4.0, 'PROD', 2),
                   (11, 'Água mineral sem gás 500 ml', 'FD', '22011000', 18.00, 0.0, 'PROD', 2),
                   (12, 'Chocolate ao leite 90 g', 'CX', '18063210', 96.00, 5.0, 'PROD', 2),
                   (13, 'Macarrão espaguete 500 g', 'FD', '19021900', 36.00, 0.0, 'PROD', 2))
           AS m (m, n, u, c, p, i, t, a)
$$;

CREATE OR REPLACE FUNCTION korva_demo.gera_materiais() RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao)
    VALUES ('UN', 'Unidade'), ('KG', 'Quilograma'), ('L', 'Litro'), ('CX', 'Caixa'), ('FD', 'Fardo');
    INSERT INTO korva_fis.conta_contabil
           (codigo_conta_contabil, conta, classificacao, descricao, ativa, codigo_empresa, grupo_contas,
            tipo_classificacao, data_criacao)
    VALUES (1, '1.1.04.001', '1.1.04.001', 'Estoque de matérias-primas', 1, 1, '01', 'A', DATE '2020-01-01'),
           (2, '3.1.01.001', '3.1.01.001', 'Receita de venda de produtos', 1, 1, '03', 'A', DATE '2020-01-01'),
           (3, '4.2.03.004', '4.2.03.004', 'Material de uso e consumo', 1, 1, '04', 'A', DATE '2020-01-01'),
           (4, '1.2.03.001', '1.2.03.001', 'Máquinas e equipamentos', 1, 1, '01', 'A', DATE '2020-01-01'),
           (5, '4.2.05.001', '4.2.05.001', 'Depreciação de máquinas e equipamentos', 1, 1, '04', 'A',
            DATE '2020-01-01');
    INSERT INTO korva_fis.categoria (id_categoria, descricao, codigo_conta_aquisicao, conta_debito_depreciacao)
    VALUES (1, 'Máquinas e equipamentos industriais', 4, 5);
    INSERT INTO korva_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
    SELECT codigo_material, ncm, nome FROM korva_demo.materiais();
    INSERT INTO korva_mat.material
           (codigo_material, nome, tipo_material, situacao, codigo_unidade_medida, id_classificacao_fiscal,
            custo_mercado, aliquota_icms_interno, codigo_conta_contabil_compra, codigo_conta_contabil_venda)
    SELECT codigo_material, nome, CASE tipo WHEN 'PROD' THEN 'P' ELSE 'M' END, 'A', unidade, codigo_material,
           preco, 18.0, CASE tipo WHEN 'PROD' THEN 1 ELSE conta END, CASE tipo WHEN 'PROD' THEN 2 END
      FROM korva_demo.materiais();
    INSERT INTO korva_ven.produto
           (sequencial_produto, codigo_produto, codigo_material, descricao, descricao_faturamento, principal,
            codigo_unidade_medida, tipo_unidade_medida, id_classificacao_fiscal, data_cadastro, situacao)
    SELECT codigo_material, 'P' || lpad(CAST(codigo_material AS text), 3, '0'), codigo_material, nome, nome, 1,
           unidade, 'U', codigo_material, DATE '2020-01-01', 'A'
      FROM korva_demo.materiais()
     WHERE tipo = 'PROD';
$$;

-- Operation natures and the document categories of entries and exits (all electronic invoices, model 55).
CREATE OR REPLACE FUNCTION korva_demo.gera_categorias() RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO korva_mat.natureza_operacao (codigo_natureza_operacao, nome)
    VALUES ('1101', 'Compra para industrialização ou produção rural'),
           ('2101', 'Compra para industrialização ou produção rural'),
           ('1403', 'Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária'),
           ('1551', 'Compra de bem para o ativo imobilizado'),
           ('2551', 'Compra de bem para o ativo imobilizado'),
           ('1556', 'Compra de material para uso ou consumo'),
           ('2556', 'Compra de material para uso ou consumo'),
           ('5101', 'Venda de produção do estabelecimento'),
           ('6101', 'Venda de produção do estabelecimento'),
           ('5401', 'Venda de produção do estabelecimento em operação com produto sujeito ao regime de substituição tributária, na condição de contribuinte substituto'),
           ('6107', 'Venda de produção do estabelecimento, destinada a não contribuinte');
    INSERT INTO korva_mat.categoria_nota_entrada
           (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, codigo_ajuste_dif_aliquota)
    VALUES (1, 'Compra para industrialização', 19, NULL),
           (2, 'Compra de material de uso e consumo', 19, 'SP70000001'),
           (3, 'Compra de bem para o ativo imobilizado', 19, 'SP70000001'),
           (4, 'Compra para revenda com substituição tributária', 19, NULL);
    INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd,
                                            operacao, sub_operacao)
    VALUES (1, 'Venda de produção', 19, 'VEN', NULL),
           (2, 'Venda de produção com substituição tributária', 19, 'VEN', NULL),
           (3, 'Venda de produção a consumidor final', 19, 'VEN', NULL);
$$;

-- Identifiers of a company's documents and items follow those of the demo companies generated before it.
CREATE OR REPLACE FUNCTION korva_demo.ultimo_documento() RETURNS TABLE (nota numeric, item numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT COALESCE(max(n.id_nota_fiscal), 0), COALESCE(max(i.id_item_nota), 0)
      FROM korva_nfe.nota_fiscal n
      LEFT JOIN korva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
     WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM korva_demo.empresas())
$$;

-- Entry invoices of the months p_meses (January to March unless given; the nth month given has the kinds and
-- days of the nth month of the year) of the companies p_empresas (the São Paulo pair shares them, one
-- document in five going to the second company): p_itens_por_mes * 2 / 5 items a month, three per document,
-- from the suppliers p_fornecedores, at the rates of the suppliers' and the company's states. Kinds of
-- document: purchases for production (most), use or consumption and resale under ICMS-ST (from the São
-- Paulo suppliers) one in six each, fixed assets one in twelve; about one document in thirteen is
-- cancelled. Even the smallest demo has every kind in a month.
DROP FUNCTION IF EXISTS korva_demo.gera_notas_entrada(integer, numeric[], integer[]);
CREATE OR REPLACE FUNCTION korva_demo.gera_notas_entrada(p_itens_por_mes integer, p_empresas numeric[],
                                                         p_fornecedores integer[],
                                                         p_meses integer[] DEFAULT ARRAY[1, 2, 3]) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_itens integer := GREATEST(p_itens_por_mes * 2 / 5, 1);
    v_docs integer := (v_itens + 2) / 3;
    v_base_nota numeric;
    v_base_item numeric;
    v_uf varchar := (SELECT uf FROM korva_fis.empresa WHERE codigo_empresa = p_empresas[1]);
    v_interna numeric := korva_demo.aliquota(v_uf, v_uf);
BEGIN
    SELECT nota, item INTO v_base_nota, v_base_item FROM korva_demo.ultimo_documento();
    CREATE TEMP TABLE demo_item_entrada AS
    WITH doc AS (
        SELECT m, j, v_base_nota + (m - 1) * v_docs + j AS id_nota_fiscal,
               CASE WHEN j % 5 = 0 AND cardinality(p_empresas) > 1 THEN p_empresas[2] ELSE p_empresas[1] END
                   AS codigo_empresa,
               CASE WHEN j % 6 = 0 THEN 'USO' WHEN j % 6 = 2 THEN 'ST' WHEN j % 12 = 4 THEN 'ATIVO'
                    ELSE 'IND' END AS tipo,
               korva_demo.data(mes, 1 + (j * 11 + m) % 28) AS data_entrada
          FROM (SELECT x.mes, CAST(x.m AS integer) AS m
                  FROM unnest(p_meses) WITH ORDINALITY AS x (mes, m)) mm, generate_series(1, v_docs) j
    ),
    doc2 AS (
        SELECT d.*,
               CASE WHEN d.tipo = 'ST' THEN 1 + d.j % 2
                    ELSE p_fornecedores[1 + (d.j * 7 + d.m * 3) % cardinality(p_fornecedores)] END AS fornecedor,
               d.data_entrada - d.j % 4 AS data_emissao
          FROM doc d
    ),
    item AS (
        SELECT d.*, n, (n - 1) % 3 + 1 AS numero_item, v_base_item + (d.m - 1) * v_itens + n AS id_item_nota,
               CASE d.tipo
                   WHEN 'USO' THEN 6 + n % 2
                   WHEN 'ATIVO' THEN 8
                   WHEN 'ST' THEN 11
                   ELSE 1 + n % 5
               END AS material
          FROM doc2 d
          CROSS JOIN LATERAL generate_series(3 * d.j - 2, LEAST(3 * d.j, v_itens)) n
    ),
    valor AS (
        SELECT i.*, e.uf, mt.nome, mt.unidade, mt.ncm, mt.aliquota_ipi,
               CASE i.tipo WHEN 'USO' THEN 1 + i.n % 20 WHEN 'ATIVO' THEN 1 WHEN 'ST' THEN 10 + i.n % 50
                           ELSE 100 + (i.n * 37) % 900 END AS quantidade,
               round(mt.preco * (100 + (i.j * 3 + i.n) % 7) / 100, 2) AS valor_unitario,
               CASE WHEN e.uf = v_uf THEN v_interna
                    WHEN i.tipo = 'IND' AND i.n % 9 = 0 THEN 4.0
                    ELSE korva_demo.aliquota(e.uf, v_uf) END AS aliquota,
               CASE WHEN e.uf <> v_uf AND i.tipo = 'IND' AND i.n % 9 = 0 THEN '2' ELSE '0' END AS origem
          FROM item i
          JOIN korva_ven.entidade e ON e.id_entidade = i.fornecedor
          JOIN korva_demo.materiais() mt ON mt.codigo_material = i.material
    ),
    total AS (
        SELECT v.*, round(v.quantidade * v.valor_unitario, 2) AS total_item FROM valor v
    ),
    imposto AS (
        SELECT t.*, round(t.total_item * t.aliquota_ipi / 100, 2) AS valor_ipi,
               round(t.total_item * t.aliquota / 100, 2) AS icms_nota
          FROM total t
    ),
    st AS (
        SELECT x.*,
               CASE WHEN x.tipo = 'ST' THEN round((x.total_item + x.valor_ipi) * 1.40, 2) END AS base_st
          FROM imposto x
    )
    SELECT s.*,
           CASE WHEN s.tipo = 'ST' THEN round(s.base_st * v_interna / 100, 2) - s.icms_nota END AS valor_st
      FROM st s;
    -- Without statistics the planner joins the work table row by row.
    ANALYZE demo_item_entrada;

    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms, base_calculo_icms_st,
            valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro, total_produtos,
            forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest, tipo_dest,
            cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest)
    SELECT n.id_nota_fiscal, n.codigo_empresa, 0,
           CASE n.tipo WHEN 'IND' THEN 1 WHEN 'USO' THEN 2 WHEN 'ATIVO' THEN 3 ELSE 4 END, 1, n.fornecedor,
           CASE WHEN (n.j + n.m * 7) % 13 = 0 THEN 'C' ELSE 'A' END, 1, '1', n.numero, k.chave,
           n.data_emissao, n.data_emissao, 'NE', n.valor_total, 0, 0, n.base_icms, n.valor_icms, n.base_st,
           n.valor_st, n.valor_ipi, n.valor_pis, n.valor_cofins, 0, 0, n.total_produtos, n.j % 3 / 2, 1, 1,
           emp.uf, emp.inscricao_estadual, 'J', emp.cgc, '01058', ci.codigo_municipio_ibge
      FROM (SELECT d.id_nota_fiscal, d.codigo_empresa, d.j, d.m, d.tipo, d.fornecedor, d.data_emissao,
                   100000 + d.id_nota_fiscal AS numero,
                   sum(d.total_item + d.valor_ipi + COALESCE(d.valor_st, 0)) AS valor_total,
                   sum(CASE WHEN d.tipo IN ('IND', 'ST') THEN d.total_item ELSE 0 END) AS base_icms,
                   sum(CASE WHEN d.tipo IN ('IND', 'ST') THEN d.icms_nota ELSE 0 END) AS valor_icms,
                   sum(COALESCE(d.base_st, 0)) AS base_st, sum(COALESCE(d.valor_st, 0)) AS valor_st,
                   sum(d.valor_ipi) AS valor_ipi, sum(round(d.total_item * 0.0165, 2)) AS valor_pis,
                   sum(round(d.total_item * 0.076, 2)) AS valor_cofins, sum(d.total_item) AS total_produtos
              FROM demo_item_entrada d
             GROUP BY d.id_nota_fiscal, d.codigo_empresa, d.j, d.m, d.tipo, d.fornecedor, d.data_emissao) n
      JOIN korva_ven.entidade e ON e.id_entidade = n.fornecedor
      JOIN korva_demo.estados() es ON es.uf = e.uf
      JOIN korva_fis.empresa emp ON emp.codigo_empresa = p_empresas[1]
      JOIN korva_fin.cep ce ON ce.cep = emp.cep
      JOIN korva_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade
     CROSS JOIN LATERAL korva_demo.chave_acesso(es.codigo_uf, n.data_emissao, e.cpf_cnpj, '1', n.numero,
                                                n.id_nota_fiscal) k;

    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, base_calculo_st, aliquota_icms_st,
            valor_icms_st, cst_ipi, base_calculo_ipi, aliquota_ipi, valor_ipi_item, valor_ipi_isentas,
            valor_ipi_outras, incide_ipi, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins,
            base_calculo_cofins, aliquota_cofins, valor_cofins, base_calculo_icms_diferencial,
            aliquota_icms_diferencial, diferencial_aliquota_icms, valor_icms_diferencial, conferido)
    SELECT d.id_item_nota, d.id_nota_fiscal, d.numero_item, NULL, d.material, d.nome, d.ncm, d.quantidade,
           d.unidade, d.valor_unitario, d.total_item, 0, 0, 0, 0,
           CASE WHEN d.uf = v_uf THEN '1' ELSE '2' END
               || CASE d.tipo WHEN 'IND' THEN '101' WHEN 'USO' THEN '556' WHEN 'ATIVO' THEN '551' ELSE '403' END,
           d.origem || CASE d.tipo WHEN 'IND' THEN '00' WHEN 'ST' THEN '10' ELSE '90' END,
           -- Only purchases for production give an ICMS credit in the book.
           CASE WHEN d.tipo = 'IND' THEN d.aliquota ELSE 0 END,
           CASE WHEN d.tipo = 'IND' THEN d.total_item ELSE 0 END,
           CASE WHEN d.tipo = 'IND' THEN d.icms_nota ELSE 0 END,
           0, 0,
           CASE WHEN d.tipo = 'IND' THEN d.valor_ipi ELSE d.total_item + d.valor_ipi END,
           d.base_st, CASE WHEN d.tipo = 'ST' THEN v_interna END, d.valor_st,
           CASE WHEN d.tipo = 'IND' THEN CASE WHEN d.aliquota_ipi > 0 THEN '00' ELSE '01' END ELSE '49' END,
           CASE WHEN d.tipo = 'IND' AND d.aliquota_ipi > 0 THEN d.total_item ELSE 0 END,
           d.aliquota_ipi,
           d.valor_ipi,
           CASE WHEN d.tipo = 'IND' AND d.aliquota_ipi = 0 THEN d.total_item ELSE 0 END,
           CASE WHEN d.tipo = 'IND' THEN 0 ELSE d.total_item END,
           0,
           CASE WHEN d.tipo = 'IND' THEN '50' ELSE '70' END,
           CASE WHEN d.tipo = 'IND' THEN d.total_item END,
           CASE WHEN d.tipo = 'IND' THEN 1.65 END,
           CASE WHEN d.tipo = 'IND' THEN round(d.total_item * 0.0165, 2) END,
           CASE WHEN d.tipo = 'IND' THEN '50' ELSE '70' END,
           CASE WHEN d.tipo = 'IND' THEN d.total_item END,
           CASE WHEN d.tipo = 'IND' THEN 7.6 END,
           CASE WHEN d.tipo = 'IND' THEN round(d.total_item * 0.076, 2) END,
           -- Goods for use or for the fixed assets bought in another state owe the rate differential.
           CASE WHEN d.tipo IN ('USO', 'ATIVO') AND d.uf <> v_uf THEN d.total_item + d.valor_ipi END,
           CASE WHEN d.tipo IN ('USO', 'ATIVO') AND d.uf <> v_uf THEN v_interna END,
           CASE WHEN d.tipo IN ('USO', 'ATIVO') AND d.uf <> v_uf THEN v_interna - d.aliquota END,
           CASE WHEN d.tipo IN ('USO', 'ATIVO') AND d.uf <> v_uf
                THEN round((d.total_item + d.valor_ipi) * (v_interna - d.aliquota) / 100, 2) END,
           0
      FROM demo_item_entrada d;

    INSERT INTO korva_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, sequencial_categoria_entrada, nota_entrada,
            serie, especie, origem, situacao, data_emissao, data_entrada, data_livro, valor_total, descontos,
            tipo_frete, id_nota_fiscal, chave_acesso_nfe, uf)
    SELECT nf.id_nota_fiscal, nf.codigo_empresa, nf.id_entidade_dest, nf.categoria, nf.numero_documento,
           nf.serie, 'NFE', 'NE', CASE WHEN nf.situacao = 'C' THEN 'C' ELSE 'N' END, nf.data_emissao,
           d.data_entrada, d.data_entrada, nf.valor_total, 0, 1, nf.id_nota_fiscal, nf.chave_acesso, e.uf
      FROM korva_nfe.nota_fiscal nf
      JOIN (SELECT DISTINCT id_nota_fiscal, data_entrada FROM demo_item_entrada) d
        ON d.id_nota_fiscal = nf.id_nota_fiscal
      JOIN korva_ven.entidade e ON e.id_entidade = nf.id_entidade_dest;

    INSERT INTO korva_mat.item_entrada
           (sequencial_item_entrada, sequencial_nota_entrada, id_item_nota, codigo_material, valor_total,
            base_calculo_icms, valor_icms_nfe, aliquota_icms_nfe, situacao_tributaria_icms,
            codigo_natureza_operacao, codigo_bem_inicial, id_categoria_bem)
    SELECT it.id_item_nota, it.id_nota_fiscal, it.id_item_nota, it.codigo_material, it.total_item,
           it.base_calculo_icms, it.valor_icms, it.aliquota_icms, it.cst_icms, it.cfop,
           CASE WHEN it.codigo_material = 8 THEN 'BAL-' || lpad(CAST(it.id_item_nota AS text), 6, '0') END,
           CASE WHEN it.codigo_material = 8 THEN 1 END
      FROM korva_nfe.item_nota it
     WHERE it.id_nota_fiscal IN (SELECT id_nota_fiscal FROM demo_item_entrada);

    DROP TABLE demo_item_entrada;
END
$$;

-- Exit invoices of the months p_meses (January to March unless given; the nth month given has the kinds and
-- days of the nth month of the year) of the companies p_empresas (shared as the entries are): the other 3/5 of p_itens_por_mes items a month, three per document, to the customers
-- p_clientes, numbered per company (the company's code is its series) after the company's exits of that
-- series already there. Sales of soft drinks and water to companies of the company's
-- own state go under ICMS-ST; sales to consumers of other states carry the DIFAL (and the poverty fund of
-- Rio de Janeiro); some sales to other states carry 4% for goods with imported content. About one document
-- in eleven is cancelled.
DROP FUNCTION IF EXISTS korva_demo.gera_notas_saida(integer, numeric[], integer[]);
CREATE OR REPLACE FUNCTION korva_demo.gera_notas_saida(p_itens_por_mes integer, p_empresas numeric[],
                                                       p_clientes integer[],
                                                       p_meses integer[] DEFAULT ARRAY[1, 2, 3]) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_itens integer := GREATEST(p_itens_por_mes - p_itens_por_mes * 2 / 5, 1);
    v_docs integer := (v_itens + 2) / 3;
    v_base_nota numeric;
    v_base_item numeric;
    v_uf varchar := (SELECT uf FROM korva_fis.empresa WHERE codigo_empresa = p_empresas[1]);
    v_interna numeric := korva_demo.aliquota(v_uf, v_uf);
    v_codigo_uf integer := (SELECT codigo_uf FROM korva_demo.estados() WHERE uf = v_uf);
BEGIN
    SELECT nota, item INTO v_base_nota, v_base_item FROM korva_demo.ultimo_documento();
    CREATE TEMP TABLE demo_item_saida AS
    WITH doc AS (
        SELECT m, j, v_base_nota + (m - 1) * v_docs + j AS id_nota_fiscal,
               CASE WHEN j % 5 = 0 AND cardinality(p_empresas) > 1 THEN p_empresas[2] ELSE p_empresas[1] END
                   AS codigo_empresa,
               p_clientes[1 + (j * 5 + m) % cardinality(p_clientes)] AS cliente,
               korva_demo.data(mes, 1 + (j * 7 + m) % 28) AS data_emissao
          FROM (SELECT x.mes, CAST(x.m AS integer) AS m
                  FROM unnest(p_meses) WITH ORDINALITY AS x (mes, m)) mm, generate_series(1, v_docs) j
    ),
    item AS (
        SELECT d.*, n, (n - 1) % 3 + 1 AS numero_item, v_base_item + (d.m - 1) * v_itens + n AS id_item_nota,
               9 + (n + CAST(d.j AS bigint) * d.j + d.m) % 5 AS produto
          FROM doc d
          CROSS JOIN LATERAL generate_series(3 * d.j - 2, LEAST(3 * d.j, v_itens)) n
    ),
    valor AS (
        SELECT i.*, e.uf, e.tipo_entidade, mt.nome, mt.unidade, mt.ncm, mt.aliquota_ipi,
               es.aliquota_interna, es.aliquota_fcp,
               1 + (i.n * 13) % 40 AS quantidade,
               round(mt.preco * (100 + (i.j + i.n) % 5) / 100, 2) AS valor_unitario,
               CASE WHEN e.uf = v_uf THEN v_interna
                    WHEN e.tipo_entidade = 'J' AND i.n % 11 = 0 THEN 4.0
                    ELSE korva_demo.aliquota(v_uf, e.uf) END AS aliquota,
               CASE WHEN e.uf <> v_uf AND e.tipo_entidade = 'J' AND i.n % 11 = 0 THEN '3' ELSE '0' END AS origem,
               e.uf = v_uf AND e.tipo_entidade = 'J' AND i.produto IN (10, 11) AS com_st,
               e.uf <> v_uf AND e.tipo_entidade = 'F' AS difal
          FROM item i
          JOIN korva_ven.entidade e ON e.id_entidade = i.cliente
          JOIN korva_demo.estados() es ON es.uf = e.uf
          JOIN korva_demo.materiais() mt ON mt.codigo_material = i.produto
    ),
    total AS (
        SELECT v.*, round(v.quantidade * v.valor_unitario, 2) AS total_item FROM valor v
    ),
    imposto AS (
        SELECT t.*, round(t.total_item * t.aliquota_ipi / 100, 2) AS valor_ipi FROM total t
    ),
    base AS (
        -- The IPI is part of the ICMS base of a sale to a consumer.
        SELECT x.*,
               CASE WHEN x.tipo_entidade = 'F' THEN x.total_item + x.valor_ipi ELSE x.total_item END AS base_icms,
               CASE WHEN x.com_st THEN round((x.total_item + x.valor_ipi) * 1.40, 2) END AS base_st
          FROM imposto x
    ),
    icms AS (
        SELECT b.*, round(b.base_icms * b.aliquota / 100, 2) AS valor_icms FROM base b
    )
    SELECT c.*,
           CASE WHEN c.com_st THEN round(c.base_st * v_interna / 100, 2) - c.valor_icms END AS valor_st,
           CASE WHEN c.difal THEN round(c.base_icms * (c.aliquota_interna - c.aliquota) / 100, 2) END AS valor_difal,
           CASE WHEN c.difal THEN round(c.base_icms * c.aliquota_fcp / 100, 2) END AS valor_fcp
      FROM icms c;
    ANALYZE demo_item_saida;

    INSERT INTO korva_nfe.nota_fiscal
           (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente, id_entidade_dest, situacao,
            finalidade_emissao, serie, numero_documento, chave_acesso, data_emissao, data_saida_entrada, origem,
            valor_total, valor_desconto, despesas_acessorias, base_calculo_icms, valor_icms, base_calculo_icms_st,
            valor_icms_st, valor_ipi, valor_pis, valor_cofins, valor_frete, valor_seguro, total_produtos,
            forma_pagamento, modalidade_frete, forma_emissao, uf_dest, inscricao_estadual_dest, tipo_dest,
            cnpj_cpf_dest, codigo_pais_dest, codigo_municipio_dest)
    SELECT n.id_nota_fiscal, n.codigo_empresa, 1, n.categoria, 0, n.cliente,
           CASE WHEN (n.j + n.m * 5) % 11 = 0 THEN 'C' ELSE 'A' END, 1, CAST(n.codigo_empresa AS varchar), n.numero,
           k.chave, n.data_emissao, n.data_emissao, 'P',
           n.valor_total, 0, 0, n.base_icms, n.valor_icms, n.base_st, n.valor_st, n.valor_ipi, n.valor_pis,
           n.valor_cofins, 0, 0, n.total_produtos, n.j % 3 / 2, n.j % 2, 1, e.uf, e.rg_inscricao, e.tipo_entidade,
           e.cpf_cnpj, e.codigo_pais, c.codigo_municipio_ibge
      FROM (SELECT d.id_nota_fiscal, d.codigo_empresa, d.cliente, d.j, d.m, d.data_emissao,
                   CASE WHEN bool_or(d.com_st) THEN 2 WHEN bool_or(d.tipo_entidade = 'F') THEN 3 ELSE 1 END
                       AS categoria,
                   GREATEST(1000, u.ultimo) + row_number() OVER (PARTITION BY d.codigo_empresa ORDER BY d.m, d.j)
                       AS numero,
                   sum(d.total_item + d.valor_ipi + COALESCE(d.valor_st, 0)) AS valor_total,
                   sum(d.base_icms) AS base_icms, sum(d.valor_icms) AS valor_icms,
                   sum(COALESCE(d.base_st, 0)) AS base_st, sum(COALESCE(d.valor_st, 0)) AS valor_st,
                   sum(d.valor_ipi) AS valor_ipi, sum(round(d.total_item * 0.0165, 2)) AS valor_pis,
                   sum(round(d.total_item * 0.076, 2)) AS valor_cofins, sum(d.total_item) AS total_produtos
              FROM demo_item_saida d
              LEFT JOIN (SELECT x.codigo_empresa, max(x.numero_documento) AS ultimo
                           FROM korva_nfe.nota_fiscal x
                          WHERE x.codigo_empresa = ANY (p_empresas) AND x.tipo_documento = 1
                            AND x.serie = CAST(x.codigo_empresa AS varchar)
                          GROUP BY x.codigo_empresa) u ON u.codigo_empresa = d.codigo_empresa
             GROUP BY d.id_nota_fiscal, d.codigo_empresa, d.cliente, d.j, d.m, d.data_emissao, u.ultimo) n
      JOIN korva_fis.empresa emp ON emp.codigo_empresa = n.codigo_empresa
      JOIN korva_ven.entidade e ON e.id_entidade = n.cliente
      JOIN korva_fin.cep p ON p.cep = e.cep
      JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade
     CROSS JOIN LATERAL korva_demo.chave_acesso(v_codigo_uf, n.data_emissao, emp.cgc,
                                                CAST(n.codigo_empresa AS text), n.numero, n.id_nota_fiscal) k;

    INSERT INTO korva_nfe.item_nota
           (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
            unidade_medida, valor_unitario, total_item, valor_desconto, valor_frete, valor_seguro,
            despesas_acessorias, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,
            valor_reducao_base_calculo, valor_icms_isentas, valor_icms_outras, base_calculo_st, aliquota_icms_st,
            valor_icms_st, cst_ipi, base_calculo_ipi, aliquota_ipi, valor_ipi_item, valor_ipi_isentas,
            valor_ipi_outras, incide_ipi, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins,
            base_calculo_cofins, aliquota_cofins, valor_cofins, aliq_icms_interna_uf_destino, valor_fcp_uf_dest,
            valor_icms_uf_dest, valor_icms_uf_remet, conferido)
    SELECT d.id_item_nota, d.id_nota_fiscal, d.numero_item, 'P' || lpad(CAST(d.produto AS text), 3, '0'),
           d.produto, d.nome, d.ncm, d.quantidade, d.unidade, d.valor_unitario, d.total_item, 0, 0, 0, 0,
           CASE WHEN d.com_st THEN '5401' WHEN d.uf = v_uf THEN '5101' WHEN d.tipo_entidade = 'F' THEN '6107'
                ELSE '6101' END,
           d.origem || CASE WHEN d.com_st THEN '10' ELSE '00' END,
           d.aliquota, d.base_icms, d.valor_icms, 0, 0,
           d.total_item + d.valor_ipi - d.base_icms,
           d.base_st, CASE WHEN d.com_st THEN v_interna END, d.valor_st,
           CASE WHEN d.aliquota_ipi > 0 THEN '50' ELSE '51' END,
           CASE WHEN d.aliquota_ipi > 0 THEN d.total_item ELSE 0 END,
           d.aliquota_ipi, d.valor_ipi,
           CASE WHEN d.aliquota_ipi > 0 THEN 0 ELSE d.total_item END,
           0,
           CASE WHEN d.tipo_entidade = 'F' THEN 1 ELSE 0 END,
           '01', d.total_item, 1.65, round(d.total_item * 0.0165, 2),
           '01', d.total_item, 7.6, round(d.total_item * 0.076, 2),
           CASE WHEN d.difal THEN d.aliquota_interna END, d.valor_fcp, d.valor_difal,
           CASE WHEN d.difal THEN 0 END,
           0
      FROM demo_item_saida d;

    INSERT INTO korva_mat.nota_saida
           (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, nota_saida, serie,
            situacao, data_emissao, data_saida, valor_total, desconto_valor, tipo_frete, id_nota_fiscal,
            total_produtos, origem)
    SELECT nf.id_nota_fiscal, nf.codigo_empresa, nf.id_entidade_dest, nf.categoria, nf.numero_documento, nf.serie,
           CASE WHEN nf.situacao = 'C' THEN 'C' ELSE 'N' END, nf.data_emissao, nf.data_saida_entrada,
           nf.valor_total, 0, nf.modalidade_frete, nf.id_nota_fiscal, nf.total_produtos, 'P'
      FROM korva_nfe.nota_fiscal nf
     WHERE nf.id_nota_fiscal IN (SELECT id_nota_fiscal FROM demo_item_saida);

    INSERT INTO korva_ven.item_saida_produto
           (sequencial_item_saida, sequencial_nota_saida, sequencial_produto, id_item_nota, quantidade,
            valor_unitario, valor_ipi, aliquota_icms, valor_icms_nfe, base_calculo_icms_st)
    SELECT d.id_item_nota, d.id_nota_fiscal, d.produto, d.id_item_nota, d.quantidade, d.valor_unitario,
           d.valor_ipi, d.aliquota, d.valor_icms, d.base_st
      FROM demo_item_saida d;

    DROP TABLE demo_item_saida;
END
$$;

-- The assessment periods of the months p_meses (January to March unless given) of a company (identifiers the
-- month for company 1, then 100 a company), open, with the accountant and the parameters a new period of the
-- period list would get, and an establishment that is no industry's (0002's class "00").
DROP FUNCTION IF EXISTS korva_demo.gera_periodos(numeric);
CREATE OR REPLACE FUNCTION korva_demo.gera_periodos(p_empresa numeric, p_meses integer[] DEFAULT ARRAY[1, 2, 3])
    RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO korva_fis.apuracao_icms
           (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, ano, mes, tipo_escrituracao,
            atividade_preponderante, nome_contador, cpf_contador, crc_contador, id_entidade_escritorio,
            valor_saida, valor_entrada, total_debito, total_credito, saldo_devedor, deducao, imposto_recolher,
            saldo_credor_transportar, saldo_credor_periodo_anterior, estorno_credito, estorno_debito,
            valor_saida_subst, valor_entrada_subst, gera_bloco_1400, gera_bloco_k, tipo_doc_bloco_k,
            bloco_k_completo, utiliza_data_averbacao_1100, considera_nota_cancelada_1100, gera_registro_c197,
            saida_credito_registro_e110, saida_registro_e111, devolucao_saida_credito_e110,
            devolucao_saida_debito_e110, devolucao_saida_e111, id_historico_icms, efd_clas_estab_ind)
    SELECT (p_empresa - 1) * 100 + m, p_empresa, 'P', korva_demo.data(m, 1),
           CAST(korva_demo.data(m, 1) + INTERVAL '1 month - 1 day' AS date),
           korva_demo.ano(), m, 0, 0, 'Contadora Demonstração', CAST(korva_demo.cpf('284615739') AS numeric),
           '1SP123456/O-8', 23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, '00'
      FROM unnest(p_meses) m;
$$;

-- Sequences continue after the demo's identifiers.
CREATE OR REPLACE FUNCTION korva_demo.ajusta_sequencias() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    s record;
BEGIN
    FOR s IN SELECT * FROM (VALUES ('korva_fis.sq_apuracao_icms', 'korva_fis.apuracao_icms', 'id_apuracao_icms'),
                                   ('korva_nfe.sq_nota_fiscal', 'korva_nfe.nota_fiscal', 'id_nota_fiscal'),
                                   ('korva_nfe.sq_item_nota', 'korva_nfe.item_nota', 'id_item_nota'),
                                   ('korva_mat.sq_nota_entrada', 'korva_mat.nota_entrada', 'sequencial_nota_entrada'),
                                   ('korva_mat.sq_item_entrada', 'korva_mat.item_entrada', 'sequencial_item_entrada'),
                                   ('korva_mat.sq_nota_saida', 'korva_mat.nota_saida', 'sequencial_nota_saida'),
                                   ('korva_ven.sq_item_saida_produto', 'korva_ven.item_saida_produto',
                                    'sequencial_item_saida'),
                                   ('korva_ven.sq_entidade', 'korva_ven.entidade', 'id_entidade'),
                                   ('korva_fin.sq_cliente', 'korva_fin.cliente', 'codigo_cliente'),
                                   ('korva_fis.sq_cte', 'korva_fis.cte', 'id_cte'),
                                   ('korva_ven.sq_ordem_venda', 'korva_ven.ordem_venda', 'id_ordem_venda'),
                                   ('korva_ven.sq_pedido', 'korva_ven.pedido', 'sequencial_pedido'),
                                   ('korva_ven.sq_invoice', 'korva_ven.invoice', 'id_invoice'),
                                   ('korva_ven.sq_container', 'korva_ven.container', 'id_container'))
                          AS q (sequencia, tabela, coluna)
    LOOP
        -- The names come from the list above, never from outside.
        IF to_regclass(s.sequencia) IS NOT NULL THEN
            EXECUTE format('SELECT setval(%L, CAST(COALESCE((SELECT max(%I) FROM %s), 0) + 1 AS bigint), false)',
                           s.sequencia, s.coluna, s.tabela);
        END IF;
    END LOOP;
END
$$;

-- The whole demo, replacing an earlier one: p_itens_por_mes invoice items a month (entries and exits) in
-- January to March and July of p_ano.
DROP FUNCTION IF EXISTS korva_demo.gera(integer);
CREATE OR REPLACE FUNCTION korva_demo.gera(p_itens_por_mes integer, p_ano integer DEFAULT 2023) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_itens_por_mes IS NULL OR p_itens_por_mes < 1 THEN
        RAISE EXCEPTION 'korva_demo.gera: the number of items a month must be at least 1 (got %)',
            p_itens_por_mes;
    END IF;
    IF p_ano IS NULL THEN
        RAISE EXCEPTION 'korva_demo.gera: the year must be given';
    END IF;
    PERFORM set_config('korva_demo.ano', CAST(p_ano AS text), true);
    PERFORM korva_demo.limpa();
    PERFORM korva_demo.gera_cidades();
    PERFORM korva_demo.gera_empresas();
    PERFORM korva_demo.gera_historicos();
    PERFORM korva_demo.gera_entidades();
    PERFORM korva_demo.gera_materiais();
    PERFORM korva_demo.gera_categorias();
    PERFORM korva_demo.gera_notas_entrada(p_itens_por_mes, ARRAY[1, 2], ARRAY[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    PERFORM korva_demo.gera_notas_saida(p_itens_por_mes, ARRAY[1, 2],
                                        ARRAY[11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22]);
    PERFORM korva_demo.gera_periodos(1);
    PERFORM korva_demo.gera_estados(p_itens_por_mes);
    PERFORM korva_demo.gera_ajustes();
    PERFORM korva_demo.gera_parcial();
    PERFORM korva_demo.gera_sintegra();
    PERFORM korva_demo.gera_efd();
    PERFORM korva_demo.gera_efd_ghk();
    PERFORM korva_demo.gera_efd_k();
    PERFORM korva_demo.gera_credito_presumido();
    PERFORM korva_demo.gera_efd_k_marco();
    PERFORM korva_demo.gera_efd_blocos_d_e();
    PERFORM korva_demo.gera_efd_bloco_c();
    PERFORM korva_demo.gera_efd_leiautes();
    PERFORM korva_demo.gera_efd_leiautes_002_004();
    PERFORM korva_demo.gera_efd_2009_2010();
    PERFORM korva_demo.gera_efd_leiaute_004();
    PERFORM korva_demo.gera_efd_2009_2010_consumidor();
    PERFORM korva_demo.gera_efd_004_bloco_c();
    PERFORM korva_demo.gera_dime();
    PERFORM korva_demo.gera_dma();
    PERFORM korva_demo.gera_pgvat();
    PERFORM korva_demo.gera_dief();
    PERFORM korva_demo.gera_nova_gia();
    PERFORM korva_demo.gera_relatorio_efd();
    -- A month of the second half-year, for the layouts that start in July: the entries, exits and period of
    -- the first months' kinds, and the EFD documents of the first months. Made last, so that the identifiers
    -- and numbers of everything before stay.
    PERFORM korva_demo.gera_notas_entrada(p_itens_por_mes, ARRAY[1, 2], ARRAY[1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
                                          ARRAY[7]);
    PERFORM korva_demo.gera_notas_saida(p_itens_por_mes, ARRAY[1, 2],
                                        ARRAY[11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22], ARRAY[7]);
    PERFORM korva_demo.gera_periodos(1, ARRAY[7]);
    PERFORM korva_demo.gera_efd_julho();
    PERFORM korva_demo.gera_observacoes_difal(true);
    -- What the layouts of 2013 to 2016 read beside the newer ones, made after July for the same reason.
    PERFORM korva_demo.gera_efd_leiautes_007_010();
    -- Block D of layout 004 (categories every year, January's documents of 2009 to 2011), made last too.
    PERFORM korva_demo.gera_efd_004_bloco_d();
    -- Blocks G and 1 of layout 004 read those assets and documents as well.
    PERFORM korva_demo.gera_efd_004_blocos_e_g_1();
    -- The entry dates and the commercial unit's CNPJ of 2009 to 2011, once every note is made.
    PERFORM korva_demo.gera_efd_2009_2011_livros();
    -- And what the layouts of 2017 to 2019 read beside the newer ones.
    PERFORM korva_demo.gera_efd_013_011();
    PERFORM korva_demo.ajusta_sequencias();
END
$$;
