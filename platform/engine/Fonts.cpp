/*
 * Finds, opens and caches fonts of two kinds. A TrueType request goes from path to file, then to a
 * face cached by file, size and style, and ends at the fallback face if either step fails. The
 * faces read from file bytes held by the same object, so those bytes must outlive them. A bitmap
 * font is built line by line from its text, with its pages fetched from the texture cache, and is
 * kept by path once it has parsed.
 */
#include "platform/engine/Fonts.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Storage.h"

#include "platform/engine/TextureCache.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {
// Faces open at a quarter of a point per unit at 18 dpi, which makes one unit a quarter pixel.
constexpr int32_t UnitsPerPixel = 4;
constexpr unsigned FaceDpi = 18;
constexpr const char* FallbackResource = "fonts/DejaVuSans.ttf";
constexpr const char* FallbackSystemFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
} // namespace

TrueTypeFonts& TrueTypeFonts::shared() {
    static TrueTypeFonts fonts;
    return fonts;
}

TrueTypeFonts::~TrueTypeFonts() {
    if (!initialised_) {
        return;
    }
    // Faces are closed before TTF_Quit, and while fileBytes_ still exists, as members are
    // destroyed after this body. A failed open leaves a null entry, hence the test.
    for (auto& [key, face] : faces_) {
        if (face) {
            TTF_CloseFont(face);
        }
    }
    TTF_Quit();
}

const std::string& TrueTypeFonts::fallbackFile() {
    // Chosen once, on the first call: the bundled font if storage finds it, else the system's
    // copy.
    static const std::string file = [] {
        std::string bundled = Storage::fullPathFor(FallbackResource);
        return bundled.empty() ? std::string(FallbackSystemFile) : bundled;
    }();
    return file;
}

TTF_Font* TrueTypeFonts::open(const std::string& file, float size, FaceStyle style) {
    // Started on first use. A failed start is not remembered, so the next call tries again.
    if (!initialised_) {
        if (TTF_Init() != 0) {
            return nullptr;
        }
        initialised_ = true;
    }
    // A size of 12.3 gives 49.2, rounded to 49 units, which is 12.25 pixels. Zero and negative
    // sizes become one unit.
    int units = std::max(1, static_cast<int>(std::lround(size * UnitsPerPixel)));
    auto key = std::make_tuple(file, units, style.bold, style.outline);
    if (auto it = faces_.find(key); it != faces_.end()) {
        return it->second;
    }
    // The face reads its glyphs from the file's bytes in memory: text drawn with an outline
    // loads them again for every layer, and from the file each load would be a seek and a read.
    auto bytes = fileBytes_.find(file);
    if (bytes == fileBytes_.end()) {
        std::vector<uint8_t> read;
        if (std::ifstream in{file, std::ios::binary}) {
            read.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // A file that cannot be read is stored as empty bytes, so it is not read again; the face
        // is then opened by file name.
        bytes = fileBytes_.emplace(file, std::move(read)).first;
    }
    // SDL_RWFromConstMem does not copy. The pointer stays good because a map does not move its
    // elements when others are added, and the vector is not changed after this.
    SDL_RWops* source = bytes->second.empty() ? nullptr
                                              : SDL_RWFromConstMem(bytes->second.data(),
                                                                   static_cast<int>(bytes->second.size()));
    // The 1 hands the source over to SDL_ttf, which closes it along with the face.
    TTF_Font* face = source ? TTF_OpenFontDPIRW(source, 1, units, FaceDpi, FaceDpi)
                            : TTF_OpenFontDPI(file.c_str(), units, FaceDpi, FaceDpi);
    if (face) {
        TTF_SetFontStyle(face, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(face, style.outline);
    }
    // A null face is stored too, so a broken file is tried once per size and style.
    faces_[key] = face;
    return face;
}

TTF_Font* TrueTypeFonts::fallback(float size, FaceStyle style) {
    return open(fallbackFile(), size, style);
}

TTF_Font* TrueTypeFonts::face(const std::string& path, float size, FaceStyle style) {
    std::string file;
    if (auto it = files_.find(path); it != files_.end()) {
        file = it->second;
    } else {
        file = Storage::fullPathFor(path);
        // Only paths that were found are kept, so a missing font is searched for and recorded
        // again on each call.
        if (!file.empty()) {
            files_[path] = file;
        }
    }
    if (file.empty()) {
        // An empty path asks for the fallback and is not recorded as missing.
        if (!path.empty()) {
            recordMissingAsset(path);
        }
        return fallback(size, style);
    }
    TTF_Font* face = open(file, size, style);
    return face ? face : fallback(size, style);
}

namespace {
// The value of key=value in a .fnt line; quotes removed.
std::string field(const std::string& line, const std::string& key) {
    // The leading space makes the key match as a whole word. In " char id=65 x=10" the key "id" is
    // found at 5, its value starts at 9 and ends before the space at 11, giving "65".
    std::string needle = " " + key + "=";
    size_t at = line.find(needle);
    if (at == std::string::npos) {
        return {};
    }
    at += needle.size();
    // Quoted values may hold spaces; without a closing quote the value runs to the end of the
    // line.
    if (at < line.size() && line[at] == '"') {
        size_t end = line.find('"', at + 1);
        return line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    size_t end = line.find_first_of(" \t\r", at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

float number(const std::string& line, const std::string& key) {
    std::string value = field(line, key);
    char* end = nullptr;
    float n = std::strtof(value.c_str(), &end);
    // A missing or non-numeric value reads as 0; text after a number is ignored, so "12px" gives
    // 12.
    return end == value.c_str() ? 0.0f : n;
}
} // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& folder) {
    auto font = std::make_shared<BitmapFont>();
    std::istringstream in(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        // With the added space the tests below compare a whole first word: "chars count=95" is not
        // taken for a "char" line.
        line = " " + line;
        if (line.rfind(" info ", 0) == 0) {
            // The sign is dropped: size=-32 gives 32.
            font->size_ = std::abs(number(line, "size"));
        } else if (line.rfind(" common ", 0) == 0) {
            font->lineHeight_ = number(line, "lineHeight");
            sawCommon = true;
        } else if (line.rfind(" page ", 0) == 0) {
            auto id = static_cast<size_t>(std::max(0.0f, number(line, "id")));
            // Limits how far a stray id can grow the list, to 65 pages at most.
            if (id > 64) {
                continue;
            }
            // Pages may come in any order: if id 2 comes first, slots 0 and 1 are made and left
            // empty for now.
            if (font->pages_.size() <= id) {
                font->pages_.resize(id + 1);
            }
            font->pages_[id] = TextureCache::shared().get(folder + field(line, "file"));
        } else if (line.rfind(" char ", 0) == 0) {
            Glyph g;
            g.rect =
                Rect{number(line, "x"), number(line, "y"), number(line, "width"), number(line, "height")};
            g.xOffset = number(line, "xoffset");
            g.yOffset = number(line, "yoffset");
            g.xAdvance = number(line, "xadvance");
            g.page = static_cast<int32_t>(number(line, "page"));
            font->glyphs_[static_cast<char32_t>(number(line, "id"))] = g;
        } else if (line.rfind(" kerning ", 0) == 0) {
            auto first = static_cast<char32_t>(number(line, "first"));
            auto second = static_cast<char32_t>(number(line, "second"));
            font->kerning_[{first, second}] = number(line, "amount");
        }
    }
    // Without a common line, a glyph and a positive line height the text is rejected as a whole.
    if (!sawCommon || font->glyphs_.empty() || font->lineHeight_ <= 0) {
        return nullptr;
    }
    // With no usable info line, the line height stands in for the native size.
    if (font->size_ <= 0) {
        font->size_ = font->lineHeight_;
    }
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& path) {
    // Holds a reference to each parsed font until the program ends. Failures are not kept, so they
    // are read again on the next call.
    static std::unordered_map<std::string, std::shared_ptr<BitmapFont>> cache;
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto text = Storage::readText(path);
    if (!text) {
        recordMissingAsset(path);
        return nullptr;
    }
    // Page files are named relative to the font: "fonts/menu.fnt" gives the folder "fonts/", a
    // path without a slash an empty one.
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    auto font = parse(*text, folder);
    if (font) {
        cache[path] = font;
    }
    return font;
}

// The pointer leads into the font's own map and must not be used after the font is gone.
const BitmapFont::Glyph* BitmapFont::glyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0.0f : it->second;
}

Texture* BitmapFont::page(int32_t index) const {
    // A glyph's page number is taken from the file unchecked, so a number outside the list is met
    // here with null.
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) {
        return nullptr;
    }
    return pages_[static_cast<size_t>(index)].get();
}

} // namespace engine
