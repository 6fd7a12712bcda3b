#pragma once
// Fields of URL form encoding, as browsers and the program post them: name=value pairs joined by
// "&", a blank written as "+", any other byte as "%" and two hexadecimal digits, text in UTF-8.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace fdx::stub {

struct FormField {
    QString name;
    QString value;
};
using FormFields = QList<FormField>;

// One encoded name or value as text: "+" a blank, "%xx" a byte, the bytes read as UTF-8.
QString decodeFormText(QByteArrayView encoded);
// The fields in the order sent; empty pieces ("a&&b") are skipped, a piece without "=" has an
// empty value.
FormFields decodeForm(QByteArrayView encoded);
// The first field of the name.
std::optional<QString> fieldValue(const FormFields& fields, QStringView name);

// Fields that carry a password: recorded and shown only as "***".
bool isSecretField(QStringView name);
inline constexpr char kMaskedSecret[] = "***";
// The encoded form with the value of each secret field replaced by "***".
QByteArray maskedForm(QByteArrayView encoded);

} // namespace fdx::stub
