#pragma once

#include "framework/U_Relatorio_Default5.h"

#include <QString>

namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
class GridBandedTableView;
class GridTableView;
} // namespace ui

// The listing of a list screen's grid, built at run time on the standard page: one title and one field per
// grid column, in the grid's order and widths. A column that does not fit the portrait band turns the page
// to landscape; one that does not fit the landscape band either is left out.
class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* parent = nullptr);

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // Every column of a data grid, numbers aligned right.
    void CriaRelatorio(ui::DataGrid* Grid);
    // Every column of a table view; numbers, texts and dates aligned right.
    void CriaRelatorio(ui::GridTableView* cxGridTV);
    // The visible columns of a banded table view; numbers, texts and dates aligned right.
    void CriaRelatorio(ui::GridBandedTableView* cxGridBDTV);

private:
    // Adds a title and a field after the previous ones; false when the column does not fit even in
    // landscape and was left out.
    bool AdicionaColuna(const QString& titulo, const QString& campo, int largura, bool direita);

    // Where the next column starts, in the listing's layout units (718 to a portrait band).
    double proximaColuna_ = 0;
};

// The list screens' Print action: builds the listing of the grid given (exactly one), sets its title and
// shows its preview; the report is freed afterwards.
void ImprimeListagem(const QString& titulo, ui::DataGrid* grid, ui::GridTableView* tv,
                     ui::GridBandedTableView* bandTv);
