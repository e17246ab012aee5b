#pragma once
// Runs a part of a test in a child process as a user who owns nothing ("nobody") when
// the tests run as root, for whom no file is unreadable and no folder read-only.
// Returns the child's exit code: what `body` returned, 10 when there was no user to
// become, -1 when the child did not end by itself.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace test_support {

inline int asNobody(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        _exit(body());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A test's own folder, open for the child to go through and read (mkdtemp makes it 0700).
inline void letNobodyIn(const std::string& dir) { ::chmod(dir.c_str(), 0755); }

}  // namespace test_support
