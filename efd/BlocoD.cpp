// Block D: documents of services (D100, D500 and their children).
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

void adicionaBlocoD(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("D"), sqlAberturaComMovimento(QStringLiteral("D")));
    // No record of this block is written yet: the block has no data.
    b.temMovimento = [](ExecucaoEFD&) { return 0; };
}

} // namespace efd
