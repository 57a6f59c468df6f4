#pragma once
// The tests run as root here, and root passes every permission check. For its lifetime this
// gives up, on the calling thread (the one the program's windows run on), the capabilities that
// let it, so a folder's or a file's mode counts as it does for an ordinary user.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace test {

class OrdinaryPermissions {
public:
    OrdinaryPermissions() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            dropped[0].effective &= ~(1u << cap);
        m_dropped = syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~OrdinaryPermissions() {
        if (m_dropped) syscall(SYS_capset, &m_header, m_saved);
    }
    OrdinaryPermissions(const OrdinaryPermissions&) = delete;
    OrdinaryPermissions& operator=(const OrdinaryPermissions&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// True when nothing can be created in the folder by this thread.
inline bool folderRefusesWrites(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

}  // namespace test
