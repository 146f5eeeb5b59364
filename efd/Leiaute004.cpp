// Layout "004": the catalogue of its newer neighbour run for the companies listed on the screen (key 1 of
// KORVA.CLAUSULA_IN), with the frame that layout writes: 0000 of the company handed over and the period's
// dates, 0005 of that company, 0100 from the fiscal year's configuration of the listed companies (which the
// run's period check reads too), the 10-digit phone fields of its tables, and the C400 pre-check by the
// exit category's flag.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

namespace {

// The company handed over (not the period row's, not the session's), with the dates the screen gives; the
// columns the later records read come from the neighbour's 0000 (%1, the period row of that company and
// dates). Company, postal code and city are inner joins: without them there is no 0000 line.
constexpr auto Q_Registro0000PorDatas = R"SQL(
SELECT '0000' AS REG,
       CAST(:cod_ver AS varchar) AS COD_VER,
       CAST(:codigo_finalidade AS varchar) AS COD_FIN,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS DT_FIN,
       substr(e.razao_social, 1, 100) AS NOME,
       CASE WHEN e.tipo_pessoa = 'J' THEN translate(e.cgc, './-', '') END AS CNPJ,
       CASE WHEN e.tipo_pessoa = 'F' THEN translate(e.cgc, './-', '') END AS CPF,
       e.uf AS UF,
       translate(e.inscricao_estadual, './-', '') AS IE,
       lpad(CAST(c.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN,
       e.inscricao_municipal AS IM,
       CAST(NULL AS varchar) AS SUFRAMA,
       COALESCE(e.perfil_efd, 'B') AS IND_PERFIL,
       '0' AS IND_ATIV,
       p.gera_bloco_1400, p.gera_bloco_k, p.tipo_doc_bloco_k, p.bloco_k_completo, p.gera_registro_c197,
       p.IND_TP_LEIAUTE
  FROM KORVA_FIS.EMPRESA e
  JOIN KORVA_FIN.CEP cp ON cp.cep = e.cep
  JOIN KORVA_FIN.CIDADE c ON c.id_cidade = cp.codigo_cidade
  LEFT JOIN (%1) p ON true
 WHERE e.codigo_empresa = :codigo_empresa
)SQL";

// The company handed over; phone and fax of exactly 10 digits (a longer number is left empty).
constexpr auto Q_Registro0005Fone10 = R"SQL(
SELECT '0005' AS REG,
       substr(korva.retira_espacos(e.nome_fantasia), 1, 60) AS FANTASIA,
       lpad(replace(e.cep, '-', ''), 8, '0') AS CEP,
       substr(korva.retira_espacos(e.endereco), 1, 60) AS "END",
       e.numero AS NUM,
       CAST(NULL AS varchar) AS COMPL,
       e.bairro AS BAIRRO,
       korva_fis.efd_telefone_10(e.fone) AS FONE,
       korva_fis.efd_telefone_10(e.fax) AS FAX,
       e.e_mail AS EMAIL
  FROM KORVA_FIS.EMPRESA e
 WHERE e.codigo_empresa = :codigo_empresa
)SQL";

// The accountant and office of the fiscal year's configuration that covers the period, of a listed company
// or, for a listed branch, of its head company; the office's city by its postal code. Without such a row the
// run refuses the period. The lowest company and the earliest start come first, so that two runs agree.
constexpr auto Q_Registro0100Exercicio = R"SQL(
SELECT '0100' AS REG,
       substr(korva.retira_espacos(c.contador_nome), 1, 100) AS NOME,
       translate(c.contador_cpf, '-./ ', '') AS CPF,
       substr(translate(c.contador_crc, '-./ ', ''), 1, 15) AS CRC,
       translate(c.cnpj_escritorio_contabil, '-./ ', '') AS CNPJ,
       korva.retira_espacos(translate(c.cep_escritorio_contabil, '.-', '')) AS CEP,
       substr(korva.retira_espacos(c.end_escritorio_contabil), 1, 60) AS "END",
       substr(korva.retira_espacos(c.num_escritorio_contabil), 1, 10) AS NUM,
       substr(korva.retira_espacos(c.compl_escritorio_contabil), 1, 60) AS COMPL,
       substr(korva.retira_espacos(c.bairro_escritorio_contabil), 1, 60) AS BAIRRO,
       korva_fis.efd_telefone_10(c.fone_escritorio_contabil) AS FONE,
       korva_fis.efd_telefone_10(c.fax_escritorio_contabil) AS FAX,
       korva.retira_espacos(c.email_escritorio_contabil) AS EMAIL,
       lpad(CAST(ci.codigo_municipio_ibge AS varchar), 7, '0') AS COD_MUN
  FROM KORVA_FIS.CONFIGURACAO_EXERCICIO c
  LEFT JOIN KORVA_FIN.CEP cp ON cp.cep = c.cep_escritorio_contabil
  LEFT JOIN KORVA_FIN.CIDADE ci ON ci.id_cidade = cp.codigo_cidade
 WHERE CAST(:data_inicial AS date) >= c.data_inicio
   AND CAST(:data_final AS date) <= c.data_final
   AND c.codigo_empresa IN (SELECT COALESCE(f.codigo_empresa, k.codigo_empresa)
                              FROM korva_fis.empresas_grupo(:codigo_empresa, :consolidar) AS k (codigo_empresa)
                              LEFT JOIN KORVA_FIS.FILIAL f
                                ON f.codigo_empresa_filial = k.codigo_empresa AND f.coligada = 0)
 ORDER BY c.codigo_empresa, c.data_inicio
 LIMIT 1
)SQL";

// Exit notes of the listed companies issued in the period whose category writes C400 and the fiscal books,
// and whose series no fiscal printer knows: key 12, one row per note, for the inconsistency report.
constexpr auto Q_ValidaRegistroC400PorCategoria = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)
SELECT 12, n.sequencial_nota_saida
  FROM KORVA_MAT.NOTA_SAIDA n
  JOIN KORVA_VEN.CATEGORIA_PEDIDO c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_emissao BETWEEN :data_inicial AND :data_final
   AND c.efd_registroc400 = 1
   AND c.livro_fiscal = 1
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PDV p WHERE p.serie_nota = n.serie)
)SQL";

void substituiConsulta(Leiaute& l, const QString& codigo, const QString& consulta, const QString& sql) {
    Registro r = *l.registro(codigo);
    r.sql = sql;
    r.consulta = consulta;
    l.substitui(std::move(r));
}

} // namespace

const Leiaute& leiaute004() {
    static const Leiaute leiaute = [] {
        const Leiaute& pai = leiaute007(); // parent: leiaute005() once it exists
        Leiaute l = derivaLeiaute(pai, QStringLiteral("004"), 4, EscopoEmpresas::Listadas);
        substituiConsulta(
            l, QStringLiteral("0000"), QStringLiteral("Q_Registro0000PorDatas"),
            QString::fromUtf8(Q_Registro0000PorDatas).arg(l.registro(QStringLiteral("0000"))->sql));
        substituiConsulta(l, QStringLiteral("0005"), QStringLiteral("Q_Registro0005Fone10"),
                          QString::fromUtf8(Q_Registro0005Fone10));
        substituiConsulta(l, QStringLiteral("0100"), QStringLiteral("Q_Registro0100Exercicio"),
                          QString::fromUtf8(Q_Registro0100Exercicio));
        l.acao(QStringLiteral("PRE_RELATORIO")) = [](ExecucaoEFD& e) {
            e.executaSql(QStringLiteral("Q_ValidaRegistroC400"),
                         QString::fromUtf8(Q_ValidaRegistroC400PorCategoria));
        };
        return l;
    }();
    return leiaute;
}

} // namespace efd
