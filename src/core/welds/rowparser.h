#pragma once
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"

#include <optional>
#include <string_view>

namespace fdx {

// The field of a weld row at a 1-based first character and length; a cut past the end of the
// row gives the characters that exist. Fields keep the welder's filler spaces.
std::string_view cutField(std::string_view row, int first, int length);

// The weld number a row carries in its first four characters; empty when they are no number.
std::optional<int> weldNumberOfRow(std::string_view row);

// Parses one weld row (as received, without trimming) into the newest record of the manager,
// which the caller has just made with AddRow: 38 fields in DAT position order, position 0 (GPS)
// and 22 (weld evaluation) empty. The displayed fields are written at once into the given grid
// row; setting mode, fitting type, weld evaluation, error code and welder status are only kept
// in the record (the table draws pictures or texts for them). Operator, location and reference
// are added to the filter lists when given (FilterLists::addWeld, as the table drawing adds them). The record
// is complete before any grid write, so an out-of-grid write (thrown to the caller) never leaves a short
// record behind.
void ParsujWierszDanych(TGridManager& manager, int gridRow, std::string_view row, FilterLists* filters);

} // namespace fdx
