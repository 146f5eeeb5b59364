#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

// The EFD ICMS/IPI generator screen of layout "013" (caption "Escrituração Fiscal Digital - V. 3.0.1"): the
// screen of layout "017" with its stock queries scoped to the company alone; the run writes the file of
// layout "013" (efd::leiaute013).
class TF_ExportacaoEFD301 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD301(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD301() override;

    static const efd::ConfiguracaoTela& configuracao013();
};

extern ui::ScreenRef<TF_ExportacaoEFD301> F_ExportacaoEFD301;
