#pragma once

#include "efd/CatalogoEFD.h"

namespace efd {

// Blocks E, G and 1 of layout "004" (Leiaute004BlocoE.cpp): the records that read the assessment rows and the
// notes of the companies listed on the screen instead of the period's assessment identifier and the books'
// views. Applied to the catalogue derived from layout "005".
void blocosEG1Leiaute004(Leiaute& l);

} // namespace efd
