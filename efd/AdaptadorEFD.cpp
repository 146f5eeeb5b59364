/*
 * Fills the generator registry for the EFD file type, tying each layout code from 002 to 017 to an
 * adapter around one export screen. The registry receives each adapter through a unique_ptr, and
 * the adapter creates its screen afresh on every run. Which of the two adapter templates is used
 * depends on how the screen is constructed and entered.
 */
#include "efd/AdaptadorEFD.h"

#include "efd/U_ExportacaoEFD.h"
#include "efd/U_ExportacaoEFD202.h"
#include "efd/U_ExportacaoEFD203.h"
#include "efd/U_ExportacaoEFD204B.h"
#include "efd/U_ExportacaoEFD209B.h"
#include "efd/U_ExportacaoEFD211.h"
#include "efd/U_ExportacaoEFD213.h"
#include "efd/U_ExportacaoEFD214.h"
#include "efd/U_ExportacaoEFD218.h"
#include "efd/U_ExportacaoEFD219.h"
#include "efd/U_ExportacaoEFD221.h"
#include "efd/U_ExportacaoEFD301.h"
#include "efd/U_ExportacaoEFD303.h"
#include "efd/U_ExportacaoEFD306.h"
#include "efd/U_ExportacaoEFD308.h"
#include "efd/U_ExportacaoEFD312.h"

namespace efd {

// One line per layout code.
void registraGeradores(geracao::RegistroGeradores& registro) {
    // Codes 002 to 004 use AdaptadorGerenciarEFD, because these screens are constructed with their
    // owner alone and get company, dates and path through a separate call.
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("002"),
                      std::make_unique<AdaptadorGerenciarEFD<TF_ExportacaoEFD202>>());
    // The layout code can't be derived from the class name: 003 is this unnumbered class, while
    // 004 is the one ending in 203.
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("003"),
                      std::make_unique<AdaptadorGerenciarEFD<U_ExportacaoEFD::TF_ExportacaoEFD>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("004"),
                      std::make_unique<AdaptadorGerenciarEFD<TF_ExportacaoEFD203>>());
    // From 005 on the screens take the period's parameters in the constructor, hence AdaptadorEFD,
    // which also returns the account the screen holds; the other adapter leaves contaContabil
    // unset.
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("005"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD204B>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("006"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD209B>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("007"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD211>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("008"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD213>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("009"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD214>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("010"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD218>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("011"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD219>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("012"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD221>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("013"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD301>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("014"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD303>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("015"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD306>>());
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("016"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD308>>());
    // A further layout needs its own call like this one, with the adapter that matches its
    // screen's constructor.
    registro.registra(geracao::TipoArquivo::EFD, QStringLiteral("017"),
                      std::make_unique<AdaptadorEFD<TF_ExportacaoEFD312>>());
}

} // namespace efd
