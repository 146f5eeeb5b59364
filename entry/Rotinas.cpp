/*
 * Asks the database server for its current time through a fresh one-row query on each call.
 */
#include "entry/Rotinas.h"

#include "platform/db/Query.h"

namespace {
constexpr auto Q_DataServidor = R"SQL(SELECT korva.sysdate() AS "Data")SQL";
} // namespace

QDateTime BuscaDataServidor() {
    db::Query q;
    q.sql().setText(QString::fromLatin1(Q_DataServidor));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}
