#pragma once
#include "core/files/datsignature.h"
#include "core/files/welderidentification.h"
#include "core/link/linkkey.h"
#include "core/welds/gridmanager.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fdx {

enum class DatReadOutcome {
    Done,
    CannotOpen,    // the file cannot be read
    NotReportFile, // no signature, or not at the start
    Overwritten,   // the signature more than once: a welder wrote over an older file
    Corrupted,     // the identification block is damaged (its length out of range or beyond the
                   // file, or no CR LF after it); the records are untouched
    DataError,     // a row is damaged: the welds before it are in the records
};

struct DatReadResult {
    DatReadOutcome outcome = DatReadOutcome::Done;
    // The normalised identification line (Windows-1250).
    std::string identification;
    // The welder it names; empty when the line has no word ("ParseWelderIdentification: fail!").
    std::optional<WelderIdentification> welder;
    // What the Editor shows: the identification line, then each weld's row text.
    std::vector<std::string> editorLines;
    // DataError at the first row while every row is framed as the format wants (equal lengths,
    // each row followed by its plain CR LF): the rows were enciphered with another link key.
    bool otherLinkKey = false;
    // Done and DataError replaced the records (DAT layout, no filter).
    bool recordsReplaced() const {
        return outcome == DatReadOutcome::Done || outcome == DatReadOutcome::DataError;
    }
};

// The message box text of an outcome; empty for Done.
QString datReadMessage(DatReadOutcome outcome, int language);
// The same for a read: a file of another link key has the hint at the LinkKey setting after the
// data error text.
QString datReadMessage(const DatReadResult& result, int language);

// Reads a report file into the grid manager's records in the DAT layout. Damage found is
// written to the event log and told by the outcome.
class DatReader {
  public:
    DatReader(DatSignature signature, LinkKey key);

    DatReadResult read(const QString& fileName, TGridManager& manager) const;
    // The same for a file's bytes already in memory; fileName only names it in the event log.
    DatReadResult parse(std::string_view bytes, const QString& fileName, TGridManager& manager) const;

  private:
    // False when the rows end in damage (already logged); then otherLinkKey is set when the
    // damage is that of another link key.
    bool readRows(std::string_view rows, const std::string& file, TGridManager& manager,
                  DatReadResult& result) const;

    DatSignature signature_;
    LinkKey key_;
};

} // namespace fdx
