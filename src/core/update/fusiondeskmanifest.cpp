/*
 * Turns the manifest XML into a FusiondeskManifest and writes one back out. readTree walks the
 * whole document once and collects the direct children of the first Korvex/Fusiondesk element by
 * name. ParseFusiondeskManifest then demands the required elements and the url attribute, and
 * turns every absence or parse fault into a ManifestError through unreadable.
 * writeFusiondeskManifest builds the document as plain text so that its carriage-return line ends
 * stand as written.
 */
#include "core/update/fusiondeskmanifest.h"

#include "core/update/updatetexts.h"

#include <QXmlStreamReader>
#include <map>

namespace fdx {
namespace {
// The reader's own line (kept exact in the event log) inside a sentence a Polish user reads.
[[noreturn]] void unreadable(const QString& line) {
    throw ManifestError(filled(kTextManifestUnreadable, line));
}
} // namespace

namespace {

struct FoundElement {
    QString text;
    QXmlStreamAttributes attributes;
};

// One pass over the whole document (so a fault anywhere fails the load, as a document load
// does), keeping the children of the first Fusiondesk element directly under the root.
struct ManifestTree {
    // Decided by the root element's name alone. A second root is a parse error, which readTree
    // throws for after its loop.
    bool rootIsKorvex = false;
    bool hasFusiondesk = false;
    std::map<QString, FoundElement> children;
};

ManifestTree readTree(const QByteArray& xml) {
    ManifestTree tree;
    QXmlStreamReader reader(xml);
    // Depth of the element just started: 1 for the root, 2 for Fusiondesk, 3 for the fields that
    // are kept.
    int depth = 0;
    bool insideFusiondesk = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const QString name = reader.name().toString();
            if (depth == 1) {
                tree.rootIsKorvex = name == QLatin1String("Korvex");
            } else if (depth == 2 && tree.rootIsKorvex && !tree.hasFusiondesk &&
                       name == QLatin1String("Fusiondesk")) {
                // Only the first Fusiondesk under Korvex is taken. A later one fails the
                // hasFusiondesk test and falls through, so its children are skipped.
                tree.hasFusiondesk = true;
                insideFusiondesk = true;
            } else if (depth == 3 && insideFusiondesk) {
                FoundElement found{QString(), reader.attributes()};
                // IncludeChildElements keeps the text of nested elements and drops their tags, so
                // <Description>a<b>c</b></Description> gives "ac".
                found.text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth; // the text read ends on the element's end
                // try_emplace leaves an earlier entry of the same name in place, so the first
                // CurrentVersion wins over any later one.
                tree.children.try_emplace(name, found);
            }
        } else if (reader.isEndElement()) {
            // Any end at depth 2 closes either the Fusiondesk or one of its siblings, and for a
            // sibling the flag is already false.
            if (depth == 2) insideFusiondesk = false;
            --depth;
        }
    }
    // atEnd turns true on a parse error as well as at the document's end, so the error is tested
    // after the loop.
    if (reader.hasError())
        unreadable(QStringLiteral("ParseFusiondeskManifest: LoadFromFile Error") + reader.errorString());
    return tree;
}

} // namespace

FusiondeskManifest ParseFusiondeskManifest(const QByteArray& xml) {
    const ManifestTree tree = readTree(xml);
    // The order of the checks picks the message: a wrong root is reported before a missing
    // Fusiondesk.
    if (!tree.rootIsKorvex) unreadable(QStringLiteral("ParseFusiondeskManifest: XML Node missing"));
    if (!tree.hasFusiondesk)
        unreadable(QStringLiteral("ParseFusiondeskManifest: XML Fusiondesk node missing"));
    // Throws instead of returning when the element is absent. An empty element such as
    // <Description/> counts as present and gives an empty text.
    const auto required = [&](const char* name) -> const FoundElement& {
        const auto it = tree.children.find(QLatin1String(name));
        if (it == tree.children.end())
            unreadable(QStringLiteral("ParseFusiondeskManifest: XML node missing"));
        return it->second;
    };
    const auto optional = [&](const char* name) {
        const auto it = tree.children.find(QLatin1String(name));
        return it == tree.children.end() ? QString() : it->second.text;
    };
    FusiondeskManifest manifest;
    manifest.currentVersion = required("CurrentVersion").text;
    const FoundElement& application = required("Application");
    // Only the attribute's presence is tested here, so an empty url passes this step.
    if (!application.attributes.hasAttribute(QLatin1String("url")))
        unreadable(QStringLiteral("ParseFusiondeskManifest: XML node missing"));
    manifest.application = application.text;
    manifest.applicationUrl = application.attributes.value(QLatin1String("url")).toString();
    manifest.applicationSize = required("ApplicationSize").text;
    manifest.description = required("Description").text;
    // An absent Sha256 or Signature reads as empty rather than failing, so such a manifest still
    // parses. verifyUpdateManifest then refuses it.
    manifest.sha256 = optional("Sha256");
    manifest.signature = optional("Signature");
    return manifest;
}

QByteArray writeFusiondeskManifest(const FusiondeskManifest& manifest) {
    // Written by hand: the lines end in a bare carriage return, which a stream writer would escape.
    const auto indent = [](int depth) { return QString(depth, u' ') + QString(depth, u'\t'); };
    const auto element = [&](const char* name, const QString& text) {
        // toHtmlEscaped turns &, <, > and " into entities, so a text "a<b" is written as a&lt;b
        // and reads back unchanged.
        return indent(2) + QStringLiteral("<%1>%2</%1>\r").arg(QLatin1String(name), text.toHtmlEscaped());
    };
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<Korvex>\r");
    text += indent(1) + QStringLiteral("<Fusiondesk>\r");
    text += element("CurrentVersion", manifest.currentVersion);
    text +=
        indent(2) + QStringLiteral("<Application url=\"%1\">%2</Application>\r")
                        .arg(manifest.applicationUrl.toHtmlEscaped(), manifest.application.toHtmlEscaped());
    text += element("ApplicationSize", manifest.applicationSize);
    text += element("Description", manifest.description);
    text += element("Sha256", manifest.sha256);
    text += element("Signature", manifest.signature);
    text += indent(1) + QStringLiteral("</Fusiondesk>\r</Korvex>\r");
    // Encoded as UTF-8, matching the declaration on the first line.
    return text.toUtf8();
}

} // namespace fdx
