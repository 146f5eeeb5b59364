// Layout "013": the catalogue of layout "014" with what that older file writes differently. Block 0 has no
// 0002 (the establishment's class came with 014), the run writes no 0205, D197, E112, E113, E115 or 1110 (and
// declares nothing for them in block 0); C500 ends after COD_GRUPO_TENSAO (27 fields), G130 has no
// NUM_DA (8 fields), G140 names the item alone (3 fields) and 1010 has no IND_REST_RESSARC_COMPL_ICMS
// (13 fields). The run clears no key 77 and makes no D197 pre-check (RelatorioInscricaoEFD.cpp). What 013
// shares with 014 and 015 (the company alone, voided numbers, 0210, the three-field 0220, 1600, ...) comes
// with the catalogue it is derived from.
#include "efd/Leiautes.h"
#include "efd/VariantesEFD.h"

namespace efd {

const Leiaute& leiaute013() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute014(), QStringLiteral("013"), 13, false);
        semClasseEstabelecimento0002(l);
        semDescricaoAnteriorNemDetalhesDeAjuste(l);
        // No E113 under E111 either, so nothing of it is declared in block 0.
        l.remove(QStringLiteral("E113"));
        l.bloco(QStringLiteral("0")).passos.removeIf(
            [](const Passo& p) { return !p.ehRegistro && p.nome == QLatin1String("PRE_E113"); });
        l.chavesLimpas.removeAll(77);
        // An entry's rate differential goes to C197's VL_OUTROS whatever the company chose, outside the
        // assessment's special debits (so E116 has no line for it either).
        l.constantes.insert(QStringLiteral("c197_difal"), QStringLiteral("O"));
        camposAnteriores2020(l);
        registro1100Anterior2020(l, "NRO_DE", QStringLiteral("Q_Registro1100Direta"));
        l.registroMutavel(QStringLiteral("1010")).campos = 13;
        d100Anterior2020(l, true);
        // 0150 of the documents' parties: CNPJ or CPF by the entity's kind, no livestock producer's registration.
        l.constantes.insert(QStringLiteral("participante_pelo_tipo"), 1);
        // C110 cuts the document's observation as stored, so that its leading blanks count.
        l.constantes.insert(QStringLiteral("c110_como_gravado"), 1);
        // 1105 lists the exports' notes whatever their situation, without the period's switch.
        l.constantes.insert(QStringLiteral("notas_1105_todas"), 1);
        // Block E's own ICMS: FEEF and FUNDERSUL among the special debits and with their fixed codes in E116,
        // FEEF entries described by their own text in E111, FUNDERSUL ones not listed there.
        apuracaoAnterior2020(l, {.debitosAjustes = "origem <> 'F'",
                                 .debitosEspeciais = "origem IN ('F', 'U') AND (tipo = 'D' OR origem = 'U')",
                                 .lancamentosE111 = "x.origem <> 'U'",
                                 .descricao = descricaoDoFeef,
                                 .origensE116 = "'F', 'U'",
                                 .consultaE110 = "Q_RegistroE110Anterior2020",
                                 .consultaE111 = "Q_RegistroE111Anterior2020",
                                 .consultaE116 = "Q_RegistroE116Anterior2020"});
        return l;
    }();
    return leiaute;
}

} // namespace efd
