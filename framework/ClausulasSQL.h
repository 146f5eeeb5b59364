#pragma once

#include <QString>

namespace db {
class Query;
}

// The two marker lines of a statement: a filter's WHERE clause goes after the first, a sort's ORDER BY
// after the second.
inline const QString ClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString ClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// A column name as the server reported it, between double quotes (a double quote inside it doubled), so it
// can be written into a statement.
QString NomeCampoSQL(const QString& nome);

// When a sort adds the WHERE marker: the edit screens add it when the statement had no ORDER BY marker after
// its first line; the list screens when the statement has no WHERE marker at all.
enum class MarcadorWhere { SemOrderBy, Ausente };

// The title-click sort: the last ORDER BY marker line and everything after it go (unless it is the first
// line), the WHERE marker is added as `marcador` says, then the ORDER BY marker and "ORDER BY <field>
// [direction]"; the query is opened again. The text before the ORDER BY marker never changes, so a filter
// between the markers stays.
void OrdenaConsulta(db::Query& query, const QString& campo, const QString& direcao, MarcadorWhere marcador);
