#pragma once

typedef struct pg_conn PGconn;

namespace erpdb {

// Fills the ERP database the connection is on with the deterministic demo company (korva_demo.gera):
// `itemsPerMonth` invoice items a month, entries and exits, for January to March of `year`, replacing an
// earlier demo. The EFD layout of its periods follows the year (2020 "014", 2021 "015", 2022 "016",
// 2023 "017").
// Throws std::invalid_argument for a size below 1 and std::runtime_error with the server's message when the
// generation fails (nothing of it stays then: it runs as one statement).
void generateDemo(PGconn* conn, int itemsPerMonth, int year = 2023);

} // namespace erpdb
