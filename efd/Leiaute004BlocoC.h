#pragma once

#include "efd/CatalogoEFD.h"

namespace efd {

// Layout "004" reads the documents of block C from the base tables (KORVA_NFE.NOTA_FISCAL and its items),
// each record choosing its documents by the flags of the note's category, with the situation, model, date
// and item codes of that file (Leiaute004BlocoC.cpp): C100 with C110, C114, C170, C172 and C190, the
// fiscal-printer documents C400 to C490 and the supply bills C500 to C590, with the texts, items and natures
// of 0450, 0190, 0200 and 0400 that they name.
void notasDasTabelas004(Leiaute& l);

} // namespace efd
