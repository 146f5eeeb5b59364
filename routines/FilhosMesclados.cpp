/*
 * Merges an ordered stream of child rows with parent keys given in the same order, in a single
 * forward pass. posiciona() opens the query when needed, skips smaller keys and leaves the verdict
 * to avalia(), which proxima() also calls after each step; m_temLinha is that verdict. The stream
 * never goes back, so everything rests on both sides being sorted as compara() sorts.
 */
#include "routines/FilhosMesclados.h"

#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace {

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

template <class T> int sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

FilhosMesclados::FilhosMesclados(db::Query& filhos, QStringList colunasChave)
    : m_filhos(filhos), m_colunas(std::move(colunasChave)) {
    if (m_colunas.isEmpty())
        throw std::logic_error("FilhosMesclados: no key column");
}

int FilhosMesclados::compara(const QVariant& a, const QVariant& b) {
    const bool na = isNull(a);
    const bool nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? 1 : -1); // Null sorts last
    if (db::isNumberValue(a) && db::isNumberValue(b)) {
        // Whole numbers are compared as 64-bit integers because a double cannot tell large ones
        // apart: 9007199254740993 would equal 9007199254740992.
        if (a.typeId() != QMetaType::Double && a.typeId() != QMetaType::Float &&
            b.typeId() != QMetaType::Double && b.typeId() != QMetaType::Float)
            return sign(a.toLongLong(), b.toLongLong());
        return sign(a.toDouble(), b.toDouble());
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return sign(a.toDate(), b.toDate());
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return sign(a.toDateTime(), b.toDateTime());
    // Text in byte order, as the C collation orders it.
    const QByteArray ta = a.toString().toUtf8();
    const QByteArray tb = b.toString().toUtf8();
    const int c = ta.compare(tb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The first differing column decides; with equal columns the shorter list comes first.
int FilhosMesclados::compara(const QVariantList& a, const QVariantList& b) {
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        if (const int c = compara(a[i], b[i]))
            return c;
    return sign(a.size(), b.size());
}

QVariantList FilhosMesclados::chaveAtual() const {
    QVariantList chave;
    chave.reserve(m_indices.size());
    for (const int i : m_indices)
        chave.append(m_filhos.field(i).value());
    return chave;
}

// The end of the data is tested first, so the key is not read when there is no current row.
void FilhosMesclados::avalia() {
    m_temLinha = !m_filhos.eof() && compara(chaveAtual(), m_chave) == 0;
}

bool FilhosMesclados::posiciona(const QVariantList& chave) {
    if (chave.size() != m_colunas.size())
        throw std::logic_error("FilhosMesclados: the key has another number of columns");
    for (const QVariant& parte : chave)
        if (isNull(parte)) {
            // Returns before m_chave is touched: a Null key neither moves the stream nor counts in
            // the order check of the next parent.
            m_temLinha = false;
            return false;
        }
    // An equal key passes, but nothing is rewound: a repeated parent key sees only the children
    // not walked yet.
    if (m_temChave && compara(chave, m_chave) < 0)
        throw std::logic_error(QStringLiteral("FilhosMesclados: parent keys out of order in %1")
                                   .arg(m_filhos.objectName())
                                   .toStdString());
    if (!m_aberta) {
        m_filhos.setUnidirectional(true);
        m_filhos.open();
        m_indices.clear();
        // The column positions are looked up once per opening, as chaveAtual() runs for every
        // child row.
        for (const QString& coluna : m_colunas)
            m_indices.append(m_filhos.fieldByName(coluna).index());
        m_aberta = true;
    }
    m_chave = chave;
    m_temChave = true;
    // With child keys 3, 3, 5, 8, the key 5 skips both 3s and stands on 5. The key 6 then stops at
    // 8 without consuming it, so a later key 8 still finds its child.
    while (!m_filhos.eof() && compara(chaveAtual(), m_chave) < 0)
        m_filhos.next();
    avalia();
    return m_temLinha;
}

void FilhosMesclados::proxima() {
    // Once the key's children are used up, further calls do nothing; moving on here would lose the
    // first child of the next parent.
    if (!m_temLinha)
        return;
    m_filhos.next();
    avalia();
}

void FilhosMesclados::fecha() {
    m_filhos.close();
    m_aberta = false;
    // Forgetting the last key lets a new pass start again from a smaller one.
    m_temChave = false;
    m_temLinha = false;
}
