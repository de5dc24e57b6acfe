/*
 * Runs another program as a child, feeding its standard input and reading its standard output line
 * by line through two pipes, with its error output sent to a log file. Output passes through
 * m_buffer, which keeps what arrived beyond the line last returned. m_pid, m_status and m_reaped
 * make sure the child is waited for once and its exit status is kept. Ending goes through finish,
 * which asks, or kill, which forces.
 */
#include "tests/Classes/Capsa/Online/ChildProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace onlinetest {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& logFile) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child inherited the
    // write end of its own input, it would never see that input end. The copies made by dup2 below
    // stay open.
    if (pipe2(toChild, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into words, which therefore must not change or go away before the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        m_pid = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. Keeping the write end of its output open here would hide the
    // end of that output from readLine.
    close(toChild[0]);
    close(fromChild[1]);
    m_input = toChild[1];
    m_output = fromChild[0];
    // A child that ended must not take the test down with a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    // A negative result means no exit status was obtained in time; kill does nothing if there is
    // no child.
    if (finish(std::chrono::seconds(20)) < 0) {
        kill();
    }
    if (m_output >= 0) {
        close(m_output);
    }
}

bool ChildProcess::send(const std::string& line) {
    if (m_input < 0) {
        return false;
    }
    const std::string text = line + "\n";
    size_t written = 0;
    // A pipe may accept just part of a long line, so the rest is written in further rounds.
    while (written < text.size()) {
        const ssize_t n = write(m_input, text.data() + written, text.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Returns one line without its line break, or nothing on a timeout, a read error or the end of the
// output. Buffered lines come first, even with a timeout of zero; an unfinished last line stays in
// m_buffer.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (m_output < 0 || left.count() <= 0) {
            return std::nullopt;
        }
        pollfd ready{m_output, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            // Timed out or interrupted: the next round checks the deadline and decides.
            continue;
        }
        char chunk[65536];
        const ssize_t n = read(m_output, chunk, sizeof chunk);
        if (n <= 0) {
            return std::nullopt;
        }
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

bool ChildProcess::running() {
    if (m_pid <= 0 || m_reaped) {
        return false;
    }
    // This also collects an ended child, so the status is stored here for finish.
    if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        m_reaped = true;
        return false;
    }
    return true;
}

void ChildProcess::kill() {
    // Checked first, so the signal cannot reach a process id that was already given back to the
    // system.
    if (running()) {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
        m_reaped = true;
    }
    if (m_input >= 0) {
        close(m_input);
        m_input = -1;
    }
}

int ChildProcess::finish(std::chrono::milliseconds timeout) {
    if (m_input >= 0) {
        close(m_input);
        m_input = -1;
    }
    if (m_pid <= 0) {
        return -1;
    }
    if (!m_reaped) {
        // A driver ends with its input; a server waits for the signal.
        ::kill(m_pid, SIGTERM);
        // The end of its output is the end of the child: read until then, or give up.
        while (readLine(timeout)) {
        }
        if (m_output >= 0) {
            pollfd ready{m_output, POLLIN, 0};
            char chunk[256];
            // readLine returns nothing both on a timeout and at the end; a ready pipe that yields
            // zero bytes means the end, so the wait below can be made.
            if (poll(&ready, 1, 0) > 0 && read(m_output, chunk, sizeof chunk) == 0) {
                waitpid(m_pid, &m_status, 0);
                m_reaped = true;
            }
        }
    }
    if (!m_reaped) {
        return -1;
    }
    // A child ended by a signal gives 128 plus its number, as in a shell: SIGTERM, 15, gives 143.
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
}

} // namespace onlinetest
