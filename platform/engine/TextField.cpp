/*
 * Keeps an editable line as UTF-8 text plus a cursor counted in code points, and mirrors both into
 * a child label. Edits decode the text to code points, change them, encode them back and call
 * refresh, which alone decides what the label shows: text, mask, cursor or placeholder. A
 * file-wide weak reference names the focused field, so attaching one field detaches the previous
 * one and switches SDL's text input. Listeners are called last, once the field's state and label
 * agree.
 */
#include "platform/engine/TextField.h"

#include "platform/engine/Stage.h"
#include "platform/engine/Utf8.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {
namespace {
// Being weak, this does not keep a field alive merely because it has the focus.
WeakRef<TextField> focus;

void keyboard(bool up) {
    // The desktop's keyboard is SDL's text input; without video there is nothing to raise.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (up) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}
} // namespace

Ref<TextField> TextField::create(const std::string& placeholder, const std::string& fontPath, float fontSize,
                                 Size box) {
    Ref<TextField> field = make<TextField>();
    field->placeholder_ = sanitizeUtf8(placeholder);
    field->fontPath_ = fontPath;
    field->fontSize_ = fontSize;
    field->box_ = box;
    field->label_ = Label::createWithTTF("", fontPath, fontSize, box, TextAlign::Left, VerticalAlign::Center);
    // With its anchor at the corner, the label lines up with the field's own origin, whatever the
    // field's anchor is.
    field->label_->setAnchorPoint({0, 0});
    field->attachChild(field->label_, 0);
    // The label was made with empty text, so this first refresh is what puts the placeholder and
    // the size in place.
    field->refresh();
    return field;
}

TextField::~TextField() = default;

bool TextField::init() {
    setAnchorPoint({0.5f, 0.5f});
    return Widget::init();
}

TextField* TextField::focused() {
    return focus.get();
}

bool TextField::isFocused() const {
    return focus.get() == this;
}

void TextField::attach() {
    if (isFocused()) {
        return;
    }
    // The old field is detached before focus moves: detach does nothing unless its field is the
    // focused one, so afterwards it would leave the old cursor drawn.
    if (TextField* other = focused()) {
        other->detach();
    }
    focus = WeakRef<TextField>(this);
    keyboard(true);
    refresh();
    // The listener may drop the last reference to this field, so one is held until it returns. The
    // listener is also copied, so that it may replace itself while running.
    Ref<TextField> keep(this);
    if (auto began = began_) {
        began(this);
    }
}

void TextField::detach() {
    if (!isFocused()) {
        return;
    }
    // Focus is cleared before refresh, which asks isFocused to decide whether to draw the cursor.
    focus.reset();
    keyboard(false);
    refresh();
}

// Sets the text from code: the cursor goes to the end and the changed listener is not called,
// unlike in insertText. With a limit of 5, "abcdefg" becomes "abcde" with the cursor at 5.
void TextField::setString(const std::string& text) {
    std::vector<char32_t> cps = decodeUtf8(text);
    if (maxLength_ > 0 && cps.size() > maxLength_) {
        cps.resize(maxLength_);
    }
    text_ = encodeUtf8(cps);
    cursor_ = cps.size();
    refresh();
}

void TextField::setPlaceholder(const std::string& text) {
    placeholder_ = sanitizeUtf8(text);
    refresh();
}

void TextField::setMaxLength(size_t characters) {
    maxLength_ = characters;
    // Setting the text again cuts it to the new limit; it also moves the cursor to the end, even
    // when nothing is cut.
    setString(text_);
}

void TextField::setPasswordEnabled(bool on) {
    password_ = on;
    refresh();
}

void TextField::setPasswordCharacter(const std::string& character) {
    passwordCharacter_ = sanitizeUtf8(character);
    refresh();
}

void TextField::setCursorCharacter(const std::string& character) {
    cursorCharacter_ = sanitizeUtf8(character);
    refresh();
}

void TextField::setCursorEnabled(bool on) {
    cursorEnabled_ = on;
    refresh();
}

void TextField::setCursorPosition(size_t position) {
    cursor_ = std::min(position, utf8Length(text_));
    refresh();
}

void TextField::setTextColor(Color4B colour) {
    textColour_ = colour;
    refresh();
}

void TextField::setPlaceholderColor(Color4B colour) {
    placeholderColour_ = colour;
    refresh();
}

void TextField::insertText(const std::string& utf8) {
    std::vector<char32_t> cps = decodeUtf8(text_);
    std::vector<char32_t> typed = decodeUtf8(utf8);
    // Line breaks are dropped because the field holds a single line; pasted text may contain them.
    std::erase_if(typed, [](char32_t c) { return c == '\n' || c == '\r'; });
    if (maxLength_ > 0) {
        // The comparison keeps the unsigned subtraction from wrapping. With a limit of 8 and 6
        // characters present, room is 2, so typing "abc" inserts "ab".
        size_t room = cps.size() < maxLength_ ? maxLength_ - cps.size() : 0;
        if (typed.size() > room) {
            typed.resize(room);
        }
    }
    // Input that was all line breaks or found no room leaves the cursor alone and calls no
    // listener.
    if (typed.empty()) {
        return;
    }
    size_t at = std::min(cursor_, cps.size());
    cps.insert(cps.begin() + static_cast<std::ptrdiff_t>(at), typed.begin(), typed.end());
    text_ = encodeUtf8(cps);
    cursor_ = at + typed.size();
    refresh();
    Ref<TextField> keep(this);
    if (auto changed = changed_) {
        changed(this);
    }
}

void TextField::deleteBackward() {
    std::vector<char32_t> cps = decodeUtf8(text_);
    size_t at = std::min(cursor_, cps.size());
    if (at == 0) {
        return;
    }
    // One code point goes at a time, so a letter followed by a combining accent loses its accent
    // first.
    cps.erase(cps.begin() + static_cast<std::ptrdiff_t>(at - 1));
    text_ = encodeUtf8(cps);
    cursor_ = at - 1;
    refresh();
    Ref<TextField> keep(this);
    if (auto changed = changed_) {
        changed(this);
    }
}

void TextField::pressReturn() {
    Ref<TextField> keep(this);
    if (auto done = return_) {
        done(this);
    }
}

void TextField::refresh() {
    // Setters may run on a field that did not come from create and so has no label yet.
    if (!label_) {
        return;
    }
    std::vector<char32_t> cps = decodeUtf8(text_);
    std::string shown;
    if (password_) {
        // The mask is repeated once per code point, not per byte, so a two-byte letter shows one
        // mark.
        for (size_t i = 0; i < cps.size(); ++i) {
            shown += passwordCharacter_;
        }
    } else {
        shown = text_;
    }
    if (isFocused() && cursorEnabled_) {
        // The cursor goes after the cursor_-th character of what is shown.
        std::vector<char32_t> view = decodeUtf8(shown);
        // A mask may be several code points long, so the cursor is scaled to match: with a mask of
        // two and cursor_ at 3, it goes in at 6. The bound by view.size() covers an empty mask,
        // where nothing is shown.
        size_t perChar = password_ ? std::max<size_t>(1, utf8Length(passwordCharacter_)) : 1;
        size_t at = std::min(view.size(), cursor_ * perChar);
        std::vector<char32_t> caret = decodeUtf8(cursorCharacter_);
        view.insert(view.begin() + static_cast<std::ptrdiff_t>(at), caret.begin(), caret.end());
        shown = encodeUtf8(view);
    }
    // A focused field with its cursor enabled shows the cursor in place of the placeholder; with
    // the cursor disabled, the placeholder stays until text arrives.
    bool placeholder = text_.empty() && !placeholder_.empty() && !(isFocused() && cursorEnabled_);
    label_->setString(placeholder ? placeholder_ : shown);
    label_->setTextColor(placeholder ? placeholderColour_ : textColour_);
    // A box with a positive width fixes the field's size; otherwise the field takes the size of
    // its label and changes with the text.
    Size size = box_.width > 0 ? box_ : label_->getContentSize();
    if (box_.width <= 0) {
        size.width = std::max(size.width, label_->getContentSize().width);
    }
    Widget::setContentSize(size);
}

bool TextField::touchBegan(const Touch&) {
    return true;
}

void TextField::touchEnded(const Touch& touch) {
    // Focus is decided where the touch ends, so a finger that slides off the field before lifting
    // does not focus it.
    if (hitTest(touch.location)) {
        attach();
    }
}

void TextField::onExit() {
    // Leaving gives up the focus, so that text input does not stay on for a field that has left.
    detach();
    Widget::onExit();
}

void TextField::describe(NodeInfo& info) const {
    Widget::describe(info);
    info.text = text_;
}

} // namespace engine
