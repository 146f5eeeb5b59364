#pragma once

#include <QDateTime>

// Shared database routines of the module. Each makes its own query on "Data_Base", reads what it needs and
// frees it; nothing is cached.

// The database server's date and time.
QDateTime BuscaDataServidor();
