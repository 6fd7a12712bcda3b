/*
 * Computes CRC-16/MODBUS bit by bit: each byte is XORed into the low end, then each of eight right
 * shifts folds in 0xA001 when a 1 drops out.
 */
#include "core/common/crc16.h"

namespace fdx {

std::uint16_t crc16Modbus(std::span<const std::uint8_t> data) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (crc & 1U) != 0;
            crc = static_cast<std::uint16_t>(crc >> 1);
            if (carry) crc ^= 0xA001;
        }
    }
    return crc;
}

} // namespace fdx
