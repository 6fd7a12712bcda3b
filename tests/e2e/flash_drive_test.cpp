// welder-sim --flash-drive writes the report file (.dat) and the weld table file (.xls) a welder
// leaves on its flash drive, with a writer of its own; the program's readers take them back to
// the welds the serial line gives for the same seed.
#include "clirun.h"
#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/files/datreader.h"
#include "core/files/datsignature.h"
#include "core/welds/codetexts.h"
#include "core/welds/columns.h"
#include "download_testlink.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using namespace fdx;
using namespace fdx::e2e;

namespace {

using Records = std::vector<std::vector<std::string>>;

// Seed 17 gives 40 welds of all seven fitting types, error welds and a weld with two status
// faults. No field of them holds a ";", which the report file has no way to escape.
const std::vector<std::string> kWelder = {"--welds", "40",          "--seed",   "17",
                                          "--type",  "ZDX-400 GPS", "--serial", "KX24-0417"};
const char* const kType = "ZDX-400 GPS";
const char* const kWelderLine = "ZDX-400 GPS KX24-0417";
const char* const kForeignSignature = "ACME Welds 01";
const char* const kForeignKey = "Other-Makers-Key!";

std::vector<std::string> joined(std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// The JSON records' fields as the records hold them (Windows-1250).
Records recordsOf(const QJsonObject& root) {
    Records records;
    for (const QJsonValue& record : root.value("records").toArray()) {
        records.emplace_back();
        for (const QJsonValue& field : record.toArray())
            records.back().push_back(toCp1250(field.toString()));
    }
    return records;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::vector<std::string> tabParts(const std::string& line) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        parts.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) return parts;
        at = tab + 1;
    }
}

// A weld read from the weld table holds texts where the download's weld holds codes: the
// fitting name of the type, the error text of the code in the welder's language, the status
// faults that the detail panel lists for the mask. Every other field is the same, the ambient
// temperature but for its filler.
void expectSameWeld(const std::vector<std::string>& table, const std::vector<std::string>& line,
                    int language) {
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kXlsFieldCount));
    for (int number = 0; number <= roleNumber(COL_REJESTR_ZDARZEN); ++number) {
        const ColumnRole role{number};
        if (role == COL_OCENA) continue;
        SCOPED_TRACE("role " + std::to_string(number));
        const std::string& text = table.at(static_cast<std::size_t>(columnPosition(Layout::Xls, role)));
        const std::string& stored = line.at(static_cast<std::size_t>(columnPosition(Layout::Dat, role)));
        if (role == COL_TYP) {
            EXPECT_EQ(fittingCodeByName(text), toInteger(stored)) << text;
        } else if (role == COL_BLAD) {
            EXPECT_EQ(text, ErrorCodeToTxt(stored, language));
        } else if (role == COL_STATUS) {
            const std::string& doneTime =
                line.at(static_cast<std::size_t>(datPosition(COL_CZAS_ZGRZ_WYKONANY)));
            // Joined into one text so that a failure prints readably.
            EXPECT_EQ(welderStatusItemsXls(text).join('|').toStdString(),
                      welderStatusItems(stored, doneTime, language).value().join('|').toStdString());
        } else if (role == COL_TEMP_OTOCZENIA) {
            // The table's reader right-aligns the temperature to 4 characters, the row has 3.
            EXPECT_EQ(trimmed(text), trimmed(stored));
        } else {
            EXPECT_EQ(text, stored);
        }
    }
}

class FlashDrive : public ::testing::Test {
  protected:
    CliRun cli(std::vector<std::string> args) { return runCli(std::move(args), home); }

    // welder-sim writing the folder's files and ending.
    CliRun fill(const QTemporaryDir& drive, const std::vector<std::string>& options) {
        return runSim(joined({"--flash-drive", drive.path().toStdString()}, options));
    }
    CliRun runSim(const std::vector<std::string>& options) {
        const std::string out = home.filePath("sim.out").toStdString();
        const std::string err = home.filePath("sim.err").toStdString();
        std::string command = std::string(FDX_BIN_DIR) + "/welder-sim";
        for (const std::string& option : options)
            command += " '" + option + "'";
        command += " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    }
    static std::string path(const QTemporaryDir& drive, const std::string& name) {
        return drive.filePath(QString::fromStdString(name)).toStdString();
    }
    static QStringList filesIn(const QTemporaryDir& drive) {
        return QDir(drive.path()).entryList(QDir::Files, QDir::Name);
    }
    // The report file read by the program's reader with the signature and key given.
    DatReadResult readReportFile(const std::string& file, TGridManager& manager,
                                 const DatSignature& signature = DatSignature(),
                                 const LinkKey& key = LinkKey()) {
        return DatReader(signature, key).read(QString::fromStdString(file), manager);
    }

    QTemporaryDir home;
    ScratchEventLog eventLog;
};

// The requirement: both files read back to the downloaded welds, the weld table with the
// coded fields as the welder's texts in either language; the files are laid out as a welder
// writes them (CR LF, the header of 36 titles, a TAB after every field, apostrophes in front of
// the barcode and the traceability texts).
TEST_F(FlashDrive, FilesReadBackAsTheDownloadedWelds) {
    WelderSimProcess sim(joined(kWelder, {"--baud", "115200"}));
    const CliRun download = cli({"download", "--port", sim.devicePath()});
    ASSERT_EQ(download.exitCode, 0) << download.err;
    const QJsonObject downloaded = parsed(download.out);
    const Records welds = recordsOf(downloaded);
    ASSERT_EQ(welds.size(), 40u);

    std::set<std::string> types;
    int errorWelds = 0;
    int twoFaultWelds = 0;
    for (const auto& weld : welds) {
        types.insert(weld.at(datPosition(COL_TYP)));
        errorWelds += errorCodeOfField(weld.at(datPosition(COL_BLAD)), Layout::Dat).value() != 0;
        const int mask = static_cast<int>(toInteger(weld.at(datPosition(COL_STATUS))).value());
        twoFaultWelds += (mask & (mask - 1)) != 0;
        for (const std::string& field : weld)
            ASSERT_EQ(field.find(';'), std::string::npos) << "weld " << weld.at(1) << ": " << field;
    }
    EXPECT_EQ(types.size(), 7u);
    EXPECT_GT(errorWelds, 0);
    EXPECT_GT(twoFaultWelds, 0);

    for (const auto& [language, code] : {std::pair{kPolish, "pl"}, std::pair{kEnglish, "en"}}) {
        SCOPED_TRACE(code);
        QTemporaryDir drive;
        const CliRun filled = fill(drive, joined(kWelder, {"--language", code}));
        ASSERT_EQ(filled.exitCode, 0) << filled.err;
        const std::string dat = path(drive, std::string(kType) + ".dat");
        const std::string xls = path(drive, std::string(kType) + ".xls");
        EXPECT_EQ(filled.out, dat + "\n" + xls + "\n");
        EXPECT_EQ(filesIn(drive), QStringList({QString(kType) + ".dat", QString(kType) + ".xls"}));

        const CliRun fromReport = cli({"export", dat});
        ASSERT_EQ(fromReport.exitCode, 0) << fromReport.err;
        const QJsonObject report = parsed(fromReport.out);
        EXPECT_EQ(report.value("layout").toString(), "DAT");
        EXPECT_EQ(report.value("complete"), QJsonValue(true));
        EXPECT_EQ(report.value("welder").toString(), downloaded.value("welder").toString());
        EXPECT_EQ(recordsOf(report), welds);

        const CliRun fromTable = cli({"export", xls});
        ASSERT_EQ(fromTable.exitCode, 0) << fromTable.err;
        const QJsonObject table = parsed(fromTable.out);
        EXPECT_EQ(table.value("layout").toString(), "XLS");
        EXPECT_EQ(table.value("complete"), QJsonValue(true));
        EXPECT_EQ(table.value("welder").toString(), downloaded.value("welder").toString());
        const Records tableWelds = recordsOf(table);
        ASSERT_EQ(tableWelds.size(), welds.size());
        for (std::size_t k = 0; k < welds.size(); ++k) {
            SCOPED_TRACE("weld " + std::to_string(k + 1));
            expectSameWeld(tableWelds[k], welds[k], language);
        }

        const std::string text = slurp(xls);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
        EXPECT_TRUE(text.ends_with("\t\r\n"));
        const std::vector<std::string> lines = linesOf(text);
        ASSERT_EQ(lines.size(), 2 + welds.size());
        EXPECT_EQ(lines[0], kWelderLine);
        const std::vector<std::string> titles = tabParts(lines[1]);
        EXPECT_EQ(titles, std::vector<std::string>(kXlsFileHeader.begin(), kXlsFileHeader.end()));
        for (std::size_t k = 2; k < lines.size(); ++k) {
            const std::vector<std::string> parts = tabParts(lines[k]);
            ASSERT_EQ(parts.size(), kXlsFileHeader.size() + 1) << lines[k];
            EXPECT_TRUE(parts.back().empty());
            for (const ColumnRole role : {COL_KOD_KRESKOWY, COL_TRACE1, COL_TRACE2, COL_TRACE3, COL_TRACE4}) {
                const std::string& part =
                    parts.at(static_cast<std::size_t>(columnPosition(Layout::Xls, role) - 1));
                EXPECT_EQ(part.find('\''), 0u) << part;
                EXPECT_EQ(part.rfind('\''), 0u) << part;
            }
        }
    }
}

// Older welders spell their line with spaces around the family and edition words and a label
// before the serial number; the report file's reader brings it to model and serial. The weld
// table keeps the plain line, which its reader takes as it is.
TEST_F(FlashDrive, OlderWeldersLineReadsAsModelAndSerial) {
    struct Case {
        std::vector<std::string> options;
        std::string written;
        std::string normalised;
        std::string panel;
    };
    const Case cases[] = {
        {{"--type", "QV3000MAX", "--serial", "0123", "--flash-drive-old-identification"},
         "QV 3000 MAX Numer seryjny: 0123",
         "QV3000MAX  0123",
         "QV3000MAX 0123"},
        {{"--type", "QV160STD", "--serial", "S-77", "--flash-drive-old-identification"},
         "QV 160 STD Numer seryjny: S-77",
         "QV160STD  S-77",
         "QV160STD S-77"},
        {{"--type", "QV3000MAX", "--serial", "0123"}, "QV3000MAX 0123", "QV3000MAX 0123", "QV3000MAX 0123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        QTemporaryDir drive;
        ASSERT_EQ(fill(drive, joined(c.options, {"--welds", "3"})).exitCode, 0);
        const std::string type = c.options[1];
        const std::string dat = slurp(path(drive, type + ".dat"));
        ASSERT_GT(dat.size(), 15 + c.written.size() + 2);
        EXPECT_EQ(static_cast<std::size_t>(static_cast<unsigned char>(dat[13]) << 8 |
                                           static_cast<unsigned char>(dat[14])),
                  c.written.size());
        EXPECT_EQ(dat.substr(15, c.written.size() + 2), c.written + "\r\n");

        TGridManager manager;
        const DatReadResult result = readReportFile(path(drive, type + ".dat"), manager);
        EXPECT_EQ(result.outcome, DatReadOutcome::Done);
        EXPECT_EQ(result.identification, c.normalised);
        ASSERT_TRUE(result.welder.has_value());
        EXPECT_EQ(result.welder->panelText(), c.panel);
        EXPECT_EQ(manager.RecordCount(), 3);

        EXPECT_EQ(linesOf(slurp(path(drive, type + ".xls"))).at(0), c.panel);
        const CliRun table = cli({"export", path(drive, type + ".xls")});
        EXPECT_EQ(parsed(table.out).value("welder").toString().toStdString(), c.panel);
    }
}

// A report file with another welder maker's signature is no report file to a reader that
// expects the built-in one; one enciphered with another key fails at its first row. Set to the
// same signature or key, the reader takes the welds.
TEST_F(FlashDrive, ForeignSignatureOrKeyIsRefused) {
    QTemporaryDir plain;
    ASSERT_EQ(fill(plain, kWelder).exitCode, 0);
    TGridManager reference;
    ASSERT_EQ(readReportFile(path(plain, std::string(kType) + ".dat"), reference).outcome,
              DatReadOutcome::Done);
    ASSERT_EQ(reference.RecordCount(), 40);

    struct Case {
        const char* what;
        std::vector<std::string> options;
        DatSignature signature;
        LinkKey key;
        DatReadOutcome outcome;
    };
    const Case cases[] = {
        {"another signature", {"--dat-signature", kForeignSignature}, {}, {}, DatReadOutcome::NotReportFile},
        {"another signature, set in the reader",
         {"--dat-signature", kForeignSignature},
         DatSignature(kForeignSignature),
         {},
         DatReadOutcome::Done},
        {"another key", {"--link-key", kForeignKey}, {}, {}, DatReadOutcome::DataError},
        {"another key, set in the reader",
         {"--link-key", kForeignKey},
         {},
         LinkKey(kForeignKey),
         DatReadOutcome::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir drive;
        ASSERT_EQ(fill(drive, joined(kWelder, c.options)).exitCode, 0);
        const std::string dat = path(drive, std::string(kType) + ".dat");
        TGridManager manager;
        const std::string logBefore = eventLog.text();
        EXPECT_EQ(readReportFile(dat, manager, c.signature, c.key).outcome, c.outcome);
        const std::string logged = eventLog.text().substr(logBefore.size());
        if (c.outcome == DatReadOutcome::Done) {
            ASSERT_EQ(manager.RecordCount(), 40);
            for (int k = 0; k < 40; ++k)
                EXPECT_EQ(manager.GetRecord(k), reference.GetRecord(k)) << "weld " << k + 1;
        } else {
            EXPECT_EQ(manager.RecordCount(), 0);
        }
        if (c.outcome == DatReadOutcome::DataError) {
            EXPECT_NE(logged.find("Po deszyfracji wiersza:1 pliku '" + dat + " wykryto błąd danych"),
                      std::string::npos)
                << logged;
        }
        if (c.outcome == DatReadOutcome::NotReportFile) {
            const CliRun refused = cli({"export", dat});
            EXPECT_EQ(refused.exitCode, 3);
            EXPECT_NE(refused.err.find("This is not a fusion report file!"), std::string::npos)
                << refused.err;
            EXPECT_TRUE(refused.out.empty());
        }
    }
}

// An empty weld memory gives both files with no welds; a type with "/" still names files in the
// folder; the folder must exist; options that only make sense with the flash drive need it.
TEST_F(FlashDrive, FoldersNamesAndOptions) {
    QTemporaryDir empty;
    ASSERT_EQ(fill(empty, {"--welds", "0", "--type", "ZDX/400 GPS", "--serial", "KX24-0417"}).exitCode, 0);
    EXPECT_EQ(filesIn(empty), QStringList({"ZDX_400 GPS.dat", "ZDX_400 GPS.xls"}));
    TGridManager manager;
    const DatReadResult result = readReportFile(path(empty, "ZDX_400 GPS.dat"), manager);
    EXPECT_EQ(result.outcome, DatReadOutcome::Done);
    ASSERT_TRUE(result.welder.has_value());
    EXPECT_EQ(result.welder->panelText(), "ZDX/400 GPS KX24-0417");
    EXPECT_EQ(manager.RecordCount(), 0);
    EXPECT_EQ(linesOf(slurp(path(empty, "ZDX_400 GPS.xls"))).size(), 2u);

    QTemporaryDir drive;
    const std::string absent = path(drive, "absent");
    const CliRun missing = runSim(joined({"--flash-drive", absent}, kWelder));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot write " + absent + "/" + kType + ".dat: No such file or directory"),
              std::string::npos)
        << missing.err;

    const std::string folder = drive.path().toStdString();
    const std::vector<std::string> refused[] = {
        {"--flash-drive", folder, "--dat-signature", "FDX#Zgrzewy"},
        {"--flash-drive", folder, "--dat-signature", "FDX#Zgrzewy01+"},
        {"--flash-drive", folder, "--dat-signature", "FDX#Zgrzewy0\xb9"},
        {"--dat-signature", kForeignSignature},
        {"--flash-drive-old-identification"},
        {"--flash-drive"},
        {"--flash-drive", ""},
    };
    for (const auto& options : refused) {
        const CliRun run = runSim(options);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("Try 'welder-sim --help'"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(filesIn(drive).isEmpty());
}

} // namespace
