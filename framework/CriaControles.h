#pragma once

#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

#include <QLatin1String>
#include <QWidget>

// Building a screen's controls in code: each control is created on its parent under the name the screen's
// code and tests find it by; a data-bound control is tied to its data source and field at once.
namespace tela {

template <typename T> T* cria(QWidget* pai, const char* nome) {
    auto* w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

template <typename T> T* ligado(QWidget* pai, const char* nome, ui::DataSource* ds, const char* campo) {
    auto* w = cria<T>(pai, nome);
    w->setDataSource(ds);
    w->setDataField(QLatin1String(campo));
    return w;
}

// A query of the screen on the module's connection, owned by it, named as the screen's code refers to it and
// holding its statement.
inline db::Query* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new db::Query(dono, QStringLiteral("Data_Base"));
    q->setObjectName(QLatin1String(nome));
    q->sql().setText(QString::fromUtf8(sql));
    return q;
}

// The data source of a screen's dataset, owned by the screen.
inline ui::DataSource* fonte(QObject* dono, const char* nome, db::Dataset* d) {
    auto* s = new ui::DataSource(dono, d);
    s->setObjectName(QLatin1String(nome));
    return s;
}

} // namespace tela
