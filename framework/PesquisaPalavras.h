#pragma once

#include "platform/db/Dataset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// The word search of the lookup dialogs: a condition on one column of the statement's result, written
// between the statement's two markers and replaced by the next search; the typed value is always a bound
// parameter, never text of the statement.

// The case buttons: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

// The operators of TF_PesquisaGlobal5 and TF_PesquisaGlobal5Report, in their list order.
QStringList OperadoresPesquisa5();
// The operators of TF_PesquisaGlobal2, "Contendo" first.
QStringList OperadoresPesquisa2();

// The name of the parameter that carries the searched value.
inline const QString ParametroPesquisa = QStringLiteral("VALOR_PESQUISA");

// The condition after the column expression for an operator, and the value it binds: "Contendo" LIKE
// %value%, "Iniciado" LIKE value%, "Finalizado" LIKE %value, the comparison operators as they are. The
// value is trimmed of blanks.
struct PredicadoPesquisa {
    QString condicao;
    QString valor;
};
PredicadoPesquisa MontaPredicado(const QString& operador, const QString& valor);

// A column of the result as the search compares it: as text, the way the grid shows it (a number with a
// decimal comma and no trailing zeros, a date as dd/mm/yyyy), in upper or lower case or as it is.
struct ColunaPesquisa {
    QString nome; // as the server reported it
    db::FieldCategory categoria = db::FieldCategory::String;
};
QList<ColunaPesquisa> ColunasPesquisa(const db::Dataset& resultado);
QString ExpressaoColuna(const ColunaPesquisa& coluna, CaixaPesquisa caixa);

// The typed text as the case button compares it.
QString TextoNaCaixa(const QString& texto, CaixaPesquisa caixa);

// Writes the search into the query's statement: the WHERE marker and the condition of an earlier search
// go, the marker and "WHERE <expression> <condition>" take their place before the ORDER BY marker, and the
// value is bound. The query is left closed.
void AplicaPesquisa(db::Query& query, const QString& expressao, const PredicadoPesquisa& predicado);

// The title sort of the dialogs: everything from the last ORDER BY marker goes, then the marker and
// "ORDER BY <column>" are added; the query is opened again. The search condition stays.
void OrdenaPesquisa(db::Query& query, const QString& campo);
