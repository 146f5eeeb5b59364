#include "efd/U_ExportacaoEFD303.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD303> F_ExportacaoEFD303;

const efd::ConfiguracaoTela& TF_ExportacaoEFD303::configuracao014() {
    static const efd::ConfiguracaoTela c{QStringLiteral("Escrituração Fiscal Digital - V. 3.0.3"),
                                         &efd::leiaute014, false};
    return c;
}

TF_ExportacaoEFD303::TF_ExportacaoEFD303(QWidget* AOwner, int CodigoEmpresa, int IdApuracao,
                                         int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao014(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD303"));
    F_ExportacaoEFD303.set(this);
}

TF_ExportacaoEFD303::~TF_ExportacaoEFD303() {
    F_ExportacaoEFD303.clear();
}
