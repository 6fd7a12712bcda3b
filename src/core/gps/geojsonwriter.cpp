#include "core/gps/geojsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fdx {

QByteArray geoJson(const std::vector<GisWeld>& welds, const std::optional<QString>& incomplete) {
    QJsonArray features;
    for (const GisWeld& weld : welds) {
        const QJsonObject properties{
            {QStringLiteral("number"), weld.number},
            {QStringLiteral("date"), weld.date},
            {QStringLiteral("time"), weld.time},
            {QStringLiteral("operator"), weld.operatorName},
            {QStringLiteral("location"), weld.location},
            {QStringLiteral("reference"), weld.reference},
            {QStringLiteral("fitting"), weld.fitting},
            {QStringLiteral("error"), weld.error},
            {QStringLiteral("fixTime"), weld.fixTime},
            {QStringLiteral("satellites"), weld.satellites ? QJsonValue(*weld.satellites) : QJsonValue()},
            {QStringLiteral("hdop"), weld.hdop},
            {QStringLiteral("markerClass"), weld.markerClass},
            {QStringLiteral("source"), weld.manual ? QStringLiteral("manual") : QStringLiteral("receiver")},
        };
        const QJsonObject point{
            {QStringLiteral("type"), QStringLiteral("Point")},
            {QStringLiteral("coordinates"), QJsonArray{weld.longitude.toDouble(), weld.latitude.toDouble()}}};
        features.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("Feature")},
                                    {QStringLiteral("geometry"), point},
                                    {QStringLiteral("properties"), properties}});
    }
    QJsonObject collection{{QStringLiteral("type"), QStringLiteral("FeatureCollection")},
                           {QStringLiteral("features"), features}};
    if (incomplete) {
        collection.insert(QStringLiteral("complete"), false);
        collection.insert(QStringLiteral("reason"), *incomplete);
    }
    return QJsonDocument(collection).toJson(QJsonDocument::Indented);
}

} // namespace fdx
