/*
 * Asks the database package for three session flags in one query and hands them back as booleans.
 */
#include "framework/DireitosUsuario.h"

#include "platform/db/Query.h"

namespace {
// COALESCE turns a flag that is null into 0, so an unset flag forbids nothing.
constexpr auto Q_Direitos = R"SQL(SELECT COALESCE(pkg_korva.get_no_insert(), 0) AS NO_INSERT,
       COALESCE(pkg_korva.get_no_update(), 0) AS NO_UPDATE,
       COALESCE(pkg_korva.get_no_delete(), 0) AS NO_DELETE)SQL";
} // namespace

DireitosUsuario LeDireitosUsuario() {
    db::Query q;
    q.sql().setText(QString::fromUtf8(Q_Direitos));
    q.open();
    DireitosUsuario d;
    d.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asFloat() == 1;
    d.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asFloat() == 1;
    d.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asFloat() == 1;
    return d;
}
