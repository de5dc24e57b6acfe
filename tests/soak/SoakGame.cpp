#include "tests/soak/SoakGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace soak {
namespace {

constexpr float kDesignWidth = 1366;
constexpr float kDesignHeight = 768;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Dialogs and overlays over a scene, by the endings of their class names. The plain dimming layer
// and the scrolling containers are parts of whatever screen they lie on.
bool isDialog(const std::string& className) {
    static const std::array<const char*, 7> endings{"Popup",  "Alert",   "Layer", "View",
                                                    "Dialog", "Overlay", "Menu"};
    // Parts of a screen rather than dialogs over it.
    static const std::array<const char*, 5> parts{"ColourLayer", "ScrollView", "PageView", "ListView",
                                                  "HandView"};
    if (std::find(parts.begin(), parts.end(), className) != parts.end()) {
        return false;
    }
    return std::any_of(endings.begin(), endings.end(),
                       [&](const char* end) { return endsWith(className, end); });
}

bool isWidget(const VisibleNode& node) {
    return node.enabled && node.width > 0 && node.height > 0 &&
           (node.className == "Button" || !node.name.empty()) && node.midX() >= 0 &&
           node.midX() <= kDesignWidth && node.midY() >= 0 && node.midY() <= kDesignHeight;
}

bool isTextField(const VisibleNode& node) {
    return node.enabled && (node.className.find("TextField") != std::string::npos ||
                            node.className.find("EditBox") != std::string::npos);
}

bool leadsOut(const std::string& name) {
    const std::string plain = lower(name);
    return plain.find("close") != std::string::npos || plain.find("back") != std::string::npos ||
           plain == "actionno" || plain == "result_ok" || plain == "cancel" || plain == "ok";
}

// Words a player might type: names, e-mail addresses, numbers, and text no form expects.
const std::array<const char*, 8> kTexts{"ann", "bob@example.com",   "12345",   "p4ssw0rd!",
                                        "   ", "\xc3\xa9t\xc3\xa9", "a\"b'c;", "x@y"};

} // namespace

std::string screenOf(const std::vector<VisibleNode>& nodes) {
    std::string scene;
    std::string dialog;
    for (const auto& node : nodes) {
        if (scene.empty() && endsWith(node.className, "Scene")) {
            scene = node.className;
        } else if (isDialog(node.className)) {
            dialog = node.className;
        }
    }
    // Between two scenes the running one is a transition or the splash.
    if (scene.empty()) {
        scene = nodes.size() > 1 ? "(" + nodes[1].className + ")" : "(nothing)";
    }
    return dialog.empty() ? scene : scene + " > " + dialog;
}

size_t topmostDialog(const std::vector<VisibleNode>& nodes) {
    size_t top = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (isDialog(nodes[i].className)) {
            top = i;
        }
    }
    return top;
}

std::vector<VisibleNode> waysOut(const std::vector<VisibleNode>& nodes) {
    std::vector<VisibleNode> found;
    for (size_t i = topmostDialog(nodes); i < nodes.size(); ++i) {
        if (isWidget(nodes[i]) && leadsOut(nodes[i].name)) {
            found.push_back(nodes[i]);
        }
    }
    return found;
}

SoakGame::SoakGame(GameOptions options, std::mt19937_64& random)
    : options(std::move(options))
    , random(random) {
    if (!this->options.transcript.empty()) {
        transcript.open(this->options.transcript, std::ios::trunc);
    }
}

bool SoakGame::launch() {
    if (process) {
        process->finish();
    }
    {
        std::ifstream log(options.logFile, std::ios::ate);
        logStart = log ? static_cast<long>(log.tellg()) : 0;
    }
    const uint64_t gameSeed = options.seed * 1000 + launches++;
    process = std::make_unique<drive::DriveProcess>(
        options.drive,
        std::vector<std::string>{"--data", options.dataDir, "--seed", std::to_string(gameSeed), "--frame",
                                 options.frame},
        options.logFile);
    recent.clear();
    if (transcript) {
        transcript << "# launch " << launches << ": casino-drive --data " << options.dataDir << " --seed "
                   << gameSeed << " --frame " << options.frame << std::endl;
    }
    return process->running();
}

std::string SoakGame::ask(const std::string& command) {
    return send(command) ? process->answer() : std::string{};
}

bool SoakGame::send(const std::string& command) {
    constexpr size_t kRecent = 60;
    // `tree` and `ledger` only look: they are left out of the replay.
    if (command != "tree" && command != "ledger") {
        recent.push_back(command);
        if (recent.size() > kRecent) {
            recent.pop_front();
        }
    }
    if (transcript) {
        // Flushed at once: the transcript of a run that is stopped from outside is whole too.
        transcript << command << std::endl;
    }
    return process && process->send(command);
}

int SoakGame::kill9() {
    return process ? process->kill9() : 0;
}

int SoakGame::finish() {
    return process ? process->finish() : 0;
}

std::vector<VisibleNode> SoakGame::look() {
    const std::string answer = ask("tree");
    if (answer.rfind("ok ", 0) != 0) {
        return {};
    }
    return parseVisibleTree(answer.substr(3));
}

std::vector<std::string> SoakGame::chooseMove(const std::vector<VisibleNode>& nodes) {
    std::vector<const VisibleNode*> widgets;
    std::vector<const VisibleNode*> fields;
    std::vector<const VisibleNode*> scrolls;
    // A dialog takes the touches meant for what lies under it: the player taps what is drawn over
    // the topmost one.
    for (size_t i = topmostDialog(nodes); i < nodes.size(); ++i) {
        const VisibleNode& node = nodes[i];
        if (isWidget(node)) {
            widgets.push_back(&node);
        }
        if (isTextField(node)) {
            fields.push_back(&node);
        }
        if (node.className == "ScrollView" || node.className == "PageView" || node.className == "ListView") {
            scrolls.push_back(&node);
        }
    }
    std::uniform_real_distribution<double> unit(0, 1);
    const auto pick = [&](const auto& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    const auto point = [&](float from, float span) { return from + static_cast<float>(unit(random)) * span; };

    const double roll = unit(random);
    if (!fields.empty() && unit(random) < 0.15) {
        // A form on screen is filled in now and then, with texts good and bad.
        const VisibleNode* field = pick(fields);
        return {fmt::format("tap {:.0f} {:.0f}", field->midX(), field->midY()),
                fmt::format("type {}",
                            kTexts[std::uniform_int_distribution<size_t>(0, kTexts.size() - 1)(random)])};
    }
    if (roll < 0.60 && !widgets.empty()) {
        // Widgets seldom tapped on this screen come first, so that the player goes everywhere.
        const std::string screen = screenOf(nodes);
        std::vector<double> weights;
        for (const auto* widget : widgets) {
            weights.push_back(1.0 / (1.0 + static_cast<double>(taps[screen + "/" + widget->name])));
        }
        const VisibleNode* widget =
            widgets[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random)];
        ++taps[screen + "/" + widget->name];
        return {fmt::format("tap {:.0f} {:.0f}", widget->midX(), widget->midY())};
    }
    if (roll < 0.70) {
        return {fmt::format("tap {:.0f} {:.0f}", point(0, kDesignWidth), point(0, kDesignHeight))};
    }
    if (roll < 0.76) {
        if (!scrolls.empty() && unit(random) < 0.7) {
            const VisibleNode* view = pick(scrolls);
            return {fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", point(view->x, view->width),
                                point(view->y, view->height), point(view->x, view->width),
                                point(view->y, view->height))};
        }
        return {fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", point(0, kDesignWidth),
                            point(0, kDesignHeight), point(0, kDesignWidth), point(0, kDesignHeight))};
    }
    if (roll < 0.79) {
        return {unit(random) < 0.5 ? "host complete" : "host cancel"};
    }
    if (roll < 0.815 && screenOf(nodes).rfind("LoadingScene", 0) != 0) {
        // Now and then straight to a selection scene or the lobby, as the menus lead; never from
        // the loading screen, which a player leaves only through the login.
        static const std::array<int, 8> targets{0, 1, 4, 6, 8, 10, 12, 13};
        return {fmt::format("open {}",
                            targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random)])};
    }
    if (roll < 0.83) {
        // The trip away is made of two commands; the absence is mostly short, now and then long
        // enough for the game to start over at the loading screen.
        const double away = unit(random) < 0.8 ? point(1, 50) : point(301, 4000);
        return {"background", fmt::format("foreground {:.0f}", away)};
    }
    // A pause: mostly short, now and then long enough for timers and bonuses to come round.
    const double pause = unit(random) < 0.9 ? point(0.1f, 4.0f) : point(20, 160);
    return {fmt::format("wait {:.2f}", pause)};
}

std::vector<std::string> SoakGame::logTail(size_t count) const {
    std::ifstream log(options.logFile);
    std::vector<std::string> lines;
    if (!log) {
        return lines;
    }
    log.seekg(logStart);
    std::string line;
    while (std::getline(log, line)) {
        lines.push_back(line);
        if (lines.size() > count) {
            lines.erase(lines.begin());
        }
    }
    return lines;
}

} // namespace soak
