#pragma once
// A modal dialog with an Accept and a Reject button for a received invitation. Its user supplies
// both actions; neither closes the dialog by itself, the close button does.

#include "platform/engine/Button.h"

#include <functional>

class CapsaInviteAcceptLayer : public engine::Node {
public:
    using Action = std::function<void(engine::Button*)>;

    static engine::Ref<CapsaInviteAcceptLayer> create();
    std::string className() const override { return "CapsaInviteAcceptLayer"; }

    void setCallback(Action accept, Action reject);
    void onCloseDialog();
    engine::Button* acceptButton() const { return m_acceptButton; }
    engine::Button* rejectButton() const { return m_rejectButton; }
    CapsaInviteAcceptLayer() = default;

protected:
    bool init() override;

private:
    engine::Button* m_acceptButton = nullptr;
    engine::Button* m_rejectButton = nullptr;
};
