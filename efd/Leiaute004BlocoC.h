#pragma once

#include "efd/CatalogoEFD.h"

namespace efd {

// Layout "004" reads the notes of block C from the base tables (KORVA_NFE.NOTA_FISCAL and its items), each
// record choosing its notes by the flags of the note's category, with the situation, model, date and item
// codes of that file (Leiaute004BlocoC.cpp): C100, C110, C170, C172 and C190, with the texts of 0450 and the
// items and natures of 0190, 0200 and 0400 that they name.
void notasDasTabelas004(Leiaute& l);

} // namespace efd
