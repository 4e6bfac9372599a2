#include "engine/device/system_platform.h"

#include <cerrno>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace ob {

bool SystemPlatform::NetworkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

bool SystemPlatform::Open(const std::string& address) {
    if (opening_ == Opening::Trace) {
        if (Trace::Enabled()) Trace::Event("open").Str("url", address);
        return true;
    }
    // Everything the child needs is made before the fork: after it only
    // async-signal-safe calls are allowed.
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t child = fork();
    if (child < 0) {
        if (devNull >= 0) close(devNull);
        Log::Warning("cannot start xdg-open to open an address");
        return false;
    }
    if (child == 0) {
        // The child starts the opener in a grandchild and leaves at once, so
        // the game reaps it here and no process is left behind unwaited.
        pid_t opener = fork();
        if (opener < 0) _exit(1);
        if (opener == 0) {
            setsid();
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(0);
    }
    if (devNull >= 0) close(devNull);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SystemPlatform::SetScreenAwake(bool awake) {
    if (screenAwake) screenAwake(awake);
}

}  // namespace ob
