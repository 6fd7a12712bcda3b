#pragma once
#include "core/app/screentext.h"
#include "core/welds/cellgrid.h"

#include <QString>
#include <array>
#include <optional>

namespace fdx {

// How the records of the open table are laid out. The download and the .dat reader fill DAT
// records, the .xls reader XLS records; a plain text file shown in the window has no columns.
enum class Layout : int { None = 0, Dat = 1, Xls = 2, Text = 3 };

inline constexpr int kRoleCount = 42;
inline constexpr int kDatFieldCount = 38;            // a weld row's fields, position 0 included
inline constexpr int kDatFieldCountWithSamples = 42; // plus the four sample series
inline constexpr int kXlsFieldCount = 37;
inline constexpr int kDatTitleCount = 42;
inline constexpr int kXlsTitleCount = 36;
inline constexpr int kWeldRowLength = 294;
inline constexpr int kSampleSeriesCount = 4;

// A column role names a weld field whatever the layout. It is a type of its own so that it is
// never used as a position by mistake: TGridManager::getColumnIndex turns it into one.
enum class ColumnRole : int {};
constexpr int roleNumber(ColumnRole role) {
    return static_cast<int>(role);
}

// Column roles: a field named independently of the layout (TGridManager::getColumnIndex turns
// a role into the position of the current layout). The supply roles 30 to 35 are crossed with
// the DAT positions of the same numbers: role 30 is a supply voltage, DAT position 30 a frequency.
inline constexpr ColumnRole COL_GPS{0};
inline constexpr ColumnRole COL_NR_ZGRZEWU{1};
inline constexpr ColumnRole COL_DATA{2};
inline constexpr ColumnRole COL_CZAS{3};
inline constexpr ColumnRole COL_OPERATOR{4};
inline constexpr ColumnRole COL_LOKALIZACJA{5};
inline constexpr ColumnRole COL_NR_REF{6};
inline constexpr ColumnRole COL_NASTAWA{7};
inline constexpr ColumnRole COL_PRODUCENT{8};
inline constexpr ColumnRole COL_TYP{9};
inline constexpr ColumnRole COL_SREDNICA1{10};
inline constexpr ColumnRole COL_SREDNICA2{11};
inline constexpr ColumnRole COL_NAP_ZADANE{12};
inline constexpr ColumnRole COL_NAP_SREDNIE{13};
// The welder sends the minimum welding current in characters 101-104 and the maximum in
// 105-108; the column titles, the .xls header and the detail panel all follow this order.
inline constexpr ColumnRole COL_PRAD_MIN{14};
inline constexpr ColumnRole COL_PRAD_MAX{15};
inline constexpr ColumnRole COL_CZAS_ZGRZ_ZADANY{16};
inline constexpr ColumnRole COL_CZAS_ZGRZ_WYKONANY{17};
inline constexpr ColumnRole COL_CZAS_STUDZ_ZADANY{18};
inline constexpr ColumnRole COL_CZAS_STUDZ_WYKONANY{19};
inline constexpr ColumnRole COL_REZYSTANCJA{20};
inline constexpr ColumnRole COL_TEMP_OTOCZENIA{21};
inline constexpr ColumnRole COL_STATUS{22};
inline constexpr ColumnRole COL_BLAD{23};
inline constexpr ColumnRole COL_OCENA{24};
inline constexpr ColumnRole COL_KOD_KRESKOWY{25};
inline constexpr ColumnRole COL_TRACE1{26};
inline constexpr ColumnRole COL_TRACE2{27};
inline constexpr ColumnRole COL_TRACE3{28};
inline constexpr ColumnRole COL_TRACE4{29};
inline constexpr ColumnRole COL_NAP_ZASIL_MIN{30};
inline constexpr ColumnRole COL_NAP_ZASIL_MAX{31};
inline constexpr ColumnRole COL_NAP_ZASIL_AVR{32};
inline constexpr ColumnRole COL_CZEST_ZASIL_MIN{33};
inline constexpr ColumnRole COL_CZEST_ZASIL_MAX{34};
inline constexpr ColumnRole COL_CZEST_ZASIL_AVR{35};
inline constexpr ColumnRole COL_TEMP_TRAFA{36};
inline constexpr ColumnRole COL_REJESTR_ZDARZEN{37};
inline constexpr ColumnRole COL_SERIA_NAP_ZGRZ{38};
inline constexpr ColumnRole COL_SERIA_PRAD{39};
inline constexpr ColumnRole COL_SERIA_NAP_ZASIL{40};
inline constexpr ColumnRole COL_SERIA_CZEST{41};

// Positions of the roles; kNoPosition where a role has no column in the layout.
inline constexpr int kNoPosition = -1;
inline constexpr std::array<int, kRoleCount> kDatRolePositions = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21, 24, 23, 22, 25, 26, 27, 28, 29, 33, 34, 35, 30, 31, 32, 36, 37, 38, 39, 40, 41};
inline constexpr std::array<int, kRoleCount> kXlsRolePositions = {
    0,  1,  2,  3,           4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21, 23, 22, kNoPosition, 24, 25, 26, 27, 28, 32, 33, 34, 29, 30, 31, 35, 36, 37, 38, 39, 40};

// The position of a role in DAT records, for code that builds or reads DAT records only.
constexpr int datPosition(ColumnRole role) {
    return kDatRolePositions[static_cast<std::size_t>(roleNumber(role))];
}

// Where a field of the weld row lies: 1-based first character and length.
struct RowCut {
    int position;
    int first;
    int length;
};

// The cut fields in DAT position order; position 22 (weld evaluation) is not in the row.
inline constexpr std::array<RowCut, 36> kWeldRowCuts = {{
    {1, 1, 4},     {2, 5, 10},    {3, 15, 5},    {4, 20, 20},   {5, 40, 20},  {6, 60, 20},
    {7, 80, 1},    {8, 81, 4},    {9, 85, 2},    {10, 87, 3},   {11, 90, 3},  {12, 93, 4},
    {13, 97, 4},   {14, 101, 4},  {15, 105, 4},  {16, 109, 4},  {17, 113, 4}, {18, 117, 2},
    {19, 119, 2},  {20, 121, 4},  {21, 125, 3},  {23, 128, 2},  {24, 130, 5}, {25, 135, 24},
    {26, 159, 26}, {27, 185, 26}, {28, 211, 26}, {29, 237, 26}, {30, 263, 5}, {31, 268, 5},
    {32, 273, 5},  {33, 278, 3},  {34, 281, 3},  {35, 284, 3},  {36, 287, 3}, {37, 290, 5},
}};

// The .xls file's own header line: the titles of positions 1 to 36.
inline constexpr std::array<const char*, 36> kXlsFileHeader = {
    "Nr",
    "Data",
    "Czas",
    "Operator",
    "Lokalizacja",
    "Nr referencyjny",
    "Nastawa",
    "Producent",
    "Typ",
    "Srednica1[mm]",
    "Srednica2[mm]",
    "Nap.zgrz.zadane[V]",
    "Nap.zgrz.srednie[V]",
    "Prad zgrz.min[A]",
    "Prad zgrz.max[A]",
    "Czas zgrz.zadany[s]",
    "Czas zgrz.wykonany[s]",
    "Czas studz.zadany[min]",
    "Czas studz.wykonany[min]",
    "Rezystancja[Ohm]",
    "Temp.otoczenia[st.C]",
    "Kod bledu",
    "Status zgrzewarki",
    "Kod kreskowy",
    "Trace1",
    "Trace2",
    "Trace3",
    "Trace4",
    "Czest.zasil.min[Hz]",
    "Czest.zasil.max[Hz]",
    "Czest.zasil.srednie[Hz]",
    "Nap.zasilania min[V]",
    "Nap.zasilania max[V]",
    "Nap.zasilania srednie[V]",
    "Temp.trafa[st.C]",
    "Rejestr zdarzen",
};

// The position of a role in a layout; throws std::runtime_error for layouts other than DAT
// and XLS ("TGridManager::getColumnIndex neither DAT nor XLS!") and for roles without a column.
int columnPosition(Layout layout, ColumnRole role);

// The role of a position of a layout; nothing for a position without one.
std::optional<ColumnRole> roleAtPosition(Layout layout, int position);

// Number of header titles of a layout (42 DAT, 36 XLS, 0 otherwise).
int titleCount(Layout layout);
// The grid header title of a position; empty for positions without a title.
QString columnTitle(Layout layout, int position, int language);
// Writes the layout's titles into row 0 of the grid (as many as the grid has columns).
void writeHeaderRow(ICellGrid& grid, Layout layout, int language);

} // namespace fdx
