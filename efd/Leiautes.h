#pragma once

#include "efd/CatalogoEFD.h"

// The layout catalogues. Layout "017" is the root: leiaute017() assembles it once from the blocks, each
// block in its own file (Bloco0.cpp, BlocoB.cpp, ...), so that blocks are written side by side. Another
// layout is built from its parent's catalogue plus the differences its own file lists (substitui, remove,
// adiciona): never a copy of an unchanged record.
namespace efd {

const Leiaute& leiaute017();

// The parts of layout 017, in file order; each adds its records and steps to l.
void adicionaPreparacao017(Leiaute& l);
void adicionaBloco0(Leiaute& l);
void adicionaBlocoB(Leiaute& l);
void adicionaBlocoC(Leiaute& l);
void adicionaBlocoD(Leiaute& l);
void adicionaBlocoE(Leiaute& l);
void adicionaBlocoG(Leiaute& l);
void adicionaBlocoH(Leiaute& l);
void adicionaBlocoK(Leiaute& l);
void adicionaBloco1(Leiaute& l);

} // namespace efd
