#pragma once

#include <QString>
#include <QVariant>

// The ICMS histories the presumed-credit screens offer and check.
namespace historico_icms {

// The lookup of histories (id returned; Null when cancelled). Only debit histories without reversal when
// soDebitoSemEstorno; DefaultField is the search's initial column.
QVariant pesquisa(bool soDebitoSemEstorno, int DefaultField);

struct Historico {
    bool existe = false;
    QString descricao;
    QString tipo;
    int estorno = 0;
};
// The history with that id (as typed); existe false when there is none.
Historico busca(const QVariant& id);

// "Código Histórico <codigo> inválido ou não cadastrado.", shown as a warning.
void avisaInexistente(const QString& codigo);

} // namespace historico_icms
