#pragma once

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

} // namespace tela
