/*
 * Exports a grid view to a spreadsheet file. The file is chosen first, then its extension picks
 * the format, and after that the visible columns and the exported rows are copied into a sheet and
 * written. A cancelled dialog or an unsupported extension therefore ends the export before any
 * data is read.
 */
#include "framework/ExportaGridExcel.h"

#include "framework/Planilha.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <stdexcept>

namespace {

const QString kFiltroXlsx = QStringLiteral("Excel XLSX (*.xlsx)");
const QString kFiltroXls = QStringLiteral("Excel XLS (*.xls)");

} // namespace

QString SelecionaArquivoExcel() {
    QFileDialog dialogo;
    dialogo.setObjectName(QStringLiteral("SaveDialog"));
    dialogo.setWindowTitle(QStringLiteral("Exportar dados do grid"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Our own question is the only one before a file is replaced.
    dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialogo.setNameFilters({kFiltroXlsx, kFiltroXls});
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    // The suffix follows the file type, so a bare name gets "xls" once that type is picked. The
    // start value above matches the first filter.
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString& filtro) {
        dialogo.setDefaultSuffix(filtro == kFiltroXls ? QStringLiteral("xls") : QStringLiteral("xlsx"));
    });
    if (ui::showModal(&dialogo) != ui::ModalResult::Ok || dialogo.selectedFiles().isEmpty())
        return QString();
    const QString arquivo = dialogo.selectedFiles().constFirst();
    if (QFileInfo::exists(arquivo) &&
        ui::messageBox(ui::MessageKind::Confirmation,
                       QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                       ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        return QString();
    return arquivo;
}

planilha::Sheet planilhaDaGrade(const ui::GridTableView& view) {
    planilha::Sheet folha;
    const QList<ui::GridColumn*> colunas = view.visibleColumns();
    // Column widths are in pixels and the sheet takes characters: 140 pixels at an average of 7
    // give 20. The lower bound of 1 keeps the division from hitting zero.
    const double larguraCaractere = std::max(1, QFontMetrics(view.font()).averageCharWidth());
    // Runs parallel to the header. A column without a field is kept as -1 and yields an empty
    // cell, so the cells after it stay under their own titles.
    QList<int> campos;
    for (const ui::GridColumn* coluna : colunas) {
        folha.header << coluna->caption();
        folha.widths << coluna->width() / larguraCaractere;
        const db::Field* campo = coluna->field();
        campos << (campo ? campo->index() : -1);
    }
    db::Dataset* dados = view.dataset();
    // Without open data the sheet still has its titles and widths, but no rows.
    if (!dados || !dados->isOpen())
        return folha;
    for (int linha : view.exportRows()) {
        QVariantList valores;
        for (int campo : campos) {
            QVariant valor = campo >= 0 ? dados->valueAt(linha, campo) : QVariant();
            // Large objects have no cell form.
            if (valor.typeId() == QMetaType::QByteArray)
                valor = QVariant();
            valores << valor;
        }
        folha.rows << valores;
    }
    return folha;
}

void ExportaGridExcel(ui::GridView* Grid) {
    ExportaGridExcel(Grid ? Grid->activeView() : nullptr);
}

void ExportaGridExcel(ui::GridTableView* View) {
    const QString arquivo = SelecionaArquivoExcel();
    if (arquivo.isEmpty())
        return;
    // Upper case makes the test ignore case: "lista.Xls" gives ".XLS". A name without a suffix
    // gives "." and is refused.
    const QString extensao = QLatin1Char('.') + QFileInfo(arquivo).suffix().toUpper();
    planilha::Format formato;
    if (extensao == QStringLiteral(".XLS"))
        formato = planilha::Format::Xls;
    else if (extensao == QStringLiteral(".XLSX"))
        formato = planilha::Format::Xlsx;
    else
        throw std::runtime_error(QStringLiteral("Extensão de arquivo não suportada!").toStdString());
    {
        // The inner block ends the busy cursor before the closing message appears.
        ui::BusyCursor ampulheta;
        // With no view, an empty sheet is still written to the chosen file.
        planilha::Sheet folha = View ? planilhaDaGrade(*View) : planilha::Sheet();
        planilha::write(arquivo, folha, formato);
    }
    ui::messageBox(ui::MessageKind::Information, QStringLiteral("Exportação do grid concluída."));
}
