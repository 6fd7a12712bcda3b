#include "core/app/inifile.h"

#include "core/common/cp1250.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <string>

namespace fdx {
namespace {
enum class Kind { Blank, Comment, Section, Key, Other };

struct Line {
    Kind kind;
    QString name;
    QString value;
};

Line classify(const QString& line) {
    const QString text = line.trimmed();
    if (text.isEmpty()) return {Kind::Blank, {}, {}};
    if (text.startsWith(u';')) return {Kind::Comment, {}, {}};
    if (text.startsWith(u'[') && text.endsWith(u']'))
        return {Kind::Section, text.mid(1, text.size() - 2).trimmed(), {}};
    const auto eq = text.indexOf(u'=');
    if (eq > 0) return {Kind::Key, text.left(eq).trimmed(), text.mid(eq + 1).trimmed()};
    return {Kind::Other, {}, {}};
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Control bytes other than the tab never occur in a text file someone could have written.
bool isControlByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t') || b == 0x7F;
}

std::string onLine(int number) {
    return " on line " + std::to_string(number);
}
} // namespace

IniFile IniFile::parse(const QByteArray& bytes) {
    IniFile ini;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF")) {
        ini.byteOrderMark_ = true;
        rest = rest.sliced(3);
    }
    // Text files are UTF-8 when they are valid UTF-8, else Windows-1250: a settings file written
    // by a Windows program holds its Polish letters in the Windows code page.
    ini.cp1250_ = !rest.isValidUtf8();
    bool iniLines = false;
    bool otherLines = false;
    int number = 0;
    for (qsizetype start = 0; start < rest.size();) {
        qsizetype end = rest.indexOf('\n', start);
        if (end < 0) end = rest.size();
        QByteArrayView bytesOfLine = rest.sliced(start, end - start);
        start = end + 1;
        ++number;
        if (bytesOfLine.endsWith('\r')) {
            bytesOfLine.chop(1);
            if (number == 1) ini.lineEnd_ = "\r\n";
        }
        const auto control = std::find_if(bytesOfLine.begin(), bytesOfLine.end(), isControlByte);
        if (control != bytesOfLine.end()) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(*control));
            throw IniUnreadable("binary data" + onLine(number) + " (byte " + hex + ")");
        }
        // Only the byte-order mark at the start of the file is one; the decoder must keep any other.
        QString text =
            ini.cp1250_
                ? fromCp1250(
                      std::string_view(bytesOfLine.data(), static_cast<std::size_t>(bytesOfLine.size())))
                : QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(bytesOfLine);
        const Kind kind = classify(text).kind;
        iniLines = iniLines || kind == Kind::Section || kind == Kind::Key;
        otherLines = otherLines || kind == Kind::Other;
        ini.lines_.push_back(std::move(text));
    }
    if (otherLines && !iniLines) throw IniUnreadable("no \"[section]\" or \"key=value\" line");
    return ini;
}

bool IniFile::hasSection(const QString& section) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const QString& line) {
        const Line parsed = classify(line);
        return parsed.kind == Kind::Section && sameName(parsed.name, section);
    });
}

IniFile::Entries IniFile::entries(const QString& section) const {
    Entries found;
    QStringList keys;
    bool inSection = false;
    for (const QString& line : lines_) {
        Line parsed = classify(line);
        if (parsed.kind == Kind::Section) inSection = sameName(parsed.name, section);
        if (!inSection || parsed.kind != Kind::Key || keys.contains(parsed.name, Qt::CaseInsensitive))
            continue;
        keys.append(parsed.name);
        found.emplace_back(std::move(parsed.name), std::move(parsed.value));
    }
    return found;
}

void IniFile::write(const QString& section, const Entries& values) {
    std::vector<QString> out;
    out.reserve(lines_.size() + values.size() + 1);
    QStringList keys;
    qsizetype insertAt = -1; // after the last key of the section's first occurrence
    bool inSection = false;
    bool inFirst = false;
    for (const QString& line : lines_) {
        const Line parsed = classify(line);
        if (parsed.kind == Kind::Section) {
            inSection = sameName(parsed.name, section);
            inFirst = inSection && insertAt < 0;
            out.push_back(line);
            if (inFirst) insertAt = static_cast<qsizetype>(out.size());
            continue;
        }
        if (!inSection || parsed.kind != Kind::Key) {
            out.push_back(line);
            continue;
        }
        if (keys.contains(parsed.name, Qt::CaseInsensitive)) continue;
        keys.append(parsed.name);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto& entry) {
            return sameName(entry.first, parsed.name);
        });
        // The file's own spelling of the key stays.
        out.push_back(value == values.end() || value->second == parsed.value
                          ? line
                          : parsed.name + u'=' + value->second);
        if (inFirst) insertAt = static_cast<qsizetype>(out.size());
    }

    std::vector<QString> added;
    if (insertAt < 0) added.push_back(u'[' + section + u']');
    for (const auto& [key, value] : values)
        if (!keys.contains(key, Qt::CaseInsensitive)) added.push_back(key + u'=' + value);
    out.insert(insertAt < 0 ? out.end() : out.begin() + insertAt, added.begin(), added.end());
    lines_ = std::move(out);
}

QByteArray IniFile::text() const {
    const QByteArray mark = byteOrderMark_ ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    QByteArray utf8;
    for (const QString& line : lines_)
        utf8 += line.toUtf8() + lineEnd_;
    if (!cp1250_) return mark + utf8;
    // A Windows-1250 file stays one, so the program that wrote it still reads its letters, unless
    // a line now holds a character that code page lacks, or the bytes would read as other UTF-8
    // text: then the whole file goes in UTF-8. Its byte-order mark stays either way, so text that
    // followed the mark is not taken for one the next time.
    QByteArray cp1250;
    for (const QString& line : lines_) {
        const std::string bytes = toCp1250(line);
        if (fromCp1250(bytes) != line) return mark + utf8;
        cp1250 += QByteArray::fromStdString(bytes) + lineEnd_;
    }
    return mark + (QByteArrayView(cp1250).isValidUtf8() && cp1250 != utf8 ? utf8 : cp1250);
}

} // namespace fdx
