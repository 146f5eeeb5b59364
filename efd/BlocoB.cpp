// Block B: ISS of the Federal District. B001 carries its literal indicator '1' (the block declares nothing).
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

void adicionaBlocoB(Leiaute& l) {
    l.novoBloco(QStringLiteral("B"), sqlAberturaFixa(QStringLiteral("B"), QStringLiteral("1")));
}

} // namespace efd
