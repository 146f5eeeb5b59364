#include "routines/UDeDadosParaJSON.h"

namespace {
// A plain pointer on purpose: built and freed by the library's load and unload steps, it must not have a
// destructor of its own that static destruction could run before the unload step.
ListasDeDadosParaJSON* listas = nullptr;

void add(ListaDeDadosParaJSON& list, const char* column, const char* api, TJSONTipoCampo type) {
    list.emplace_back(
        QString::fromLatin1(column),
        std::make_unique<TDeDadosParaJSON>(QString::fromLatin1(column), QString::fromLatin1(api), type));
}
} // namespace

ListasDeDadosParaJSON* listasDeDadosParaJSON() {
    return listas;
}

void criaListasDeDadosParaJSON() {
    liberaListasDeDadosParaJSON();
    listas = new ListasDeDadosParaJSON;
    add(listas->titulo, "LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString);
    add(listas->titulo, "CNPJ_CLIENTE", "SacadoCPFCNPJ", TJSONTipoCampo::tpString);
    add(listas->titulo, "VALOR", "TituloValor", TJSONTipoCampo::tpMoney);
    add(listas->tipoImpressao, "TIPO_IMPRESSAO", "TipoImpressao", TJSONTipoCampo::tpInteger);
}

void liberaListasDeDadosParaJSON() {
    std::unique_ptr<ListasDeDadosParaJSON> doomed(listas);
    listas = nullptr;
}
