#include "efd/U_ExportacaoEFD221.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD221> F_ExportacaoEFD221;

efd::ConfiguracaoTela efd::configuracaoSemPropriedade(const QString& titulo, const Leiaute& (*catalogo)()) {
    ConfiguracaoTela c{titulo, catalogo, false};
    c.colunasPropriedade = false;
    return c;
}

const efd::ConfiguracaoTela& TF_ExportacaoEFD221::configuracao012() {
    static const efd::ConfiguracaoTela c =
        efd::configuracaoSemPropriedade(QStringLiteral("Escrituração Fiscal Digital - V. 2.0.21"), &efd::leiaute012);
    return c;
}

TF_ExportacaoEFD221::TF_ExportacaoEFD221(QWidget* AOwner, int CodigoEmpresa, int IdApuracao,
                                         int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao012(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD221"));
    F_ExportacaoEFD221.set(this);
}

TF_ExportacaoEFD221::~TF_ExportacaoEFD221() {
    F_ExportacaoEFD221.clear();
}
