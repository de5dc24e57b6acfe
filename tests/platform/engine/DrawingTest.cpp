#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Application.h"
#include "platform/engine/Clip.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/OffscreenTarget.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Progress.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"
#include "platform/engine/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <utility>

namespace engine::testing {
namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

// Draws the frame into a PNG and reads it back.
SDL_Surface* shot(const std::string& file) {
    EXPECT_TRUE(Stage::shared().saveFrame(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    return rgba;
}

// Whether two frames have the same pixels.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) {
        return false;
    }
    for (int row = 0; row < a->h; ++row) {
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + row * a->pitch,
                        static_cast<uint8_t*>(b->pixels) + row * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// The pixel under a pixel position counted from the bottom left, as design points are.
Pixel at(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The frames are drawn without a display, by the same renderer as on screen, in a window of
// Width x 768 pixels.
template <int32_t Width> class FrameTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        windowed = Stage::shared().openWindow("test", Width, 768, true);
    }
    static void TearDownTestSuite() { Stage::shared().closeWindow(); }

    void SetUp() override {
        if (!windowed) {
            GTEST_SKIP() << "no off-screen video driver";
        }
        EngineTest::SetUp();
        Stage::shared().setFrameSize(Width, 768);
        Storage::setResourceRoot(folder.path());
        writePng(folder.path() + "red.png", 100, 100, 255, 0, 0);
    }
    void TearDown() override {
        Storage::setResourceRoot("");
        EngineTest::TearDown();
    }

    SDL_Surface* shot(const std::string& name) { return testing::shot(folder.path() + name); }

    static inline bool windowed = false;
    TempFolder folder;
};

// The design size: one pixel a point.
using DrawingTest = FrameTest<1366>;
// 20:9, wider than the design: the whole design shows between two bars of 170 pixels.
using WideFrameTest = FrameTest<1706>;

TEST_F(DrawingTest, AStillFrameIsNotRedrawn) {
    Ref<Picture> picture = Picture::create("red.png");
    scene->addChild(picture);
    Stage& stage = Stage::shared();
    EXPECT_TRUE(stage.drawFrame());
    EXPECT_FALSE(stage.drawFrame());
    step(10);
    EXPECT_FALSE(stage.drawFrame()) << "steps that change nothing draw nothing";
    picture->setPosition(5, 5);
    EXPECT_TRUE(stage.drawFrame());
}

// A window that lost what it showed gets the kept frame again, though no pixel of it changed: back
// from the background, or handed a new surface by its host.
TEST_F(DrawingTest, AFrameTheWindowLostIsShownAgain) {
    struct Host : Application {
        bool didFinishLaunching() override { return true; }
    } host;
    scene->addChild(Picture::create("red.png"));
    Stage& stage = Stage::shared();
    const std::pair<const char*, std::function<void()>> losses[] = {
        {"back from the background",
         [&] {
             host.enterBackground();
             host.enterForeground();
         }},
        {"a new surface of the same size", [&] { stage.setFrameSize(1366, 768); }},
    };
    for (const auto& [what, loss] : losses) {
        SCOPED_TRACE(what);
        stage.drawFrame();
        ASSERT_FALSE(stage.drawFrame());
        loss();
        EXPECT_TRUE(stage.drawFrame());
        EXPECT_FALSE(stage.drawFrame()) << "shown once";
    }
}

// What cannot be seen, or did not change, draws no frame: a turning shine inside a hidden window,
// a picture moving outside the window, a balance label given its own text again and a level bar
// its own fill; showing the window draws it as it now stands.
TEST_F(DrawingTest, HiddenMotionAndUnchangedTextDrawNothing) {
    Ref<Node> window = Node::create();
    Ref<Picture> shine = Picture::create("red.png");
    window->addChild(shine);
    scene->addChild(window);
    Ref<Label> balance = Label::createWithSystemFont("20,000", "", 24);
    scene->addChild(balance);
    Ref<Progress> level = Progress::create("red.png");
    level->setPercentage(40);
    level->setPosition(300, 300);
    scene->addChild(level);
    Ref<Picture> away = Picture::create("red.png");
    away->setPosition(-200, 300);
    scene->addChild(away);
    window->setVisible(false);
    Stage& stage = Stage::shared();
    EXPECT_TRUE(stage.drawFrame());

    const std::pair<const char*, std::function<void()>> unseen[] = {
        {"turning", [&] { shine->setRotation(shine->getRotation() + 30); }},
        {"scaling", [&] { shine->setScale(1.5f); }},
        {"fading", [&] { shine->setOpacity(100); }},
        {"tinting",
         [&] {
             shine->setColor({0, 255, 0});
         }},
        {"moving outside the window", [&] { away->setPositionX(-300); }},
        {"the same text", [&] { balance->setString("20,000"); }},
        {"the same fill", [&] { level->setPercentage(40); }},
        {"hiding what is hidden", [&] { window->setVisible(false); }},
        {"showing what is shown", [&] { balance->setVisible(true); }},
    };
    for (const auto& [change, apply] : unseen) {
        apply();
        EXPECT_FALSE(stage.drawFrame()) << change;
    }
    window->setVisible(true);
    EXPECT_TRUE(stage.drawFrame()) << "showing the window";
    shine->setRotation(0);
    EXPECT_TRUE(stage.drawFrame()) << "turning in sight";
    balance->setString("21,000");
    EXPECT_TRUE(stage.drawFrame()) << "a new balance";
    level->setPercentage(41);
    EXPECT_TRUE(stage.drawFrame()) << "a new fill";
    EXPECT_EQ(balance->getString(), "21,000");
}

TEST_F(DrawingTest, PicturesLandWhereTheirAnchorSays) {
    Ref<Picture> picture = Picture::create("red.png");
    picture->setPosition(200, 200);
    scene->addChild(picture);
    SDL_Surface* frame = shot("frame.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, 1366);
    EXPECT_EQ(frame->h, 768);
    EXPECT_EQ(at(frame, 200, 200).r, 255);
    EXPECT_EQ(at(frame, 151, 249).r, 255);
    EXPECT_EQ(at(frame, 148, 200).r, 0);
    EXPECT_EQ(at(frame, 200, 252).r, 0);
    SDL_FreeSurface(frame);
}

TEST_F(DrawingTest, NineSlicesKeepTheirCornersAndMirroringSwapsSides) {
    // A 3 x 3 picture: blue corners, green edges, a red middle; and a red | blue pair.
    const uint8_t B[4] = {0, 0, 255, 255}, G[4] = {0, 255, 0, 255}, R[4] = {255, 0, 0, 255};
    const uint8_t* grid[9] = {B, G, B, G, R, G, B, G, B};
    std::vector<uint8_t> pixels;
    for (const uint8_t* p : grid) {
        pixels.insert(pixels.end(), p, p + 4);
    }
    Ref<Picture> panel = Picture::create(Texture::fromPixels(3, 3, pixels, "panel"));
    panel->setNineSlice(true);
    panel->setInsets(1, 1, 1, 1);
    panel->setContentSize({60, 40});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    std::vector<uint8_t> pair{255, 0, 0, 255, 0, 0, 255, 255};
    Ref<Picture> mirrored = Picture::create(Texture::fromPixels(2, 1, pair, "pair"));
    mirrored->setScale(20);
    mirrored->setFlippedX(true);
    mirrored->setPosition(400, 400);
    scene->addChild(mirrored);
    SDL_Surface* frame = shot("slices.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(60, 40)) << "stretched, not the picture's size";
    EXPECT_GT(at(frame, 130, 120).r, 200) << "the middle stretches";
    EXPECT_GT(at(frame, 100, 100).b, 200) << "a corner keeps its pixel";
    EXPECT_GT(at(frame, 130, 100).g, 200) << "an edge stretches along";
    EXPECT_GT(at(frame, 385, 400).b, 200) << "mirrored: blue on the left";
    EXPECT_GT(at(frame, 415, 400).r, 200);
    SDL_FreeSurface(frame);
}

TEST_F(DrawingTest, ClipsConfineTheirChildren) {
    Ref<Clip> square = Clip::create({40, 40});
    square->setPosition(100, 100);
    square->addChild(Picture::create("red.png"));
    scene->addChild(square);
    Ref<Clip> circle = Clip::createCircle(40);
    circle->setPosition(400, 100);
    Ref<Picture> avatar = Picture::create("red.png");
    avatar->setPosition(40, 40);
    circle->addChild(avatar);
    scene->addChild(circle);
    SDL_Surface* frame = shot("clips.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(at(frame, 120, 120).r, 255);
    EXPECT_EQ(at(frame, 145, 120).r, 0) << "right of the rectangle";
    EXPECT_EQ(at(frame, 90, 120).r, 0) << "left of it";
    EXPECT_GT(at(frame, 440, 140).r, 200) << "the circle's centre";
    EXPECT_LT(at(frame, 403, 103).r, 50) << "the corner of its box";
    SDL_FreeSurface(frame);
}

TEST_F(DrawingTest, OpacityCascadesOnlyWhereSwitchedOnAndLayersNeverDimChildren) {
    Ref<Node> popup = Node::create();
    popup->setOpacity(128);
    scene->addChild(popup);
    Ref<Picture> plain = Picture::create("red.png");
    plain->setPosition(100, 100);
    popup->addChild(plain);
    Ref<ColourLayer> dim = ColourLayer::create({0, 0, 0, 10}, 200, 200);
    dim->setPosition(300, 0);
    popup->addChild(dim);
    Ref<Picture> onLayer = Picture::create("red.png");
    onLayer->setPosition(100, 100);
    dim->addChild(onLayer);

    SDL_Surface* frame = shot("plain.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(at(frame, 100, 100).r, 255) << "no cascade: full red";
    SDL_FreeSurface(frame);

    popup->setCascadeOpacityRecursive(true);
    frame = shot("cascade.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(at(frame, 100, 100).r, 128, 3);
    EXPECT_NEAR(at(frame, 400, 100).r, 128, 3) << "the layer passes the fade on, not its own alpha";
    SDL_FreeSurface(frame);
}

TEST_F(DrawingTest, ProgressRevealsPartOfItsPicture) {
    Ref<Progress> bar = Progress::create("red.png");
    bar->setPosition(100, 100);
    scene->addChild(bar);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);
    SDL_Surface* frame = shot("empty.png");
    EXPECT_EQ(at(frame, 60, 100).r, 0) << "nothing at 0";
    SDL_FreeSurface(frame);
    bar->setPercentage(50);
    frame = shot("half.png");
    EXPECT_EQ(at(frame, 60, 100).r, 255);
    EXPECT_EQ(at(frame, 140, 100).r, 0);
    SDL_FreeSurface(frame);
    bar->setKind(ProgressKind::RadialClockwise);
    bar->setPercentage(25);
    frame = shot("radial.png");
    EXPECT_EQ(at(frame, 130, 130).r, 255) << "the first quarter, clockwise from twelve";
    EXPECT_EQ(at(frame, 70, 130).r, 0);
    EXPECT_EQ(at(frame, 130, 70).r, 0);
    SDL_FreeSurface(frame);
}

// A radial fill shows the arc from twelve o'clock that its percentage sweeps, whichever way it
// turns, and nothing of the rest: small, quarter and nearly whole fills alike.
TEST_F(DrawingTest, ARadialFillShowsTheArcItsPercentageSweeps) {
    const float pi = std::numbers::pi_v<float>;
    Ref<Progress> dial = Progress::create("red.png");
    dial->setPosition(100, 100);
    scene->addChild(dial);
    // The red of the pixel at an angle clockwise from twelve o'clock, 45 points from the centre.
    auto redAt = [&](SDL_Surface* frame, float angle, float mirror) {
        const int x = 100 + static_cast<int>(std::lround(mirror * 45 * std::sin(angle)));
        const int y = 100 + static_cast<int>(std::lround(45 * std::cos(angle)));
        return at(frame, x, y).r;
    };
    for (ProgressKind kind : {ProgressKind::RadialClockwise, ProgressKind::RadialAnticlockwise}) {
        const float mirror = kind == ProgressKind::RadialClockwise ? 1.0f : -1.0f;
        for (float percent : {1.0f, 14.0f, 25.0f, 50.0f, 75.0f, 99.0f, 100.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << (mirror > 0 ? "clockwise " : "anticlockwise ") << percent << " %");
            dial->setKind(kind);
            dial->setPercentage(percent);
            SDL_Surface* frame = shot("dial.png");
            ASSERT_NE(frame, nullptr);
            const float sweep = percent / 100 * 2 * pi;
            EXPECT_EQ(redAt(frame, sweep / 2, mirror), 255) << "inside the swept arc";
            if (percent < 100) {
                EXPECT_EQ(redAt(frame, (sweep + 2 * pi) / 2, mirror), 0) << "beyond the swept arc";
            }
            SDL_FreeSurface(frame);
        }
    }
}

TEST_F(DrawingTest, AnOffscreenTargetDrawsANodeAndSavesIt) {
    Ref<OffscreenTarget> target = OffscreenTarget::create(50, 50);
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->isUsable());
    target->clear({0, 0, 255, 255});
    Ref<Picture> picture = Picture::create("red.png");
    picture->setAnchorPoint({0, 0});
    picture->setPosition(25, 0);
    target->render(*picture);
    const std::string file = folder.path() + "target.png";
    ASSERT_TRUE(target->saveToFile(file));
    SDL_Surface* saved = IMG_Load(file.c_str());
    ASSERT_NE(saved, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
    auto* row = static_cast<uint8_t*>(rgba->pixels) + 10 * rgba->pitch;
    EXPECT_EQ(row[10 * 4 + 2], 255) << "left: the clear colour";
    EXPECT_EQ(row[40 * 4 + 0], 255) << "right: the picture";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(saved);

    // Shown as a picture, and the running scene drawn into it at any time.
    target->setPosition(600, 400);
    scene->addChild(target);
    target->renderScene();
    EXPECT_EQ(target->getContentSize(), Size(50, 50));
}

TEST_F(DrawingTest, LabelsDrawTheirText) {
    Ref<Label> label = Label::createWithSystemFont("MMMM", "Arial", 60);
    label->setPosition(683, 384);
    label->enableOutline({0, 0, 255, 255}, 2);
    label->enableShadow({0, 0, 0, 255}, {3, -3});
    scene->addChild(label);
    SDL_Surface* frame = shot("label.png");
    ASSERT_NE(frame, nullptr);
    int lit = 0;
    Rect box = label->getWorldBoundingBox();
    for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
        lit += at(frame, x, 384).r > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 20);
    SDL_FreeSurface(frame);
}

TEST_F(WideFrameTest, NothingIsDrawnInTheBars) {
    // A panel waiting half off screen to the right, and one at the left edge.
    for (float x : {1366.0f, 0.0f}) {
        Ref<Picture> picture = Picture::create("red.png");
        picture->setPosition(x, 384);
        scene->addChild(picture);
    }
    SDL_Surface* frame = shot("wide.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(at(frame, 170 + 1360, 384).r, 255) << "the visible half";
    EXPECT_EQ(at(frame, 170 + 1370, 384).r, 0) << "the half beyond the design width";
    EXPECT_EQ(at(frame, 170 + 2, 384).r, 255);
    EXPECT_EQ(at(frame, 165, 384).r, 0) << "the left bar";
    SDL_FreeSurface(frame);
}

// At 2340 x 1080 the design spans pixels 209.5 to 2130.5. A picture covering the design leaves no
// column at its edges where what lies beneath shows through, and nothing beneath reaches the bars.
TEST_F(DrawingTest, AFullScreenPictureLeavesNoEdgeColumnUncoveredOnAWideScreen) {
    Stage& stage = Stage::shared();
    stage.closeWindow();
    ASSERT_TRUE(stage.openWindow("test", 2340, 1080, true));
    Ref<ColourLayer> beneath = ColourLayer::create({255, 0, 0, 255}, 2000, 768);
    beneath->setPosition(-300, 0);
    scene->addChild(beneath);
    scene->addChild(ColourLayer::create({0, 255, 0, 255}, 1366, 768));
    SDL_Surface* frame = shot("edges.png");
    stage.closeWindow();
    ASSERT_TRUE(stage.openWindow("test", 1366, 768, true));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->w, 2340);
    for (int x : {0, 100, 209, 2130, 2200, 2339}) {
        EXPECT_EQ(at(frame, x, 540).r, 0) << x;
        EXPECT_EQ(at(frame, x, 540).g, 0) << x;
    }
    for (int x : {210, 1170, 2129}) {
        EXPECT_EQ(at(frame, x, 540).g, 255) << x;
    }
    SDL_FreeSurface(frame);
}

// A frame draws again only what changed, and only what can show: what lies under an opaque
// full-screen picture, hidden or outside the window is not handed on, and its motion draws no
// frame. The frame so drawn has the pixels of one drawn whole.
TEST_F(DrawingTest, OnlyWhatChangedAndShowsIsDrawnAgain) {
    writePng(folder.path() + "ground.png", 1366, 768, 20, 40, 90);
    Ref<Picture> under = Picture::create("red.png");
    under->setPosition(500, 500);
    scene->addChild(under);
    Ref<Picture> ground = Picture::create("ground.png");
    ground->setAnchorPoint({0, 0});
    scene->addChild(ground);
    Ref<Picture> mover = Picture::create("red.png");
    mover->setPosition(300, 300);
    mover->setRotation(10);
    scene->addChild(mover);
    Ref<Picture> hidden = Picture::create("red.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    Ref<Picture> away = Picture::create("red.png");
    away->setPosition(-300, 300);
    scene->addChild(away);
    Stage& stage = Stage::shared();
    ASSERT_TRUE(stage.drawFrame());
    const Renderer::FrameFigures& figures = stage.renderer()->lastFrame();
    EXPECT_EQ(figures.recorded, 3u) << "the ground, the mover and what lies under the ground";
    EXPECT_EQ(figures.submitted, 2u) << "the ground and the mover";

    under->setPosition(520, 480);
    hidden->setPosition(10, 10);
    away->setPosition(-320, 300);
    EXPECT_FALSE(stage.drawFrame()) << "motion that cannot show";

    mover->setPosition(310, 300);
    ASSERT_TRUE(stage.drawFrame());
    EXPECT_GT(figures.pixels, 100 * 100);
    EXPECT_LT(figures.pixels, 200 * 200) << "only around the mover";
    SDL_Surface* drawnAgain = shot("again.png");

    // A frame drawn whole, by a renderer made anew.
    stage.closeWindow();
    ASSERT_TRUE(stage.openWindow("test", 1366, 768, true));
    SDL_Surface* whole = shot("whole.png");
    EXPECT_TRUE(samePixels(drawnAgain, whole));
    SDL_FreeSurface(drawnAgain);
    SDL_FreeSurface(whole);
}

// A picture read from a file gives back its pixels once uploaded and decodes them again for a
// renderer made anew (a lost context), showing the same; text, which cannot be read again, keeps
// its own.
TEST_F(DrawingTest, APictureDecodedAgainAfterALostContextShowsTheSame) {
    writePng(folder.path() + "half.png", 64, 64, 200, 120, 30, 128);
    Ref<Picture> picture = Picture::create("half.png");
    picture->setPosition(400, 400);
    picture->setScale(3);
    scene->addChild(picture);
    Ref<Label> label = Label::createWithSystemFont("Text", "Arial", 40);
    label->setPosition(800, 400);
    scene->addChild(label);
    Texture* texture = picture->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->holdsPixels()) << "until it is uploaded";
    SDL_Surface* before = shot("before.png");
    EXPECT_FALSE(texture->holdsPixels());

    Stage& stage = Stage::shared();
    stage.closeWindow();
    ASSERT_TRUE(stage.openWindow("test", 1366, 768, true));
    stage.markDirty();
    SDL_Surface* after = shot("after.png");
    EXPECT_TRUE(samePixels(before, after));
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(at(after, 400, 400).r, at(before, 400, 400).r);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

TEST_F(DrawingTest, AFrameWithARunningActionIsDrawnEveryStep) {
    Ref<Picture> picture = Picture::create("red.png");
    picture->setPosition(300, 300);
    scene->addChild(picture);
    Stage& stage = Stage::shared();
    stage.drawFrame();
    picture->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_TRUE(stage.drawFrame()) << i;
    }
    picture->stopAllActions();
    step();
    stage.drawFrame();
    step(3);
    EXPECT_FALSE(stage.drawFrame());
}

// A popup closed in the running scene lets go of its pictures unless something still shows them;
// one loaded ahead for the next scene stays.
TEST_F(DrawingTest, AClosedPopupsPicturesLeaveTheCache) {
    for (const char* name : {"ui/popup.png", "ui/kept.png", "ui/next.png"}) {
        writePng(folder.path() + name, 4, 4, 9, 9, 9);
    }
    Ref<Node> popup = Node::create();
    popup->addChild(Picture::create("ui/popup.png"));
    popup->addChild(Picture::create("ui/kept.png"));
    scene->addChild(popup);
    Ref<Picture> stays = Picture::create("ui/kept.png");
    stays->setPosition(100, 100);
    scene->addChild(stays);
    ASSERT_TRUE(TextureCache::shared().preload("ui/next.png"));
    Stage::shared().drawFrame();
    step();
    ASSERT_TRUE(TextureCache::shared().isCached("ui/popup.png"));
    popup->removeFromParent();
    popup = nullptr;
    step();
    const std::pair<const char*, bool> cached[] = {
        {"ui/popup.png", false}, {"ui/kept.png", true}, {"ui/next.png", true}};
    for (const auto& [path, kept] : cached) {
        EXPECT_EQ(TextureCache::shared().isCached(path), kept) << path;
    }
}

} // namespace
} // namespace engine::testing
