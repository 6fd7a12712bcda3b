// The map request the program posts to the web service: the form encoding, the marker data of the
// pooled welds, the request body and user, the service addresses and the spacing of the loads.
#include "core/app/settings.h"
#include "core/online/formencoding.h"
#include "core/online/maploadscheduler.h"
#include "core/online/maprequest.h"
#include "core/online/markerdata.h"
#include "core/online/servicescope.h"
#include "core/online/weldnetlinks.h"
#include "core/welds/gridmanager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <map>

using namespace fdx;

namespace {

const std::string kNorthEast = "019512345e52123456n7125000"; // receiver fix, class 4
const std::string kSouthWest = "019512345W52123456S7125000"; // entered by hand, class 2

// A manager holding welds whose fields are given by role; every other field is "-".
class Welds {
  public:
    void add(const std::map<ColumnRole, std::string>& fields) {
        if (manager.RecordCount() == 0) manager.ClearRecords();
        manager.AddRow();
        std::vector<std::string> row(38, "-");
        for (const auto& [role, text] : fields)
            row.at(static_cast<std::size_t>(manager.getColumnIndex(role))) = text;
        for (auto& text : row)
            manager.AddField(text);
    }
    TGridManager manager;
};

std::map<ColumnRole, std::string> weld(const std::string& number, const std::string& gps) {
    return {{COL_NR_ZGRZEWU, number}, {COL_TRACE3, gps}};
}

TSettings settingsWith(const std::map<QString, QString>& values) {
    TSettings settings(QStringLiteral("/nonexistent/FusiondeskX.INI"));
    for (const auto& [key, value] : values)
        settings.SetValue(key, value);
    return settings;
}

} // namespace

TEST(FormEncoding, KeepsUnreservedEncodesEveryOtherUtf8Byte) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("AZaz09"), QStringLiteral("AZaz09")},
        {QStringLiteral("-_.!~*'()"), QStringLiteral("-_.!~*'()")},
        {QStringLiteral("a b"), QStringLiteral("a+b")},
        {QStringLiteral("jan@firma.pl"), QStringLiteral("jan%40firma.pl")},
        {QStringLiteral("{}"), QStringLiteral("%7b%7d")},
        {QStringLiteral("\"1\":\"x\","), QStringLiteral("%221%22%3a%22x%22%2c")},
        {QStringLiteral("100%+/&=?#"), QStringLiteral("100%25%2b%2f%26%3d%3f%23")},
        {QStringLiteral("\t\n"), QStringLiteral("%09%0a")},
        {QStringLiteral("Łódź"), QStringLiteral("%c5%81%c3%b3d%c5%ba")},
        {QStringLiteral("€"), QStringLiteral("%e2%82%ac")},
        {QString(), QString()},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(formEncoded(text), encoded) << text.toStdString();
}

TEST(MarkerData, EmptyPoolIsTheEmptyObject) {
    Welds welds;
    welds.add(weld("1", kNorthEast));
    const MarkerData data = MarkerData::fromPool(welds.manager);
    EXPECT_EQ(data.sent(), QStringLiteral("{}"));
    EXPECT_EQ(data.totalCharsText(), QStringLiteral("Total chars: 2"));
}

TEST(MarkerData, OneWeldWithItsTrimmedExportFieldsAndPosition) {
    Welds welds;
    welds.add(weld("1", kNorthEast));
    welds.add({{COL_NR_ZGRZEWU, "  17"},
               {COL_DATA, "07-03-2016"},
               {COL_CZAS, "09:30"},
               {COL_OPERATOR, "   \xa3ukasz \"Ko\\wal\"  "}, // Windows-1250 "Łukasz"
               {COL_LOKALIZACJA, " Plac 3 "},
               {COL_NR_REF, ""},
               {COL_NASTAWA, "A"},
               {COL_PRODUCENT, "Plasson"},
               {COL_TYP, "M"},
               {COL_SREDNICA1, "110"},
               {COL_SREDNICA2, " 90"},
               {COL_BLAD, "00"},
               {COL_TRACE3, kSouthWest}});
    welds.manager.PoolAdd(1);
    const MarkerData data = MarkerData::fromPool(welds.manager);
    EXPECT_EQ(data.sent(),
              QStringLiteral("{\"1*\":{\"1\":\"17\",\"2\":\"07-03-2016\",\"3\":\"09:30\","
                             "\"4\":\"Łukasz \\\"Ko\\\\wal\\\"\",\"5\":\"Plac 3\",\"6\":\"\",\"7\":\"A\","
                             "\"8\":\"Plasson\",\"9\":\"M\",\"10\":\"110\",\"11\":\"90\",\"23\":\"00\","
                             "\"lat\":\"-52.123456\",\"lon\":\"-019.512345\",\"sig\":\"2\"}}"));
    // The lines: "{", the name, a tab and "{", 15 values after two tabs each, a tab and "}", "}".
    ASSERT_EQ(data.lines().size(), 20);
    EXPECT_EQ(data.lines().at(1), QStringLiteral("\"1*\":"));
    EXPECT_EQ(data.lines().at(2), QStringLiteral("\t{"));
    EXPECT_EQ(data.lines().at(3), QStringLiteral("\t\t\"1\":\"17\","));
    EXPECT_EQ(data.lines().at(17), QStringLiteral("\t\t\"sig\":\"2\""));
    EXPECT_EQ(data.lines().at(18), QStringLiteral("\t}"));
    EXPECT_EQ(data.totalChars(), data.sent().size() + 1 + 15 * 2 + 1);
}

TEST(MarkerData, PoolOrderWithTheLastMarkedStarred) {
    Welds welds;
    for (const char* number : {"1", "2", "3"})
        welds.add(weld(number, kNorthEast));
    welds.manager.PoolAdd(2);
    welds.manager.PoolAdd(0);
    welds.manager.PoolAdd(1);
    welds.manager.PoolAdd(2); // marked again: moves to the end
    const MarkerData data = MarkerData::fromPool(welds.manager);
    const QString sent = data.sent();
    EXPECT_FALSE(sent.contains(u'\t'));
    EXPECT_FALSE(sent.contains(u'\n'));
    const qsizetype first = sent.indexOf(QStringLiteral("\"0\":{"));
    const qsizetype second = sent.indexOf(QStringLiteral("\"1\":{\"1\":\"2\""));
    const qsizetype last = sent.indexOf(QStringLiteral("\"2*\":{\"1\":\"3\""));
    ASSERT_GE(first, 1);
    EXPECT_LT(first, second);
    EXPECT_LT(second, last);
    EXPECT_EQ(sent.count(u'*'), 1);

    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(sent.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(object.size(), 3);
    const QJsonObject starred = object.value(QStringLiteral("2*")).toObject();
    EXPECT_EQ(starred.value(QStringLiteral("lat")).toString(), QStringLiteral("52.123456"));
    EXPECT_EQ(starred.value(QStringLiteral("lon")).toString(), QStringLiteral("019.512345"));
    EXPECT_EQ(starred.value(QStringLiteral("sig")).toString(), QStringLiteral("4"));
    EXPECT_EQ(starred.size(), 15);
    // Every member ends its value block with "}," but the last.
    EXPECT_EQ(data.lines().filter(QStringLiteral("\t},")).size(), 2);
    EXPECT_EQ(data.totalChars(), sent.size() + 3 * 32);
}

TEST(MapRequest, ContentCodeInItsFixedOrder) {
    const std::pair<MapContent, QString> cases[] = {
        {MapContent{}, QStringLiteral("XFGP")},
        {MapContent{false, false, false, false, false}, QStringLiteral("X")},
        {MapContent{true, false, true, false, true}, QStringLiteral("XFPD")},
        {MapContent{false, true, false, true, true}, QStringLiteral("XGLD")},
    };
    for (const auto& [content, code] : cases)
        EXPECT_EQ(content.code(), code) << code.toStdString();
}

TEST(MapRequest, BodyFieldsInOrderWithTheMarginsOffTheBrowserSize) {
    MapRequest request;
    request.latitude = QStringLiteral("-52.123456");
    request.longitude = QStringLiteral("019.512345");
    request.zoom = 15;
    request.browserWidth = 800;
    request.browserHeight = 400;
    request.content.lines = true;
    request.language = 1;
    request.user = QStringLiteral("jan%40firma.pl");
    request.markerData = QStringLiteral("{}");
    EXPECT_EQ(request.body(),
              QStringLiteral("lat=-52.123456&lon=019.512345&zoom=15&h=390&w=780&MS=XFGPL&lang=1"
                             "&user=jan%40firma.pl&welds=%7b%7d"));
    request.markerData.clear();
    request.latitude.clear();
    request.longitude.clear();
    EXPECT_EQ(request.body(),
              QStringLiteral("lat=&lon=&zoom=15&h=390&w=780&MS=XFGPL&lang=1&user=jan%40firma.pl"));
}

TEST(MapRequest, ShortOrMissingLoginSendsThePlaceholder) {
    const std::pair<std::map<QString, QString>, QString> cases[] = {
        {{}, QStringLiteral("nobody%40weldnet.invalid")},
        {{{QStringLiteral("WeldnetLogin"), QStringLiteral("ab")}},
         QStringLiteral("nobody%40weldnet.invalid")},
        {{{QStringLiteral("WeldnetLogin"), QStringLiteral("a@b.c")}}, QStringLiteral("a%40b.c")},
        {{{QStringLiteral("WeldnetLogin"), QStringLiteral("ab@c")}},
         QStringLiteral("nobody%40weldnet.invalid")},
        {{{QStringLiteral("WeldnetLogin"), QStringLiteral("Jan Kowalski")}}, QStringLiteral("Jan+Kowalski")},
        {{{QStringLiteral("WeldnetLogin"), QString()},
          {QStringLiteral("WeldnetPlaceholderUser"), QStringLiteral("anon@example.org")}},
         QStringLiteral("anon%40example.org")},
    };
    for (const auto& [values, user] : cases)
        EXPECT_EQ(mapUser(settingsWith(values)), user) << user.toStdString();
}

TEST(WeldnetLinks, LoginAddressCarriesTheEncodedLoginAndPassword) {
    const TSettings settings =
        settingsWith({{QStringLiteral("WeldnetHost"), QStringLiteral("https://wn.test/")}});
    const QUrl url =
        weldnetLoginAddress(settings, QStringLiteral("jan@firma.pl"), QStringLiteral("ta jna/ą"));
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              QStringLiteral("https://wn.test/App/Weldhub/public/auth/test/username/jan%40firma.pl/password/"
                             "ta+jna%2F%C4%85/fusiondesk/true"));
}

TEST(WeldnetLinks, HelpHomeSiteAndConnectivityHost) {
    const TSettings defaults = settingsWith({});
    EXPECT_EQ(
        weldnetHelpHome(defaults, 0).toString(),
        QStringLiteral("http://127.0.0.1:8095/App/Weldhub/public/auth/fusiondesk-help-landing-page?lang=PL"));
    EXPECT_TRUE(weldnetHelpHome(defaults, 1).toString().endsWith(QStringLiteral("?lang=EN")));
    EXPECT_EQ(makerWebSite(defaults).toString(), QStringLiteral("http://127.0.0.1:8095/"));
    EXPECT_EQ(
        makerWebSite(settingsWith({{QStringLiteral("KorvexWebSite"), QStringLiteral("https://korvex.test")}}))
            .toString(),
        QStringLiteral("https://korvex.test"));

    const std::pair<QString, std::pair<QString, int>> hosts[] = {
        {QString(), {QStringLiteral("example.com"), 80}},
        {QStringLiteral("127.0.0.1:8095"), {QStringLiteral("127.0.0.1"), 8095}},
        {QStringLiteral("www.test"), {QStringLiteral("www.test"), 80}},
        {QStringLiteral("www.test:99999"), {QStringLiteral("www.test:99999"), 80}},
    };
    for (const auto& [setting, expected] : hosts) {
        const ConnectivityTarget target =
            connectivityTarget(settingsWith({{QStringLiteral("ConnectivityHost"), setting}}));
        EXPECT_EQ(target.host, expected.first) << setting.toStdString();
        EXPECT_EQ(target.port, expected.second) << setting.toStdString();
    }
}

TEST(MapLoadScheduler, BurstCollapsesIntoOneLaterLoadWithTheLatestData) {
    qint64 now = 100000;
    MapLoadScheduler scheduler([&now] { return now; });
    EXPECT_EQ(scheduler.msUntilDue(), -1);
    EXPECT_FALSE(scheduler.take());

    // Long after the previous load: the first of three refreshes loads at once.
    scheduler.request(QStringLiteral("one"));
    EXPECT_EQ(scheduler.take(), QStringLiteral("one"));
    scheduler.loadEnded();
    now += 300;
    scheduler.request(QStringLiteral("two"));
    EXPECT_FALSE(scheduler.take());
    now += 400;
    scheduler.request(QStringLiteral("three"));
    EXPECT_EQ(scheduler.msUntilDue(), 801);
    now += 800;
    EXPECT_FALSE(scheduler.take());
    now += 1;
    EXPECT_EQ(scheduler.take(), QStringLiteral("three"));
    scheduler.loadEnded();
    EXPECT_FALSE(scheduler.pending());
    EXPECT_FALSE(scheduler.take());

    // The spacing counts from the end of the load, not from the request.
    now += 5000;
    scheduler.request(QStringLiteral("four"));
    EXPECT_EQ(scheduler.take(), QStringLiteral("four"));
    now += 250; // a slow load
    scheduler.loadEnded();
    scheduler.request(QStringLiteral("five"));
    EXPECT_EQ(scheduler.msUntilDue(), 1501);
}

TEST(MapRequest, CentreOfTheWeldShownInTheGpsPanel) {
    const MapCentre north = mapCentreOf(kNorthEast);
    EXPECT_EQ(north.latitude, QStringLiteral("52.123456N"));
    EXPECT_EQ(north.longitude, QStringLiteral("019.512345E"));
    EXPECT_EQ(north.latitudeMap, QStringLiteral("52.123456"));
    EXPECT_EQ(north.longitudeMap, QStringLiteral("019.512345"));
    const MapCentre south = mapCentreOf(kSouthWest);
    EXPECT_EQ(south.latitudeMap, QStringLiteral("-52.123456"));
    EXPECT_EQ(south.longitudeMap, QStringLiteral("-019.512345"));
    const MapCentre none = mapCentreOf("0");
    EXPECT_TRUE(none.latitude.isEmpty() && none.latitudeMap.isEmpty() && none.longitudeMap.isEmpty());
}

TEST(ServiceScope, PagesAreTheServiceOriginsApplicationPathOnly) {
    const ServiceScope scope(QStringLiteral("https://weldnet.example"));
    const struct {
        const char* address;
        bool page;
        bool sameOrigin;
    } cases[] = {
        {"https://weldnet.example/App/Weldhub/public/auth/fusiondesk-landing-page", true, true},
        {"https://WELDNET.example:443/App/Weldhub/public/map/show?x=1", true, true},
        {"https://weldnet.example/img/logo.png", false, true},
        {"https://weldnet.example/App/Weldhub/../admin", false, true},
        {"https://weldnet.example/App/WeldhubX/", false, true},
        {"https://evil.example/?next=https://weldnet.example/App/Weldhub/", false, false},
        {"https://evil.example/App/Weldhub/public/auth/register", false, false},
        {"https://weldnet.example.evil.example/App/Weldhub/", false, false},
        {"https://weldnet.example@evil.example/App/Weldhub/", false, false},
        {"http://weldnet.example/App/Weldhub/public/map/show", false, false},
        {"https://weldnet.example:8443/App/Weldhub/public/map/show", false, false},
        {"javascript:alert('App/Weldhub/')", false, false},
        {"data:text/html,App/Weldhub/", false, false},
    };
    for (const auto& c : cases) {
        const QUrl url(QString::fromLatin1(c.address));
        EXPECT_EQ(scope.holdsPage(url), c.page) << c.address;
        EXPECT_EQ(scope.sameOrigin(url), c.sameOrigin) << c.address;
    }
    // A service on a port of its own, as the stand-in runs.
    const ServiceScope loopback(QStringLiteral("http://127.0.0.1:8095"));
    EXPECT_TRUE(
        loopback.holdsPage(QUrl(QStringLiteral("http://127.0.0.1:8095/App/Weldhub/public/map/show"))));
    EXPECT_FALSE(loopback.sameOrigin(QUrl(QStringLiteral("http://127.0.0.1:8096/App/Weldhub/"))));
    EXPECT_FALSE(loopback.sameOrigin(QUrl(QStringLiteral("http://localhost:8095/App/Weldhub/"))));
}
