#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/ScreenRef.h"

#include <QVariant>

namespace db {
class Query;
}
namespace ui {
class DBEdit;
class SpeedButton;
} // namespace ui

// "Detalhes Impostos Devidos no Mês Referência": one Anexo III row of the DIEF screen (its Q_AnexoIII, reached
// through F_ExportacaoDIEF): the revenue code, the ICMS value, the reimbursement or compensation and the total.
// The row's revenue id, code and description always change together: a code that the revenue table does not
// hold clears all three, so that the save is refused.
class TF_ExportarDIEFDetImpostosDevidos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ExportarDIEFDetImpostosDevidos(QWidget* AOwner);
    ~TF_ExportarDIEFDetImpostosDevidos() override;

    ui::DBEdit* dbeReceita;
    ui::SpeedButton* btnBuscaReceita;
    ui::DBEdit* dbtReceita;
    ui::DBEdit* dbeValor;
    ui::DBEdit* dbeRessarcimento;
    ui::DBEdit* lblReferencia;
    ui::DBEdit* lblTotal;

    void FormShow(QObject* Sender) override;
    void btnBuscaReceitaClick();
    void dbeReceitaExit();
    void dbeValorExit();
    void dbeRessarcimentoExit();
    void B_GravaClick();

private:
    db::Query& linha() const;
    void emEdicao();
    // Takes the revenue of that code into the row after the duplicate check.
    void BuscaReceita(const QVariant& codigo);
    void CalculaValorTotal();

    // The code of the revenue the row's id names (Null: none), to tell a typed change from the same code.
    QVariant codigoDaReceita_;
};

// The dialog while it is shown.
extern ui::ScreenRef<TF_ExportarDIEFDetImpostosDevidos> F_ExportarDIEFDetImpostosDevidos;
