#pragma once
#include <QString>

namespace fdx {

// The service's form encoding of a text: letters, digits and - _ . ! ~ * ' ( ) stay, a blank
// becomes "+", and every other byte of the text's UTF-8 form becomes "%" and two lower-case
// hexadecimal digits (a Polish letter gives two such triples).
QString formEncoded(const QString& text);

} // namespace fdx
