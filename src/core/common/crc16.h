#pragma once
#include <cstdint>
#include <span>

namespace fdx {

// CRC-16/MODBUS: start 0xFFFF, reflected polynomial 0xA001, no final XOR.
std::uint16_t crc16Modbus(std::span<const std::uint8_t> data);

} // namespace fdx
