/*
 * Builds the form body of a map request from the settings and a weld's packed GPS data. mapUser
 * picks the login or a placeholder, and mapCentreOf turns the shown weld's Traceability 3 into
 * centre coordinates. MapRequest::body then joins those with the view size, the MS content code
 * and the marker data.
 */
#include "core/online/maprequest.h"

#include "core/app/settings.h"
#include "core/gps/gpsmanager.h"
#include "core/online/formencoding.h"

namespace fdx {

QString placeholderUser(const TSettings& settings) {
    // The setting is trimmed first, so a value of only spaces also falls back to the default.
    const QString user = settings.valueOr(QStringLiteral("WeldnetPlaceholderUser"), QString()).trimmed();
    return user.isEmpty() ? QString::fromLatin1(kDefaultPlaceholderUser) : user;
}

QString mapUser(const TSettings& settings) {
    const QString login = settings.valueOr(QStringLiteral("WeldnetLogin"), QString());
    // A login shorter than five characters, e.g. "abc", is replaced by the placeholder. The result
    // is form-encoded here, so body() appends it as it stands.
    return formEncoded(login.size() < 5 ? placeholderUser(settings) : login);
}

MapCentre mapCentreOf(std::string_view packedGps) {
    TGPSManager gps;
    // Any other Decode result counts as GPS data. The panel texts are upper-cased and the map
    // texts are kept as decoded.
    if (gps.Decode(packedGps, {}) == TGPSManager::kDecodeNotGps) return {};
    const SGPSData& data = gps.Data();
    return {QString::fromStdString(data.latitudeText).toUpper(),
            QString::fromStdString(data.longitudeText).toUpper(),
            QString::fromStdString(data.latitudeMapText), QString::fromStdString(data.longitudeMapText)};
}

QString MapContent::code() const {
    QString ms = QStringLiteral("X");
    // With the defaults (fitting, gps and params on) the code is "XFGP".
    if (fitting) ms += u'F';
    if (gps) ms += u'G';
    if (params) ms += u'P';
    if (lines) ms += u'L';
    if (distances) ms += u'D';
    return ms;
}

QString MapRequest::body() const {
    // An 800 by 600 browser gives w=780 and h=590.
    QString body = QStringLiteral("lat=") + formEncoded(latitude) + QStringLiteral("&lon=") +
                   formEncoded(longitude) + QStringLiteral("&zoom=") + QString::number(zoom) +
                   QStringLiteral("&h=") + QString::number(browserHeight - 10) + QStringLiteral("&w=") +
                   QString::number(browserWidth - 20) + QStringLiteral("&MS=") + content.code() +
                   QStringLiteral("&lang=") + QString::number(language) + QStringLiteral("&user=") + user;
    if (!markerData.isEmpty()) body += QStringLiteral("&welds=") + formEncoded(markerData);
    return body;
}

} // namespace fdx
