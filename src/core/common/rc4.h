#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fdx {

// RC4 stream cipher. A fresh object runs a fresh key schedule: the link frames, the
// report file rows and the stored password each start from a new schedule.
class Rc4 {
  public:
    explicit Rc4(std::span<const std::uint8_t> key);
    explicit Rc4(std::string_view key);

    // XORs the next key-stream bytes into data (enciphers and deciphers alike).
    void apply(std::span<std::uint8_t> data);

  private:
    std::array<std::uint8_t, 256> s_{};
    std::uint8_t i_ = 0;
    std::uint8_t j_ = 0;
};

} // namespace fdx
