#pragma once
// Runs a program with an argument list (no shell in between) and returns its
// exit status, with its standard output (and standard error) captured when
// asked; what is not captured is discarded.

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ob::test {

inline int RunProcess(const std::vector<std::string>& args, std::string* out = nullptr,
                      std::string* err = nullptr) {
    int pipefd[2] = {-1, -1};
    if (out && pipe(pipefd) != 0) return -1;
    // Standard error goes to a file (read once the program ends): two pipes read
    // one after the other could block each other.
    FILE* errFile = err ? tmpfile() : nullptr;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(errFile ? fileno(errFile) : devnull, STDERR_FILENO);
        if (out) {
            dup2(pipefd[1], STDOUT_FILENO);
            close(pipefd[0]);
            close(pipefd[1]);
        } else {
            dup2(devnull, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (out) {
        close(pipefd[1]);
        char buf[4096];
        ssize_t n;
        while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
            out->append(buf, static_cast<size_t>(n));
        close(pipefd[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (errFile) {
        rewind(errFile);
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, errFile)) > 0)
            err->append(buf, n);
        fclose(errFile);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ob::test
