/*
 * Writes a PreparedReport as a versioned binary file and reads it back with strict checks.
 * ByteWriter appends little-endian numbers, doubles as their bit patterns, and byte-counted
 * blocks. ByteReader takes the same values in the same order and throws PreparedFileError,
 * Truncated when bytes run out and Damaged for values no report holds. Writer and reader must stay
 * in step field by field: header, version, pictures, then pages with their tagged items.
 * savePreparedReport and loadPreparedReport add the file handling around the byte functions.
 */
#include "core/print/preparedfile.h"

#include "core/files/filestexts.h"
#include "core/files/savefile.h"
#include "core/print/protocoltexts.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace fdx {
namespace {
// A first byte outside ASCII and the line ends tell a binary file from a text and show when a
// transfer changed the line ends.
constexpr char kMagic[] = "\x89"
                          "FP3\r\n\x1a\n";
// sizeof counts the literal's closing NUL, so subtracting one leaves the 8 header characters.
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
// The reader accepts versions 1 to kVersion; a higher one is reported as Newer.
constexpr quint16 kVersion = 1;
// Page sides and font sizes beyond these are not of a report (points; 200 inches).
constexpr double kLargestLength = 14400;

// These tag values are stored in files, so they keep their numbers.
enum ItemKind : quint8 { kText = 0, kLine = 1, kPicture = 2 };

class ByteWriter {
  public:
    // The value is stored least significant byte first, so quint16 1 is written as bytes 01 00.
    template <typename T> void number(T value) {
        const T little = qToLittleEndian(value);
        bytes_.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    // The double's bit pattern travels as a quint64, so the value comes back exactly.
    void real(double value) {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        number(bits);
    }
    // A block is its 32-bit byte count followed by the bytes.
    void block(const QByteArray& data) {
        number(static_cast<quint32>(data.size()));
        bytes_.append(data);
    }
    void text(const QString& value) { block(value.toUtf8()); }
    void raw(const char* data, qsizetype size) { bytes_.append(data, size); }
    // The buffer is moved out, so the writer is left empty.
    QByteArray take() { return std::move(bytes_); }

  private:
    QByteArray bytes_;
};

// Reads the file's values in order; every read checks that the bytes are there.
class ByteReader {
  public:
    explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}

    // need() runs before memcpy, so a short file throws instead of reading past its end.
    template <typename T> T number() {
        need(sizeof(T), "a number");
        T little;
        std::memcpy(&little, bytes_.data() + at_, sizeof little);
        at_ += static_cast<qsizetype>(sizeof little);
        return qFromLittleEndian(little);
    }
    double real(const char* what) {
        const quint64 bits = number<quint64>();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Every real, positions included, must be finite: NaN and infinities count as damage.
        if (!std::isfinite(value)) damaged(std::string(what) + " is not a number");
        return value;
    }
    // A length on the page: from zero to kLargestLength.
    double length(const char* what) {
        const double value = real(what);
        if (value < 0 || value > kLargestLength) damaged(std::string(what) + " out of range");
        return value;
    }
    // Any byte above 1, such as 2, is treated as damage rather than as true.
    bool flag(const char* what) {
        const quint8 value = number<quint8>();
        if (value > 1) damaged(std::string(what) + " is neither 0 nor 1");
        return value == 1;
    }
    QByteArray block(const char* what) {
        const quint32 size = number<quint32>();
        // A count from a damaged file can be far beyond the bytes left; need() throws Truncated
        // before the copy is made.
        need(size, what);
        // The data is copied out of the view, so the result does not depend on the caller's
        // buffer.
        QByteArray data(bytes_.data() + at_, static_cast<qsizetype>(size));
        at_ += static_cast<qsizetype>(size);
        return data;
    }
    QString text(const char* what) {
        const QByteArray utf8 = block(what);
        const QString value = QString::fromUtf8(utf8);
        // fromUtf8 replaces invalid sequences, so a byte such as a lone 0xFF does not survive
        // re-encoding and is caught here.
        if (value.toUtf8() != utf8) damaged(std::string(what) + " is not UTF-8 text");
        return value;
    }
    bool atEnd() const { return at_ == bytes_.size(); }
    qsizetype position() const { return at_; }

    // The byte position counts from just after the header, because the reader is given the bytes
    // after it.
    [[noreturn]] void damaged(const std::string& detail) const {
        throw PreparedFileError(PreparedFileError::Reason::Damaged,
                                detail + " at byte " + std::to_string(at_));
    }

  private:
    void need(std::size_t size, const char* what) const {
        // at_ never passes the end, so the subtraction cannot go negative.
        if (static_cast<std::size_t>(bytes_.size() - at_) < size)
            throw PreparedFileError(PreparedFileError::Reason::Truncated,
                                    std::string("the file ends inside ") + what + " at byte " +
                                        std::to_string(at_));
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

// Each item is a tag byte followed by its fields, in exactly the order readItem reads them.
void writeItem(ByteWriter& out, const PageItem& item) {
    if (const auto* text = std::get_if<TextRun>(&item)) {
        out.number<quint8>(kText);
        out.real(text->x);
        out.real(text->baseline);
        out.text(text->font.family);
        out.real(text->font.size);
        out.number<quint8>(text->font.bold ? 1 : 0);
        out.text(text->text);
    } else if (const auto* line = std::get_if<LineRun>(&item)) {
        out.number<quint8>(kLine);
        for (const double value : {line->x1, line->y1, line->x2, line->y2, line->width})
            out.real(value);
    } else if (const auto* picture = std::get_if<PictureRun>(&item)) {
        out.number<quint8>(kPicture);
        for (const double value : {picture->x, picture->y, picture->width, picture->height})
            out.real(value);
        // The picture is stored as its index into the report's picture list.
        out.number<quint32>(static_cast<quint32>(picture->picture));
        out.number<quint8>(picture->stretched ? 1 : 0);
        out.number<quint8>(static_cast<quint8>(picture->align));
    }
}

// pictures is the number of pictures already read. Pictures come before pages in the file, so each
// picture index is checked against a complete list.
PageItem readItem(ByteReader& in, std::size_t pictures) {
    switch (in.number<quint8>()) {
    case kText: {
        TextRun run;
        run.x = in.real("a text's position");
        run.baseline = in.real("a text's position");
        run.font.family = in.text("a font family");
        run.font.size = in.length("a font size");
        // length() admits zero, but a font must have a positive size.
        if (run.font.size <= 0) in.damaged("a font without size");
        run.font.bold = in.flag("a font's boldness");
        run.text = in.text("a text");
        return run;
    }
    case kLine: {
        LineRun run;
        // The line ends are plain reals and may be negative; only the width must be a length.
        for (double* value : {&run.x1, &run.y1, &run.x2, &run.y2})
            *value = in.real("a line's end");
        run.width = in.length("a line's width");
        return run;
    }
    case kPicture: {
        PictureRun run;
        run.x = in.real("a picture's position");
        run.y = in.real("a picture's position");
        run.width = in.length("a picture's width");
        run.height = in.length("a picture's height");
        const quint32 index = in.number<quint32>();
        if (index >= pictures) in.damaged("a picture not in the file");
        run.picture = static_cast<int>(index);
        run.stretched = in.flag("a picture's stretching");
        const quint8 align = in.number<quint8>();
        // Alignments are valid up to HAlign::Right, the highest value this reader accepts.
        if (align > static_cast<quint8>(HAlign::Right)) in.damaged("an unknown alignment");
        run.align = static_cast<HAlign>(align);
        return run;
    }
    default:
        // damaged() never returns, so no value is needed after the switch.
        in.damaged("an unknown drawing command");
    }
}
} // namespace

PreparedFileError::PreparedFileError(Reason reason, const std::string& detail)
    : std::runtime_error(detail), reason_(reason) {}

// Damaged, and any value outside the enum, falls out of the switch to the damaged-file text.
QString PreparedFileError::message(int language) const {
    switch (reason_) {
    case Reason::CannotOpen:
        return txt::FileUnableToOpen[language];
    case Reason::NotPrepared:
        return txt::PreparedNotReport[language];
    case Reason::Truncated:
        return txt::PreparedTruncated[language];
    case Reason::Newer:
        return txt::PreparedNewer[language];
    case Reason::Damaged:
        break;
    }
    return txt::PreparedDamaged[language];
}

QByteArray preparedReportBytes(const PreparedReport& report) {
    ByteWriter out;
    // The order is header, version, picture count and blocks, then page count and the pages.
    out.raw(kMagic, kMagicSize);
    out.number<quint16>(kVersion);
    out.number<quint32>(static_cast<quint32>(report.pictures.size()));
    for (const QByteArray& picture : report.pictures)
        out.block(picture);
    out.number<quint32>(static_cast<quint32>(report.pages.size()));
    for (const PreparedPage& page : report.pages) {
        out.real(page.width);
        out.real(page.height);
        out.number<quint32>(static_cast<quint32>(page.items.size()));
        for (const PageItem& item : page.items)
            writeItem(out, item);
    }
    return out.take();
}

PreparedReport parsePreparedReport(QByteArrayView bytes) {
    // The header is checked before any reading, so another kind of file gets NotPrepared instead
    // of Truncated.
    if (bytes.size() < kMagicSize || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0)
        throw PreparedFileError(PreparedFileError::Reason::NotPrepared,
                                "the file does not start with the header");
    ByteReader in(bytes.sliced(kMagicSize));
    const quint16 version = in.number<quint16>();
    if (version > kVersion)
        throw PreparedFileError(PreparedFileError::Reason::Newer,
                                "format version " + std::to_string(version));
    // Version 0 is below every written version, so it counts as damage and not as an older file.
    if (version == 0) in.damaged("format version 0");
    PreparedReport report;
    // Counts are not trusted for reserving: each entry must be read before it counts.
    const quint32 pictures = in.number<quint32>();
    for (quint32 k = 0; k < pictures; ++k)
        report.pictures.push_back(in.block("a picture"));
    const quint32 pages = in.number<quint32>();
    for (quint32 p = 0; p < pages; ++p) {
        PreparedPage page;
        page.width = in.length("a page's width");
        page.height = in.length("a page's height");
        // Both sides must be positive: length() alone would let a page of zero width through.
        if (page.width <= 0 || page.height <= 0) in.damaged("a page without area");
        const quint32 items = in.number<quint32>();
        for (quint32 k = 0; k < items; ++k)
            page.items.push_back(readItem(in, report.pictures.size()));
        report.pages.push_back(std::move(page));
    }
    // Bytes left after the last page make the whole file Damaged.
    if (!in.atEnd()) in.damaged("bytes after the report's end");
    return report;
}

void savePreparedReport(const QString& fileName, const PreparedReport& report) {
    const QByteArray bytes = preparedReportBytes(report);
    // The error texts are passed through for saveWholeFile to use when it fails to open or write
    // the file.
    saveWholeFile(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                  txt::FileOpenForWriteFailed, txt::FileWriteFailed);
}

PreparedReport loadPreparedReport(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PreparedFileError(PreparedFileError::Reason::CannotOpen,
                                fileName.toStdString() + ": " + file.errorString().toStdString());
    // A file that opens but holds anything other than a whole report throws from
    // parsePreparedReport.
    return parsePreparedReport(file.readAll());
}

} // namespace fdx
