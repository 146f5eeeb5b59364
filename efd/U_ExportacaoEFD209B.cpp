/*
 * Derives the settings of layouts 006 and 005 from layout 007's and adds a reminder after the file
 * step. Settings pass from layout 008's builder to 007 and then here, each stage overriding only
 * what differs.
 */
#include "efd/U_ExportacaoEFD209B.h"

#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD211.h"

#include "platform/ui/MessageBox.h"

ui::ScreenRef<TF_ExportacaoEFD209B> F_ExportacaoEFD209B;

efd::ConfiguracaoTela TF_ExportacaoEFD209B::configuracaoCom(const QString& titulo,
                                                            const efd::Leiaute& (*catalogo)()) {
    // This copies 007's shared static, so the overrides below leave that screen untouched; fields
    // not set here, such as the truncated item value, carry over.
    efd::ConfiguracaoTela t = TF_ExportacaoEFD211::configuracao007();
    t.titulo = titulo;
    t.catalogo = catalogo;
    t.controles.valoracao = false;
    t.controles.tabelaPreco = false;
    t.teclasGrade = efd::TeclasGrade::Menu;
    t.sqlInventario.casasCustoProduto = 6;
    return t;
}

const efd::ConfiguracaoTela& TF_ExportacaoEFD209B::configuracao006() {
    static const efd::ConfiguracaoTela c =
        configuracaoCom(QStringLiteral("Escrituração Fiscal Digital - V. 2.0.9B"), &efd::leiaute006);
    return c;
}

QString TF_ExportacaoEFD209B::avisoRegistro1010() {
    // Five pieces joined by a carriage return alone.
    return QStringList{
        QStringLiteral("Atenção: após importar este arquivo no validador, "),
        QStringLiteral("preencher as informações referente ao Registro 1010 na Guia "),
        QStringLiteral("\"Escrituração/SPED - Escrituração Fiscal Digital/Informações Gerais/"),
        QStringLiteral("Obrigatoriedade de Registro do Bloco 1\". "),
        QStringLiteral("Depois disso este arquivo estará apto para ser validado!")}
        .join(QChar(13));
}

void TF_ExportacaoEFD209B::aposArquivo() {
    // The base step runs first, so the reminder appears only once that step has returned.
    TelaLeiauteEFD::aposArquivo();
    ui::messageBox(ui::MessageKind::Information, avisoRegistro1010());
}
