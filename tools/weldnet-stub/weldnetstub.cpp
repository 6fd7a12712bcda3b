/*
 * Serves every HTTP request of the stub from one dispatcher. handleRequest passes each request to
 * answer, which works by the percent-encoded path. "/_stub/" paths go to control and are not
 * recorded. Every other request is recorded in log_ first and then served, either as a file from
 * ftp_ under "/ftp/" or as one of the HTML pages. HTML answers are marked no-store so a client
 * does not reuse a cached page.
 */
#include "weldnetstub.h"

#include "mappage.h"
#include "servicepages.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QJsonDocument>

namespace fdx::stub {
namespace {
using Method = QHttpServerRequest::Method;
using Status = QHttpServerResponse::StatusCode;

// Every login path starts with this prefix; the login and password follow it.
constexpr char kLoginPrefix[] = "/App/Weldhub/public/auth/test/username/";

QHttpServerResponse html(const QByteArray& page, Status status = Status::Ok) {
    QHttpServerResponse response("text/html; charset=utf-8", page, status);
    response.addHeader("Cache-Control", "no-store");
    return response;
}

QHttpServerResponse notFound(const QString& what) {
    return html(notFoundPage(what), Status::NotFound);
}

QHttpServerResponse methodNotAllowed(const QByteArray& allowed) {
    QHttpServerResponse response("text/plain; charset=utf-8", "method not allowed\n",
                                 Status::MethodNotAllowed);
    response.addHeader("Allow", allowed);
    return response;
}

QByteArray contentTypeOf(const QString& fileName) {
    if (fileName.endsWith(".xml", Qt::CaseInsensitive)) return "application/xml; charset=utf-8";
    if (fileName.endsWith(".zip", Qt::CaseInsensitive)) return "application/zip";
    return "application/octet-stream";
}

// The fields of a map request: the form body of a POST, the query of a GET.
FormFields mapFields(const QHttpServerRequest& request) {
    // A POST is read only from its body, even when its query has fields too.
    if (request.method() == Method::Post) return decodeForm(request.body());
    return decodeForm(request.url().query(QUrl::FullyEncoded).toUtf8());
}

// The login of ".../test/username/LOGIN/password/PASSWORD/fusiondesk/true"; nothing for another path.
std::optional<QString> loginUser(const QByteArray& path) {
    if (!path.startsWith(kLoginPrefix)) return std::nullopt;
    // sizeof counts the terminating zero, hence the -1. For
    // ".../username/ann/password/pw/fusiondesk/true" the rest splits into "ann", "password", "pw",
    // "fusiondesk", "true".
    const QList<QByteArray> rest = path.mid(qsizetype(sizeof kLoginPrefix) - 1).split('/');
    // A trailing slash or any extra segment changes the count from five, so the path is not a
    // login.
    if (rest.size() != 5 || rest[1] != "password" || rest[3] != "fusiondesk" || rest[4] != "true")
        return std::nullopt;
    // The login is percent-decoded; the password segment is not used.
    return decodeFormText(rest[0]);
}
} // namespace

WeldnetStub::WeldnetStub(std::optional<QString> filesDir, QObject* parent)
    : QAbstractHttpServer(parent), ftp_(std::move(filesDir)) {}

bool WeldnetStub::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Returns true for every request, so the dispatch in answer decides all outcomes, including
    // not-found pages.
    answer(request).write(makeResponder(request, socket));
    return true;
}

void WeldnetStub::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    notFound("No page here.").write(makeResponder(request, socket));
}

QHttpServerResponse WeldnetStub::answer(const QHttpServerRequest& request) {
    const QByteArray path = encodedPath(request);
    // Control requests return before logging, so reading or clearing the record does not add to
    // it.
    if (path.startsWith("/_stub/")) return control(request, path);
    log_.add(recordOf(request));
    // Drops the five characters of "/ftp/" and passes the rest, still encoded, to the folder
    // lookup.
    if (path.startsWith("/ftp/")) return download(request, path.mid(5));
    return page(request, path);
}

QHttpServerResponse WeldnetStub::control(const QHttpServerRequest& request, const QByteArray& path) {
    if (path == "/_stub/requests") {
        if (request.method() == Method::Get)
            return {"application/json", QJsonDocument(log_.toJson()).toJson(QJsonDocument::Compact)};
        // DELETE falls through to clearing the record below. Any method other than GET or DELETE
        // is refused.
        if (request.method() != Method::Delete) return methodNotAllowed("GET, DELETE");
    } else if (path == "/_stub/reset") {
        if (request.method() != Method::Post) return methodNotAllowed("POST");
    } else {
        return notFound("No such stub control.");
    }
    log_.clear();
    // Both ways of clearing answer 204 with no body.
    return QHttpServerResponse(Status::NoContent);
}

QHttpServerResponse WeldnetStub::download(const QHttpServerRequest& request,
                                          const QByteArray& encodedName) const {
    if (request.method() != Method::Get) return methodNotAllowed("GET");
    const auto lookup = ftp_.find(encodedName);
    // A name the folder lookup refuses gets 403. A missing file, or one that cannot be opened,
    // gets 404 below.
    if (lookup.outcome == FtpFolder::Outcome::Refused)
        return {"text/plain; charset=utf-8", "refused: not a file name of the folder\n", Status::Forbidden};
    QFile file(lookup.filePath);
    if (lookup.outcome == FtpFolder::Outcome::Missing || !file.open(QIODevice::ReadOnly))
        return notFound("No such file.");
    // The whole file is read at each request, so changes to the folder show at once.
    return {contentTypeOf(lookup.filePath), file.readAll()};
}

QHttpServerResponse WeldnetStub::page(const QHttpServerRequest& request, const QByteArray& path) {
    if (request.method() != Method::Get && request.method() != Method::Post)
        return methodNotAllowed("GET, POST");
    // The map page is built from the decoded form body of a POST or from the query of a GET.
    if (path == kMapPath) return html(mapPage(mapRequest(mapFields(request))));
    if (path == kLandingPath) return html(landingPage());
    if (path == kRegisterPath) return html(registrationPage());
    if (path == kForgotPasswordPath) return html(passwordResetPage());
    // The help language comes from the decoded "lang" query item; an absent item gives an empty
    // tag and so the English page.
    if (path == kHelpPath) return html(helpPage(request.query().queryItemValue("lang")));
    // Checked after the fixed paths. Any path matching the login pattern gives the greeting.
    if (const auto user = loginUser(path)) return html(loginPage(*user));
    if (path == "/") return html(indexPage());
    return notFound("No page here.");
}

} // namespace fdx::stub
