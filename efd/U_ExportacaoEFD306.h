#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

// The EFD ICMS/IPI generator screen of layout "015" (caption "Escrituração Fiscal Digital - V. 3.0.6"): the
// screen of layout "017" with its stock queries scoped to the company alone; the run writes the file of
// layout "015" (efd::leiaute015).
class TF_ExportacaoEFD306 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD306(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD306() override;

    static const efd::ConfiguracaoTela& configuracao015();
};

extern ui::ScreenRef<TF_ExportacaoEFD306> F_ExportacaoEFD306;
