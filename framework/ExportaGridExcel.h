#pragma once

#include <QString>

namespace ui {
class GridView;
class GridTableView;
} // namespace ui

namespace planilha {
struct Sheet;
}

// The spreadsheet file the user chooses in a save dialog, or empty text when the user cancels or declines
// to replace an existing file. A name typed without an extension gets the one of the chosen file type.
QString SelecionaArquivoExcel();

// Asks for a file and exports the grid's active view to it: ".xlsx" in the newer workbook format, ".xls" in
// the old one (Excel 97-2003), any other extension refused with "Extensão de arquivo não suportada!".
// Every row is exported, as the view orders them, with its visible columns and their titles; cells keep
// their type (numbers, dates, text). Export failures pass on.
void ExportaGridExcel(ui::GridView* Grid);
// The same for a view shown without a grid control around it.
void ExportaGridExcel(ui::GridTableView* View);

// The sheet a view exports.
planilha::Sheet planilhaDaGrade(const ui::GridTableView& view);
