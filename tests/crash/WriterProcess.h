#pragma once

// Both crash tests start a small writer program, kill it at a random moment
// and look at what it left. These start and reap it.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

// Runs `program` with `arguments`, its standard output on a pipe whose read
// end is put in `output`; returns its pid.
inline pid_t StartWriter(const char* program, const std::vector<std::string>& arguments,
                         int& output) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(fds[1]);
    output = fds[0];
    return pid;
}

// The writer's wait status, once it has ended.
inline int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}
