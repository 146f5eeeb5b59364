// Layout "016": the catalogue of layout "017" with the records that layout added (C855, C895 and their
// children, K010) taken out, the lines of voided numbers in C100 and D100, and no D190 under model 67. The query differences of the older layouts are optional parts of the shared
// queries that test versao_leiaute; the records whose shape differs are replaced here.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"

namespace efd {

namespace {

// One C100 line per voided NF-e (model 55) and NFC-e (model 65) number of the period of the companies in
// scope, COD_SIT '05', its series and number, every other field empty. IND_OPER: the voiding's own indicator;
// else 0 for the series of raw-material entries and exit returns (when no exit series has it too), else 1.
constexpr auto Q_C100Inutilizadas = R"SQL(
SELECT 'C100' AS REG, CAST(x.ind_oper AS varchar) AS IND_OPER, '0' AS IND_EMIT, ' ' AS COD_PART,
       x.cod_mod AS COD_MOD, '05' AS COD_SIT, COALESCE(NULLIF(trim(x.serie), ''), ' ') AS SER,
       substr(CAST(x.numero AS varchar), 1, 9) AS NUM_DOC,
       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '
  FROM (SELECT '55' AS cod_mod, i.serie, i.numero,
               COALESCE(i.indicador_operacao,
                        CASE WHEN i.serie IN (p.serie, p.serie_devolucao_entrada, p.serie_dev_materia_prima, p.serie_nfse)
                                 THEN 1
                             WHEN i.serie IN (p.serie_materia_prima, p.serie_devolucao_saida) THEN 0
                             ELSE 1 END) AS ind_oper
          FROM pkg_inutilizacao_nfe.ppl_inutilizacao_nfe(:data_inicial, :data_final) i
          LEFT JOIN korva_ven.parametros p ON p.codigo_empresa = i.codigo_empresa
         WHERE i.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
        UNION ALL
        SELECT '65', i.serie, i.numero, 1
          FROM pkg_inutilizacao_nfce.ppl_inutilizacao_nfce(:data_inicial, :data_final) i
         WHERE i.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))) x
 ORDER BY x.cod_mod, x.serie, x.numero
)SQL";

// One D100 line per voided CT-e number of the company in the period: an exit of model 57, COD_SIT '05', no
// participant, dates, key or municipalities, IND_FRT '9' and amounts 0.
constexpr auto Q_D100Inutilizadas = R"SQL(
SELECT 'D100' AS REG, '1' AS IND_OPER, '0' AS IND_EMIT, ' ' AS COD_PART, '57' AS COD_MOD, '05' AS COD_SIT,
       substr(COALESCE(NULLIF(trim(i.serie), ''), ' '), 1, 3) AS SER, ' ' AS SUB, i.numero AS NUM_DOC,
       ' ' AS CHV_CTE, ' ' AS DT_DOC, ' ' AS DT_A_P, ' ' AS TP_CT_E, ' ' AS CHV_CTE_REF, '0,00' AS VL_DOC,
       '0,00' AS VL_DESC, '9' AS IND_FRT, '0,00' AS VL_SERV, '0,00' AS VL_BC_ICMS, '0,00' AS VL_ICMS,
       '0,00' AS VL_NT, ' ' AS COD_INF, ' ' AS COD_CTA, ' ' AS COD_MUN_ORIG, ' ' AS COD_MUN_DEST
  FROM pkg_cte.ppl_inutilizacao_cte(:codigo_empresa, :data_inicial, :data_final, 1) i
 ORDER BY i.serie, CAST(i.numero AS numeric)
)SQL";

// The voided numbers' lines of a record, before its documents; the block has data when it has such lines.
void inutilizadas(Leiaute& l, const QString& letra, const QString& codigo, const char* sql) {
    const int campos = l.registro(codigo)->campos;
    const QString nome = QStringLiteral("Q_") + codigo + QStringLiteral("Inutilizadas");
    Bloco& bloco = l.bloco(letra);
    bloco.insereAntes(codigo, acao(codigo + QStringLiteral("_INUTILIZADAS"), [=](ExecucaoEFD& e) {
        e.escreveLinhasAuxiliares(codigo, nome, QString::fromUtf8(sql), campos);
    }));
    bloco.temMovimento = [=, movimento017 = bloco.temMovimento](ExecucaoEFD& e) {
        if (movimento017 && movimento017(e) == 1)
            return 1;
        db::Query& q = e.auxiliar(nome + QStringLiteral("Existe"),
                                  QStringLiteral("SELECT 1 FROM (%1) x LIMIT 1").arg(QString::fromUtf8(sql)));
        q.close();
        e.ligaValores(q);
        q.open();
        const bool tem = !q.isEmpty();
        q.close();
        return tem ? 1 : 0;
    };
}

} // namespace

Leiaute derivaLeiaute(const Leiaute& pai, const QString& codigo, int versao, bool consolidaGrupo) {
    Leiaute l = pai;
    l.codigo = codigo;
    l.constantes.insert(QStringLiteral("cod_ver"), codigo);
    l.constantes.insert(QStringLiteral("versao_leiaute"), versao);
    l.constantes.insert(QStringLiteral("consolidar"), consolidaGrupo ? 1 : 0);
    return l;
}

const Leiaute& leiaute016() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute017(), QStringLiteral("016"), 16, true);
        for (const char* codigo : {"C855", "C895", "K010"})
            l.remove(QLatin1String(codigo));
        // D190 is not written under model 67 documents (layout 017 added them).
        Registro& d190 = l.registroMutavel(QStringLiteral("D190"));
        d190.condicao = [condicao017 = d190.condicao](ExecucaoEFD& e) {
            return e.query(QStringLiteral("D100")).fieldByName(QStringLiteral("COD_MOD")).asString() !=
                       QLatin1String("67") &&
                   (!condicao017 || condicao017(e));
        };
        inutilizadas(l, QStringLiteral("C"), QStringLiteral("C100"), Q_C100Inutilizadas);
        inutilizadas(l, QStringLiteral("D"), QStringLiteral("D100"), Q_D100Inutilizadas);
        return l;
    }();
    return leiaute;
}

} // namespace efd
