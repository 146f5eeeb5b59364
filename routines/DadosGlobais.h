#pragma once

#include <QStringList>

// Word lists of the wider ERP carried by the module (no routine of this module reads them).
namespace DadosGlobais {
// Actions of the reconcile dialog and kinds of update.
extern const QStringList AcoesConciliacao;
extern const QStringList TiposAtualizacao;
// The no/yes pair.
extern const QStringList NaoSim;
// Number words for writing amounts in words: units, ten to nineteen, tens, hundreds.
extern const QStringList Unidades;
extern const QStringList DezADezenove;
extern const QStringList Dezenas;
extern const QStringList Centenas;
} // namespace DadosGlobais
