#pragma once
#include "core/archive/archivedatabase.h"
#include "core/archive/archivelocation.h"

#include <memory>

namespace fdx {

class PasswordVault;
class TSettings;

// Settings of the weld archive: where it is (empty: Archiwum.sqlite in the working folder; a
// file; postgresql://user@host:port/dbname), and whether a download is archived at once
// (default 1).
inline constexpr const char* kArchiveDatabaseKey = "ArchiveDatabase";
inline constexpr const char* kArchiveDownloadsKey = "ArchiveDownloads";
// The keyring entry of the archive server's password.
inline constexpr const char* kArchivePasswordEntry = "ArchivePassword";
// Where the password goes when no keyring answers.
inline constexpr const char* kArchivePasswordElsewhere =
    "Keep it in libpq's password file ~/.pgpass (a line host:port:database:user:password, the file "
    "readable by you only).";

ArchiveLocation archiveLocation(const TSettings& settings);
bool archiveDownloads(const TSettings& settings);

// Opens the archive; a server's password comes from the vault (nothing there: libpq's
// ~/.pgpass). Throws ArchiveError.
std::unique_ptr<ArchiveDatabase> openArchive(const ArchiveLocation& location, PasswordVault* vault);

} // namespace fdx
