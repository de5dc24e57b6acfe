#pragma once
// The shipped programs run as child processes, spoken to through their standard input and output:
// one command a line, one answer a line. A child that does not answer in time counts as stuck.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace onlinetest {

class ChildProcess {
public:
    // Starts the program with these arguments; its standard error goes to the log file.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& logFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Writes one line; false when the child no longer reads.
    bool send(const std::string& line);
    // The next line of output, or nothing when the child ended or stayed silent for the whole time.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Ends the child at once, as a crash or a killed app would.
    void kill();
    // Closes its input and waits for it to end; its exit status, or -1 when it had to be killed.
    int finish(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
    bool m_reaped = false;
    int m_status = 0;
};

} // namespace onlinetest
