#pragma once
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fdx {

// The simulator's parameters by field name ("param_lat" -> "5213.79826"), which placeholders
// such as "{param_lat}" in a sentence name.
using GpsParameterMap = std::map<std::string, QString>;

// The NMEA 0183 checksum: XOR of the characters between "$" and "*" (or the end of the text).
std::uint8_t nmeaChecksum(std::string_view sentence);

// The bytes that go out for one line of a sentence set (without CR LF). Every "{name}" whose
// name is in the map takes that field's text; an unknown name stays as it is. A line in which
// a placeholder was filled gets the checksum after its "*" recomputed over the new text, as two
// capital hex digits; a line without one goes out exactly as written, so a checksum typed wrong
// on purpose still reaches the welder wrong.
std::string filledSentence(const QString& line, const GpsParameterMap& parameters);

} // namespace fdx
