#pragma once
// One row of the news list: a closed or open envelope and the title. Tapping it marks the item
// read, opens the envelope and shows the item in the message dialog.

#include "Classes/Shell/NewsItem.h"
#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"

class MessageItem : public engine::Button {
public:
    static constexpr engine::Size RowSize{790, 121};

    static engine::Ref<MessageItem> create(const NewsItem& item);
    std::string className() const override { return "MessageItem"; }

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    bool isRead() const { return read_; }
    engine::Picture* envelope() const { return envelope_; }

    explicit MessageItem(NewsItem item)
        : item_(std::move(item)) {}

protected:
    bool init() override;

private:
    NewsItem item_;
    engine::Picture* envelope_ = nullptr;
    bool read_ = false;
};
