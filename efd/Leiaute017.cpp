/*
 * Assembles the root catalogue on the first call and keeps it in a function-local static, so later
 * calls return the same constant object and the derived layouts work on copies.
 */
#include "efd/Leiautes.h"

#include "efd/ExecucaoEFD.h"
#include "efd/RelatorioInscricaoEFD.h"

namespace efd {

const Leiaute& leiaute017() {
    static const Leiaute leiaute = [] {
        Leiaute l;
        l.codigo = QStringLiteral("017");
        // l.codigo is set first because cod_ver copies it. A derived layout overrides a value by
        // inserting under the same key.
        l.constantes = {{QStringLiteral("cod_ver"), l.codigo},
                        {QStringLiteral("versao_leiaute"), 17},
                        {QStringLiteral("consolidar"), 1},
                        {QStringLiteral("c170_arredonda"), 1},
                        {QStringLiteral("c170_arredonda_pis_cofins_entrada"), 0},
                        {QStringLiteral("c197_difal"), QString()},
                        {QStringLiteral("texto_aparado"), 0},
                        {QStringLiteral("notas_1105_todas"), 0},
                        {QStringLiteral("participante_pelo_tipo"), 0},
                        {QStringLiteral("c110_como_gravado"), 0}};
        // Key 1 stays out of this list: the screen fills it before the run, and clearing it could
        // lose the listed companies.
        l.chavesLimpas = {2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 77, 92};
        adicionaPreparacao017(l);
        adicionaPreChecagens017(l);
        adicionaBloco0(l);
        adicionaBlocoB(l);
        adicionaBlocoC(l);
        adicionaBlocoD(l);
        adicionaBlocoE(l);
        adicionaBlocoG(l);
        adicionaBlocoH(l);
        adicionaBlocoK(l);
        adicionaBloco1(l);
        adicionaBloco9(l);
        return l;
    }();
    return leiaute;
}

} // namespace efd
