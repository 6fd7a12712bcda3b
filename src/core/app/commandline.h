#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace fdx {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// FusiondeskX [--settings FILE] [FILE]
struct CommandLine {
    QString settingsFile; // empty: the INI in the working folder
    QString fileToOpen;   // empty: nothing to open at start
    bool help = false;

    // arguments without the program name; throws UsageError on anything it does not know
    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};

} // namespace fdx
