#pragma once
// A choice widget: a head button with a caption that unrolls a panel holding a scrolling list of
// item nodes; tapping the panel's top strip rolls it up again. The items come from outside and
// handle their own taps.

#include "platform/engine/Button.h"
#include "platform/engine/Clip.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/ScrollView.h"

#include <string>

class DropdownList : public engine::Node {
public:
    enum State : int32_t { Closed = 0, Open = 1, Moving = 2 };

    static constexpr float SlideSeconds = 0.3f;
    static constexpr float RowShare = 1.1f;

    static engine::Ref<DropdownList> create(const std::string& headImage, const std::string& listImage,
                                            const std::string& headDisabledImage);
    std::string className() const override { return "DropdownList"; }

    void expand();
    void close();
    void toggle();
    // A font ending in ".fnt" gives a bitmap caption scaled to the size; any other a TrueType one.
    void setLabel(const std::string& text, const std::string& font, float size);
    void setLabelText(const std::string& text);
    void setEnabled(bool enabled);
    void addItemToList(const engine::Ref<engine::Node>& node);

    State getState() const { return state_; }
    engine::Label* caption() const { return caption_.get(); }
    engine::ScrollView* itemList() const { return list_; }

private:
    bool build(const std::string& headImage, const std::string& listImage,
               const std::string& headDisabledImage);
    void placeCaptionOnHead();

    engine::Button* head_ = nullptr;
    engine::Button* strip_ = nullptr;
    engine::Picture* panel_ = nullptr;
    engine::Clip* window_ = nullptr;
    engine::Ref<engine::Label> caption_;
    engine::ScrollView* list_ = nullptr;
    State state_ = Closed;
    size_t items_ = 0;
};
