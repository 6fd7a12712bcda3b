/*
 * Holds the report file signature, either the built-in default or the DatSignature setting, and
 * refuses any given text that is not exactly kDatSignatureLength printable ASCII characters.
 */
#include "core/files/datsignature.h"

#include "core/app/settings.h"

#include <algorithm>
#include <stdexcept>

namespace fdx {
namespace {
bool isPrintable(char c) {
    // Space up to tilde; control bytes and bytes above 0x7E are refused.
    return c >= ' ' && c < 0x7F;
}
} // namespace

DatSignature::DatSignature() : text_(kDefaultDatSignature) {}

DatSignature::DatSignature(std::string_view text) : text_(text) {
    const bool valid = text_.size() == static_cast<std::size_t>(kDatSignatureLength) &&
                       std::all_of(text_.begin(), text_.end(), isPrintable);
    if (!valid)
        throw std::runtime_error("The report file signature (setting DatSignature) must be exactly 13 "
                                 "printable ASCII characters. Set the signature your welders write, or "
                                 "remove the setting to use the built-in one.");
}

DatSignature DatSignature::fromSettings(const TSettings& settings) {
    const QString value = settings.valueOr(QStringLiteral("DatSignature"), QString());
    // A missing or empty setting gives the default; any other value goes through the checking
    // constructor, so a bad setting throws. Its UTF-8 bytes are counted, so a non-ASCII character
    // fails the check.
    if (value.isEmpty()) return DatSignature();
    return DatSignature(value.toStdString());
}

} // namespace fdx
