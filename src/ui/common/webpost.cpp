/*
 * Builds one POST request for the address, sets the form content type and the UTF-8 body, and has
 * the view load it.
 */
#include "ui/common/webpost.h"

#include <QWebEngineHttpRequest>
#include <QWebEngineView>

namespace fdx {

void WebPostData(QWebEngineView& browser, const QUrl& address, const QString& body) {
    QWebEngineHttpRequest request(address, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"),
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setPostData(body.toUtf8());
    browser.load(request);
}

} // namespace fdx
