#pragma once
#include "core/app/screentext.h"

#include <stdexcept>
#include <string>

namespace fdx {

// A file could not be saved; the file that was there before is unchanged. The message box
// shows the screen text; the detail is in what() for the event log.
class FileWriteError : public std::runtime_error {
  public:
    FileWriteError(const ScreenText& text, const std::string& detail)
        : std::runtime_error(std::string(text.pl) + " (" + detail + ")"), text_(text), detail_(detail) {}
    // The message box text in an interface language.
    QString message(int language) const { return text_[language]; }
    // The system's or the writer's reason, in English ("No space left on device").
    const std::string& detail() const { return detail_; }

  private:
    ScreenText text_;
    std::string detail_;
};

} // namespace fdx
