/*
 * Turns a prepared report into plain text lines. For each page, its text runs are ordered by
 * baseline and then by x, runs whose baselines are close are grouped into one line, and each group
 * is joined with blanks. Lines and pictures add nothing to the text.
 */
#include "core/print/reportpages.h"

#include <algorithm>

namespace fdx {
namespace {
// Runs whose baselines are this close (points) stand on one line.
constexpr double kSameLine = 2.0;
} // namespace

QStringList preparedReportText(const PreparedReport& report) {
    QStringList lines;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        // The form feed stands as a line of its own between pages, not at the start of the first.
        if (p > 0) lines << QStringLiteral("\f");
        std::vector<const TextRun*> runs;
        for (const PageItem& item : report.pages[p].items)
            if (const auto* run = std::get_if<TextRun>(&item)) runs.push_back(run);
        std::stable_sort(runs.begin(), runs.end(), [](const TextRun* a, const TextRun* b) {
            return a->baseline != b->baseline ? a->baseline < b->baseline : a->x < b->x;
        });
        for (std::size_t k = 0; k < runs.size();) {
            std::size_t end = k + 1;
            // A group is measured from its first run's baseline, not from its neighbours. So
            // baselines 0, 1.5 and 3 give two lines: 0 with 1.5, then 3.
            while (end < runs.size() && runs[end]->baseline - runs[k]->baseline < kSameLine)
                ++end;
            std::vector<const TextRun*> line(runs.begin() + static_cast<std::ptrdiff_t>(k),
                                             runs.begin() + static_cast<std::ptrdiff_t>(end));
            // The group is sorted again by x alone, since runs whose baselines differ slightly
            // were ordered by baseline first.
            std::stable_sort(line.begin(), line.end(),
                             [](const TextRun* a, const TextRun* b) { return a->x < b->x; });
            QStringList parts;
            for (const TextRun* run : line)
                parts << run->text;
            lines << parts.join(u' ');
            k = end;
        }
    }
    return lines;
}

} // namespace fdx
