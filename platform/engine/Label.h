#pragma once
// Text: TrueType, bitmap (.fnt, scaled to a size) or the fallback font, with colour, outline,
// shadow, bold and alignment. With a box it wraps, clamps or shrinks into it. Its size is right as
// soon as the text is set; one-line labels of one font are equally high. Line breaks and leading
// blanks are kept; invalid UTF-8 and glyphs the font lacks are harmless (the fallback font draws
// what the font lacks).

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

#include <memory>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };
// What happens to text that does not fit its box.
enum class Overflow { None, Clamp, Shrink };

class BitmapFont;

class Label : public Node {
public:
    // The fallback font, used for system font names and for glyphs a font lacks.
    static const char* const FallbackFontPath;

    // A TrueType label; a zero box means no box.
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontPath, float size,
                                    Size box = {}, TextAlign align = TextAlign::Left,
                                    VerticalAlign valign = VerticalAlign::Top);
    // A bitmap-font label at the font's own size until setBitmapFontSize.
    static Ref<Label> createWithBitmapFont(const std::string& fontPath, const std::string& text,
                                           TextAlign align = TextAlign::Left, float maxWidth = 0);
    // A label in the fallback font (the system font of a phone).
    static Ref<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                           Size box = {}, TextAlign align = TextAlign::Left,
                                           VerticalAlign valign = VerticalAlign::Top);
    std::string className() const override { return "Label"; }
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B colour);
    Color4B getTextColor() const { return textColour_; }
    void enableOutline(Color4B colour, int32_t width);
    void enableShadow(Color4B colour, Vec2 offset);
    void enableBold(bool bold = true);
    void disableEffects();
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setBitmapFontSize(float size) { setFontSize(size); }
    // The box: a width wraps the text, a height bounds it; zero leaves that side free.
    void setDimensions(float width, float height);
    Size getDimensions() const { return box_; }
    void setMaxLineWidth(float width) { setDimensions(width, box_.height); }
    // With a box width the text wraps, unless switched off (one line, clamped or shrunk).
    void setWrapEnabled(bool wrap);
    bool isWrapEnabled() const { return wrap_; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    void setAlignment(TextAlign align);
    void setAlignment(TextAlign align, VerticalAlign valign);
    TextAlign getAlignment() const { return align_; }
    void setLineSpacing(float extra);
    // The font size after shrinking to the box.
    float getRenderedFontSize() const { return renderedSize_; }
    size_t getLineCount() const { return lines_.size(); }
    const std::string& getFontPath() const { return fontPath_; }

    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) override;
    void describe(NodeInfo& info) const override;

    Label() = default;

protected:
    bool init() override;

private:
    struct Line {
        std::string text;
        float width = 0;
    };
    void layout();
    void layoutAt(float size, std::vector<Line>& lines, float& lineHeight) const;
    bool fits(const std::vector<Line>& lines, float lineHeight) const;
    float measure(const std::string& text, float size) const;
    float lineHeightAt(float size) const;
    void rasterise(float pixelScale);
    void drawBitmap(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state);
    void drawTrueType(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state);
    // Distance from the top of the content to the top of the first line.
    float textTop() const;
    float lineLeft(const Line& line) const;

    std::string text_;
    std::string fontPath_;
    bool bitmap_ = false;
    std::shared_ptr<BitmapFont> bitmapFont_;
    float fontSize_ = 12;
    float renderedSize_ = 12;
    Size box_;
    Overflow overflow_ = Overflow::None;
    bool wrap_ = true;
    TextAlign align_ = TextAlign::Left;
    VerticalAlign valign_ = VerticalAlign::Top;
    float lineSpacing_ = 0;
    float lineHeight_ = 0;
    Color4B textColour_{255, 255, 255, 255};
    Color4B outlineColour_{0, 0, 0, 255};
    int32_t outlineWidth_ = 0;
    bool shadow_ = false;
    Color4B shadowColour_{0, 0, 0, 128};
    Vec2 shadowOffset_;
    bool bold_ = false;
    std::vector<Line> lines_;
    Ref<Texture> texture_;
    Rect textureRect_; // where the raster lies in node points
    float textureScale_ = 0;
    bool rasterDirty_ = true;
    bool settingSize_ = false;
};

} // namespace engine
