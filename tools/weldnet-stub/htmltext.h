#pragma once
#include <QString>

namespace fdx::stub {

// Text made safe for HTML element content and quoted attribute values: whatever a request
// carried, it never becomes markup or script.
QString escaped(const QString& text);

// A whole UTF-8 HTML document with the title (escaped) and the body markup as given.
QByteArray htmlDocument(const QString& language, const QString& title, const QString& style,
                        const QString& body);

} // namespace fdx::stub
