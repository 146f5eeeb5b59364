// Block 1: other information. 1001 always carries '0' (tem_movimento 1).
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

void adicionaBloco1(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("1"), sqlAberturaComMovimento(QStringLiteral("1")));
    // 1010 is always written, so block 1 always has data.
    b.temMovimento = [](ExecucaoEFD&) { return 1; };
}

} // namespace efd
