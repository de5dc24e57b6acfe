#pragma once
// casino-drive as a child process, driven by command and answer: each command is one line on
// its standard input, each answer one line on its standard output. The game's log goes to a
// file when one is given, else to this process's standard error.

#include <string>
#include <sys/types.h>
#include <vector>

namespace drive {

class DriveProcess {
public:
    // Starts `drive` with those arguments (for example {"--data", DIR, "--server", ADDRESS}).
    DriveProcess(const std::string& drive, const std::vector<std::string>& arguments,
                 const std::string& logFile = {});
    // Quits the game as finish() does.
    ~DriveProcess();
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    // Sends one command and reads its answer, passing over any line that is no answer (neither
    // "ok" nor "error"); empty when the driver has gone.
    std::string ask(const std::string& command);
    // The two halves of ask, for a test that acts while the command runs: false or empty when
    // the driver has gone.
    bool send(const std::string& command);
    std::string answer();

    // SIGKILL, as a crash or a power cut: nothing is saved or flushed. Waits for the end and
    // gives the status as finish() does.
    int kill9();

    // Asks the game to quit (it saves as a closed window does) and waits for it: the exit status,
    // or 128 plus the signal that ended it. Later calls give the same status.
    int finish();

    bool running() const { return pid > 0; }

private:
    int reap();

    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string buffered;
    int status = 0;
};

} // namespace drive
