// weldnet-stub on the loopback, through real sockets: the update files of its folder and nothing
// outside it, the map page drawn from posted markers (by POST and by GET alike, every posted text
// escaped), the service's pages, the record of requests with passwords masked, and its command line.
#include "weldnet_stub_harness.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

using namespace fdx::e2e;

namespace {
// The path of the map page; the tests post to it with and without a trailing "?".
constexpr char kMapPath[] = "/App/Weldhub/public/map/show";
// The login path up to the user segment; the password segment and the flag follow the user.
constexpr char kLoginPrefix[] = "/App/Weldhub/public/auth/test/username/";

// Collects capture group 1 of every match, so each pattern passed in needs at least one group.
std::vector<std::string> allMatches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search restarts one character after each hit, so overlapping occurrences are counted
    // too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The numbers drawn beside the markers, in drawing order.
std::vector<std::string> markerNumbers(const std::string& page) {
    return allMatches(page, R"re(<text class="number"[^>]*>([^<]*)</text>)re");
}

// Quotes a text as a JSON string, escaping only double quotes and backslashes.
std::string jsonText(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// One marked weld as the program writes it: its fields by role, then lat, lon and sig.
struct MarkedWeld {
    // The record index, written as the JSON key.
    std::string index;
    // Role numbers and their texts, written in this order before lat, lon and sig.
    std::vector<std::pair<std::string, std::string>> fields;
    std::string lat;
    std::string lon;
    std::string sig = "4";
};

// The marker data as the program sends it: no line breaks or indentation, "*" after the last index.
std::string markerData(const std::vector<MarkedWeld>& welds) {
    std::string json = "{";
    for (std::size_t k = 0; k < welds.size(); ++k) {
        const auto& weld = welds[k];
        // The last weld's key gets "*": for welds {"13","12"} the keys are "13" and "12*".
        json += (k > 0 ? "," : "") + jsonText(weld.index + (k + 1 == welds.size() ? "*" : "")) + ":{";
        auto fields = weld.fields;
        // lat, lon and sig always follow the role fields, the same for every weld.
        fields.insert(fields.end(), {{"lat", weld.lat}, {"lon", weld.lon}, {"sig", weld.sig}});
        for (std::size_t f = 0; f < fields.size(); ++f)
            json += (f > 0 ? "," : "") + jsonText(fields[f].first) + ":" + jsonText(fields[f].second);
        json += "}";
    }
    return json + "}";
}

// Roles 4 and 5 carry markup, a quote and an ampersand to test escaping; lat and lon are also the
// request's map centre.
const MarkedWeld kFirstWeld{"12",
                            {{"1", "0012"},
                             {"2", "12.03.2024"},
                             {"3", "10:11"},
                             {"4", "<script>alert('op')</script>"},
                             {"5", "Łódź & \"Rynek\""},
                             {"8", "KORVEX"},
                             {"23", "0"}},
                            "52.123456",
                            "019.512345",
                            "4"};
// About 176 m from kFirstWeld, and its role 23 is "7", which the error-code checks look for.
const MarkedWeld kSecondWeld{
    "13", {{"1", "0013"}, {"8", "KORVEX"}, {"23", "7"}}, "52.124456", "019.514345", "5"};

// The map request fields in the program's order.
std::vector<std::pair<std::string, std::string>>
mapFields(const std::string& welds, const std::string& switches, const std::string& lang = "1") {
    // The user field sits at index 7, which the map test overwrites with markup.
    std::vector<std::pair<std::string, std::string>> fields{
        {"lat", "52.123456"}, {"lon", "019.512345"}, {"zoom", "18"}, {"h", "400"},
        {"w", "600"},         {"MS", switches},      {"lang", lang}, {"user", "jan.kowalski@example.com"}};
    // An empty welds text leaves the field out of the form entirely.
    if (!welds.empty()) fields.emplace_back("welds", welds);
    return fields;
}

QJsonArray recordedRequests(int port) {
    const HttpReply reply = httpGet(port, "/_stub/requests");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.header("content-type"), "application/json");
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(reply.body), &error);
    // Failures here are reported but do not stop the test; an unparsable body gives an empty
    // array.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << reply.body;
    return document.array();
}

// A text of a recorded request, or of its "form" or "headers".
std::string member(const QJsonValue& request, const char* name, const char* inner = nullptr) {
    const QJsonValue value = request.toObject()[name];
    // When inner is given, the member is read as an object and that inner key is taken; any
    // missing or non-string value gives an empty text.
    return (inner != nullptr ? value.toObject()[inner] : value).toString().toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT only returns from this helper; the calling test continues after a failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The machine's IPv4 addresses other than the loopback.
std::vector<in_addr> outsideAddresses() {
    std::vector<in_addr> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
            if ((ntohl(address.s_addr) >> 24) != 127) addresses.push_back(address);
        }
    freeifaddrs(list);
    return addresses;
}

bool accepts(in_addr address, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    target.sin_addr = address;
    // Only the TCP connect is tried and the socket is closed at once; no request is sent.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
    ::close(fd);
    return connected;
}

// A folder served under /ftp/ beside a file the stub must never hand out.
class StubFiles : public ::testing::Test {
  protected:
    // The file outside the folder and a symbolic link to it inside the folder are created before
    // the stub starts. The stub is pointed at the ftp subfolder only.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkdir("ftp"));
        writeFile(root.filePath("secret.txt"), "SECRET-7f3a outside the folder\n");
        ASSERT_TRUE(QFile::link(root.filePath("secret.txt"), root.filePath("ftp/link.txt")));
        // optional lets the stub start after the files exist; it stops when the fixture is
        // destroyed.
        stub.emplace(std::vector<std::string>{"--files", root.filePath("ftp").toStdString()});
    }

    QTemporaryDir root;
    std::optional<WeldnetStubProcess> stub;
};
} // namespace

TEST(WeldnetStub, ListensOnTheLoopbackOnlyAndNamesItsPort) {
    WeldnetStubProcess stub;
    EXPECT_EQ(stub.readyLine(), "weldnet-stub listening on http://127.0.0.1:" + std::to_string(stub.port()));
    EXPECT_EQ(httpGet(stub.port(), "/").status, 200);
    // Each non-loopback IPv4 address of the machine must refuse the connection; a machine with
    // none makes the loop check nothing.
    for (const in_addr address : outsideAddresses())
        EXPECT_FALSE(accepts(address, stub.port())) << "reachable at " << inet_ntoa(address);
}

TEST_F(StubFiles, ServesTheFilesOfItsFolderReadAtEachRequest) {
    const QByteArray archive("PK\x03\x04\0\0binary\xff\x00tail", 20);
    writeFile(root.filePath("ftp/FusiondeskX_2_5.zip"), archive);
    // Written after the start, as a test writes the manifest once it knows the port.
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<Korvex><Fusiondesk><Application url=\"http://"
        "127.0.0.1:" +
        QByteArray::number(stub->port()) +
        "/ftp/FusiondeskX_2_5.zip\">FusiondeskX_2_5.zip</Application></Fusiondesk></Korvex>\r";
    writeFile(root.filePath("ftp/Fusiondesk.xml"), manifest);
    writeFile(root.filePath("ftp/empty.xml"), "");

    const struct {
        const char* target;
        int status;
        QByteArray body;
        const char* contentType;
    } cases[] = {
        {"/ftp/Fusiondesk.xml", 200, manifest, "application/xml; charset=utf-8"},
        {"/ftp/FusiondeskX_2_5.zip", 200, archive, "application/zip"},
        {"/ftp/Fusiondesk%2Exml", 200, manifest, "application/xml; charset=utf-8"},
        {"/ftp/empty.xml", 200, "", "application/xml; charset=utf-8"},
        {"/ftp/FusiondeskX_2_6.zip", 404, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const HttpReply reply = httpGet(stub->port(), c.target);
        EXPECT_EQ(reply.status, c.status);
        // The 404 case checks only the status.
        if (c.contentType == nullptr) continue;
        EXPECT_EQ(QByteArray::fromStdString(reply.body), c.body);
        EXPECT_EQ(reply.header("content-type"), c.contentType);
    }
    // The folder's files change under a running stub.
    writeFile(root.filePath("ftp/Fusiondesk.xml"), "<Korvex/>");
    // The same name now returns the new content, so the stub does not keep files cached.
    EXPECT_EQ(httpGet(stub->port(), "/ftp/Fusiondesk.xml").body, "<Korvex/>");
}

TEST_F(StubFiles, RefusesEveryNameThatLeadsOutOfTheFolder) {
    const std::string secretPath = root.filePath("secret.txt").toStdString();
    // Each name escapes the folder a different way: raw and encoded "..", an encoded slash or
    // backslash, a bare "..", an absolute path, the symbolic link, and a NUL byte.
    const std::string targets[] = {
        "/ftp/../secret.txt",
        "/ftp/%2e%2e/secret.txt",
        "/ftp/..%2fsecret.txt",
        "/ftp/%2E%2E%2Fsecret.txt",
        "/ftp/..%5csecret.txt",
        "/ftp/%2e%2e",
        "/ftp/" + std::string(QByteArray::fromStdString(secretPath).toPercentEncoding()),
        "/ftp/" + secretPath,
        "/ftp/link.txt",
        "/ftp/secret.txt%00.xml",
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        // The request line goes out exactly as written: no client tidies the dots away.
        const auto reply =
            exchange(stub->port(), "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        ASSERT_TRUE(reply);
        // Any status other than 200 is accepted, but the body must never contain the secret file's
        // text.
        EXPECT_NE(reply->status, 200);
        EXPECT_EQ(reply->body.find("SECRET-7f3a"), std::string::npos);
    }
    // A name that only looks like an escape once decoded twice is a plain (missing) file name.
    EXPECT_EQ(httpGet(stub->port(), "/ftp/%252e%252e").status, 404);
}

TEST(WeldnetStub, WithoutAFolderServesNoFiles) {
    WeldnetStubProcess stub;
    EXPECT_EQ(httpGet(stub.port(), "/ftp/Fusiondesk.xml").status, 404);
}

TEST(WeldnetStub, MapPageDrawsEachPostedMarkerWithItsNumberAndEscapesEveryPostedText) {
    WeldnetStubProcess stub;
    // Marked in this order: the page keeps it, whatever the record indices.
    auto fields = mapFields(markerData({kSecondWeld, kFirstWeld}), "XFGPLD");
    // Index 7 is the user field, filled with markup that must stay text.
    fields[7].second = "\"><img src=x onerror=alert(1)>";
    // The trailing "?" gives an empty query, so every field comes from the body.
    const HttpReply reply = httpPostForm(stub.port(), std::string(kMapPath) + "?", formBody(fields));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.header("content-type"), "text/html; charset=utf-8");
    const std::string& page = reply.body;

    EXPECT_EQ(markerNumbers(page), (std::vector<std::string>{"0013", "0012"}));
    EXPECT_EQ(occurrences(page, "<g class=\"marker last\""), 1u) << "only the weld marked last is marked so";
    // [^]*? matches any character lazily, newlines included, so the capture is the first number
    // inside the last-marker group.
    EXPECT_EQ(allMatches(page, R"re(<g class="marker last"[^]*?class="number"[^>]*>([^<]*)<)re"),
              std::vector<std::string>{"0012"});
    EXPECT_EQ(allMatches(page, R"re(<svg [^>]*width="(\d+)")re"), std::vector<std::string>{"600"});
    EXPECT_EQ(allMatches(page, R"re(<svg [^>]*height="(\d+)")re"), std::vector<std::string>{"400"});
    EXPECT_NE(page.find("<div id=\"map\" style=\"width:600px;height:400px\">"), std::string::npos);

    // Posted text is shown as text: in the hover title, the click popup and the user line.
    EXPECT_EQ(occurrences(page, "<script"), 1u) << "only the page's own popup script";
    EXPECT_EQ(page.find("<img"), std::string::npos);
    // Two copies: the hover title and the click popup of the one weld.
    EXPECT_EQ(occurrences(page, "&lt;script&gt;alert(&#39;op&#39;)&lt;/script&gt;"), 2u);
    EXPECT_EQ(occurrences(page, "Łódź &amp; &quot;Rynek&quot;"), 2u);
    EXPECT_NE(page.find("User: &quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("Markers: 2"), std::string::npos);

    // With lines and distances on: a line through both and the ~176 m between them.
    EXPECT_EQ(occurrences(page, "<polyline class=\"track\""), 1u);
    // The welds are 0.001° of latitude apart (about 111 m) and 0.002° of longitude at 52.12°
    // (about 137 m). sqrt(111² + 137²) ≈ 176.
    EXPECT_EQ(allMatches(page, R"re(<text class="distance"[^>]*>([^<]*)<)re"),
              std::vector<std::string>{"176 m"});
}

TEST(WeldnetStub, ContentSwitchesChooseWhatTheMarkersShow) {
    WeldnetStubProcess stub;
    const struct {
        const char* switches;
        // Each flag says which switch letter turns on which content; "X" alone turns none of them
        // on.
        bool fitting;  // F: the fitting maker
        bool position; // G: latitude and longitude
        bool error;    // P: the error code
        bool line;     // L
        bool distance; // D
    } cases[] = {
        {"X", false, false, false, false, false}, {"XF", true, false, false, false, false},
        {"XG", false, true, false, false, false}, {"XP", false, false, true, false, false},
        {"XLD", false, false, false, true, true}, {"XFGPLD", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        const std::string page =
            httpPostForm(stub.port(), kMapPath,
                         formBody(mapFields(markerData({kFirstWeld, kSecondWeld}), c.switches)))
                .body;
        EXPECT_EQ(markerNumbers(page).size(), 2u);
        // The role 8 text of both welds.
        EXPECT_EQ(page.find("<td>Fitting maker</td><td>KORVEX</td>") != std::string::npos, c.fitting);
        EXPECT_EQ(page.find("<td>Latitude</td><td>52.123456</td>") != std::string::npos, c.position);
        // "7" is the role 23 text of kSecondWeld; kFirstWeld's "0" is not looked for.
        EXPECT_EQ(page.find("<td>Error code</td><td>7</td>") != std::string::npos, c.error);
        EXPECT_EQ(page.find("<polyline") != std::string::npos, c.line);
        EXPECT_EQ(page.find("class=\"distance\"") != std::string::npos, c.distance);
        // What no switch hides.
        EXPECT_NE(page.find("<td>Date</td><td>12.03.2024</td>"), std::string::npos);
    }
}

TEST(WeldnetStub, MapByGetDrawsTheSamePageAsByPost) {
    WeldnetStubProcess stub;
    // The role 1 text holds +, &, =, %, a non-ASCII letter, ? and #, each of which must survive
    // form encoding in both a body and a query.
    const MarkedWeld awkward{"7", {{"1", "a+b&c=d %25 ł ?#"}}, "-33.9", "151.2", "2"};
    const std::vector<std::vector<std::pair<std::string, std::string>>> requests = {
        mapFields(markerData({kFirstWeld, kSecondWeld}), "XFGPLD"),
        mapFields(markerData({awkward, kFirstWeld}), "XFG", "0"),
        mapFields("{}", "XFGP"),
        mapFields("", "X"),
    };
    for (const auto& fields : requests) {
        const std::string body = formBody(fields);
        SCOPED_TRACE(body);
        const HttpReply posted = httpPostForm(stub.port(), std::string(kMapPath) + "?", body);
        // The same encoded form is used as the query, so both requests carry identical fields.
        const HttpReply got = httpGet(stub.port(), std::string(kMapPath) + "?" + body);
        ASSERT_EQ(posted.status, 200);
        ASSERT_EQ(got.status, 200);
        EXPECT_EQ(got.body, posted.body);
    }
    const std::string page =
        httpGet(stub.port(), std::string(kMapPath) + "?" + formBody(mapFields(markerData({awkward}), "X")))
            .body;
    // Decoded exactly once, so "%25" stays literal; only the & is escaped for HTML.
    EXPECT_EQ(markerNumbers(page), std::vector<std::string>{"a+b&amp;c=d %25 ł ?#"});
}

TEST(WeldnetStub, AnEmptyMarkerSetDrawsTheGridAndSaysThereAreNoMarkers) {
    WeldnetStubProcess stub;
    const struct {
        const char* welds;
        const char* lang;
        const char* saying;
    } cases[] = {
        {"{}", "1", "No markers"},
        {"{}", "0", "Brak znaczników"},
        {"", "1", "No markers"},
        {" { } ", "0", "Brak znaczników"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.welds) + " lang " + c.lang);
        const HttpReply reply =
            httpPostForm(stub.port(), kMapPath, formBody(mapFields(c.welds, "XFGPLD", c.lang)));
        ASSERT_EQ(reply.status, 200);
        EXPECT_NE(reply.body.find(c.saying), std::string::npos);
        EXPECT_TRUE(markerNumbers(reply.body).empty());
        EXPECT_EQ(reply.body.find("<g class=\"marker"), std::string::npos);
        // Meridians are vertical grid lines starting at y 0; parallels are horizontal ones
        // starting at x 0.
        const auto meridians = allMatches(reply.body, R"re(<line class="grid" x1="([\d.]+)" y1="0")re");
        const auto parallels = allMatches(reply.body, R"re(<line class="grid" x1="0" y1="([\d.]+)")re");
        EXPECT_GE(meridians.size(), 3u);
        EXPECT_GE(parallels.size(), 3u);
    }
}

TEST(WeldnetStub, MarkerDataThatCannotBeReadIsSaidSoAndDrawsNothing) {
    WeldnetStubProcess stub;
    const std::string cases[] = {
        "{\"1*\":{\"1\":\"5\",\"lat\":\"52.1\",\"lon\":\"19.5\"}", // not closed
        "{\"1*\":{\"1\":[\"<b>5</b>\"]}}",                         // not a string
        "[{\"1\":\"5\"}]",                                         // not an object
        "{\"1*\":{\"1\":\"5\"}} <script>",                         // text after the end
    };
    for (const auto& welds : cases) {
        SCOPED_TRACE(welds);
        const std::string page = httpPostForm(stub.port(), kMapPath, formBody(mapFields(welds, "X"))).body;
        EXPECT_NE(page.find("Unreadable marker data: "), std::string::npos);
        EXPECT_TRUE(markerNumbers(page).empty());
        // The one script is the page's own, so the trailing "<script>" of the last case is not
        // emitted raw.
        EXPECT_EQ(occurrences(page, "<script"), 1u);
        EXPECT_EQ(page.find("<b>"), std::string::npos);
    }
    // A marker without a readable position is listed, not drawn.
    const MarkedWeld nowhere{"31", {{"1", "0031"}}, "", "019.5", "0"};
    const std::string page =
        httpPostForm(stub.port(), kMapPath, formBody(mapFields(markerData({nowhere, kSecondWeld}), "X")))
            .body;
    EXPECT_EQ(markerNumbers(page), std::vector<std::string>{"0013"});
    EXPECT_NE(page.find("Without position: 31"), std::string::npos);
}

TEST(WeldnetStub, ServicePagesSayWhatTheyAre) {
    WeldnetStubProcess stub;
    const struct {
        std::string target;
        std::string method;
        int status;
        std::string saying;
    } cases[] = {
        {"/App/Weldhub/public/auth/fusiondesk-landing-page", "GET", 200, "landing page"},
        {"/App/Weldhub/public/auth/register", "GET", 200, "Registration of a new Weldnet account"},
        {"/App/Weldhub/public/auth/forgot-password", "GET", 200, "Reset of a forgotten Weldnet password"},
        {"/App/Weldhub/public/auth/fusiondesk-help-landing-page?lang=PL", "GET", 200, "Pomoc Fusiondesk"},
        {"/App/Weldhub/public/auth/fusiondesk-help-landing-page?lang=EN", "GET", 200, "Fusiondesk help"},
        {std::string(kLoginPrefix) + "jan.kowalski%40example.com/password/abc/fusiondesk/true", "POST", 200,
         "Logged in as <b id=\"user\">jan.kowalski@example.com</b>"},
        {std::string(kLoginPrefix) + "%3cb%3ex/password/abc/fusiondesk/true", "POST", 200,
         "Logged in as <b id=\"user\">&lt;b&gt;x</b>"},
        {std::string(kLoginPrefix) + "jan/password/abc/fusiondesk/false", "POST", 404, "Not found"},
        {"/App/Weldhub/public/auth/nothing", "GET", 404, "Not found"},
        {"/App/Weldhub/public/auth/register", "PUT", 405, "method not allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        const HttpReply reply = httpRequest(stub.port(), c.method, c.target);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_NE(reply.body.find(c.saying), std::string::npos) << reply.body;
    }
}

TEST(WeldnetStub, RecordsEachRequestWithItsFieldsAndNeverAPassword) {
    WeldnetStubProcess stub;
    // before and after bound every recorded timeMs.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const std::string mapBody = formBody(mapFields("{}", "XF"));
    httpRequest(stub.port(), "POST", std::string(kMapPath) + "?", mapBody,
                "Content-Type: application/x-www-form-urlencoded\r\nUser-Agent: FusiondeskX 2.4\r\n");
    // The login carries the password in its path; a form may carry one too.
    const std::string password = "tajne hasło/1";
    const HttpReply login = httpRequest(stub.port(), "POST",
                                        std::string(kLoginPrefix) + "jan+kowalski%40example.com/password/" +
                                            formEncoded(password) + "/fusiondesk/true");
    EXPECT_EQ(login.body.find("tajne"), std::string::npos);
    // The "+" in the path's user segment is shown as a blank.
    EXPECT_NE(login.body.find("jan kowalski@example.com"), std::string::npos);
    httpPostForm(stub.port(),
                 "/App/Weldhub/public/auth/fusiondesk-landing-page?Password=" + formEncoded(password),
                 "user=jan&password=" + formEncoded(password));
    httpGet(stub.port(), "/App/Weldhub/public/auth/fusiondesk-help-landing-page?lang=PL");
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    const HttpReply raw = httpGet(stub.port(), "/_stub/requests");
    // The raw record must hold the password in no form: plain, upper- or lower-case
    // percent-encoded, or raw UTF-8.
    for (const char* secret : {"tajne", "has%C5%82o", "has%c5%82o", "hasło"})
        EXPECT_EQ(raw.body.find(secret), std::string::npos) << secret;

    const QJsonArray requests = recordedRequests(stub.port());
    // Four requests, because reading the record is not itself recorded.
    ASSERT_EQ(requests.size(), 4) << raw.body;
    const QJsonObject map = requests[0].toObject();
    EXPECT_EQ(member(map, "method"), "POST");
    EXPECT_EQ(member(map, "path"), kMapPath);
    EXPECT_EQ(member(map, "body"), mapBody);
    EXPECT_EQ(member(map, "form", "user"), "jan.kowalski@example.com");
    EXPECT_EQ(member(map, "form", "welds"), "{}");
    EXPECT_EQ(member(map, "form", "MS"), "XF");
    EXPECT_EQ(member(map, "headers", "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(member(map, "headers", "User-Agent"), "FusiondeskX 2.4");
    for (const auto& request : requests) {
        const qint64 time = request.toObject()["timeMs"].toInteger();
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
    }

    // The path is stored as sent, still encoded, with only the password segment replaced by ***.
    EXPECT_EQ(member(requests[1], "path"),
              std::string(kLoginPrefix) + "jan+kowalski%40example.com/password/***/fusiondesk/true");
    const QJsonObject form = requests[2].toObject();
    EXPECT_EQ(member(form, "form", "password"), "***");
    EXPECT_EQ(member(form, "form", "user"), "jan");
    EXPECT_EQ(member(form, "body"), "user=jan&password=***");
    EXPECT_EQ(member(form, "query"), "Password=***");
    const QJsonObject help = requests[3].toObject();
    EXPECT_EQ(member(help, "method"), "GET");
    EXPECT_EQ(member(help, "query"), "lang=PL");
    EXPECT_EQ(member(help, "form", "lang"), "PL");
}

TEST(WeldnetStub, ResetForgetsTheRecordAndRecordingGoesOn) {
    WeldnetStubProcess stub;
    const struct {
        const char* method;
        const char* target;
    } resets[] = {{"DELETE", "/_stub/requests"}, {"POST", "/_stub/reset"}};
    for (const auto& reset : resets) {
        SCOPED_TRACE(reset.target);
        httpGet(stub.port(), "/App/Weldhub/public/auth/register");
        httpGet(stub.port(), "/ftp/Fusiondesk.xml");
        // The 404 file request is recorded too.
        ASSERT_EQ(recordedRequests(stub.port()).size(), 2) << "reading the record is not recorded";
        EXPECT_EQ(httpRequest(stub.port(), reset.method, reset.target).status, 204);
        EXPECT_TRUE(recordedRequests(stub.port()).isEmpty());
        httpGet(stub.port(), "/App/Weldhub/public/auth/forgot-password");
        const QJsonArray after = recordedRequests(stub.port());
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(member(after[0], "path"), "/App/Weldhub/public/auth/forgot-password");
        // Clears the record again so that the next reset method starts from an empty record and
        // its count of 2 holds.
        httpRequest(stub.port(), "DELETE", "/_stub/requests");
    }
}

TEST(WeldnetStub, KeepsOnlyTheNewestThousandRequests) {
    WeldnetStubProcess stub;
    // 1005 requests: the 5 oldest (n=1 to n=5) should fall out.
    for (int k = 1; k <= 1005; ++k)
        ASSERT_EQ(httpGet(stub.port(), "/App/Weldhub/public/auth/register?n=" + std::to_string(k)).status,
                  200);
    const QJsonArray requests = recordedRequests(stub.port());
    ASSERT_EQ(requests.size(), 1000);
    EXPECT_EQ(member(requests.first(), "query"), "n=6");
    EXPECT_EQ(member(requests.last(), "query"), "n=1005");
}

TEST(WeldnetStub, EndsCleanlyOnTerminationAndInterrupt) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // A fresh stub for each signal, since stop ends it.
        WeldnetStubProcess stub;
        ASSERT_EQ(httpGet(stub.port(), "/").status, 200);
        // 0 means the stub handled the signal and exited normally; the log is printed on failure.
        EXPECT_EQ(stub.stop(signal), 0) << stub.log();
    }
}

TEST(WeldnetStub, CommandLine) {
    // Help goes to standard output and ends with status 0.
    const StubRun help = runStubToEnd({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--port N", "--files DIR", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const struct {
        std::vector<std::string> options;
        std::string message;
    } mistakes[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--port", "70000"}, "--port takes a whole number from 0 to 65535, not '70000'"},
        {{"--port"}, "--port needs a value"},
        {{"--files", "/nonexistent/weldnet-stub-files"}, "--files takes a folder"},
    };
    for (const auto& mistake : mistakes) {
        SCOPED_TRACE(mistake.message);
        const StubRun run = runStubToEnd(mistake.options);
        // Command-line mistakes end with status 2, print nothing to standard output, and put the
        // message and usage on standard error.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(mistake.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: weldnet-stub"), std::string::npos) << run.err;
    }

    WeldnetStubProcess first;
    // The port is already held by the first stub, so the second must fail to listen and exit with
    // status 1.
    const StubRun second = runStubToEnd({"--port", std::to_string(first.port())});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("cannot listen on 127.0.0.1:" + std::to_string(first.port())),
              std::string::npos)
        << second.err;
}
