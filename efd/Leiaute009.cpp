// Layout "009": the catalogue of layout "010" with what that older file writes differently. There is no C101,
// no D101, no DIFAL assessment (E300 to E316) and no 1600 (so 1010's IND_CART is "N"); the 1600 pre-scan and
// the 0210 component pass do not run. D110 and D120 follow only model 07 documents; C500 leaves the connection
// type and voltage group blank (its own projection over 010's C500). The CF-e (C800 to C890) stay, since the
// period's debits count their sales and E110 must add up to the analytic records, and so does the C160
// pre-scan, since 0150 must declare the carriers and participants C160 and C113 name. Block K and 0210 are
// written only when the period asks for block K (BlocoK009.h): the block keeps its frame here, gated, and its
// records come from adicionaBlocoK009.
#include "efd/BlocoK009.h"
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

#include "platform/db/Query.h"

namespace efd {

namespace {

// Block K without the records of layout 010: its frame stays, gated, for what adicionaBlocoK009 adds; the
// block K pre-scan anchor stays empty.
void blocoKSobPedido(Leiaute& l) {
    QStringList registrosK;
    for (const Registro& r : l.registros())
        if (r.codigo.startsWith(QLatin1Char('K')) && r.pai.isEmpty() && r.codigo != QLatin1String("K001") &&
            r.codigo != QLatin1String("K990"))
            registrosK << r.codigo;
    for (const QString& codigo : std::as_const(registrosK))
        l.remove(codigo);
    Bloco& k = l.bloco(QStringLiteral("K"));
    k.passos.removeIf([](const Passo& p) {
        return p.nome != QLatin1String("K001") && p.nome != QLatin1String("K990");
    });
    k.temMovimento = [](ExecucaoEFD&) { return 0; };
    k.condicao = blocoK009Pedido;
    l.acao(QStringLiteral("PRE_K")) = {};
}

// The utility bills of layout 010 with the connection type and the voltage group blank (they came with 010).
constexpr auto Q_RegistroC500SemLigacao = R"SQL(
SELECT c.REG, c.IND_OPER, c.IND_EMIT, c.COD_PART, c.COD_MOD, c.COD_SIT, c.SER, c.SUB, c.COD_CONS, c.NUM_DOC,
       c.DT_DOC, c.DT_E_S, c.VL_DOC, c.VL_DESC, c.VL_FORN, c.VL_SERV_NT, c.VL_TERC, c.VL_DA, c.VL_BC_ICMS,
       c.VL_ICMS, c.VL_BC_ICMS_ST, c.VL_ICMS_ST, c.COD_INF, c.VL_PIS, c.VL_COFINS, ' ' AS TP_LIGACAO,
       ' ' AS COD_GRUPO_TENSAO, c.ID_NOTA_FISCAL
  FROM (%1) c
 ORDER BY c.ID_NOTA_FISCAL
)SQL";

bool modelo07(ExecucaoEFD& e) {
    return e.query(QStringLiteral("D100")).fieldByName(QStringLiteral("COD_MOD")).asString() == QLatin1String("07");
}

} // namespace

const Leiaute& leiaute009() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute010(), QStringLiteral("009"), 9, false);
        for (const char* codigo : {"0210", "C101", "D101", "E300", "1600"})
            l.remove(QLatin1String(codigo));
        l.bloco(QStringLiteral("0")).passos.removeIf(
            [](const Passo& p) { return !p.ehRegistro && p.nome == QLatin1String("PRE_0210"); });
        l.acao(QStringLiteral("PRE_1601")) = {};
        Registro c500 = *l.registro(QStringLiteral("C500"));
        c500.sql = QString::fromUtf8(Q_RegistroC500SemLigacao).arg(c500.sql);
        c500.consulta = QStringLiteral("Q_RegistroC500SemLigacao");
        l.substitui(std::move(c500));
        for (const char* codigo : {"D110", "D120"})
            l.registroMutavel(QLatin1String(codigo)).condicao = modelo07;
        blocoKSobPedido(l);
        adicionaBlocoK009(l);
        return l;
    }();
    return leiaute;
}

} // namespace efd
