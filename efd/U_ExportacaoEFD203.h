#pragma once

#include "efd/TelaEmpresasEFD.h"

#include "platform/ui/ScreenRef.h"

class TF_ExportacaoEFD203;
extern ui::ScreenRef<TF_ExportacaoEFD203> F_ExportacaoEFD203;

// The EFD ICMS/IPI generator screen of layout "004" (caption "Escrituração Fiscal Digital - V. 2.0.3"): the
// company list, period and path of the screens entered through GerenciarExportacaoEFD, with F3 in the list
// and in the path; it accepts periods of 2011 only (01/01/2012 itself passes) and writes the file of layout
// "004" (efd::leiaute004). Its block H group has the inventory editor without valuation, price table, account
// or inactive-items controls.
class TF_ExportacaoEFD203 : public efd::TelaEmpresasEFD {
    Q_OBJECT
public:
    explicit TF_ExportacaoEFD203(QWidget* AOwner);
    ~TF_ExportacaoEFD203() override;

    static const efd::ConfiguracaoTela& configuracao004();
    static const efd::ConfiguracaoEmpresas& empresas004();
};
