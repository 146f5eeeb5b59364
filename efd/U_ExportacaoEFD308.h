#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

// The EFD ICMS/IPI generator screen of layout "016" (caption "Escrituração Fiscal Digital - V. 3.0.8"): the
// screen of layout "017" with its stock queries scoped to every company sharing the company's CNPJ; the run
// writes the file of layout "016" (efd::leiaute016).
class TF_ExportacaoEFD308 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD308(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD308() override;

    static const efd::ConfiguracaoTela& configuracao016();
};

extern ui::ScreenRef<TF_ExportacaoEFD308> F_ExportacaoEFD308;
