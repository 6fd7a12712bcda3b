#pragma once
#include <QString>
#include <QUrl>

class QWebEngineView;

namespace fdx {

// Navigates the browser with a form POST: the body as UTF-8 bytes, with the header
// "Content-Type: application/x-www-form-urlencoded". An empty body is a POST without data.
void WebPostData(QWebEngineView& browser, const QUrl& address, const QString& body);

} // namespace fdx
