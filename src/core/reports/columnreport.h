#pragma once
#include "core/welds/gridmanager.h"

#include <QString>
#include <QStringList>

namespace fdx {

class TSettings;

// Report languages of the 80-column report.
enum ColumnReportLanguage : int {
    kReportPolish = 0,
    kReportEnglish = 1,
    kReportCzech = 2,
    kReportRomanian = 3,
    kReportEnglishToo = 4,
};

// The 80-column report of the shown welds (the filter honoured, in table order) in a report
// language. Each weld is one line of 16 right-aligned cells under the header of its group; a
// group is a run of welds with the same reference number (the construction site):
//   group line  reference number (trimmed)
//   DATA        date                    GODZ.  time
//   NR OP       the operator's number: operators are numbered from 1 in the order they first
//               appear in the report (the records hold operator names, the column has room for
//               two digits); empty for a weld without an operator
//   NR ZGRZ     weld number             A/M    setting mode
//   PROD KSZT   fitting maker           TYP    fitting type short name
//   Uzad, Uwyk  set and mean welding voltage
//   Czz, Czw    set and done welding time
//   Sz, Sw      set and done cooling time
//   To          ambient temperature     REZ    fitting resistance
//   OC/EN       "+" for a good weld (code 0), else the error code; "?" when it cannot be read
// The legend block of the language follows the last weld.
QStringList buildColumnReport(const TGridManager& manager, int reportLanguage, const QString& welderPanel);

// The ReportLanguage setting (0 to 4) when it is set and valid, else the interface language.
int reportLanguageFromSettings(const TSettings& settings, int interfaceLanguage);

} // namespace fdx
