// Layout "007": the catalogue of layout "008" with what that older file writes differently. NFC-e (model 65)
// are written as NF-e (model 55) in every record, with their participant and amounts (the period's notes are
// read so); E111's adjustment codes are built from the company's state and the history's kind; E116 is
// written also with nothing to pay (BlocoE.cpp); the IPI records E500 to E520 are written whatever the
// company's activity. Its screen has no account and no inactive-items choice, so H010's COD_CTA is "246" and
// the inventory takes inactive items too.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

namespace {

// The adjustment entries of layout 008 with a code made of the company's state and the history's kind and
// reversal flag: other debits 00, reversed credits 01, other credits 02, reversed debits 03, deductions 04,
// reversed deductions 14 (an unknown pair gives an empty code); the code stored on the entry is not read.
constexpr auto Q_RegistroE111CodigoDaUf = R"SQL(
SELECT x.REG,
       CASE WHEN h.tipo = 'D' AND h.estorno = 0 THEN e.uf || '009999'
            WHEN h.tipo = 'C' AND h.estorno = 1 THEN e.uf || '019999'
            WHEN h.tipo = 'C' AND h.estorno = 0 THEN e.uf || '029999'
            WHEN h.tipo = 'D' AND h.estorno = 1 THEN e.uf || '039999'
            WHEN h.tipo = 'E' AND h.estorno = 0 THEN e.uf || '049999'
            WHEN h.tipo = 'E' AND h.estorno = 1 THEN e.uf || '149999'
            ELSE ' ' END AS COD_AJ_APUR,
       x.DESCR_COMPL_AJ, x.VL_AJ_APUR, x.id_apuracao_icms_item
  FROM (%1) x
  JOIN KORVA_FIS.APURACAO_ICMS_ITEM i ON i.id_apuracao_icms_item = x.id_apuracao_icms_item
  JOIN KORVA_FIS.HISTORICO_ICMS h ON h.id_historico_icms = i.id_historico_icms
  JOIN KORVA_FIS.APURACAO_ICMS a ON a.id_apuracao_icms = i.id_apuracao_icms
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = a.codigo_empresa
 ORDER BY x.id_apuracao_icms_item
)SQL";

// A model 65 note is a model 55 note in every record, block 0's declarations included: the period's notes
// are read so before any block selects them.
constexpr auto Q_NotasNfceComoNfe = R"SQL(
UPDATE pg_temp.efd_notas_periodo SET modelo = '55' WHERE modelo = '65'
)SQL";

} // namespace

const Leiaute& leiaute007() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute008(), QStringLiteral("007"), 7, false);
        std::function<void(ExecucaoEFD&)>& leNotas = l.acao(QStringLiteral("LE_NOTAS_PERIODO"));
        leNotas = [le = leNotas](ExecucaoEFD& e) {
            le(e);
            e.executaSql(QStringLiteral("Q_NotasNfceComoNfe"), QString::fromUtf8(Q_NotasNfceComoNfe));
        };
        Registro e111 = *l.registro(QStringLiteral("E111"));
        e111.sql = QString::fromUtf8(Q_RegistroE111CodigoDaUf).arg(e111.sql);
        e111.consulta = QStringLiteral("Q_RegistroE111CodigoDaUf");
        l.substitui(std::move(e111));
        l.registroMutavel(QStringLiteral("E500")).condicao = {};
        return l;
    }();
    return leiaute;
}

} // namespace efd
