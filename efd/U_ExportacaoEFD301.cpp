#include "efd/U_ExportacaoEFD301.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD301> F_ExportacaoEFD301;

const efd::ConfiguracaoTela& TF_ExportacaoEFD301::configuracao013() {
    static const efd::ConfiguracaoTela c{QStringLiteral("Escrituração Fiscal Digital - V. 3.0.1"),
                                         &efd::leiaute013, false};
    return c;
}

TF_ExportacaoEFD301::TF_ExportacaoEFD301(QWidget* AOwner, int CodigoEmpresa, int IdApuracao,
                                         int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao013(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD301"));
    F_ExportacaoEFD301.set(this);
}

TF_ExportacaoEFD301::~TF_ExportacaoEFD301() {
    F_ExportacaoEFD301.clear();
}
