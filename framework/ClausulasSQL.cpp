#include "framework/ClausulasSQL.h"

#include "platform/db/Query.h"

QString NomeCampoSQL(const QString& nome) {
    QString quoted = nome;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void OrdenaConsulta(db::Query& query, const QString& campo, const QString& direcao, MarcadorWhere marcador) {
    QStringList lines = query.sql().lines();
    const bool hadWhere = query.sql().text().contains(ClausulaWhere);
    const int orderBy = query.sql().lastIndexContaining(ClausulaOrderBy);
    if (orderBy > 0)
        lines.erase(lines.begin() + orderBy, lines.end());
    if (marcador == MarcadorWhere::SemOrderBy ? orderBy <= 0 : !hadWhere)
        lines << ClausulaWhere;
    lines << ClausulaOrderBy;
    lines << QStringLiteral("ORDER BY ") + NomeCampoSQL(campo) +
                 (direcao.isEmpty() ? QString() : QLatin1Char(' ') + direcao);
    query.sql().setLines(lines);
    query.open();
}
