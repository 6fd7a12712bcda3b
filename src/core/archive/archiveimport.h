#pragma once
#include "core/archive/archivedweld.h"

#include <QString>
#include <functional>
#include <vector>

namespace fdx {

class ArchiveDatabase;
class TGridManager;

// Where welds to archive come from.
struct ImportSource {
    enum class Kind { Download, File };
    Kind kind = Kind::Download;
    // The file's name (for a download: empty).
    QString name{};
    // False for a download that ended early: only the welds that arrived are archived.
    bool complete = true;
    // The computer user who imported.
    QString user{};
};

struct ImportCounts {
    int added = 0;
    // Already kept (byte for byte, or the same weld in the other file layout).
    int kept = 0;
    // Kept beside a different record under the same identity; both are marked.
    int conflicts = 0;
    // Kept welds whose sample series arrived now and were added to them.
    int samplesAdded = 0;
    bool cancelled = false;
    int total() const { return added + kept + conflicts; }
};

// Called after every weld with the number done and the total; false cancels the import (nothing
// of it is kept).
using ImportProgress = std::function<bool(int done, int total)>;

// Archives every record of the manager (DAT or XLS layout) as welds of the welder, in one
// transaction: an import that fails or is cancelled leaves the archive as it was. Throws
// ArchiveError.
ImportCounts importWelds(ArchiveDatabase& database, const QString& welderType, const QString& welderSerial,
                         const TGridManager& manager, const ImportSource& source,
                         const ImportProgress& progress = {});

// The records of the manager that the archive does not hold for the welder (by identity).
std::vector<int> recordsNotInArchive(ArchiveDatabase& database, const QString& welderSerial,
                                     const TGridManager& manager);

// The computer user's login name, as revisions and imports record it.
QString computerUser();

} // namespace fdx
