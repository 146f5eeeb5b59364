// Block G: the CIAP control of fixed assets.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

namespace {

// One row when the period has CIAP instalments of the group's assets. Block 0 opens it (its 0300, 0305, 0500
// and 0600 are gated on it) and leaves it open for block G.
constexpr auto Q_RegistroG110 = R"SQL(
SELECT 'G110' AS REG, to_char(CAST(:DATA_INICIAL AS date), 'DDMMYYYY') AS DT_INI,
       to_char(CAST(:DATA_FINAL AS date), 'DDMMYYYY') AS DT_FIN
 WHERE EXISTS (SELECT 1 FROM korva_fis.efd_bens_ciap(:codigo_empresa, :DATA_INICIAL, :DATA_FINAL))
)SQL";

} // namespace

void adicionaBlocoG(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("G"), sqlAberturaComMovimento(QStringLiteral("G")));
    // No record of this block is written yet: the block has no data.
    b.temMovimento = [](ExecucaoEFD&) { return 0; };
    l.adiciona(Registro{.codigo = QStringLiteral("G110"),
                        .campos = 10,
                        .sql = QString::fromUtf8(Q_RegistroG110),
                        .busca = Busca::Unica,
                        .mantemAberta = true});
}

} // namespace efd
