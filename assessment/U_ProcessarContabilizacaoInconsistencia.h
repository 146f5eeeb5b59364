#pragma once

#include <QDialog>
#include <QString>

class QTableWidget;
namespace db {
class Query;
}

// The list of the inconsistencies of an online accounting posting that failed, opened by the error screen.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    db::Query* Q_Inconsistencia;
    QTableWidget* cxGrid1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

private:
    void preencheGrade();
};
