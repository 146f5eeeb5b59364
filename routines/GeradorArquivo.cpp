#include "routines/GeradorArquivo.h"

namespace geracao {

QString palavraTipo(TipoArquivo tipo) {
    switch (tipo) {
    case TipoArquivo::EFD:
        return QStringLiteral("EFD");
    case TipoArquivo::GIA:
        return QStringLiteral("GIA");
    case TipoArquivo::SINTEGRA:
        return QStringLiteral("SINTEGRA");
    case TipoArquivo::DMA:
        return QStringLiteral("DMA");
    case TipoArquivo::DIME:
        return QStringLiteral("DIME");
    case TipoArquivo::PGVAT:
        return QStringLiteral("PGVAT");
    case TipoArquivo::DIEF:
        return QStringLiteral("DIEF");
    }
    return {};
}

std::unique_ptr<GeradorArquivo> RegistroGeradores::registra(TipoArquivo tipo, const QString& codigo,
                                                            std::unique_ptr<GeradorArquivo> gerador) {
    std::unique_ptr<GeradorArquivo> anterior = remove(tipo, codigo);
    if (gerador)
        geradores_[{tipo, codigo}] = std::move(gerador);
    return anterior;
}

std::unique_ptr<GeradorArquivo> RegistroGeradores::remove(TipoArquivo tipo, const QString& codigo) {
    auto it = geradores_.find({tipo, codigo});
    if (it == geradores_.end())
        return {};
    std::unique_ptr<GeradorArquivo> gerador = std::move(it->second);
    geradores_.erase(it);
    return gerador;
}

GeradorArquivo* RegistroGeradores::gerador(TipoArquivo tipo, const QString& codigo) const {
    auto it = geradores_.find({tipo, codigo});
    return it == geradores_.end() ? nullptr : it->second.get();
}

void RegistroGeradores::limpa() {
    geradores_.clear();
}

RegistroGeradores& registroGeradores() {
    // Never destroyed: the module's teardown empties it at unloading and at process exit, which may come after
    // the destruction of function-local statics first used after the start-up (a registry destroyed with
    // generators in it would then be emptied a second time).
    static RegistroGeradores* registro = new RegistroGeradores;
    return *registro;
}

QString nomeGerador(TipoArquivo tipo, const QString& codigo) {
    // Only the kinds with several layouts name the layout.
    if ((tipo == TipoArquivo::EFD || tipo == TipoArquivo::PGVAT) && !codigo.trimmed().isEmpty())
        return palavraTipo(tipo) + QStringLiteral(" leiaute ") + codigo;
    return palavraTipo(tipo);
}

} // namespace geracao
