// Block E: the assessment of ICMS, ICMS-ST, DIFAL/FCP and IPI. E001 carries its literal indicator '0'.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

void adicionaBlocoE(Leiaute& l) {
    l.novoBloco(QStringLiteral("E"), sqlAberturaFixa(QStringLiteral("E"), QStringLiteral("0")));
}

} // namespace efd
