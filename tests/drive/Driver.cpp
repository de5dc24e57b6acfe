/*
 * Turns one line of text into calls on the running game and one reply. execute splits the line,
 * finds the handler by its first word and passes on all the words, so a handler's own arguments
 * begin at index 1. Game time advances in step, one frame of kStep seconds at a time; wait, until
 * and open repeat it through runFor, while tap, drag, type and the like take a single step so that
 * the game has reacted before the reply goes out. The host's clock is set from the step count,
 * plus the time spent in the background.
 */
#include "tests/drive/Driver.h"

#include "Classes/App/DriveHooks.h"
#include "hostbridge/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/InFlight.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Transition.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace drive {
namespace {

// How long one step may wait for the answers of requests in flight before it goes on anyway.
constexpr std::chrono::seconds kRequestPatience{60};
// The limit for until when none is given, and for open in any case.
constexpr double kDefaultUntilSeconds = 30;

bool parseNumber(const std::string& text, double& value) {
    try {
        size_t used = 0;
        value = std::stod(text, &used);
        // stod stops at the first character it cannot use and also accepts "inf" and "nan".
        // Comparing the length refuses "12px", and isfinite refuses the other two.
        return used == text.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

bool hasClass(const engine::Node& node, const std::string& className) {
    // A hidden node hides what is below it, so its children are not searched even if they are
    // marked visible themselves.
    if (!node.isVisible()) {
        return false;
    }
    if (node.className() == className) {
        return true;
    }
    for (const auto& child : node.getChildren()) {
        if (hasClass(*child, className)) {
            return true;
        }
    }
    return false;
}

// Puts split words together with one space between them, so unquoted runs of spaces shrink to one.
// A start past the last word gives an empty text, which open uses for a missing parameter.
std::string join(const std::vector<std::string>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) {
            text += ' ';
        }
        text += words[i];
    }
    return text;
}

} // namespace

std::string Reply::line() const {
    if (ok) {
        return text.empty() ? "ok" : "ok " + text;
    }
    return "error " + text;
}

// Quotes keep spaces inside a word and may begin in the middle of one: type "a b"c gives the words
// type and a bc. There is no way to write a quote itself, and an unclosed one runs to the end of
// the line. A carriage return separates words like a space.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows, so that "" counts as an empty word.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

Driver::Driver(std::shared_ptr<desktop::DesktopHost> host, bool realtime)
    : host(std::move(host))
    , realtime(realtime)
    , startClock(static_cast<int64_t>(std::time(nullptr)))
    , wallStart(std::chrono::steady_clock::now()) {
    handlers = {
        {"wait", &Driver::wait},
        {"until", &Driver::until},
        {"open", &Driver::open},
        {"tap", &Driver::tap},
        {"drag", &Driver::drag},
        {"type", &Driver::type},
        {"get", &Driver::get},
        {"set", &Driver::set},
        {"draws", &Driver::draws},
        {"cards", &Driver::cards},
        {"tree", &Driver::tree},
        {"shot", &Driver::shot},
        {"missing", &Driver::missing},
        {"resize", &Driver::resize},
        {"outside", &Driver::outside},
        {"background", &Driver::background},
        {"foreground", &Driver::foreground},
        {"host", &Driver::hostAnswer},
        {"ledger", &Driver::ledger},
    };
    // Sets the clock before the first command, so that the game does not start on the wall clock's
    // time.
    syncClock();
    // The callback holds this driver's address, so the destructor has to take it back.
    app::watchBalances([this](std::string line) { balanceChanges.push_back(std::move(line)); });
}

Driver::~Driver() {
    app::watchBalances({});
}

Reply Driver::execute(const std::string& line) {
    const Words words = splitWords(line);
    if (words.empty()) {
        return Reply::failure("empty command");
    }
    auto handler = handlers.find(words[0]);
    if (handler == handlers.end()) {
        return Reply::failure("unknown command " + words[0]);
    }
    // Handlers check their own word count; nothing has been checked here beyond the name.
    return (this->*handler->second)(words);
}

void Driver::syncClock() {
    // The host's clock follows game time alone, so that the wall clock ticking on between two
    // commands of one step (under load, a second or more) moves nothing.
    const auto wanted = startClock + static_cast<int64_t>(gameSeconds()) + absence;
    // The distance from the wall clock to the wanted time. Started at 1000, with 90 seconds played
    // and 3600 spent away, wanted is 4690; if the wall clock reads 1020, the offset is 3670. It
    // has to be worked out anew each time because the wall clock moves on.
    const auto offset = wanted - static_cast<int64_t>(std::time(nullptr));
    host->pinClock(wanted);
    // The services inside the game keep the same time, so that a login does not turn it back.
    app::followGameClock(offset);
}

void Driver::waitForRequests() {
    auto& stage = engine::Stage::shared();
    const auto deadline = std::chrono::steady_clock::now() + kRequestPatience;
    // Ends when nothing is in flight, when something has been posted to the stage for the coming
    // step to deal with, or when patience runs out. The steady clock keeps the limit right even if
    // the system time is changed.
    while (engine::requestsInFlight() > 0 && stage.postedCount() == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Driver::step() {
    if (realtime) {
        // The due time is counted from the start and not from the last frame, so small delays do
        // not add up. After a slow frame the following ones are already due and run without
        // sleeping until game time has caught up.
        const auto due = wallStart + std::chrono::duration<double>(gameSeconds() + kStep);
        std::this_thread::sleep_until(due);
    } else {
        waitForRequests();
    }
    // Counted before the clock is set, so that the frame runs with the time at its own end.
    ++steps;
    syncClock();
    // When a frame function has been set, it takes the place of the stage's own step.
    if (frameStep) {
        frameStep(static_cast<float>(kStep));
    } else {
        engine::Stage::shared().step(static_cast<float>(kStep));
    }
}

bool Driver::runFor(double seconds, const std::function<bool()>& done) {
    // Rounds to whole frames, so less than half a step runs none.
    const auto frames = static_cast<uint64_t>(std::llround(seconds / kStep));
    for (uint64_t i = 0; i < frames; ++i) {
        // Asked before each frame, so a condition that already holds costs no game time. The last
        // check after the loop catches one that comes true in the final frame. Without a condition
        // the result is false, which wait ignores.
        if (done && done()) {
            return true;
        }
        step();
    }
    return done && done();
}

bool Driver::hasVisibleClass(const std::string& className) const {
    auto& stage = engine::Stage::shared();
    auto* scene = stage.getRunningScene();
    // Nothing counts as visible during a transition, so until and open return only once the new
    // scene stands alone and can be tapped.
    return scene && !stage.isInTransition() && hasClass(*scene, className);
}

Reply Driver::wait(const Words& words) {
    double seconds = 0;
    if (words.size() != 2 || !parseNumber(words[1], seconds) || seconds < 0) {
        return Reply::failure("usage: wait SECONDS");
    }
    runFor(seconds);
    return Reply::success();
}

Reply Driver::until(const Words& words) {
    double seconds = kDefaultUntilSeconds;
    if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && !parseNumber(words[2], seconds))) {
        return Reply::failure("usage: until CLASS [SECONDS]");
    }
    const std::string& className = words[1];
    // With a limit of 0 this looks once and runs no frame.
    if (runFor(seconds, [&] { return hasVisibleClass(className); })) {
        return Reply::success();
    }
    return Reply::failure(fmt::format("no visible {} after {} s", className, seconds));
}

Reply Driver::open(const Words& words) {
    double target = 0;
    if (words.size() < 2 || !parseNumber(words[1], target)) {
        return Reply::failure("usage: open TARGET [PARAMETER]");
    }
    const std::string parameter = join(words, 2);
    std::string className;
    // Also fills in the class name of the scene, which the wait below looks for.
    if (!app::openTargetScene(static_cast<int32_t>(target), parameter, className)) {
        return Reply::failure(fmt::format("no scene for target {}", words[1]));
    }
    if (runFor(kDefaultUntilSeconds, [&] { return hasVisibleClass(className); })) {
        return Reply::success(className);
    }
    return Reply::failure(fmt::format("{} did not show", className));
}

Reply Driver::tap(const Words& words) {
    double x = 0, y = 0;
    // Three words that are not two numbers fall through to the usage message.
    if (words.size() == 3 && parseNumber(words[1], x) && parseNumber(words[2], y)) {
        engine::tapAt({static_cast<float>(x), static_cast<float>(y)});
        step();
        return Reply::success();
    }
    if (words.size() != 2) {
        return Reply::failure("usage: tap NAME | tap X Y");
    }
    auto* widget = engine::findVisibleWidget(words[1]);
    if (!widget) {
        return Reply::failure("no visible widget named " + words[1]);
    }
    const auto box = widget->getWorldBoundingBox();
    // A named widget is tapped at the middle of its box in world coordinates, so both forms of the
    // command end in a tap at a point.
    engine::tapAt({box.midX(), box.midY()});
    step();
    return Reply::success();
}

Reply Driver::drag(const Words& words) {
    double values[4] = {};
    if (words.size() != 5) {
        return Reply::failure("usage: drag X Y X Y");
    }
    for (int i = 0; i < 4; ++i) {
        // words[0] is the command, so the four numbers stand at 1 to 4. Nothing is dragged unless
        // all of them parse.
        if (!parseNumber(words[i + 1], values[i])) {
            return Reply::failure("usage: drag X Y X Y");
        }
    }
    engine::dragBetween({static_cast<float>(values[0]), static_cast<float>(values[1])},
                        {static_cast<float>(values[2]), static_cast<float>(values[3])});
    step();
    return Reply::success();
}

Reply Driver::type(const Words& words) {
    if (words.size() < 2) {
        return Reply::failure("usage: type TEXT");
    }
    // Text with several spaces in a row has to be quoted to arrive unchanged.
    if (!engine::typeText(join(words, 1))) {
        return Reply::failure("no focused text field");
    }
    step();
    return Reply::success();
}

Reply Driver::get(const Words& words) {
    if (words.size() != 2) {
        return Reply::failure("usage: get KEY");
    }
    return Reply::success(app::profileValue(words[1]));
}

Reply Driver::set(const Words& words) {
    if (words.size() < 3) {
        return Reply::failure("usage: set KEY VALUE");
    }
    // The value may be several words; no step is run, so the game sees the change in its next
    // frame.
    app::setProfileValue(words[1], join(words, 2));
    return Reply::success();
}

Reply Driver::draws(const Words& words) {
    std::vector<uint32_t> values;
    for (size_t i = 1; i < words.size(); ++i) {
        double value = 0;
        // The upper limit is the largest 32-bit value, and a double holds whole numbers of that
        // size exactly. One bad value refuses the whole command before anything is queued.
        if (!parseNumber(words[i], value) || value < 0 || value > 4294967295.0) {
            return Reply::failure("usage: draws N...");
        }
        values.push_back(static_cast<uint32_t>(value));
    }
    casino::queueDraws(std::move(values));
    return Reply::success();
}

Reply Driver::cards(const Words& words) {
    std::vector<std::string> codes(words.begin() + 1, words.end());
    std::string error;
    // The game judges the card codes and words the error itself.
    if (!app::stackNextCards(codes, error)) {
        return Reply::failure(error);
    }
    return Reply::success();
}

Reply Driver::tree(const Words&) {
    return Reply::success(engine::visibleTreeJson());
}

Reply Driver::shot(const Words& words) {
    if (words.size() != 2) {
        return Reply::failure("usage: shot FILE");
    }
    if (!engine::Stage::shared().saveFrame(words[1])) {
        return Reply::failure("could not write " + words[1]);
    }
    return Reply::success(words[1]);
}

Reply Driver::missing(const Words&) {
    // With nothing missing the text is empty and the answer is a bare "ok".
    return Reply::success(join(engine::missingAssets(), 0));
}

Reply Driver::resize(const Words& words) {
    int width = 0, height = 0;
    char tail = 0;
    // The extra %c catches anything after the height: "800x600" fills two fields, while
    // "800x600px" fills three and is refused.
    if (words.size() != 2 || std::sscanf(words[1].c_str(), "%dx%d%c", &width, &height, &tail) != 2 ||
        width <= 0 || height <= 0) {
        return Reply::failure("usage: resize WIDTHxHEIGHT");
    }
    auto& stage = engine::Stage::shared();
    auto* application = engine::Application::current();
    if (!stage.renderer() || !application) {
        return Reply::failure("no window");
    }
    // As a player drags the window's edge: the window system reports the new size, and the game
    // hears of it among its window events.
    SDL_SetWindowSize(stage.renderer()->window(), width, height);
    // The size event has to be handled before the step, so that the frame is laid out for the new
    // size. The answer gives the size the stage then has, which need not be the one asked for.
    application->pumpEvents();
    step();
    const engine::Size frame = stage.getFrameSize();
    return Reply::success(fmt::format("{:g}x{:g}", frame.width, frame.height));
}

Reply Driver::outside(const Words&) {
    // Every visible widget that is not wholly within the window, as far as it shows: what a
    // scrolling list holds counts only where the list shows it.
    const auto& stage = engine::Stage::shared();
    const engine::Size frame = stage.getFrameSize();
    // Pixels count downwards and design units upwards, so the bottom left pixel corner gives the
    // low bounds and the top right one the high bounds.
    const engine::Vec2 low = stage.pixelsToDesign({0, frame.height});
    const engine::Vec2 high = stage.pixelsToDesign({frame.width, 0});
    // Half a design unit, so that rounding at the edge is not reported.
    constexpr float kSlack = 0.5f;
    std::string text;
    std::function<void(engine::Node*, std::optional<engine::Rect>)> visit =
        [&](engine::Node* node, std::optional<engine::Rect> clip) {
            if (!node->isVisible()) {
                return;
            }
            const engine::Rect box = node->getWorldBoundingBox();
            if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
                engine::Rect shown = box;
                bool showing = true;
                if (clip) {
                    const float minX = std::max(box.minX(), clip->minX()),
                                maxX = std::min(box.maxX(), clip->maxX());
                    const float minY = std::max(box.minY(), clip->minY()),
                                maxY = std::min(box.maxY(), clip->maxY());
                    // For a list showing y from 100 to 400, a row from 380 to 460 counts only as
                    // 380 to 400. A row from 400 to 480 merely touches the edge and is left out.
                    showing = minX < maxX && minY < maxY;
                    shown = engine::Rect{minX, minY, maxX - minX, maxY - minY};
                }
                if (showing && (shown.minX() < low.x - kSlack || shown.maxX() > high.x + kSlack ||
                                shown.minY() < low.y - kSlack || shown.maxY() > high.y + kSlack)) {
                    text += fmt::format("{}{} {} [{:g},{:g},{:g},{:g}]", text.empty() ? "" : "; ",
                                        widget->className(), widget->getName(), shown.minX(), shown.minY(),
                                        shown.size.width, shown.size.height);
                }
                if (dynamic_cast<engine::ScrollView*>(node)) {
                    // Set after the list itself has been measured, so the list is still judged by
                    // the clip it was given. The clip is a copy, so this reaches the children
                    // below but not the list's siblings.
                    clip = box;
                }
            }
            for (const auto& child : node->getChildren()) {
                visit(child.get(), clip);
            }
        };
    engine::Scene* scene = stage.getRunningScene();
    // During a transition the running scene is the transition itself, so the scene coming in is
    // examined instead.
    if (auto* transition = dynamic_cast<engine::Transition*>(scene)) {
        scene = transition->incoming();
    }
    if (scene) {
        visit(scene, std::nullopt);
    }
    return Reply::success(text);
}

Reply Driver::background(const Words&) {
    if (auto* application = engine::Application::current()) {
        application->enterBackground();
    }
    return Reply::success();
}

Reply Driver::foreground(const Words& words) {
    double seconds = 0;
    if (words.size() != 2 || !parseNumber(words[1], seconds) || seconds < 0) {
        return Reply::failure("usage: foreground SECONDS");
    }
    // Absences add up and drop fractions of a second. foreground 3600 moves the clock on an hour
    // while only one frame runs.
    absence += static_cast<int64_t>(seconds);
    // Set before the game is told, so that whatever it works out on its return already sees the
    // later time.
    syncClock();
    if (auto* application = engine::Application::current()) {
        application->enterForeground();
    }
    step();
    return Reply::success();
}

Reply Driver::hostAnswer(const Words& words) {
    if (words.size() != 2 || (words[1] != "complete" && words[1] != "cancel")) {
        return Reply::failure("usage: host complete | host cancel");
    }
    auto& requests = host->standIn();
    // Either call gives false when no request is waiting, and then no step is run.
    const bool answered = words[1] == "complete" ? requests.complete() : requests.cancel();
    if (!answered) {
        return Reply::failure("no open host request");
    }
    step();
    return Reply::success();
}

Reply Driver::ledger(const Words&) {
    // One answer line holds them all, in the order they happened.
    std::string text;
    for (const auto& change : balanceChanges) {
        text += text.empty() ? change : "; " + change;
    }
    // Emptied once reported, so each answer covers the changes since the ledger was last asked
    // for.
    balanceChanges.clear();
    return Reply::success(text);
}

} // namespace drive
