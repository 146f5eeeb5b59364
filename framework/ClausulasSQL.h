#pragma once

#include <QString>
#include <QStringList>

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

// The last of the lines that contains `texto`; -1 when none does.
int UltimaLinhaCom(const QStringList& linhas, const QString& texto);

// A statement cut where a filter goes: the lines that stay in front of the filter's clause (everything
// before the WHERE marker, or the whole statement when it has none) and the ORDER BY part (the ORDER BY
// marker and every line after it). A marker on the first line counts as absent. The text before the WHERE
// marker never changes.
struct PartesFiltro {
    QStringList antes;
    QStringList orderBy;
};
PartesFiltro SeparaParaFiltro(const QStringList& linhas);

// The filter's lines for a clause ("WHERE " then one line per condition): the WHERE marker, then the
// clause; no lines at all for an empty clause, which removes the filter and its markers.
QStringList LinhasDoFiltro(const QStringList& condicoes);
