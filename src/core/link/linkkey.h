#pragma once
#include <string>
#include <string_view>

namespace fdx {

class TSettings;

// The 17-character key that enciphers link frames. Welders expect their maker's key; a user
// whose welders use another one sets it in the settings (LinkKey) without a rebuild. The
// simulator uses this default too.
inline constexpr const char* kDefaultLinkKey = "Zgrzew@Link-2.4kX";
inline constexpr int kLinkKeyLength = 17;

// A link key known to be 17 printable characters (letters, digits, punctuation). The key is a
// secret of the welders' maker: it is never put into a message or the event log.
class LinkKey {
  public:
    LinkKey();
    // Throws std::runtime_error naming the LinkKey setting when the text is not a valid key.
    explicit LinkKey(std::string_view text);

    // The setting LinkKey, or the default when the setting is missing or empty.
    static LinkKey fromSettings(const TSettings& settings);

    std::string_view text() const { return text_; }

  private:
    std::string text_;
};

} // namespace fdx
