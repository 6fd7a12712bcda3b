/*
 * Simulates a GPS receiver on a serial port by writing NMEA-style sentence sets once per tick.
 * GpsParameters keeps the editable placeholder fields and a name-to-text map that is rebuilt only
 * when a field changed. TGPSSim holds five editable sets, starting from designedGpsSet, and the
 * chosen tag. Each tick() may refresh the UTC field, then burst() fills the chosen set's
 * placeholders from the map, and tick() writes each line with CR LF. open() must come first so
 * that running() is true; close() stops the ticks' work.
 */
#include "core/service/gpssimulator.h"

#include "core/link/portlist.h"

#include <algorithm>
#include <span>

namespace fdx {
namespace {
// Where the receiver of the medium and good signal sets stands (Warsaw), also the default of the
// position fields.
constexpr const char* kLatitude = "5213.79826";
// Together with kLatitude, these are the defaults of the position fields.
constexpr const char* kLongitude = "02100.72132";

// The satellites the medium and good signal sets see.
constexpr const char* kSatellitesInView[] = {
    "$GPGSV,3,1,10,05,24,053,09,09,01,344,,16,24,307,24,18,73,156,26*75",
    "$GPGSV,3,2,10,20,08,168,,21,64,196,22,25,24,141,18,26,53,295,24*75",
    "$GPGSV,3,3,10,29,57,071,25,31,33,236,11*75",
};

// A fix whose precision (HDOP) is the one given; the GSA line is written with its own checksum.
QStringList fixSet(const char* hdop, const char* gsa, const char* comment) {
    // GGA and GLL carry this fixed "5213.79826,N,02100.72132,E" text. Only the RMC line takes the
    // position placeholders, so editing the latitude field changes RMC alone.
    const QString at = QStringLiteral("%1,N,%2,E").arg(QLatin1String(kLatitude), QLatin1String(kLongitude));
    // Order: RMC, VTG, GGA, the given GSA, three GSV lines, GLL, then the comment line.
    QStringList lines{
        QStringLiteral("$GPRMC,{param_utc_time}.00,A,{param_lat},{param_ns},{param_lon},{param_ew},0.169,,"
                       "070420,,,A*78"),
        QStringLiteral("$GPVTG,,T,,M,0.169,N,0.313,K,A*2C"),
        QStringLiteral("$GPGGA,{param_utc_time}.00,%1,1,06,%2,298.1,M,39.7,M,,*5D")
            .arg(at, QLatin1String(hdop)),
        QString::fromLatin1(gsa),
    };
    // The same three satellites-in-view lines go into both fix sets.
    for (const char* line : kSatellitesInView)
        lines << QString::fromLatin1(line);
    // The comment line goes last, as designedGpsSet's sets end with it.
    lines << QStringLiteral("$GPGLL,%1,{param_utc_time}.00,A,A*6E").arg(at) << QString::fromLatin1(comment);
    return lines;
}
} // namespace

// Starts at 12:00:00 UTC at the fixed position with N and E. No field is marked changed, but the
// empty map still forces the first build.
GpsParameters::GpsParameters()
    : fields_{{kParamUtcTime, QStringLiteral("120000")},
              {kParamLat, QString::fromLatin1(kLatitude)},
              {kParamNs, QStringLiteral("N")},
              {kParamLon, QString::fromLatin1(kLongitude)},
              {kParamEw, QStringLiteral("E")}} {}

// Linear search by name. The pointer points into fields_ and becomes invalid once set() appends a
// field.
GpsParameters::Field* GpsParameters::find(const std::string& name) {
    const auto it =
        std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

void GpsParameters::set(const std::string& name, const QString& text) {
    Field* field = find(name);
    // An unknown name is appended, and field then points at the new element.
    if (!field) field = &fields_.emplace_back(Field{name, {}});
    field->text = text;
    field->changed = true;
}

// This is a separate loop because find() is non-const. An unknown name gives an empty QString.
QString GpsParameters::value(const std::string& name) const {
    for (const Field& field : fields_)
        if (field.name == name) return field.text;
    return {};
}

// Unlike set(), an unknown name is ignored here.
void GpsParameters::markChanged(const std::string& name) {
    if (Field* field = find(name)) field->changed = true;
}

const GpsParameterMap& GpsParameters::map() {
    const bool changed =
        std::any_of(fields_.begin(), fields_.end(), [](const Field& f) { return f.changed; });
    // The map is rebuilt when it is still empty or when any field is marked changed. tick() marks
    // the time field every second, so a running simulator rebuilds it each tick.
    if (!map_.empty() && !changed) return map_;
    map_.clear();
    for (Field& field : fields_) {
        // Rebuilding clears every changed mark, so the next map() call returns the cached map.
        map_[field.name] = field.text;
        field.changed = false;
    }
    return map_;
}

// Tags outside 0 to 4 fall through the switch and give an empty text.
QString designedGpsSet(int tag) {
    switch (tag) {
    // Cold start carries no placeholders: empty fields and fix quality 0.
    case kGpsColdStart:
        return QStringList{QStringLiteral("$GPRMC,,V,,,,,,,,,,N*53"),
                           QStringLiteral("$GPVTG,,,,,,,,,N*30"),
                           QStringLiteral("$GPGGA,,,,,,0,00,99.99,,,,,,*48"),
                           QStringLiteral("$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99*30"),
                           QStringLiteral("$GPGLL,,,,,,V,N*64"),
                           QStringLiteral("$COMMENT Zimy Start")}
            .join(u'\n');
    // Only the time is filled in here; the position fields stay empty.
    case kGpsTimeAndDate:
        return QStringList{QStringLiteral("$GPRMC,{param_utc_time}.00,V,,,,,,,070420,,,N*72"),
                           QStringLiteral("$GPVTG,,,,,,,,,N*30"),
                           QStringLiteral("$GPGGA,{param_utc_time}.00,,,,,0,00,99.99,,,,,,*68"),
                           QStringLiteral("$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99*30"),
                           QStringLiteral("$GPGSV,1,1,01,18,,,28*7B"),
                           QStringLiteral("$GPGLL,,,,,{param_utc_time}.00,V,N*44"),
                           QStringLiteral("$COMMENT Tylko data i czas")}
            .join(u'\n');
    // The medium and good sets differ only in HDOP (1.86 against 0.86), in the GSA text and
    // checksum, and in the comment.
    case kGpsMediumSignal:
        return fixSet("1.86", "$GPGSA,A,3,26,29,31,16,21,18,,,,,,,3.99,1.86,3.52*0A",
                      "$COMMENT Sredni sygnal")
            .join(u'\n');
    case kGpsGoodSignal:
        return fixSet("0.86", "$GPGSA,A,3,26,29,31,16,21,18,,,,,,,3.99,0.86,3.52*0B", "$COMMENT Dobry sygnal")
            .join(u'\n');
    // Like the time-and-date set, but with an RMC line without a date and with two satellites in
    // GSV.
    case kGpsDateOnly:
        return QStringList{QStringLiteral("$GPRMC,{param_utc_time}.00,V,,,,,,,,,,N*70"),
                           QStringLiteral("$GPVTG,,,,,,,,,N*30"),
                           QStringLiteral("$GPGGA,{param_utc_time}.00,,,,,0,00,99.99,,,,,,*6B"),
                           QStringLiteral("$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99*30"),
                           QStringLiteral("$GPGSV,1,1,02,18,,,29,21,,,23*7B"),
                           QStringLiteral("$GPGLL,,,,,{param_utc_time}.00,V,N*47"),
                           QStringLiteral("$COMMENT Tylko data")}
            .join(u'\n');
    }
    return {};
}

// For example, 09:05:03 gives "090503".
QString utcTimeField(const QTime& time) {
    return time.toString(QStringLiteral("HHmmss"));
}

// The clock defaults to the current UTC time, and setClock replaces it. Every set starts as
// designed.
TGPSSim::TGPSSim(TerminalLog& terminal)
    : terminal_(terminal), clock_([] { return QDateTime::currentDateTimeUtc(); }) {
    for (int tag = 0; tag < kGpsSetCount; ++tag)
        sets_[static_cast<std::size_t>(tag)] = designedGpsSet(tag);
}

void TGPSSim::open(const std::string& portName) {
    // Running is set before the port check, so a failed open still leaves the simulator ticking
    // and reporting a closed port.
    running_ = true;
    if (port_.GetConnected()) {
        terminal_.information(QStringLiteral("Comm already open!"));
        return;
    }
    const QString name = QString::fromStdString(portName);
    try {
        // Only ECommError from these three calls is caught and logged; any other exception leaves
        // open().
        port_.SetCommPort(serialDevicePath(portName));
        port_.SetBaudRate(kBaudRate);
        port_.OpenCommPort();
        terminal_.information(name + QStringLiteral(" opened."));
    } catch (const ECommError& e) {
        terminal_.information(QStringLiteral("Cannot open port ") + name);
        terminal_.error(QString::fromUtf8(e.what()));
    }
}

void TGPSSim::close() {
    // Stopping comes first, so ticks stop even if the port was already closed.
    running_ = false;
    if (!port_.GetConnected()) {
        terminal_.information(QStringLiteral("Port alredy closed!"));
        return;
    }
    try {
        port_.CloseCommPort();
    } catch (const ECommError& e) {
        terminal_.error(QString::fromUtf8(e.what()));
    }
    // This is logged even after CloseCommPort threw.
    terminal_.information(QStringLiteral("Port closed."));
}

void TGPSSim::setSentences(int tag, const QString& text) {
    // at() throws std::out_of_range for a tag outside 0 to 4, here and in sentences().
    sets_.at(static_cast<std::size_t>(tag)) = text;
}

const QString& TGPSSim::sentences(int tag) const {
    return sets_.at(static_cast<std::size_t>(tag));
}

std::vector<std::string> TGPSSim::burst() {
    std::vector<std::string> lines;
    if (!chosen_) return lines;
    // The map is fetched once, so every line of the burst uses the same field values.
    const GpsParameterMap& map = parameters_.map();
    for (const QString& line : sentences(*chosen_).split(u'\n')) {
        QString text = line;
        // Panes pasted from Windows keep their CR; it is no part of the sentence.
        if (text.endsWith(u'\r')) text.chop(1);
        lines.push_back(filledSentence(text, map));
    }
    // The pane's last line break starts no sentence.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

TGPSSim::Tick TGPSSim::tick() {
    Tick result;
    // A stopped simulator returns an empty Tick: no time update, no log and no write.
    if (!running_) return result;
    // Marking the time field changed every tick forces map() to rebuild, even when only Aktualizuj
    // updated the field.
    parameters_.markChanged(kParamUtcTime);
    if (utcUpdate_) {
        // toUTC() normalises whatever clock setClock supplied before the time is formatted.
        result.utcTime = utcTimeField(clock_().toUTC().time());
        // The time field updates before the port check, so it still advances while the port is
        // closed.
        parameters_.set(kParamUtcTime, *result.utcTime);
    }
    if (!port_.GetConnected()) {
        terminal_.information(QStringLiteral("Port closed!"));
        return result;
    }
    // With the port open but no set chosen, nothing is logged or written.
    if (!chosen_) return result;
    const std::vector<std::string> lines = burst();
    // The screen clears only when auto-clear is on and a callback was set, before the first write.
    if (autoClear_ && clearScreen_) clearScreen_();
    try {
        // Each line is taken by value so that appending CR LF leaves lines untouched.
        for (std::string line : lines) {
            line += "\r\n";
            port_.WriteBuffer(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
        }
        // sent is set only after every write returned. A throw midway leaves the earlier lines
        // written and sent false.
        result.sent = true;
    } catch (const ECommError&) {
        terminal_.information(QStringLiteral("Port COM write fail!"));
        result.writeFailed = true;
    }
    return result;
}

} // namespace fdx
