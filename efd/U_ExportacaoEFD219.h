#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

// The EFD ICMS/IPI generator screen of layout "011" (caption "Escrituração Fiscal Digital - V. 2.0.19"): the
// screen of layout "012" (efd::configuracaoSemPropriedade); the run writes the file of layout "011"
// (efd::leiaute011).
class TF_ExportacaoEFD219 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD219(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD219() override;

    static const efd::ConfiguracaoTela& configuracao011();
};

extern ui::ScreenRef<TF_ExportacaoEFD219> F_ExportacaoEFD219;
