/*
 * Turns a JSON configuration file into the welder's list texts and turns such texts back into
 * JSON. readConfigFile parses the file, refuses unknown members and checks each list that is
 * present through listTexts. It collects every refusal and throws them all in one SetupError, so
 * nothing comes back unless the whole file is acceptable. memberName and entryName give the names
 * used both as JSON members and in messages. configJson writes lists in map order with trailing
 * blanks cut from each text.
 */
#include "configfile.h"

#include "cli.h"
#include "jsonwriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fdx::cli {
namespace {
// What the file says for one list: its texts, or why it cannot be written.
std::vector<QString> listTexts(ConfigList list, const QJsonValue& value, std::vector<std::string>& refusals) {
    const int count = entryCount(list);
    std::vector<QString> texts;
    // The inventory member is a single JSON string; every other list must be an array of exactly
    // its entry count.
    if (list == ConfigList::Inventory) {
        if (!value.isString()) {
            refusals.push_back(entryName(list, 0) + " must be a text");
            return {};
        }
        texts.push_back(value.toString());
    } else {
        // toArray yields an empty array for a non-array, so the isArray check is what refuses, for
        // example, a string given for operators.
        const QJsonArray array = value.toArray();
        if (!value.isArray() || array.size() != count) {
            refusals.push_back(std::string(memberName(list)) + " must be a list of " + std::to_string(count) +
                               " texts");
            return {};
        }
        for (int k = 0; k < count; ++k) {
            if (!array[k].isString()) {
                refusals.push_back(entryName(list, k) + " must be a text");
                // The loop goes on past a non-text entry so that every such entry in the list is
                // named in one message.
                continue;
            }
            texts.push_back(array[k].toString());
        }
        // If any entry was not a text, the list is dropped before the length and character checks.
        if (static_cast<int>(texts.size()) != count) return {};
    }
    for (int k = 0; k < count; ++k) {
        const QString& text = texts[static_cast<std::size_t>(k)];
        const auto fault = textFault(list, text);
        if (!fault) continue;
        const std::string quoted = "\"" + text.toStdString() + "\"";
        if (*fault == TextFault::TooLong) {
            refusals.push_back(entryName(list, k) + ": " + quoted + " is longer than " +
                               std::to_string(entryLimit(list)) + " characters");
            continue;
        }
        QString refused;
        // The offending characters are gathered from the text with trailing blanks cut; a tilde
        // (0x7E) or a tab (0x09), for example, falls outside 0x20 to 0x7D and is quoted.
        for (const QChar c : cutTrailingBlanks(text))
            if (c.unicode() < 0x20 || c.unicode() > 0x7D) refused += c;
        refusals.push_back(entryName(list, k) + ": " + quoted + " holds \"" + refused.toStdString() +
                           "\": the welder takes only the characters 0x20 to 0x7D (no national letters, no "
                           "tilde, no control characters)");
    }
    // Texts are returned even when refusals were added; readConfigFile throws whenever the refusal
    // list is not empty.
    return texts;
}
} // namespace

const char* memberName(ConfigList list) {
    switch (list) {
    case ConfigList::Operators:
        return "operators";
    case ConfigList::Locations:
        return "locations";
    case ConfigList::References:
        return "references";
    case ConfigList::Owner:
        return "owner";
    case ConfigList::Inventory:
        // Inventory breaks out so the return after the switch covers it and any value outside the
        // listed enumerators.
        break;
    }
    return "inventory";
}

std::string entryName(ConfigList list, int entry) {
    // Inventory holds a single text, so it gets no entry number.
    if (list == ConfigList::Inventory) return memberName(list);
    return std::string(memberName(list)) + " entry " + std::to_string(entry + 1);
}

ConfigTexts readConfigFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw SetupError("cannot read " + path + ": " + file.errorString().toStdString());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw SetupError(path + " is not JSON: " + error.errorString().toStdString() + " at byte " +
                         std::to_string(error.offset));
    if (!document.isObject())
        throw SetupError(path +
                         " must hold one JSON object with the members operators, locations, references, "
                         "owner and inventory");
    const QJsonObject object = document.object();
    std::vector<std::string> refusals;
    // Each unknown member is refused, and checking goes on so that list faults are reported
    // alongside it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const ConfigList list : kConfigLists)
            known = known || it.key() == QLatin1String(memberName(list));
        if (!known)
            refusals.push_back("unknown member \"" + it.key().toStdString() +
                               "\" (operators, locations, references, owner, inventory)");
    }
    ConfigTexts texts;
    for (const ConfigList list : kConfigLists) {
        const QString member = QLatin1String(memberName(list));
        // A member that is absent leaves its list out of the map, so writeConfig neither writes
        // nor mentions it.
        if (object.contains(member)) texts[list] = listTexts(list, object.value(member), refusals);
    }
    if (refusals.empty()) return texts;
    // Each refusal goes on its own indented line under one heading naming the file.
    std::string message = path + " is refused, nothing was sent to the welder:";
    for (const std::string& refusal : refusals)
        message += "\n  " + refusal;
    throw SetupError(message);
}

std::string configJson(const ConfigTexts& texts) {
    std::string out = "{";
    bool first = true;
    for (const auto& [list, entries] : texts) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "\"" + std::string(memberName(list)) + "\": ";
        if (list == ConfigList::Inventory) {
            out += jsonString(cutTrailingBlanks(entries.at(0)).toStdString());
            continue;
        }
        out += "[";
        for (std::size_t k = 0; k < entries.size(); ++k)
            out += (k == 0 ? "" : ", ") + jsonString(cutTrailingBlanks(entries[k]).toStdString());
        out += "]";
    }
    // An empty map gives "{}" followed by a newline; otherwise the closing brace goes on its own
    // line.
    out += first ? "}\n" : "\n}\n";
    return out;
}

} // namespace fdx::cli
