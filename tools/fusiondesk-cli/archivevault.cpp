/*
 * Builds the archive password vault: with keyring support, a keychain vault under the archive
 * password entry that falls back to a vault keeping nothing; otherwise that fallback alone.
 */
#include "archivevault.h"

#include "core/archive/archivesettings.h"

#ifdef FDX_CLI_KEYRING
#include "app/keychainvault.h"
#endif

namespace fdx::cli {

std::unique_ptr<PasswordVault> archivePasswordVault() {
    auto nowhere = std::make_unique<NoStoredPassword>(QString::fromLatin1(kArchivePasswordElsewhere));
#ifdef FDX_CLI_KEYRING
    return std::make_unique<KeychainPasswordVault>(QString::fromLatin1(kArchivePasswordEntry),
                                                   std::move(nowhere));
#else
    return nowhere;
#endif
}

} // namespace fdx::cli
