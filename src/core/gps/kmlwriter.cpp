/*
 * Builds a KML document in memory with QXmlStreamWriter. It holds a Document named by the caller,
 * an optional note that the welds are incomplete, a Schema that declares each weld property's KML
 * type, and then one Placemark per weld with its time, its non-null properties and its Point. The
 * schema's fields come from the properties of a default-constructed GisWeld, while each Placemark
 * lists the properties of its own weld. Its SimpleData names therefore match the schema only while
 * gisProperties names the properties the same way for every weld.
 */
#include "core/gps/kmlwriter.h"

#include <QXmlStreamWriter>
#include <utility>

namespace fdx {

namespace {
// One name/value pair, written as a Data element with a value child; the name is converted as
// Latin-1, so it must be a plain literal like the ones passed here.
void writeData(QXmlStreamWriter& xml, const char* name, const QString& value) {
    xml.writeStartElement(QStringLiteral("Data"));
    xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
    xml.writeTextElement(QStringLiteral("value"), value);
    xml.writeEndElement();
}
// Picks the SimpleField type. Date-times are written as ISO text in each Placemark, so they are
// declared as string, like plain text.
const char* kmlType(GisProperty::Type type) {
    switch (type) {
    case GisProperty::Type::Integer:
        return "int";
    case GisProperty::Type::Real:
        return "double";
    case GisProperty::Type::Text:
    case GisProperty::Type::DateTime:
        break;
    }
    // Reached for Text and DateTime, and also for any type value outside the switch.
    return "string";
}
} // namespace

QByteArray kml(const std::vector<GisWeld>& welds, const QString& documentName,
               const std::optional<QString>& incomplete) {
    QByteArray out;
    // The writer appends into out, which lives until the return; a writer targeting a QByteArray
    // produces UTF-8.
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared before the kml element so that kml and everything inside it are in the KML 2.2
    // namespace without prefixes.
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"), documentName);
    // Only a partly read file gets the description and the complete/reason pair; a complete file's
    // Document has neither.
    if (incomplete) {
        xml.writeTextElement(QStringLiteral("description"), *incomplete);
        xml.writeStartElement(QStringLiteral("ExtendedData"));
        writeData(xml, "complete", QStringLiteral("false"));
        writeData(xml, "reason", *incomplete);
        xml.writeEndElement();
    }
    // The properties' types in a schema, so that a GIS program reads numbers as numbers.
    xml.writeStartElement(QStringLiteral("Schema"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("weld"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("weld"));
    // The schema is built from an empty weld, because only the property names and types are
    // needed, not their values.
    for (const GisProperty& property : gisProperties(GisWeld())) {
        xml.writeEmptyElement(QStringLiteral("SimpleField"));
        xml.writeAttribute(QStringLiteral("name"), QLatin1String(property.name));
        xml.writeAttribute(QStringLiteral("type"), QLatin1String(kmlType(property.type)));
    }
    xml.writeEndElement();
    for (const GisWeld& weld : welds) {
        xml.writeStartElement(QStringLiteral("Placemark"));
        xml.writeTextElement(QStringLiteral("name"), weld.number);
        // A weld without a time gets no TimeStamp rather than an empty one.
        if (weld.when) {
            xml.writeStartElement(QStringLiteral("TimeStamp"));
            xml.writeTextElement(QStringLiteral("when"), isoDateTime(*weld.when));
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("ExtendedData"));
        xml.writeStartElement(QStringLiteral("SchemaData"));
        xml.writeAttribute(QStringLiteral("schemaUrl"), QStringLiteral("#weld"));
        for (const GisProperty& property : gisProperties(weld)) {
            // Null values are left out entirely, so a GIS program sees the property as missing
            // rather than as an empty string or zero.
            if (property.value.isNull()) continue;
            xml.writeStartElement(QStringLiteral("SimpleData"));
            xml.writeAttribute(QStringLiteral("name"), QLatin1String(property.name));
            xml.writeCharacters(property.type == GisProperty::Type::DateTime
                                    ? isoDateTime(property.value.toDateTime())
                                    : property.value.toString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Point"));
        // KML wants longitude first and no altitude is written: longitude "-019.512345" and
        // latitude "52.123456" give "-019.512345,52.123456".
        xml.writeTextElement(QStringLiteral("coordinates"), weld.longitude + u',' + weld.latitude);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // Also closes the kml and Document elements, which are never closed explicitly above.
    xml.writeEndDocument();
    return out;
}

} // namespace fdx
