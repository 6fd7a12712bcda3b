/*
 * Parses and masks URL-encoded form bodies: decodeForm splits on "&" and the first "=", decoding
 * each side with decodeFormText, fieldValue looks up by name, and maskedForm rewrites the raw text
 * so secret values are replaced before it is recorded.
 */
#include "formfields.h"

namespace fdx::stub {

QString decodeFormText(QByteArrayView encoded) {
    QByteArray bytes = encoded.toByteArray();
    // Plus becomes a blank before percent decoding, so "%2B" still yields a literal "+".
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

FormFields decodeForm(QByteArrayView encoded) {
    FormFields fields;
    for (const QByteArrayView piece : QByteArray(encoded.toByteArray()).split('&')) {
        if (piece.isEmpty()) continue;
        // Only the first "=" splits, so "a=b=c" gives name "a" and value "b=c".
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0)
            fields.append({decodeFormText(piece), QString()});
        else
            fields.append({decodeFormText(piece.first(equals)), decodeFormText(piece.sliced(equals + 1))});
    }
    return fields;
}

std::optional<QString> fieldValue(const FormFields& fields, QStringView name) {
    for (const auto& field : fields)
        if (field.name == name) return field.value;
    return std::nullopt;
}

bool isSecretField(QStringView name) {
    return name.compare(u"password", Qt::CaseInsensitive) == 0;
}

QByteArray maskedForm(QByteArrayView encoded) {
    QList<QByteArray> pieces = encoded.toByteArray().split('&');
    for (auto& piece : pieces) {
        const qsizetype equals = piece.indexOf('=');
        // The name is decoded before the check, so "Password" or "pass%77ord" is masked too; the
        // value is replaced without being decoded.
        if (equals >= 0 && isSecretField(decodeFormText(QByteArrayView(piece).first(equals))))
            piece = piece.first(equals + 1) + kMaskedSecret;
    }
    return pieces.join('&');
}

} // namespace fdx::stub
