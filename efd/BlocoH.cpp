// Block H: the inventory.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

void adicionaBlocoH(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("H"), sqlAberturaComMovimento(QStringLiteral("H")));
    // No record of this block is written yet: the block has no data.
    b.temMovimento = [](ExecucaoEFD&) { return 0; };
}

} // namespace efd
