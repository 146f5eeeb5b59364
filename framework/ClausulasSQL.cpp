/*
 * Rewrites SQL statements as lists of lines, cutting at two marker comments so that a sort and a
 * filter can be replaced independently. A sort replaces the tail of a query and reopens it. For a
 * filter, the statement is split in two, and the lines built from the conditions belong between
 * the parts.
 */
#include "framework/ClausulasSQL.h"

#include "platform/db/Query.h"

QString NomeCampoSQL(const QString& nome) {
    QString quoted = nome;
    // A column named a"b comes out as "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void OrdenaConsulta(db::Query& query, const QString& campo, const QString& direcao, MarcadorWhere marcador) {
    QStringList lines = query.sql().lines();
    const bool hadWhere = query.sql().text().contains(ClausulaWhere);
    const int orderBy = query.sql().lastIndexContaining(ClausulaOrderBy);
    if (orderBy > 0)
        lines.erase(lines.begin() + orderBy, lines.end());
    // With SemOrderBy the test looks only at the ORDER BY marker; with Ausente, only at the WHERE
    // marker, searched before the cut.
    if (marcador == MarcadorWhere::SemOrderBy ? orderBy <= 0 : !hadWhere)
        lines << ClausulaWhere;
    lines << ClausulaOrderBy;
    lines << QStringLiteral("ORDER BY ") + NomeCampoSQL(campo) +
                 (direcao.isEmpty() ? QString() : QLatin1Char(' ') + direcao);
    query.sql().setLines(lines);
    query.open();
}

int UltimaLinhaCom(const QStringList& linhas, const QString& texto) {
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (linhas.at(i).contains(texto))
            return int(i);
    return -1;
}

PartesFiltro SeparaParaFiltro(const QStringList& linhas) {
    PartesFiltro partes;
    partes.antes = linhas;
    const int where = UltimaLinhaCom(linhas, ClausulaWhere);
    const int orderBy = UltimaLinhaCom(linhas, ClausulaOrderBy);
    if (orderBy > 0) {
        partes.orderBy = partes.antes.mid(orderBy);
        partes.antes.erase(partes.antes.begin() + orderBy, partes.antes.end());
    }
    if (where > 0 && where < partes.antes.size())
        partes.antes.erase(partes.antes.begin() + where, partes.antes.end());
    return partes;
}

QStringList LinhasDoFiltro(const QStringList& condicoes) {
    if (condicoes.isEmpty())
        return {};
    return QStringList{ClausulaWhere, QStringLiteral("WHERE ")} + condicoes;
}
