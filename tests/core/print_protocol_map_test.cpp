// The protocol's map attachment: which pooled welds it shows for the welds the protocol holds, the
// orientation setting, and the attachment page shown with its picture.
#include "core/app/settings.h"
#include "core/print/protocolmap.h"
#include "core/print/protocoltemplate.h"
#include "core/print/reportengine.h"
#include "core/welds/gridmanager.h"

#include <gtest/gtest.h>

using namespace fdx;

namespace {
// Ten welds; the pool holds records 7, 2, 5 and 9, in that order.
TGridManager pooledWelds() {
    // Starts from an emptied record list, so the ten rows added below are the only records and
    // weld n sits at record n - 1.
    TGridManager manager;
    manager.ClearRecords();
    // Each row gets 38 fields; only the first, the weld number weld + 1, differs between rows, and
    // every other field is "-".
    for (int weld = 0; weld < 10; ++weld) {
        manager.AddRow();
        for (int field = 0; field < 38; ++field)
            manager.AddField(field == 0 ? std::to_string(weld + 1) : "-");
    }
    // The pool order is not sorted, so the expected lists can show that results follow the pool
    // and not the record numbers.
    for (const int record : {7, 2, 5, 9})
        manager.PoolAdd(record);
    return manager;
}

// The INI path does not exist, so each test starts from settings that hold only the keys it sets
// itself.
TSettings emptySettings() {
    return TSettings(QStringLiteral("/nonexistent/FusiondeskX.INI"));
}
} // namespace

TEST(ProtocolMap, TheProtocolsPooledWeldsInPoolOrder) {
    struct Case {
        const char* name;
        std::vector<int> filter;                 // records the table shows; none: no filter
        std::optional<std::pair<int, int>> rows; // data rows from 1
        // Record numbers in the order the pool holds them.
        std::vector<int> expected;
    };
    // A selected data row r is record r - 1: rows 4..8 cover records 3..7, of which 7 and 5 are
    // pooled, in that pool order. Rows 9..40 reach past the ten records and keep only record 9.
    // With the filter, the shown welds 1, 2, 3 and 9 leave the pooled 2 and 9.
    const std::vector<Case> cases = {
        {"all welds", {}, std::nullopt, {7, 2, 5, 9}},
        {"selected rows 4..8 are records 3..7", {}, std::pair{4, 8}, {7, 5}},
        {"one selected row not pooled", {}, std::pair{5, 5}, {}},
        {"one selected row pooled", {}, std::pair{3, 3}, {2}},
        {"selection beyond the table", {}, std::pair{9, 40}, {9}},
        {"no selection", {}, std::pair{0, 0}, {}},
        {"filtered table: only the shown welds", {1, 2, 3, 9}, std::nullopt, {2, 9}},
        {"filtered table, rows 1..3 are records 1, 2, 3", {1, 2, 3, 9}, std::pair{1, 3}, {2}},
    };
    for (const Case& c : cases) {
        // A fresh manager for each case, so one case's filter never carries into the next.
        TGridManager manager = pooledWelds();
        if (!c.filter.empty()) {
            manager.SetFiltered(true);
            for (const int record : c.filter)
                manager.AddToFilter(record);
        }
        EXPECT_EQ(protocolMapWelds(manager, c.rows), c.expected) << c.name;
    }
}

TEST(ProtocolMap, AnEmptyTableOrPoolHasNoMap) {
    TGridManager empty;
    // A manager with no rows yields no welds even without a row range.
    EXPECT_TRUE(protocolMapWelds(empty, std::nullopt).empty());
    TGridManager manager = pooledWelds();
    // Records are still there but the pool is empty, which also yields no welds.
    manager.PoolClear();
    EXPECT_TRUE(protocolMapWelds(manager, std::nullopt).empty());
}

TEST(ProtocolMap, OrientationSettingReadsOneAsVerticalAndAnythingElseAsHorizontal) {
    // Surrounding spaces are ignored for "1"; only the value 1 means vertical, so an empty value,
    // a word or another number all read as horizontal.
    const std::vector<std::pair<QString, MapOrientation>> cases = {
        {QStringLiteral("1"), MapOrientation::Vertical},
        {QStringLiteral(" 1 "), MapOrientation::Vertical},
        {QStringLiteral("0"), MapOrientation::Horizontal},
        {QString(), MapOrientation::Horizontal},
        {QStringLiteral("yes"), MapOrientation::Horizontal},
        {QStringLiteral("2"), MapOrientation::Horizontal},
    };
    for (const auto& [value, expected] : cases) {
        TSettings settings = emptySettings();
        settings.SetValue(QStringLiteral("MapOrientation"), value);
        EXPECT_EQ(mapOrientation(settings), expected) << value.toStdString();
    }
    TSettings settings = emptySettings();
    // Writing the setting stores "1" for vertical and "0" for horizontal, the values the reader
    // above accepts.
    setMapOrientation(settings, MapOrientation::Vertical);
    EXPECT_EQ(settings.GetValue(QStringLiteral("MapOrientation")), QStringLiteral("1"));
    setMapOrientation(settings, MapOrientation::Horizontal);
    EXPECT_EQ(settings.GetValue(QStringLiteral("MapOrientation")), QStringLiteral("0"));
}

TEST(ProtocolMap, PictureShapeFollowsTheAttachmentPage) {
    // Landscape A4 less 10 mm margins is 277 mm wide; portrait 190 mm: the horizontal map is wider
    // than high, the vertical one higher than wide.
    EXPECT_LT(mapPictureRatio(MapOrientation::Horizontal), 1.0);
    // The ratio is above 1 for the portrait attachment page and below 1 for the landscape one.
    EXPECT_GT(mapPictureRatio(MapOrientation::Vertical), 1.0);
}

TEST(ProtocolMap, TheChosenAttachmentPageCarriesThePicture) {
    // The byte content does not matter; the test only checks that it reaches the chosen picture
    // object unchanged.
    const QByteArray jpeg("\xff\xd8\xff\xe0 map picture", 17);
    for (const MapOrientation orientation : {MapOrientation::Horizontal, MapOrientation::Vertical}) {
        const bool vertical = orientation == MapOrientation::Vertical;
        ReportTemplate report = makeProtocolTemplate();
        applyProtocolMap(report, orientation, jpeg);
        // Page2 is the horizontal attachment and Page3 the vertical one; exactly one of them is
        // made visible.
        EXPECT_EQ(report.findPage(QStringLiteral("Page2"))->visible, !vertical);
        EXPECT_EQ(report.findPage(QStringLiteral("Page3"))->visible, vertical);
        EXPECT_EQ(report.findObject(vertical ? QStringLiteral("MapPictureV") : QStringLiteral("MapPictureH"))
                      ->picture,
                  jpeg);
        // The picture of the page not chosen stays empty.
        EXPECT_TRUE(
            report.findObject(vertical ? QStringLiteral("MapPictureH") : QStringLiteral("MapPictureV"))
                ->picture.isEmpty());
    }
}

TEST(ProtocolMap, ATemplateWithoutTheMapPagesIsAnError) {
    ReportTemplate report = makeProtocolTemplate();
    // Dropping the last page removes the vertical attachment page, so the template no longer has
    // all the map objects.
    report.pages.pop_back(); // Page3
    try {
        applyProtocolMap(report, MapOrientation::Horizontal, QByteArray("jpeg"));
        FAIL() << "no error";
    } catch (const ProtocolMapError& e) {
        // The message text is compared exactly, trailing space included.
        EXPECT_STREQ(e.what(), "203MakePreview: MapImage || MapPageTitle || MapPage missing! ");
    }
    // The error comes before any change: the horizontal page stays hidden even though it was
    // present and horizontal was asked for.
    EXPECT_FALSE(report.findPage(QStringLiteral("Page2"))->visible) << "nothing shown";
}
