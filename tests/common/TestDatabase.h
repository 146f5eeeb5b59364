#pragma once

#include <QString>

typedef struct pg_conn PGconn;

// A fresh database of the test run's cluster, cloned from the template that holds the ERP database,
// dropped when the object goes. Needs the ctest fixture "pg" (the test is declared with DB).
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return m_name; }
    QString conninfo() const;
    // A connection owned by this object (closed with it).
    PGconn* conn();
    // A further connection, owned by the caller (PQfinish).
    PGconn* newConnection() const;

    static QString clusterBase();

private:
    QString m_name;
    PGconn* m_conn = nullptr;
};
