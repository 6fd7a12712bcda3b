/*
 * Escapes text for HTML and wraps body markup in a complete UTF-8 document.
 */
#include "htmltext.h"

namespace fdx::stub {

QString escaped(const QString& text) {
    QString safe = text.toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe alone, so it is encoded here for single-quoted
    // attributes.
    safe.replace('\'', "&#39;");
    return safe;
}

QByteArray htmlDocument(const QString& language, const QString& title, const QString& style,
                        const QString& body) {
    return QString(
               "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n"
               "<style>\n%3</style>\n</head>\n<body>\n%4</body>\n</html>\n")
        .arg(language, escaped(title), style, body)
        .toUtf8();
}

} // namespace fdx::stub
