#include "efd/U_ExportacaoEFD308.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD308> F_ExportacaoEFD308;

const efd::ConfiguracaoTela& TF_ExportacaoEFD308::configuracao016() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.0.8"),
                                         .catalogo = &efd::leiaute016,
                                         .consolidaGrupo = true};
    return c;
}

TF_ExportacaoEFD308::TF_ExportacaoEFD308(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao016(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD308"));
    F_ExportacaoEFD308.set(this);
}

TF_ExportacaoEFD308::~TF_ExportacaoEFD308() {
    F_ExportacaoEFD308.clear();
}
