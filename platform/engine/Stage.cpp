#include "platform/engine/Stage.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/Transition.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <malloc.h>

namespace engine {
namespace {

// Under the address sanitizer, the system's graphics drivers are kept loaded for the life of the
// process: they hold some memory until exit, and once unloaded their allocations cannot be told
// apart from ours by the leak check (which suppresses them by library name).
void keepGraphicsDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0", "libGLX_mesa.so.0"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
    for (const char* folder :
         {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/", "/usr/lib/dri/"}) {
        const std::string driver = std::string(folder) + "swrast_dri.so";
        if (dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE)) {
            break;
        }
    }
#endif
}
// Allocations from this size up have mappings of their own.
constexpr int MappedAllocationBytes = 128 * 1024;
// Free memory at the top of the heap is kept up to this size. A software rasteriser builds every
// frame from many small blocks, some megabytes in all, and frees them when the frame is done:
// given back at once, each frame faults the same pages in again, zeroed, which costs more than
// drawing the frame.
constexpr int KeptHeapTopBytes = 16 * 1024 * 1024;
// Wider than this is shown whole with bars at the sides.
constexpr float WideAspect = 16.0f / 9.0f;
const Color4B ClearColour{0, 0, 0, 255};
// How far a visible edge may stray from a whole pixel by rounding and still count as on it.
constexpr float PixelSlack = 1e-3f;
} // namespace

Stage& Stage::shared() {
    static Stage stage;
    return stage;
}

Stage::Stage()
    : touches_(std::make_unique<TouchDispatcher>()) {
    // Decoded pictures and text rasters are large and short-lived: with a fixed threshold they
    // always come from mappings of their own, which go back to the system when freed, instead of
    // the threshold rising after the first one is freed and leaving them to fragment the heap.
    mallopt(M_MMAP_THRESHOLD, MappedAllocationBytes);
    mallopt(M_TRIM_THRESHOLD, KeptHeapTopBytes);
    // Made first, these outlive the stage, whose scenes still reach them while they are freed.
    Scheduler::shared();
    ActionManager::shared();
    EventCenter::shared();
    TextureCache::shared();
    updateLayout();
}

Stage::~Stage() {
    reset();
}

bool Stage::openWindow(const std::string& title, int32_t width, int32_t height, bool hidden) {
    if (renderer_) {
        return true;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    keepGraphicsDriversLoaded();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logInfo("engine: no video: {}", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        logInfo("engine: no window: {}", SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        // No OpenGL: any renderer that draws into textures, rather than none.
        logInfo("engine: no opengl renderer: {}", SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        logInfo("engine: no renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        return false;
    }
    renderer_ = std::make_unique<Renderer>(window, renderer);
    int32_t w = width, h = height;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
        density_ = ddpi;
    }
    setFrameSize(w, h);
    return true;
}

void Stage::closeWindow() {
    if (!renderer_) {
        return;
    }
    SDL_Window* window = renderer_->window();
    renderer_.reset();
    SDL_DestroyWindow(window);
}

bool Stage::hasWindow() const {
    return renderer_ != nullptr;
}

void Stage::setFrameSize(int32_t width, int32_t height) {
    frame_ = Size{static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    // With no scene laid out yet, the next one lays out for this shape; a running scene keeps its
    // layout, and layout inside it keeps its area, until the next scene is made.
    if (stack_.empty()) {
        layoutArea_ = visibleAreaFor(frame_);
    }
    updateLayout();
    // A new surface, even of the same size, holds nothing of the last frame.
    markFrameLost();
}

Rect Stage::visibleAreaFor(Size frame) {
    // The height always fills the window; a wider window shows the whole width with bars, a
    // narrower one crops the sides about the centre.
    const float scale = frame.height / DesignSize.height;
    if (frame.width / frame.height > WideAspect) {
        return Rect{Vec2{}, DesignSize};
    }
    const float width = frame.width / scale;
    return Rect{Vec2{(DesignSize.width - width) / 2, 0}, Size{width, DesignSize.height}};
}

Rect Stage::beginSceneLayout() {
    layoutArea_ = visibleAreaFor(frame_);
    return layoutArea_;
}

void Stage::updateLayout() {
    // The running scene's area is shown whole and centred: for a scene made at the window's
    // present shape that fills the window exactly as at launch.
    shownArea_ = layoutArea_;
    if (const Scene* scene = getRunningScene()) {
        const auto* transition = dynamic_cast<const Transition*>(scene);
        const Rect& area =
            transition && transition->incoming() ? transition->incoming()->layoutArea() : scene->layoutArea();
        if (area.size.width > 0 && area.size.height > 0) {
            shownArea_ = area;
        }
    }
    const Size area = shownArea_.size;
    scale_ = std::min(frame_.width / area.width, frame_.height / area.height);
    offset_ = Vec2{frame_.width / 2 - (shownArea_.origin.x + area.width / 2) * scale_,
                   frame_.height / 2 - (shownArea_.origin.y + area.height / 2) * scale_};
}

Vec2 Stage::designToPixels(Vec2 design) const {
    return {offset_.x + design.x * scale_, frame_.height - (offset_.y + design.y * scale_)};
}

Vec2 Stage::pixelsToDesign(Vec2 pixels) const {
    return {(pixels.x - offset_.x) / scale_, (frame_.height - pixels.y - offset_.y) / scale_};
}

void Stage::runWithScene(const Ref<Scene>& scene) {
    if (stack_.empty() && scene) {
        requested_ = scene;
        request_ = Request::Replace;
        applyRequest();
    } else {
        replaceScene(scene);
    }
}

void Stage::replaceScene(const Ref<Scene>& scene) {
    if (!scene) {
        return;
    }
    request_ = Request::Replace;
    requested_ = scene;
}

void Stage::pushScene(const Ref<Scene>& scene) {
    if (!scene) {
        return;
    }
    request_ = Request::Push;
    requested_ = scene;
}

void Stage::popScene() {
    request_ = Request::Pop;
    requested_ = nullptr;
}

void Stage::popToRootScene() {
    request_ = Request::PopToRoot;
    requested_ = nullptr;
}

Scene* Stage::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

bool Stage::isInTransition() const {
    return dynamic_cast<Transition*>(getRunningScene()) != nullptr;
}

void Stage::setRunning(const Ref<Scene>& scene, bool cleanupOld) {
    Ref<Scene> old = stack_.empty() ? nullptr : stack_.back();
    auto* transition = dynamic_cast<Transition*>(scene.get());
    if (transition) {
        // The old scene keeps running under the fade; it leaves when the fade ends.
        transition->setOutgoing(old, cleanupOld);
    } else if (old) {
        if (old->isRunning()) {
            old->onExit();
        }
        if (cleanupOld) {
            old->cleanup();
        }
    }
    if (cleanupOld && !stack_.empty()) {
        stack_.pop_back();
    }
    stack_.push_back(scene);
    scene->onEnter();
    if (!transition) {
        scene->onTransitionFinished();
    }
}

void Stage::transitionFinished(Transition* transition) {
    if (stack_.empty() || stack_.back().get() != transition) {
        return;
    }
    Ref<Transition> keep(transition);
    Ref<Scene> incoming(transition->incoming());
    stack_.back() = incoming;
    transition->onExit();
    transition->cleanup();
    incoming->onTransitionFinished();
    updateLayout();
    markDirty();
}

void Stage::applyRequest() {
    Request request = std::exchange(request_, Request::None);
    Ref<Scene> scene = std::move(requested_);
    requested_ = nullptr;
    if (request == Request::None) {
        return;
    }
    touches_->cancel();
    // What the leaving scene asked to have decoded ahead is not wanted any more.
    TextureCache::shared().cancelPreloads();
    // A transition still running is cut short: its incoming scene counts as arrived.
    if (auto* transition = dynamic_cast<Transition*>(getRunningScene())) {
        Ref<Transition> keep(transition);
        transition->finish();
    }
    switch (request) {
    case Request::Replace:
        setRunning(scene, true);
        break;
    case Request::Push:
        setRunning(scene, false);
        break;
    case Request::Pop:
    case Request::PopToRoot: {
        if (stack_.size() < 2) {
            break;
        }
        size_t keepCount = request == Request::Pop ? stack_.size() - 1 : 1;
        while (stack_.size() > keepCount) {
            Ref<Scene> leaving = stack_.back();
            stack_.pop_back();
            if (leaving->isRunning()) {
                leaving->onExit();
            }
            leaving->cleanup();
        }
        stack_.back()->onEnter();
        stack_.back()->onTransitionFinished();
        break;
    }
    case Request::None:
        break;
    }
    updateLayout();
    markDirty();
    // The pictures of a scene that left go with it unless another still shows them: over many
    // screens the game keeps only what the ones on the stack use.
    TextureCache::shared().removeUnusedTextures();
    // What the scene that left and the building of the next freed is given back, in one go: the
    // heap otherwise keeps its free top for the rasteriser's frames, and that top would grow with
    // every scene's leftovers.
    malloc_trim(0);
}

float Stage::boundedStep(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    return static_cast<float>(std::min(seconds, static_cast<double>(MaxFrameStep)));
}

void Stage::step(float dt) {
    ++steps_;
    runPosted();
    if (request_ != Request::None) {
        applyRequest();
    }
    ActionManager::shared().step(dt);
    Scheduler::shared().step(dt);
    // A closed popup's pictures go with it unless something still shows them; those loaded ahead
    // for what comes next stay.
    if (std::exchange(nodeLeft_, false)) {
        TextureCache::shared().removeTexturesNoLongerShown();
    }
}

bool Stage::composeFrame() {
    if (!renderer_) {
        return false;
    }
    dirty_ = false;
    Renderer& r = *renderer_;
    Transform view{scale_, 0, 0, -scale_, offset_.x, frame_.height - offset_.y};
    r.setDesignToPixels(view);
    r.setGlobalAlpha(1);
    r.beginFrame(ClearColour);
    if (Scene* scene = getRunningScene()) {
        Ref<Scene> keep(scene);
        // Nothing is drawn beyond the visible area: a wide window keeps its bars clear of what
        // waits off screen, such as a drawer's hidden panel. Only whole pixels count, so that no
        // column half covered by a full-screen picture shows what lies beneath it.
        const Vec2 low = designToPixels(shownArea_.origin);
        const Vec2 high =
            designToPixels(shownArea_.origin + Vec2{shownArea_.size.width, shownArea_.size.height});
        const auto left = static_cast<int>(std::ceil(low.x - PixelSlack));
        const auto right = static_cast<int>(std::floor(high.x + PixelSlack));
        const auto top = static_cast<int>(std::ceil(high.y - PixelSlack));
        const auto bottom = static_cast<int>(std::floor(low.y + PixelSlack));
        r.pushPixelClip(SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)});
        scene->visit(r, Transform{}, DrawState{});
        r.popClip();
    }
    frameChanged_ = r.endFrame();
    return frameChanged_;
}

void Stage::showFrame() {
    if (renderer_ && (frameChanged_ || frameLost_)) {
        presentFrame();
    }
}

void Stage::presentFrame() {
    renderer_->showKeptFrame();
    renderer_->present();
    frameChanged_ = false;
    frameLost_ = false;
    ++framesDrawn_;
}

void Stage::finishFrame() {
    if (renderer_) {
        renderer_->finish();
    }
}

bool Stage::drawFrame(bool force) {
    if (!renderer_ || (!dirty_ && !force)) {
        return false;
    }
    // A frame in which no pixel changed is not shown again, unless asked for or lost.
    if (!composeFrame() && !force && !frameLost_) {
        return false;
    }
    presentFrame();
    return true;
}

bool Stage::saveFrame(const std::string& path) {
    if (!renderer_) {
        return false;
    }
    // The back buffer gets this frame whole, to be read before it is shown.
    composeFrame();
    Renderer& r = *renderer_;
    r.showKeptFrame();
    auto w = static_cast<int32_t>(frame_.width), h = static_cast<int32_t>(frame_.height);
    std::vector<uint8_t> pixels;
    bool read = r.readPixels(w, h, pixels);
    presentFrame();
    if (!read) {
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

void Stage::post(std::function<void()> function) {
    if (!function) {
        return;
    }
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(function));
    }
    if (waker_) {
        waker_();
    }
}

void Stage::runPosted() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(postMutex_);
        ready.swap(posted_);
    }
    // Functions posted while these run wait for the next frame.
    for (auto& function : ready) {
        function();
    }
}

size_t Stage::postedCount() const {
    std::lock_guard lock(postMutex_);
    return posted_.size();
}

void Stage::injectTouch(TouchPhase phase, Vec2 designPoint) {
    touches_->dispatch(phase, designPoint);
}

void Stage::reset() {
    touches_->cancel();
    TextureCache::shared().cancelPreloads();
    TextureCache::shared().waitForPreloads();
    request_ = Request::None;
    requested_ = nullptr;
    while (!stack_.empty()) {
        Ref<Scene> scene = stack_.back();
        stack_.pop_back();
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->cleanup();
    }
    {
        std::lock_guard lock(postMutex_);
        posted_.clear();
    }
    ActionManager::shared().clear();
    Scheduler::shared().clear();
    layoutArea_ = visibleAreaFor(frame_);
    updateLayout();
    markDirty();
}

} // namespace engine
