#include "core/app/settings.h"

#include "core/app/eventlog.h"
#include "core/common/base64.h"
#include "core/common/cp1250.h"
#include "core/common/rc4.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <array>
#include <stdexcept>

namespace fdx {
namespace {
const QString kSection = QStringLiteral("Settings");
const QString kBreak = QStringLiteral("<br/>");

struct IniRead {
    bool sectionFound = false;
    std::vector<std::pair<QString, QString>> entries;
};

// Reads section [Settings]; other sections are ignored. Throws on a read error.
IniRead readIni(const QString& path) {
    IniRead result;
    QFile file(path);
    if (!file.exists()) return result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(file.errorString().toStdString());
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(kSection, Qt::CaseInsensitive) == 0;
            result.sectionFound = result.sectionFound || inSection;
            continue;
        }
        if (!inSection) continue;
        const auto eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        result.entries.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (file.error() != QFileDevice::NoError) throw std::runtime_error(file.errorString().toStdString());
    return result;
}
} // namespace

TSettings::TSettings(QString iniPath) : iniPath_(std::move(iniPath)) {}

int TSettings::indexOf(const QString& key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void TSettings::SetValue(const QString& key, const QString& value) {
    const int i = indexOf(key);
    if (i >= 0)
        entries_[static_cast<std::size_t>(i)].second = value;
    else
        entries_.emplace_back(key, value);
}

bool TSettings::KeyExists(const QString& key) const { return indexOf(key) >= 0; }

QString TSettings::GetValue(const QString& key) const {
    const int i = indexOf(key);
    if (i < 0) throw std::out_of_range("Settings key not found: " + key.toStdString());
    return entries_[static_cast<std::size_t>(i)].second;
}

QString TSettings::valueOr(const QString& key, const QString& fallback) const {
    const int i = indexOf(key);
    return i < 0 ? fallback : entries_[static_cast<std::size_t>(i)].second;
}

bool TSettings::OdczytajKonfiguracje() {
    try {
        IniRead read = readIni(iniPath_);
        if (!read.sectionFound) return false;
        for (auto& [key, value] : read.entries) SetValue(key, value);
        return true;
    } catch (const std::exception& e) {
        EventLog::line(std::string("OdczytajKonfiguracje fail: ") + e.what());
        return false;
    }
}

void TSettings::ZapiszKonfiguracje() const {
    const QString folder = QFileInfo(iniPath_).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkdir(folder))
        throw std::runtime_error("Cannot create " + QDir::toNativeSeparators(folder + "/").toStdString());
    EventLog::line(QFileInfo(iniPath_).absoluteFilePath());

    // Keys are never removed from the file: keys there that the store lacks keep their place.
    std::vector<std::pair<QString, QString>> merged;
    try {
        merged = readIni(iniPath_).entries;
    } catch (const std::exception&) {
        merged.clear();
    }
    for (const auto& [key, value] : entries_) {
        auto it = std::find_if(merged.begin(), merged.end(), [&wanted = key](const auto& e) {
            return e.first.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (it != merged.end())
            it->second = value;
        else
            merged.emplace_back(key, value);
    }

    QSaveFile file(iniPath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("Nie udało się zapisać konfiguracji: " + file.errorString().toStdString());
    QByteArray text = "[" + kSection.toUtf8() + "]\n";
    for (const auto& [key, value] : merged) text += key.toUtf8() + "=" + value.toUtf8() + "\n";
    if (file.write(text) != text.size() || !file.commit())
        throw std::runtime_error("Nie udało się zapisać konfiguracji: " + file.errorString().toStdString());
}

void TSettings::CopyTo(TSettings& dest) const {
    for (const auto& [key, value] : entries_) dest.SetValue(key, value);
    dest.iniPath_ = iniPath_;
}

QString TSettings::GetWorkingDirectory() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) throw std::runtime_error("GetWorkingDirectory fail!");
    return QDir(docs).filePath(QStringLiteral("FusiondeskX")) + u'/';
}

QString TSettings::defaultIniPath() { return GetWorkingDirectory() + QStringLiteral("FusiondeskX.INI"); }

QString TSettings::joinLines(const QStringList& lines) {
    QString joined;
    for (const QString& line : lines) {
        const QString kept = line.trimmed();
        if (!kept.isEmpty()) joined += kept + kBreak;
    }
    return joined;
}

QStringList TSettings::splitLines(const QString& joined) {
    QStringList parts = joined.split(kBreak);
    parts.removeLast(); // text after the last marker is not a line
    return parts;
}

std::string TSettings::settingsKey() const {
    return valueOr(QStringLiteral("SettingsKey"), QString::fromLatin1(kDefaultSettingsKey)).toStdString();
}

QString TSettings::encodePassword(const QString& password) const {
    if (password.isEmpty()) return {};
    const std::string bytes = toCp1250(password);
    if (bytes.size() > kPasswordBufferSize)
        throw std::invalid_argument("The password is longer than 100 characters.");
    std::array<std::uint8_t, kPasswordBufferSize> buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    Rc4(settingsKey()).apply(buffer);
    return QString::fromLatin1(base64Encode(buffer));
}

QString TSettings::decodePassword(const QString& stored) const {
    if (stored.isEmpty()) return {};
    auto bytes = base64Decode(stored.toStdString());
    if (!bytes || bytes->size() != kPasswordBufferSize)
        throw std::runtime_error("The stored password is damaged; enter it again.");
    Rc4(settingsKey()).apply(*bytes);
    std::string text(bytes->begin(), bytes->end());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return fromCp1250(text);
}

} // namespace fdx
