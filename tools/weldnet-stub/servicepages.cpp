/*
 * Builds the stub's fixed HTML pages for the landing, registration, password-reset, help, login,
 * index and not-found addresses. Each page goes through servicePage, which adds the shared style
 * and puts the title as an escaped heading above the body. The pages link to one another through
 * the path constants of the header. The one exception is the Polish help page, which calls
 * htmlDocument directly with its own heading.
 */
#include "servicepages.h"

#include "htmltext.h"

namespace fdx::stub {
namespace {
// The only styling shared by every page.
const char* kStyle = "body{font:14px \"Liberation Sans\",Arial,sans-serif;margin:16px}\n";

QString link(const QString& address, const QString& text) {
    // Both the address and the text are HTML-escaped, so a "&" in a query such as "?lang=EN" is
    // written as an entity inside the attribute.
    return "<li><a href=\"" + escaped(address) + "\">" + escaped(text) + "</a></li>\n";
}

QByteArray servicePage(const QString& language, const QString& title, const QString& body) {
    // The title is escaped once for the heading here; it is passed unescaped to htmlDocument,
    // which handles the document title itself.
    return htmlDocument(language, title, kStyle, "<h1>" + escaped(title) + "</h1>\n" + body);
}
} // namespace

QByteArray indexPage() {
    return servicePage("en", "Korvex (weldnet-stub)",
                       "<p>The loopback stand-in of the Weldnet service. Pages:</p>\n<ul>\n" +
                           link(kLandingPath, "Weldnet landing page") + link(kRegisterPath, "Registration") +
                           link(kForgotPasswordPath, "Password reset") +
                           link(QString(kHelpPath) + "?lang=EN", "Help") + link(kMapPath, "Map") +
                           link(kManifestPath, "Update manifest") +
                           link("/_stub/requests", "Requests received") + "</ul>\n");
}

QByteArray landingPage() {
    return servicePage("en", "Weldnet",
                       "<p>Weldnet landing page for Fusiondesk, not logged in.</p>\n<ul>\n" +
                           link(kRegisterPath, "Create an account") +
                           link(kForgotPasswordPath, "Forgot your password?") + link(kMapPath, "Map") +
                           link("/", "Korvex web site") + "</ul>\n");
}

QByteArray registrationPage() {
    return servicePage("en", "Weldnet registration",
                       "<p>Registration of a new Weldnet account.</p>\n<ul>\n" +
                           link(kLandingPath, "Weldnet landing page") + "</ul>\n");
}

QByteArray passwordResetPage() {
    return servicePage("en", "Weldnet password reset",
                       "<p>Reset of a forgotten Weldnet password.</p>\n<ul>\n" +
                           link(kLandingPath, "Weldnet landing page") + "</ul>\n");
}

QByteArray helpPage(const QString& languageTag) {
    // Matches only the exact tag "PL". "pl", an empty tag or any other value gives the English
    // page.
    if (languageTag == "PL")
        return htmlDocument(
            "pl", "Pomoc Fusiondesk", kStyle,
            "<h1>Pomoc Fusiondesk</h1>\n<p>Strona główna pomocy programu Fusiondesk.</p>\n<ul>\n" +
                link(kManifestPath, "Pobierz najnowszą wersję") + link(kLandingPath, "Weldnet") + "</ul>\n");
    return servicePage("en", "Fusiondesk help",
                       "<p>Home page of the Fusiondesk help.</p>\n<ul>\n" +
                           link(kManifestPath, "Download the latest version") +
                           link(kLandingPath, "Weldnet") + "</ul>\n");
}

QByteArray loginPage(const QString& user) {
    return servicePage("en", "Weldnet",
                       "<p>Logged in as <b id=\"user\">" + escaped(user) + "</b>.</p>\n<ul>\n" +
                           link(kMapPath, "Map") + link(kLandingPath, "Weldnet landing page") + "</ul>\n");
}

QByteArray notFoundPage(const QString& what) {
    // The message is escaped, so callers may pass any text.
    return servicePage("en", "Not found", "<p>" + escaped(what) + "</p>\n");
}

} // namespace fdx::stub
