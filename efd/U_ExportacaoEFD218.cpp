#include "efd/U_ExportacaoEFD218.h"

#include "efd/Leiautes.h"

ui::ScreenRef<TF_ExportacaoEFD218> F_ExportacaoEFD218;

const efd::ConfiguracaoTela& TF_ExportacaoEFD218::configuracao010() {
    static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Escrituração Fiscal Digital - V. 2.0.18"),
                                         .catalogo = &efd::leiaute010,
                                         .consolidaGrupo = false,
                                         .trava = efd::TravaEditor::GeraBlocoK,
                                         .dataBaseSempreFinal = true,
                                         .colunasPropriedade = false};
    return c;
}

TF_ExportacaoEFD218::TF_ExportacaoEFD218(QWidget* AOwner, int CodigoEmpresa, int IdApuracao,
                                         int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_ExportacaoEFD(configuracao010(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial,
                       dataFinal, caminhoArquivo, contaContabil) {
    setObjectName(QStringLiteral("F_ExportacaoEFD218"));
    F_ExportacaoEFD218.set(this);
}

TF_ExportacaoEFD218::~TF_ExportacaoEFD218() {
    F_ExportacaoEFD218.clear();
}
