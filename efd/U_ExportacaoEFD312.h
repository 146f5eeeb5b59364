#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

// The EFD ICMS/IPI generator of layout "017" (caption "Escrituração Fiscal Digital - V. 3.1.2"). The detail
// screen creates it for one period, shows it modally and releases it; the user starts the run with
// "&Gerar Arquivo".
class TF_ExportacaoEFD312 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD312(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD312() override;

    static const efd::ConfiguracaoTela& configuracao017();
};

extern ui::ScreenRef<TF_ExportacaoEFD312> F_ExportacaoEFD312;
