#pragma once
#include <QStringList>
#include <vector>

namespace fdx {

// The statements that bring the archive from one schema version to the next: step k (from 0)
// takes version k to version k + 1. Every statement runs on SQLite and PostgreSQL alike.
const std::vector<QStringList>& archiveSchemaSteps();

// What the archive's info table says of itself.
inline constexpr const char* kArchiveApplication = "FusiondeskX weld archive";

} // namespace fdx
