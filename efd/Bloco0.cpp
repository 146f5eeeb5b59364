// Block 0 of layout 017 (file header, establishment, participants, items and the other tables the later
// blocks refer to) and the run's preparation steps before it.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageBox.h"
#include "routines/Rotinas.h"

namespace efd {

namespace {

// Company, postal code and city are inner joins: 0000 has its row exactly when the period check of
// Q_Registro0100 passed. IND_ATIV: 0 (industrial) when the activity is 0 or not set, as 0002 reads it.
constexpr auto Q_Registro0000 = R"SQL(
SELECT '0000' AS REG,
       '017' AS COD_VER,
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
       CASE a.bloco_k_completo WHEN 2 THEN '0' WHEN 0 THEN '1' ELSE '2' END AS IND_TP_LEIAUTE
  FROM KORVA_FIS.APURACAO_ICMS a
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
  JOIN KORVA_FIN.CEP cp ON cp.cep = e.cep
  JOIN KORVA_FIN.CIDADE c ON c.id_cidade = cp.codigo_cidade
 WHERE a.id_apuracao_icms = :id_apuracao_icms
)SQL";

constexpr auto Q_Registro0001 = R"SQL(SELECT '0001' AS REG, '0' AS IND_MOV)SQL";

constexpr auto Q_Registro0002 = R"SQL(
SELECT '0002' AS REG, lpad(COALESCE(a.efd_clas_estab_ind, '00'), 2, '0') AS CLAS_ESTAB_IND
  FROM KORVA_FIS.APURACAO_ICMS a
 WHERE a.id_apuracao_icms = :id_apuracao_icms
   AND COALESCE(a.atividade_preponderante, 0) = 0
)SQL";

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
    return e.valor(QStringLiteral("tem_registro_0100")).toBool();
}

} // namespace

void adicionaPreparacao017(Leiaute& l) {
    l.preparacao << acao(QStringLiteral("PRE_RELATORIO"))
                 << acao(QStringLiteral("CONFERE_PERIODO"),
                         [](ExecucaoEFD& e) {
                             db::Query& q = e.query(QStringLiteral("0100"));
                             q.close();
                             e.ligaValores(q);
                             q.open();
                             const bool vazia = q.isEmpty();
                             q.close();
                             if (vazia) {
                                 ui::messageBox(ui::MessageKind::Error, semConfiguracao);
                                 throw ui::Abort();
                             }
                         })
                 << acao(QStringLiteral("PRE_H"));
}

void adicionaBloco0(Leiaute& l) {
    l.adiciona(Registro{.codigo = QStringLiteral("0000"),
                        .campos = 15,
                        .sql = QString::fromUtf8(Q_Registro0000),
                        .busca = Busca::Unica,
                        .mantemAberta = true,
                        .aposLinha = [](ExecucaoEFD& e, db::Query& q) {
                            for (const QString& coluna : controles0000)
                                e.defineValor(coluna, q.fieldByName(coluna).value());
                            e.defineValor(QStringLiteral("GERA_CREDITO_PRESUMIDO_C197"),
                                          q.fieldByName(QStringLiteral("gera_registro_c197")).value());
                        }});
    Bloco& b = l.novoBloco(QStringLiteral("0"), QString::fromUtf8(Q_Registro0001));
    b.passos.prepend(acao(QStringLiteral("PRE_1400")));
    b.passos.prepend(registro(QStringLiteral("0000")));
    l.adiciona(Registro{.codigo = QStringLiteral("0002"),
                        .campos = 2,
                        .sql = QString::fromUtf8(Q_Registro0002),
                        .busca = Busca::Unica,
                        .contaSoComLinhas = true});
    l.adiciona(Registro{.codigo = QStringLiteral("0005"),
                        .campos = 10,
                        .sql = QString::fromUtf8(Q_Registro0005),
                        .busca = Busca::Unica});
    l.adiciona(Registro{.codigo = QStringLiteral("0100"),
                        .campos = 14,
                        .sql = QString::fromUtf8(Q_Registro0100),
                        .busca = Busca::Unica,
                        .condicao = tem0100});
    b.insere(registro(QStringLiteral("0002")));
    b.insere(registro(QStringLiteral("0005")));
    b.insere(acao(QStringLiteral("ABRE_0100"), [](ExecucaoEFD& e) {
        db::Query& q = e.query(QStringLiteral("0100"));
        q.close();
        e.ligaValores(q);
        q.open();
        e.defineValor(QStringLiteral("tem_registro_0100"), !q.isEmpty());
        q.close();
    }));
    b.insere(acao(QStringLiteral("PREPARA_0015")));
    b.insere(registro(QStringLiteral("0100")));
    b.insere(acao(QStringLiteral("LIMPA_0150")));
    b.insere(acao(QStringLiteral("PRE_K")));
    b.insere(acao(QStringLiteral("PRE_1601")));
    b.insere(acao(QStringLiteral("PRE_1100")));
    b.insere(acao(QStringLiteral("PRE_C160")));
    b.insere(acao(QStringLiteral("PREPARA_0150")));
    b.insere(acao(QStringLiteral("ABRE_G110")));
    b.insere(acao(QStringLiteral("LIMPA_CHAVE_3"), [](ExecucaoEFD&) { LimpaClausulaIN(3); }));
}

} // namespace efd
