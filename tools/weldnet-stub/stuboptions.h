#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace fdx::stub {

struct StubOptions {
    quint16 port = 0;                // 0: any free port
    std::optional<QString> filesDir; // the folder served under /ftp/
    bool help = false;
};

// A command line the stub cannot run with; the message says which option and why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

StubOptions parseStubOptions(const QStringList& arguments);
QString stubUsage();

} // namespace fdx::stub
