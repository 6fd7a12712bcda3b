#pragma once
#include "core/app/screentext.h"

#include <QString>
#include <string_view>

namespace fdx {

// Writes the bytes beside the file and puts them in its place only when all of them are on the
// disk, so a save that fails leaves the old file as it was. Throws FileWriteError with openFailed
// when the file cannot be created, with writeFailed when writing, flushing or the rename fails.
void saveWholeFile(const QString& fileName, std::string_view bytes, const ScreenText& openFailed,
                   const ScreenText& writeFailed);

} // namespace fdx
