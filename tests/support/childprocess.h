#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs act in a child process, for what must not touch the test's own: a
// signal's disposition, a file-size limit, the user it runs as. Gives the
// child's exit status (0 when act gave true), or minus the signal that ended it.
inline int InChild(const std::function<bool()>& act)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(act() ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1000;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}
#endif
