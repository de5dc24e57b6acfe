/*
 * Checks how pictures, fonts and sounds are found, what takes their place when they are missing,
 * how long textures stay cached and how labels measure their text. The fixture makes a temporary
 * folder the resource root, and each test writes the files it needs there before asking for them
 * by relative path. Failed lookups gather in the list that missingAssets() returns, so tests
 * compare that list as well as the objects they get. Cache tests depend on who still holds a
 * texture, which makes the lifetime of Ref handles part of what they check.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Progress.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"
#include "platform/engine/TextureCache.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace engine::testing {
namespace {

// An absolute path, so the font is found although it is not in the temporary resource root. The
// text tests need it installed at this place.
constexpr const char* Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture comes up first and goes down last, so the resource root is set and
        // reset while the engine fixture is in place.
        EngineTest::SetUp();
        Storage::setResourceRoot(folder.path());
    }
    void TearDown() override {
        // The root is shared by the whole process and the folder goes with the fixture object
        // after TearDown, so the root must not keep pointing at it.
        Storage::setResourceRoot("");
        EngineTest::TearDown();
    }
    // Its path ends in a separator: file names are appended to it directly throughout.
    TempFolder folder;
};

TEST_F(ResourcesTest, PicturesComeFromResourcesTheHdFolderAbsolutePathsOrBytes) {
    writePng(folder.path() + "ui/a.png", 4, 3, 255, 0, 0);
    // This file exists only under HD, yet it is asked for below as ui/b.png. The sizes differ from
    // picture to picture, so a size tells which file was loaded.
    writePng(folder.path() + "HD/ui/b.png", 5, 6, 0, 255, 0);
    EXPECT_EQ(Picture::create("ui/a.png")->getContentSize(), Size(4, 3));
    EXPECT_EQ(Picture::create("ui/b.png")->getContentSize(), Size(5, 6));
    EXPECT_EQ(Picture::create(folder.path() + "ui/a.png")->getContentSize(), Size(4, 3));
    auto bytes = Storage::read("ui/a.png");
    ASSERT_TRUE(bytes);
    Ref<Texture> texture = Texture::fromBytes(*bytes, "memory");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(4, 3));
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(ResourcesTest, MissingResourcesAreRecordedHarmlessAndNeverCached) {
    // A missing file still gives a picture, with no size but with the path it was asked for, so
    // callers need no null check here.
    Ref<Picture> picture = Picture::create("ui/late.png");
    EXPECT_EQ(picture->getContentSize(), Size(0, 0));
    EXPECT_EQ(picture->getPath(), "ui/late.png");
    Ref<Button> button = Button::create("ui/none.png");
    Ref<Progress> bar = Progress::create("ui/bar.png");
    bar->setPercentage(50);
    Ref<Label> label = Label::createWithTTF("text", "fonts/Missing.ttf", 20);
    Ref<Label> bitmap = Label::createWithBitmapFont("fonts/missing.fnt", "123");
    Audio::shared().playEffect("music/none.mp3");
    EXPECT_GT(label->getContentSize().width, 0) << "the fallback font draws it";
    // The list keeps the order of the requests and holds the paths as they were asked for, once
    // each.
    EXPECT_EQ(missingAssets(),
              (std::vector<std::string>{"ui/late.png", "ui/none.png", "ui/bar.png", "fonts/Missing.ttf",
                                        "fonts/missing.fnt", "music/none.mp3"}));

    // Probes are not recorded; a picture that appears later is found.
    clearMissingAssets();
    // Unlike create(), tryCreate() gives an empty handle for a missing file and leaves no record.
    EXPECT_FALSE(Picture::tryCreate("ui/Loading/loading13.png"));
    EXPECT_TRUE(missingAssets().empty());
    writePng(folder.path() + "ui/late.png", 2, 2, 0, 0, 255);
    // This path failed at the start of the test. Had that failure been remembered, the file
    // written since would not be seen; instead the same picture takes the new size.
    EXPECT_TRUE(picture->setTexture("ui/late.png"));
    EXPECT_EQ(picture->getContentSize(), Size(2, 2));

    // Bad data and empty paths.
    std::ofstream(folder.path() + "ui/bad.png") << "not a picture";
    // A file that exists but cannot be decoded ends like a missing one, with an empty handle. So
    // do no bytes and an empty path.
    EXPECT_FALSE(TextureCache::shared().get("ui/bad.png"));
    EXPECT_FALSE(Texture::fromBytes({}, "empty"));
    EXPECT_FALSE(TextureCache::shared().get(""));
}

TEST_F(ResourcesTest, DroppingATextureSparesItsUsers) {
    writePng(folder.path() + "ui/a.png", 4, 4, 9, 9, 9);
    Ref<Picture> picture = Picture::create("ui/a.png");
    // Dropping removes the cache's entry, not the texture: the picture's own reference keeps that
    // alive.
    TextureCache::shared().drop("ui/a.png");
    EXPECT_FALSE(TextureCache::shared().isCached("ui/a.png"));
    ASSERT_NE(picture->getTexture(), nullptr);
    EXPECT_EQ(picture->getTexture()->size(), Size(4, 4));
    EXPECT_EQ(TextureCache::shared().measure("ui/a.png"), Size(4, 4));
}

TEST_F(ResourcesTest, RemovingUnusedTexturesKeepsThoseInUse) {
    writePng(folder.path() + "ui/a.png", 4, 4, 9, 9, 9);
    writePng(folder.path() + "ui/b.png", 2, 2, 9, 9, 9);
    Ref<Picture> shown = Picture::create("ui/a.png");
    // The picture is a temporary that dies at the end of this statement, which leaves the texture
    // in the cache with no user.
    Picture::create("ui/b.png");
    // Shows that the cache itself holds on to an unused texture. Without this, the check after the
    // clean-up would pass even if nothing had been cached.
    ASSERT_TRUE(TextureCache::shared().isCached("ui/b.png"));
    TextureCache::shared().removeUnusedTextures();
    EXPECT_TRUE(TextureCache::shared().isCached("ui/a.png"));
    EXPECT_FALSE(TextureCache::shared().isCached("ui/b.png"));
    EXPECT_EQ(shown->getTexture()->size(), Size(4, 4));
}

// A scene change lets go of the pictures that only the scene that left was showing; the next
// scene's, a shared one and those of a node kept outside any scene (a card) stay.
TEST_F(ResourcesTest, AScenesPicturesGoWithItUnlessSomethingStillShowsThem) {
    for (const char* name : {"ui/menu.png", "ui/shared.png", "ui/game.png", "ui/card.png"}) {
        writePng(folder.path() + name, 4, 4, 9, 9, 9);
    }
    scene->addChild(Picture::create("ui/menu.png"));
    scene->addChild(Picture::create("ui/shared.png"));
    Ref<Picture> card = Picture::create("ui/card.png");
    scene->addChild(card);
    step();
    Ref<Scene> next = Scene::create();
    next->addChild(Picture::create("ui/shared.png"));
    next->addChild(Picture::create("ui/game.png"));
    // The card leaves the scene before the change, but `card` still owns it, so its texture keeps
    // a user that belongs to neither scene.
    card->removeFromParent(false);
    Stage::shared().replaceScene(next);
    // The fixture's own handle would keep the old scene and its pictures alive past the change,
    // and menu.png would then stay cached. The replacement itself happens in the step that
    // follows.
    scene = nullptr;
    step();
    const std::pair<const char*, bool> cached[] = {
        {"ui/menu.png", false}, {"ui/shared.png", true}, {"ui/game.png", true}, {"ui/card.png", true}};
    for (const auto& [path, kept] : cached) {
        EXPECT_EQ(TextureCache::shared().isCached(path), kept) << path;
    }
}

// A picture decoded ahead on the worker serves its first show without the file being read
// again; what a scene that has left asked for is dropped, however far the worker had got.
TEST_F(ResourcesTest, PicturesDecodedAheadServeTheirFirstShowUntilTheSceneLeaves) {
    TextureCache& cache = TextureCache::shared();
    writePng(folder.path() + "effects/win.png", 6, 5, 200, 10, 10);
    // The second file does not exist. Decoding ahead must not record that as a missing asset,
    // which the check on the empty list covers.
    cache.preloadInBackground({"effects/win.png", "effects/none.png"});
    // Waits for the worker, so that the outcome does not depend on its speed.
    cache.waitForPreloads();
    // With the file gone, the 6 by 5 size can come from the data decoded ahead and from nowhere
    // else.
    std::filesystem::remove(folder.path() + "effects/win.png");
    EXPECT_EQ(Picture::create("effects/win.png")->getContentSize(), Size(6, 5));
    EXPECT_TRUE(missingAssets().empty());

    writePng(folder.path() + "effects/result.png", 3, 2, 10, 200, 10);
    cache.preloadInBackground({"effects/result.png"});
    cache.waitForPreloads();
    // The preload belongs to the scene that was running when it was asked for; the step carries
    // out the change that ends that scene.
    Stage::shared().replaceScene(Scene::create());
    step();
    std::filesystem::remove(folder.path() + "effects/result.png");
    // The file is deleted, so a texture here would mean that the decoded data had outlived its
    // scene.
    EXPECT_FALSE(cache.probe("effects/result.png"));
}

TEST_F(ResourcesTest, ALabelsSizeIsRightOnceItsTextIsSet) {
    Ref<Label> label = Label::createWithTTF("", Font, 24);
    label->setString("Hello");
    float hello = label->getContentSize().width;
    EXPECT_GT(hello, 30);
    label->setString("Hello Hello");
    // More than double, because the blank between the words has a width too.
    EXPECT_GT(label->getContentSize().width, hello * 2);
    // One-line labels of a font are equally high, whatever their glyphs.
    Ref<Label> low = Label::createWithTTF("ace", Font, 24);
    // The accented capital reaches high and g, y and p hang low, while "ace" does neither, so
    // equal heights must come from the font and not from the glyphs. The escape ends before the g,
    // which is no hexadecimal digit.
    Ref<Label> tall = Label::createWithTTF("\xC3\x89gypt|", Font, 24);
    EXPECT_EQ(low->getContentSize().height, tall->getContentSize().height);
    // Fractional sizes are kept.
    EXPECT_GT(Label::createWithTTF("Hello", Font, 24.5f)->getContentSize().width, hello);
    // Line breaks and leading blanks are kept.
    Ref<Label> lines = Label::createWithTTF("a\n\n  b", Font, 24);
    // The three lines are "a", an empty one and "  b"; the empty line counts.
    EXPECT_EQ(lines->getLineCount(), 3u);
    EXPECT_EQ(lines->getString(), "a\n\n  b");
    EXPECT_GT(Label::createWithTTF("  b", Font, 24)->getContentSize().width,
              Label::createWithTTF("b", Font, 24)->getContentSize().width);
}

TEST_F(ResourcesTest, ALabelWrapsClampsOrShrinksIntoItsBox) {
    const std::string text = "Can't connect to game server. Check you Internet connection and try again.";
    // A height of 0 leaves the box open downwards, so the text takes as many lines as it needs.
    // The label is then as wide as the box, not as its longest line.
    Ref<Label> wrapped = Label::createWithTTF(text, Font, 24, {300, 0}, TextAlign::Center);
    EXPECT_GT(wrapped->getLineCount(), 2u);
    EXPECT_EQ(wrapped->getContentSize().width, 300);

    Ref<Label> clamped = Label::createWithTTF(text, Font, 24, {300, 60});
    // Clamping keeps the font size and shows fewer lines; the label reports the box as its size,
    // however much text was left out.
    clamped->setOverflow(Overflow::Clamp);
    EXPECT_LT(clamped->getLineCount(), wrapped->getLineCount());
    EXPECT_EQ(clamped->getContentSize(), Size(300, 60));

    Ref<Label> shrunk = Label::createWithTTF("1,000,000,000", Font, 40, {52, 35});
    shrunk->setOverflow(Overflow::Shrink);
    EXPECT_EQ(shrunk->getLineCount(), 2u) << "wrapping first breaks the number";
    // With wrapping off the number has to stay on one line, so it can fit the 52 units of width
    // only by a smaller font. getFontSize() still gives the 40 that was asked for,
    // getRenderedFontSize() what is drawn.
    shrunk->setWrapEnabled(false);
    EXPECT_EQ(shrunk->getLineCount(), 1u);
    EXPECT_LT(shrunk->getRenderedFontSize(), 20);
    EXPECT_EQ(shrunk->getFontSize(), 40);
    EXPECT_EQ(shrunk->getContentSize(), Size(52, 35));
}

TEST_F(ResourcesTest, BadTextAndMissingGlyphsAreHarmless) {
    Ref<Label> label = Label::createWithTTF("ok \xFF\xC3 end", Font, 20);
    // 0xFF never occurs in UTF-8, and 0xC3 starts a pair that the blank after it does not
    // complete. Each bad byte becomes one replacement character, and the text around them stays.
    EXPECT_EQ(label->getString(), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
    // The monospaced face lacks the playing card; the fallback font draws it instead of a box.
    const std::string card = "\xF0\x9F\x82\xA1";
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    EXPECT_EQ(Label::createWithTTF(card, mono, 20)->getContentSize().width,
              Label::createWithTTF(card, Font, 20)->getContentSize().width);
    // One line can mix fonts: the letter comes from the monospaced face and adds its width to that
    // of the card.
    EXPECT_GT(Label::createWithTTF("A" + card, mono, 20)->getContentSize().width,
              Label::createWithTTF(card, Font, 20)->getContentSize().width);
}

TEST_F(ResourcesTest, BitmapFontsScaleToASize) {
    writePng(folder.path() + "fonts/digits.png", 64, 64, 255, 255, 255);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the label reads it. Its page line names the picture relative to the font file's own
    // folder.
    std::ofstream(folder.path() + "fonts/digits.fnt")
        << "info face=\"Digits\" size=32 bold=0\n"
           "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\n"
           "page id=0 file=\"digits.png\"\n"
           "chars count=2\n"
           "char id=49 x=0 y=0 width=10 height=30 xoffset=1 yoffset=2 xadvance=12 page=0\n"
           "char id=50 x=10 y=0 width=14 height=30 xoffset=0 yoffset=2 xadvance=16 page=0\n"
           "kerning first=49 second=50 amount=-2\n";
    Ref<Label> label = Label::createWithBitmapFont("fonts/digits.fnt", "12");
    // Width is the sum of the advances, 12 for "1" and 16 for "2", less the kerning of 2 between
    // them: 26. Height is the line height, 40.
    EXPECT_EQ(label->getContentSize(), Size(12 + 16 - 2, 40));
    // The font file gives its size as 32, so 16 scales everything by a half, to 13 by 20.
    label->setBitmapFontSize(16);
    EXPECT_EQ(label->getContentSize(), Size((12 + 16 - 2) / 2.0f, 20));
    EXPECT_EQ(label->getString(), "12");
    EXPECT_TRUE(missingAssets().empty());
}

} // namespace
} // namespace engine::testing
