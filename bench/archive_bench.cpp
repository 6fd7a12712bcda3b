// The weld archive's speed and size, on SQLite and (when the test command's private server is
// running: tests/postgres/postgres-cluster, FDX_TEST_PG_URL) on PostgreSQL:
//   - importing 3999 welds with their sample series into an archive (target 1 s);
//   - the archive's size per weld with samples;
//   - a query by date range and operator over N archived welds (target 100 ms; N = 1 000 000
//     unless given as the first argument);
//   - a statistics pass over the N welds by operator, by day and by welder (target 1 s each).
// The N welds come from many welders over ten years, as a company's archive would hold them; the
// bulk is imported without samples to keep the run short (the import of 3999 with samples is
// timed on its own). --keep PATH keeps the SQLite archive (for looking at it in the window).
#include "core/archive/archiveimport.h"
#include "core/archive/archivequery.h"
#include "core/welds/gridmanager.h"
#include "support/archivewelds.h"
#include "support/scratcharchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

using namespace fdx;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kWeldsPerWelder = 3999;

double secondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of a few runs: what the archive can do, not what a busy machine let it.
double bestOf(int runs, const std::function<void()>& work) {
    double best = 1e9;
    for (int k = 0; k < runs; ++k)
        best = std::min(best, secondsOf(work));
    return best;
}

ImportSource source(const QString& name) {
    return {
        .kind = ImportSource::Kind::File, .name = name, .complete = true, .user = QStringLiteral("bench")};
}

qint64 archiveBytes(test::ScratchArchive& scratch, ArchiveDatabase& db) {
    if (!scratch.location().isPostgres())
        return QFileInfo(scratch.location().path).size() + QFileInfo(scratch.location().path + "-wal").size();
    QSqlQuery size = db.exec(QStringLiteral("SELECT pg_database_size(current_database())"));
    return size.next() ? size.value(0).toLongLong() : 0;
}

void run(test::ArchiveEngine engine, int total, const QString& keep) {
    test::ScratchArchive scratch(engine);
    const std::string name = test::engineName(engine);
    if (!scratch.available()) {
        std::printf("%s: skipped (%s)\n", name.c_str(), scratch.why().c_str());
        return;
    }
    auto db = scratch.open();
    const qint64 emptyBytes = archiveBytes(scratch, *db);

    TGridManager withSamples;
    test::fillDatTable(withSamples, test::archiveTestWelds(kWeldsPerWelder, QDate(2015, 1, 1)), true);
    const double import = secondsOf([&] {
        importWelds(*db, QStringLiteral("QV3000MAX"), QStringLiteral("S0000"), withSamples,
                    source("bench.dat"));
    });
    const qint64 sampleBytes = archiveBytes(scratch, *db) - emptyBytes;
    std::printf("%s: import of %d welds with samples: %.3f s (target 1 s, %.2f x)\n", name.c_str(),
                kWeldsPerWelder, import, import / 1.0);
    std::printf("%s: size per weld with samples: %.0f bytes (%lld bytes for %d welds)\n", name.c_str(),
                static_cast<double>(sampleBytes) / kWeldsPerWelder, static_cast<long long>(sampleBytes),
                kWeldsPerWelder);
    // Importing the same file again finds every weld kept.
    const double again = secondsOf([&] {
        importWelds(*db, QStringLiteral("QV3000MAX"), QStringLiteral("S0000"), withSamples,
                    source("again.dat"));
    });
    std::printf("%s: the same import again (every weld already kept): %.3f s\n", name.c_str(), again);

    // The bulk: welders one after another, each starting nine days after the one before.
    int archived = kWeldsPerWelder;
    const auto fillStart = Clock::now();
    for (int welder = 1; archived < total; ++welder) {
        const int count = std::min(kWeldsPerWelder, total - archived);
        TGridManager table;
        test::fillDatTable(table, test::archiveTestWelds(count, QDate(2015, 1, 1).addDays(welder * 9)),
                           false);
        importWelds(*db, QStringLiteral("QV3000MAX"),
                    QStringLiteral("S%1").arg(welder, 4, 10, QLatin1Char('0')), table,
                    source(QStringLiteral("w%1.dat").arg(welder)));
        archived += count;
        if (welder % 25 == 0) {
            std::fprintf(stderr, "\r%s: %d welds archived", name.c_str(), archived);
            std::fflush(stderr);
        }
    }
    std::fprintf(stderr, "\n");
    std::printf("%s: archive filled to %d welds in %.1f s\n", name.c_str(), archived,
                std::chrono::duration<double>(Clock::now() - fillStart).count());
    if (!scratch.location().isPostgres())
        db->exec(QStringLiteral("ANALYZE"));
    else
        db->exec(QStringLiteral("ANALYZE welds"));

    ArchiveFilter month;
    month.from = QDate(2020, 3, 1);
    month.to = QDate(2020, 3, 31);
    month.operatorName = QStringLiteral("ANNA NOWAK");
    std::size_t found = 0;
    const double query = bestOf(5, [&] { found = queryWelds(*db, month).size(); });
    std::printf(
        "%s: query of a month and an operator over %d welds: %.1f ms for %zu welds (target 100 ms, %.2f x)\n",
        name.c_str(), archived, query * 1000, found, query / 0.1);
    for (const StatsDimension by : {StatsDimension::Operator, StatsDimension::Day, StatsDimension::Welder}) {
        std::size_t keys = 0;
        const double stats = bestOf(3, [&] { keys = weldStatistics(*db, by, {}).size(); });
        std::printf("%s: statistics by %s over %d welds: %.3f s for %zu keys (target 1 s, %.2f x)\n",
                    name.c_str(), statsDimensionName(by).toUtf8().constData(), archived, stats, keys,
                    stats / 1.0);
    }
    std::printf("%s: archive size: %.1f MB for %d welds\n", name.c_str(),
                static_cast<double>(archiveBytes(scratch, *db)) / 1e6, archived);
    if (!keep.isEmpty() && !scratch.location().isPostgres()) {
        db.reset();
        QFile::remove(keep);
        QFile::copy(scratch.location().path, keep);
        std::printf("%s: kept as %s\n", name.c_str(), keep.toUtf8().constData());
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int total = 1000000;
    QString keep;
    const QStringList args = app.arguments().mid(1);
    for (int k = 0; k < args.size(); ++k) {
        if (args[k] == QLatin1String("--keep") && k + 1 < args.size())
            keep = args[++k];
        else if (args[k] == QLatin1String("--sqlite-only"))
            qunsetenv("FDX_TEST_PG_URL");
        else
            total = std::max(kWeldsPerWelder, args[k].toInt());
    }
    run(test::ArchiveEngine::Sqlite, total, keep);
    run(test::ArchiveEngine::Postgres, total, keep);
    return 0;
}
