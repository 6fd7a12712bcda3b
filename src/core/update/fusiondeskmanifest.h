#pragma once
#include "core/app/screentext.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace fdx {

// The published update as "Fusiondesk.xml" describes it; every text as the file has it.
struct FusiondeskManifest {
    QString currentVersion;
    QString application;    // the archive's file name
    QString applicationUrl; // where to download it from
    QString applicationSize;
    QString description;
    // Hex SHA-256 digest of the archive's bytes and Base64 Ed25519 signature of the release's
    // statement (version, archive name, size, digest); empty when absent (such a manifest is refused).
    QString sha256;
    QString signature;
};

// A manifest that cannot be read or is refused. what() is the English text the event log and the
// command line write; text() the one a window shows in its language.
class ManifestError : public std::runtime_error {
  public:
    explicit ManifestError(const LocalText& text) : std::runtime_error(text.en.toStdString()), text_(text) {}
    QString text(int language) const { return text_[language]; }

  private:
    LocalText text_;
};

// Reads the manifest document. Elements are found by name wherever they stand among their
// siblings (the first of a name counts); unknown elements are ignored.
FusiondeskManifest ParseFusiondeskManifest(const QByteArray& xml);

// The manifest document a release publishes: XML declaration, lines ending in a carriage return,
// indented with blanks and tabs; Sha256 and Signature after Description.
QByteArray writeFusiondeskManifest(const FusiondeskManifest& manifest);

} // namespace fdx
