#pragma once
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace fdx {

// The program's settings: named text values, read from the INI file once at start-up and
// written back whole on demand. Keys keep their insertion order and compare without case.
class TSettings {
  public:
    explicit TSettings(QString iniPath);

    void SetValue(const QString& key, const QString& value);
    bool KeyExists(const QString& key) const;
    // Throws std::out_of_range for a key that is not in the store (callers ask KeyExists first).
    QString GetValue(const QString& key) const;
    // The value, or fallback when the key is missing.
    QString valueOr(const QString& key, const QString& fallback) const;

    // Reads the file; false (nothing loaded) when it or its "Settings" section is missing, or
    // when reading fails (then "OdczytajKonfiguracje fail: ..." goes to the event log).
    // Of keys that differ only in letter case the first in the file counts.
    bool OdczytajKonfiguracje();
    // Why the file found by the last load is not a settings file (binary data, not UTF-8, no
    // INI line); empty when it was readable or missing. The program then starts without its
    // settings, and the next save keeps that file as backupPath() instead of losing it.
    const QString& unreadableReason() const { return unreadableReason_; }
    // Why the last load loaded nothing, in English: "it does not exist", "it holds no [Settings]
    // section", the system's reason it cannot be read, or the unreadable reason ("binary data on
    // line 3 (byte 0x00)"); empty after a load that succeeded.
    const QString& loadFailure() const { return loadFailure_; }
    QString backupPath() const { return iniPath_ + QStringLiteral(".bak"); }
    // Writes every entry into section "Settings", and only there: other sections, comments and
    // keys unknown to the store stay as they are. A file that is not a settings file is first
    // copied to backupPath(). The file is replaced atomically, so a failed save leaves the old
    // one intact.
    void ZapiszKonfiguracje() const;
    void CopyTo(TSettings& dest) const;

    const QString& iniPath() const { return iniPath_; }
    const std::vector<std::pair<QString, QString>>& entries() const { return entries_; }

    // The documents folder plus "FusiondeskX/", ending in "/".
    static QString GetWorkingDirectory();
    static QString defaultIniPath();

    // Multi-line values: every kept (trimmed, non-blank) line followed by "<br/>".
    static QString joinLines(const QStringList& lines);
    static QStringList splitLines(const QString& joined);

    // WeldnetPassword: the password's Windows-1250 bytes in a zero-filled 100-byte buffer,
    // RC4 under the settings key, Base64 (136 characters). Empty stays empty.
    QString encodePassword(const QString& password) const;
    QString decodePassword(const QString& stored) const;

    static constexpr int kPasswordBufferSize = 100;
    static constexpr const char* kDefaultSettingsKey = "FdX-Settings#2.4!";

  private:
    std::string settingsKey() const;
    int indexOf(const QString& key) const;

    QString iniPath_;
    std::vector<std::pair<QString, QString>> entries_;
    QString unreadableReason_;
    QString loadFailure_;
};

} // namespace fdx
