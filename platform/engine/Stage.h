#pragma once
// The stage shows the running scene in the window. The design space is 1366 x 768 points, origin
// bottom-left. A window wider than 16:9 shows it whole with bars at the sides; otherwise the height
// fills the window and the sides are cropped about the centre. That part of the design space is
// the visible area, which scenes lay out in.
//
// A scene lays out once, in the visible area of the window's shape when it is made. When the
// window changes shape under it, the scene keeps its layout and is shown whole, scaled to fit the
// new window, with bars where the shapes differ; every scene made after that lays out for the new
// shape, as at launch.
//
// One frame step does its work in a fixed order: the functions posted to the main thread, then a
// requested scene change, then the actions, the per-frame updates and the timers, then the
// transition. Drawing is separate and skipped when nothing changed.

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Node;
class Renderer;
class Scene;
class TouchDispatcher;

class Stage {
public:
    static constexpr Size DesignSize{1366, 768};

    static Stage& shared();
    ~Stage();

    // The window and its renderer (SDL's opengl renderer). Without a window the stage steps,
    // lays out and measures, but draws nothing. A hidden window still draws, off-screen.
    bool openWindow(const std::string& title, int32_t width, int32_t height, bool hidden);
    void closeWindow();
    bool hasWindow() const;
    Renderer* renderer() const { return renderer_.get(); }

    // The frame in pixels. The running scene is fitted into it; the next scene lays out for it.
    void setFrameSize(int32_t width, int32_t height);
    Size getFrameSize() const { return frame_; }
    // Dots per inch of the display (160 without a display).
    float getDensity() const { return density_; }
    void setDensity(float dpi) { density_ = dpi; }
    Size getWinSize() const { return DesignSize; }
    // The visible area that layout uses: the running scene's, or the one the scene being made
    // lays out in.
    Vec2 getVisibleOrigin() const { return layoutArea_.origin; }
    Size getVisibleSize() const { return layoutArea_.size; }
    // The visible area of a window of that many pixels, as a launch at that size has it.
    static Rect visibleAreaFor(Size frame);
    // A scene being made lays out from here on in the visible area of the window as it is now.
    Rect beginSceneLayout();
    // Pixels per design point, and the pixel position of the design origin (y down from the top).
    float pixelScale() const { return scale_; }
    Vec2 pixelOffset() const { return offset_; }
    Vec2 designToPixels(Vec2 design) const;
    Vec2 pixelsToDesign(Vec2 pixels) const;

    // Scenes. Changes take effect between frames; the last request wins.
    void runWithScene(const Ref<Scene>& scene);
    void replaceScene(const Ref<Scene>& scene);
    void pushScene(const Ref<Scene>& scene);
    void popScene();
    void popToRootScene();
    // During a transition, the transition.
    Scene* getRunningScene() const;
    size_t getSceneStackDepth() const { return stack_.size(); }
    bool isInTransition() const;

    // Runs one frame step of dt seconds (see above).
    void step(float dt);
    // The most game time that one frame of a host's loop carries. A longer gap (a stall, a process
    // that was stopped, a host clock that jumped) is not caught up: the timers would run every
    // interval of it off in that one frame.
    static constexpr float MaxFrameStep = 0.25f;
    // A host's frame time as one step: a time that is not a finite number, or is below zero, is 0;
    // one beyond MaxFrameStep is MaxFrameStep.
    static float boundedStep(double seconds);
    // Draws the frame when something changed, or always when forced; true when it drew. A frame
    // in which no pixel changed is not shown again, unless the window lost the one it showed.
    bool drawFrame(bool force = false);
    // Hands the whole frame to the renderer without showing it (drawFrame = compose + show); true
    // when any pixel changed, and then showFrame shows it.
    bool composeFrame();
    void showFrame();
    // Waits until the shown frame is fully drawn (for measuring a frame's whole cost).
    void finishFrame();
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // The window lost what it showed (uncovered, restored, given a new surface): the next frame is
    // shown whole, even when none of its pixels changed.
    void markFrameLost() {
        dirty_ = true;
        frameLost_ = true;
    }
    uint64_t framesDrawn() const { return framesDrawn_; }
    uint64_t stepsRun() const { return steps_; }
    // Writes the full visible frame as PNG.
    bool saveFrame(const std::string& path);

    // Functions posted from any thread run in order before the next frame; they are kept while
    // the loop is stopped.
    void post(std::function<void()> function);
    void runPosted();
    size_t postedCount() const;
    // Called on every post, from the posting thread (the loop wakes up on it).
    void setPostWaker(std::function<void()> waker) { waker_ = std::move(waker); }

    // Touch, in design points, through the real hit test.
    void injectTouch(TouchPhase phase, Vec2 designPoint);
    TouchDispatcher& touches() { return *touches_; }

    // A node left the running scene for good: the pictures only it showed go at the end of the
    // step (engine use).
    void noteNodeLeft() { nodeLeft_ = true; }

    // Drops every scene and all pending work (between tests).
    void reset();
    // The transition reports its end; the incoming scene takes its place.
    void transitionFinished(class Transition* transition);

private:
    Stage();
    enum class Request { None, Replace, Push, Pop, PopToRoot };
    void applyRequest();
    void setRunning(const Ref<Scene>& scene, bool exitOld);
    void updateLayout();
    void advanceTransition(float dt);
    void presentFrame();

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TouchDispatcher> touches_;
    Size frame_{DesignSize.width, DesignSize.height};
    float density_ = 160;
    float scale_ = 1;
    Vec2 offset_;
    // What layout uses, and what the window shows (the running scene's area, fitted whole).
    Rect layoutArea_{Vec2{}, DesignSize};
    Rect shownArea_{Vec2{}, DesignSize};
    std::vector<Ref<Scene>> stack_;
    Request request_ = Request::None;
    Ref<Scene> requested_;
    bool dirty_ = true;
    bool frameChanged_ = false;
    bool frameLost_ = false;
    bool nodeLeft_ = false;
    uint64_t framesDrawn_ = 0;
    uint64_t steps_ = 0;
    mutable std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::function<void()> waker_;
};

} // namespace engine
