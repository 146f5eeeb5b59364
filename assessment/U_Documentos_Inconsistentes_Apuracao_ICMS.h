#pragma once

#include "framework/C_Print_Form5.h"

namespace db {
class Query;
}
namespace ui {
class DataSource;
class GridTableView;
class GridView;
} // namespace ui

// "Documentos Inconsistentes": the documents of the period being edited that keep its ICMS/IPI books from
// being closed, as the database's fiscal-inconsistency function reports them. Read-only; only Exit on its
// tool bar.
class TF_Documentos_Inconsistentes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Documentos_Inconsistentes(QWidget* parent = nullptr);
    ~TF_Documentos_Inconsistentes() override;

    db::Query* Q_DocumentosInconsistentes;
    ui::DataSource* DS_DocumentosInconsistentes;
    ui::GridView* cxGrid2;
    ui::GridTableView* DBTVDocInconsistentes;

    void FormShow(QObject* Sender) override;
    void Q_DocumentosInconsistentesBeforeOpen(db::Dataset& DataSet);

protected:
    void retranslateUi() override;
};
