/*
 * Calls the demo generator inside the database as one SELECT with two bound integers, and turns a
 * failure into an exception.
 */
#include "platform/erpdb/DemoData.h"

#include <libpq-fe.h>
#include <stdexcept>
#include <string>

namespace erpdb {

void generateDemo(PGconn* conn, int itemsPerMonth, int year) {
    if (itemsPerMonth < 1)
        throw std::invalid_argument("demo size must be at least one item a month, got " +
                                    std::to_string(itemsPerMonth));
    const std::string size = std::to_string(itemsPerMonth);
    const std::string ano = std::to_string(year);
    // The pointers lead into size and ano, which must outlive the call.
    const char* values[] = {size.c_str(), ano.c_str()};
    const unsigned int types[] = {23, 23}; // int4
    PGresult* res =
        PQexecParams(conn, "SELECT korva_demo.gera($1, $2)", 2, types, values, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(res) == PGRES_TUPLES_OK;
    // Copied before PQclear, which frees the text that libpq returned.
    const std::string message = ok ? std::string() : std::string(PQresultErrorMessage(res));
    PQclear(res);
    if (!ok)
        throw std::runtime_error("demo data: " + message);
}

} // namespace erpdb
