#pragma once
#include <QString>
#include <functional>
#include <string>

namespace fdx {

// How a download or recovery ended; the window picks its box from it and starts its timers
// again whatever it is.
enum class DownloadOutcome {
    Done,
    Cancelled,         // Cancel in the progress window: what arrived stays
    NoAnswer,          // TZF got no reply line
    BadCount,          // TZF answered something other than 0..3999
    EmptyMemory,       // TZF answered 0
    AttemptsExhausted, // four requests for one weld or slot went unanswered
    PortLost,          // the serial port failed (ECommError): the window starts the search
    Failed,            // any other error, already written to the event log
};

struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::Done;
    // The weld count the welder announced (table download, also when a port error or another
    // failure ended it after the count; 0 before) or the slots asked for (recovery).
    int count = 0;
    // The weld or slot that went unanswered (AttemptsExhausted).
    int number = 0;
    // The TZF reply (BadCount) or the error's text (PortLost, Failed).
    std::string detail;
};

// What the progress window's text panel says.
enum class ProgressStage {
    LoadingWelds,   // "Pobieranie danych..." / "Loading welding data......"
    LoadingSamples, // the same text, while the sample series come
    SkippingFaulty, // "Pomijanie błędnych danych..." / "Skipping faulty records..."
    Retrieving,     // "Odzyskiwanie danych..." / "Retrieving deleted data..."
};

struct Progress {
    ProgressStage stage = ProgressStage::LoadingWelds;
    int number = 0; // weld or slot number; 0 before the first
    int count = 0;  // the welds announced; 0 where the text shows no count
};

// The progress panel's text; a skipped weld of the table download adds its number and the
// count ("Skipping faulty records...17/250").
QString progressText(const Progress& progress, int language);

// What a long welder job asks of its window, and what it tells it: the window decides what to
// show. Every member may be left empty.
struct DownloadCallbacks {
    // Once per weld or slot: let the windows repaint and Cancel work. The job runs as a welder
    // job, so the window's own readers of the line are still meanwhile.
    std::function<void()> pumpEvents;
    // The progress window's Cancel, asked right after pumpEvents.
    std::function<bool()> cancelRequested;
    // The job began talking to the welder ("Pobieranie danych..." or "Odzyskiwanie danych...").
    std::function<void(const Progress&)> started;
    // The job moved on to another weld, or to another stage.
    std::function<void(const Progress&)> progressText;
    // The progress count (the table download stops counting at 1999).
    std::function<void(int position)> progressPosition;
    // The records were cleared and the table titled for this many welds (or slots): the window
    // makes its table ready and shows the progress.
    std::function<void(int count)> tablePrepared;
    // A weld row went into this grid row.
    std::function<void(int gridRow)> rowAdded;
    // Every record is in (Done or Cancelled): the window draws the table from them.
    std::function<void()> recordsComplete;
    // The recovery read the welder's serial number.
    std::function<void(const std::string&)> serialNumber;
};

} // namespace fdx
