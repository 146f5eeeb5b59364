#pragma once

#include "efd/CatalogoEFD.h"

// Block K of layout "009" and its record 0210, which that layout writes only when the period asks for block
// K. The 009 catalogue (Leiaute009.cpp) holds block K's frame, K001 and K990, between blocks H and 1, with
// blocoK009Pedido as the block's gate, and the empty anchor PRE_K in block 0 (before 0150 is prepared); it
// calls adicionaBlocoK009 once, last, to add what the block writes.
namespace efd {

class ExecucaoEFD;

// Adds block K's records and steps between K001 and K990, its pre-scan into the anchor PRE_K, and 0210 under
// 0200 (each gated by blocoK009Pedido where it must be).
void adicionaBlocoK009(Leiaute& l);

// The gate of block K and 0210 in a run of layout "009": true when the run writes them.
bool blocoK009Pedido(ExecucaoEFD& e);

} // namespace efd
