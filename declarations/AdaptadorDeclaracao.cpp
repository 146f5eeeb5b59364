#include "declarations/AdaptadorDeclaracao.h"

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

// Each declaration adds its line here, for example
//     registraDeclaracao<TF_ExportacaoSintegra>(registro, geracao::TipoArquivo::SINTEGRA);
void registraGeradores(geracao::RegistroGeradores& registro) {
    (void)registro;
}

} // namespace declaracoes
