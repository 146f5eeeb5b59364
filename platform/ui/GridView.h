#pragma once

#include "platform/ui/DatasetTableView.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace db {
class Field;
}

namespace ui {

class GridTableView;

enum class SortOrder { None, Ascending, Descending };

// The suite's own texts, by the names its localizer files use ("scxGridNoDataInfoText"): from the installed
// provider (the module's grid localizer, when a translation file was loaded), else the suite's own text.
using GridTextProvider = std::function<QString(const QString& name, const QString& fallback)>;
void setGridTextProvider(GridTextProvider provider);
QString gridText(const QString& name, const QString& fallback);

// A column of a suite-like table view (cxGrid1DBTableView1Column2, grdAtivo): caption, data field, width,
// visible flag, sort order, and optionally a check box for 1/0 values.
class GridColumn : public QObject {
    Q_OBJECT
public:
    GridTableView* view() const;
    // Place among the view's columns, from 0.
    int index() const;

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The data binding's field name.
    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Pixels.
    int width() const;
    void setWidth(int width);
    Qt::Alignment headerAlignment() const { return headerAlignment_; }
    void setHeaderAlignment(Qt::Alignment alignment);
    // The user may not change the column's values.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // Sorting a column sorts the view's rows by it (in memory); the other columns lose their order.
    SortOrder sortOrder() const { return sortOrder_; }
    void setSortOrder(SortOrder order);

    // A check box column: ticked while the field holds valueChecked; a click writes valueChecked or
    // valueUnchecked into the field and posts the row.
    bool checkBox() const { return checkBox_; }
    void setCheckBox(bool on, const QString& valueChecked = QStringLiteral("1"),
                     const QString& valueUnchecked = QStringLiteral("0"));
    const QString& valueChecked() const { return valueChecked_; }
    const QString& valueUnchecked() const { return valueUnchecked_; }

    // Checks a value typed into one of the column's cells before it goes into the field. The handler runs
    // with the row in edit state and may change the value or write other fields of the row; a failure (the
    // silent abort included) refuses the value: the field keeps what it had and the failure goes through the
    // guard. A handler that stores the value itself (posting the row, or reopening the dataset) leaves
    // nothing for the grid to write.
    using ValidateHandler = std::function<void(GridColumn* column, QVariant& value)>;
    void setOnValidate(ValidateHandler handler);
    const ValidateHandler& onValidate() const { return onValidate_; }
    // A button ("...") in the editor of the column's cells. A click runs the handler on the current row,
    // through the guard, and closes the editor without writing its text (the handler writes what it picked).
    using ButtonClickHandler = std::function<void(GridColumn* column)>;
    void setOnButtonClick(ButtonClickHandler handler);
    bool hasButton() const { return bool(onButtonClick_); }
    // What a click on the button does.
    void clickButton();

    // Amounts shown with a fixed number of decimals (-1: the value's own text), grouped by thousands or not.
    int displayDecimals() const { return displayDecimals_; }
    bool displayGrouped() const { return displayGrouped_; }
    void setDisplayDecimals(int decimals, bool grouped = false);
    // An amount of money: its cells and its footer sum in the module's money text ("1.297,80"), an empty
    // amount shown as zero.
    bool money() const { return money_; }
    void setMoney(bool on = true);

    // The mask of the cell's editor, in Qt's input-mask syntax ("000.000.000.000"); empty: none.
    const QString& editMask() const { return editMask_; }
    void setEditMask(const QString& mask);

    // The sum of the column's field over every row is shown in the view's footer.
    bool footerSum() const { return footerSum_; }
    void setFooterSum(bool on);
    // The number of rows whose field holds a value is shown in the view's footer.
    bool footerCount() const { return footerCount_; }
    void setFooterCount(bool on);
    // The footer sum's decimals and grouping (-1: the column's display decimals, grouped).
    int footerDecimals() const { return footerDecimals_; }
    bool footerGrouped() const { return footerGrouped_; }
    void setFooterFormat(int decimals, bool grouped);

    // Enter and Tab pass over the column (a read-only column the user has nothing to do in).
    bool focusable() const { return focusable_; }
    void setFocusable(bool on) { focusable_ = on; }
    // A key that clicks the column's button while one of its cells is focused (0: none).
    int buttonKey() const { return buttonKey_; }
    void setButtonKey(int key) { buttonKey_ = key; }

    // The band that holds the column in a banded view (-1: none).
    int band() const { return band_; }
    void setBand(int band);

    // The field shown; nullptr without an open dataset that has it.
    db::Field* field() const;

private:
    friend class GridTableView;
    explicit GridColumn(GridTableView* view);
    QString caption_;
    QString fieldName_;
    bool visible_ = true;
    int width_ = 0;
    Qt::Alignment headerAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool readOnly_ = false;
    SortOrder sortOrder_ = SortOrder::None;
    bool checkBox_ = false;
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
    int band_ = -1;
    ValidateHandler onValidate_;
    ButtonClickHandler onButtonClick_;
    int displayDecimals_ = -1;
    bool money_ = false;
    bool displayGrouped_ = false;
    QString editMask_;
    bool footerSum_ = false;
    bool footerCount_ = false;
    int footerDecimals_ = -1;
    bool footerGrouped_ = true;
    bool focusable_ = true;
    int buttonKey_ = 0;
};

// How a cell is painted; a custom-draw handler may change both colours.
struct CellStyle {
    QColor text;
    QColor background;
};

// A suite-like table view (cxGrid1DBTableView1): columns of its own over the data controller's dataset,
// a focused row (the dataset's current row) and a focused column, in-memory sorting by a column title with
// the sort indicator, check-box columns, a custom-draw hook for cell colours, width fitting. There is no
// grouping: the group-by box stays off and every row is always shown ("all rows, groups expanded").
class GridTableView : public DatasetTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);
    ~GridTableView() override;

    GridColumn* createColumn(const QString& name = QString(), const QString& fieldName = QString(),
                             const QString& caption = QString());
    QList<GridColumn*> columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    GridColumn* column(int index) const { return columns_.value(index); }
    // By the column's object name, or by its field name (without regard to case).
    GridColumn* columnByName(const QString& name) const;
    GridColumn* columnByFieldName(const QString& name) const;
    QList<GridColumn*> visibleColumns() const;

    GridColumn* focusedColumn() const { return column(currentColumn()); }
    void setFocusedColumn(GridColumn* column);
    // Display row of the focused record; -1 when none.
    int focusedRow() const;
    // Dataset rows in display order: every row, as an export takes them.
    QList<int> exportRows() const;

    // Values may be changed in the grid (off: read-only, check boxes included).
    bool editing() const { return editing_; }
    void setEditing(bool on);
    // Column titles sort the rows when clicked.
    bool columnSorting() const { return columnSorting_; }
    void setColumnSorting(bool on) { columnSorting_ = on; }
    bool groupByBox() const { return false; }
    void setGroupByBox(bool) {}
    // The columns share the view's width instead of keeping their own.
    bool columnAutoWidth() const { return autoWidth_; }
    void setColumnAutoWidth(bool on);
    // Fits every column to its title and contents.
    void applyBestFit();
    // The first `columns` columns stay at the left edge while the others scroll sideways beneath them, so
    // that a row's key stays beside its amounts.
    void setFixedColumns(int columns);
    // The view that shows the fixed columns over the scrolled ones; none until columns are fixed.
    QTableView* fixedColumnsView() const { return fixed_; }
    // Enter moves to the next cell (after the row's last cell, the next row's first), committing a cell
    // being edited; so does Tab. While this is on, both pass over the columns that are not focusable.
    bool goToNextCellOnEnter() const { return nextCellOnEnter_; }
    void setGoToNextCellOnEnter(bool on) { nextCellOnEnter_ = on; }
    // Writes the text of the cell being edited into its field and closes its editor (nothing without one).
    void commitEditor();

    using CustomDrawCell =
        std::function<void(GridTableView* view, int displayRow, GridColumn* column, CellStyle& style)>;
    void setOnCustomDrawCell(CustomDrawCell handler);
    // The colours a cell is painted with: the view's defaults, then the custom-draw handler's changes.
    CellStyle cellStyle(int displayRow, int column) const;

    // The sum of a column's field over every row of the dataset (a row being edited with its edited
    // value); 0 without an open dataset.
    double footerSum(const GridColumn* column) const;
    // The number of rows whose field in the column is not Null; 0 without an open dataset.
    int footerCount(const GridColumn* column) const;
    // The text the footer shows under the column (empty when it shows nothing there).
    QString footerText(const GridColumn* column) const;
    // The footer strip below the rows, shown while a column asks for its sum.
    QWidget* footer() const { return footer_; }

    virtual bool banded() const { return false; }
    // What an empty view shows.
    static QString emptyText();

signals:
    // A click on a column's title, before the view sorts by it.
    void titleClick(ui::GridColumn* column);
    void focusedRecordChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    // A click on the title of the column at that section: titleClick, then the sort.
    void titleClicked(int section);

private:
    friend class GridColumn;
    void columnsChanged();
    void sortChanged(GridColumn* sorted);
    void updateFooter();
    void updateFixedColumns();

    QList<GridColumn*> columns_;
    QWidget* footer_ = nullptr;
    bool editing_ = true;
    bool columnSorting_ = true;
    bool autoWidth_ = false;
    bool nextCellOnEnter_ = false;
    bool placingFooter_ = false;
    CustomDrawCell customDraw_;
    QTableView* fixed_ = nullptr;
    int fixedColumns_ = 0;
};

// A banded table view: the same, with bands above the column titles, each column in one band.
class GridBandedTableView : public GridTableView {
    Q_OBJECT
public:
    explicit GridBandedTableView(QWidget* parent = nullptr);

    int addBand(const QString& caption);
    int bandCount() const { return int(bands_.size()); }
    QString bandCaption(int band) const { return bands_.value(band); }
    void setBandCaption(int band, const QString& caption);
    bool banded() const override { return true; }

private:
    QStringList bands_;
};

// The suite-like grid control (cxGrid1): shows one of its views, the first one added unless told.
class GridView : public QWidget {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // The view becomes the grid's child; the first one added is the active view.
    void addView(GridTableView* view);
    QList<GridTableView*> views() const { return views_; }
    GridTableView* activeView() const { return active_; }
    void setActiveView(GridTableView* view);

private:
    QVBoxLayout* layout_;
    QList<GridTableView*> views_;
    GridTableView* active_ = nullptr;
};

} // namespace ui
