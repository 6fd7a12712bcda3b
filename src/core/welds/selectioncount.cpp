/*
 * Builds the status bar count of selected welds, choosing the Polish noun form from the number's
 * last digits.
 */
#include "core/welds/selectioncount.h"

namespace fdx {

QString selectionCountText(int n, int language) {
    if (n <= 1) return {};
    if (language != 0) return QStringLiteral("Selected: %1 welds").arg(n);
    const int lastDigit = n % 10;
    const int lastTwo = n % 100;
    // For example, 3 and 22 give "zgrzewy", while 5, 12 and 21 give "zgrzewów".
    const char* noun =
        (lastDigit < 2 || lastDigit > 4 || (lastTwo >= 10 && lastTwo <= 19)) ? " zgrzewów" : " zgrzewy";
    return QStringLiteral("Zaznaczono: %1").arg(n) + QString::fromUtf8(noun);
}

} // namespace fdx
