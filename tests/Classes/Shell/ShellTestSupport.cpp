/*
 * Gives each shell test an empty world of its own and the means to drive it. Setup builds a
 * temporary resource folder, a host with a clock the test can set, a cleared stage and a fresh
 * profile; teardown takes them apart again. The engine parts, the services and the profile are
 * shared by the whole process, so what one test leaves behind could reach the next. Tests move
 * time by stepping frames, and write plain one-colour PNG files where they need a picture to
 * exist.
 */
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/MainMenuScene.h"
#include "hostbridge/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"
#include "platform/engine/TextureCache.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace shelltest {

std::optional<engine::HostValue> ClockHost::callStatic(std::string_view classPath, std::string_view method,
                                                       std::string_view, std::span<const engine::HostValue>) {
    if (classPath == "com/loomfeather/tools/Platform" && method == "unixTime") {
        return engine::HostValue{now};
    }
    return std::nullopt;
}

namespace {
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    // Inverting on the way in and out lets an earlier result be passed as crc to continue over
    // more data. In the inner line, 0 - 1 wraps to all ones and 0 - 0 stays 0, so the polynomial
    // is applied only when the low bit is set.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int32_t bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    // Highest byte first, as PNG wants it: 300 becomes 0, 0, 1, 44.
    for (int32_t shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum covers type and data, hence the joined
    // body.
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()));
}
} // namespace

// A PNG whose image data is one zlib stream of stored (uncompressed) blocks.
void writePicture(const std::string& path, int32_t width, int32_t height) {
    std::vector<uint8_t> raw;
    for (int32_t y = 0; y < height; ++y) {
        // Each row starts with filter byte 0, so a row of 800 pixels takes 1 + 800 x 4 = 3201
        // bytes.
        raw.push_back(0);
        for (int32_t x = 0; x < width; ++x) {
            raw.insert(raw.end(), {200, 160, 60, 255});
        }
    }
    std::vector<uint8_t> zlib{0x78, 0x01};
    // A stored block holds at most 65535 bytes: an 800 by 500 picture has 1600500 and takes 25
    // blocks, the last one flagged 1. With no data the loop still runs once and writes an empty
    // last block, which the stream needs.
    for (size_t at = 0; at < raw.size() || raw.empty();) {
        const size_t length = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + length >= raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<uint8_t>(length));
        zlib.push_back(static_cast<uint8_t>(length >> 8));
        zlib.push_back(static_cast<uint8_t>(~length));
        zlib.push_back(static_cast<uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        if (last) {
            break;
        }
    }
    // Adler-32 over the uncompressed bytes; a zlib stream ends with it, high byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(zlib, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", {});
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void ShellTest::SetUp() {
    std::random_device random;
    folder =
        (std::filesystem::temp_directory_path() / ("shell-test-" + std::to_string(random()))).string() + "/";
    resources = folder + "res/";
    std::filesystem::create_directories(resources);
    engine::installHost(host);
    // The pictures a test does not need are missing on purpose; their notes would drown the output.
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::Stage::shared().reset();
    engine::Stage::shared().setFrameSize(1366, 768);
    engine::EventCenter::shared().clear();
    engine::TextureCache::shared().clear();
    engine::clearMissingAssets();
    engine::Storage::setResourceRoot(resources);
    casino::clearQueuedDraws();

    PlayerProfile& store = profile();
    // Assigning into the shared object keeps its address, so pointers to the profile stay valid.
    store = PlayerProfile();
    store.setWritableDirectory(folder);
    store.setCloudSync([this](DataBuffer*) { ++cloudSaves; });
    store.Load("profile.dat");
    // Saves asked for while the profile is set up do not count; a test starts from zero.
    cloudSaves = 0;
    shellServices() = ShellServices();
    MainMenuScene::openedTimes = 0;
}

void ShellTest::TearDown() {
    engine::Stage::shared().reset();
    engine::EventCenter::shared().clear();
    engine::TextureCache::shared().clear();
    shellServices() = ShellServices();
    // The sync callback holds this fixture, which is destroyed after teardown, so it must not stay
    // in the profile.
    profile().setCloudSync({});
    engine::installHost(nullptr);
    engine::setLogSink({});
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void ShellTest::step(int32_t frames, float dt) {
    for (int32_t i = 0; i < frames; ++i) {
        engine::Stage::shared().step(dt);
    }
}

void ShellTest::stepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.25 seconds gives 15, 1.55 gives 93.
    step(static_cast<int32_t>(seconds * 60.0f + 0.5f));
}

void ShellTest::run(const engine::Ref<engine::Scene>& scene) {
    engine::Stage::shared().replaceScene(scene);
    // A step of zero seconds puts the new scene in place without moving its timers forward.
    engine::Stage::shared().step(0);
}

engine::Scene* ShellTest::running() const {
    return engine::Stage::shared().getRunningScene();
}

void ShellTest::picture(const std::string& path, int32_t width, int32_t height) {
    writePicture(resources + path, width, height);
}

void ShellTest::press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->touchBegan(engine::Touch{});
    engine::Touch touch;
    touch.location =
        button->getWorldBoundingBox().origin + engine::Vec2{button->getWorldBoundingBox().size.width / 2,
                                                            button->getWorldBoundingBox().size.height / 2};
    // The touch ends at the button's centre and goes straight to the button without a search on
    // screen, so a test can also press one whose dialog is already hiding.
    button->touchEnded(touch);
}

bool ShellTest::tap(const std::string& name) {
    engine::Widget* widget = engine::findVisibleWidget(name);
    if (!widget) {
        return false;
    }
    const engine::Rect box = widget->getWorldBoundingBox();
    engine::tapAt({box.midX(), box.midY()});
    // True means that the widget was found and its centre tapped, not that it reacted.
    return true;
}

} // namespace shelltest
