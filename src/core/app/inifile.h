#pragma once
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fdx {

// Bytes that are not an INI text: binary data, or no "[section]" or "key=value" line.
class IniUnreadable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An INI file kept as its lines, so that rewriting one section leaves everything else in the
// file (other sections, comments, keys the program does not know) as it was.
// Section names and keys compare without case. A key that occurs again in its section is the
// same key: reading takes its first occurrence, as the Windows profile reader does, and
// writing drops the later ones.
class IniFile {
  public:
    using Entries = std::vector<std::pair<QString, QString>>;

    // The text is UTF-8 when the whole file is valid UTF-8, else Windows-1250 (as a Windows
    // program writes it). Throws IniUnreadable with the reason and the line it was found on.
    static IniFile parse(const QByteArray& bytes);

    bool hasSection(const QString& section) const;
    // The keys of the section in file order, with their values; surrounding blanks trimmed.
    Entries entries(const QString& section) const;
    // Writes every entry into the section: a key already there keeps its line (rewritten only
    // when the value differs), a new key goes after the section's last key, a missing
    // section is added at the end. Keys are never removed.
    void write(const QString& section, const Entries& values);

    // The file's bytes: its own line ends, byte-order mark and character set are kept (a
    // Windows-1250 file is written in UTF-8 only once it holds a character Windows-1250 lacks).
    QByteArray text() const;

  private:
    std::vector<QString> lines_;
    QByteArray lineEnd_ = "\n";
    bool byteOrderMark_ = false;
    bool cp1250_ = false;
};

} // namespace fdx
