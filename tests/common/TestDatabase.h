#pragma once

#include <QList>
#include <QString>

typedef struct pg_conn PGconn;

// A fresh database of the test run's cluster, cloned from the template that holds the ERP database,
// dropped when the object goes. Needs the ctest fixture "pg" (the test is declared with DB).
// Its connections log in as the person (PgCluster::personLogin(): no superuser, a member of the ERP role,
// granted the demo companies), as the host does; the database is the person's, so that a test may create
// tables of its own. What only the installation may do (grant companies, change the ERP's objects) goes
// through admin().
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
    // A connection as the cluster's administrator (superuser), owned by this object.
    PGconn* admin();
    // The person's login name (what session_user gives on conn()).
    static QString person();
    // Grants the person these companies, as the installation's administrator does.
    void grantCompanies(const QList<int>& codes);

    static QString clusterBase();

private:
    QString m_name;
    PGconn* m_conn = nullptr;
    PGconn* m_admin = nullptr;
};
