/*
 * Checks that a player's picture is taken from the cache file when one exists, and that a
 * downloaded body becomes both the shown clip and that file only when it passes. The cache file is
 * the link between the tests' steps: cachePathFor turns a name into a path, and a test writes or
 * removes that file before it creates a sprite. Downloads are imitated by handing a built response
 * to onLoadedFromURL.
 */
#include "Classes/Capsa/AvatarSprite.h"
#include "platform/engine/Storage.h"
#include "platform/engine/TextureCache.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <string>

namespace shelltest {
namespace {

using engine::Ref;

class AvatarSpriteTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The two frames differ in width, so a sprite's content size tells which was chosen: 160
        // means the large one.
        picture("img_avatar_small.png", 80, 80);
        picture("img_avatar_large.png", 160, 160);
        run(engine::Scene::create());
    }
    // The bytes of a small PNG.
    std::vector<uint8_t> pngBytes() {
        const std::string path = folder + "/sample.png";
        writePicture(path, 20, 30);
        return *engine::Storage::read(path);
    }
    static engine::HttpResponse answer(std::vector<uint8_t> body) {
        engine::HttpResponse response;
        response.status = 200;
        response.body = std::move(body);
        return response;
    }
};

TEST_F(AvatarSpriteTest, ACachedPictureShowsAtOnceInTheChosenFrame) {
    const std::string name = "QW5u";
    writePicture(AvatarSprite::cachePathFor(name), 40, 40);
    Ref<AvatarSprite> sprite = AvatarSprite::create(name, true, true);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isRival());
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 160);
    ASSERT_NE(sprite->clipNode(), nullptr);
    EXPECT_FALSE(sprite->isRequesting());
    // The same name again changes nothing.
    engine::Clip* shown = sprite->clipNode();
    // The frame flag differs from the first call, yet the clip pointer must stay the same: a known
    // name returns true before anything is rebuilt.
    EXPECT_TRUE(sprite->initWithAvatarName(name, false, true));
    EXPECT_EQ(sprite->clipNode(), shown);
}

TEST_F(AvatarSpriteTest, TheCacheFileStaysInTheWritableFolderWhateverTheName) {
    const std::string path = AvatarSprite::cachePathFor("../../x/y==");
    const std::string root = engine::Storage::writablePath();
    ASSERT_EQ(path.rfind(root, 0), 0U);
    EXPECT_EQ(path.substr(root.size()).find('/'), std::string::npos) << path;
}

TEST_F(AvatarSpriteTest, ADownloadIsShownAndCachedUnlessItIsTooLargeOrBroken) {
    engine::Storage::remove(AvatarSprite::cachePathFor("Qm9i"));
    Ref<AvatarSprite> sprite = AvatarSprite::create("Qm9i", false, false);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->clipNode(), nullptr);

    std::vector<uint8_t> huge = pngBytes();
    // The front is still a valid PNG and only the length is one byte over the limit, so size alone
    // decides here.
    huge.resize(AvatarSprite::MaxPictureBytes + 1);
    sprite->onLoadedFromURL(answer(huge));
    sprite->onLoadedFromURL(answer({'n', 'o', 't'}));
    EXPECT_EQ(sprite->clipNode(), nullptr);
    EXPECT_FALSE(engine::Storage::exists(sprite->localPath()));

    sprite->onLoadedFromURL(answer(pngBytes()));
    ASSERT_NE(sprite->clipNode(), nullptr);
    EXPECT_TRUE(engine::Storage::exists(sprite->localPath()));
    EXPECT_NE(AvatarSprite::create("Qm9i", false, false)->clipNode(), nullptr);
}

TEST_F(AvatarSpriteTest, OnlyWebAddressesAreFetchedAndAMissingFrameMakesNothing) {
    Ref<AvatarSprite> sprite = AvatarSprite::create("Qm9i", false, false);
    sprite->loadFromURL("file:///etc/passwd");
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 0U);
    engine::Storage::remove(resources + "/img_avatar_small.png");
    // The sprite above has already loaded the small frame, so deleting its file is not enough
    // while the texture is held in memory.
    engine::TextureCache::shared().clear();
    EXPECT_FALSE(AvatarSprite::create("Qm9i", false, false));
}

} // namespace
} // namespace shelltest
