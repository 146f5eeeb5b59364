// Layout "009": the catalogue of layout "010" with what that older file writes differently. There is no C101,
// no D101, no DIFAL assessment (E300 to E316) and no 1600 (so 1010's IND_CART is "N"); the 1600 pre-scan and
// the 0210 component pass do not run. D110 and D120 follow only model 07 documents; C500 leaves the connection
// type and voltage group blank (BlocoC.cpp switches at version 9). The CF-e (C800 to C890) stay, since the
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
        for (const char* codigo : {"D110", "D120"})
            l.registroMutavel(QLatin1String(codigo)).condicao = modelo07;
        blocoKSobPedido(l);
        adicionaBlocoK009(l);
        return l;
    }();
    return leiaute;
}

} // namespace efd
