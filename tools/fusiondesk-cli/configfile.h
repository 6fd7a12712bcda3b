#pragma once
#include "core/service/configlists.h"

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace fdx::cli {

// The welder's configuration lists as the config command reads and writes them:
// {"operators": [5 texts], "locations": [4], "references": [3], "owner": [2], "inventory": "text"}.
// A list left out of the map is not read or written.
using ConfigTexts = std::map<ConfigList, std::vector<QString>>;

// The JSON member of a list ("operators", ...).
const char* memberName(ConfigList list);
// "operators entry 3", "owner entry 1", "inventory" (entries counted from 1).
std::string entryName(ConfigList list, int entry);

// Reads a configuration file for writing. Every text is checked before anything is sent: a
// file that is no JSON object, a member the file may not have, a list with the wrong count or a
// text the welder cannot take (longer than its limit once trailing blanks are cut, characters
// outside 0x20..0x7D) throws SetupError naming each such member and entry.
ConfigTexts readConfigFile(const std::string& path);

// The lists as JSON, each text without its trailing blanks, in UTF-8.
std::string configJson(const ConfigTexts& texts);

} // namespace fdx::cli
