#pragma once

typedef struct pg_conn PGconn;

namespace erpdb {

// Fills the ERP database the connection is on with the deterministic demo company (korva_demo.gera):
// `itemsPerMonth` invoice items a month, entries and exits, for January to March 2023, replacing an earlier
// demo. Throws std::invalid_argument for a size below 1 and std::runtime_error with the server's message when
// the generation fails (nothing of it stays then: it runs as one statement).
void generateDemo(PGconn* conn, int itemsPerMonth);

} // namespace erpdb
