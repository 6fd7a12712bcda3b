#pragma once
#include "core/app/settings.h"
#include "core/print/reporttemplate.h"

#include <QStringList>

namespace fdx {

// The welding protocol's template, all pages A4 with 10 mm margins:
// - "Page1" (portrait): page header "PageNumbering" with the page counter "PageTag" on the right;
//   title band "ReportTitle" with the title "TitleLabel" (Arial bold, centred), the label
//   "ContractorName", the contractor's data "DaneFirmy" and the logo "Logo1" on the right; data band
//   "OpisInwestycji" with the subtitle "EdytorOpisInwestycji"; data band "MasterData2" with a rule;
//   data band "MasterData1" with the weld table "WeldsEditor" (Courier New, split between pages);
//   summary band "ReportSummary" with "Date" and "Signature" under two lines for handwriting.
// - "Page2" (landscape) and "Page3" (portrait), hidden: the map attachment, title bands
//   "MapPageTitleH" / "MapPageTitleV" with "MapPageHeaderH", "DescriptionH", "MapPictureH" and the
//   same with V.
// The texts stand in Polish until the language is applied.
ReportTemplate makeProtocolTemplate();

// The objects the protocol fills that the template lacks; empty when all are there.
QStringList missingProtocolObjects(ReportTemplate& report);

// The protocol's look from the settings, each only when its key is in the store; a value that does
// not read falls back (font sizes 9 for the table and 11 for the texts, switches shown, the logo
// not stretched, the page in portrait). Font sizes outside 1 to 144 points do not read.
void applyProtocolSettings(ReportTemplate& report, const TSettings& settings);

// The weld table text: in Courier New, its lines replaced when there are any.
void loadProtocolWelds(ReportTemplate& report, const QStringList& lines);

// The texts of the interface language; the map pages' description names the welder of the status
// bar.
void applyProtocolLanguage(ReportTemplate& report, int language, const QString& welderPanel);

// A protocol of welds read only up to a damage in their file says so on its first page: a band
// "IncompleteNote" under the title with the text (bold, wrapped), shown whatever the settings hide.
void markProtocolIncomplete(ReportTemplate& report, const QString& note);

// The options' preview without a weld table: the full table's header block, 98 columns wide
// between two rules.
QStringList protocolSampleLines(int language);

} // namespace fdx
