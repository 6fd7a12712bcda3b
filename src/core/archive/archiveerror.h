#pragma once
#include <stdexcept>
#include <string>

namespace fdx {

// Anything the archive cannot do: the message says what and why, in words a user can act on
// (the database's own text follows where it adds something).
class ArchiveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace fdx
