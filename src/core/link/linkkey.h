#pragma once

namespace fdx {

// The 17-character key that enciphers link frames. Welders expect their maker's key; a user
// whose welders use another one sets it in the settings (LinkKey) without a rebuild. The
// simulator uses this default too.
inline constexpr const char* kDefaultLinkKey = "Zgrzew@Link-2.4kX";
inline constexpr int kLinkKeyLength = 17;

} // namespace fdx
