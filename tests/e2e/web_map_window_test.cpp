// The web service pages of the main window against weldnet-stub on the loopback, in real windows
// with the embedded browser: the "Korvex ON-LINE" page kept to the service's pages and its login,
// and the map panel under the weld table posting the marked welds, rate-limited.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/app/passwordvault.h"
#include "core/app/settings.h"
#include "core/welds/columns.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "support/wizardanswer.h"
#include "support/xlstable.h"
#include "ui/common/stringgrid.h"
#include "ui/files/filecommands.h"
#include "ui/map/mappanel.h"
#include "ui/map/reportmappreview.h"
#include "ui/options/formopcje.h"
#include "ui/print/formreportwizard.h"
#include "ui/print/previewform.h"
#include "ui/print/protocolcommands.h"
#include "ui/service/panelserwisowy.h"
#include "ui/shell/mainform.h"
#include "ui/web/formhelp.h"
#include "ui/web/webtab.h"
#include "ui/welds/weldtableview.h"
#include "weldnet_stub_harness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <optional>

using namespace fdx;
using test::application;
using test::ModalAnswerer;
using test::WizardAnswer;

namespace {

// Posts from the map panel and the wizard go to this path; requestsTo matches it as a prefix.
constexpr char kMapPath[] = "/App/Weldhub/public/map/show";
// Login requests start with this prefix; the login and password follow in the path.
constexpr char kLoginPrefix[] = "/App/Weldhub/public/auth/test/username/";
// Limit for a page load or a stub request to arrive on the loopback.
constexpr int kPageLimitMs = 20000;

// Receiver fixes of three welds, in the packed form of Traceability 3.
const char* const kGps[] = {"019512345e52123456n7125000", "019612345e52223456n7125000",
                            "019712345e52323456n7125000"};

// Fixture for the web, map, help and protocol-map tests. The stub member is constructed with the
// fixture, before SetUp, so its port is known when the INI is written. The fixture then opens the
// program's windows on that INI and records every hand-off to the system browser instead of
// opening one.
class WebMapWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString host = QStringLiteral("127.0.0.1:%1").arg(stub.port());
        QFile ini(dir.filePath(QStringLiteral("FusiondeskX.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Polish interface. The home-page setting is an address under the reserved .test domain,
        // so a hand-off can be recognised without reaching the network. Subclasses add lines
        // through extraSettings.
        ini.write(QStringLiteral("[Settings]\nLanguage=0\nWeldnetHost=http://%1\nConnectivityHost=%1\n"
                                 "KorvexWebSite=https://korvex.test/\n%2")
                      .arg(host, extraSettings())
                      .toUtf8());
        ini.close();
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
        // Replaces the web tab's system browser with a recorder, so a test can see each address
        // handed off.
        windows->webTab().setSystemBrowser([this](const QUrl& url) { systemBrowser.append(url); });
    }
    void TearDown() override { test::closeProgramWindows(windows); }
    // Empty here; subclasses return whole INI lines, each ending in a newline.
    virtual QString extraSettings() const { return {}; }

    // The stub's record of requests to one path (by its start), oldest first.
    QList<QJsonObject> requestsTo(const std::string& pathStart) {
        // The stub's record is a JSON array of request objects. The tests read their path, method,
        // headers, body, the decoded form, query and timeMs.
        const e2e::HttpReply reply = e2e::httpGet(stub.port(), "/_stub/requests");
        QList<QJsonObject> found;
        for (const auto& entry : QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).array()) {
            const QJsonObject request = entry.toObject();
            // A prefix match, so a path that goes on past pathStart still counts.
            if (request.value("path").toString().startsWith(QString::fromStdString(pathStart)))
                found.append(request);
        }
        return found;
    }
    // True once at least count matching requests are recorded; more than count also passes.
    bool waitForRequests(const std::string& pathStart, int count, int limitMs = kPageLimitMs) {
        return QTest::qWaitFor([&] { return requestsTo(pathStart).size() >= count; }, limitMs);
    }
    // Clears the stub's record, so later counts leave out the loads made during setup.
    void forgetRequests() { e2e::httpRequest(stub.port(), "DELETE", "/_stub/requests"); }

    // Opens a weld table file of three welds with GPS fixes.
    void openWelds() {
        // openWeldFile returns the number of welds read, and the file written here holds three.
        ASSERT_EQ(test::openWeldFile(*windows, dir.filePath(QStringLiteral("welds.xls")),
                                     test::xlsTableWithGps({std::begin(kGps), std::end(kGps)})),
                  3);
    }
    void selectRows(int first, int last) {
        // The current cell on the weld-number column decides which weld is shown. Row 1 holds the
        // first weld, as the expected coordinates in these tests show.
        windows->grid().setCurrentCell(datPosition(COL_NR_ZGRZEWU), first);
        windows->grid().selectRows(first, last);
    }

    // The stub's decoded form fields of a posted body.
    static QJsonObject form(const QJsonObject& request) { return request.value("form").toObject(); }
    static QJsonObject markers(const QJsonObject& request) {
        // The welds field is JSON text of its own, parsed into an object keyed by marker names
        // such as "0", "2" or "1*".
        return QJsonDocument::fromJson(form(request).value("welds").toString().toUtf8()).object();
    }

    e2e::WeldnetStubProcess stub;
    QTemporaryDir dir;
    std::unique_ptr<AppWindows> windows;
    QList<QUrl> systemBrowser;
};

// The browser engine costs a third of a second and tens of megabytes: no browser is made for a
// start or a table, and each page makes its own when it is first shown.
TEST_F(WebMapWindowTest, EachBrowserIsMadeWhenItsPageIsFirstShown) {
    // Counts the browser views under a widget.
    const auto browsers = [](const QWidget& page) { return page.findChildren<QWebEngineView*>().size(); };
    openWelds();
    // Lets any deferred work run before counting, so none made late is missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(browsers(windows->MForm()), 0) << "none at start or for a table";

    // Index 1 of the main page control is the web page.
    windows->MForm().findChild<QTabWidget*>("MainPageControl")->setCurrentIndex(1);
    EXPECT_EQ(browsers(windows->webTab()), 1);
    EXPECT_EQ(browsers(windows->mapPanel()), 0);
    EXPECT_EQ(browsers(windows->FormHelp()), 0);

    windows->MForm().findChild<QTabWidget*>("MainPageControl")->setCurrentIndex(0);
    // Back to the table page; opening the map panel makes its own browser, and help still has
    // none.
    windows->mapPanel().open();
    EXPECT_EQ(browsers(windows->mapPanel()), 1);
    EXPECT_EQ(browsers(windows->FormHelp()), 0);

    windows->FormHelp().show();
    EXPECT_EQ(browsers(windows->FormHelp()), 1);
    windows->FormHelp().hide();
    // Three views, one each for the web tab, the map panel and help, all found under the main form
    // after help is hidden again.
    EXPECT_EQ(browsers(windows->MForm()), 3) << "each page keeps the one it made";
}

TEST_F(WebMapWindowTest, LinkOutsideTheServiceIsRefusedAndOfferedToTheSystemBrowser) {
    TWebTab& tab = windows->webTab();
    windows->MForm().findChild<QTabWidget*>("MainPageControl")->setCurrentIndex(1);
    // The home button loads the service's landing page, the first request awaited below.
    tab.ToolButtonHomeClick();
    ASSERT_TRUE(waitForRequests("/App/Weldhub/public/auth/fusiondesk-landing-page", 1));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tab.WebBrowser()->url().path().endsWith("landing-page"); }, 5000));
    // The connection test reaches the connectivity host: the status panel goes.
    auto* info = tab.findChild<QLabel*>("PanelBrowserInfo");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !info->isVisible(); }, 5000));

    // Only requests made after this point are judged.
    forgetRequests();
    // Answers Yes to the question about leaving the service.
    ModalAnswerer answers(QMessageBox::Yes);
    const QString outside = QStringLiteral("http://127.0.0.1:%1/elsewhere").arg(stub.port());
    // A navigation started by the page's own script, to a path of the same host outside the
    // service.
    tab.WebBrowser()->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(outside));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 5000));
    EXPECT_EQ(
        answers.texts.front(),
        QStringLiteral("Możesz się poruszać jedynie w obrębie Weldnety. Czy chcesz otworzyć stronę główną "
                       "Korvex w domyślnej przeglądarce?"));
    // The Yes hands off the home-page setting's address, not the link's.
    ASSERT_EQ(systemBrowser.size(), 1);
    EXPECT_EQ(systemBrowser.front(), QUrl(QStringLiteral("https://korvex.test/")));
    // Gives a stray request half a second to arrive before the stub's record is read.
    QTest::qWait(500);
    EXPECT_TRUE(requestsTo("/elsewhere").isEmpty());
    EXPECT_TRUE(tab.WebBrowser()->url().path().endsWith("landing-page"));
    // The back button is expected to be enabled.
    EXPECT_TRUE(tab.findChild<QToolButton*>("BtnBack")->isEnabled());
}

// Pages of another origin: a second stand-in on another port, with its own record of requests.
class ConfinedWebTabTest : public WebMapWindowTest {
  protected:
    // Adds to the base SetUp a loaded landing page and a passed connection test. The record is
    // then cleared, so each test counts only what its own links and markup cause.
    void SetUp() override {
        WebMapWindowTest::SetUp();
        // An ASSERT in the base SetUp returns only from that function, so its fatal failure is
        // checked here before the windows are used.
        if (HasFatalFailure()) return;
        TWebTab& tab = windows->webTab();
        windows->MForm().findChild<QTabWidget*>("MainPageControl")->setCurrentIndex(1);
        tab.ToolButtonHomeClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tab.WebBrowser()->url().path().endsWith("landing-page"); },
                                    kPageLimitMs));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !tab.findChild<QLabel*>("PanelBrowserInfo")->isVisible(); }, 5000));
        forgetRequests();
    }
    QString outsideAddress(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(outside.port()).arg(path);
    }
    // Every path the second stub received. An empty list means the browser never reached the other
    // origin.
    QStringList outsidePaths() {
        QStringList paths;
        const e2e::HttpReply reply = e2e::httpGet(outside.port(), "/_stub/requests");
        for (const auto& entry : QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).array())
            paths.append(entry.toObject().value("path").toString());
        return paths;
    }
    // Puts markup at the start of the shown page, as the page's own would be.
    void addToPage(const QString& html) {
        bool added = false;
        // Wrapping the markup in a one-element JSON array gives a JavaScript literal with its
        // quotes escaped; [0] takes it out again in the script.
        const QString text =
            QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact));
        // The script ends in true so it has a result. The callback runs when the script has run,
        // and the wait below depends on that.
        windows->webTab().WebBrowser()->page()->runJavaScript(
            QStringLiteral("document.body.insertAdjacentHTML('afterbegin', %1[0]); true").arg(text),
            [&](const QVariant&) { added = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return added; }, 5000));
    }
    // A link over the page's top left corner, followed by a click of the mouse as a user does.
    void clickLink(const QString& address, bool newWindow) {
        // Removes the previous case's link, so only one element has the id testlink.
        windows->webTab().WebBrowser()->page()->runJavaScript(
            QStringLiteral("document.getElementById('testlink')?.remove()"));
        // The link is fixed at the top left, 400 by 120 pixels, above the page's content, so a
        // click at (40, 40) lands on it whatever the page shows.
        addToPage(QStringLiteral(
                      "<a id=\"testlink\" href=\"%1\" %2 style=\"position:fixed;left:0;top:0;width:400px;"
                      "height:120px;display:block;background:#ddd;z-index:9\">link</a>")
                      .arg(address, newWindow ? QStringLiteral("target=\"_blank\"") : QString()));
        // Lets the page lay out the new link before the click.
        QTest::qWait(200);
        // The focus proxy is the widget that receives the view's input, so the click travels the
        // same path as a user's.
        QWidget* surface = windows->webTab().WebBrowser()->focusProxy();
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(40, 40));
    }
    // A second stub on its own port that the browser must never reach.
    e2e::WeldnetStubProcess outside;
};

TEST_F(ConfinedWebTabTest, AFollowedLinkLeavesTheServiceOnlyThroughTheQuestion) {
    const QString onlyWeldnet =
        QStringLiteral("Możesz się poruszać jedynie w obrębie Weldnety. Czy chcesz otworzyć stronę główną "
                       "Korvex w domyślnej przeglądarce?");
    const QString service = QStringLiteral("http://127.0.0.1:%1").arg(stub.port());
    // Each case gives the link's address, whether it opens a new window through target="_blank",
    // and whether the browser may follow it.
    const struct {
        QString address;
        bool newWindow;
        bool staysInside;
    } cases[] = {
        // The service's path in another origin's address is still another origin.
        {outsideAddress("/elsewhere?next=/App/Weldhub/public/map/show"), false, false},
        {outsideAddress("/App/Weldhub/public/auth/register"), false, false},
        {outsideAddress("/App/Weldhub/public/auth/register"), true, false},
        {service + "/elsewhere?App/Weldhub", false, false},
        {service + "/App/Weldhub/public/auth/register", true, true},
        {service + "/App/Weldhub/public/auth/forgot-password", false, true},
    };
    TWebTab& tab = windows->webTab();
    // Every case gets a fresh answerer that says No and a fresh spy on finished loads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString() + (c.newWindow ? " (new window)" : ""));
        const QUrl before = tab.WebBrowser()->url();
        ModalAnswerer answers(QMessageBox::No);
        QSignalSpy loaded(tab.WebBrowser(), &QWebEngineView::loadFinished);
        clickLink(c.address, c.newWindow);
        // A link inside the service loads in the tab with no question, and the wait ends when the
        // path matches.
        if (c.staysInside) {
            const QString path = QUrl(c.address).path();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !loaded.isEmpty() && tab.WebBrowser()->url().path() == path; }, kPageLimitMs))
                << tab.WebBrowser()->url().toString().toStdString();
            EXPECT_TRUE(answers.texts.isEmpty());
        } else {
            // A link outside is met by the question alone; after No, the tab keeps its page.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 5000));
            EXPECT_EQ(answers.texts, QStringList{onlyWeldnet});
            QTest::qWait(300);
            EXPECT_EQ(tab.WebBrowser()->url(), before);
        }
    }
    // Across all cases, no request reached the other origin or the service's /elsewhere path, and
    // No handed nothing to the system browser.
    EXPECT_TRUE(outsidePaths().isEmpty()) << outsidePaths().join(", ").toStdString();
    EXPECT_TRUE(requestsTo("/elsewhere").isEmpty());
    EXPECT_TRUE(systemBrowser.isEmpty());
}

TEST_F(ConfinedWebTabTest, APageLoadsNothingFromAnotherOriginAndAsksNothingWhileLoading) {
    // Yes would hand any question's link off, so a question during loading would also show in
    // systemBrowser.
    ModalAnswerer answers(QMessageBox::Yes);
    // A picture, a script and two frames from the other origin, one frame on the service's path,
    // next to one picture of the service itself.
    addToPage(QStringLiteral("<img src=\"%1\"><script src=\"%2\"></script><iframe src=\"%3\"></iframe>"
                             "<iframe src=\"%4\"></iframe><img src=\"/App/Weldhub/inside.png\">")
                  .arg(outsideAddress("/picture.png"), outsideAddress("/script.js"),
                       outsideAddress("/App/Weldhub/public/map/show"), outsideAddress("/framed")));
    bool fetched = false;
    // A script request to the other origin; the catch swallows the refusal, and the callback shows
    // the script ran.
    windows->webTab().WebBrowser()->page()->runJavaScript(
        QStringLiteral("fetch('%1').catch(() => 0); true").arg(outsideAddress("/data.json")),
        [&](const QVariant&) { fetched = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetched; }, 5000));
    // The service's own picture arrives: the page did ask for what it holds.
    ASSERT_TRUE(waitForRequests("/App/Weldhub/inside.png", 1));
    // A further second, so a late request to the other origin would still be recorded.
    QTest::qWait(1000);
    EXPECT_TRUE(outsidePaths().isEmpty()) << outsidePaths().join(", ").toStdString();
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(" | ").toStdString();
    EXPECT_TRUE(systemBrowser.isEmpty());
    // The tab is still on the landing page.
    EXPECT_TRUE(windows->webTab().WebBrowser()->url().path().endsWith("landing-page"));
}

TEST_F(WebMapWindowTest, ConnectivityHostOutOfReachSaysSo) {
    // Nothing listens on port 1, so the connection test fails. The setting changes after the
    // windows opened and is read when home is clicked.
    windows->MForm().settings().SetValue(QStringLiteral("ConnectivityHost"), QStringLiteral("127.0.0.1:1"));
    TWebTab& tab = windows->webTab();
    tab.ToolButtonHomeClick();
    auto* info = tab.findChild<QLabel*>("PanelBrowserInfo");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return info->text() == QStringLiteral("Brak połączenia internetowego."); }, kPageLimitMs));
    // The status panel stays visible with its message.
    EXPECT_FALSE(info->isHidden());
}

TEST_F(WebMapWindowTest, LoginWithoutPasswordShowsTheBoxAndSendsNothing) {
    // A login is stored but the password is empty.
    windows->MForm().settings().SetValue(QStringLiteral("WeldnetLogin"), QStringLiteral("jan@firma.pl"));
    windows->passwordVault().writePassword(QString());
    ModalAnswerer answers(QMessageBox::Ok);
    windows->webTab().LoginClick();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(
        answers.texts.front(),
        QStringLiteral("Żeby zalogować się do Weldnety z programu Fusiondesk przejdź do menu 'Opcje' i  w "
                       "sekcji 'Weldneta' wpisz swój login oraz hasło do Weldnety."));
    // Gives a stray login request a second to arrive.
    QTest::qWait(1000);
    EXPECT_TRUE(requestsTo(kLoginPrefix).isEmpty());
    // Nothing loads into the empty browser, so the panel does not say it is loading.
    auto* info = windows->webTab().findChild<QLabel*>("PanelBrowserInfo");
    // The panel keeps the text that invites use of the menu.
    EXPECT_EQ(info->text(), QStringLiteral("Przejdź do Weldnety korzystając z menu"));
}

TEST_F(WebMapWindowTest, LoginPostsTheStoredLoginAndPasswordAndLogsNeither) {
    windows->MForm().settings().SetValue(QStringLiteral("WeldnetLogin"), QStringLiteral("jan@firma.pl"));
    windows->passwordVault().writePassword(QStringLiteral("tajne hasło"));
    ModalAnswerer answers(QMessageBox::Ok);
    windows->webTab().LoginClick();
    // A stored login and password give one login request and no message.
    ASSERT_TRUE(waitForRequests(kLoginPrefix, 1));
    EXPECT_TRUE(answers.texts.isEmpty());
    const QJsonObject login = requestsTo(kLoginPrefix).front();
    EXPECT_EQ(login.value("method").toString(), QStringLiteral("POST"));
    // The test expects the recorded path to hold the login percent-encoded, with @ as %40, and ***
    // where the password goes, and the body to be empty.
    EXPECT_EQ(
        login.value("path").toString(),
        QStringLiteral("/App/Weldhub/public/auth/test/username/jan%40firma.pl/password/***/fusiondesk/true"));
    EXPECT_EQ(login.value("body").toString(), QString());
    // The tab ends on the login page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return windows->webTab().WebBrowser()->url().path().startsWith(kLoginPrefix); }, 5000));

    // Asked to open this page in the system browser, the program gives the landing page instead.
    ModalAnswerer yes(QMessageBox::Yes);
    // The page shown holds the password in its path, so the hand-off gives the landing page
    // instead.
    windows->webTab().OpenInDefaultBrowserClick();
    ASSERT_EQ(systemBrowser.size(), 1);
    // The handed-off address does not contain the password.
    EXPECT_FALSE(systemBrowser.front().toString().contains("tajne"));
    EXPECT_TRUE(systemBrowser.front().path().endsWith("fusiondesk-landing-page"));
    // When the event log can be opened, the password must not appear in it.
    QFile log(EventLog::path());
    if (log.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(QString::fromUtf8(log.readAll()).contains("tajne"));
    }
}

TEST_F(WebMapWindowTest, TheOptionsWeldnetPictureLogsInAndShowsTheWebPage) {
    // The options dialog is run twice. Each time a timer, firing once the dialog's event loop is
    // running, looks at the picture and ends the dialog.
    TFormOpcje& options = windows->FormOpcje();
    auto* picture = options.findChild<QToolButton*>("ImageWeldhub");
    ASSERT_NE(picture, nullptr);
    // No password stored: no picture.
    QTimer::singleShot(300, &options, [&] {
        EXPECT_TRUE(picture->isHidden());
        options.SBCancelClick();
    });
    options.exec();

    // Stored login and password make the picture appear on the next run.
    windows->MForm().settings().SetValue(QStringLiteral("WeldnetLogin"), QStringLiteral("jan"));
    windows->passwordVault().writePassword(QStringLiteral("tajne"));
    bool shown = false;
    QTimer::singleShot(300, &options, [&] {
        shown = !picture->isHidden();
        test::saveShot(options, QStringLiteral("pl_options_weldnet_picture"));
        picture->click();
    });
    // The picture's click ends the dialog as Rejected, switches to the web page (index 1) and logs
    // in.
    EXPECT_EQ(options.exec(), QDialog::Rejected);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(windows->MForm().findChild<QTabWidget*>("MainPageControl")->currentIndex(), 1);
    ASSERT_TRUE(waitForRequests(kLoginPrefix, 1));
    // A login without @ appears in the path as typed.
    EXPECT_TRUE(requestsTo(kLoginPrefix)
                    .front()
                    .value("path")
                    .toString()
                    .startsWith(QStringLiteral("/App/Weldhub/public/auth/test/username/jan/password/")));
}

TEST_F(WebMapWindowTest, MarkedWeldsArePostedInPoolOrderWithTheShownWeldAsCentre) {
    openWelds();
    TMapPanel& panel = windows->mapPanel();
    // Row 2 is shown and no weld is marked, so the first post is centred on the second weld.
    selectRows(2, 2);
    panel.SBShowMap()->click();
    ASSERT_TRUE(panel.isOpen());
    ASSERT_TRUE(waitForRequests(kMapPath, 1));
    const QJsonObject empty = requestsTo(kMapPath).front();
    EXPECT_EQ(empty.value("method").toString(), QStringLiteral("POST"));
    EXPECT_EQ(empty.value("headers").toObject().value("Content-Type").toString(),
              QStringLiteral("application/x-www-form-urlencoded"));
    // An empty welds object is posted as %7b%7d, percent-encoded with lower-case hex digits.
    EXPECT_TRUE(empty.value("body").toString().endsWith(QStringLiteral("&welds=%7b%7d")));
    EXPECT_EQ(form(empty).value("lat").toString(), QStringLiteral("52.223456"));
    EXPECT_EQ(form(empty).value("lon").toString(), QStringLiteral("019.612345"));

    // Only the posts caused by the marking below are judged.
    forgetRequests();
    // Weld 3 is marked first, then welds 1 and 2, which sets the pool's order.
    selectRows(3, 3);
    windows->table().addToMap();
    selectRows(1, 2);
    windows->table().addToMap();
    // Posts with fewer markers may arrive first; the wait ends at a post carrying all three.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto posts = requestsTo(kMapPath);
            return !posts.isEmpty() && markers(posts.back()).size() == 3;
        },
        kPageLimitMs));
    const QJsonObject post = requestsTo(kMapPath).back();
    const QJsonObject fields = form(post);
    // 18 is the zoom when none is stored (one zoom-in gives 19 in
    // ZoomStaysWithinItsRangeAndGoesToTheSettings), with the fixed MS field, language 0 and the
    // placeholder user when no login is set.
    EXPECT_EQ(fields.value("zoom").toString(), QStringLiteral("18"));
    EXPECT_EQ(fields.value("MS").toString(), QStringLiteral("XFGP"));
    EXPECT_EQ(fields.value("lang").toString(), QStringLiteral("0"));
    EXPECT_EQ(fields.value("user").toString(), QStringLiteral("nobody@weldnet.invalid"));
    // The current cell is on row 1, so the centre is the first weld, not the last one marked.
    EXPECT_EQ(fields.value("lat").toString(), QStringLiteral("52.123456"));
    const QWebEngineView* browser = panel.WebBrowserMap();
    // The map is sized to its view minus a margin: an 800 by 600 view posts w=780 and h=590.
    EXPECT_EQ(fields.value("w").toString().toInt(), browser->width() - 20);
    EXPECT_EQ(fields.value("h").toString().toInt(), browser->height() - 10);
    // Members in pool order: weld 3 first, then welds 1 and 2, the last marked starred.
    const QStringList body = post.value("body").toString().split('&');
    EXPECT_EQ(body.front(), QStringLiteral("lat=52.123456"));
    // mid(6) drops the six characters of "welds=" before decoding the JSON.
    const QString welds = QUrl::fromPercentEncoding(body.back().mid(6).toUtf8());
    // Keys carry the weld's index (weld 3 under "2") and field "1" its number; a star marks the
    // last marked. The JSON keeps pool order, so weld 3 comes first.
    EXPECT_TRUE(welds.startsWith(QStringLiteral("{\"2\":{\"1\":\"3\",\"2\":")));
    EXPECT_LT(welds.indexOf(QStringLiteral("\"0\":{\"1\":\"1\"")),
              welds.indexOf(QStringLiteral("\"1*\":{\"1\":\"2\"")));
    const QJsonObject last = markers(post).value("1*").toObject();
    EXPECT_EQ(last.value("lat").toString(), QStringLiteral("52.223456"));
    EXPECT_EQ(last.value("lon").toString(), QStringLiteral("019.612345"));
    EXPECT_EQ(last.value("sig").toString(), QStringLiteral("4"));
    // The address field shows the full map address, then "?" and the body just posted.
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditURL")->text(),
              QStringLiteral("http://127.0.0.1:%1%2?").arg(stub.port()).arg(kMapPath) +
                  post.value("body").toString());
    // The latitude label adds N to the centre's latitude.
    EXPECT_EQ(panel.findChild<QLabel*>("LabelMapLat")->text(), QStringLiteral("52.123456N"));

    // Removing them all posts the empty object again.
    forgetRequests();
    // Clearing the pool posts the empty object again.
    windows->table().clearMap();
    ASSERT_TRUE(waitForRequests(kMapPath, 1));
    EXPECT_EQ(form(requestsTo(kMapPath).back()).value("welds").toString(), QStringLiteral("{}"));
}

TEST_F(WebMapWindowTest, TheMapFollowsTheTableItShowsAndStepsAsideForTheTextView) {
    openWelds();
    TMapPanel& panel = windows->mapPanel();
    selectRows(1, 3);
    windows->table().addToMap();
    // Adding to the map may already have opened the panel, so it is opened only when still closed.
    if (!panel.isOpen()) panel.SBShowMap()->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto posts = requestsTo(kMapPath);
            return !posts.isEmpty() && markers(posts.back()).size() == 3;
        },
        kPageLimitMs));
    // The labels follow the weld picked, without waiting for the next load.
    auto* latitude = panel.findChild<QLabel*>("LabelMapLat");
    auto* longitude = panel.findChild<QLabel*>("LabelMapLon");
    // The labels change on selection alone, without a new post.
    selectRows(2, 2);
    EXPECT_EQ(latitude->text(), QStringLiteral("52.223456N"));
    EXPECT_EQ(longitude->text(), QStringLiteral("019.612345E"));

    // Another table: its pool is empty, so the map shows no markers of the one before.
    forgetRequests();
    // Opening the file again makes a new table with an empty pool. The map reloads with no
    // markers, and the labels show the first weld.
    openWelds();
    ASSERT_TRUE(waitForRequests(kMapPath, 1));
    EXPECT_TRUE(markers(requestsTo(kMapPath).back()).isEmpty())
        << requestsTo(kMapPath).back().value("body").toString().toStdString();
    EXPECT_EQ(latitude->text(), QStringLiteral("52.123456N"));
    {
        ModalAnswerer answers(QMessageBox::Ok);
        // With no marker, export only reports that nothing is marked and asks for no file.
        panel.SBExportMapClick();
        EXPECT_EQ(answers.texts,
                  QStringList{QStringLiteral(
                      "Żaden zgrzew nie jest zaznaczony na mapie: nie ma czego eksportować.")});
        EXPECT_TRUE(answers.offeredFilters.isEmpty()) << "no file is asked for";
    }

    // A text report takes the page: the map steps aside, and nothing acts on the table that is gone.
    QFile report(dir.filePath(QStringLiteral("raport.txt")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    // A small text report; opening it is answered No.
    report.write("|Raport zgrzewarki\n|   1 KOWALSKI\n");
    report.close();
    {
        ModalAnswerer answers(QMessageBox::No);
        windows->files().OtworzPlik(report.fileName());
    }
    // The text report takes the page and the map panel closes.
    ASSERT_TRUE(windows->MForm().textReportVisible());
    EXPECT_FALSE(panel.isOpen());
    // Switching language twice runs the handlers while no table is shown; the event log must show
    // no GridSelectCell exception.
    windows->MForm().SBAngielskiClick();
    windows->MForm().SBPolskiClick();
    QFile log(EventLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("GridSelectCell exc")) << EventLog::path().toStdString();
}

TEST_F(WebMapWindowTest, ZoomStaysWithinItsRangeAndGoesToTheSettings) {
    TMapPanel& panel = windows->mapPanel();
    // From 18, two zoom-ins give 19 and then stay at 19. Two zoom-outs from 19 give 18 and then
    // 17.
    const std::pair<int, std::pair<int, int>> steps[] = {{+1, {19, 19}}, {-1, {18, 17}}};
    for (const auto& [step, expected] : steps) {
        (step > 0 ? panel.SBMapZoomInClick() : panel.SBMapZoomOutClick());
        EXPECT_EQ(panel.zoom(), expected.first);
        (step > 0 ? panel.SBMapZoomInClick() : panel.SBMapZoomOutClick());
        EXPECT_EQ(panel.zoom(), expected.second);
    }
    // Thirty zoom-outs from 17 stop at 1, and the settings store MapZoom as "1".
    for (int k = 0; k < 30; ++k)
        panel.SBMapZoomOutClick();
    EXPECT_EQ(panel.zoom(), 1);
    EXPECT_EQ(windows->MForm().settings().GetValue(QStringLiteral("MapZoom")), QStringLiteral("1"));
}

class ShortLoginMapTest : public WebMapWindowTest {
  protected:
    // A two-character login and a stored zoom of 12.
    QString extraSettings() const override { return QStringLiteral("WeldnetLogin=ab\nMapZoom=12\n"); }
};

TEST_F(ShortLoginMapTest, EmptyPoolCentresOnTheShownWeldForThePlaceholderUser) {
    openWelds();
    selectRows(1, 1);
    windows->mapPanel().open();
    ASSERT_TRUE(waitForRequests(kMapPath, 1));
    const QString body = requestsTo(kMapPath).front().value("body").toString();
    // The empty pool centres on weld 1 at zoom 12. The test expects the placeholder user, not the
    // short login.
    EXPECT_TRUE(body.startsWith(QStringLiteral("lat=52.123456&lon=019.512345&zoom=12&h=")))
        << body.toStdString();
    EXPECT_TRUE(body.endsWith(QStringLiteral("&MS=XFGP&lang=0&user=nobody%40weldnet.invalid&welds=%7b%7d")))
        << body.toStdString();
}

TEST_F(WebMapWindowTest, ThreeRefreshesWithinASecondMakeTwoLoadsWithTheLatestData) {
    openWelds();
    TMapPanel& panel = windows->mapPanel();
    panel.open();
    ASSERT_TRUE(waitForRequests(kMapPath, 1));
    // Waits two seconds after the first load, so the next refresh is not held back by it.
    QTest::qWait(2000);
    forgetRequests();

    TGridManager& manager = windows->MForm().gridManager();
    // Three refreshes 250 ms apart. The first goes out at once with one marker, "0*", and the
    // other two become a single load carrying all three welds.
    for (int weld = 0; weld < 3; ++weld) {
        manager.PoolAdd(weld);
        panel.refresh();
        QTest::qWait(250);
    }
    ASSERT_TRUE(waitForRequests(kMapPath, 2));
    // A further 2.5 s shows that no third load follows.
    QTest::qWait(2500);
    const auto posts = requestsTo(kMapPath);
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(markers(posts[0]).keys(), QStringList{QStringLiteral("0*")});
    EXPECT_EQ(markers(posts[1]).size(), 3);
    EXPECT_TRUE(markers(posts[1]).contains(QStringLiteral("2*")));
    // The second load leaves 1501 ms after the first; the arrival times differ by the delivery only.
    const double spacing = posts[1].value("timeMs").toDouble() - posts[0].value("timeMs").toDouble();
    // The lower bound leaves 51 ms under 1501 for timing; the upper one allows for slow delivery.
    EXPECT_GE(spacing, 1450.0);
    EXPECT_LT(spacing, 2500.0);
}

TEST_F(WebMapWindowTest, HelpGoesHomeOnceAndOffersDownloadsAndTheLandingPageToTheSystemBrowser) {
    // The help page's landing path, loaded once with the language in its query.
    constexpr char kHelpPath[] = "/App/Weldhub/public/auth/fusiondesk-help-landing-page";
    TFormHelp& help = windows->FormHelp();
    // Help has its own system-browser hook, recorded into the same list.
    help.setSystemBrowser([this](const QUrl& url) { systemBrowser.append(url); });
    // The tool button SBPomoc is the menu's "Pomoc".
    auto* button = windows->MForm().findChild<QToolButton*>("SBPomoc");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Pomoc"));
    // The button opens help, which loads its landing page with lang=PL for the Polish interface.
    button->click();
    ASSERT_TRUE(help.isVisible());
    ASSERT_TRUE(waitForRequests(kHelpPath, 1));
    EXPECT_EQ(requestsTo(kHelpPath).front().value("query").toString(), QStringLiteral("lang=PL"));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Pomoc"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return help.WebBrowser()->url().path() == kHelpPath; }, 5000));

    // Each entry pairs a fragment of a link on the help page with the question a click on it
    // should raise.
    const std::pair<const char*, QString> links[] = {
        {"/ftp/", QStringLiteral("Chcesz rozpocząć pobieranie w domyślnej przeglądarce internetowej?")},
        {"fusiondesk-landing-page",
         QStringLiteral("Możesz się poruszać jedynie w obrębie stron pomocy. Czy chcesz "
                        "otworzyć stronę główną Korvex w domyślnej przeglądarce?")},
    };
    for (const auto& [fragment, question] : links) {
        systemBrowser.clear();
        ModalAnswerer answers(QMessageBox::Yes);
        // Clicks the first link whose address contains the fragment.
        help.WebBrowser()->page()->runJavaScript(
            QStringLiteral("document.querySelector('a[href*=\"%1\"]').click();")
                .arg(QLatin1String(fragment)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 5000)) << fragment;
        EXPECT_EQ(answers.texts.front(), question);
        // Each Yes hands off exactly one address.
        ASSERT_EQ(systemBrowser.size(), 1);
    }
    // Neither link was loaded in help itself; the landing-page link was handed off as the
    // home-page address.
    EXPECT_TRUE(requestsTo("/ftp/").isEmpty());
    EXPECT_TRUE(requestsTo("/App/Weldhub/public/auth/fusiondesk-landing-page").isEmpty());
    EXPECT_EQ(systemBrowser.front(), QUrl(QStringLiteral("https://korvex.test/")));

    // Closed and shown again, it keeps its page and does not go home again.
    help.hide();
    help.show();
    QTest::qWait(1000);
    EXPECT_EQ(requestsTo(kHelpPath).size(), 1);
    EXPECT_EQ(help.WebBrowser()->url().path(), kHelpPath);
}

TEST_F(WebMapWindowTest, HelpWithoutConnectionSaysSoAndLoadsNothing) {
    // The connection test cannot succeed, and the interface is switched to English first.
    windows->MForm().settings().SetValue(QStringLiteral("ConnectivityHost"), QStringLiteral("127.0.0.1:1"));
    windows->MForm().SBAngielskiClick();
    TFormHelp& help = windows->FormHelp();
    ModalAnswerer answers(QMessageBox::Ok);
    help.show();
    // Opening help with no connection gives the English message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 10000));
    EXPECT_EQ(answers.texts.front(),
              QStringLiteral("This is an on-line help, you need internet connection to browse it!"));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(help.findChild<QLabel*>("PanelBrowserInfo")->text(), QStringLiteral("No internet connection!"));
    QTest::qWait(500);
    // No service request is made and help's browser has no address.
    EXPECT_TRUE(requestsTo("/App/Weldhub/").isEmpty());
    EXPECT_TRUE(help.WebBrowser()->url().isEmpty());
}

} // namespace
// The protocol's map page: the pooled welds the protocol holds, drawn by the service in the shape
// of the attachment page, into "MapImage.jpg" and onto the page of the chosen orientation.
TEST_F(WebMapWindowTest, ProtocolMapPageShowsThePooledWeldsOfTheProtocol) {
    openWelds();
    // Weld 3 is marked first, then weld 1.
    for (const int row : {3, 1}) {
        selectRows(row, row);
        windows->table().addToMap();
    }
    // The current weld is not on the map; the protocol of all welds still has two that are.
    selectRows(2, 2);
    // The map picture is written to the working folder. The old one is removed so the file found
    // later must be new.
    const QString mapImage = TSettings::GetWorkingDirectory() + QStringLiteral("MapImage.jpg");
    QFile::remove(mapImage);
    forgetRequests();

    bool stepped = false;
    // The lambda runs inside the wizard while it is shown.
    WizardAnswer wizard([&](TFormReportWizard& w) {
        using Switch = TFormReportWizard::Switch;
        EXPECT_TRUE(w.switchButton(Switch::Map)->isEnabled());
        EXPECT_FALSE(w.noGpsNote()->isVisible());
        w.switchButton(Switch::Map)->click();
        // Choosing the map turns Generuj into a second step that previews the map.
        EXPECT_EQ(w.generateButton()->text(), QStringLiteral("Krok 2: Podgląd mapy"));
        w.generateButton()->click();
        ASSERT_TRUE(w.onMapStep());
        EXPECT_EQ(w.generateButton()->text(), QStringLiteral("Generuj"));
        // On the map step the wizard sits 10 px below the top of the screen's available area. Its
        // height is 95% of that area, so 1000 px gives 950, and it is wider than tall.
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_EQ(w.geometry().top(), screen.top() + 10);
        EXPECT_EQ(w.geometry().height(), static_cast<int>(screen.height() * 0.95));
        EXPECT_LT(w.geometry().height(), w.geometry().width()) << "horizontal map";

        // The wizard's map is the post sized to its view (the map panel posts its own).
        const WizardMapView* view = w.mapView();
        // Picks the post sized to the wizard's view (w and h its size minus 20 and 10), which
        // tells it apart from the map panel's posts.
        const auto wizardPost = [&]() -> std::optional<QJsonObject> {
            for (const QJsonObject& post : requestsTo(kMapPath))
                if (form(post).value("w").toString().toInt() == view->width() - 20 &&
                    form(post).value("h").toString().toInt() == view->height() - 10)
                    return post;
            return std::nullopt;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizardPost().has_value(); }, kPageLimitMs));
        const QJsonObject horizontal = *wizardPost();
        // The protocol's pooled welds in pool order (weld 3 marked first), centred on the last marked.
        const QJsonObject marked = markers(horizontal);
        // Weld 1, marked last, carries the star under "0*", and weld 3 is under "2".
        EXPECT_EQ(marked.keys(), (QStringList{QStringLiteral("0*"), QStringLiteral("2")}));
        // %222%22%3a is "2": percent-encoded, so weld 3's entry comes before weld 1's in the body.
        EXPECT_LT(horizontal.value("body").toString().indexOf(QStringLiteral("%222%22%3a")),
                  horizontal.value("body").toString().indexOf(QStringLiteral("%220*%22%3a")));
        // The wizard centres on the last marked weld, weld 1, not on the current row.
        EXPECT_EQ(form(horizontal).value("lat").toString(), QStringLiteral("52.123456"));

        auto* browser = static_cast<const TReportMapPreview*>(view)->browser();
        QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
        forgetRequests();
        // The vertical button stores MapOrientation 1, makes the wizard taller than wide and posts
        // a map taller than wide.
        w.verticalButton()->click();
        EXPECT_EQ(windows->MForm().settings().GetValue(QStringLiteral("MapOrientation")),
                  QStringLiteral("1"));
        EXPECT_GT(w.geometry().height(), w.geometry().width()) << "vertical map";
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizardPost().has_value(); }, kPageLimitMs));
        const QJsonObject vertical = form(*wizardPost());
        EXPECT_GT(vertical.value("h").toString().toInt(), vertical.value("w").toString().toInt());
        // Waits for the preview browser to finish loading before generating.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kPageLimitMs));
        stepped = true;
        w.generateButton()->click();
    });
    QSignalSpy shown(&windows->protocol(), &TProtocolCommands::protocolShown);
    windows->MForm().action(Command::GenerateProtocol)->trigger();
    ASSERT_TRUE(stepped);
    // Building the protocol can take long, so the wait allows a minute.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 60000));

    const PreparedReport& report = windows->PreviewForm().report();
    // The table's page and the map page, the map page last.
    ASSERT_EQ(report.pages.size(), 2u) << "the table's page and the map page";
    const PreparedPage& mapPage = report.pages.back();
    EXPECT_EQ(mapPage.orientation(), PageOrientation::Portrait);
    const PictureRun* picture = nullptr;
    // Keeps the last picture run on the map page.
    for (const PageItem& item : mapPage.items)
        if (const auto* run = std::get_if<PictureRun>(&item)) picture = run;
    ASSERT_NE(picture, nullptr);
    // The run's picture number indexes the report's picture list.
    const QByteArray& jpeg = report.pictures.at(static_cast<std::size_t>(picture->picture));
    QFile saved(mapImage);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "MapImage.jpg in the working folder";
    // The saved file and the page's picture are the same JPEG bytes.
    EXPECT_EQ(saved.readAll(), jpeg);
    // The service's drawing, not an empty picture: more than a handful of colours.
    const QImage image = QImage::fromData(jpeg, "JPG");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.height(), image.width());
    QSet<QRgb> colours;
    // Every seventh pixel is sampled. The 0xF0F0F0 mask drops each channel's low four bits, so
    // JPEG noise does not count as colours.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y) & 0xF0F0F0);
    EXPECT_GT(colours.size(), 3);
    // The map page carries the attachment's heading.
    EXPECT_TRUE(preparedReportText(report).join('\n').contains(
        QStringLiteral("Załącznik nr.1 Położenie geograficzne zgrzewów.")));
}

// Selected welds only: the map page follows the selected rows, and none of them on the map leaves
// only "Generuj"; going back to the contents restores the window.
TEST_F(WebMapWindowTest, ProtocolMapPageFollowsTheSelectedWelds) {
    openWelds();
    selectRows(3, 3);
    windows->table().addToMap();
    selectRows(1, 2);
    TSettings& settings = windows->MForm().settings();
    // Horizontal orientation is stored first.
    settings.SetValue(QStringLiteral("MapOrientation"), QStringLiteral("0"));
    bool checked = false;
    WizardAnswer wizard([&](TFormReportWizard& w) {
        using Switch = TFormReportWizard::Switch;
        // The wizard's first geometry, which the contents step must restore.
        const QRect made = w.geometry();
        EXPECT_TRUE(w.switchButton(Switch::Map)->isEnabled()) << "all welds: weld 3 is on the map";
        w.switchButton(Switch::Selected)->click();
        // Rows 1 and 2 are not on the map, so with selected welds the map switch is disabled, the
        // note shows and only Generuj is left.
        EXPECT_FALSE(w.switchButton(Switch::Map)->isEnabled()) << "rows 1 and 2 are not on the map";
        EXPECT_TRUE(w.noGpsNote()->isVisible());
        EXPECT_EQ(w.generateButton()->text(), QStringLiteral("Generuj"));
        // Back to all welds, the map is chosen and the map step entered, then left again through
        // the contents button.
        w.switchButton(Switch::All)->click();
        w.switchButton(Switch::Map)->click();
        w.generateButton()->click();
        ASSERT_TRUE(w.onMapStep());
        w.contentsButton()->click();
        EXPECT_FALSE(w.onMapStep());
        EXPECT_EQ(w.geometry(), made);
        EXPECT_EQ(w.generateButton()->text(), QStringLiteral("Krok 2: Podgląd mapy"));
        checked = true;
        // Escape closes the wizard, and no protocol is built.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    windows->MForm().action(Command::GenerateProtocol)->trigger();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(windows->protocol().building()) << "Escape builds nothing";
}

// The map's loads, "GO" and the map pool write their lines to the service panel's terminal.
TEST_F(WebMapWindowTest, MapLinesGoToTheServicePanelsTerminal) {
    openWelds();
    // The service panel's terminal widget, found by its object name.
    const auto* terminal = windows->PanelSerwisowy().findChild<QTextEdit*>("Terminal");
    ASSERT_NE(terminal, nullptr);
    TMapPanel& panel = windows->mapPanel();
    selectRows(1, 1);
    windows->table().addToMap();
    // Adding to the map opened the panel.
    ASSERT_TRUE(panel.isOpen());
    ASSERT_TRUE(waitForRequests(kMapPath, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal->toPlainText().contains("&welds="); }, kPageLimitMs));
    const QString lines = terminal->toPlainText();
    EXPECT_TRUE(lines.contains(QStringLiteral("TMapThread::DoWork:")));
    const QString body = requestsTo(kMapPath).back().value("body").toString();
    // The terminal holds the body just posted.
    EXPECT_TRUE(lines.contains(body)) << "the body posted";

    const QString url = panel.findChild<QLineEdit*>("EditURL")->text();
    // The address field ends in the posted body; sending it writes the whole address as the
    // terminal's last text.
    ASSERT_TRUE(url.endsWith(body));
    panel.findChild<QPushButton*>("ButtonSendURL")->click();
    EXPECT_TRUE(terminal->toPlainText().endsWith(url));

    windows->table().removeFromMap();
    // Removing from the map writes the pool's line to the terminal.
    EXPECT_TRUE(terminal->toPlainText().contains(QStringLiteral("removeWeldFormMapPool: found in pool")));
}

#endif
