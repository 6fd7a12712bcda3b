/*
 * Creates and tears down the welder's end of the line. posix_openpt makes the master, the
 * simulator opens the slave path itself and sets it raw, and the master is made non-blocking for
 * polling. clientBaud reads back the rate the program set, through the simulator's own slave
 * descriptor. DeviceLink puts a symbolic link to the slave path in place, and its destructor
 * removes the link only while it still points at that path.
 */
#include "pseudoterminal.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace fdx::sim {
namespace {
std::runtime_error systemError(const std::string& what) {
    // strerror reads errno, so this must be called before anything else that may change errno.
    return std::runtime_error(what + ": " + std::strerror(errno));
}

struct Rate {
    speed_t code;
    int baud;
};
// Only these rates are mapped back; a speed code that is not in the table makes clientBaud return
// 0.
constexpr std::array<Rate, 16> kRates = {{{B300, 300},
                                          {B600, 600},
                                          {B1200, 1200},
                                          {B2400, 2400},
                                          {B4800, 4800},
                                          {B9600, 9600},
                                          {B19200, 19200},
                                          {B38400, 38400},
                                          {B57600, 57600},
                                          {B115200, 115200},
                                          {B230400, 230400},
                                          {B460800, 460800},
                                          {B500000, 500000},
                                          {B921600, 921600},
                                          {B1000000, 1000000},
                                          {B2000000, 2000000}}};
} // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) throw systemError("cannot create a pseudo-terminal");
    std::array<char, 128> name{};
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name.data(), name.size()) != 0) {
        // The message is built before close, because close may overwrite errno.
        const auto error = systemError("cannot set up the pseudo-terminal");
        ::close(master_);
        throw error;
    }
    path_ = name.data();
    // O_NOCTTY keeps the slave from becoming the simulator's controlling terminal.
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        const auto error = systemError("cannot open " + path_);
        ::close(master_);
        throw error;
    }
    // Raw from the start, so nothing is echoed or translated before the program sets the port up.
    termios settings{};
    tcgetattr(slave_, &settings);
    // cfmakeraw turns off echo, canonical line editing and CR/LF translation.
    cfmakeraw(&settings);
    tcsetattr(slave_, TCSANOW, &settings);
    // Only the master is made non-blocking; in this class the slave descriptor is used only by
    // tcgetattr.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    hangUp();
}

int PseudoTerminal::clientBaud() const {
    termios settings{};
    if (slave_ < 0 || tcgetattr(slave_, &settings) != 0) return 0;
    // The output speed is taken as the rate the program chose.
    const speed_t code = cfgetospeed(&settings);
    for (const auto& rate : kRates)
        if (rate.code == code) return rate.baud;
    return 0;
}

void PseudoTerminal::hangUp() {
    // std::exchange stores -1 before the close, so a hangUp followed by the destructor never
    // closes a descriptor twice.
    if (slave_ >= 0) ::close(std::exchange(slave_, -1));
    if (master_ >= 0) ::close(std::exchange(master_, -1));
}

DeviceLink::DeviceLink(std::string linkPath, const std::string& target)
    : link_(std::move(linkPath)), target_(target) {
    struct stat info {};
    // lstat, not stat, so a dangling link left by an earlier run is still found and replaced.
    if (lstat(link_.c_str(), &info) == 0) {
        // A link left by an earlier run is replaced; anything else is not ours to remove.
        if (!S_ISLNK(info.st_mode))
            throw std::runtime_error(link_ +
                                     " exists and is not a symbolic link; choose another --link path");
        if (::unlink(link_.c_str()) != 0) throw systemError("cannot replace " + link_);
    }
    if (::symlink(target_.c_str(), link_.c_str()) != 0) throw systemError("cannot create the link " + link_);
}

DeviceLink::~DeviceLink() {
    // Only our own link goes: another simulator may have taken the name over since.
    std::array<char, 256> pointsTo{};
    // readlink adds no terminator, so the length comes from its return value; one byte of the
    // buffer is left unused.
    const ssize_t size = ::readlink(link_.c_str(), pointsTo.data(), pointsTo.size() - 1);
    if (size > 0 && std::string(pointsTo.data(), static_cast<std::size_t>(size)) == target_)
        ::unlink(link_.c_str());
}

} // namespace fdx::sim
