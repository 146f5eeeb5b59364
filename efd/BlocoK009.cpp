// Block K of layout "009" on request. The block's records are not built yet: its gate stays closed, so a
// run of layout 009 writes neither block K nor 0210, whatever the period's block K choice.
#include "efd/BlocoK009.h"

namespace efd {

void adicionaBlocoK009(Leiaute&) {}

bool blocoK009Pedido(ExecucaoEFD&) {
    return false;
}

} // namespace efd
