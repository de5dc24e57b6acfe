/*
 * Breaks text into lines that fit a box and draws them, either as bitmap font quads or as one
 * TrueType raster kept in a texture. Changes that affect the measures go through layout(), which
 * refills lines_, lineHeight_ and renderedSize_, sets the node's size and marks the raster as out
 * of date. Both ways of drawing read those fields, so layout must have run after a change and
 * before the next draw. Layout works in points; the raster is made at draw time in pixels, for the
 * scale of the window.
 */
#include "platform/engine/Label.h"

#include "platform/engine/Fonts.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Utf8.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

const char* const Label::FallbackFontPath = "";

namespace {
// Shrinking steps the font down by this factor until the text fits.
constexpr float ShrinkStep = 0.92f;
// Shrinking stops before the size would drop below this, even when the text still does not fit.
constexpr float SmallestFont = 4.0f;
// Points of room around rasterised text.
constexpr float RasterMargin = 2.0f;
// Bold bitmap text is drawn twice, this fraction of the size apart.
constexpr float BoldShare = 40.0f;

// A stretch of text drawn by one face. The face is borrowed from the font store and not freed
// here.
struct Run {
    std::string text;
    TTF_Font* face;
};

// Splits a line where the font lacks glyphs, so that the fallback font draws those.
std::vector<Run> runsOf(const std::string& line, TTF_Font* primary, TTF_Font* fallback) {
    std::vector<Run> runs;
    for (char32_t cp : decodeUtf8(line)) {
        TTF_Font* face = primary;
        // The fallback takes a character only when it has the glyph and the primary lacks it; one
        // that neither has stays with the primary. The primary must not be null here, which
        // measure and rasterise check first.
        if (primary != fallback && fallback && !TTF_GlyphIsProvided32(primary, cp) &&
            TTF_GlyphIsProvided32(fallback, cp)) {
            face = fallback;
        }
        // Neighbours with the same face share a run, so the font library can shape and kern them
        // together.
        if (runs.empty() || runs.back().face != face) {
            runs.push_back(Run{{}, face});
        }
        appendUtf8(runs.back().text, cp);
    }
    return runs;
}

// Adds up the widths of the runs, with no kerning between two faces. A run that cannot be measured
// counts as zero.
float ttfWidth(const std::string& text, TTF_Font* primary, TTF_Font* fallback) {
    float width = 0;
    for (const Run& run : runsOf(text, primary, fallback)) {
        int w = 0, h = 0;
        if (run.face && TTF_SizeUTF8(run.face, run.text.c_str(), &w, &h) == 0) {
            width += static_cast<float>(w);
        }
    }
    return width;
}

// Straight-alpha "over" of src onto dst at (x, y); both RGBA32.
void compose(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    for (int row = 0; row < src->h; ++row) {
        int dy = y + row;
        // Rows and columns that fall outside the canvas are skipped, so glyphs may be placed
        // partly over its edge.
        if (dy < 0 || dy >= dst->h) {
            continue;
        }
        auto* s = static_cast<uint8_t*>(src->pixels) + row * src->pitch;
        auto* d = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int col = 0; col < src->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst->w) {
                continue;
            }
            uint8_t* sp = s + col * 4;
            uint8_t* dp = d + dx * 4;
            // Over nothing, or fully covering, the pixel is the glyph's own: most are one or the
            // other, and the blend below gives them the same bytes.
            if (sp[3] == 0) {
                continue;
            }
            if (dp[3] == 0 || sp[3] == 255) {
                std::memcpy(dp, sp, 4);
                continue;
            }
            float sa = static_cast<float>(sp[3]) / 255.0f;
            float da = static_cast<float>(dp[3]) / 255.0f;
            // The source alpha is above zero here, so oa is too and the division below is sound.
            // With both alphas at one half, oa is 0.75, and a source of 200 over 100 gives (100 +
            // 25) / 0.75, about 167.
            float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) {
                float c = (static_cast<float>(sp[k]) * sa + static_cast<float>(dp[k]) * da * (1 - sa)) / oa;
                dp[k] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 255.0f)));
            }
            dp[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
}

// Renders one run as a new surface that the caller must free; null when rendering or converting
// fails. The text is rendered opaque and its alpha scaled afterwards.
SDL_Surface* renderRun(TTF_Font* face, const std::string& text, Color4B colour) {
    SDL_Surface* raw =
        TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
    if (!raw) {
        return nullptr;
    }
    // This format has its bytes in the order red, green, blue, alpha on every platform, which the
    // alpha at offset 3 here and in compose relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba && colour.a != 255) {
        for (int row = 0; row < rgba->h; ++row) {
            auto* p = static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch;
            for (int col = 0; col < rgba->w; ++col) {
                // Scales the glyph's own coverage, so soft edges stay soft: coverage 128 with a
                // colour alpha of 128 gives 64.
                p[col * 4 + 3] = static_cast<uint8_t>(p[col * 4 + 3] * colour.a / 255);
            }
        }
    }
    return rgba;
}
} // namespace

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontPath, float size, Size box,
                                TextAlign align, VerticalAlign valign) {
    Ref<Label> label = make<Label>();
    label->fontPath_ = fontPath;
    label->fontSize_ = size > 0 ? size : 12;
    label->box_ = box;
    label->align_ = align;
    label->valign_ = valign;
    // Comes last, as it lays the text out with the font, box and alignment set above.
    label->setString(text);
    return label;
}

// The font name asked for is ignored; the text is drawn with the fallback path.
Ref<Label> Label::createWithSystemFont(const std::string& text, const std::string&, float size, Size box,
                                       TextAlign align, VerticalAlign valign) {
    return createWithTTF(text, FallbackFontPath, size, box, align, valign);
}

Ref<Label> Label::createWithBitmapFont(const std::string& fontPath, const std::string& text, TextAlign align,
                                       float maxWidth) {
    Ref<Label> label = make<Label>();
    label->fontPath_ = fontPath;
    label->bitmapFont_ = BitmapFont::load(fontPath);
    // A missing bitmap font falls back to TrueType text of a common size.
    label->bitmap_ = label->bitmapFont_ != nullptr;
    // When bitmap_ is true, bitmapFont_ is not null; measure, lineHeightAt and drawBitmap use it
    // without a check.
    label->fontSize_ = label->bitmap_ ? label->bitmapFont_->nativeSize() : 24;
    // The height of 0 means no limit, so the label grows downwards with its lines.
    label->box_ = Size{maxWidth, 0};
    label->align_ = align;
    label->setString(text);
    return label;
}

Label::~Label() = default;

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Label::setString(const std::string& text) {
    // The balance panels set their text twice a second: the same text is neither laid out nor
    // drawn again.
    std::string sanitized = sanitizeUtf8(text);
    // text_ holds the sanitised form, so that is what is compared. Against the raw text, a string
    // with broken bytes would differ on every call and be laid out again.
    if (sanitized == text_) {
        return;
    }
    text_ = std::move(sanitized);
    layout();
}

void Label::setTextColor(Color4B colour) {
    textColour_ = colour;
    // A colour changes no measure, so no layout is needed, but it is baked into the TrueType
    // raster, which must be made again.
    rasterDirty_ = true;
    Stage::shared().markDirty();
}

void Label::enableOutline(Color4B colour, int32_t width) {
    outlineColour_ = colour;
    // A negative width counts as no outline. The outline adds to the measured size of TrueType
    // text, hence the new layout.
    outlineWidth_ = std::max(0, width);
    layout();
}

void Label::enableShadow(Color4B colour, Vec2 offset) {
    shadow_ = true;
    shadowColour_ = colour;
    shadowOffset_ = offset;
    layout();
}

void Label::enableBold(bool bold) {
    bold_ = bold;
    layout();
}

void Label::disableEffects() {
    outlineWidth_ = 0;
    shadow_ = false;
    bold_ = false;
    layout();
}

void Label::setFontSize(float size) {
    if (size > 0) {
        fontSize_ = size;
        layout();
    }
}

void Label::setDimensions(float width, float height) {
    // A side of 0 means no limit on that side, and negative values are taken as 0.
    box_ = Size{std::max(0.0f, width), std::max(0.0f, height)};
    layout();
}

void Label::setWrapEnabled(bool wrap) {
    wrap_ = wrap;
    layout();
}

void Label::setOverflow(Overflow overflow) {
    overflow_ = overflow;
    layout();
}

void Label::setAlignment(TextAlign align) {
    align_ = align;
    layout();
}

void Label::setAlignment(TextAlign align, VerticalAlign valign) {
    align_ = align;
    valign_ = valign;
    layout();
}

void Label::setLineSpacing(float extra) {
    lineSpacing_ = extra;
    layout();
}

void Label::setContentSize(Size size) {
    // Set while layout() stores its own result. Without this branch, that call would go to
    // setDimensions, which calls layout() again, without end.
    if (settingSize_) {
        Node::setContentSize(size);
        return;
    }
    // Setting a label's size from outside gives it that box.
    setDimensions(size.width, size.height);
}

// Gives the width in points of one line at a font size; the text must hold no line break. Layout
// stores this result with the line, and the alignment later relies on it.
float Label::measure(const std::string& text, float size) const {
    if (bitmap_) {
        float scale = size / bitmapFont_->nativeSize();
        float width = 0;
        char32_t previous = 0;
        for (char32_t cp : decodeUtf8(text)) {
            const BitmapFont::Glyph* g = bitmapFont_->glyph(cp);
            // A character without a glyph takes half the native size, the same step drawBitmap
            // makes, so that measured and drawn lines agree. With a native size of 32 and text at
            // 16, an advance of 20 counts as 10.
            width += (g ? g->xAdvance : bitmapFont_->nativeSize() / 2) * scale;
            width += bitmapFont_->kerning(previous, cp) * scale;
            previous = cp;
        }
        return width;
    }
    const FaceStyle style{bold_, 0};
    TTF_Font* primary = TrueTypeFonts::shared().face(fontPath_, size, style);
    TTF_Font* fallback = TrueTypeFonts::shared().fallback(size, style);
    if (!primary) {
        return 0;
    }
    // The face is measured without an outline, and the outline is added once for each side of the
    // line: a width of 2 adds 4 points.
    return ttfWidth(text, primary, fallback) + 2.0f * static_cast<float>(outlineWidth_);
}

float Label::lineHeightAt(float size) const {
    if (bitmap_) {
        return bitmapFont_->lineHeight() * size / bitmapFont_->nativeSize() + lineSpacing_;
    }
    TTF_Font* primary = TrueTypeFonts::shared().face(fontPath_, size, FaceStyle{bold_, 0});
    // Without a face the font size stands in for the line height, so the label keeps a usable
    // height.
    float skip = primary ? static_cast<float>(TTF_FontLineSkip(primary)) : size;
    return skip + 2.0f * static_cast<float>(outlineWidth_) + lineSpacing_;
}

// Breaks the text into lines at a given size and writes only to its two output parameters, so
// layout() can try one size after another.
void Label::layoutAt(float size, std::vector<Line>& lines, float& lineHeight) const {
    lines.clear();
    lineHeight = lineHeightAt(size);
    const float wrap = wrap_ ? box_.width : 0;
    size_t start = 0;
    // The test includes the end of the text, so that "a\n" gives a second, empty line and an empty
    // text gives one line.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        std::string paragraph =
            text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const float whole = measure(paragraph, size);
        if (wrap <= 0 || whole <= wrap) {
            lines.push_back(Line{paragraph, whole});
        } else {
            // Greedy wrapping at blanks; a word wider than the box breaks between characters.
            // Blanks at the start of a paragraph are kept.
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                // The paragraph is cut into tokens that are either all blanks or free of blanks.
                // Comparing bytes is enough, as no byte of a longer UTF-8 character equals a
                // blank.
                bool blank = paragraph[i] == ' ';
                size_t j = i;
                while (j < paragraph.size() && (paragraph[j] == ' ') == blank) {
                    ++j;
                }
                std::string token = paragraph.substr(i, j - i);
                i = j;
                if (measure(line + token, size) <= wrap) {
                    line += token;
                    continue;
                }
                // Blanks that do not fit end the line and are dropped, so the next line starts
                // with its word.
                if (blank) {
                    if (!line.empty()) {
                        lines.push_back(Line{line, measure(line, size)});
                        line.clear();
                    }
                    continue;
                }
                if (!line.empty()) {
                    // Trailing blanks would count in the width and push centred or right-aligned
                    // text off its place.
                    while (!line.empty() && line.back() == ' ') {
                        line.pop_back();
                    }
                    lines.push_back(Line{line, measure(line, size)});
                    line.clear();
                }
                if (measure(token, size) <= wrap) {
                    line = token;
                    continue;
                }
                for (char32_t cp : decodeUtf8(token)) {
                    std::string next = line;
                    appendUtf8(next, cp);
                    // The check for an empty line lets a character wider than the box have a line
                    // of its own instead of adding empty lines before it. With room for three
                    // equal characters, "abcdefg" becomes "abc", "def" and "g"; the last piece
                    // stays in line, so that the next token may join it.
                    if (!line.empty() && measure(next, size) > wrap) {
                        lines.push_back(Line{line, measure(line, size)});
                        next.clear();
                        appendUtf8(next, cp);
                    }
                    line = next;
                }
            }
            if (!line.empty()) {
                lines.push_back(Line{line, measure(line, size)});
            }
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

// Tells whether the lines stay inside the box; a side of 0 is not checked. The 0.01 of tolerance
// keeps rounding errors from shrinking text that fits exactly.
bool Label::fits(const std::vector<Line>& lines, float lineHeight) const {
    if (box_.height > 0 && static_cast<float>(lines.size()) * lineHeight > box_.height + 0.01f) {
        return false;
    }
    if (box_.width > 0) {
        for (const Line& line : lines) {
            if (line.width > box_.width + 0.01f) {
                return false;
            }
        }
    }
    return true;
}

void Label::layout() {
    // Starts from the size asked for and not the last shrunken one, so text can grow back when it
    // gets shorter or its box larger.
    renderedSize_ = fontSize_;
    layoutAt(renderedSize_, lines_, lineHeight_);
    if (overflow_ == Overflow::Shrink && (box_.width > 0 || box_.height > 0)) {
        // Lines are broken anew at each step, as smaller text may need fewer of them. From 40 the
        // sizes go to 36.8, then about 33.9, and so on.
        while (!fits(lines_, lineHeight_) && renderedSize_ * ShrinkStep >= SmallestFont) {
            renderedSize_ *= ShrinkStep;
            layoutAt(renderedSize_, lines_, lineHeight_);
        }
    }
    if (overflow_ == Overflow::Clamp && box_.height > 0) {
        // Only whole lines are kept: a box 50 high with lines of 20 keeps 2. A box lower than one
        // line keeps none.
        auto keep = static_cast<size_t>(std::floor((box_.height + 0.01f) / lineHeight_));
        if (lines_.size() > keep) {
            lines_.resize(keep);
        }
    }
    float widest = 0;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width);
    }
    float textHeight = static_cast<float>(std::max<size_t>(1, lines_.size())) * lineHeight_;
    settingSize_ = true;
    // A side set in the box wins over the text's own measure. Without a box height, the label is
    // at least one line high, even with no text.
    setContentSize(Size{box_.width > 0 ? box_.width : widest, box_.height > 0 ? box_.height : textHeight});
    settingSize_ = false;
    rasterDirty_ = true;
    Stage::shared().markDirty();
}

// Distance in points from the top of the box down to the first line. It is negative when centred
// or bottom-aligned text is higher than the box: 60 of text centred in 40 starts at -10.
float Label::textTop() const {
    float height = getContentSize().height;
    float text = static_cast<float>(lines_.size()) * lineHeight_;
    switch (valign_) {
    case VerticalAlign::Top:
        return 0;
    case VerticalAlign::Center:
        return (height - text) / 2;
    case VerticalAlign::Bottom:
        return height - text;
    }
    return 0;
}

// Left edge of a line from the left of the box, negative when a centred or right-aligned line is
// wider than the box.
float Label::lineLeft(const Line& line) const {
    float width = getContentSize().width;
    switch (align_) {
    case TextAlign::Left:
        return 0;
    case TextAlign::Center:
        return (width - line.width) / 2;
    case TextAlign::Right:
        return width - line.width;
    }
    return 0;
}

// Draws the laid out lines into one texture at the given number of pixels per point, and sets
// textureRect_ to where it belongs in the node. It only reads the layout, so a change of window
// scale moves no line break.
void Label::rasterise(float scale) {
    rasterDirty_ = false;
    textureScale_ = scale;
    // The new text is drawn into the same texture, so that a raster of the same size keeps its
    // upload.
    Ref<Texture> previous = std::move(texture_);
    if (lines_.empty() || text_.empty()) {
        return;
    }
    // The layout stays in points and only the faces are made larger: a size of 20 at a scale of
    // 1.5 uses a face of 30.
    const float size = renderedSize_ * scale;
    const int outline = static_cast<int>(std::lround(static_cast<float>(outlineWidth_) * scale));
    TrueTypeFonts& fonts = TrueTypeFonts::shared();
    TTF_Font* primary = fonts.face(fontPath_, size, FaceStyle{bold_, 0});
    TTF_Font* fallback = fonts.fallback(size, FaceStyle{bold_, 0});
    if (!primary) {
        return;
    }
    // The shadow and the outline are drawn by the same faces with an outline of their own.
    TTF_Font* outlinedPrimary =
        outline > 0 ? fonts.face(fontPath_, size, FaceStyle{bold_, outline}) : primary;
    TTF_Font* outlinedFallback = outline > 0 ? fonts.fallback(size, FaceStyle{bold_, outline}) : fallback;
    const Size content = getContentSize();
    // Vertical values count downwards from the top of the box here, minY and maxY included; the
    // last line of the method turns them round for the node.
    const float top = textTop();
    const float textHeight = static_cast<float>(lines_.size()) * lineHeight_;
    // The raster covers the box and any text that runs out of it, and the shadow.
    float minY = std::min(0.0f, top), maxY = std::max(content.height, top + textHeight);
    float minX = 0, maxX = content.width;
    for (const Line& line : lines_) {
        minX = std::min(minX, lineLeft(line));
        maxX = std::max(maxX, lineLeft(line) + line.width);
    }
    // Glyphs may overhang their advance, more so when drawn at another density than measured.
    float padX = RasterMargin + (shadow_ ? std::abs(shadowOffset_.x) : 0);
    float padY = RasterMargin + (shadow_ ? std::abs(shadowOffset_.y) : 0);
    minX -= padX;
    maxX += padX;
    minY -= padY;
    maxY += padY;
    int w = std::max(1, static_cast<int>(std::ceil((maxX - minX) * scale)));
    int h = std::max(1, static_cast<int>(std::ceil((maxY - minY) * scale)));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        return;
    }
    // The canvas must start fully transparent, as compose copies a glyph's pixels unchanged where
    // there is nothing beneath.
    SDL_FillRect(canvas, nullptr, 0);
    // Where each run of a face starts in its line, found once for all the layers: every measure
    // shapes the text again.
    struct PlacedRun {
        Run run;
        int offset;
    };
    std::vector<std::vector<PlacedRun>> placed(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        int offset = 0;
        std::vector<Run> runs = runsOf(lines_[i].text, primary, fallback);
        for (size_t k = 0; k < runs.size(); ++k) {
            if (!runs[k].face || runs[k].text.empty()) {
                continue;
            }
            placed[i].push_back(PlacedRun{runs[k], offset});
            // The last run needs no measuring, since nothing follows it.
            if (k + 1 < runs.size()) {
                int advance = 0, ignored = 0;
                TTF_SizeUTF8(runs[k].face, runs[k].text.c_str(), &advance, &ignored);
                offset += advance;
            }
        }
    }
    // One pass per layer: shadow, outline, then the text itself.
    auto pass = [&](Color4B colour, int outlinePixels, Vec2 offset) {
        for (size_t i = 0; i < lines_.size(); ++i) {
            float x = (lineLeft(lines_[i]) - minX + offset.x) * scale;
            // A node's y goes up and the raster's rows go down, so the offset is subtracted: a
            // shadow offset of (2, -2) falls to the right and below. Taking away minX and minY
            // moves the outermost point to pixel 0.
            float y = (top + static_cast<float>(i) * lineHeight_ - minY - offset.y) * scale;
            const int start = static_cast<int>(std::lround(x));
            for (const PlacedRun& at : placed[i]) {
                TTF_Font* face = at.run.face;
                if (outlinePixels > 0) {
                    // The run holds the plain face, and comparing it with the primary tells which
                    // outlined face matches.
                    face = at.run.face == primary ? outlinedPrimary : outlinedFallback;
                }
                SDL_Surface* glyphs = face ? renderRun(face, at.run.text, colour) : nullptr;
                if (!glyphs) {
                    continue;
                }
                // Without an outline, text sits where the outline would have been.
                int inset = outlinePixels > 0 ? 0 : outline;
                // An outlined surface has the outline's room around its glyphs and a plain one
                // does not, so with an outline of 3 pixels the plain text moves 3 right and 3 down
                // to lie in the middle.
                compose(canvas, glyphs, start + at.offset + inset, static_cast<int>(std::lround(y)) + inset);
                SDL_FreeSurface(glyphs);
            }
        }
    };
    // The order of the passes matters, as each is laid over the one before. The shadow is given
    // the outline's width too, so it has the shape of the outlined text.
    if (shadow_) {
        pass(shadowColour_, outline, shadowOffset_);
    }
    if (outline > 0) {
        pass(outlineColour_, outline, {});
    }
    pass(textColour_, 0, {});
    if (previous) {
        // The canvas is handed to the texture on both paths and not freed here.
        previous->replaceSurface(canvas);
        texture_ = std::move(previous);
    } else {
        texture_ = Texture::fromSurface(canvas, "label");
    }
    // Turned into the node's coordinates, where y counts up from the bottom: with a content height
    // of 40 and maxY at 44, the raster starts at -4, below the box.
    textureRect_ = Rect{minX, content.height - maxY, maxX - minX, maxY - minY};
}

// Draws a quad for each visible glyph on every draw and keeps no raster, so new colours and
// offsets show without further work.
void Label::drawBitmap(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    const float scale = renderedSize_ / bitmapFont_->nativeSize();
    const float height = getContentSize().height;
    const float top = textTop();
    auto drawLayer = [&](Vec2 offset, Color4B colour) {
        // The layer's colour multiplies the node's tint: a channel of 255 leaves it as it is, and
        // an alpha of 51 at full opacity gives 0.2.
        Tint tint{state.red * colour.r / 255.0f, state.green * colour.g / 255.0f,
                  state.blue * colour.b / 255.0f, state.opacity * colour.a / 255.0f};
        for (size_t i = 0; i < lines_.size(); ++i) {
            float x = lineLeft(lines_[i]) + offset.x;
            // Top of the line in node coordinates, where y goes up: with a height of 100, a top of
            // 10 and lines of 20, the second line starts at 70.
            float lineTopY = height - top - static_cast<float>(i) * lineHeight_ + offset.y;
            char32_t previous = 0;
            for (char32_t cp : decodeUtf8(lines_[i].text)) {
                x += bitmapFont_->kerning(previous, cp) * scale;
                previous = cp;
                const BitmapFont::Glyph* g = bitmapFont_->glyph(cp);
                if (!g) {
                    x += bitmapFont_->nativeSize() / 2 * scale;
                    continue;
                }
                Texture* page = bitmapFont_->page(g->page);
                // A glyph without an area, such as a blank, draws nothing but still moves x on
                // below.
                if (page && g->rect.size.width > 0 && g->rect.size.height > 0) {
                    Size ps = page->size();
                    // The glyph's offset counts down from the top of the line, while the quad
                    // starts at its lower edge. An offset of 4 and a height of 20 at a scale of
                    // 0.5 put that edge 12 below the top of the line.
                    Rect local{x + g->xOffset * scale, lineTopY - (g->yOffset + g->rect.size.height) * scale,
                               g->rect.size.width * scale, g->rect.size.height * scale};
                    Rect uv{g->rect.minX() / ps.width, g->rect.minY() / ps.height,
                            g->rect.size.width / ps.width, g->rect.size.height / ps.height};
                    renderer.drawQuad(page, nodeToWorld, local, uv, tint);
                }
                x += g->xAdvance * scale;
            }
        }
    };
    // Bitmap glyphs have no outline or bold face of their own: both are drawn as offset copies.
    if (shadow_) {
        drawLayer(shadowOffset_, shadowColour_);
    }
    if (outlineWidth_ > 0) {
        const auto w = static_cast<float>(outlineWidth_);
        // Copies in eight directions surround the text; the text's own colour must come after them
        // to cover the middle.
        for (Vec2 d : {Vec2{-w, 0}, Vec2{w, 0}, Vec2{0, -w}, Vec2{0, w}, Vec2{-w, -w}, Vec2{w, w},
                       Vec2{-w, w}, Vec2{w, -w}}) {
            drawLayer(d, outlineColour_);
        }
    }
    drawLayer({}, textColour_);
    if (bold_) {
        // The second copy lies at least 1 point to the right: sizes up to 40 use 1, and a size of
        // 80 uses 2.
        drawLayer({std::max(1.0f, renderedSize_ / BoldShare), 0}, textColour_);
    }
}

void Label::draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    if (text_.empty()) {
        return;
    }
    // Clamped one-line text is cut at the box's sides.
    const bool cut = overflow_ == Overflow::Clamp && !wrap_ && box_.width > 0;
    if (cut) {
        renderer.pushClip(nodeToWorld, Rect{Vec2{}, getContentSize()});
    }
    if (bitmap_) {
        drawBitmap(renderer, nodeToWorld, state);
    } else {
        drawTrueType(renderer, nodeToWorld, state);
    }
    // The same flag guards the push and the pop, so the renderer's clips stay in balance.
    if (cut) {
        renderer.popClip();
    }
}

// Rounds the scale to quarters, so that small changes of the window size do not make a new raster
// each time: 1.3 becomes 1.25. Below 1 it stays 1.
void Label::drawTrueType(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    // Text is drawn at the window's pixel density, so it stays sharp on a large window.
    float scale = std::max(1.0f, std::round(Stage::shared().pixelScale() * 4) / 4);
    if (rasterDirty_ || !texture_ || textureScale_ != scale) {
        rasterise(scale);
    }
    // The text's colours are already in the raster, so only the node's own tint is applied.
    if (texture_) {
        renderer.drawQuad(texture_.get(), nodeToWorld, textureRect_, Rect{0, 0, 1, 1},
                          Tint{state.red, state.green, state.blue, state.opacity});
    }
}

void Label::describe(NodeInfo& info) const {
    // Reports the whole text, including lines that clamping has cut off.
    info.text = text_;
}

} // namespace engine
