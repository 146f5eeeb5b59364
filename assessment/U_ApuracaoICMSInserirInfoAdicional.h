#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/ScreenRef.h"

#include <memory>

namespace db {
class Dataset;
}
namespace ui {
class DataSource;
class DBEdit;
class DBMemo;
class LookupCombo;
} // namespace ui

// "Detalhes Informações Adicionais": one additional-information row of an ICMS adjustment entry (the entry
// dialog's Q_Adicional): a collection document or a process with its description.
class TF_ApuracaoICMSInserirInfoAdicional : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoICMSInserirInfoAdicional(QWidget* AOwner);
    ~TF_ApuracaoICMSInserirInfoAdicional() override;

    ui::DBEdit* DBEDocArrecadacao;
    ui::DBEdit* DBENumeroProcesso;
    ui::LookupCombo* RxDBCOrigem;
    ui::DBMemo* DBMDesc;
    ui::DBMemo* DBMComplementar;

    void B_GravaClick();

private:
    // The four origins of a process, as the combo lists them.
    std::unique_ptr<db::Dataset> origens_;
    ui::DataSource* dsOrigens_;
};

// The information dialog while it is shown.
extern ui::ScreenRef<TF_ApuracaoICMSInserirInfoAdicional> F_ApuracaoICMSInserirInfoAdicional;
