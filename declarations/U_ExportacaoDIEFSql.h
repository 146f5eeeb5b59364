/*
 * Holds the SQL text behind the DIEF screen and its "88" lines as compile-time strings; all
 * calculation happens in the database. Header values read by Q_Dief and Q_Contador are stored by
 * Q_Upd_DIEF, and Q_88_Subtipo10 reads them back from the period row, so the header must be stored
 * before that line is read. Q_88_Subtipo23_A2 skips documents without an ST operation, which is
 * why Q_ValidaRegistro88A2 looks for them beforehand. Q_ArmazenaArquivo comes last, because its
 * stamp makes the period a candidate for Q_Dief. Texts that differ only in a column or a flag come
 * from macros that are undefined after use.
 */
#pragma once

// The queries of the DIEF screen and of its file. The record queries return their line's fields in layout
// order, already formatted (korva.fmt_a, korva.fmt_n and korva.fmt_valor_dief in the ERP database); every field
// has its width also when its source is empty.
//
// Parameters: CODIGO_EMPRESA the period's company (its group of one CNPJ is korva_fis.empresas_grupo);
// APURACAO / ID_APURACAO / ID_APURACAO_ICMS the period row; DATA_INICIAL and DATA_FINAL the period's dates, or
// the previous year's for the balances; Anexo_III "1" without Anexo III rows, "0" with them; CODIGO_EMPRESA_GIA
// the company whose city gives the municipality of exits to other states.

namespace dief_sql {

// The header of the newest period of the company's group whose DIEF was generated: the proposal for this one.
inline constexpr const char* Q_Dief = R"SQL(
SELECT a.id_apuracao_icms, a.usuario_geracao_dief, a.data_geracao_dief, a.tipo_declaracao_dief,
       a.tipo_tributacao_imposto_dief, a.tipo_contribuinte_dief, a.forma_tributacao_imposto_dief,
       a.troca_municipio_dief, a.nome_contador_dief, a.cpf_contador_dief, a.crc_contador_dief,
       a.email_contador_dief, a.telefone_contador_dief, a.uf_contador_dief, a.gera_dados_ano_anterior
  FROM korva_fis.apuracao_icms a
 WHERE a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND a.tipo = 'P'
   AND a.usuario_geracao_dief IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                    WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)
 ORDER BY a.id_apuracao_icms DESC
)SQL";

// Whether any period of any company has a complete DIEF header.
inline constexpr const char* Q_VerificaParametros = R"SQL(
SELECT max(id_apuracao_icms) AS ID_APURACAO_ICMS
  FROM korva_fis.apuracao_icms
 WHERE tipo_declaracao_dief IS NOT NULL AND tipo_tributacao_imposto_dief IS NOT NULL
   AND forma_tributacao_imposto_dief IS NOT NULL AND tipo_contribuinte_dief IS NOT NULL
   AND nome_contador_dief IS NOT NULL
)SQL";

// The accountant of the exercise configuration of the group's head company for the period's years.
inline constexpr const char* Q_Contador = R"SQL(
SELECT c.data_inicio, c.data_final, c.contador_nome, c.contador_crc, c.contador_cpf, c.contador_fone,
       c.contador_email, c.contador_uf
  FROM korva_fis.configuracao_exercicio c
 WHERE extract(year FROM c.data_inicio) BETWEEN extract(year FROM CAST(:DT_INICIAL AS date))
                                            AND extract(year FROM CAST(:DT_FINAL AS date))
   AND c.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = c.codigo_empresa)
 ORDER BY c.data_inicio, c.codigo_empresa
 LIMIT 1
)SQL";

// Stores the header on the period row; the generation stamp is set only with the stored file.
inline constexpr const char* Q_Upd_DIEF = R"SQL(
UPDATE korva_fis.apuracao_icms
   SET tipo_declaracao_dief = :tipo_declaracao_dief,
       tipo_tributacao_imposto_dief = CAST(:tipo_tributacao_imposto_dief AS integer),
       tipo_contribuinte_dief = CAST(:tipo_contribuinte_dief AS integer),
       forma_tributacao_imposto_dief = CAST(:forma_tributacao_imposto_dief AS integer),
       troca_municipio_dief = CAST(:troca_municipio_dief AS integer),
       nome_contador_dief = :nome_contador_dief,
       cpf_contador_dief = :cpf_contador_dief,
       crc_contador_dief = :crc_contador_dief,
       email_contador_dief = :email_contador_dief,
       telefone_contador_dief = :telefone_contador_dief,
       uf_contador_dief = :uf_contador_dief,
       gera_dados_ano_anterior = CAST(:gera_dados_ano_anterior AS integer)
 WHERE id_apuracao_icms = CAST(:id_apuracao_icms AS numeric)
)SQL";

// The written file and the generation stamp (database user, server time), stored together.
inline constexpr const char* Q_ArmazenaArquivo = R"SQL(
UPDATE korva_fis.apuracao_icms
   SET arquivo_dief = :ARQUIVO,
       usuario_geracao_dief = session_user,
       data_geracao_dief = korva.sysdate()
 WHERE id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS numeric)
)SQL";

// Reads back the stamp that Q_ArmazenaArquivo wrote. That statement takes the user from
// session_user and the time from the server's clock, so the caller does not know either value
// until it selects them, and this has to run after the update. The user column is also what Q_Dief
// tests: while it is null, the period is not offered as the source of a new header.
inline constexpr const char* Q_Carimbo = R"SQL(
SELECT usuario_geracao_dief, data_geracao_dief
  FROM korva_fis.apuracao_icms
 WHERE id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS numeric)
)SQL";

// The active branches (not associated companies) of the company and the head office, under key 55.
inline constexpr const char* Q_Filiais = R"SQL(
SELECT CAST(0 AS numeric) AS "Código", CAST('<Matriz>' AS varchar) AS "Razão Social"
UNION ALL
SELECT f.codigo_filial, e.razao_social
  FROM korva_fis.filial f
  JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
 WHERE f.ativo = 1 AND f.coligada = 0
   AND (f.codigo_empresa = CAST(:CODIGO_EMPRESA AS numeric) OR CAST(:CODIGO_EMPRESA AS numeric) = 0)
 ORDER BY 1
)SQL";

// The previous year's expenses and stock of the grids, from the branches of key 55.
inline constexpr const char* Q_Despesas = R"SQL(
SELECT s.codigo AS CODIGO_DESPESA_DIEF, s.descricao AS DESC_DESPESA, s.saldo_atual AS SALDO_ATUAL
  FROM korva_fis.saldos_contas_dief(CAST(:CODIGO_EMPRESA AS numeric), CAST(:DATA_INICIAL AS date),
                                    CAST(:DATA_FINAL AS date), false) s
 ORDER BY s.codigo
)SQL";

// Differs from Q_Despesas in the last argument, true for stock instead of false for expenses, and
// in also showing the opening balance. The dates are the previous year's: for a period of
// 01/02/2024 to 29/02/2024, inicioAnoAnterior and fimAnoAnterior give 01/01/2023 to 31/12/2023.
// Q_88_Subtipo14 and Q_88_Subtipo15 read the same function with the same flag, so the file repeats
// the grid's balances only if they get the same company and dates. Stock code 3 is listed here
// although Q_Soma14 and Q_Soma15 leave it out.
inline constexpr const char* Q_Estoque = R"SQL(
SELECT s.codigo AS CODIGO_ESTOQUE_DIEF, s.descricao AS DESC_ESTOQUE, s.saldo_anterior AS SALDO_ANTERIOR,
       s.saldo_atual AS SALDO_ATUAL
  FROM korva_fis.saldos_contas_dief(CAST(:CODIGO_EMPRESA AS numeric), CAST(:DATA_INICIAL AS date),
                                    CAST(:DATA_FINAL AS date), true) s
 ORDER BY s.codigo
)SQL";

// The three summaries of the tab "Apuração do ICMS", each a list of (order, text, value) rows: the rows given
// as 0 are always there (`zeros`: VALUES of order and text), the others take the period's figures (`valores`:
// VALUES of order, text and value over the period's row `v`).
#define DIEF_RESUMO(zeros, valores)                                                                          \
    "\nSELECT x.ordem AS ORDEM, CAST(x.discriminacao AS varchar) AS DISCRIMINACAO, x.valor AS VALOR\n"       \
    "  FROM (SELECT z.ordem, z.discriminacao, CAST(0 AS numeric) AS valor\n"                                 \
    "          FROM (VALUES "                                                                                \
    zeros                                                                                                    \
    ") AS z (ordem, discriminacao)\n"                                                                        \
    "        UNION ALL\n"                                                                                    \
    "        SELECT o.ordem, o.texto, o.valor\n"                                                             \
    "          FROM korva_fis.v_apuracao_dief v\n"                                                           \
    "         CROSS JOIN LATERAL (VALUES "                                                                   \
    valores                                                                                                  \
    ") AS o (ordem, texto, valor)\n"                                                                         \
    "         WHERE v.id_apuracao_icms = CAST(:ID_APURACAO AS numeric)) x\n"                                 \
    " ORDER BY x.ordem\n"

// The debit summary. ORDEM merges the two lists: rows 3, 4, 5 and 8 are fixed zeros, rows 1, 2, 6,
// 7, 9 and 10 come from the view, so each number from 1 to 10 must occur in exactly one list.
// Since the detail rows 3 and 4 are zero, row 2 and its detail 6 show the same column; rows 7 and
// 9 do likewise. Row 10 has an empty text but carries the total. If the view has no row for the
// period, only the four zero rows remain. Commas inside the raw strings do not split the macro
// arguments.
inline constexpr const char* Q_88_Subtipo18_B = DIEF_RESUMO(
    R"SQL((3, '  Saldo Credor Transferido entre Estabelecimento do mesmo Grupo'),
                       (4, '  Saldo Credores Transferido para outro Estabelecimento'), (5, ''),
                       (8, '  Transferência de Crédito Cheque Moradia'))SQL",
    R"SQL((1, 'Por Saídas e/ou Prestação', v.valor_imposto_icms_debito),
                                    (2, 'Outros Débitos - Total', v.outros_debitos_icms),
                                    (6, '  Outros Débitos', v.outros_debitos_icms),
                                    (7, 'Estornos de Créditos - Total', v.estornos_credito_icms),
                                    (9, '  Outros Estornos de Créditos', v.estornos_credito_icms),
                                    (10, '', v.total_debito_imposto_icms))SQL");

// The credit summary, numbered 1 to 17: rows 4 to 14 are the fixed zeros and rows 1 to 3 and 15 to
// 17 come from the view. A figure that starts to be calculated has to move from the first list to
// the second under the same number, otherwise it shows twice or leaves a gap. Unlike the debit
// summary, the total in row 3 and the detail in row 15 read different columns, so they need not be
// equal. Leading spaces in the texts are the indentation shown in the grid.
inline constexpr const char* Q_88_Subtipo19_B = DIEF_RESUMO(
    R"SQL((4, '  Crédito Presumido - Total'), (5, '    Incentivo Fiscal'),
                       (6, '    Outros Créditos Presumidos'), (7, '  Crédito do Ativo Imobilizado'),
                       (8, '  Crédito Cheque Moradia (Cheque)'), (9, 'Crédito Transferido por Cheque Moradia (NF)'),
                       (10, '  Crédito Homologado por Antecipação na Saída'),
                       (11, '  Crédito pelo Recolhimento do ICMS Antecipado Especial'), (12, ''),
                       (13, '  Saldo Credor Recebido por Transf. entre Estabelecimentos do mesmo Grupo'),
                       (14, '  Saldo Credor Recebido por Transferência de outros Estabelecimentos'))SQL",
    R"SQL((1, 'Por Entradas e/ou Aquisições', v.valor_imposto_icms_credito),
                                    (2, 'Estorno de Débitos', v.estornos_debito_icms),
                                    (3, 'Outros Crédito - Total', v.outros_credito_icms),
                                    (15, '  Outros Créditos', v.outros_credito_icms_anexoiii),
                                    (16, 'Saldo Credor do Periodo Anterior', v.saldo_credor_icms),
                                    (17, 'TOTAL', v.total_credito_imposto_icms))SQL");

// The assessment summary, numbered 1 to 9, with rows 3, 4, 5 and 7 fixed at zero. Row 6 is the one
// figure calculated here: a balance of 1000.00 with deductions of 150.00 gives 850.00. COALESCE
// keeps it from vanishing when one side is null, as 1000.00 minus null would be null; rows 1 and 2
// have no such guard and show null as it is. Row 8 is the view's own amount and is not derived
// from row 6. Q_88_Subtipo20 repeats the subtraction for the file, so the two expressions must
// stay alike.
inline constexpr const char* Q_88_Subtipo20_B = DIEF_RESUMO(
    R"SQL((3, '  Incentivo Fiscal a Projetos Culturais'), (4, ''), (5, '  Outras Deduções'),
                       (7, 'Lei 6.489/2002'))SQL",
    R"SQL((1, 'Saldo Devedor', v.saldo_devedor_icms),
                                    (2, 'Deduções', v.deducao_icms),
                                    (6, 'Subtotal', COALESCE(v.saldo_devedor_icms, 0) - COALESCE(v.deducao_icms, 0)),
                                    (8, 'ICMS a Recolher', v.imposto_recolher_icms),
                                    (9, 'Saldo Credor a Transferir', v.saldocr_trans_seguinte_icms))SQL");

#undef DIEF_RESUMO

// The Anexo III rows of the period, with the period's month and the revenue code.
inline constexpr const char* Q_AnexoIII = R"SQL(
SELECT d.id_dief_anexo_iii AS ID_DIEF_ANEXO_III, d.id_apuracao_icms AS ID_APURACAO_ICMS,
       d.id_dief_outras_obrigacoes AS ID_DIEF_OUTRAS_OBRIGACOES, d.valor AS VALOR,
       d.ressarcimento AS RESSARCIMENTO, d.valor_total AS VALOR_TOTAL, a.data_inicial AS DATA_INICIAL,
       CAST(to_char(a.data_inicial, 'MM/YYYY') AS varchar(7)) AS REFERENCIA, o.codigo AS CODIGO,
       o.descricao AS DESCRICAO
  FROM korva_fis.dief_anexo_iii d
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = d.id_apuracao_icms
  LEFT JOIN korva_fis.dief_outras_obrigacoes o ON o.id_dief_outras_obrigacoes = d.id_dief_outras_obrigacoes
 WHERE d.id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS numeric)
 ORDER BY d.id_dief_anexo_iii
)SQL";

// Parameter names equal the column aliases of Q_AnexoIII, so renaming an alias there means
// renaming it here and in upd_AnexoIII_Modify. The key is a parameter too: the statement generates
// none, so the row needs its ID_DIEF_ANEXO_III before it is sent. VALOR_TOTAL is stored as
// supplied and later printed unchanged by Q_88_Subtipo21_A3, which means it must already agree
// with the other two amounts. REFERENCIA, CODIGO and DESCRICAO come from joined tables and are not
// written.
inline constexpr const char* upd_AnexoIII_Insert = R"SQL(
INSERT INTO korva_fis.dief_anexo_iii
       (id_dief_anexo_iii, id_apuracao_icms, id_dief_outras_obrigacoes, valor, ressarcimento, valor_total)
VALUES (:ID_DIEF_ANEXO_III, :ID_APURACAO_ICMS, :ID_DIEF_OUTRAS_OBRIGACOES, :VALOR, :RESSARCIMENTO, :VALOR_TOTAL)
)SQL";

// The row is found by the key it had when it was read, OLD_ID_DIEF_ANEXO_III, because the SET list
// also writes the key: if 5 were changed to 7, a search for the new value would miss the stored
// row 5. Only the key is compared, so a change stored by another user since the row was read is
// overwritten without notice, and a row deleted meanwhile leads to an update of zero rows, which
// is no SQL error.
inline constexpr const char* upd_AnexoIII_Modify = R"SQL(
UPDATE korva_fis.dief_anexo_iii
   SET id_dief_anexo_iii = :ID_DIEF_ANEXO_III, id_apuracao_icms = :ID_APURACAO_ICMS,
       id_dief_outras_obrigacoes = :ID_DIEF_OUTRAS_OBRIGACOES, valor = :VALOR, ressarcimento = :RESSARCIMENTO,
       valor_total = :VALOR_TOTAL
 WHERE id_dief_anexo_iii = :OLD_ID_DIEF_ANEXO_III
)SQL";

// Deletes by the key as read, so an unsaved change of the key does not redirect it to another row.
// The revenue code in dief_outras_obrigacoes is not addressed. Once the last row of a period is
// gone, Q_88_Subtipo21_A3 returns no lines, and the Anexo_III parameter of Q_88_Subtipo10 has to
// change from "0" to "1" to match.
inline constexpr const char* upd_AnexoIII_Delete = R"SQL(
DELETE FROM korva_fis.dief_anexo_iii WHERE id_dief_anexo_iii = :OLD_ID_DIEF_ANEXO_III
)SQL";

// The revenue codes offered by the search button.
inline constexpr const char* Q_Receitas = R"SQL(
SELECT codigo AS "Código", descricao AS "Descrição" FROM korva_fis.dief_outras_obrigacoes
)SQL";

// A revenue code by its number.
inline constexpr const char* Q_Receita = R"SQL(
SELECT id_dief_outras_obrigacoes, codigo, descricao
  FROM korva_fis.dief_outras_obrigacoes
 WHERE codigo = CAST(:CODIGO AS integer)
)SQL";

// Another stored Anexo III row of the period with that revenue code.
inline constexpr const char* Q_ReceitaInformada = R"SQL(
SELECT count(*) AS QUANTIDADE
  FROM korva_fis.dief_anexo_iii d
  JOIN korva_fis.dief_outras_obrigacoes o ON o.id_dief_outras_obrigacoes = d.id_dief_outras_obrigacoes
 WHERE d.id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS numeric)
   AND o.codigo = CAST(:CODIGO AS integer)
   AND d.id_dief_anexo_iii <> CAST(:ID_DIEF_ANEXO_III AS numeric)
)SQL";

// CFOPs of the period's documents without "Operação ST DIEF" whose participant has ICMS-ST in that book.
inline constexpr const char* Q_ValidaRegistro88A2 = R"SQL(
SELECT DISTINCT trim(x.cfop) AS CFOP
  FROM (SELECT v.cfop, v.operacao_st_dief,
               sum(COALESCE(v.valor_icms_st_total, 0)) OVER (PARTITION BY v.cpf_cnpj) AS st
          FROM korva_fis.v_nota_entrada_icms v
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
           AND CAST(v.data_emissao AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND COALESCE(v.situacao, ' ') NOT IN ('C', 'G')
        UNION ALL
        SELECT v.cfop, v.operacao_st_dief,
               sum(COALESCE(v.valor_icms_st_total, 0)) OVER (PARTITION BY v.cpf_cnpj)
          FROM korva_fis.v_nota_saida_icms v
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
           AND CAST(v.data_emissao AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND COALESCE(v.situacao, ' ') NOT IN ('C', 'G')) x
 WHERE NULLIF(trim(x.operacao_st_dief), '') IS NULL AND x.st > 0
 ORDER BY 1
)SQL";

// Line 88-10: the declaration's header, 687 characters.
inline constexpr const char* Q_88_Subtipo10 = R"SQL(
SELECT '88' AS TIPO_REGISTRO, '10' AS SUBTIPO_REGISTRO, '1' AS PERIODICIDADE,
       to_char(ap.data_inicial, 'MMYYYY') AS PERIODO_APURACAO,
       korva.fmt_n(ap.tipo_declaracao_dief, 2) AS TIPO_DECLARACAO, '0' AS DECLARACAO_MOVIMENTO,
       korva.fmt_n(emp.inscricao_estadual, 9) AS INSCRICAO_ESTADUAL, korva.fmt_n(emp.cgc, 14) AS CNPJ,
       korva.fmt_a(emp.razao_social, 130) AS RAZAO_SOCIAL, korva.fmt_a(emp.nome_fantasia, 130) AS NOME_FANTASIA,
       korva.fmt_a(korva_fis.formata_logradouro(emp.endereco, 'T'), 5) AS TIPO_LOGRADOURO,
       korva.fmt_a(korva_fis.formata_logradouro(emp.endereco, 'L'), 60) AS NOME_LOGRADOURO,
       korva.fmt_a(korva_fis.formata_logradouro(emp.endereco, 'N'), 8) AS NUMERO_IMOVEL,
       repeat(' ', 30) AS COMPLEMENTO, korva.fmt_a(emp.bairro, 30) AS BAIRRO,
       COALESCE((SELECT to_char(c.codigo_gia, 'FM000000')
                   FROM korva_fin.cep p JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade
                  WHERE p.cep = emp.cep), repeat(' ', 6)) AS COD_MUNICIPIO,
       korva.fmt_a(emp.uf, 2) AS UNIDADE_FEDERACAO, korva.fmt_a(replace(emp.cep, '-', ''), 8) AS CEP,
       lpad(substr(fe.digitos, 1, 2), 5, ' ') AS DDD_FONE, lpad(substr(fe.digitos, 3), 10, ' ') AS FONE,
       korva.fmt_a(emp.e_mail, 60) AS EMAIL_CONTRIBUINTE,
       korva.fmt_a(CAST(ap.tipo_tributacao_imposto_dief AS text), 1) AS TP_TRIBUT_IMPOSTO,
       korva.fmt_a(CAST(ap.forma_tributacao_imposto_dief AS text), 1) AS FORMA_ESCRIT_IMPOSTO,
       korva.fmt_a(CAST(ap.tipo_contribuinte_dief AS text), 1) AS TP_CONTRIBUINTE,
       CAST(:Anexo_III AS varchar(1)) AS ANEXO_III, '1' AS ANEXO_I,
       korva.fmt_a(ap.crc_contador_dief, 7) AS CRC_CONTADOR, korva.fmt_a(ap.uf_contador_dief, 2) AS UF_CONTADOR,
       korva.fmt_a(ap.nome_contador_dief, 60) AS NOME_CONTADOR,
       rpad(substr(fc.digitos, 1, 2), 5, ' ') AS DDD_FONE_CONTADOR,
       rpad(substr(fc.digitos, 3), 10, ' ') AS FONE_CONTADOR,
       korva.fmt_a(ap.email_contador_dief, 60) AS EMAIL_CONTADOR,
       korva.fmt_a(CASE WHEN length(cpf.digitos) < 14 THEN '   ' || cpf.digitos ELSE cpf.digitos END, 14)
           AS CPF_CNPJ_CONTADOR,
       korva.fmt_a(CAST(ap.troca_municipio_dief AS text), 1) AS TROCA_MUNICIPIO, '1' AS ANEXO_V,
       '1' AS ANEXO_I_MENSAL
  FROM korva_fis.apuracao_icms ap
  JOIN korva_fis.empresa emp ON emp.codigo_empresa = ap.codigo_empresa
 CROSS JOIN LATERAL (SELECT COALESCE(translate(emp.fone, '()- ', ''), '') AS digitos) fe
 CROSS JOIN LATERAL (SELECT COALESCE(translate(ap.telefone_contador_dief, '()- ', ''), '') AS digitos) fc
 CROSS JOIN LATERAL (SELECT COALESCE(translate(ap.cpf_contador_dief, '-./', ''), '') AS digitos) cpf
 WHERE ap.id_apuracao_icms = CAST(:APURACAO AS numeric)
   AND emp.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
)SQL";

// Lines 88-11: per CFOP of the entry book, then of the exit book, each by CFOP.
inline constexpr const char* Q_88_Subtipo11 = R"SQL(
SELECT '88' AS TIPO, '11' AS SUBTIPO, lpad(replace(trim(x.cfop), ',', ''), 4, '0') AS V_CFOP,
       korva.fmt_valor_dief(sum(x.valor_contabil)) AS V_CONTABIL,
       korva.fmt_valor_dief(sum(x.base_calculo_icms)) AS V_BASE_CALCULO,
       korva.fmt_valor_dief(sum(x.valor_icms)) AS V_IMPOSTO,
       korva.fmt_valor_dief(sum(x.valor_icms_isentas)) AS V_ISENTAS,
       korva.fmt_valor_dief(sum(x.valor_icms_outras)) AS V_OUTRAS
  FROM (SELECT 1 AS livro, v.cfop, v.valor_contabil, v.base_calculo_icms, v.valor_icms, v.valor_icms_isentas,
               v.valor_icms_outras
          FROM korva_fis.v_nota_entrada_icms v
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
           AND CAST(v.data_saida_entrada AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND COALESCE(v.situacao, ' ') NOT IN ('C', 'G')
        UNION ALL
        SELECT 2, v.cfop, v.valor_contabil, v.base_calculo_icms, v.valor_icms, v.valor_icms_isentas,
               v.valor_icms_outras
          FROM korva_fis.v_nota_saida_icms v
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
           AND CAST(v.data_emissao AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND COALESCE(v.situacao, ' ') NOT IN ('C', 'G')) x
 GROUP BY x.livro, x.cfop
 ORDER BY x.livro, x.cfop
)SQL";

inline constexpr const char* Q8812Vazio = "SELECT repeat('0', 42) AS V_CONTENT";
inline constexpr const char* Q8813Vazio = "SELECT repeat('0', 154) AS V_CONTENT";
inline constexpr const char* Q8814Vazio = "SELECT repeat('0', 56) AS V_CONTENT";
inline constexpr const char* Q8815Vazio = "SELECT repeat('0', 56) AS V_CONTENT";

// Lines 8813 to 8815: one amount per expense or stock code, and the total (stock code 3 left out of the
// stock totals).
#define DIEF_SALDOS(estoque, coluna)                                                                           \
    "SELECT s.codigo AS ID, korva.fmt_valor_dief(s." coluna ") AS V_VALUE, "                                   \
    "korva.fmt_valor_dief(sum(s." coluna ") OVER ()) AS V_TOTAL "                                              \
    "FROM korva_fis.saldos_contas_dief(CAST(:CODIGO_EMPRESA AS numeric), CAST(:DATA_INICIAL AS date), "        \
    "CAST(:DATA_FINAL AS date), " estoque ") s ORDER BY s.codigo"
// A separate total is needed because the window sum in DIEF_SALDOS adds all codes. With codes 1, 2
// and 3 at 100.00, 50.00 and 30.00, V_TOTAL there is 180.00 while this gives 150.00. FILTER drops
// code 3 before summing, and an aggregate without GROUP BY returns one row even if the function
// returns none; the sum passed to the formatter is then null. The argument must be a string
// literal, since it is joined to its neighbours to form the column name.
#define DIEF_SOMA_ESTOQUE(coluna)                                                                              \
    "SELECT korva.fmt_valor_dief(sum(s." coluna ") FILTER (WHERE s.codigo <> 3)) AS V_TOTAL "                  \
    "FROM korva_fis.saldos_contas_dief(CAST(:CODIGO_EMPRESA AS numeric), CAST(:DATA_INICIAL AS date), "        \
    "CAST(:DATA_FINAL AS date), true) s"

inline constexpr const char* Q_88_Subtipo13 = DIEF_SALDOS("false", "saldo_atual");
inline constexpr const char* Q_88_Subtipo14 = DIEF_SALDOS("true", "saldo_anterior");
inline constexpr const char* Q_88_Subtipo15 = DIEF_SALDOS("true", "saldo_atual");
// The total that goes with Q_88_Subtipo14, without stock code 3. The column named here must be the
// one named there; with saldo_atual it would give the closing total on the opening line.
inline constexpr const char* Q_Soma14 = DIEF_SOMA_ESTOQUE("saldo_anterior");
// The total that goes with Q_88_Subtipo15, again without stock code 3. It returns one formatted
// value and no codes, so it cannot replace the row query, only its V_TOTAL.
inline constexpr const char* Q_Soma15 = DIEF_SOMA_ESTOQUE("saldo_atual");

#undef DIEF_SALDOS
#undef DIEF_SOMA_ESTOQUE

// Lines 88-18 to 88-20: debits, credits and the assessment of the period.
inline constexpr const char* Q_88_Subtipo18 = R"SQL(
SELECT '88' AS V_TIPO, '18' AS V_SUBTIPO,
       korva.fmt_valor_dief(sum(v.valor_imposto_icms_debito) OVER ()) AS V_SAIDAS,
       korva.fmt_valor_dief(v.outros_debitos_icms) AS V_TOTAL,
       repeat('0', 14) AS V_SALDO_CREDOR, repeat('0', 14) AS V_SALDO_CREDOR_TRANSF,
       korva.fmt_valor_dief(sum(v.outros_debitos_icms) OVER ()) AS V_OUTROS,
       korva.fmt_valor_dief(sum(v.estornos_credito_icms) OVER ()) AS V_ESTORNOS,
       repeat('0', 14) AS V_TRANS_CRED,
       korva.fmt_valor_dief(sum(v.estornos_credito_icms) OVER ()) AS V_OUTROS_ESTORNOS,
       repeat('0', 14) AS V_CAMPO_INAB,
       korva.fmt_valor_dief(sum(v.total_debito_imposto_icms) OVER ()) AS V_TOTAL_ICMS
  FROM korva_fis.v_apuracao_dief v
 WHERE v.id_apuracao_icms = CAST(:ID_APURACAO AS numeric)
)SQL";

// After type and subtype come 17 amounts: three from the view, eleven fixed zeros, three more from
// the view. Their positions are those of rows 1 to 17 of Q_88_Subtipo19_B, the ninth amount being
// row 9, for instance. The order of the columns is the order on the line, so a column must not be
// moved, and a zero field can only be replaced by a value of the same width. Each query names its
// source columns itself, so a change to one does not reach the other.
inline constexpr const char* Q_88_Subtipo19 = R"SQL(
SELECT '88' AS V_TIPO, '19' AS V_SUBTIPO,
       korva.fmt_valor_dief(v.valor_imposto_icms_credito) AS V_ENTRADAS,
       korva.fmt_valor_dief(v.estornos_debito_icms) AS V_ESTORNO_DEBITOS,
       korva.fmt_valor_dief(v.outros_credito_icms_anexoiii) AS V_OUTROS_CREDITOS,
       repeat('0', 14) AS V_CRED_PRESUMIDO_TOTAL, repeat('0', 14) AS V_INCENTIVO_FISCAL,
       repeat('0', 14) AS V_OUTROS_CRED_PRESUMIDOS, repeat('0', 14) AS V_CRED_ATIVO_IMOB,
       repeat('0', 14) AS V_CRED_CHEQUE_MORAD, repeat('0', 14) AS V_CRED_TRANSF_CHEQUE,
       repeat('0', 14) AS V_CRED_HOMOLOG, repeat('0', 14) AS V_CRED_RECOLHIMENTO,
       repeat('0', 14) AS V_CAMPO_INABILITADO, repeat('0', 14) AS V_SALDO_CREDOR_RECEB,
       repeat('0', 14) AS V_SALDO_CREDOR_RECEB_TRANSF,
       korva.fmt_valor_dief(v.outros_credito_icms_anexoiii) AS V_OUTROS_CREDITOS_2,
       korva.fmt_valor_dief(v.saldo_credor_icms) AS V_SALD_CREDOR_ANTERIOR,
       korva.fmt_valor_dief(v.total_credito_imposto_icms) AS V_TOTAL
  FROM korva_fis.v_apuracao_dief v
 WHERE v.id_apuracao_icms = CAST(:ID_APURACAO AS numeric)
)SQL";

inline constexpr const char* Q_88_Subtipo20 = R"SQL(
SELECT '88' AS V_TIPO, '20' AS V_SUBTIPO,
       korva.fmt_valor_dief(v.saldo_devedor_icms) AS V_SALDO_DEV,
       korva.fmt_valor_dief(v.deducao_icms) AS V_DEDUCOES,
       repeat('0', 14) AS V_INCENT_FISCAL, repeat('0', 14) AS V_OUTROS_DEDUCOES, repeat('0', 14) AS V_PREENCHER_ZERO,
       korva.fmt_valor_dief(COALESCE(v.saldo_devedor_icms, 0) - COALESCE(v.deducao_icms, 0)) AS V_SUBTOTAL,
       repeat('0', 14) AS V_LEI6489_2002,
       korva.fmt_valor_dief(v.imposto_recolher_icms) AS V_ICMS_RECEBER,
       korva.fmt_valor_dief(v.saldocr_trans_seguinte_icms) AS V_SALDO_CREDOR_TRANSF
  FROM korva_fis.v_apuracao_dief v
 WHERE v.id_apuracao_icms = CAST(:ID_APURACAO AS numeric)
)SQL";

// Lines 88-21: the Anexo III rows of the period.
inline constexpr const char* Q_88_Subtipo21_A3 = R"SQL(
SELECT '88' AS V_TIPO, '21' AS V_SUBTIPO, to_char(ap.data_inicial, 'MMYYYY') AS V_PERIODO,
       lpad(CAST(o.codigo AS text), 4, '0') AS V_CODIGO_RECEITA,
       korva.fmt_valor_dief(d.valor) AS V_VALOR_ICMS,
       korva.fmt_valor_dief(COALESCE(d.ressarcimento, 0)) AS V_RESSARCIMENTO,
       korva.fmt_valor_dief(d.valor_total) AS V_TOTAL
  FROM korva_fis.dief_anexo_iii d
  JOIN korva_fis.dief_outras_obrigacoes o ON o.id_dief_outras_obrigacoes = d.id_dief_outras_obrigacoes
  JOIN korva_fis.apuracao_icms ap ON ap.id_apuracao_icms = d.id_apuracao_icms
 WHERE d.id_apuracao_icms = CAST(:ID_APURACAO AS numeric)
 ORDER BY d.id_dief_anexo_iii
)SQL";

// Lines 88-23 (Anexo II): the documents under "Operação ST DIEF", entries (within the state, from other
// states) then exits within the state, grouped by operation, participant, state and municipality.
inline constexpr const char* Q_88_Subtipo23_A2 = R"SQL(
SELECT '88' AS V_TIPO, '23' AS V_SUBTIPO, x.natureza AS V_NATUREZA, x.tipo_operacao AS V_TIPO_OPERACAO,
       x.n_operacao AS V_N_OPERACAO, x.cpfcnpj AS V_CPFCNPJ, x.uf AS V_UF,
       korva.fmt_valor_dief(sum(x.valor_contabil)) AS V_VALOR_CONTABIL,
       korva.fmt_valor_dief(sum(x.icms_st)) AS V_VALOR_ICMS_ST, x.municipio AS V_COD_MUNICIPIO
  FROM (SELECT '1' AS natureza, CASE v.tipo_natureza WHEN 'DE' THEN '1' ELSE '2' END AS tipo_operacao,
               korva.fmt_a(trim(v.operacao_st_dief), 1) AS n_operacao,
               korva.fmt_a(CASE WHEN v.tipo_entidade = 'F' THEN '   ' || translate(v.cpf_cnpj, '.-', '')
                                ELSE translate(v.cpf_cnpj, './-', '') END, 14) AS cpfcnpj,
               korva.fmt_a(upper(v.uf), 2) AS uf, v.valor_contabil,
               CASE WHEN trim(v.operacao_st_dief) = '1'
                      OR (v.tipo_natureza = 'FE' AND trim(v.operacao_st_dief) IN ('2', '4'))
                    THEN v.valor_icms_st_total ELSE 0 END AS icms_st,
               '000000' AS municipio
          FROM korva_fis.v_nota_entrada_icms v
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
           AND CAST(v.data_saida_entrada AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND COALESCE(v.situacao, ' ') NOT IN ('C', 'G')
           AND NULLIF(trim(v.operacao_st_dief), '') IS NOT NULL
           AND ((v.tipo_natureza = 'DE' AND trim(v.operacao_st_dief) <> '2') OR v.tipo_natureza = 'FE')
        UNION ALL
        SELECT '2', '1', korva.fmt_a(trim(v.operacao_st_dief), 1),
               korva.fmt_a(CASE WHEN v.tipo_entidade = 'F' THEN '   ' || translate(v.cpf_cnpj, '.-', '')
                                ELSE translate(v.cpf_cnpj, './-', '') END, 14),
               korva.fmt_a(upper(v.uf), 2), v.valor_contabil,
               CASE WHEN trim(v.operacao_st_dief) = '1' THEN v.valor_icms_st_total ELSE 0 END,
               CASE WHEN upper(v.uf) IN ('PA', 'EX') THEN lpad(CAST(COALESCE(v.codigo_gia, 0) AS text), 6, '0')
                    ELSE (SELECT lpad(CAST(COALESCE(c.codigo_gia, 0) AS text), 6, '0')
                            FROM korva_fis.empresa e
                            JOIN korva_fin.cep p ON p.cep = e.cep
                            JOIN korva_fin.cidade c ON c.id_cidade = p.codigo_cidade
                           WHERE e.codigo_empresa = CAST(:CODIGO_EMPRESA_GIA AS numeric)) END
          FROM korva_fis.v_nota_saida_icms v
         WHERE v.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:CODIGO_EMPRESA))
           AND CAST(v.data_emissao AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND COALESCE(v.situacao, ' ') NOT IN ('C', 'G')
           AND NULLIF(trim(v.operacao_st_dief), '') IS NOT NULL
           AND v.tipo_natureza = 'DE') x
 GROUP BY x.natureza, x.tipo_operacao, x.n_operacao, x.cpfcnpj, x.uf, x.municipio
 ORDER BY x.natureza, x.tipo_operacao, x.n_operacao, x.cpfcnpj, x.uf, x.municipio
)SQL";

} // namespace dief_sql
