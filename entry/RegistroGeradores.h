#pragma once

namespace geracao {
class RegistroGeradores;
}

namespace entry {

// Registers every file generator of the module (part of the start-up block, in its fixed order).
void registraGeradoresArquivo(geracao::RegistroGeradores& registro);

} // namespace entry
