#include "efd/U_ExportacaoEFD306.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD306> F_ExportacaoEFD306;

const efd::ConfiguracaoTela& TF_ExportacaoEFD306::configuracao015() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.0.6"),
                                         .catalogo = &efd::leiaute015,
                                         .consolidaGrupo = false};
    return c;
}

TF_ExportacaoEFD306::TF_ExportacaoEFD306(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao015(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD306"));
    F_ExportacaoEFD306.set(this);
}

TF_ExportacaoEFD306::~TF_ExportacaoEFD306() {
    F_ExportacaoEFD306.clear();
}
