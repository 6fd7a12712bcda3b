// Prepared report files (.fp3): written and read back page for page; anything else refused with
// the reason, never read past its end.
#include "core/print/preparedfile.h"
#include "core/print/protocoltexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace fdx;
using Reason = PreparedFileError::Reason;

namespace {
const ReportFont kMono{QStringLiteral("Courier New"), 9, false};

PreparedReport sampleReport() {
    PreparedReport report;
    report.pictures = {QByteArray("\x89PNG logo", 9), QByteArray(3000, '\x07')};
    PreparedPage first;
    first.items = {TextRun{28.35,
                           40.5,
                           QStringLiteral("PROTOKÓŁ ZGRZEWANIA ELEKTROOPOROWEGO"),
                           {QStringLiteral("Arial"), 16, true}},
                   TextRun{28.35, 60, QStringLiteral("|  123|Łódź żółć|"), kMono},
                   LineRun{28.35, 70, 566.9, 70, 1}, PictureRun{400, 20, 170, 74, 0, true, HAlign::Right},
                   PictureRun{10, 100, 50, 50, 1, false, HAlign::Center}};
    PreparedPage second{kA4Height, kA4Width, {TextRun{1, 2, QString(), kMono}}};
    report.pages = {first, second, PreparedPage{}};
    return report;
}

// The reason the bytes are refused; fails the test when they are read.
std::optional<Reason> refusal(QByteArrayView bytes) {
    try {
        parsePreparedReport(bytes);
    } catch (const PreparedFileError& e) {
        return e.reason();
    }
    return std::nullopt;
}

// A report of one page with one item, and where that item starts in its bytes (after the header,
// the version, no pictures, the page count and the page's sides and item count).
constexpr qsizetype kFirstItem = 8 + 2 + 4 + 4 + 8 + 8 + 4;
QByteArray oneItem(PageItem item) {
    PreparedReport report;
    report.pages = {PreparedPage{100, 100, {std::move(item)}}};
    return preparedReportBytes(report);
}
} // namespace

TEST(PreparedFile, AReportComesBackPageForPage) {
    const PreparedReport report = sampleReport();
    const QByteArray bytes = preparedReportBytes(report);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x89"
                                            "FP3\r\n\x1a\n")));
    EXPECT_EQ(parsePreparedReport(bytes), report);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("protocol.fp3"));
    savePreparedReport(file, report);
    EXPECT_EQ(loadPreparedReport(file), report);
    EXPECT_EQ(parsePreparedReport(preparedReportBytes(PreparedReport{})), PreparedReport{});
}

TEST(PreparedFile, AnotherKindOfFileIsRefusedByItsHeader) {
    for (const QByteArray& bytes : {QByteArray(),
                                    QByteArray("\x89"
                                               "FP3"),
                                    QByteArray("Zgrzewarka elektrooporowa: KORVEX\r\n"),
                                    QByteArray("\x89"
                                               "FP3\n\x1a\n") +
                                        preparedReportBytes(sampleReport()).mid(8)})
        EXPECT_EQ(refusal(bytes), Reason::NotPrepared) << bytes.toHex().toStdString();
}

TEST(PreparedFile, EveryCutShortFileIsRefusedAsIncomplete) {
    const QByteArray bytes = preparedReportBytes(sampleReport());
    for (qsizetype size = 8; size < bytes.size(); ++size)
        ASSERT_EQ(refusal(QByteArrayView(bytes).first(size)), Reason::Truncated) << "cut at " << size;
}

TEST(PreparedFile, ValuesNoReportHoldsAreRefusedAsDamage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QByteArray text = oneItem(TextRun{1, 2, QStringLiteral("abc"), {QStringLiteral("Mono"), 9, false}});
    const qsizetype boldFlag = kFirstItem + 1 + 8 + 8 + 4 + 4 + 8;
    const struct {
        const char* name;
        QByteArray bytes;
        Reason reason;
    } cases[] = {
        {"a position that is not a number", oneItem(TextRun{nan, 2, QStringLiteral("x"), kMono}),
         Reason::Damaged},
        {"a font without size",
         oneItem(TextRun{1, 2, QStringLiteral("x"), {QStringLiteral("Mono"), 0, false}}), Reason::Damaged},
        {"a line of infinite width", oneItem(LineRun{0, 0, 1, 1, std::numeric_limits<double>::infinity()}),
         Reason::Damaged},
        {"a picture the file does not hold", oneItem(PictureRun{0, 0, 10, 10, 3, true, HAlign::Left}),
         Reason::Damaged},
        {"an unknown drawing command", oneItem(LineRun{}).replace(kFirstItem, 1, "\x07", 1), Reason::Damaged},
        {"a boldness of 2", QByteArray(text).replace(boldFlag, 1, "\x02", 1), Reason::Damaged},
        {"text that is not UTF-8", QByteArray(text).replace(text.size() - 1, 1, "\xff", 1), Reason::Damaged},
        {"bytes after the end", text + QByteArray(1, '\0'), Reason::Damaged},
        {"version 0", QByteArray(text).replace(8, 2, QByteArray(2, '\0')), Reason::Damaged},
        {"a later version", QByteArray(text).replace(8, 2, QByteArray("\x02\x00", 2)), Reason::Newer},
    };
    ASSERT_EQ(text.at(boldFlag), '\0');
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.bytes), c.reason) << c.name;
    PreparedPage flat{100, 0, {}};
    EXPECT_EQ(refusal(preparedReportBytes(PreparedReport{{}, {flat}})), Reason::Damaged)
        << "a page without area";
}

TEST(PreparedFile, EachReasonHasItsMessageAndAMissingFileCannotBeOpened) {
    QTemporaryDir dir;
    try {
        loadPreparedReport(dir.filePath(QStringLiteral("missing.fp3")));
        FAIL() << "a missing file was read";
    } catch (const PreparedFileError& e) {
        EXPECT_EQ(e.reason(), Reason::CannotOpen);
        EXPECT_EQ(e.message(kEnglish), QStringLiteral("Unable to open file!"));
    }
    EXPECT_EQ(PreparedFileError(Reason::NotPrepared, "").message(kPolish), txt::PreparedNotReport[kPolish]);
    EXPECT_EQ(PreparedFileError(Reason::Truncated, "").message(kEnglish), txt::PreparedTruncated[kEnglish]);
    EXPECT_EQ(PreparedFileError(Reason::Damaged, "").message(kEnglish), txt::PreparedDamaged[kEnglish]);
    EXPECT_EQ(PreparedFileError(Reason::Newer, "").message(kPolish), txt::PreparedNewer[kPolish]);
}
