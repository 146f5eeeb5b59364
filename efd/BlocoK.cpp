// Block K: production and stock control. K990 is a query that receives the block's line count.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"

namespace efd {

namespace {

constexpr auto Q_RegistroK990 = R"SQL(SELECT 'K990' AS REG, CAST(:QTD_LIN_K AS integer) AS QTD_LIN_K)SQL";

} // namespace

void adicionaBlocoK(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("K"), sqlAberturaComMovimento(QStringLiteral("K")));
    // No record of this block is written yet: the block has no data.
    b.temMovimento = [](ExecucaoEFD&) { return 0; };
    l.registroMutavel(QStringLiteral("K990")).sql = QString::fromUtf8(Q_RegistroK990);
}

} // namespace efd
