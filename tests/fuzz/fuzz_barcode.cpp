// Fitting barcodes: the first byte is the ambient temperature, the rest the barcode field.
#include "core/welds/barcode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
void show(const fdx::DecodedBarcode& barcode, std::string_view current) {
    fdx::barcodeLabels(barcode, fdx::kPolish);
    fdx::currentBelowMinimum(current, barcode);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int ambient = static_cast<std::int8_t>(data[0]);
    const std::string_view field(reinterpret_cast<const char*>(data + 1), size - 1);
    if (const auto barcode = fdx::decodeBarcodeField(field, ambient)) show(*barcode, field.substr(24));

    // Any 24 bytes as digits, so every field step runs whatever the check digit.
    if (field.size() >= 24) {
        fdx::BarcodeDigits digits{};
        for (std::size_t k = 0; k < 24; ++k)
            digits[k] = static_cast<unsigned char>(field[k]) % 10;
        digits[23] = fdx::barcodeCheckDigit(digits);
        fdx::DecodedBarcode barcode;
        if (fdx::decodeBarcode(digits, ambient, barcode) == 0) show(barcode, field.substr(24));
    }
    return 0;
}
