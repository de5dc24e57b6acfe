#pragma once
// A news item in full: the hostess slides in from the left and the message card slides out from
// behind her. Modal while it is shown.

#include "platform/engine/Button.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <string>

class MessageView : public engine::Node {
public:
    static constexpr int32_t DialogZ = 11000;

    static engine::Ref<MessageView> create(const std::string& text, const std::string& title,
                                           const std::string& author, bool isAnnouncement);
    std::string className() const override { return "MessageView"; }

    void show(engine::Node* node);
    void hide();
    static engine::Scene* findScene(engine::Node* node);
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);

private:
    bool build(const std::string& text, const std::string& title, const std::string& author,
               bool isAnnouncement);

    engine::Node* slideGroup_ = nullptr;
    engine::Picture* hostess_ = nullptr;
    engine::Picture* card_ = nullptr;
    engine::Vec2 groupStart_;
};
