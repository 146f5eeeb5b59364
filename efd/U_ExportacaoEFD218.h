#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

// The EFD ICMS/IPI generator screen of layout "010" (caption "Escrituração Fiscal Digital - V. 2.0.18"): the
// screen of layout "014" whose editor is locked by the period's GERA_BLOCO_K alone, whose base date always
// becomes the period's last day when block H is ticked (it has no exit handler), and whose inventory grid
// keeps no ownership or third party; the run writes the file of layout "010" (efd::leiaute010).
class TF_ExportacaoEFD218 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD218(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD218() override;

    static const efd::ConfiguracaoTela& configuracao010();
};

extern ui::ScreenRef<TF_ExportacaoEFD218> F_ExportacaoEFD218;
