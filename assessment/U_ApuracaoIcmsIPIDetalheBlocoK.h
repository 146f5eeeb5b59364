#pragma once

#include "platform/ui/Screen.h"

class QTableWidget;
namespace ui {
class PushButton;
}

// "Detalhes Bloco K": which block K records each option of the period's block K setting ("Completo",
// "Simplificado", "Apenas registro de Saldos") produces. A fixed table; only "&Sair".
class TF_ApuracaoIcmsIPIDetalheBlocoK : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_ApuracaoIcmsIPIDetalheBlocoK(QWidget* parent = nullptr);

    QTableWidget* Tabela;
    ui::PushButton* B_Sair;
};
