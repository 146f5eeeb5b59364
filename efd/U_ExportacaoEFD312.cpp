#include "efd/U_ExportacaoEFD312.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD312> F_ExportacaoEFD312;

const efd::ConfiguracaoTela& TF_ExportacaoEFD312::configuracao017() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.1.2"),
                                         .catalogo = &efd::leiaute017,
                                         .consolidaGrupo = true};
    return c;
}

TF_ExportacaoEFD312::TF_ExportacaoEFD312(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao017(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD312"));
    F_ExportacaoEFD312.set(this);
}

TF_ExportacaoEFD312::~TF_ExportacaoEFD312() {
    F_ExportacaoEFD312.clear();
}
