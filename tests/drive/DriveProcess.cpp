/*
 * Starts the driver with fork and execv and talks to it over two pipes, one for commands and one
 * for answers. pid tells the state: above zero while there is a child to talk to or wait for, and
 * -1 before a successful start and after reap. finish and kill9 both end in reap, which closes the
 * pipes and keeps the exit status for later calls.
 */
#include "tests/drive/DriveProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drive {

DriveProcess::DriveProcess(const std::string& drive, const std::vector<std::string>& arguments,
                           const std::string& logFile) {
    // A driver that has gone must not end the test with SIGPIPE on the next command.
    std::signal(SIGPIPE, SIG_IGN);
    int input[2], output[2];
    // Close-on-exec keeps spare pipe ends out of the started program; the copies made by dup2 lose
    // the flag and stay open. A child holding the write end of its own input would never see it
    // end.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return;
    }
    pid = fork();
    if (pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        if (!logFile.empty()) {
            const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            // If the log cannot be opened, the child goes on writing to the inherited standard
            // error.
            if (log >= 0) {
                dup2(log, STDERR_FILENO);
            }
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(drive.c_str()));
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(drive.c_str(), argv.data());
        std::perror("execv");
        // Leaves without running the exit handlers or flushing the buffers copied from the parent;
        // finish then gives 127.
        _exit(127);
    }
    close(input[0]);
    // While the parent held this end too, answer() would wait for ever on a child that had gone.
    close(output[1]);
    toChild = input[1];
    fromChild = output[0];
    if (pid < 0) {
        std::perror("fork");
        close(toChild);
        close(fromChild);
        toChild = fromChild = -1;
    }
}

DriveProcess::~DriveProcess() {
    finish();
}

std::string DriveProcess::ask(const std::string& command) {
    return send(command) ? answer() : std::string{};
}

bool DriveProcess::send(const std::string& command) {
    if (pid <= 0) {
        return false;
    }
    const std::string line = command + "\n";
    size_t written = 0;
    // A pipe may take only part of a line at a time.
    while (written < line.size()) {
        const ssize_t n = write(toChild, line.data() + written, line.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string DriveProcess::answer() {
    if (pid <= 0) {
        return {};
    }
    for (;;) {
        if (const auto end = buffered.find('\n'); end != std::string::npos) {
            std::string answer = buffered.substr(0, end);
            // One read can bring several lines; what follows the newline waits for the next call.
            buffered.erase(0, end + 1);
            // The realtime client prints lines of its own on standard output: they answer nothing.
            if (answer.starts_with("ok") || answer.starts_with("error")) {
                return answer;
            }
            continue;
        }
        char chunk[4096];
        const ssize_t n = read(fromChild, chunk, sizeof chunk);
        if (n <= 0) {
            return {};
        }
        buffered.append(chunk, static_cast<size_t>(n));
    }
}

int DriveProcess::finish() {
    if (pid <= 0) {
        return status;
    }
    // The size less one leaves out the closing zero byte. A failed write is ignored, since the
    // child must be waited for anyway.
    static constexpr char kQuit[] = "quit\n";
    (void)!write(toChild, kQuit, sizeof kQuit - 1);
    return reap();
}

int DriveProcess::kill9() {
    if (pid <= 0) {
        return status;
    }
    ::kill(pid, SIGKILL);
    return reap();
}

int DriveProcess::reap() {
    // The ends are closed before the wait, so a child blocked on writing an answer is released
    // instead of holding both sides up.
    close(toChild);
    close(fromChild);
    int raw = 0;
    waitpid(pid, &raw, 0);
    pid = -1;
    buffered.clear();
    // A child ended by SIGKILL, signal 9, gives 137.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status;
}

} // namespace drive
