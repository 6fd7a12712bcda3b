/*
 * Turns the marker JSON text into an ordered list of markers, each with its name, its fields as
 * text and a map position. OrderedReader walks the text once with a single cursor, at_. markers()
 * reads the outer object, marker() reads each member, and string(), scalar() and hexUnit() read
 * the values. Any fault throws MarkerDataError, which carries the 1-based character position.
 * readMarkers catches it and returns the message with no markers, so a partly read text never
 * yields markers.
 */
#include "markerdata.h"

#include <cmath>
#include <stdexcept>

namespace fdx::stub {
namespace {
// The Web-Mercator map ends at this latitude.
constexpr double kLatLimit = 85.0511;

class MarkerDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A JSON reader for an object of objects whose values are scalars, keeping member order.
class OrderedReader {
  public:
    // Holds a reference to the text rather than a copy, so the text must outlive the reader, as
    // the temporary reader in readMarkers does.
    explicit OrderedReader(const QString& text) : text_(text) {}

    QList<Marker> markers() {
        QList<Marker> markers;
        // An empty object "{}" gives an empty list. Otherwise members are read while a comma
        // follows, so a trailing comma before "}" fails when string() expects a quote.
        expect('{');
        if (!take('}')) {
            do {
                markers.append(marker());
            } while (take(','));
            expect('}');
        }
        skipBlanks();
        // Only blanks may follow the closing brace. For "{} x" this fails at character 4.
        if (at_ != text_.size()) fail("text after the end of the object");
        return markers;
    }

  private:
    Marker marker() {
        Marker marker;
        marker.name = string();
        // Only one trailing "*" is taken off, and it sets last. The code does not check that only
        // one member carries it.
        if (marker.name.endsWith('*')) {
            marker.name.chop(1);
            marker.last = true;
        }
        expect(':');
        expect('{');
        if (!take('}')) {
            do {
                QString key = string();
                expect(':');
                // Keys are appended in the order read and are not checked for duplicates; field()
                // later returns the first match.
                marker.fields.append({std::move(key), scalar()});
            } while (take(','));
            expect('}');
        }
        // A missing "lat" or "lon" field gives an empty text, which geoPoint rejects, so position
        // is empty rather than the marker failing.
        marker.position = geoPoint(marker.field("lat"), marker.field("lon"));
        return marker;
    }

    // A quoted value is read as a string. Otherwise the longest run of letters, digits, "+", "-"
    // and "." is taken as a word.
    QString scalar() {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '"') return string();
        const qsizetype start = at_;
        while (at_ < text_.size() &&
               (text_[at_].isLetterOrNumber() || QStringView(u"+-.").contains(text_[at_])))
            ++at_;
        const QString word = text_.mid(start, at_ - start);
        bool number = false;
        word.toDouble(&number);
        // The word is kept as its own text ("12.5", "true"), never converted. An object, array or
        // empty word fails here, because it is neither a number nor a literal.
        if (!number && word != "true" && word != "false" && word != "null") fail("a value is not a string");
        return word;
    }

    QString string() {
        expect('"');
        QString value;
        while (true) {
            if (at_ >= text_.size()) fail("a string is not closed");
            const QChar c = text_[at_++];
            if (c == '"') return value;
            // Raw characters below U+0020 are refused, so a line break inside a string must be
            // written as an escape.
            if (c.unicode() < 0x20) fail("a control character inside a string");
            if (c != '\\') {
                value += c;
                continue;
            }
            if (at_ >= text_.size()) fail("a string is not closed");
            switch (const QChar escape = text_[at_++]; escape.unicode()) {
            case '"':
            case '\\':
            case '/':
                value += escape;
                break;
            case 'b':
                value += '\b';
                break;
            case 'f':
                value += '\f';
                break;
            case 'n':
                value += '\n';
                break;
            case 'r':
                value += '\r';
                break;
            case 't':
                value += '\t';
                break;
            case 'u':
                value += hexUnit();
                break;
            default:
                fail("an unknown escape in a string");
            }
        }
    }

    // Four hexadecimal digits as one UTF-16 unit; surrogate pairs come as two escapes in a row.
    QChar hexUnit() {
        if (at_ + 4 > text_.size()) fail("a \\u escape is cut short");
        bool ok = false;
        const ushort unit = text_.mid(at_, 4).toUShort(&ok, 16);
        if (!ok) fail("a \\u escape is not hexadecimal");
        at_ += 4;
        // A surrogate unit is kept as it stands, so two escapes in a row form one character in the
        // UTF-16 QString.
        return QChar(unit);
    }

    void skipBlanks() {
        while (at_ < text_.size() && QStringView(u" \t\r\n").contains(text_[at_]))
            ++at_;
    }

    bool take(char c) {
        skipBlanks();
        // Skips blanks before comparing, so every structural character may be preceded by spaces,
        // tabs or line breaks.
        if (at_ < text_.size() && text_[at_] == QLatin1Char(c)) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) fail(QString("'%1' expected").arg(QLatin1Char(c)));
    }

    // Reports at_ + 1. The cursor has already moved past what was read, so for "{x" the failed
    // quote check reads "'\"' expected at character 2".
    [[noreturn]] void fail(const QString& what) const {
        throw MarkerDataError(
            QString("%1 at character %2").arg(what, QString::number(at_ + 1)).toStdString());
    }

    const QString& text_;
    qsizetype at_ = 0;
};
} // namespace

std::optional<GeoPoint> geoPoint(const QString& lat, const QString& lon) {
    bool latOk = false;
    bool lonOk = false;
    const GeoPoint point{lat.trimmed().toDouble(&latOk), lon.trimmed().toDouble(&lonOk)};
    if (!latOk || !lonOk || !std::isfinite(point.lat) || !std::isfinite(point.lon)) return std::nullopt;
    // Latitude beyond the Web-Mercator limit or longitude beyond ±180 gives nothing. Exactly 180
    // is kept.
    if (std::abs(point.lat) > kLatLimit || std::abs(point.lon) > 180) return std::nullopt;
    return point;
}

QString Marker::field(const QString& key) const {
    for (const auto& [fieldKey, value] : fields)
        if (fieldKey == key) return value;
    return {};
}

MarkerSet readMarkers(const QString& json) {
    try {
        return {OrderedReader(json).markers(), std::nullopt};
    } catch (const MarkerDataError& error) {
        // On error the marker list is empty and only the message is returned.
        return {{}, QString::fromStdString(error.what())};
    }
}

} // namespace fdx::stub
