#pragma once

#include "efd/CatalogoEFD.h"

namespace efd {

// Block D of layout "004" from the notes themselves (Leiaute004BlocoD.cpp): D100 of the exit and entry notes
// and voided CT-e numbers of the listed companies whose categories write the record, with D110 to D190 of
// their own items, freight bills and tax rows; D500 of the communication bills with D510 and D590. The
// documents and their children are chosen by the categories' flags of each record.
void blocoDDasNotas004(Leiaute& l);

} // namespace efd
