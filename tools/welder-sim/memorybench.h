#pragma once
#include "simreply.h"

#include <optional>
#include <string>

namespace fdx::sim {

// What the welder does with the controller test commands: weld and memory page reads, its memory
// pointers, write lock, memory tests, serial flash erase, weld parameter change, the Vinculum
// USB-host chip and the lamps. It keeps the three memory pointers, the write lock and the chip's
// mode, and answers each plausibly.
class MemoryBench {
  public:
    // The answer to one of its commands, or nothing when the body is none of them.
    std::optional<Reply> answer(const std::string& body);

  private:
    Reply weld(const std::string& body);
    Reply page(const std::string& body);
    Reply vinculum(const std::string& body);
    Reply chipLine(const std::string& body);

    int writeIndex_ = 128;
    int weldsDone_ = 42;
    int weldNumber_ = 42;
    bool writeLocked_ = false;
    bool chipCommandMode_ = true;
};

} // namespace fdx::sim
