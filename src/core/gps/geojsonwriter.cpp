/*
 * Turns GIS welds into a GeoJSON FeatureCollection. Each weld's typed properties from
 * gisProperties become a feature's properties, its coordinate texts become a Point, and the
 * collection is marked incomplete when the welds came from a damaged file.
 */
#include "core/gps/geojsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fdx {
namespace {
// Numbers as JSON numbers, a date-time as an ISO 8601 text (which GIS readers take for one), a
// missing value as null.
QJsonValue jsonValue(const GisProperty& property) {
    // The null check comes before the type check, so a value the weld lacks becomes JSON null
    // whatever its type.
    if (property.value.isNull()) return QJsonValue();
    switch (property.type) {
    case GisProperty::Type::Integer:
        return property.value.toInt();
    case GisProperty::Type::Real:
        return property.value.toDouble();
    case GisProperty::Type::DateTime:
        return isoDateTime(property.value.toDateTime());
    case GisProperty::Type::Text:
        break;
    }
    return property.value.toString();
}
} // namespace

QByteArray geoJson(const std::vector<GisWeld>& welds, const std::optional<QString>& incomplete) {
    QJsonArray features;
    for (const GisWeld& weld : welds) {
        QJsonObject properties;
        for (const GisProperty& property : gisProperties(weld))
            properties.insert(QLatin1String(property.name), jsonValue(property));
        const QJsonObject point{
            {QStringLiteral("type"), QStringLiteral("Point")},
            {QStringLiteral("coordinates"), QJsonArray{weld.longitude.toDouble(), weld.latitude.toDouble()}}};
        features.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("Feature")},
                                    {QStringLiteral("geometry"), point},
                                    {QStringLiteral("properties"), properties}});
    }
    QJsonObject collection{{QStringLiteral("type"), QStringLiteral("FeatureCollection")},
                           {QStringLiteral("features"), features}};
    // Only an incomplete set carries these members; a complete one has neither "complete" nor
    // "reason".
    if (incomplete) {
        collection.insert(QStringLiteral("complete"), false);
        collection.insert(QStringLiteral("reason"), *incomplete);
    }
    return QJsonDocument(collection).toJson(QJsonDocument::Indented);
}

} // namespace fdx
