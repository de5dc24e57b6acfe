#pragma once
// Horizontal pages of the view's size that snap into place, by swipe or by call, at once or
// animated. A bad page index is ignored.

#include "platform/engine/Widget.h"

#include <functional>

namespace engine {

class PageView : public Widget, public ClippingNode {
public:
    static constexpr float TakeoverDistance = 12;
    // Seconds an animated page turn takes.
    static constexpr float TurnTime = 0.3f;

    static Ref<PageView> create(Size viewSize);
    std::string className() const override { return "PageView"; }

    // A page is a plain node of the view's size; its children lay out the page.
    Node* addPage();
    void addPage(const Ref<Node>& page);
    size_t getPageCount() const { return pages_.size(); }
    Node* getPage(size_t index) const;
    void removeAllPages();
    int32_t getCurrentPageIndex() const { return current_; }
    void setCurrentPageIndex(int32_t index);
    void scrollToPage(int32_t index);
    void addPageTurnListener(std::function<void(PageView*, int32_t)> listener) {
        listener_ = std::move(listener);
    }

    bool clipsChildren() const override { return true; }
    bool clipContains(Vec2 world) const override;
    bool interceptsDrags() const override { return true; }
    void interceptBegan(const Touch& touch) override;
    bool interceptMoved(const Touch& touch) override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void update(float dt) override;
    void onEnter() override;
    void visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) override;

    PageView() = default;

protected:
    bool init() override;

private:
    void layoutPages();
    void settle(int32_t index, bool animated);

    Ref<Node> strip_;
    std::vector<Ref<Node>> pages_;
    int32_t current_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0;
    float turnFrom_ = 0, turnTo_ = 0, turnElapsed_ = 0;
    bool turning_ = false;
    Vec2 interceptStart_;
    std::function<void(PageView*, int32_t)> listener_;
};

} // namespace engine
