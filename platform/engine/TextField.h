#pragma once
// One line of editable UTF-8 text. A tap focuses it and raises the keyboard; typed text goes to
// the focused field, Backspace deletes before the cursor and Return raises the return callback.
// It has a placeholder, a length limit in characters, a settable cursor character and position,
// and password masking (the real text stays readable).

#include "platform/engine/Label.h"
#include "platform/engine/Widget.h"

#include <functional>

namespace engine {

class TextField : public Widget {
public:
    static Ref<TextField> create(const std::string& placeholder, const std::string& fontPath, float fontSize,
                                 Size box = {});
    std::string className() const override { return "TextField"; }
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return placeholder_; }
    // 0 means no limit.
    void setMaxLength(size_t characters);
    size_t getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool on);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordCharacter(const std::string& character);
    void setCursorCharacter(const std::string& character);
    void setCursorEnabled(bool on);
    // In characters from the start.
    void setCursorPosition(size_t position);
    size_t getCursorPosition() const { return cursor_; }
    void setTextColor(Color4B colour);
    void setPlaceholderColor(Color4B colour);
    Label* getLabel() const { return label_.get(); }

    void addBeganListener(std::function<void(TextField*)> listener) { began_ = std::move(listener); }
    void addChangedListener(std::function<void(TextField*)> listener) { changed_ = std::move(listener); }
    void addReturnListener(std::function<void(TextField*)> listener) { return_ = std::move(listener); }

    // Focus: one field at a time.
    void attach();
    void detach();
    bool isFocused() const;
    static TextField* focused();

    // Editing, as the keyboard does it.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void onExit() override;
    void describe(NodeInfo& info) const override;

    TextField() = default;

protected:
    bool init() override;

private:
    void refresh();

    Ref<Label> label_;
    std::string text_;
    std::string placeholder_;
    std::string fontPath_;
    float fontSize_ = 24;
    Size box_;
    size_t maxLength_ = 0;
    bool password_ = false;
    std::string passwordCharacter_ = "\xE2\x80\xA2";
    std::string cursorCharacter_ = "|";
    bool cursorEnabled_ = true;
    size_t cursor_ = 0;
    Color4B textColour_{255, 255, 255, 255};
    Color4B placeholderColour_{160, 160, 160, 255};
    std::function<void(TextField*)> began_, changed_, return_;
};

} // namespace engine
