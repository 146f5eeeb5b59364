// Block 0 of layout 017 (file header, establishment, participants, items and the other tables the later
// blocks refer to) and the run's preparation steps before it.
#include "efd/ExecucaoEFD.h"
#include "efd/InscricaoEstadualEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageBox.h"
#include "routines/Rotinas.h"

namespace efd {

namespace {

// Company, postal code and city are inner joins: 0000 has its row exactly when the period check of
// Q_Registro0100 passed. IND_ATIV: 0 (industrial) when the activity is 0 or not set, as 0002 reads it.
// IND_TP_LEIAUTE exists from layout 017 on (Null before: nothing of block K depends on it there).
constexpr auto Q_Registro0000 = R"SQL(
SELECT '0000' AS REG,
       CAST(:cod_ver AS varchar) AS COD_VER,
       CAST(:codigo_finalidade AS varchar) AS COD_FIN,
       to_char(a.data_inicial, 'DDMMYYYY') AS DT_INI,
       to_char(a.data_final, 'DDMMYYYY') AS DT_FIN,
       substr(e.razao_social, 1, 100) AS NOME,
       CASE WHEN e.tipo_pessoa = 'J' THEN COALESCE(translate(e.cgc, './-', ''), ' ') ELSE ' ' END AS CNPJ,
       CASE WHEN e.tipo_pessoa = 'F' THEN COALESCE(translate(e.cgc, './-', ''), ' ') ELSE ' ' END AS CPF,
       e.uf AS UF,
       COALESCE(translate(e.inscricao_estadual, './-', ''), ' ') AS IE,
       COALESCE(lpad(CAST(c.codigo_municipio_ibge AS varchar), 7, '0'), ' ') AS COD_MUN,
       COALESCE(e.inscricao_municipal, ' ') AS IM,
       ' ' AS SUFRAMA,
       COALESCE(e.perfil_efd, 'B') AS IND_PERFIL,
       CASE WHEN COALESCE(a.atividade_preponderante, 0) <> 0 THEN '1' ELSE '0' END AS IND_ATIV,
       a.gera_bloco_1400,
       COALESCE(a.gera_bloco_k, 0) AS gera_bloco_k,
       COALESCE(a.tipo_doc_bloco_k, 0) AS tipo_doc_bloco_k,
       COALESCE(a.bloco_k_completo, 0) AS bloco_k_completo,
       COALESCE(a.gera_registro_c197, 0) AS gera_registro_c197,
       COALESCE(a.saida_credito_registro_e110, 0) AS saida_credito_registro_e110,
       COALESCE(a.saida_registro_e111, 0) AS saida_registro_e111,
       COALESCE(a.devolucao_saida_debito_e110, 0) AS devolucao_saida_debito_e110,
       COALESCE(a.devolucao_saida_credito_e110, 0) AS devolucao_saida_credito_e110,
       COALESCE(a.devolucao_saida_e111, 0) AS devolucao_saida_e111,
       CASE WHEN CAST(:versao_leiaute AS integer) >= 17
            THEN CASE a.bloco_k_completo WHEN 2 THEN '0' WHEN 0 THEN '1' ELSE '2' END END AS IND_TP_LEIAUTE
  FROM KORVA_FIS.APURACAO_ICMS a
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
  JOIN KORVA_FIN.CEP cp ON cp.cep = e.cep
  JOIN KORVA_FIN.CIDADE c ON c.id_cidade = cp.codigo_cidade
 WHERE a.id_apuracao_icms = :id_apuracao_icms
)SQL";

// A constant row that reads no table: IND_MOV is '0' in every run, so block 0 is always declared
// as having content. It serves as the opening record handed to novoBloco.
constexpr auto Q_Registro0001 = R"SQL(SELECT '0001' AS REG, '0' AS IND_MOV)SQL";

// Gives a row only when the activity is 0 or not set, the same test that makes IND_ATIV '0' in
// 0000; the two conditions have to change together. The class is padded to two digits, so '5'
// becomes '05', and a missing one becomes '00'.
constexpr auto Q_Registro0002 = R"SQL(
SELECT '0002' AS REG, lpad(COALESCE(a.efd_clas_estab_ind, '00'), 2, '0') AS CLAS_ESTAB_IND
  FROM KORVA_FIS.APURACAO_ICMS a
 WHERE a.id_apuracao_icms = :id_apuracao_icms
   AND COALESCE(a.atividade_preponderante, 0) = 0
)SQL";

// Needs only the period and its company, not the postal code and city that 0000 joins. The hyphen
// is taken out of the postal code, so '12345-678' becomes '12345678'. Missing number, phone, fax
// and e-mail become one blank, while the trade name and district have no such fallback. "END" is
// quoted because it is a reserved word in SQL.
constexpr auto Q_Registro0005 = R"SQL(
SELECT '0005' AS REG,
       substr(korva.retira_espacos(e.nome_fantasia), 1, 60) AS FANTASIA,
       lpad(replace(e.cep, '-', ''), 8, '0') AS CEP,
       substr(e.endereco, 1, 60) AS "END",
       COALESCE(e.numero, ' ') AS NUM,
       ' ' AS COMPL,
       e.bairro AS BAIRRO,
       COALESCE(korva_fis.efd_telefone(e.fone), ' ') AS FONE,
       COALESCE(korva_fis.efd_telefone(e.fax), ' ') AS FAX,
       COALESCE(e.e_mail, ' ') AS EMAIL
  FROM KORVA_FIS.APURACAO_ICMS a
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = :id_apuracao_icms
)SQL";

// The period's accountant: the office entity with its city, the entity holding the accountant's CPF (for
// the e-mail), and the company's city (for the code when the office has none). The period row, its company,
// the company's postal code and city are inner joins: without them the run refuses the period.
constexpr auto Q_Registro0100 = R"SQL(
SELECT '0100' AS REG,
       COALESCE(substr(a.nome_contador, 1, 100), ' ') AS NOME,
       COALESCE(lpad(translate(CAST(a.cpf_contador AS varchar), '-./ ', ''), 11, '0'), ' ') AS CPF,
       COALESCE(substr(translate(a.crc_contador, '-./ ', ''), 1, 15), ' ') AS CRC,
       CASE WHEN esc.tipo_entidade = 'J' THEN COALESCE(translate(esc.cpf_cnpj, '-./ ', ''), ' ') ELSE ' ' END AS CNPJ,
       COALESCE(lpad(replace(esc.cep, '-', ''), 8, '0'), ' ') AS CEP,
       COALESCE(substr(esc.endereco, 1, 60), ' ') AS "END",
       COALESCE(substr(esc.numero, 1, 10), ' ') AS NUM,
       COALESCE(substr(esc.complemento_endereco, 1, 60), ' ') AS COMPL,
       COALESCE(substr(esc.bairro, 1, 60), ' ') AS BAIRRO,
       COALESCE(substr(translate(esc.fone, '-() ', ''), 1, 11), ' ') AS FONE,
       COALESCE(substr(translate(esc.fax, '-() ', ''), 1, 11), ' ') AS FAX,
       COALESCE(substr(COALESCE(cont.e_mail, esc.e_mail), 1, 100), ' ') AS EMAIL,
       COALESCE(lpad(CAST(COALESCE(cesc.codigo_municipio_ibge, cemp.codigo_municipio_ibge) AS varchar), 7, '0'),
                ' ') AS COD_MUN,
       a.codigo_empresa AS CODIGO_EMPRESA,
       a.cpf_contador AS CPF_CONTADOR,
       esc.cpf_cnpj AS CPF_CNPJ,
       a.id_entidade_escritorio AS ID_ENTIDADE_ESCRITORIO
  FROM KORVA_FIS.APURACAO_ICMS a
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
  JOIN KORVA_FIN.CEP cpe ON cpe.cep = e.cep
  JOIN KORVA_FIN.CIDADE cemp ON cemp.id_cidade = cpe.codigo_cidade
  LEFT JOIN KORVA_VEN.ENTIDADE esc ON esc.id_entidade = a.id_entidade_escritorio
  LEFT JOIN KORVA_FIN.CEP cpesc ON cpesc.cep = esc.cep
  LEFT JOIN KORVA_FIN.CIDADE cesc ON cesc.id_cidade = cpesc.codigo_cidade
  LEFT JOIN LATERAL (SELECT x.e_mail
                       FROM KORVA_VEN.ENTIDADE x
                      WHERE a.cpf_contador IS NOT NULL
                        AND korva.so_numero(x.cpf_cnpj) = lpad(CAST(a.cpf_contador AS varchar), 11, '0')
                      ORDER BY x.id_entidade
                      LIMIT 1) cont ON true
 WHERE a.id_apuracao_icms = :id_apuracao_icms
 LIMIT 1
)SQL";

// Run by the LE_NOTAS_PERIODO preparation step, ahead of the queries here that read
// pg_temp.efd_notas_periodo. A pg_temp table belongs to one database session, so those queries
// have to run on the same connection.
constexpr auto Q_LeNotasPeriodo = R"SQL(
SELECT korva_fis.efd_le_notas_periodo(:codigo_empresa, :data_inicial, :data_final, :consolidar)
)SQL";
// Empties the whole table. The rows inserted here carry only a state and a registration, so
// leftovers of an earlier run could not be told apart and would be declared in 0015.
constexpr auto Q_DeleteTable0015 = R"SQL(DELETE FROM KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0015)SQL";
// Run by its own step, LIMPA_0150, and not by prepara0150, which only adds rows. Without it,
// participants left from an earlier run would be declared again.
constexpr auto Q_DeleteTable0150 = R"SQL(DELETE FROM KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150)SQL";

// One row per state of the run's ST documents in other states: entries issued by third parties (dated by
// the later of entry and issue date) and exits, each with the group company of that state and with the
// company's registration as tax substitute there. The company's own state has no 0015.
constexpr auto Q_inscricao_estadual_0015 = R"SQL(
SELECT DISTINCT ON (d.uf_st) d.uf_st, d.id_st, d.tipo_dest, d.id_entidade_dest, d.origem
  FROM (SELECT n.uf AS uf_st, n.tipo_entidade AS tipo_dest, n.id_entidade AS id_entidade_dest, n.origem,
               n.codigo_empresa, n.id_nota_fiscal
          FROM pg_temp.efd_notas_periodo n
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND (n.operacao = 'S' OR n.emitente = 1)
           AND n.data_maior BETWEEN :data_inicial AND :data_final
           AND n.aliquota_icms_st > 0
           AND n.uf <> (SELECT uf FROM KORVA_FIS.EMPRESA WHERE codigo_empresa = :codigo_empresa)) doc
 CROSS JOIN LATERAL (
        SELECT doc.uf_st, replace(e.inscricao_estadual, '.', '') AS id_st, doc.tipo_dest, doc.id_entidade_dest,
               doc.origem, 1 AS fonte
          FROM KORVA_FIS.EMPRESA e
         WHERE e.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND e.uf = doc.uf_st
        UNION ALL
        SELECT doc.uf_st, replace(s.inscricao_estadual, '.', ''), doc.tipo_dest, doc.id_entidade_dest, doc.origem, 2
          FROM KORVA_FIS.SUBSTITUTO_TRIBUTARIO s
         WHERE s.codigo_empresa = :codigo_empresa
           AND s.uf = doc.uf_st) d
 ORDER BY d.uf_st, d.fonte, d.id_entidade_dest
)SQL";

// Registration and state of one entity. A missing registration or exactly 'ISENTO' gives one
// blank; otherwise dots, hyphens, slashes and spaces are removed, so '12.345-6' becomes '123456'.
// An unknown id gives no row, which inscricaoDaLinha handles.
constexpr auto Q_entidade = R"SQL(
SELECT CASE WHEN rg_inscricao IS NULL OR rg_inscricao = 'ISENTO' THEN ' '
            ELSE translate(rg_inscricao, '.-/ ', '') END AS RG_INSCRICAO,
       uf AS UF
  FROM KORVA_VEN.ENTIDADE
 WHERE id_entidade = :id_entidade
)SQL";

// Stores a state with its registration as it stands after the check. It does not look for an equal
// row first; Q_Registro0015 removes repeats when it reads the table.
constexpr auto Q_Incluir_inscricao_estadual_0015 = R"SQL(
INSERT INTO KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0015 (UF_DEST, INSCRICAO_ESTADUAL_DEST)
VALUES (:UF_DEST, :INSCRICAO_ESTADUAL_DEST)
)SQL";

// Reads the scratch table and not the candidate query, because the registration to declare is the
// one inscricaoDaLinha returned, which may differ from the candidate's. DISTINCT keeps one line
// per pair even if a candidate query passed to candidatos0015 gives a state more than once.
constexpr auto Q_Registro0015 = R"SQL(
SELECT DISTINCT '0015' AS REG, UF_DEST AS UF_ST, INSCRICAO_ESTADUAL_DEST AS IE_ST
  FROM KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0015
 ORDER BY UF_DEST, INSCRICAO_ESTADUAL_DEST
)SQL";

// The participants of the run, one row per code: the documents' parties (entries of C100, C500, D100, D500 by
// the later of entry and issue date; exits of the same records except NFC-e), the entities of key 13 that other
// blocks name, the suppliers of the period's CIAP assets, and (from layout 017 on) the bank agencies whose CNPJ
// key 13 names.
// A party that is not a legal entity is declared with its registration as livestock producer, if it has one.
// Where the layout decides by the entity's kind (participante_pelo_tipo 1) a document of 14 digits or of a legal
// entity is a CNPJ, one of fewer digits of a person a CPF, and only a legal entity has a registration.
// Name, address, number and district are cut to their fields' sizes (100, 60, 10, 60) only when longer.
constexpr auto Q_Inscricao_0150 = R"SQL(
SELECT DISTINCT ON (p.cod_part) p.*
  FROM (SELECT x.cod_part, substr(trim(ent.nome), 1, 100) AS nome,
               COALESCE(lpad(ent.codigo_pais, 5, '0'), '01058') AS cod_pais, x.cnpj, x.cpf, x.ie,
               CASE WHEN ent.tipo_entidade = 'E' THEN ' '
                    ELSE COALESCE(lpad(CAST(cid.codigo_municipio_ibge AS varchar), 7, '0'), ' ') END AS cod_mun,
               ' ' AS suframa, COALESCE(substr(trim(ent.endereco), 1, 60), ' ') AS "END",
               COALESCE(substr(trim(ent.numero), 1, 10), ' ') AS num,
               COALESCE(substr(trim(ent.bairro), 1, 60), ' ') AS bairro,
               ent.tipo_entidade AS tipo, x.origem, ent.uf, ent.id_entidade, cli.codigo_cliente
          FROM (SELECT d.id_entidade AS cod_part, d.origem,
                       CASE WHEN ((d.operacao = 'S' OR d.pelo_tipo) AND d.tipo_entidade = 'J')
                                 OR length(korva.so_numero(d.cnpj_cpf_dest)) = 14
                            THEN translate(d.cnpj_cpf_dest, '.-/', '') ELSE ' ' END AS cnpj,
                       CASE WHEN ((d.operacao = 'E' AND NOT d.pelo_tipo) OR d.tipo_entidade = 'F')
                                 AND length(korva.so_numero(d.cnpj_cpf_dest)) < 14
                            THEN translate(d.cnpj_cpf_dest, '.-/', '') ELSE ' ' END AS cpf,
                       CASE WHEN d.rg_inscricao = 'ISENTO' THEN ' '
                            WHEN d.tipo_entidade = 'J' THEN COALESCE(translate(d.rg_inscricao, '.-/', ''), ' ')
                            -- Layout 015: no producer registration on exits, only the farm of the CNPJ on entries;
                            -- participante_pelo_tipo 1: none at all.
                            WHEN (CAST(:versao_leiaute AS integer) < 16 AND d.operacao = 'S') OR d.pelo_tipo THEN ' '
                            ELSE COALESCE(korva_fis.efd_inscricao_produtor(
                                              d.id_entidade, d.cpf_cnpj, d.id_propriedade_rural,
                                              CASE WHEN d.operacao = 'S' THEN d.inscricao_estadual_dest END,
                                              CAST(:versao_leiaute AS integer) < 16), ' ')
                       END AS ie
                  -- The documents' parties with what the fields read of their documents, each combination once:
                  -- a party of many documents is worked out once, not once per document.
                  FROM (SELECT DISTINCT n.operacao, n.id_entidade, n.origem, n.tipo_entidade, n.rg_inscricao,
                               n.cpf_cnpj, n.id_propriedade_rural, nf.cnpj_cpf_dest, nf.inscricao_estadual_dest,
                               CAST(:participante_pelo_tipo AS integer) = 1 AS pelo_tipo
                          FROM pg_temp.efd_notas_periodo n
                          JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = n.id_nota_fiscal
                         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
                           AND n.data_maior BETWEEN :data_inicial AND :data_final
                           AND n.registro_efd IN ('C100', 'C500', 'D100', 'D500')
                           AND NOT (n.operacao = 'S' AND n.modelo = '65')
                           AND n.cod_sit NOT IN ('02', '03', '04', '05')) d
                UNION ALL
                SELECT e.id_entidade, o.origem,
                       CASE WHEN length(korva.so_numero(e.cpf_cnpj)) = 14 THEN korva.so_numero(e.cpf_cnpj) ELSE ' ' END,
                       CASE WHEN length(korva.so_numero(e.cpf_cnpj)) < 14 THEN korva.so_numero(e.cpf_cnpj) ELSE ' ' END,
                       CASE WHEN e.rg_inscricao = 'ISENTO' OR e.tipo_entidade <> 'J' THEN ' '
                            ELSE COALESCE(translate(e.rg_inscricao, '.-/', ''), ' ') END
                  FROM (SELECT NUMERO AS id_entidade, 'FE' AS origem FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13
                        UNION
                        SELECT COALESCE(f.id_entidade, nf.id_entidade_dest), ne.origem
                          FROM korva_fis.efd_bens_ciap(:codigo_empresa, :data_inicial, :data_final, :consolidar) b
                          JOIN KORVA_MAT.ITEM_ENTRADA ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
                          JOIN KORVA_MAT.NOTA_ENTRADA ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
                          JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
                          LEFT JOIN KORVA_MAT.FORNECEDOR f ON f.codigo_fornecedor = ne.codigo_fornecedor) o
                  JOIN KORVA_VEN.ENTIDADE e ON e.id_entidade = o.id_entidade) x
          JOIN KORVA_VEN.ENTIDADE ent ON ent.id_entidade = x.cod_part
          LEFT JOIN KORVA_FIN.CEP cep ON cep.cep = ent.cep
          LEFT JOIN KORVA_FIN.CIDADE cid ON cid.id_cidade = cep.codigo_cidade
          LEFT JOIN LATERAL (SELECT min(c.codigo_cliente) AS codigo_cliente
                               FROM KORVA_FIN.CLIENTE c WHERE c.id_entidade = ent.id_entidade) cli ON true
        UNION ALL
        SELECT CAST(korva.so_numero(a.cnpj) AS numeric), substr(trim(a.nome), 1, 100),
               lpad(COALESCE(a.codigo_pais, '1058'), 5, '0'),
               CASE WHEN lpad(COALESCE(a.codigo_pais, '1058'), 5, '0') = '01058' THEN korva.so_numero(a.cnpj)
                    ELSE ' ' END,
               ' ', ' ', COALESCE(lpad(CAST(cid.codigo_municipio_ibge AS varchar), 7, '0'), ' '), ' ',
               COALESCE(substr(trim(a.endereco), 1, 60), ' '), COALESCE(substr(trim(a.numero), 1, 10), ' '),
               COALESCE(substr(trim(a.bairro), 1, 60), ' '), 'J', 'FE', CAST(NULL AS varchar), CAST(NULL AS numeric),
               CAST(NULLIF(korva.so_numero(a.codigo_agencia), '') AS numeric)
          FROM KORVA_FIN.AGENCIA a
          LEFT JOIN KORVA_FIN.CEP cep ON cep.cep = a.cep
          LEFT JOIN KORVA_FIN.CIDADE cid ON cid.id_cidade = cep.codigo_cidade
         WHERE korva.so_numero(a.cnpj) IN (SELECT lpad(CAST(trunc(c.NUMERO) AS varchar), 14, '0')
                                             FROM KORVA.CLAUSULA_IN c WHERE c.CHAVE = 13)
           AND CAST(:versao_leiaute AS integer) >= 17) p
 -- A participant reached by several sources: the row that identifies it (CNPJ or CPF) first, then a fixed
 -- choice, so that every run declares it alike.
 ORDER BY p.cod_part, CASE WHEN COALESCE(trim(p.cnpj), '') = '' AND COALESCE(trim(p.cpf), '') = '' THEN 1 ELSE 0 END,
          p.cnpj, p.cpf, p.ie, p.origem
)SQL";

// The placeholders have the same names as the columns, and prepara0150 binds them by those names.
// A column added here needs an entry in that list too.
constexpr auto Q_Incluir_Inscricao_0150 = R"SQL(
INSERT INTO KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150
       (INSCRICAO_ESTADUAL_DEST, TIPO_DEST, ID_ENTIDADE_DEST, NOME_DEST, CODIGO_PAIS_DEST, CNPJ_DEST, CPF_DEST,
        CODIGO_MUNICIPIO_DEST, SUFRAMA_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, CODIGO_CLIENTE)
VALUES (:INSCRICAO_ESTADUAL_DEST, :TIPO_DEST, :ID_ENTIDADE_DEST, :NOME_DEST, :CODIGO_PAIS_DEST, :CNPJ_DEST,
        :CPF_DEST, :CODIGO_MUNICIPIO_DEST, :SUFRAMA_DEST, :LOGRADOURO_DEST, :NUMERO_DEST, :BAIRRO_DEST,
        :CODIGO_CLIENTE)
)SQL";

// The first 13 columns are the fields of the record, with the complement always blank. TIPO_DEST
// and CODIGO_CLIENTE come after them and are not part of the line. DISTINCT folds rows that are
// equal in every column; two rows of one participant that differ anywhere both remain.
constexpr auto Q_Registro0150 = R"SQL(
SELECT DISTINCT '0150' AS REG, ID_ENTIDADE_DEST AS COD_PART, NOME_DEST AS NOME, CODIGO_PAIS_DEST AS COD_PAIS,
       CNPJ_DEST AS CNPJ, CPF_DEST AS CPF, INSCRICAO_ESTADUAL_DEST AS IE, CODIGO_MUNICIPIO_DEST AS COD_MUN,
       SUFRAMA_DEST AS SUFRAMA, LOGRADOURO_DEST AS "END", NUMERO_DEST AS NUM, ' ' AS COMPL, BAIRRO_DEST AS BAIRRO,
       TIPO_DEST, CODIGO_CLIENTE
  FROM KORVA_NFE.TEMP_INSCRICAO_ESTADUAL_0150
 ORDER BY ID_ENTIDADE_DEST
)SQL";

// Units of the items 0200 declares (the document's unit, else the product's, else the material's, and the
// material's own when it differs; the inventory's items of keys 6 and 10 among them), of the stored inventory
// when block H takes it, of the exits carried under a CT-e starting in Mato Grosso, and of key 11.
constexpr auto Q_Registro0190 = R"SQL(
SELECT '0190' AS REG, u.codigo_unidade_medida AS UNID, u.descricao AS DESCR
  FROM KORVA_MAT.UNIDADE_MEDIDA u
 WHERE u.codigo_unidade_medida IN (
        SELECT unnest(ARRAY[COALESCE(i.unidade, p.codigo_unidade_medida, m.codigo_unidade_medida),
                            m.codigo_unidade_medida])
          FROM korva_fis.efd_itens_bloco0(:codigo_empresa, :data_inicial, :data_final, :consolidar) i
          LEFT JOIN KORVA_VEN.PRODUTO p ON p.codigo_produto = i.codigo_produto
          LEFT JOIN KORVA_MAT.MATERIAL m ON m.codigo_material = i.codigo_material
        UNION
        SELECT v.unid
          FROM KORVA_FIS.INVENTARIO_EFD v
         WHERE :enviar_inventario = 'S' AND :ultimo_processamento_0190 = 'S'
           AND v.empresa IN (SELECT CAST(korva_fis.empresas_grupo(:codigo_empresa, :consolidar) AS varchar))
           AND v.data_inicial = :data_inicial AND v.data_final = :data_final AND v.data_base = :data_base
        UNION
        SELECT n.unidade_medida
          FROM pg_temp.efd_notas_periodo n
          JOIN KORVA_FIS.CTE t ON t.sequencial_nota_saida = n.sequencial_nota AND t.situacao <> 'C'
          JOIN KORVA_FIN.CIDADE ci ON ci.id_cidade = t.id_cidade_inicio_prestacao AND ci.uf = 'MT'
         WHERE n.operacao = 'S'
           AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND n.data_emissao BETWEEN :data_inicial AND :data_final
           AND n.cod_sit NOT IN ('02', '03', '04', '05')
        UNION
        SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 11)
 ORDER BY u.codigo_unidade_medida
)SQL";

// Items of the period: documents, CIAP assets and the items of keys 6 and 10 that other blocks name, one row
// per item code. UNID_INV: the material's unit (016 on: else the rows'); layout 010 and older the lowest unit
// the item's rows give (the row's, else the product's, else the material's). The NCM "99999999" (none) is
// written blank, by layout 007 and older as it is.
constexpr auto Q_Registro0200 = R"SQL(
SELECT '0200' AS REG, x.cod_item AS COD_ITEM,
       substr(korva.tira_acento(translate(COALESCE(p.descricao, m.nome, x.descricao), E'\r\n\t', '   ')), 1, 250) AS DESCR_ITEM,
       COALESCE(substr(p.codigo_barra, 1, 250), ' ') AS COD_BARRA,
       ' ' AS COD_ANT_ITEM,
       substr(CASE WHEN CAST(:versao_leiaute AS integer) >= 16 THEN COALESCE(m.codigo_unidade_medida, x.unidade)
                   WHEN CAST(:versao_leiaute AS integer) <= 10 THEN korva.retira_espacos(x.unidade_menor)
                   ELSE m.codigo_unidade_medida END, 1, 6) AS UNID_INV,
       x.tipo_item AS TIPO_ITEM,
       CASE WHEN x.ncm = '99999999' AND CAST(:versao_leiaute AS integer) >= 8 THEN ' '
            WHEN x.ncm IS NOT NULL THEN x.ncm
            WHEN x.tipo_item IN ('07', '08', '09', '10', '99') THEN ' '
            ELSE substr('I' || COALESCE(CAST(x.codigo_material AS varchar), korva.tira_acento(x.descricao)), 1, 8) END AS COD_NCM,
       COALESCE(substr(m.codigo_ex_ipi, 1, 3), ' ') AS EX_IPI,
       CASE WHEN x.ncm ~ '^[0-9]{2}' AND x.ncm <> '99999999' THEN substr(x.ncm, 1, 2) ELSE ' ' END AS COD_GEN,
       COALESCE(substr(m.codigo_lst, 1, 4), ' ') AS COD_LST,
       replace(to_char(trunc(COALESCE(m.aliquota_icms_interno, x.aliquota), 2), 'FM990.00'), '.', ',') AS ALIQ_ICMS,
       CASE WHEN CAST(:data_inicial AS date) >= (SELECT inicio_vigencia_codigo_cest FROM KORVA.CONFIG_KORVA LIMIT 1)
            THEN COALESCE(CASE WHEN CAST(:versao_leiaute AS integer) >= 14
                               THEN NULLIF(replace(COALESCE(p.codigo_cest, m.codigo_cest), '.', ''), '9999999')
                               -- Layout 013 and older write the placeholder as stored.
                               ELSE replace(COALESCE(p.codigo_cest, m.codigo_cest), '.', '') END, ' ')
            ELSE ' ' END AS CEST,
       x.codigo_material, x.ncm AS ncm_documento, x.tipo_item AS tipo_do_item, x.descricao AS desc_item
  FROM (SELECT i.cod_item, max(i.codigo_material) AS codigo_material, max(i.codigo_produto) AS codigo_produto,
               max(i.unidade) AS unidade,
               min(COALESCE(NULLIF(i.unidade, ''), pr.codigo_unidade_medida, mt.codigo_unidade_medida)) AS unidade_menor,
               max(i.descricao) AS descricao, max(i.aliquota_icms) AS aliquota,
               COALESCE(max(NULLIF(i.ncm, '')), max(cfp.codigo_ncm), max(cfm.codigo_ncm)) AS ncm,
               COALESCE(max(lpad(CAST(mt.id_tipo_item_efd AS varchar), 2, '0')),
                        CASE WHEN max(i.codigo_produto) IS NULL THEN '07' ELSE '04' END) AS tipo_item
          FROM korva_fis.efd_itens_bloco0(:codigo_empresa, :data_inicial, :data_final, :consolidar) i
          LEFT JOIN KORVA_VEN.PRODUTO pr ON pr.codigo_produto = i.codigo_produto
          LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL cfp ON cfp.id_classificacao_fiscal = pr.id_classificacao_fiscal
          LEFT JOIN KORVA_MAT.MATERIAL mt ON mt.codigo_material = i.codigo_material
          LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL cfm ON cfm.id_classificacao_fiscal = mt.id_classificacao_fiscal
         GROUP BY i.cod_item) x
  LEFT JOIN KORVA_VEN.PRODUTO p ON p.codigo_produto = x.codigo_produto
  LEFT JOIN KORVA_MAT.MATERIAL m ON m.codigo_material = x.codigo_material
 ORDER BY x.cod_item
)SQL";

// The item's previous description when it changed during the period (the latest change's), for the item
// codes of 0200: a product's description columns, or the name of a material declared as 'M' + its code.
constexpr auto Q_Registro0205 = R"SQL(
SELECT '0205' AS REG, c.descr_ant AS DESCR_ANT_ITEM, to_char(c.dt_ini, 'DDMMYYYY') AS DT_INI,
       to_char(c.dt_fim, 'DDMMYYYY') AS DT_FIM, ' ' AS COD_ANT_ITEM, c.cod_item
  FROM (SELECT DISTINCT ON (l.cod_item) l.cod_item,
               COALESCE(NULLIF(trim(l.valor_anterior), ''), 'SEM DESCRICAO ANTERIOR') AS descr_ant,
               COALESCE((SELECT min(CAST(x.data AS date))
                           FROM KORVA.PARAMETRO_LOG x
                          WHERE x.tabela = l.tabela AND x.chave = l.chave AND x.coluna = l.coluna
                            AND x.valor_novo = l.valor_anterior AND x.data >= :data_inicial
                            AND x.data < l.data),
                        l.data_cadastro, CAST(:data_inicial AS date)) AS dt_ini,
               CAST(l.data AS date) AS dt_fim
          FROM (SELECT g.*, CASE g.tabela WHEN 'PRODUTO' THEN g.chave ELSE 'M' || g.chave END AS cod_item,
                       pr.data_cadastro
                  FROM KORVA.PARAMETRO_LOG g
                  LEFT JOIN KORVA_VEN.PRODUTO pr ON g.tabela = 'PRODUTO' AND pr.codigo_produto = g.chave
                 WHERE g.tabela IN ('PRODUTO', 'MATERIAL')
                   AND g.coluna IN ('DESCRICAO', 'DESCRICAO_FATURAMENTO', 'DESCRICAO_EXPORTACAO', 'NOME')
                   AND g.data >= :data_inicial AND g.data < CAST(:data_final AS date) + 1) l
         ORDER BY l.cod_item, 3 DESC, l.data DESC) c
 WHERE 1 = 1
 /*PAI(I)*/ AND c.cod_item = :cod_item /*PAI(F)*/
 ORDER BY c.cod_item
)SQL";

// Conversions of the units in which the item moved in the period, when that unit is not its inventory unit:
// the material's factor (1 where none is stored) and the product's bar code.
constexpr auto Q_Registro0220 = R"SQL(
SELECT '0220' AS REG, c.unidade AS UNID_CONV, c.fator AS FAT_CONV, COALESCE(c.cod_barra, ' ') AS COD_BARRA,
       c.cod_item
  FROM (SELECT i.cod_item, i.unidade, COALESCE(max(cv.fator_conversao), 1) AS fator,
               max(NULLIF(p.codigo_barra, '')) AS cod_barra
          FROM korva_fis.efd_itens_bloco0(:codigo_empresa, :data_inicial, :data_final, :consolidar) i
          JOIN KORVA_MAT.MATERIAL m ON m.codigo_material = i.codigo_material
          LEFT JOIN KORVA_VEN.PRODUTO p ON p.codigo_produto = i.codigo_produto
          LEFT JOIN KORVA_MAT.CONVERSAO_UNIDADE cv
                 ON cv.codigo_material = i.codigo_material AND cv.unidade_medida_conversao = i.unidade
         WHERE i.unidade IS NOT NULL AND i.unidade <> m.codigo_unidade_medida
         GROUP BY i.cod_item, i.unidade) c
 WHERE 1 = 1
 /*PAI(I)*/ AND c.cod_item = :cod_item /*PAI(F)*/
 ORDER BY c.cod_item, c.unidade
)SQL";

// CFOPs of the period's items (C400 exits excluded).
constexpr auto Q_Registro0400 = R"SQL(
SELECT DISTINCT '0400' AS REG, substr(i.cfop, 1, 4) AS COD_NAT, n.nome AS DESCR_NAT
  FROM korva_fis.efd_itens_documentos(:codigo_empresa, :data_inicial, :data_final, :consolidar) i
  JOIN KORVA_MAT.NATUREZA_OPERACAO n ON n.codigo_natureza_operacao = substr(i.cfop, 1, 4)
 WHERE NOT (i.operacao = 'S' AND i.registro_efd = 'C400')
 ORDER BY 2
)SQL";

// The documents' own observations (C100, C500, D100, D500; exits not NFC-e).
constexpr auto Q_Registro0450 = R"SQL(
SELECT DISTINCT '0450' AS REG, lpad(right(CAST(n.id_nota_fiscal AS varchar), 6), 6, '0') AS COD_INF,
       substr(trim(translate(n.inf_complementares, E'\r\n', '  ')), 1, 247) AS TXT
  FROM KORVA_NFE.NOTA_FISCAL n
 WHERE trim(n.inf_complementares) <> ''
   AND n.id_nota_fiscal IN (
           SELECT id_nota_fiscal FROM pg_temp.efd_notas_periodo
            WHERE codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
              AND data_movimento BETWEEN :data_inicial AND :data_final
              AND registro_efd IN ('C100', 'C500', 'D100', 'D500') AND NOT (operacao = 'S' AND modelo = '65')
              AND cod_sit NOT IN ('02', '03', '04', '05'))
 ORDER BY 2
)SQL";

// Fiscal-book observations of the period's documents (C100, D100, C800), one line per 6-digit code; with
// texto_aparado 1 the text is trimmed before the cut, as C195 cuts it, and a code gives one line per text.
constexpr auto Q_Registro0460 = R"SQL(
SELECT '0460' AS REG, o.cod_obs AS COD_OBS, substr(max(translate(o.descricao, E'\r\n', '  ')), 1, 247) AS TXT,
       0 AS id_nota_fiscal
  FROM (SELECT lpad(right(CAST(ol.id_observacao_livro AS varchar), 6), 6, '0') AS cod_obs,
               CASE WHEN CAST(:texto_aparado AS integer) = 1 THEN trim(ol.descricao) ELSE ol.descricao END AS descricao
          FROM KORVA_FIS.OBSERVACAO_LIVRO ol
          JOIN (SELECT DISTINCT id_nota_fiscal FROM pg_temp.efd_notas_periodo
                 WHERE codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
                   AND data_maior BETWEEN :data_inicial AND :data_final
                   AND (registro_efd IN ('C100', 'D100')
                        OR (registro_efd = 'C800' AND CAST(:versao_leiaute AS integer) >= 17))
                   AND NOT (operacao = 'S' AND modelo = '65')
                   AND cod_sit NOT IN ('02', '03', '04', '05')) d ON d.id_nota_fiscal = ol.id_nota_fiscal) o
 GROUP BY o.cod_obs, CASE WHEN CAST(:texto_aparado AS integer) = 1 THEN o.descricao END
 ORDER BY o.cod_obs, 3
)SQL";

// The CIAP assets of the period and the principals they are aggregated to. A component (aggregated to a
// principal) is IDENT_MERC 2 with its principal's code; NR_PARC is the 48 monthly instalments.
constexpr auto Q_Registro0300 = R"SQL(
SELECT '0300' AS REG, substr(b.codigo_bem, 1, 15) AS COD_IND_BEM,
       CASE WHEN p.id_bem IS NULL THEN '1' ELSE '2' END AS IDENT_MERC,
       substr(b.descricao, 1, 60) AS DESCR_ITEM,
       COALESCE(substr(p.codigo_bem, 1, 15), ' ') AS COD_PRNC,
       COALESCE(cc.classificacao, ' ') AS COD_CTA,
       '48' AS NR_PARC,
       b.id_bem
  FROM korva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final, :consolidar) b
  LEFT JOIN LATERAL korva_fis.efd_bem_principal(b.id_bem) p ON true
  LEFT JOIN KORVA_FIS.CATEGORIA cat ON cat.id_categoria = b.id_categoria
  LEFT JOIN KORVA_FIS.CONTA_CONTABIL cc ON cc.codigo_conta_contabil = cat.codigo_conta_aquisicao
 ORDER BY b.codigo_bem, b.id_bem
)SQL";

// How the asset is used: its cost object, its location note and its useful life in months.
constexpr auto Q_Registro0305 = R"SQL(
SELECT '0305' AS REG, COALESCE(substr(b.codigo_objeto_custo, 1, 60), ' ') AS COD_CCUS,
       COALESCE(substr(b.observacao_local, 1, 255), '.') AS FUNC,
       COALESCE(CAST(CAST(round(b.vida_util * 12) AS integer) AS varchar), ' ') AS VIDA_UTIL,
       b.id_bem
  FROM KORVA_FIS.BEM b
 WHERE b.id_bem = :id_bem
)SQL";

// The acquisition accounts of the categories of the assets 0300 declares, once per classification.
constexpr auto Q_Registro0500 = R"SQL(
SELECT '0500' AS REG, to_char(COALESCE(c.data_criacao, CAST(korva.sysdate() AS date)), 'DDMMYYYY') AS DT_ALT,
       c.grupo_contas AS COD_NAT_CC,
       CASE WHEN pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 1 THEN 'S' ELSE 'A' END AS IND_CTA,
       CAST(pkg_conta_contabil.nivel(c.classificacao) AS varchar) AS NIVEL,
       c.classificacao AS COD_CTA,
       substr(korva.retira_espacos(korva.sem_acento(substr(c.descricao, 1, 60))), 1, 60) AS NOME_CTA
  FROM (SELECT DISTINCT ON (cc.classificacao) cc.*
          FROM KORVA_FIS.CONTA_CONTABIL cc
         WHERE cc.codigo_conta_contabil IN (
                   SELECT cat.codigo_conta_aquisicao
                     FROM korva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final, :consolidar) b
                     JOIN KORVA_FIS.CATEGORIA cat ON cat.id_categoria = b.id_categoria)
         ORDER BY cc.classificacao, cc.codigo_conta_contabil) c
 ORDER BY c.classificacao
)SQL";

// The cost objects 0305 names (the assets' of 0300), so that every COD_CCUS written is declared.
constexpr auto Q_Registro0600 = R"SQL(
SELECT '0600' AS REG, to_char(COALESCE(o.data_criacao, CAST(:data_final AS date)), 'DDMMYYYY') AS DT_ALT,
       substr(o.codigo_objeto_custo, 1, 60) AS COD_CCUS, substr(o.descricao, 1, 60) AS CCUS
  FROM KORVA_GER.OBJETO_CUSTO o
 WHERE o.codigo_objeto_custo IN (
           SELECT b.codigo_objeto_custo FROM korva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final, :consolidar) b)
 ORDER BY o.codigo_objeto_custo
)SQL";

// Shown when the 0100 query finds no row. That happens when the period, its company, the company's
// postal code or the city of that postal code is missing; the text is the same for all four.
const QString semConfiguracao = QStringLiteral(
    "Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! ");

// Control columns of 0000 the later blocks read, kept as run values so that their queries bind them.
const QStringList controles0000 = {
    QStringLiteral("gera_bloco_1400"),      QStringLiteral("gera_bloco_k"),
    QStringLiteral("tipo_doc_bloco_k"),     QStringLiteral("bloco_k_completo"),
    QStringLiteral("gera_registro_c197"),   QStringLiteral("IND_TP_LEIAUTE"),
    QStringLiteral("IND_ATIV"),
};

// Everything of block 0 after 0005 needs the 0100 row (always there once the period check passed).
bool tem0100(ExecucaoEFD& e) {
    // The value is set by the ABRE_0100 step. Before that step an undefined value converts to
    // false, so a record or action with this condition would be skipped if it were placed earlier
    // in the block.
    return e.valor(QStringLiteral("tem_registro_0100")).toBool();
}

// Block G's G110 query, opened in block 0 and left open for block G: 0300, 0305, 0500 and 0600 are written
// only when it has a row (the period has CIAP instalments).
bool temG110(ExecucaoEFD& e) {
    // The order of the two tests matters: without a 0100 row the G110 query is not even asked for.
    return tem0100(e) && e.temLinhas(QStringLiteral("G110"));
}

// Item types that are declared without NCM.
const QStringList semNcmPermitido = {QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                     QStringLiteral("10"), QStringLiteral("99")};

// The registration check of 0015 and 0150 for the current row of a preparation query.
QString inscricaoDaLinha(ExecucaoEFD& e, const CandidatoInscricao& c) {
    // The setting is read from the configuration at the first row and then kept as a run value, so
    // a run with thousands of participants reads it once. An invalid value means it has not been
    // read yet; a stored false is valid and is not read again.
    const QString chaveValidar = QStringLiteral("validar_inscricao_estadual_configurado");
    if (!e.valor(chaveValidar).isValid())
        e.defineValor(chaveValidar, BuscaConfiguracao(QStringLiteral("validar_inscricao_estadual")).toInt() == 1);
    // The choice itself is made in EscolheInscricaoEstadual. It receives the candidate, whether to
    // validate, the validation function and two callbacks, one to fetch an entity and one to
    // record an id, so that the database work stays on this side.
    return EscolheInscricaoEstadual(
        c, e.valor(chaveValidar).toBool(), ValidaInscricaoEstadual,
        [&e](const QVariant& id) {
            // The same auxiliary query serves every row, found again by its name. It is closed
            // before the new id is bound, so that the open below runs it for this entity and not
            // for the previous one.
            db::Query& q = e.auxiliar(QStringLiteral("Q_entidade"), QString::fromUtf8(Q_entidade));
            q.close();
            q.paramByName(QStringLiteral("id_entidade")).setValue(id);
            q.open();
            InscricaoEntidade ent;
            // An id that matches no entity returns the structure as constructed, without an error.
            if (!q.isEmpty()) {
                ent.ie = q.fieldByName(QStringLiteral("RG_INSCRICAO")).asString();
                ent.uf = q.fieldByName(QStringLiteral("UF")).asString();
            }
            // Closed once the values are copied into ent, so the result does not depend on the
            // query staying open.
            q.close();
            return ent;
        },
        [](const QVariant& id) { IncluirClausulaIN(7, QStringLiteral("I"), id.toDouble()); });
}

// Runs a statement that returns no rows. The name identifies the auxiliary query within the run,
// and the run's values are bound before execution, so the SQL may use the same placeholders as the
// record queries. The two deletes that go through here have none.
void executa(ExecucaoEFD& e, const QString& nome, const char* sql) {
    db::Query& q = e.auxiliar(nome, QString::fromUtf8(sql));
    e.ligaValores(q);
    q.execSql();
}

// Fills the 0015 scratch table from the candidate rows of `sql` (run as the auxiliary query `nome`), each
// registration checked.
void prepara0015(ExecucaoEFD& e, const QString& nome, const QString& sql) {
    // Emptying happens here, right before filling, so running the preparation again starts from
    // nothing. The 0150 table is handled differently: its delete is a separate, earlier step.
    executa(e, QStringLiteral("Q_DeleteTable0015"), Q_DeleteTable0015);
    // Both queries are fetched once, before the loop; each row then only changes the parameters of
    // the insert.
    db::Query& linhas = e.auxiliar(nome, sql);
    db::Query& inclui = e.auxiliar(QStringLiteral("Q_Incluir_inscricao_estadual_0015"),
                                   QString::fromUtf8(Q_Incluir_inscricao_estadual_0015));
    // The query may still be open from an earlier use under the same name. It is closed first so
    // that the newly bound period takes effect when it is opened again.
    linhas.close();
    e.ligaValores(linhas);
    linhas.open();
    for (; !linhas.eof(); linhas.next()) {
        // The values follow the member order of CandidatoInscricao: kind, origin, registration,
        // state, entity id. The first four are all strings, so swapping two of them would still
        // compile and would check the wrong value.
        const CandidatoInscricao c{linhas.fieldByName(QStringLiteral("tipo_dest")).asString(),
                                   linhas.fieldByName(QStringLiteral("origem")).asString(),
                                   linhas.fieldByName(QStringLiteral("id_st")).asString(),
                                   linhas.fieldByName(QStringLiteral("uf_st")).asString(),
                                   linhas.fieldByName(QStringLiteral("id_entidade_dest")).value()};
        // Done for each row before its insert, so the scratch table never receives a registration
        // straight from the candidate query.
        const QString ie = inscricaoDaLinha(e, c);
        // The state is stored as the query gave it; only the registration can change in the check.
        inclui.paramByName(QStringLiteral("UF_DEST")).setAsString(c.uf);
        inclui.paramByName(QStringLiteral("INSCRICAO_ESTADUAL_DEST")).setAsString(ie);
        inclui.execSql();
    }
    linhas.close();
}

// Copies the participants into the scratch table, each with its checked registration. It does not
// empty the table, so LIMPA_0150 has to run before it. The query in `sql` must supply every column
// named below. Names are cut to 60 characters here although the query allows 100, so a name of 80
// characters loses its last 20.
void prepara0150(ExecucaoEFD& e, const QString& nome, const QString& sql) {
    db::Query& linhas = e.auxiliar(nome, sql);
    db::Query& inclui = e.auxiliar(QStringLiteral("Q_Incluir_Inscricao_0150"),
                                   QString::fromUtf8(Q_Incluir_Inscricao_0150));
    linhas.close();
    e.ligaValores(linhas);
    linhas.open();
    // Reads the row the cursor stands on at the moment of the call, as the query is captured by
    // reference. It needs no renewal as the loop advances.
    const auto texto = [&linhas](const char* coluna) { return linhas.fieldByName(QLatin1String(coluna)).asString(); };
    for (; !linhas.eof(); linhas.next()) {
        // The entity id comes from id_entidade and not from cod_part. The two are equal for
        // entities, but a bank agency has its CNPJ as cod_part and a Null id_entidade, and its
        // CNPJ must not be looked up as an entity.
        const CandidatoInscricao c{texto("tipo"), texto("origem"), texto("ie"), texto("uf"),
                                   linhas.fieldByName(QStringLiteral("id_entidade")).value()};
        // The checked registration replaces the query's own in the list below; the column "ie"
        // serves only as the candidate.
        const QString ie = inscricaoDaLinha(e, c);
        // Every value bound as text, as the scratch table keeps them.
        const QList<std::pair<const char*, QString>> valores = {
            {"INSCRICAO_ESTADUAL_DEST", ie},
            {"TIPO_DEST", texto("tipo")},
            {"ID_ENTIDADE_DEST", texto("cod_part")},
            {"NOME_DEST", texto("nome").left(60)},
            {"CODIGO_PAIS_DEST", texto("cod_pais")},
            {"CNPJ_DEST", texto("cnpj")},
            {"CPF_DEST", texto("cpf")},
            {"CODIGO_MUNICIPIO_DEST", texto("cod_mun")},
            {"SUFRAMA_DEST", texto("suframa")},
            {"LOGRADOURO_DEST", texto("END").left(60)},
            // Cut to the scratch column (10) in every layout: a longer number would end the run.
            {"NUMERO_DEST", texto("num").left(10)},
            {"BAIRRO_DEST", texto("bairro").left(60)},
            {"CODIGO_CLIENTE", texto("codigo_cliente")},
        };
        // Binding goes by name, so the order of the list is free, but each name must exist as a
        // placeholder in Q_Incluir_Inscricao_0150. All values are set again for every row, so
        // nothing carries over from the previous participant.
        for (const auto& [nome, valor] : valores)
            inclui.paramByName(QLatin1String(nome)).setValue(valor);
        inclui.execSql();
    }
    // Reached only when all rows went in; an exception from the check or the insert leaves the
    // query open, and the close at the top covers a later use.
    linhas.close();
}

} // namespace

// Gives the step PREPARA_0015 its body. It assigns, so a later call replaces the earlier one: a
// layout can bring its own candidate query without touching the order of the steps. Name and SQL
// are captured by value because the action runs long after this call has returned.
void candidatos0015(Leiaute& l, const QString& nome, const QString& sql) {
    l.acao(QStringLiteral("PREPARA_0015")) = [nome, sql](ExecucaoEFD& e) {
        // Tested when the step runs, not when the layout is built, since the value exists only
        // after ABRE_0100.
        if (tem0100(e))
            prepara0015(e, nome, sql);
    };
}

// Gives code outside this file a copy of the participant query, whose constant is visible only
// here. The copy can be changed and passed to candidatos0150 without affecting the constant.
QString sqlCandidatos0150() {
    return QString::fromUtf8(Q_Inscricao_0150);
}

// The counterpart of candidatos0015 for the step PREPARA_0150, replaceable in the same way. A
// replacement query has to return the columns prepara0150 reads by name, among them id_entidade,
// origem and uf, which are not stored but are needed to check the registration.
void candidatos0150(Leiaute& l, const QString& nome, const QString& sql) {
    l.acao(QStringLiteral("PREPARA_0150")) = [nome, sql](ExecucaoEFD& e) {
        if (tem0100(e))
            prepara0150(e, nome, sql);
    };
}

// Appends four steps in a fixed order: the period's documents are read, PRE_RELATORIO runs, the
// period is checked, then PRE_H runs. A step given only a name, like PRE_H, gets its body by that
// name through Leiaute::acao, as candidatos0015 does for PREPARA_0015.
void adicionaPreparacao017(Leiaute& l) {
    // The period's items, read from the books once for every block that selects them.
    l.preparacao << acao(QStringLiteral("LE_NOTAS_PERIODO"),
                         [](ExecucaoEFD& e) {
                             e.executaSql(QStringLiteral("Q_LeNotasPeriodo"), QString::fromUtf8(Q_LeNotasPeriodo));
                         })
                 << acao(QStringLiteral("PRE_RELATORIO"))
                 << acao(QStringLiteral("CONFERE_PERIODO"),
                         [](ExecucaoEFD& e) {
                             // The check uses the query of record 0100 itself, so a period that
                             // passes here has its 0100 row later, from the same SQL. For this the
                             // layout must contain record 0100, which adicionaBloco0 adds.
                             db::Query& q = e.query(QStringLiteral("0100"));
                             q.close();
                             e.ligaValores(q);
                             q.open();
                             // Read before the close, since the result is gone afterwards. The
                             // query is closed in either case, so ABRE_0100 finds it closed when
                             // block 0 starts.
                             const bool vazia = q.isEmpty();
                             q.close();
                             if (vazia) {
                                 ui::messageBox(ui::MessageKind::Error, semConfiguracao);
                                 // Ends the run before any step of block 0 writes a record. The
                                 // Abort carries no text, which is why the message is shown first.
                                 throw ui::Abort();
                             }
                         })
                 << acao(QStringLiteral("PRE_H"));
}

void adicionaBloco0(Leiaute& l) {
    // campos counts the leading columns of the query that make up the line: REG to IND_ATIV are
    // 15. The columns after them, such as gera_bloco_k, only steer the run. The same holds for the
    // other records, so a new control column belongs behind the fields; placed among them, it
    // would shift the line.
    l.adiciona(Registro{.codigo = QStringLiteral("0000"),
                        .campos = 15,
                        .sql = QString::fromUtf8(Q_Registro0000),
                        .busca = Busca::Unica,
                        .mantemAberta = true,
                        .aposLinha = [](ExecucaoEFD& e, db::Query& q) {
                            // Stored while the row of 0000 is current, so later steps can bind
                            // these values by name without reading the period again. IND_ATIV is
                            // both a written field and a stored value.
                            for (const QString& coluna : controles0000)
                                e.defineValor(coluna, q.fieldByName(coluna).value());
                            // The same column a second time under another name, so that a query
                            // can bind it by either one. Both must keep the same value.
                            e.defineValor(QStringLiteral("GERA_CREDITO_PRESUMIDO_C197"),
                                          q.fieldByName(QStringLiteral("gera_registro_c197")).value());
                        }});
    // Q_Registro0001 supplies the opening record of the block. The steps that novoBloco sets up
    // stay behind the two prepended next.
    Bloco& b = l.novoBloco(QStringLiteral("0"), QString::fromUtf8(Q_Registro0001));
    // Prepending reverses the order of the calls: PRE_1400 goes to the front first, then 0000 goes
    // before it. The run therefore starts with 0000, continues with PRE_1400 and then the block's
    // own steps. PRE_1400 can thus rely on gera_bloco_1400, which 0000 has just stored.
    b.passos.prepend(acao(QStringLiteral("PRE_1400")));
    b.passos.prepend(registro(QStringLiteral("0000")));
    // The query has no row when IND_ATIV is '1', a normal case for a company that is not
    // industrial; contaSoComLinhas is set because of it.
    l.adiciona(Registro{.codigo = QStringLiteral("0002"),
                        .campos = 2,
                        .sql = QString::fromUtf8(Q_Registro0002),
                        .busca = Busca::Unica,
                        .contaSoComLinhas = true});
    // Has no condition, as its step runs before ABRE_0100: with tem0100 it would be left out of
    // every file.
    l.adiciona(Registro{.codigo = QStringLiteral("0005"),
                        .campos = 10,
                        .sql = QString::fromUtf8(Q_Registro0005),
                        .busca = Busca::Unica});
    // The query runs up to three times per run: in CONFERE_PERIODO, in ABRE_0100 and for the line
    // itself. Its last four columns, from CODIGO_EMPRESA on, are beyond the 14 fields. The city
    // code is the office's, or the company's when the office has none, padded to seven digits.
    l.adiciona(Registro{.codigo = QStringLiteral("0100"),
                        .campos = 14,
                        .sql = QString::fromUtf8(Q_Registro0100),
                        .busca = Busca::Unica,
                        .condicao = tem0100});
    // Depends on PREPARA_0015 having filled the scratch table just before. With no
    // tax-substitution documents in other states the table is empty and no line is written.
    l.adiciona(Registro{.codigo = QStringLiteral("0015"), .campos = 3, .sql = QString::fromUtf8(Q_Registro0015),
                        .condicao = tem0100});
    // Like 0015, it reads a scratch table, filled by PREPARA_0150. Participants therefore go out
    // with the registration left by the check, not the one stored with the document.
    l.adiciona(Registro{.codigo = QStringLiteral("0150"), .campos = 13, .sql = QString::fromUtf8(Q_Registro0150),
                        .condicao = tem0100});
    // The outer query reads the unit table and uses the union only as a filter. Each unit thus
    // comes once however many items use it, and a unit that occurs in a document but is not in the
    // table gets no line.
    l.adiciona(Registro{.codigo = QStringLiteral("0190"), .campos = 3, .sql = QString::fromUtf8(Q_Registro0190),
                        .condicao = tem0100});
    // An item without NCM gets a substitute code unless its type may go without one: material
    // 12345 gives 'I12345', cut to 8 characters. COD_GEN is the first two digits of a real NCM, so
    // '84713012' gives '84'. The rate is truncated, not rounded: 17.999 becomes '17,99'. The
    // columns after the 13 fields serve the callback below, which collects the items without NCM.
    l.adiciona(Registro{.codigo = QStringLiteral("0200"),
                        .campos = 13,
                        .sql = QString::fromUtf8(Q_Registro0200),
                        .condicao = tem0100,
                        .aposLinha = [](ExecucaoEFD&, db::Query& q) {
                            // Items without NCM go to the inconsistency report.
                            if (!q.fieldByName(QStringLiteral("ncm_documento")).isNull())
                                return;
                            // This list must stay equal to the type list in the COD_NCM expression
                            // of the query. If they differed, an item could be written with a
                            // substitute 'I' code and not be reported, or be reported although a
                            // blank is allowed.
                            if (semNcmPermitido.contains(q.fieldByName(QStringLiteral("tipo_do_item")).asString()))
                                return;
                            // An item with a material is recorded by its numeric code under key 8.
                            // One without a material has no number to record, so its description
                            // goes under key 9. The two lists are kept apart because one holds
                            // numbers and the other text.
                            const QVariant material = q.fieldByName(QStringLiteral("codigo_material")).value();
                            if (material.isNull())
                                InsereClausulaIN(9, q.fieldByName(QStringLiteral("desc_item")).asString());
                            else
                                IncluirClausulaIN(8, QStringLiteral("I"), material.toDouble());
                        }});
    // Both this query and 0200 are ordered by item code, which reading them side by side depends
    // on. If a description goes from A to B on the 5th and from B to C on the 20th, the later
    // change wins: B is declared, valid from the 5th to the 20th. The start falls back to the
    // product's registration date, then to the first day of the period. DISTINCT ON already leaves
    // one row per item, in line with maximoPorPai.
    l.adiciona(Registro{.codigo = QStringLiteral("0205"),
                        .campos = 5,
                        .pai = QStringLiteral("0200"),
                        .sql = QString::fromUtf8(Q_Registro0205),
                        .busca = Busca::Mesclada,
                        .vinculo = {{QStringLiteral("COD_ITEM"), QStringLiteral("cod_item")}},
                        .maximoPorPai = 1});
    // Has no limit per item, since an item may have moved in several units. An item kept in UN and
    // also moved in CX with factor 12 gives one line, CX with 12; its movements in UN give none.
    // Like 0205, it is tied to its item by cod_item, a column behind the 4 fields.
    l.adiciona(Registro{.codigo = QStringLiteral("0220"),
                        .campos = 4,
                        .pai = QStringLiteral("0200"),
                        .sql = QString::fromUtf8(Q_Registro0220),
                        .busca = Busca::Mesclada,
                        .vinculo = {{QStringLiteral("COD_ITEM"), QStringLiteral("cod_item")}}});
    // id_bem follows the 7 fields and is not written; it is the link by which 0305 finds its
    // asset. An asset with a principal is marked '2' and carries the principal's code, any other
    // is marked '1' with a blank.
    l.adiciona(Registro{.codigo = QStringLiteral("0300"), .campos = 7, .sql = QString::fromUtf8(Q_Registro0300),
                        .condicao = temG110});
    // Assets are few: their 0305 is read per asset.
    l.adiciona(Registro{.codigo = QStringLiteral("0305"),
                        .campos = 4,
                        .pai = QStringLiteral("0300"),
                        .sql = QString::fromUtf8(Q_Registro0305),
                        .busca = Busca::PorPai,
                        .vinculo = {{QStringLiteral("id_bem"), QStringLiteral("id_bem")}},
                        .maximoPorPai = 1});
    // Only the first four characters of the CFOP count, both for the code and for finding its
    // name. A CFOP that is not in the table of operation natures gets no line because of the inner
    // join.
    l.adiciona(Registro{.codigo = QStringLiteral("0400"), .campos = 3, .sql = QString::fromUtf8(Q_Registro0400),
                        .condicao = tem0100});
    // The code is the last six digits of the document id, padded with zeros: 42 gives '000042' and
    // 1234567 gives '234567'. Whatever refers to this observation has to build the code in the
    // same way. A Null or blank text is left out, and line breaks become spaces.
    l.adiciona(Registro{.codigo = QStringLiteral("0450"), .campos = 3, .sql = QString::fromUtf8(Q_Registro0450),
                        .condicao = tem0100});
    // Codes are formed as in 0450, from the observation's id, so ids 1234567 and 2234567 share
    // '234567'. With texto_aparado 0 such a code gives one line with the greater of the texts;
    // with 1 it gives one line per different text. The trailing id_nota_fiscal is a constant 0
    // outside the 3 fields.
    l.adiciona(Registro{.codigo = QStringLiteral("0460"), .campos = 3, .sql = QString::fromUtf8(Q_Registro0460),
                        .condicao = tem0100});
    // Uses the condition of 0300 because its accounts come from the same assets. An account with
    // children is marked 'S', one without 'A'. When several accounts share a classification, the
    // one with the lowest account code is declared.
    l.adiciona(Registro{.codigo = QStringLiteral("0500"), .campos = 7, .sql = QString::fromUtf8(Q_Registro0500),
                        .condicao = temG110});
    // Whenever 0305 lines named cost centres, they are declared (not only when the last asset had a 0305).
    l.adiciona(Registro{.codigo = QStringLiteral("0600"),
                        .campos = 4,
                        .sql = QString::fromUtf8(Q_Registro0600),
                        .condicao = [](ExecucaoEFD& e) { return temG110(e) && e.contador(QStringLiteral("0305")) > 0; }});
    // From here on the calls fix the sequence of the file. 0002 and 0005 come before the 0100
    // query is opened and need nothing from it.
    b.insere(registro(QStringLiteral("0002")));
    b.insere(registro(QStringLiteral("0005")));
    // Finds out whether there is a 0100 row before any record asks. This can't be left to record
    // 0100 itself, because 0015, which has the same condition, is written ahead of it.
    b.insere(acao(QStringLiteral("ABRE_0100"), [](ExecucaoEFD& e) {
        db::Query& q = e.query(QStringLiteral("0100"));
        q.close();
        e.ligaValores(q);
        q.open();
        // Defined with true or false in each run, so every later tem0100 call answers for the
        // current period.
        e.defineValor(QStringLiteral("tem_registro_0100"), !q.isEmpty());
        // Only the answer is needed here; the record opens the query again when its own step
        // comes.
        q.close();
    }));
    // Only marks the place in the sequence; the call below supplies the body. A layout that calls
    // candidatos0015 again later changes the query, not this position.
    b.insere(acao(QStringLiteral("PREPARA_0015")));
    candidatos0015(l, QStringLiteral("Q_inscricao_estadual_0015"), QString::fromUtf8(Q_inscricao_estadual_0015));
    b.insere(registro(QStringLiteral("0015")));
    b.insere(registro(QStringLiteral("0100")));
    // Runs well before PREPARA_0150, with the four PRE steps in between, so a participant row that
    // one of them might insert would not be deleted. Moving the delete into PREPARA_0150 would
    // change that.
    b.insere(acao(QStringLiteral("LIMPA_0150"), [](ExecucaoEFD& e) {
        if (tem0100(e))
            executa(e, QStringLiteral("Q_DeleteTable0150"), Q_DeleteTable0150);
    }));
    // The four PRE steps stand before PREPARA_0150 because the participant query reads key 13 of
    // the IN-clause table as it is at that moment. An entity recorded under that key later would
    // be named in its block but have no 0150 line. The same holds for keys 6, 10 and 11, which the
    // item and unit queries read.
    b.insere(acao(QStringLiteral("PRE_K")));
    b.insere(acao(QStringLiteral("PRE_1601")));
    b.insere(acao(QStringLiteral("PRE_1100")));
    b.insere(acao(QStringLiteral("PRE_C160")));
    // Must come after everything that adds participants and directly before 0150, which reads what
    // it stores.
    b.insere(acao(QStringLiteral("PREPARA_0150")));
    candidatos0150(l, QStringLiteral("Q_Inscricao_0150"), QString::fromUtf8(Q_Inscricao_0150));
    b.insere(registro(QStringLiteral("0150")));
    // Units go out before the items that use them, so they can't be gathered from the 0200 lines.
    // Both queries call efd_itens_bloco0 with the same arguments instead, which keeps them in
    // agreement; a change to one's arguments must be made to the other.
    b.insere(registro(QStringLiteral("0190")));
    b.insere(registro(QStringLiteral("0200")));
    // The result is dropped on purpose: the call is made for its effect of opening G110 at this
    // point, before 0300, the first record whose condition asks for it.
    b.insere(acao(QStringLiteral("ABRE_G110"), [](ExecucaoEFD& e) { temG110(e); }));
    // Also brings out the 0305 lines, one asset at a time. Their number is what the condition of
    // 0600 checks further down.
    b.insere(registro(QStringLiteral("0300")));
    b.insere(registro(QStringLiteral("0400")));
    b.insere(registro(QStringLiteral("0450")));
    b.insere(registro(QStringLiteral("0460")));
    // Declared after the 0300 lines that carry its account codes in COD_CTA. G110 is still open
    // here, so asking for its rows again costs no new reading.
    b.insere(registro(QStringLiteral("0500")));
    // Has to stay behind 0300: its condition reads the count of 0305 lines, which is still zero
    // before the assets are written, and the cost objects would then be left out.
    b.insere(registro(QStringLiteral("0600")));
    // Clears key 3 of the IN-clause table at the end of the block. It has no condition, so it runs
    // even when there is no 0100 row and the other records were skipped.
    b.insere(acao(QStringLiteral("LIMPA_CHAVE_3"), [](ExecucaoEFD&) { LimpaClausulaIN(3); }));
}

} // namespace efd
