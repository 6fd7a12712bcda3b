#include "core/gps/kmlwriter.h"

#include <QXmlStreamWriter>
#include <utility>

namespace fdx {

namespace {
void writeData(QXmlStreamWriter& xml, const char* name, const QString& value) {
    xml.writeStartElement(QStringLiteral("Data"));
    xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
    xml.writeTextElement(QStringLiteral("value"), value);
    xml.writeEndElement();
}
} // namespace

QByteArray kml(const std::vector<GisWeld>& welds, const QString& documentName,
               const std::optional<QString>& incomplete) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"), documentName);
    if (incomplete) {
        xml.writeTextElement(QStringLiteral("description"), *incomplete);
        xml.writeStartElement(QStringLiteral("ExtendedData"));
        writeData(xml, "complete", QStringLiteral("false"));
        writeData(xml, "reason", *incomplete);
        xml.writeEndElement();
    }
    for (const GisWeld& weld : welds) {
        xml.writeStartElement(QStringLiteral("Placemark"));
        xml.writeTextElement(QStringLiteral("name"), weld.number);
        xml.writeStartElement(QStringLiteral("ExtendedData"));
        const std::pair<const char*, QString> data[] = {
            {"number", weld.number},
            {"date", weld.date},
            {"time", weld.time},
            {"operator", weld.operatorName},
            {"location", weld.location},
            {"reference", weld.reference},
            {"fitting", weld.fitting},
            {"error", weld.error},
            {"fixTime", weld.fixTime},
            {"satellites", weld.satellites ? QString::number(*weld.satellites) : QString()},
            {"hdop", weld.hdop},
            {"markerClass", QString::number(weld.markerClass)},
            {"source", weld.manual ? QStringLiteral("manual") : QStringLiteral("receiver")},
        };
        for (const auto& [name, value] : data)
            writeData(xml, name, value);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Point"));
        xml.writeTextElement(QStringLiteral("coordinates"), weld.longitude + u',' + weld.latitude);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return out;
}

} // namespace fdx
