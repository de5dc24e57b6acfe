// A still screen in a real window on an X server of the test's own: whatever took its pixels (a
// window laid over it and closed, or the window hidden and shown again as a minimise does) is
// drawn over again at once, by the real loop, though nothing in the scene changed.

#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Application.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine::testing {
namespace {

constexpr int32_t WindowWidth = 320;
constexpr int32_t WindowHeight = 240;
constexpr Color4B SceneColour{200, 40, 40, 255};
constexpr unsigned long CoverColour = 0x0000ff;
// How long the screen may take to show what is asked of it; a mended window takes a frame.
constexpr auto ShowLimit = std::chrono::seconds(5);

// An X server with no screen of its own, on the first free display; stopped with the test.
class VirtualDisplay {
public:
    // The display's name, or nothing with the reason in `why`.
    std::optional<std::string> start(std::string& why) {
        int ready[2];
        if (pipe(ready) != 0) {
            why = "no pipe for the X server's display number";
            return std::nullopt;
        }
        const std::string fd = std::to_string(ready[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // It ends with its last client too, should the test end before it stops the server.
        std::vector<std::string> words{"Xvfb",       "-displayfd", fd,    "-screen",   "0",
                                       "800x600x24", "-nolisten",  "tcp", "-terminate"};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        if (spawned != 0) {
            close(ready[0]);
            pid_ = -1;
            why = "Xvfb is not installed";
            return std::nullopt;
        }
        // The server writes its display number once it takes connections, or exits.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (number.empty()) {
            why = "Xvfb did not start";
            return std::nullopt;
        }
        return ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

class StillScene : public Application {
public:
    bool didFinishLaunching() override {
        Ref<Scene> scene = Scene::create();
        scene->addChild(ColourLayer::create(SceneColour));
        Stage::shared().runWithScene(scene);
        return true;
    }
};

// What the screen shows, read over a connection of the test's own as any other client would.
class Screen {
public:
    explicit Screen(const std::string& name)
        : display_(XOpenDisplay(name.c_str())) {}
    ~Screen() {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    bool open() const { return display_ != nullptr; }
    Display* display() const { return display_; }

    // The colour at the middle of the window, as 0xRRGGBB.
    unsigned long middleOf(Window window) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), WindowWidth / 2,
                              WindowHeight / 2, &x, &y, &child);
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            return 0;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return pixel;
    }
    // Waits until the middle of the window shows that colour; false when it did not in time.
    bool shows(Window window, unsigned long colour) {
        const auto deadline = std::chrono::steady_clock::now() + ShowLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (near(middleOf(window), colour)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // A plain window of one colour laid over the game's, as another program's would be.
    Window cover(Window window) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = CoverColour;
        const Window over = XCreateWindow(display_, DefaultRootWindow(display_), x, y, WindowWidth,
                                          WindowHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                                          CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, over);
        XSync(display_, False);
        return over;
    }

private:
    static bool near(unsigned long pixel, unsigned long colour) {
        for (int shift : {0, 8, 16}) {
            const long a = static_cast<long>((pixel >> shift) & 0xff);
            const long b = static_cast<long>((colour >> shift) & 0xff);
            if (std::labs(a - b) > 2) {
                return false;
            }
        }
        return true;
    }

    Display* display_;
};

constexpr unsigned long rgb(Color4B colour) {
    return (static_cast<unsigned long>(colour.r) << 16) | (static_cast<unsigned long>(colour.g) << 8) |
           colour.b;
}

TEST(UncoveredWindowTest, AStillScreenIsShownAgainOnceUncoveredOrRestored) {
    VirtualDisplay server;
    std::string why;
    const std::optional<std::string> name = server.start(why);
    if (!name) {
        GTEST_SKIP() << "no X server for a real window: " << why;
    }
    setenv("DISPLAY", name->c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Screen screen(*name);
    ASSERT_TRUE(screen.open());
    Stage::shared().reset();
    StillScene app;
    ASSERT_TRUE(app.launch(WindowOptions{"uncovered", WindowWidth, WindowHeight, false}));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(Stage::shared().renderer()->window(), &info));
    const Window game = info.info.x11.window;

    const std::pair<const char*, std::function<void()>> losses[] = {
        {"a window laid over it and closed",
         [&] {
             const Window over = screen.cover(game);
             EXPECT_TRUE(screen.shows(game, CoverColour));
             XDestroyWindow(screen.display(), over);
             XSync(screen.display(), False);
         }},
        {"hidden and shown again",
         [&] {
             const Window over = screen.cover(game);
             XUnmapWindow(screen.display(), game);
             XSync(screen.display(), False);
             XDestroyWindow(screen.display(), over);
             XMapWindow(screen.display(), game);
             XSync(screen.display(), False);
         }},
    };
    // The loop runs here, as on the desktop; the other programs act from a thread of their own.
    std::thread others([&] {
        EXPECT_TRUE(screen.shows(game, rgb(SceneColour))) << "the first frame";
        for (const auto& [what, loss] : losses) {
            SCOPED_TRACE(what);
            loss();
            EXPECT_TRUE(screen.shows(game, rgb(SceneColour)))
                << "the screen shows " << std::hex << screen.middleOf(game);
        }
        app.leaveLoop();
    });
    app.loop();
    others.join();
    Stage::shared().reset();
    Stage::shared().closeWindow();
}

} // namespace
} // namespace engine::testing
