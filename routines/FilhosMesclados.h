#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
class Query;
}

// The child rows of many parent rows, read with one query instead of one query per parent row.
//
// The child query selects the children of every parent of the run at once and orders them by its key
// columns, ascending (ORDER BY in the query's text, NULLS LAST as PostgreSQL orders them by default); the
// parents are walked in the same order. For each parent, posiciona(key) moves forward past the children
// of smaller keys (children without a parent of this run are skipped) and stands on the first child of
// that key; temLinha() stays true while the current row belongs to it. The query is opened once, on the
// first posiciona(), as a forward-only stream: memory stays flat whatever the number of rows.
//
// Keys compare as the server orders them: numbers as numbers, dates as dates, text in byte order (the
// database's C collation). A parent key smaller than the previous one is a programming error (the
// parent query is not ordered by the same key) and throws std::logic_error instead of silently losing
// children. A Null key part has no children (equality never holds for Null in SQL).
//
//     FilhosMesclados itens(Q_Itens, {"ID_NOTA_FISCAL"});
//     for (notas.first(); !notas.eof(); notas.next())
//         for (itens.posiciona({notas.fieldByName("ID_NOTA_FISCAL").value()}); itens.temLinha(); itens.proxima())
//             escreve(Q_Itens);
class FilhosMesclados {
public:
    // The query is not owned; its SQL and parameters are set by the caller before the first posiciona().
    FilhosMesclados(db::Query& filhos, QStringList colunasChave);

    // Stands on the first child of the key (the columns in the order given to the constructor); false when
    // it has none.
    bool posiciona(const QVariantList& chave);
    bool temLinha() const { return m_temLinha; }
    void proxima();
    db::Query& query() const { return m_filhos; }
    // Closes the query; the next posiciona() opens it again from the start.
    void fecha();

    // -1, 0 or 1 as a is before, equal to or after b in the server's ascending order.
    static int compara(const QVariant& a, const QVariant& b);
    static int compara(const QVariantList& a, const QVariantList& b);

private:
    QVariantList chaveAtual() const;
    void avalia();

    db::Query& m_filhos;
    QStringList m_colunas;
    QList<int> m_indices;
    QVariantList m_chave;
    bool m_temChave = false;
    bool m_aberta = false;
    bool m_temLinha = false;
};
