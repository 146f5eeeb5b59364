#pragma once

#include "efd/CatalogoEFD.h"

class QDate;

// Block K of layout "009" and its record 0210, which that layout writes only when the period asks for block
// K. The 009 catalogue (Leiaute009.cpp) holds block K's frame, K001 and K990, between blocks H and 1, with
// blocoK009Pedido as the block's gate, and the empty anchor PRE_K in block 0 (before 0150 is prepared); it
// calls adicionaBlocoK009 once, last, to add what the block writes.
namespace efd {

class ExecucaoEFD;

// Adds block K's records and steps between K001 and K990, its pre-scan into the anchor PRE_K, and 0210 under
// 0200 (each gated by blocoK009Pedido where it must be). The block is then always complete: the stock (K200,
// zero balances included), the reclassifications (K220) and processing by third parties (K250, K255) as
// layout 010 writes them; the production orders of the database's functions (pkg_bloco_k.ppl_k230_miudos and
// ppl_k230) in two passes, the slaughter by-product orders first, with their consumption selected through
// KORVA_FIS.BLOCO_K230, which the pre-scan has the database fill first (gera_filhos_blocoK); and 0210, the
// components of the technical sheets of the items of types 03 and 04, declared as 0200 declares them.
void adicionaBlocoK009(Leiaute& l);

// The gate of block K and 0210 in a run of layout "009": true when the run writes them (the period's
// gera_bloco_k is 1).
bool blocoK009Pedido(ExecucaoEFD& e);

// Has the database replace the company's rows of the period in KORVA_FIS.BLOCO_K230 (the production tables of
// the period's orders), in the caller's transaction; a failure passes on.
void gera_filhos_blocoK(const QDate& dataInicial, const QDate& dataFinal, double codigoEmpresa,
                        double idApuracaoIcms);

} // namespace efd
