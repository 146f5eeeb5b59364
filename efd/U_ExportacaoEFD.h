#pragma once

#include "efd/TelaEmpresasEFD.h"

#include "platform/ui/ScreenRef.h"

// The generator screen of layout "003" carries the name of the screens' base; its namespace (the unit's name)
// keeps both names apart.
namespace U_ExportacaoEFD {

// The EFD ICMS/IPI generator screen of layout "003" (caption "Escrituração Fiscal Digital"): the company list,
// period and path of the screens entered through GerenciarExportacaoEFD; it accepts periods up to 01/01/2011
// (that day itself passes) and writes the file of layout "003" (efd::leiaute003). Its block H group has the
// inventory editor without valuation, price table, account or inactive-items controls; after the file it
// offers the report of the entities' wrong registrations and the items without NCM.
class TF_ExportacaoEFD : public efd::TelaEmpresasEFD {
    Q_OBJECT
public:
    explicit TF_ExportacaoEFD(QWidget* AOwner);
    ~TF_ExportacaoEFD() override;

    static const efd::ConfiguracaoTela& configuracao003();
    static const efd::ConfiguracaoEmpresas& empresas003();

protected:
    void aposArquivo() override;
};

} // namespace U_ExportacaoEFD

extern ui::ScreenRef<U_ExportacaoEFD::TF_ExportacaoEFD> F_ExportacaoEFD;
