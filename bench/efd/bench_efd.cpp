// The layout 017 run (or that of KORVA_BENCH_LEIAUTE: "015", "016") of January 2023 (or of the demo's year
// KORVA_BENCH_ANO, e.g. 2022 for "016") of the demo company (sizes
// in items a month: 250 thousand, or those of KORVA_BENCH_ITENS, comma-separated: one million is the long
// opt-in size), against COPY of the month's entry and exit item rows of the two document views to a file,
// measured in the same run on a private cluster. Each size runs in a process of its own: the run and the COPY
// one after the other, KORVA_BENCH_REPETICOES times (3 unless told), so that a machine shared with other work
// weighs on both sides alike; it prints each pair's ratio, their spread, its peak resident memory and the
// cluster's settings that both sides ran with. Block H (valued by the weighted average cost) is generated, and
// block K as the period asks. KORVA_BENCH_LOG=<file> logs every statement of the runs and of the COPYs with its
// duration into <file>; with KORVA_BENCH_PLANOS=1 that file also holds the plan, with its rows as estimated and
// as read, of every statement of both sides that takes 30 ms or more.

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "platform/db/Database.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"
#include "routines/ArquivoTexto.h"

#include <QDate>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The year of the demo and of the January run: 2023, or KORVA_BENCH_ANO.
int anoDoBench() {
    return qEnvironmentVariableIsEmpty("KORVA_BENCH_ANO") ? 2023
                                                          : qEnvironmentVariableIntValue("KORVA_BENCH_ANO");
}

// The two views have columns of their own: one COPY each, of January of the year (the %1 of each).
const char* const kCopias[] = {
    "COPY (SELECT * FROM korva_fis.v_nota_entrada_icms WHERE codigo_empresa IN (SELECT korva_fis.empresas_grupo(1))"
    " AND data_saida_entrada BETWEEN DATE '%1-01-01' AND DATE '%1-01-31') TO STDOUT",
    "COPY (SELECT * FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa IN (SELECT korva_fis.empresas_grupo(1))"
    " AND data_emissao BETWEEN DATE '%1-01-01' AND DATE '%1-01-31') TO STDOUT",
};

PGconn* conexao = nullptr;

// Files and cluster of this run, apart from any other run on the machine (several may run at once).
QString local(const QString& nome) {
    return QStringLiteral("/tmp/korva-bench-efd-%1-%2-%3").arg(getuid()).arg(getpid()).arg(nome);
}
// The seconds of each repetition, in order.
std::vector<double> segundosEfd;
std::vector<double> segundosCopia;

long picoKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

double agora() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The catalogue run: layout 017, or the one KORVA_BENCH_LEIAUTE names ("015", "016").
const efd::Leiaute& leiauteDoBench() {
    const QString codigo = qEnvironmentVariable("KORVA_BENCH_LEIAUTE");
    if (codigo == QLatin1String("015"))
        return efd::leiaute015();
    if (codigo == QLatin1String("016"))
        return efd::leiaute016();
    return efd::leiaute017();
}

void BM_Efd(benchmark::State& state) {
    db::Database& base = db::Database::byName(QStringLiteral("Data_Base"));
    QObject dono;
    for (auto _ : state) {
        const double inicio = agora();
        ArquivoTexto arquivo(local(QStringLiteral("efd.txt")));
        base.startTransaction();
        efd::ExecucaoEFD execucao(leiauteDoBench(), &dono, arquivo,
                                  {{QStringLiteral("codigo_empresa"), 1},
                                   {QStringLiteral("id_apuracao_icms"), 1},
                                   {QStringLiteral("data_inicial"), QDate(anoDoBench(), 1, 1)},
                                   {QStringLiteral("data_final"), QDate(anoDoBench(), 1, 31)},
                                   {QStringLiteral("codigo_finalidade"), 0},
                                   // Block H valued by the weighted average cost.
                                   {QStringLiteral("enviar_inventario"), QStringLiteral("S")},
                                   {QStringLiteral("data_base"), QDate(anoDoBench(), 1, 31)},
                                   {QStringLiteral("custo"), 1},
                                   {QStringLiteral("sequencial_tabela_preco"), 0},
                                   {QStringLiteral("codigo_conta_contabil"), QVariant(QMetaType(QMetaType::QString))},
                                   {QStringLiteral("situacao"), QStringLiteral("T")},
                                   {QStringLiteral("ultimo_processamento"), QStringLiteral("N")},
                                   {QStringLiteral("empresa"), QStringLiteral("1")}});
        execucao.executa();
        base.commit();
        arquivo.commit();
        segundosEfd.push_back(agora() - inicio);
        state.counters["linhas"] = execucao.linhasArquivo();
    }
}

void BM_CopiaItens(benchmark::State& state) {
    for (auto _ : state) {
        const double inicio = agora();
        QFile saida(local(QStringLiteral("copia.txt")));
        saida.open(QIODevice::WriteOnly);
        long linhas = 0;
        for (const char* copia : kCopias) {
            PGresult* r =
                PQexec(conexao, QString::fromLatin1(copia).arg(anoDoBench()).toLatin1().constData());
            if (PQresultStatus(r) != PGRES_COPY_OUT)
                state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
            char* buffer = nullptr;
            for (int n; (n = PQgetCopyData(conexao, &buffer, 0)) > 0; ++linhas) {
                saida.write(buffer, n);
                PQfreemem(buffer);
            }
            while (PGresult* fim = PQgetResult(conexao))
                PQclear(fim);
        }
        segundosCopia.push_back(agora() - inicio);
        state.counters["linhas"] = double(linhas);
    }
}

// The server settings that weigh on both sides' times, as "name value" pairs.
QString ajustesDoCluster() {
    PGresult* r = PQexec(conexao, "SELECT string_agg(name || ' ' || current_setting(name), ', ' ORDER BY name)"
                                  " FROM pg_settings WHERE name IN ('jit', 'shared_buffers', 'work_mem',"
                                  " 'max_parallel_workers_per_gather', 'fsync', 'server_version')");
    const QString texto = PQresultStatus(r) == PGRES_TUPLES_OK ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                               : QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    return texto;
}

// One size in this process: its own cluster, one run of the benchmarks (the benchmark library cannot run its
// registered benchmarks a second time in a process), and the peak memory of this size alone.
int executaTamanho(int itens) {
    erpdb::PgCluster cluster(local(QStringLiteral("pg")), erpdb::PgCluster::Purpose::Tests);
    struct Limpa {
        erpdb::PgCluster& c;
        ~Limpa() {
            try {
                c.wipe();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "bench_efd: %s\n", e.what());
            }
            QFile::remove(local(QStringLiteral("efd.txt")));
            QFile::remove(local(QStringLiteral("copia.txt")));
        }
    } limpa{cluster};
    cluster.createFresh();
    erpdb::createErpDatabase(cluster.conninfo(QStringLiteral("postgres")), QStringLiteral("bench"),
                             cluster.conninfo(QStringLiteral("bench")));
    conexao = erpdb::connectOrThrow(cluster.conninfo(QStringLiteral("bench")));
    db::Database base(QStringLiteral("Data_Base"));
    base.adoptHandle(conexao);
    erpdb::generateDemo(conexao, itens, anoDoBench());
    erpdb::execOrThrow(conexao, QStringLiteral("VACUUM ANALYZE"));
    // Statement durations on request, for finding where a run spends its time.
    const QString registro = qEnvironmentVariable("KORVA_BENCH_LOG");
    if (!registro.isEmpty()) {
        erpdb::execOrThrow(conexao, QStringLiteral("ALTER SYSTEM SET log_min_duration_statement = 0"));
        erpdb::execOrThrow(conexao, QStringLiteral("SELECT pg_reload_conf()"));
    }
    // Plans of the slow statements on request (into the same server log), for finding a misplanned one.
    if (!qEnvironmentVariableIsEmpty("KORVA_BENCH_PLANOS")) {
        erpdb::execOrThrow(conexao, QStringLiteral("LOAD 'auto_explain'"));
        erpdb::execOrThrow(conexao, QStringLiteral("SET auto_explain.log_min_duration = '30ms'"));
        erpdb::execOrThrow(conexao, QStringLiteral("SET auto_explain.log_analyze = on"));
        erpdb::execOrThrow(conexao, QStringLiteral("SET auto_explain.log_nested_statements = on"));
    }
    // Pairs in registration order (the order the library runs them in): run, COPY, run, COPY, ...
    const int repeticoes = std::max(1, qEnvironmentVariableIsEmpty("KORVA_BENCH_REPETICOES")
                                           ? 3
                                           : qEnvironmentVariableIntValue("KORVA_BENCH_REPETICOES"));
    for (int i = 1; i <= repeticoes; ++i) {
        benchmark::RegisterBenchmark(
            QStringLiteral("BM_Efd%1/%2/%3").arg(leiauteDoBench().codigo).arg(itens).arg(i).toStdString().c_str(),
            BM_Efd)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            QStringLiteral("BM_CopiaItens/%1/%2").arg(itens).arg(i).toStdString().c_str(), BM_CopiaItens)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    // Both sides run on this one cluster, so they share these settings.
    std::printf("cluster settings of the run and the COPY: %s\n", qPrintable(ajustesDoCluster()));
    std::vector<double> razoes;
    for (size_t i = 0; i < segundosEfd.size() && i < segundosCopia.size(); ++i) {
        razoes.push_back(segundosCopia[i] > 0 ? segundosEfd[i] / segundosCopia[i] : 0.0);
        std::printf("%d items a month of %d, pair %zu: layout %s run %.2f s, COPY %.2f s, ratio %.2fx\n", itens,
                    anoDoBench(), i + 1, qPrintable(leiauteDoBench().codigo), segundosEfd[i], segundosCopia[i],
                    razoes.back());
    }
    std::vector<double> ordenadas = razoes;
    std::sort(ordenadas.begin(), ordenadas.end());
    const auto [efdMin, efdMax] = std::minmax_element(segundosEfd.begin(), segundosEfd.end());
    const auto [copiaMin, copiaMax] = std::minmax_element(segundosCopia.begin(), segundosCopia.end());
    if (!ordenadas.empty())
            std::printf("%d items a month of %d: layout %s run %.2f-%.2f s, COPY %.2f-%.2f s, ratio %.2f-%.2fx, "
                    "median %.2fx of %zu pairs (target 1.5x); peak resident memory %ld KiB\n",
                    itens, anoDoBench(), qPrintable(leiauteDoBench().codigo), *efdMin, *efdMax, *copiaMin,
                    *copiaMax, ordenadas.front(), ordenadas.back(), ordenadas[ordenadas.size() / 2],
                    ordenadas.size(), picoKb());
    std::fflush(stdout);
    if (!registro.isEmpty()) {
        QFile::remove(registro);
        QFile::copy(cluster.base() + QStringLiteral("/server.log"), registro);
    }
    base.dropHandle();
    PQfinish(conexao);
    return 0;
}

// Every size (250 thousand, or those of KORVA_BENCH_ITENS: "250000,1000000" adds the long run of one million)
// in a process of its own.
int executa(const QString& programa, const QStringList& argumentos) {
    const QStringList tamanhos = qEnvironmentVariableIsEmpty("KORVA_BENCH_ITENS")
                                     ? QStringList{QStringLiteral("250000")}
                                     : qEnvironmentVariable("KORVA_BENCH_ITENS").split(QLatin1Char(','));
    if (tamanhos.size() == 1)
        return executaTamanho(tamanhos.first().toInt());
    int resultado = 0;
    for (const QString& t : tamanhos) {
        qputenv("KORVA_BENCH_ITENS", t.toLatin1());
        std::fflush(stdout);
        const int r = QProcess::execute(programa, argumentos);
        if (r != 0) {
            std::fprintf(stderr, "bench_efd: the run of %s items ended with %d\n", qPrintable(t), r);
            resultado = 1;
        }
    }
    return resultado;
}

} // namespace

int main(int argc, char** argv) {
    // The arguments as given, for the process of each size.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const QString programa = QString::fromLocal8Bit(argv[0]);
    benchmark::Initialize(&argc, argv);
    try {
        return executa(programa, argumentos);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_efd: %s\n", e.what());
        return 1;
    }
}
