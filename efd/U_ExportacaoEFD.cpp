/*
 * Builds the layout 003 generator screen as a variation of the layout 004 one: it copies that
 * configuration, changes caption and catalogue, and gives the company-list base a date window with
 * an upper limit only. The base checks the parameters and runs the export; this class adds the
 * question about the inscription report after the file.
 */
#include "efd/U_ExportacaoEFD.h"

#include "efd/Leiautes.h"
#include "efd/RelatorioInscricaoEFD.h"
#include "efd/U_ExportacaoEFD203.h"

ui::ScreenRef<U_ExportacaoEFD::TF_ExportacaoEFD> F_ExportacaoEFD;

namespace U_ExportacaoEFD {

TF_ExportacaoEFD::TF_ExportacaoEFD(QWidget* AOwner) : TelaEmpresasEFD(configuracao003(), empresas003(), AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoEFD"));
    F_ExportacaoEFD.set(this);
}

TF_ExportacaoEFD::~TF_ExportacaoEFD() {
    F_ExportacaoEFD.clear();
}

// The screen of layout "004" with the caption and catalogue of "003".
const efd::ConfiguracaoTela& TF_ExportacaoEFD::configuracao003() {
    static const efd::ConfiguracaoTela c = [] {
        efd::ConfiguracaoTela t = TF_ExportacaoEFD203::configuracao004();
        t.titulo = QStringLiteral("Escrituração Fiscal Digital");
        t.catalogo = &efd::leiaute003;
        return t;
    }();
    return c;
}

const efd::ConfiguracaoEmpresas& TF_ExportacaoEFD::empresas003() {
    // Without a first date there is no lower limit. The upper one is the last accepted day:
    // 01/01/2011 passes, 02/01/2011 is refused with the text below.
    static const efd::ConfiguracaoEmpresas c{
        .janela = {.inicio = QDate(),
                   .antes = QString(),
                   .fim = QDate(2011, 1, 1),
                   .depois = QStringLiteral("Período não permitido nesta versão. Para datas a partir de 01/01/2011 "
                                            "utilizar a nova versão")}};
    return c;
}

void TF_ExportacaoEFD::aposArquivo() {
    efd::ofereceRelatorioInscricao(*this, QStringLiteral("O arquivo foi gerado com algumas inscrições de entidades "
                                                         "erradas e/ou Códigos de NCM nulos! deseja visualizá-las ?"));
}

} // namespace U_ExportacaoEFD
