#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

typedef struct pg_conn PGconn;

namespace erpdb {

// The ERP database's SQL files, in the order they are applied.
QStringList sqlFileNames();

// A digest of every SQL file's name and text: what a database made by init() was made from.
QByteArray schemaDigest();

// Applies every SQL file, in order, to the database the connection is on. Throws on the first failure.
void init(PGconn* conn);

// Runs one statement without parameters; throws with the server's message on failure.
void execOrThrow(PGconn* conn, const QString& sql);

// The connection string with its password masked, for messages.
QString conninfoSemSenha(const QString& conninfo);
// Opens a connection; throws with libpq's message (and the connection string without its password) when it
// cannot.
PGconn* connectOrThrow(const QString& conninfo);

// Gives the person `login` a login of his own on the ERP database the administrator's connection `admin` is on:
// created when missing, never a superuser, a member of the ERP role, and granted the companies the
// administrator was granted (the demo's). Nothing happens when `login` is the administrator himself.
void createPersonLogin(PGconn* admin, const QString& login);

// Creates database `name` on the cluster `adminConninfo` points to and fills it with init().
void createErpDatabase(const QString& adminConninfo, const QString& name, const QString& conninfoOfNew);

} // namespace erpdb
