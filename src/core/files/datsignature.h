#pragma once
#include <string>
#include <string_view>

namespace fdx {

class TSettings;

// The 13 plain characters every report file (.dat) starts with, the same in the files a welder
// writes to its flash drive and in those the program saves. A user whose welders use another
// one sets it in the settings (DatSignature) without a rebuild; the simulator uses this default.
inline constexpr const char* kDefaultDatSignature = "FDX#Zgrzewy01";
inline constexpr int kDatSignatureLength = 13;

// A report-file signature known to be 13 printable ASCII characters.
class DatSignature {
  public:
    DatSignature();
    // Throws std::runtime_error naming the DatSignature setting when the text is not valid.
    explicit DatSignature(std::string_view text);

    // The setting DatSignature, or the default when the setting is missing or empty.
    static DatSignature fromSettings(const TSettings& settings);

    std::string_view text() const { return text_; }

  private:
    std::string text_;
};

} // namespace fdx
