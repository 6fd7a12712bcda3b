#pragma once
// A folder on a disk that is nearly full, for the tests of whole-file saves: a 8 KiB tmpfs
// mounted on it when the tests may mount one (as root), else a 4 KiB limit on the size of every
// file the program run writes. Either way a write of more than a few KiB fails in the kernel, as
// on a full disk.
#include "clirun.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QString>
#include <sys/mount.h>

namespace fdx::e2e {

class SmallDisk {
  public:
    explicit SmallDisk(const QString& folder) : folder_(folder.toStdString()) {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    CliRun run(std::vector<std::string> args, const QTemporaryDir& home) const {
        if (mounted_) return runCli(std::move(args), home);
        const test::FileSizeLimit limit(4096);
        return runCli(std::move(args), home);
    }
    // What the system says when the write fails.
    const char* reason() const { return mounted_ ? "No space left on device" : "File too large"; }

  private:
    std::string folder_;
    bool mounted_ = false;
};

} // namespace fdx::e2e
