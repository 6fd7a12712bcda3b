/*
 * Tests reading and writing the update manifest and comparing versions. manifestWith wraps the
 * given children in an XML declaration and the Korvex and Fusiondesk elements with no whitespace
 * between them. kAllChildren is a complete set of the required children. The tests cover how the
 * reader finds elements, the exact error text for each missing piece, load errors, a round trip
 * through writeFusiondeskManifest, and the numeric comparison in compareVersions and
 * versionNumber.
 */
#include "core/update/fusiondeskmanifest.h"
#include "core/update/updateversion.h"

#include <gtest/gtest.h>

using namespace fdx;

namespace {

// A manifest with the given children of Fusiondesk.
QByteArray manifestWith(const char* children) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvex><Fusiondesk>") + children +
           "</Fusiondesk></Korvex>";
}

// All four required children; Sha256 and Signature are left out, and an absent Sha256 reads back
// empty, so both are optional.
constexpr const char* kAllChildren =
    "<CurrentVersion>2.5</CurrentVersion><Application url=\"http://h/ftp/F_2_5.zip\">F_2_5.zip</Application>"
    "<ApplicationSize>1234</ApplicationSize><Description>Nowa wersja</Description>";

TEST(UpdateManifest, ReadsEveryElementWithItsTextUnchanged) {
    // Whitespace and the newline around element text are kept, and the entity &amp; and non-ASCII
    // text are decoded to plain characters.
    const auto manifest = ParseFusiondeskManifest(
        manifestWith("<CurrentVersion> 2.5 </CurrentVersion><Application "
                     "url=\"http://h:8/ftp/F_2_5.zip\">F_2_5.zip</Application>"
                     "<ApplicationSize> 1234\n</ApplicationSize><Description>Łódź &amp; spółka</Description>"
                     "<Sha256>ABCDEF</Sha256><Signature>c2ln</Signature>"));
    EXPECT_EQ(manifest.currentVersion, QStringLiteral(" 2.5 "));
    EXPECT_EQ(manifest.application, QStringLiteral("F_2_5.zip"));
    EXPECT_EQ(manifest.applicationUrl, QStringLiteral("http://h:8/ftp/F_2_5.zip"));
    EXPECT_EQ(manifest.applicationSize, QStringLiteral(" 1234\n"));
    EXPECT_EQ(manifest.description, QStringLiteral("Łódź & spółka"));
    EXPECT_EQ(manifest.sha256, QStringLiteral("ABCDEF"));
    EXPECT_EQ(manifest.signature, QStringLiteral("c2ln"));
}

// An unknown sibling of Fusiondesk, a comment, an unknown element hiding a nested CurrentVersion,
// a repeated CurrentVersion and a second Fusiondesk all test which occurrence the reader takes.
TEST(UpdateManifest, ElementsAreFoundInAnyOrderAmongUnknownOnes) {
    const auto manifest = ParseFusiondeskManifest(
        "<Korvex><Other>x</Other><Fusiondesk><!-- note --><Extra "
        "a=\"1\"><CurrentVersion>9.9</CurrentVersion></Extra>"
        "<Description/><ApplicationSize>77</ApplicationSize><Signature>s</Signature>"
        "<Application url=\"u\">a.zip</Application><CurrentVersion>2.10</CurrentVersion>"
        "<CurrentVersion>3.0</CurrentVersion></Fusiondesk><Fusiondesk><CurrentVersion>4.0</CurrentVersion>"
        "</Fusiondesk></Korvex>");
    // The first of a name directly inside the first Fusiondesk counts; one nested deeper does not.
    EXPECT_EQ(manifest.currentVersion, QStringLiteral("2.10"));
    EXPECT_EQ(manifest.application, QStringLiteral("a.zip"));
    EXPECT_EQ(manifest.applicationUrl, QStringLiteral("u"));
    EXPECT_EQ(manifest.applicationSize, QStringLiteral("77"));
    // The self-closing Description reads as empty, not as missing.
    EXPECT_TRUE(manifest.description.isEmpty());
    // No Sha256 element is present, and that is not an error.
    EXPECT_TRUE(manifest.sha256.isEmpty());
    EXPECT_EQ(manifest.signature, QStringLiteral("s"));
}

// One invalid document: name becomes the test's name suffix, and error is the exact text what()
// must return.
struct BadManifest {
    const char* name;
    QByteArray xml;
    const char* error;
};

class UpdateManifestErrors : public ::testing::TestWithParam<BadManifest> {};

TEST_P(UpdateManifestErrors, RaisesItsText) {
    try {
        ParseFusiondeskManifest(GetParam().xml);
        // FAIL returns from the test; any exception other than ManifestError leaves the test body
        // and is reported by gtest.
        FAIL() << "parsed";
    } catch (const ManifestError& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}

const BadManifest kBadManifests[] = {
    {"WrongRoot", "<Fusiondesk>" + QByteArray(kAllChildren) + "</Fusiondesk>",
     "ParseFusiondeskManifest: XML Node missing"},
    {"NoFusiondesk", "<Korvex><FusionDesk>" + QByteArray(kAllChildren) + "</FusionDesk></Korvex>",
     "ParseFusiondeskManifest: XML Fusiondesk node missing"},
    {"FusiondeskNotUnderRoot",
     "<Korvex><A><Fusiondesk>" + QByteArray(kAllChildren) + "</Fusiondesk></A></Korvex>",
     "ParseFusiondeskManifest: XML Fusiondesk node missing"},
    {"NoCurrentVersion",
     manifestWith("<Application url=\"u\">a</Application><ApplicationSize>1</ApplicationSize><Description/>"),
     "ParseFusiondeskManifest: XML node missing"},
    {"NoApplication",
     manifestWith("<CurrentVersion>2.5</CurrentVersion><ApplicationSize>1</ApplicationSize><Description/>"),
     "ParseFusiondeskManifest: XML node missing"},
    {"NoUrl",
     manifestWith("<CurrentVersion>2.5</CurrentVersion><Application>a</Application><ApplicationSize>1</"
                  "ApplicationSize>"
                  "<Description/>"),
     "ParseFusiondeskManifest: XML node missing"},
    {"NoSize",
     manifestWith("<CurrentVersion>2.5</CurrentVersion><Application url=\"u\">a</Application><Description/>"),
     "ParseFusiondeskManifest: XML node missing"},
    {"NoDescription",
     manifestWith("<CurrentVersion>2.5</CurrentVersion><Application url=\"u\">a</Application>"
                  "<ApplicationSize>1</ApplicationSize>"),
     "ParseFusiondeskManifest: XML node missing"},
};
INSTANTIATE_TEST_SUITE_P(All, UpdateManifestErrors, ::testing::ValuesIn(kBadManifests),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(UpdateManifest, ADocumentThatDoesNotLoadSaysWhy) {
    // Empty input, an unclosed document, a second root element after the first, and a mismatched
    // closing tag are none of them well-formed XML.
    const QByteArray cases[] = {"", "<Korvex><Fusiondesk>", manifestWith(kAllChildren) + "<Korvex/>",
                                manifestWith(kAllChildren).replace("</Description>", "</Descripton>")};
    const std::string prefix = "ParseFusiondeskManifest: LoadFromFile Error";
    for (const QByteArray& xml : cases) {
        try {
            ParseFusiondeskManifest(xml);
            ADD_FAILURE() << "parsed " << xml.toStdString();
        } catch (const ManifestError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.substr(0, prefix.size()), prefix) << xml.toStdString();
            // The message must carry the XML reader's own explanation after the prefix.
            EXPECT_GT(text.size(), prefix.size()) << "the reader's error text is missing";
        }
    }
}

TEST(UpdateManifest, WrittenManifestReadsBackWithBareCarriageReturns) {
    // The URL, description and signature hold &, quotes, < and + and / characters, all of which
    // must survive writing and reading.
    FusiondeskManifest written{QStringLiteral("2.4"),
                               QStringLiteral("FusiondeskX_2_4.zip"),
                               QStringLiteral("http://h/ftp/FusiondeskX_2_4.zip?a=1&b=\"2\""),
                               QStringLiteral("4096"),
                               QStringLiteral("<nowa> & \"lepsza\" wersja"),
                               QStringLiteral("00ff"),
                               QStringLiteral("c2ln+/==")};
    const QByteArray xml = writeFusiondeskManifest(written);
    // The writer ends lines with a bare carriage return and no newline.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<Korvex>\r"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains('\n'));
    // Indentation mixes spaces and tabs exactly as shown.
    EXPECT_TRUE(xml.contains("\r \t<Fusiondesk>\r  \t\t<CurrentVersion>2.4</CurrentVersion>\r"));
    const auto read = ParseFusiondeskManifest(xml);
    EXPECT_EQ(read.currentVersion, written.currentVersion);
    EXPECT_EQ(read.application, written.application);
    EXPECT_EQ(read.applicationUrl, written.applicationUrl);
    EXPECT_EQ(read.applicationSize, written.applicationSize);
    EXPECT_EQ(read.description, written.description);
    EXPECT_EQ(read.sha256, written.sha256);
    EXPECT_EQ(read.signature, written.signature);
}

struct VersionCase {
    const char* published;
    VersionVerdict verdict;
};

// Both versions are read as integers with every dot removed and then compared. 2.10 gives 210 and
// 1.99 gives 199, both above 24, so both are Newer. 3 gives 3, below 24, so it is UpToDate, while
// 3.0 gives 30, which is Newer. 2..5 gives 25. A non-digit, an empty text or a number too large to
// fit makes the version Unreadable.
TEST(UpdateVersion, ComparesTheNumbersWithoutDots) {
    const VersionCase cases[] = {
        {"2.4", VersionVerdict::UpToDate},
        {"2.5", VersionVerdict::Newer},
        {"2.10", VersionVerdict::Newer},
        {"2.3", VersionVerdict::UpToDate},
        {"1.99", VersionVerdict::Newer},
        {"3", VersionVerdict::UpToDate},
        {"3.0", VersionVerdict::Newer},
        {"2..5", VersionVerdict::Newer},
        {"", VersionVerdict::Unreadable},
        {"2.x", VersionVerdict::Unreadable},
        {"wersja 2.5", VersionVerdict::Unreadable},
        {"99999999999999999999", VersionVerdict::Unreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.published), QStringLiteral("2.4")), c.verdict)
            << c.published;
    EXPECT_EQ(versionNumber(QStringLiteral("2.10")), 210);
    EXPECT_EQ(versionNumber(QStringLiteral("2.4")), 24);
    // An unreadable installed version also makes the verdict Unreadable.
    EXPECT_EQ(compareVersions(QStringLiteral("2.5"), QStringLiteral("x")), VersionVerdict::Unreadable);
}

} // namespace
