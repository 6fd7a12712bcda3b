#pragma once

namespace fdx {

// A window whose texts follow the interface language (0 Polish, 1 English).
class LanguageAware {
  public:
    virtual ~LanguageAware() = default;
    virtual void applyLanguage(int language) = 0;
};

} // namespace fdx
