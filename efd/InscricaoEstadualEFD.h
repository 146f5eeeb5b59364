#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// The state registration a participant is declared with in 0015 and 0150.
namespace efd {

struct CandidatoInscricao {
    QString tipo;    // the participant's entity type ('J' legal entity)
    QString origem;  // the document's origin ('FE' from the company's own issue)
    QString ie;      // the registration the row brings
    QString uf;      // its state
    QVariant idEntidade;
};

struct InscricaoEntidade {
    QString ie; // the entity's registration (' ' when exempt or missing)
    QString uf;
};

// The registration chosen: the row's own unless it is a legal entity's, not of own issue, checked
// (`validar`) and refused by the check for its state, in which case the entity's own registration (also
// refused: `recusada` is told the entity); in Pernambuco the entity's registration whenever it differs from
// the row's (checked too). `valida` answers 1 for an invalid registration (ValidaInscricaoEstadual).
QString EscolheInscricaoEstadual(const CandidatoInscricao& c, bool validar,
                                 const std::function<int(const QString&, const QString&)>& valida,
                                 const std::function<InscricaoEntidade(const QVariant&)>& entidade,
                                 const std::function<void(const QVariant&)>& recusada);

} // namespace efd
