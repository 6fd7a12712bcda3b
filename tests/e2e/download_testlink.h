#pragma once
// What the download tests share: the program's link opened on a welder-sim, a second simulator
// with the same welds to read what the welder holds, the event log in a scratch folder, and
// callbacks that record what a window would have been told.
#include "core/app/eventlog.h"
#include "core/download/downloadoutcome.h"
#include "core/link/commport.h"
#include "core/link/linkchannel.h"
#include "core/link/zwrotnicadanych.h"
#include "core/welds/samples.h"
#include "welder_sim_harness.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace fdx::e2e {

// The link of the program opened at 115200 baud on a fresh simulator.
struct SimLink {
    explicit SimLink(std::vector<std::string> options) : sim(withRate(std::move(options))) {
        port.SetCommPort(sim.devicePath());
        port.SetBaudRate(115200);
        port.OpenCommPort();
    }
    static std::vector<std::string> withRate(std::vector<std::string> options) {
        options.insert(options.end(), {"--baud", "115200"});
        return options;
    }

    WelderSimProcess sim;
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica{port};
    LinkChannel channel{zwrotnica, LinkKey()};
};

// A welder with another link key: it cannot read our frames and never answers them.
inline std::vector<std::string> silentWelder() {
    return {"--link-key", "Other-Makers-Key!"};
}

// What the welder holds, read straight off the line of a twin simulator (same seed, no faults).
class WelderMemory {
  public:
    explicit WelderMemory(const std::vector<std::string>& options)
        : sim_(SimLink::withRate(options)), port_(sim_.devicePath(), 115200) {}

    // The TZ3 (or TZ6) line of weld n without CR LF.
    std::string row(int n, std::string_view command = "3") {
        port_.sendCommand(numberedBody(command, n));
        return port_.readLine().value_or("<no answer>");
    }
    std::array<std::string, 4> series(int n) {
        port_.sendCommand(numberedBody("V1", n));
        const std::string block = port_.readBytes(kSampleBlockSize);
        return decodeSampleSeries(
            std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
    }
    // A report the welder prints (C1 or C2), as its lines.
    std::vector<std::string> report(std::string_view command) {
        port_.sendCommand(commandBody(command));
        std::vector<std::string> lines;
        while (const auto line = port_.readLine(500ms))
            lines.push_back(*line);
        return lines;
    }

  private:
    WelderSimProcess sim_;
    SimPort port_;
};

// The weld row a record came from: its fields put back together in row order (position 0, the
// GPS column, and 22, the weld evaluation, are not in the row).
template <typename Record> std::string rowOf(const Record& record) {
    std::string row;
    for (std::size_t position = 1; position <= 37; ++position)
        if (position != 22) row += record.at(position);
    return row;
}

// The event log in a scratch folder for the life of the object.
class ScratchEventLog {
  public:
    ScratchEventLog() { EventLog::setFolder(dir_.path()); }
    ~ScratchEventLog() { EventLog::setFolder({}); }
    ScratchEventLog(const ScratchEventLog&) = delete;
    ScratchEventLog& operator=(const ScratchEventLog&) = delete;

    std::string text() const {
        QFile file(EventLog::path());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

// Everything a window would have been told, in order.
struct WindowRecord {
    std::vector<Progress> shown;
    std::vector<Progress> texts;
    std::vector<int> positions;
    std::vector<int> prepared;
    std::vector<int> rowsAdded;
    std::vector<std::string> welderTexts;
    int pumps = 0;
    int finished = 0;
    // Cancel is pressed just before this pump (0: never).
    int cancelAtPump = 0;

    DownloadCallbacks callbacks() {
        DownloadCallbacks c;
        c.pumpEvents = [this] { ++pumps; };
        c.cancelRequested = [this] { return cancelAtPump > 0 && pumps >= cancelAtPump; };
        c.started = [this](const Progress& p) { shown.push_back(p); };
        c.progressText = [this](const Progress& p) { texts.push_back(p); };
        c.progressPosition = [this](int position) { positions.push_back(position); };
        c.tablePrepared = [this](int count) { prepared.push_back(count); };
        c.rowAdded = [this](int row) { rowsAdded.push_back(row); };
        c.recordsComplete = [this] { ++finished; };
        c.serialNumber = [this](const std::string& text) { welderTexts.push_back(text); };
        return c;
    }
};

} // namespace fdx::e2e
