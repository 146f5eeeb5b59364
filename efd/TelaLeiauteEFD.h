#pragma once

#include "efd/C_ExportacaoEFD.h"

#include "platform/ui/ScreenRef.h"

#include <algorithm>
#include <cstddef>

namespace efd {

// A screen's object name given as a template argument ("F_ExportacaoEFD303").
template <std::size_t N> struct NomeTela {
    constexpr NomeTela(const char (&nome)[N]) { std::copy_n(nome, N, texto); }
    char texto[N];
};

// What the generator screens of the layout codes share: the eight-argument constructor handing the
// screen's configuration to TF_ExportacaoEFD, the object name, and the module-wide reference the screen sets
// while it lives. Tela is the layout's class; it gives its configuration as Tela::configuracaoTela.
template <class Tela, ui::ScreenRef<Tela>& referencia, NomeTela nome>
class TelaLeiauteEFD : public TF_ExportacaoEFD {
public:
    TelaLeiauteEFD(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                   const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                   const QVariant& contaContabil)
        : TF_ExportacaoEFD(Tela::configuracaoTela(), AOwner, CodigoEmpresa, IdApuracao, geraBloco1010,
                           dataInicial, dataFinal, caminhoArquivo, contaContabil) {
        setObjectName(QLatin1String(nome.texto));
        referencia.set(static_cast<Tela*>(this));
    }
    ~TelaLeiauteEFD() override { referencia.clear(); }
};

} // namespace efd
