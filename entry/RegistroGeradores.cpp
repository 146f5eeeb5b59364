#include "entry/RegistroGeradores.h"

#include "declarations/AdaptadorDeclaracao.h"
#include "efd/AdaptadorEFD.h"
#include "routines/GeradorArquivo.h"

namespace entry {

// Each generator area adds its registration here, one line per area, for example
//     efd::registraGeradores(registro);
// declared in that area's own header. The file buttons find generators only through the registry.
void registraGeradoresArquivo(geracao::RegistroGeradores& registro) {
    declaracoes::registraGeradores(registro);
    efd::registraGeradores(registro);
}

} // namespace entry
