#pragma once
#include <string>

namespace fdx::sim {

// The welder's end of the serial line: a pseudo-terminal whose slave is the port the program
// opens. The simulator keeps a descriptor of its own on the slave, which keeps the line alive
// while the program closes and reopens the port, and through which it reads the rate the
// program set.
class PseudoTerminal {
  public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& devicePath() const { return path_; }
    int masterFd() const { return master_; }
    // The baud rate the program set on the port, 0 when it is not one of the standard rates.
    int clientBaud() const;
    // Closes both ends: the program's next read or write on the port fails.
    void hangUp();

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

// A symbolic link to the device, removed again when the simulator ends.
class DeviceLink {
  public:
    DeviceLink(std::string linkPath, const std::string& target);
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

  private:
    std::string link_;
    std::string target_;
};

} // namespace fdx::sim
