#pragma once
#include <QString>

class QWidget;

namespace fdx {

class TSettings;

// The developer's release for the update service, made from the file-open command: the chosen
// file is the Ed25519 private key (PEM) that signs it. The archive of the program folder's
// programs and "Fusiondesk.xml" go into "UploadThisToServer" beside the key; a box says how it
// ended.
void MakeZipBundleAndManifestFromKey(const QString& keyFile, const QString& programFolder,
                                     const TSettings& settings, QWidget* parent);

} // namespace fdx
