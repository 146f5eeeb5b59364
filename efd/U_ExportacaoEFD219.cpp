#include "efd/U_ExportacaoEFD219.h"

#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD221.h"

ui::ScreenRef<TF_ExportacaoEFD219> F_ExportacaoEFD219;

const efd::ConfiguracaoTela& TF_ExportacaoEFD219::configuracao011() {
    static const efd::ConfiguracaoTela c =
        efd::configuracaoSemPropriedade(QStringLiteral("Escrituração Fiscal Digital - V. 2.0.19"), &efd::leiaute011);
    return c;
}

TF_ExportacaoEFD219::TF_ExportacaoEFD219(QWidget* AOwner, int CodigoEmpresa, int IdApuracao,
                                         int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao011(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD219"));
    F_ExportacaoEFD219.set(this);
}

TF_ExportacaoEFD219::~TF_ExportacaoEFD219() {
    F_ExportacaoEFD219.clear();
}
