#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

namespace efd {
// The screen of layouts "012" and "011" (they differ only by caption and catalogue): the company alone, and an
// inventory grid and stock queries without ownership: one line per item over all the company's warehouses,
// stored without IND_PROP, COD_PART and warehouse.
ConfiguracaoTela configuracaoSemPropriedade(const QString& titulo, const Leiaute& (*catalogo)());
} // namespace efd

// The EFD ICMS/IPI generator screen of layout "012" (caption "Escrituração Fiscal Digital - V. 2.0.21"); the
// run writes the file of layout "012" (efd::leiaute012).
class TF_ExportacaoEFD221 : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TF_ExportacaoEFD221(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                        const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                        const QVariant& contaContabil);
    ~TF_ExportacaoEFD221() override;

    static const efd::ConfiguracaoTela& configuracao012();
};

extern ui::ScreenRef<TF_ExportacaoEFD221> F_ExportacaoEFD221;
