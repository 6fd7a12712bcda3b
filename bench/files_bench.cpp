// Opening a 3999-weld report file with sample series: reading it into records, held against
// three times what the file's bytes cost alone (reading the file and deciphering each row),
// measured in the same run. Also the save of the same table.
#include "benchwelds.h"
#include "core/files/datformat.h"
#include "core/files/datreader.h"
#include "core/files/datwriter.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace fdx;
using namespace fdx::bench;

namespace {
constexpr int kRuns = 5;

// The floor: the file read whole, each row's length taken and the row deciphered.
std::size_t readAndDecipher(const QString& path, const LinkKey& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    QByteArray bytes = file.readAll();
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    std::size_t at = kDatSignatureLength;
    const std::size_t identification = (std::size_t{data[at]} << 8) | data[at + 1];
    at += 2 + identification + 2;
    std::size_t rows = 0;
    while (at + 2 <= size) {
        const std::size_t length = (std::size_t{data[at]} << 8) | data[at + 1];
        at += 2;
        if (at + length > size) break;
        dat::applyRowCipher(std::span(data + at, length), key);
        at += length + 2;
        ++rows;
    }
    return rows;
}
} // namespace

int main() {
    std::vector<std::string> rows;
    for (int n = 1; n <= kWelds; ++n)
        rows.push_back(weldRow(n));
    MemoryCellGrid grid(kDatFieldCountWithSamples, kWelds + 1);
    TGridManager table(&grid);
    FilterLists filters;
    fillTable(table, filters, rows);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("welds.dat"));
    const LinkKey key;
    const DatWriter writer{DatSignature(), key};
    auto start = std::chrono::steady_clock::now();
    writer.write(path, table, "ZDX-400 GPS KX24-0417");
    const double saveMs = millisecondsSince(start);

    const DatReader reader{DatSignature(), key};
    double floorMs = 1e9;
    double openMs = 1e9;
    std::size_t deciphered = 0;
    int opened = 0;
    // Best of a few runs of each, taken in turns so both see the same cache state.
    for (int run = 0; run < kRuns; ++run) {
        start = std::chrono::steady_clock::now();
        deciphered = readAndDecipher(path, key);
        floorMs = std::min(floorMs, millisecondsSince(start));
        TGridManager manager;
        start = std::chrono::steady_clock::now();
        const DatReadResult result = reader.read(path, manager);
        openMs = std::min(openMs, millisecondsSince(start));
        opened = result.outcome == DatReadOutcome::Done ? manager.RecordCount() : -1;
    }
    std::printf("save %d welds with samples: %.2f ms (%lld bytes)\n", kWelds, saveMs,
                static_cast<long long>(QFile(path).size()));
    std::printf("read the file and decipher its %zu rows: %.2f ms\n", deciphered, floorMs);
    std::printf("open into %d records: %.2f ms = %.2f x; target <= 3 x: %s\n", opened, openMs,
                openMs / floorMs, opened == kWelds && openMs <= 3.0 * floorMs ? "met" : "MISSED");
    return 0;
}
