#pragma once
#include <stdexcept>
#include <string>

namespace fdx {

// The program's detailed error: writes its detail line to the event log when built, then
// travels as an ordinary error whose text is the message.
class MyException : public std::runtime_error {
  public:
    MyException(const std::string& message, std::string sourceFile, int line, std::string function,
                std::string extra);

    const std::string& sourceFile() const { return sourceFile_; }
    int line() const { return line_; }
    const std::string& function() const { return function_; }
    const std::string& extra() const { return extra_; }

    static std::string detailLine(const std::string& message, const std::string& sourceFile, int line,
                                  const std::string& function, const std::string& extra);

  private:
    std::string sourceFile_;
    int line_;
    std::string function_;
    std::string extra_;
};

} // namespace fdx
