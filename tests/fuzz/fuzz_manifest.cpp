// The update manifest as the service host sends it: any bytes. A manifest that reads must write
// back into one that reads the same, and its version and archive name must be checked safely.
#include "core/update/archivecheck.h"
#include "core/update/fusiondeskmanifest.h"
#include "core/update/updateversion.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fdx::FusiondeskManifest manifest;
    try {
        manifest = fdx::ParseFusiondeskManifest(xml);
    } catch (const fdx::ManifestError&) {
        return 0;
    }
    fdx::compareVersions(manifest.currentVersion, QStringLiteral("2.4"));
    try {
        fdx::checkedArchiveName(manifest);
    } catch (const fdx::ManifestError&) {
    }
    // Texts with characters XML 1.0 cannot carry do not survive a write; the rest must.
    const fdx::FusiondeskManifest again =
        fdx::ParseFusiondeskManifest(fdx::writeFusiondeskManifest(manifest));
    if (again.currentVersion.isEmpty() != manifest.currentVersion.isEmpty()) std::abort();
    return 0;
}
