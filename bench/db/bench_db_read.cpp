// Reads one million rows of a dozen typed columns through the data layer (a streaming Query) and through
// plain libpq (a cursor fetched in chunks of the same size), on a private cluster started for the run. Prints
// the time ratios against plain libpq and the peak resident memory around the data layer's reads.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kChunk = 2000; // the Query's default chunk, so both sides make the same round trips

const char* const kCreateTable = R"SQL(
CREATE TABLE bench_read (
    id integer NOT NULL,
    amount_total numeric(15,2) NOT NULL,
    amount_base numeric(15,2) NOT NULL,
    amount_tax numeric(15,2) NOT NULL,
    quantity numeric(15,4) NOT NULL,
    issued_on date NOT NULL,
    recorded_at timestamp(0) NOT NULL,
    description varchar(60) NOT NULL,
    party_name varchar(60),
    state_code char(2) NOT NULL,
    kind smallint NOT NULL,
    tax_id varchar(14) NOT NULL
))SQL";

// Every tenth party name is Null, so both readers pay for the Null checks a real reader needs.
const char* const kFillTable = R"SQL(
INSERT INTO bench_read
SELECT g,
       CAST((g % 100000) * 1.37 AS numeric(15,2)),
       CAST((g % 50000) * 2.11 AS numeric(15,2)),
       CAST((g % 9973) * 0.18 AS numeric(15,2)),
       CAST((g % 997) * 1.2345 AS numeric(15,4)),
       DATE '2023-01-01' + g % 365,
       TIMESTAMP '2023-01-01 00:00:00' + g * INTERVAL '37 seconds',
       'Item ' || g || ' of the assessment period',
       CASE WHEN g % 10 = 0 THEN NULL ELSE 'Party ' || g % 5000 END,
       (ARRAY['SP', 'RJ', 'MG', 'PR', 'SC', 'RS', 'BA', 'GO'])[1 + g % 8],
       CAST(g % 10 AS smallint),
       lpad(CAST(CAST(g AS bigint) * 7919 % 100000000000000 AS text), 14, '0')
FROM generate_series(1, 1000000) AS g)SQL";

const char* const kSelectRows = R"SQL(
SELECT id, amount_total, amount_base, amount_tax, quantity, issued_on, recorded_at, description, party_name,
       state_code, kind, tax_id
FROM bench_read)SQL";

// What each column of kSelectRows is to the plain reader.
enum class As { Int, Double, Date, Timestamp, Text };
constexpr As kColumns[] = {As::Int,       As::Double, As::Double, As::Double, As::Double, As::Date,
                           As::Timestamp, As::Text,   As::Text,   As::Text,   As::Int,    As::Text};
constexpr int kColumnCount = int(sizeof kColumns / sizeof kColumns[0]);

struct Env {
    PGconn* conn = nullptr;
    db::Database* database = nullptr;
    long rssBeforeKb = -1;
    long rssAfterKb = -1;
};
Env env;

long peakRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// What a caller does with a value it read: enough work that no value can be dropped, little beyond that.
double consume(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
        return v.value<double>();
    case QMetaType::Int:
        return v.value<int>();
    case QMetaType::QString:
        return double(v.value<QString>().size());
    case QMetaType::QDate:
        return double(v.value<QDate>().toJulianDay());
    case QMetaType::QDateTime:
        return v.value<QDateTime>().time().msecsSinceStartOfDay();
    default:
        return 0;
    }
}

// One full read of kSelectRows per iteration: readAll reads every row in a transaction of its own, adds
// what it read to the sink and returns the number of rows; on an error undo ends that transaction and the
// run is skipped. A read of other than kRows rows skips the run too.
template <typename ReadAll, typename Undo>
void timeReads(benchmark::State& state, ReadAll readAll, Undo undo) {
    double sink = 0;
    int rows = 0;
    for (auto _ : state) {
        try {
            rows = readAll(sink);
        } catch (const std::exception& e) {
            undo();
            state.SkipWithError(e.what());
            rows = 0;
            break;
        }
    }
    benchmark::DoNotOptimize(sink);
    if (rows != kRows)
        state.SkipWithError(("read " + std::to_string(rows) + " rows").c_str());
    state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}

// Reads every row of kSelectRows through a streaming Query, handing each row to readRow, which adds what it
// read to the sink.
template <typename ReadRow> void readDataLayer(benchmark::State& state, ReadRow readRow) {
    db::Database& d = *env.database;
    timeReads(
        state,
        [&](double& sink) {
            int rows = 0;
            d.startTransaction();
            db::Query q;
            q.sql().setText(QString::fromUtf8(kSelectRows));
            q.setUnidirectional(true);
            q.open();
            for (; !q.eof(); q.next()) {
                readRow(q, sink);
                ++rows;
            }
            q.close();
            d.commit();
            return rows;
        },
        [&] { d.rollback(); });
}

void BM_ReadDataLayer(benchmark::State& state) {
    if (env.rssBeforeKb < 0)
        env.rssBeforeKb = peakRssKb();
    readDataLayer(state, [](db::Query& q, double& sink) {
        const int n = q.fieldCount();
        for (int i = 0; i < n; ++i)
            sink += consume(q.field(i).value());
    });
    env.rssAfterKb = peakRssKb();
}

// The same read through the typed readers a caller uses (asInteger, asFloat, asDate, asDateTime, asString):
// each value converted once, as the plain reader with Qt dates does.
void BM_ReadDataLayerTyped(benchmark::State& state) {
    readDataLayer(state, [](db::Query& q, double& sink) {
        for (int i = 0; i < kColumnCount; ++i) {
            const db::Field& f = q.field(i);
            switch (kColumns[i]) {
            case As::Int:
                sink += f.asInteger();
                break;
            case As::Double:
                sink += f.asFloat();
                break;
            case As::Date:
                sink += double(f.asDate().toJulianDay());
                break;
            case As::Timestamp:
                sink += f.asDateTime().time().msecsSinceStartOfDay();
                break;
            case As::Text:
                sink += double(f.asString().size());
                break;
            }
        }
    });
}

PGresult* execPlain(const char* sql) {
    PGresult* res = PQexec(env.conn, sql);
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(res);
        PQclear(res);
        throw std::runtime_error(msg);
    }
    return res;
}

int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

QDate dateOf(const char* p) {
    return QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
}

// Reads every row through a cursor, converting each value as a caller needs it: numbers to int or double
// (std::from_chars), text to QString. With qtDates the dates and timestamps become QDate and local-time
// QDateTime as the data layer delivers them; without, they stay the server's text (pointer and length), which
// is what a caller that only shows or compares them needs.
void readPlain(benchmark::State& state, bool qtDates) {
    const std::string fetch = "FETCH FORWARD " + std::to_string(kChunk) + " FROM c";
    const std::string declare = std::string("DECLARE c NO SCROLL CURSOR FOR ") + kSelectRows;
    timeReads(
        state,
        [&](double& sink) {
            int rows = 0;
            PQclear(execPlain("BEGIN"));
            PQclear(execPlain(declare.c_str()));
            for (;;) {
                PGresult* res = execPlain(fetch.c_str());
                const int n = PQntuples(res);
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < kColumnCount; ++c) {
                        if (PQgetisnull(res, r, c))
                            continue;
                        const char* p = PQgetvalue(res, r, c);
                        const int len = PQgetlength(res, r, c);
                        switch (kColumns[c]) {
                        case As::Int: {
                            int v = 0;
                            std::from_chars(p, p + len, v);
                            sink += v;
                            break;
                        }
                        case As::Double: {
                            double v = 0;
                            std::from_chars(p, p + len, v);
                            sink += v;
                            break;
                        }
                        case As::Date:
                            if (qtDates)
                                sink += double(dateOf(p).toJulianDay());
                            else
                                sink += len;
                            break;
                        case As::Timestamp:
                            if (qtDates)
                                sink += QDateTime(dateOf(p), QTime(digits(p + 11, 2), digits(p + 14, 2),
                                                                   digits(p + 17, 2)))
                                            .time()
                                            .msecsSinceStartOfDay();
                            else
                                sink += len;
                            break;
                        case As::Text:
                            sink += double(QString::fromUtf8(p, len).size());
                            break;
                        }
                    }
                }
                rows += n;
                PQclear(res);
                if (n < kChunk)
                    break;
            }
            PQclear(execPlain("CLOSE c"));
            PQclear(execPlain("COMMIT"));
            return rows;
        },
        [] { PQclear(PQexec(env.conn, "ROLLBACK")); });
}

// The baseline of the ratio.
void BM_ReadPlainLibpq(benchmark::State& state) {
    readPlain(state, false);
}

// Tells how much of the gap is the Qt date types themselves rather than the data layer.
void BM_ReadPlainLibpqQtDates(benchmark::State& state) {
    readPlain(state, true);
}

// The data layer runs first, so the peak memory measured around it is its own.
BENCHMARK(BM_ReadDataLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ReadDataLayerTyped)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ReadPlainLibpq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ReadPlainLibpqQtDates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Prints as usual and keeps the mean times per benchmark for the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0;
        double cpu = 0;
        int64_t iterations = 0;
    };
    std::map<std::string, Times> times;

    void printRatio(const char* caption, const std::string& ours, const std::string& baseline) const {
        const auto a = times.find(ours);
        const auto b = times.find(baseline);
        if (a == times.end() || b == times.end() || a->second.iterations == 0 || b->second.iterations == 0)
            return;
        const double iterA = double(a->second.iterations);
        const double iterB = double(b->second.iterations);
        std::printf("%s: %.2fx wall time (%.2fx client CPU time)\n", caption,
                    (a->second.real / iterA) / (b->second.real / iterB),
                    (a->second.cpu / iterA) / (b->second.cpu / iterB));
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Times& t = times[run.run_name.function_name];
            t.real += run.real_accumulated_time;
            t.cpu += run.cpu_accumulated_time;
            t.iterations += run.iterations;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void fillDatabase(const QString& conninfo) {
    erpdb::execOrThrow(env.conn, QString::fromUtf8(kCreateTable));
    erpdb::execOrThrow(env.conn, QString::fromUtf8(kFillTable));
    // Frozen with hint bits set, so the first reader does not pay for writing them.
    erpdb::execOrThrow(env.conn, QStringLiteral("VACUUM (FREEZE, ANALYZE) bench_read"));
    PGresult* res = execPlain("SELECT pg_size_pretty(pg_total_relation_size('bench_read'))");
    std::printf("Table bench_read: %d rows, %d columns, %s on the server (%s)\n", kRows, kColumnCount,
                PQgetvalue(res, 0, 0), conninfo.toUtf8().constData());
    PQclear(res);
}

int run() {
    erpdb::PgCluster cluster(QStringLiteral("/tmp/korva-bench-%1").arg(getuid()),
                             erpdb::PgCluster::Purpose::Tests);
    // Wiped on every way out, a failure included.
    struct Wipe {
        erpdb::PgCluster& cluster;
        ~Wipe() {
            try {
                cluster.wipe();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "bench_db_read: %s\n", e.what());
            }
        }
    } wipe{cluster};
    cluster.createFresh();
    {
        PGconn* admin = erpdb::connectOrThrow(cluster.conninfo(QStringLiteral("postgres")));
        try {
            erpdb::execOrThrow(admin, QStringLiteral("CREATE DATABASE bench"));
        } catch (...) {
            PQfinish(admin);
            throw;
        }
        PQfinish(admin);
    }
    env.conn = erpdb::connectOrThrow(cluster.conninfo(QStringLiteral("bench")));
    struct Finish {
        ~Finish() {
            PQfinish(env.conn);
            env.conn = nullptr;
        }
    } finish;
    fillDatabase(cluster.conninfo(QStringLiteral("bench")));

    db::Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(env.conn);
    env.database = &database;

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    database.dropHandle();
    env.database = nullptr;
    std::printf("\n");

    reporter.printRatio("Data layer, typed readers / plain libpq making the same types (target 1.3x)",
                        "BM_ReadDataLayerTyped", "BM_ReadPlainLibpqQtDates");
    reporter.printRatio("Data layer, typed readers / plain libpq keeping dates as text",
                        "BM_ReadDataLayerTyped", "BM_ReadPlainLibpq");
    reporter.printRatio("Data layer, QVariant values / plain libpq", "BM_ReadDataLayer", "BM_ReadPlainLibpq");
    reporter.printRatio("Data layer / plain libpq making QDate and QDateTime too", "BM_ReadDataLayer",
                        "BM_ReadPlainLibpqQtDates");
    if (env.rssBeforeKb >= 0)
        std::printf(
            "Peak resident memory around the data layer's reads: %ld KiB before, %ld KiB after (%+ld KiB)\n",
            env.rssBeforeKb, env.rssAfterKb, env.rssAfterKb - env.rssBeforeKb);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // As the host does: the time zone is read once, not looked up again for every local date-time made.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        return run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_db_read: %s\n", e.what());
        return 1;
    }
}
