// Block C: documents of goods (C100 and its children, C400, C500, C800, C860).
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

void adicionaBlocoC(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("C"), sqlAberturaComMovimento(QStringLiteral("C")));
    // No record of this block is written yet: the block has no data.
    b.temMovimento = [](ExecucaoEFD&) { return 0; };
}

} // namespace efd
