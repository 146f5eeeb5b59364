// Block G: the CIAP control of fixed assets.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

void adicionaBlocoG(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("G"), sqlAberturaComMovimento(QStringLiteral("G")));
    // No record of this block is written yet: the block has no data.
    b.temMovimento = [](ExecucaoEFD&) { return 0; };
}

} // namespace efd
