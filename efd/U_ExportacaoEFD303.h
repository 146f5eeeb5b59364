#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

// The EFD ICMS/IPI generator screen of layout "014" (caption "Escrituração Fiscal Digital - V. 3.0.3"): the
// screen of layout "017" with its stock queries scoped to the company alone; the run writes the file of
// layout "014" (efd::leiaute014).
class TF_ExportacaoEFD303 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD303(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD303() override;

    static const efd::ConfiguracaoTela& configuracao014();
};

extern ui::ScreenRef<TF_ExportacaoEFD303> F_ExportacaoEFD303;
