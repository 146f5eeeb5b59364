/*
 * Turns an on-screen grid into a printable listing. The CriaRelatorio overloads bind the grid's
 * dataset and pass its columns to AdicionaColuna, which puts a label in the header band and a
 * field under it in the detail band. The running position proximaColuna_ links those calls and is
 * not reset, so one report object takes one grid, its columns added from left to right.
 * ImprimeListagem creates such an object, fills it, sets the title and previews it.
 */
#include "framework/U_Listagem5.h"

#include "platform/db/Dataset.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModuleApplication.h"

#include <QHeaderView>
#include <memory>

namespace {

// How far the footer's date and page move when the page turns to landscape.
constexpr double kDeslocamentoRodape = 328;
// Blank space inside each edge of a column, in millimetres.
constexpr double kMargemTexto = 0.8;
// Tolerance of the width comparisons, in units.
constexpr double kFolga = 1e-6;

bool numerico(db::FieldCategory categoria) {
    switch (categoria) {
    case db::FieldCategory::SmallInt:
    case db::FieldCategory::Integer:
    case db::FieldCategory::Word:
    case db::FieldCategory::Float:
    case db::FieldCategory::Currency:
    case db::FieldCategory::BCD:
    case db::FieldCategory::LargeInt:
        return true;
    default:
        return false;
    }
}

// The grid suite's views align texts and dates to the right as well.
bool alinhaDireitaNaSuite(db::FieldCategory categoria) {
    switch (categoria) {
    case db::FieldCategory::String:
    case db::FieldCategory::Date:
    case db::FieldCategory::Time:
    case db::FieldCategory::DateTime:
        return true;
    default:
        return numerico(categoria);
    }
}

// Null is an ordinary result for the callers: a column without a field is still added, aligned
// left.
const db::Field* campoDe(const db::Dataset* dados, const QString& nome) {
    return dados ? dados->findField(nome) : nullptr;
}

// A hidden column's section has no width of its own in the view: it gets the view's default.
int larguraDe(int largura, const QHeaderView* cabecalho) {
    return largura > 0 ? largura : cabecalho->defaultSectionSize();
}

} // namespace

TF_Listagem5::TF_Listagem5(QObject* parent) : TF_Relatorio_Default5(parent) {
    setObjectName(QStringLiteral("Listagem5"));
    ColumnHeaderBand1 = &addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->setHeight(6);
    DetailBand1 = &addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->setHeight(5);
    QRShape2->setVisible(false);
    ShapeRodape->setVisible(false);
}

bool TF_Listagem5::AdicionaColuna(const QString& titulo, const QString& campo, int largura, bool direita) {
    const double esquerda = proximaColuna_;
    const double direitaColuna = esquerda + largura;
    const report::Align alinhamento = direita ? report::Align::Right : report::Align::Left;

    // The text keeps clear of the column's edges, as a grid cell does, so neighbours never touch.
    const double larguraMm = largura * kMmPorUnidade;
    // A column wider than 3.2 mm gives up 0.8 mm on each side, so 20 mm leave 18.4 mm of text. A
    // narrower one keeps its full width, as the margins would take too much of it.
    const double margem = larguraMm > 4 * kMargemTexto ? kMargemTexto : 0;
    auto* rotulo = ColumnHeaderBand1->addLabel(QString(), titulo, esquerda * kMmPorUnidade + margem, 0.5);
    rotulo->setWidth(larguraMm - 2 * margem);
    rotulo->setHeight(5);
    rotulo->setFontSize(8);
    rotulo->setBold(true);
    rotulo->setTransparent(true);
    rotulo->setFixedWidth(true);
    rotulo->setAlignment(alinhamento);
    // Takes left and width from the label, so heading and data stay in line whatever margin was
    // chosen.
    auto* dado = DetailBand1->addDataField(QString(), campo, rotulo->left(), 0.5, rotulo->width());
    dado->setHeight(4);
    dado->setFontSize(8);
    dado->setFixedWidth(true);
    dado->setAlignment(alinhamento);

    // The band width is in millimetres and is converted to layout units for the comparison. With
    // 718 units in portrait, a column starting at 700 and 100 wide ends at 800 and turns the page.
    // This happens at most once per report, since the orientation is no longer portrait
    // afterwards; a second pass would push the footer elements further right again.
    if (direitaColuna > DetailBand1->width() / kMmPorUnidade + kFolga &&
        page().orientation == report::Orientation::Portrait) {
        setOrientation(report::Orientation::Landscape);
        for (report::Element* e :
             {static_cast<report::Element*>(QRLabel5), static_cast<report::Element*>(QRSysData1),
              static_cast<report::Element*>(QRLabel6), static_cast<report::Element*>(QRSysData2)})
            e->setLeft(e->left() + kDeslocamentoRodape * kMmPorUnidade);
    }
    // Reads the band width again, because the page may just have turned. A rejected column loses
    // both its elements but does not advance proximaColuna_, so a later, narrower column can still
    // take the room. The page stays in landscape even if the column that turned it is dropped.
    if (direitaColuna > DetailBand1->width() / kMmPorUnidade + kFolga) {
        delete rotulo;
        delete dado;
        return false;
    }
    proximaColuna_ = direitaColuna;
    return true;
}

void TF_Listagem5::CriaRelatorio(ui::DataGrid* Grid) {
    db::Dataset* dados = Grid ? Grid->dataset() : nullptr;
    if (!dados)
        return;
    setDataset(dados);
    for (const ui::DataGridColumn* coluna : Grid->columns()) {
        const db::Field* campo = campoDe(dados, coluna->fieldName());
        QString titulo = coluna->title();
        // The title falls back from the grid's own text to the field's display name, and to the
        // plain field name when the dataset has no such field.
        if (titulo.isEmpty())
            titulo = campo ? campo->displayName() : coluna->fieldName();
        // The result is ignored on purpose of the loop: a column that does not fit is skipped and
        // the following ones are still tried.
        AdicionaColuna(titulo, coluna->fieldName(), larguraDe(coluna->width(), Grid->horizontalHeader()),
                       campo && numerico(campo->category()));
    }
}

void TF_Listagem5::CriaRelatorio(ui::GridTableView* cxGridTV) {
    db::Dataset* dados = cxGridTV ? cxGridTV->dataset() : nullptr;
    if (!dados)
        return;
    setDataset(dados);
    for (const ui::GridColumn* coluna : cxGridTV->columns()) {
        const db::Field* campo = campoDe(dados, coluna->fieldName());
        // Unlike the data grid overload, an empty caption goes straight to the field name, without
        // trying the display name.
        const QString titulo = coluna->caption().isEmpty() ? coluna->fieldName() : coluna->caption();
        AdicionaColuna(titulo, coluna->fieldName(), larguraDe(coluna->width(), cxGridTV->horizontalHeader()),
                       campo && alinhaDireitaNaSuite(campo->category()));
    }
}

void TF_Listagem5::CriaRelatorio(ui::GridBandedTableView* cxGridBDTV) {
    db::Dataset* dados = cxGridBDTV ? cxGridBDTV->dataset() : nullptr;
    if (!dados)
        return;
    setDataset(dados);
    for (const ui::GridColumn* coluna : cxGridBDTV->visibleColumns()) {
        const db::Field* campo = campoDe(dados, coluna->fieldName());
        const QString titulo = coluna->caption().isEmpty() ? coluna->fieldName() : coluna->caption();
        AdicionaColuna(titulo, coluna->fieldName(),
                       larguraDe(coluna->width(), cxGridBDTV->horizontalHeader()),
                       campo && alinhaDireitaNaSuite(campo->category()));
    }
}

void ImprimeListagem(const QString& titulo, ui::DataGrid* grid, ui::GridTableView* tv,
                     ui::GridBandedTableView* bandTv) {
    // The unique_ptr deletes the report on return, also after an exception. A QObject deleted
    // before its parent takes itself off the parent's list of children, so it is not deleted
    // twice.
    auto relatorio = std::make_unique<TF_Listagem5>(ui::ModuleApplication::instance());
    // If more than one grid is passed, the data grid wins over the banded view and that over the
    // table view. With none, the report has no columns but is still previewed.
    if (grid)
        relatorio->CriaRelatorio(grid);
    else if (bandTv)
        relatorio->CriaRelatorio(bandTv);
    else if (tv)
        relatorio->CriaRelatorio(tv);
    relatorio->QRLabel1->setText(titulo);
    relatorio->Preview();
}
