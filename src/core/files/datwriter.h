#pragma once
#include "core/files/datsignature.h"
#include "core/files/filewriteerror.h"
#include "core/link/linkkey.h"
#include "core/welds/gridmanager.h"

#include <QString>
#include <string>
#include <string_view>

namespace fdx {

// Saves the welds the table shows (only those passing the filter while one is in force) as a
// report file. The file is written beside the target and takes its place only when complete.
class DatWriter {
  public:
    DatWriter(DatSignature signature, LinkKey key);

    // The records must be in the DAT layout; identification is the welder panel's text in
    // Windows-1250. Returns the number of welds written; throws FileWriteError (a weld that
    // cannot be written is also logged as "Zapiszjako1Click exc: ...").
    int write(const QString& fileName, const TGridManager& manager, std::string_view identification) const;

    // The whole file's bytes.
    std::string fileBytes(const TGridManager& manager, std::string_view identification) const;

  private:
    void appendRow(std::string& out, const TGridManager& manager, int dataRow, int lastPosition) const;

    DatSignature signature_;
    LinkKey key_;
};

} // namespace fdx
