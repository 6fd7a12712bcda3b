/*
 * Implements RC4: the constructor runs the key schedule over the 256-byte state, and apply
 * advances i_ and j_ through that state, so successive calls continue one key stream.
 */
#include "core/common/rc4.h"

#include <stdexcept>
#include <utility>

namespace fdx {

Rc4::Rc4(std::span<const std::uint8_t> key) {
    if (key.empty()) throw std::invalid_argument("RC4 key must not be empty");
    for (std::size_t k = 0; k < s_.size(); ++k)
        s_[k] = static_cast<std::uint8_t>(k);
    std::uint8_t j = 0;
    for (std::size_t k = 0; k < s_.size(); ++k) {
        // The uint8_t cast wraps j modulo 256, and the key repeats cyclically over the 256 steps.
        j = static_cast<std::uint8_t>(j + s_[k] + key[k % key.size()]);
        std::swap(s_[k], s_[j]);
    }
}

Rc4::Rc4(std::string_view key)
    : Rc4(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(key.data()), key.size())) {}

void Rc4::apply(std::span<std::uint8_t> data) {
    for (auto& byte : data) {
        i_ = static_cast<std::uint8_t>(i_ + 1);
        j_ = static_cast<std::uint8_t>(j_ + s_[i_]);
        std::swap(s_[i_], s_[j_]);
        byte ^= s_[static_cast<std::uint8_t>(s_[i_] + s_[j_])];
    }
}

} // namespace fdx
