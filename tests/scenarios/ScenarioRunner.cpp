// Plays one scenario through casino-drive: every line is a driver command, answered by one line,
// except the expectation lines that start with "?", which test the last answer:
//   ? ok            the answer was "ok", with or without text
//   ? ok TEXT       the answer was exactly "ok TEXT"
//   ? error         the answer was an error
//   ? has TEXT      the answer contains TEXT
//   ? lacks TEXT    the answer does not contain TEXT
// Lines starting with "#" are comments. "restart" ends the game and starts it again on the same
// data folder. The first failed expectation ends the run with its line number.

#include "tests/drive/DriveProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool expectationHolds(const std::string& expectation, const std::string& answer) {
    if (expectation == "ok") {
        return answer == "ok" || startsWith(answer, "ok ");
    }
    if (expectation == "error") {
        return startsWith(answer, "error");
    }
    if (startsWith(expectation, "ok ")) {
        return answer == expectation;
    }
    if (startsWith(expectation, "has ")) {
        return answer.find(expectation.substr(4)) != std::string::npos;
    }
    if (startsWith(expectation, "lacks ")) {
        return answer.find(expectation.substr(6)) == std::string::npos;
    }
    std::cerr << "unknown expectation: " << expectation << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: scenario-runner CASINO_DRIVE SCENARIO [DRIVE OPTIONS...]\n";
        return 2;
    }
    const std::string drive = argv[1];
    const std::filesystem::path scenario = argv[2];
    std::ifstream file(scenario);
    if (!file) {
        std::cerr << "cannot read " << scenario << "\n";
        return 2;
    }
    char folderTemplate[] = "/tmp/casino-scenario-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder) {
        std::perror("mkdtemp");
        return 2;
    }
    std::vector<std::string> arguments{"--data", folder};
    for (int i = 3; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }

    auto game = std::make_unique<drive::DriveProcess>(drive, arguments);
    std::string line, answer;
    int number = 0;
    int failed = 0;
    while (std::getline(file, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (startsWith(line, "? ")) {
            if (!expectationHolds(line.substr(2), answer)) {
                std::cerr << scenario.filename().string() << ":" << number << ": expected " << line.substr(2)
                          << ", got: " << answer << "\n";
                failed = 1;
                break;
            }
            continue;
        }
        if (line == "restart") {
            if (int status = game->finish(); status != 0) {
                std::cerr << scenario.filename().string() << ":" << number << ": the game exited with "
                          << status << "\n";
                failed = 1;
                break;
            }
            game = std::make_unique<drive::DriveProcess>(drive, arguments);
            continue;
        }
        answer = game->ask(line);
        std::cout << "> " << line << "\n< " << answer.substr(0, 300) << "\n";
        if (answer.empty()) {
            std::cerr << scenario.filename().string() << ":" << number << ": the driver gave no answer\n";
            failed = 1;
            break;
        }
    }
    const int status = game->finish();
    if (!failed && status != 0) {
        std::cerr << "the game exited with " << status << "\n";
        failed = 1;
    }
    std::filesystem::remove_all(folder);
    return failed;
}
