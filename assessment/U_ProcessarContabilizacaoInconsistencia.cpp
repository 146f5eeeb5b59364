#include "assessment/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr auto Q_Inconsistencia_SQL = R"SQL(SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao
  FROM korva_fis.inconsistencia_contabilizacao i
 ORDER BY i.data, i.especie)SQL";

struct Coluna {
    const char* titulo;
    const char* campo;
};
const Coluna colunas[] = {
    {"Empresa", "CODIGO_EMPRESA"}, {"Data", "DATA"},           {"Chave", "CHAVE"},
    {"Espécie", "ESPECIE"},        {"Documento", "DOCUMENTO"}, {"Descrição", "DESCRICAO"}};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    resize(760, 420);
    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->sql().setText(QString::fromUtf8(Q_Inconsistencia_SQL));
    cxGrid1 = new QTableWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setColumnCount(int(std::size(colunas)));
    QStringList titulos;
    for (const Coluna& c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    cxGrid1->setHorizontalHeaderLabels(titulos);
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);
    connect(Q_Inconsistencia, &db::Dataset::layoutChanged, this, [this] { preencheGrade(); });
    Q_Inconsistencia->open();
}

void TF_ProcessarContabilizacaoInconsistencia::preencheGrade() {
    cxGrid1->setRowCount(0);
    if (!Q_Inconsistencia->isOpen())
        return;
    const int linhas = Q_Inconsistencia->recordCount();
    cxGrid1->setRowCount(linhas);
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < int(std::size(colunas)); ++c) {
            const db::Field& f = Q_Inconsistencia->fieldByName(QString::fromLatin1(colunas[c].campo));
            cxGrid1->setItem(r, c,
                             new QTableWidgetItem(db::valueToText(Q_Inconsistencia->valueAt(r, f.index()))));
        }
}
