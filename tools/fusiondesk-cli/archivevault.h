#pragma once
#include "core/app/passwordvault.h"

#include <memory>

namespace fdx::cli {

// Where the archive server's password is kept: the system keyring (entry ArchivePassword, as the
// window keeps it), never the settings file. Without a keyring nothing is kept and libpq's
// ~/.pgpass serves.
std::unique_ptr<PasswordVault> archivePasswordVault();

} // namespace fdx::cli
