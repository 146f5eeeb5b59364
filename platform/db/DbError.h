#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// The one exception type of the data layer: the server's text kept raw, its SQLSTATE and the statement.
class DbError : public std::runtime_error {
public:
    DbError(const QString& serverText, const QString& sqlState = QString(),
            const QString& statement = QString(), const QString& primary = QString(),
            const QString& detail = QString())
        : std::runtime_error(serverText.toStdString()), m_serverText(serverText), m_sqlState(sqlState),
          m_statement(statement), m_primary(primary.isEmpty() ? serverText : primary), m_detail(detail) {}

    // Everything the server said, as it said it (the "technical" text).
    const QString& serverText() const { return m_serverText; }
    const QString& sqlState() const { return m_sqlState; }
    const QString& statement() const { return m_statement; }
    // The server's one-line message without severity, detail or hint.
    const QString& primary() const { return m_primary; }
    const QString& detail() const { return m_detail; }

private:
    QString m_serverText;
    QString m_sqlState;
    QString m_statement;
    QString m_primary;
    QString m_detail;
};

} // namespace db
