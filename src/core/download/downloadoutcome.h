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
    // The weld count the welder announced (table download) or the slots asked for (recovery).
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

// What a long welder job asks of its window. Every member may be left empty.
struct DownloadCallbacks {
    // Once per weld or slot: let the windows repaint and Cancel work. The window keeps its
    // unsolicited-line receiver stopped meanwhile, as it would take the welder's answers.
    std::function<void()> pumpEvents;
    // The progress window's Cancel tag, asked right after pumpEvents.
    std::function<bool()> cancelRequested;
    // Stop the status monitor timer (before each frame, as it is started by other commands).
    std::function<void()> stopStatusMonitor;
    // Show the progress window with this text and let it paint.
    std::function<void(const Progress&)> showProgress;
    // The progress window's text changes.
    std::function<void(const Progress&)> progressText;
    // The progress bar's position (the table download caps it at 1999).
    std::function<void(int position)> progressPosition;
    // The window's own steps of the table preparation, after the records were cleared: column
    // widths to 0, table filters cleared, grid shown with its 3-D look, text area and its tool
    // bar and the weld details hidden, the measurements tab shown, the progress bar's maximum
    // (count, when below 2000) and the progress bar shown.
    std::function<void(int count)> prepareTable;
    // A weld row went into this grid row (the window widens its stored column widths).
    std::function<void(int gridRow)> rowAdded;
    // The window's end steps (column widths, weld details shown, Save enabled, progress window
    // closed, progress bar hidden, language applied). Run on Done and Cancelled only.
    std::function<void()> finished;
    // Status bar panel 1 shows this welder text (the recovery's serial number).
    std::function<void(const std::string&)> welderText;
};

} // namespace fdx
