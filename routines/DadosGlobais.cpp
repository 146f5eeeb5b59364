/*
 * Holds fixed Portuguese word lists in which the position carries the meaning: moving an entry
 * changes what its index gives.
 */
#include "routines/DadosGlobais.h"

namespace DadosGlobais {
const QStringList AcoesConciliacao{"Pular", "Abortar", "Juntar", "Corrigir", "Cancelar", "Atualizar"};
const QStringList TiposAtualizacao{"Alteração", "Inclusão", "Exclusão"};
const QStringList NaoSim{"Não", "Sim"};
// The word for n is at index n - 1; in DezADezenove it is at n - 10, so "quinze" is at 5.
const QStringList Unidades{"um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
const QStringList DezADezenove{"dez",    "onze",      "doze",      "treze",   "quatorze",
                               "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const QStringList Dezenas{"dez",      "vinte",   "trinta",  "quarenta", "cinquenta",
                          "sessenta", "setenta", "oitenta", "noventa"};
const QStringList Centenas{"cento",      "duzentos",   "trezentos",  "quatrocentos", "quinhentos",
                           "seiscentos", "setecentos", "oitocentos", "novecentos"};
} // namespace DadosGlobais
