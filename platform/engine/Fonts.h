#pragma once
// Fonts for labels (engine only): TrueType faces by path and size, and bitmap fonts in the text
// .fnt format (info, common, page, char and kerning lines).

#include "platform/engine/Geometry.h"
#include "platform/engine/Texture.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

// How a face draws its glyphs: bold or not, and the width of their outline in pixels (0: none).
struct FaceStyle {
    bool bold = false;
    int32_t outline = 0;
};

class TrueTypeFonts {
public:
    static TrueTypeFonts& shared();
    ~TrueTypeFonts();

    // The face of a font file at a pixel size (fractions kept to a quarter pixel) in a style; the
    // fallback face when the file is missing (recorded) or unreadable; null only when even that
    // fails. Each style is a face of its own that keeps it: changing a face's style or outline
    // empties its glyph cache, and text drawn in layers would load every glyph again each time.
    TTF_Font* face(const std::string& path, float size, FaceStyle style = {});
    TTF_Font* fallback(float size, FaceStyle style = {});
    static const std::string& fallbackFile();

private:
    TTF_Font* open(const std::string& file, float size, FaceStyle style);
    // Each font file read once; its faces read from these bytes and are closed first.
    std::map<std::string, std::vector<uint8_t>> fileBytes_;
    std::map<std::tuple<std::string, int, bool, int32_t>, TTF_Font*> faces_;
    // Font paths already found, so that measuring text does not search the folders each time.
    std::map<std::string, std::string> files_;
    bool initialised_ = false;
};

class BitmapFont {
public:
    struct Glyph {
        Rect rect; // in the page, pixels, y down
        float xOffset = 0, yOffset = 0, xAdvance = 0;
        int32_t page = 0;
    };

    // Parsed and cached by path; null when missing (recorded) or malformed.
    static std::shared_ptr<BitmapFont> load(const std::string& path);
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& folder);

    float nativeSize() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    const Glyph* glyph(char32_t codepoint) const;
    float kerning(char32_t first, char32_t second) const;
    Texture* page(int32_t index) const;

private:
    float size_ = 0;
    float lineHeight_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
    std::vector<Ref<Texture>> pages_;
};

} // namespace engine
