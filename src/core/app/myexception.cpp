/*
 * Builds the program's detailed error: the constructor writes a detail line to the event log as
 * soon as the exception is made, before any handler sees it, while what() keeps only the plain
 * message.
 */
#include "core/app/myexception.h"

#include "core/app/eventlog.h"

namespace fdx {

MyException::MyException(const std::string& message, std::string sourceFile, int line, std::string function,
                         std::string extra)
    : std::runtime_error(message), sourceFile_(std::move(sourceFile)), line_(line),
      function_(std::move(function)), extra_(std::move(extra)) {
    // The members are passed here, not the parameters, because the moves above leave the
    // parameters empty.
    EventLog::line(detailLine(message, sourceFile_, line_, function_, extra_));
}

std::string MyException::detailLine(const std::string& message, const std::string& sourceFile, int line,
                                    const std::string& function, const std::string& extra) {
    return "*** MyException: '" + message + "' [" + sourceFile + "] line: " + std::to_string(line) +
           ", func: " + function + " " + extra;
}

} // namespace fdx
