#pragma once
// Welds of several days, operators, locations, errors and temperatures for the archive's tests and
// benchmarks, and the DAT table a download of them fills.
#include "core/welds/gridmanager.h"

#include <QDate>
#include <string>
#include <vector>

namespace fdx::test {

struct ArchiveTestWeld {
    int number = 0;
    QDate day;
    std::string time; // "hh:mm"
    std::string operatorName;
    std::string location;
    std::string reference;
    std::string maker;
    std::string error; // "00" good
    int ambient = 0;
    bool faulty() const { return error != "00"; }
};

// count welds in the order a welder stores them (by day and time), from firstDay on: three
// welds a day, four operators, five locations, every fifth weld faulty (two error codes), the
// ambient temperature from -12 to 27.
std::vector<ArchiveTestWeld> archiveTestWelds(int count, QDate firstDay = QDate(2023, 11, 27));

// The weld row the welder sends for a weld.
std::string archiveTestRow(const ArchiveTestWeld& weld);

// Fills the manager as the table download does (DAT layout), with sample series when asked (a
// different block for every weld).
void fillDatTable(TGridManager& manager, const std::vector<ArchiveTestWeld>& welds, bool samples);

} // namespace fdx::test
