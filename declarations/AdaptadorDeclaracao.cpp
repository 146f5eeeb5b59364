#include "declarations/AdaptadorDeclaracao.h"

#include "declarations/U_ExportacaoNovaGIA.h"
#include "declarations/U_ExportacaoSintegra.h"

namespace declaracoes {

bool TelaDeclaracao::executa(ExecucaoDeclaracao& execucao, const ExecucaoDeclaracao::Corpo& corpo) {
    try {
        const bool gerado = execucao.executa(corpo);
        arquivoGerado_ = arquivoGerado_ || gerado;
        return gerado;
    } catch (...) {
        arquivoGerado_ = arquivoGerado_ || execucao.arquivoGerado();
        throw;
    }
}

// Each declaration adds its line here.
void registraGeradores(geracao::RegistroGeradores& registro) {
    registraDeclaracao<TF_ExportacaoSintegra>(registro, geracao::TipoArquivo::SINTEGRA);
    // The Nova GIA of the older layouts; VERSAO_PREF "0210" has its own.
    registraDeclaracao<TF_ExportacaoNovaGIA>(registro, geracao::TipoArquivo::GIA);
}

} // namespace declaracoes
