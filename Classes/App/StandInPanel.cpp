#include "Classes/App/StandInPanel.h"

#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shop/StoreCatalogue.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"

namespace app {
namespace {

constexpr const char* UpdateKey = "stand_in_panel";

desktop::StandIn* requests = nullptr;
engine::WeakRef<MessageAlert> panel;
uint64_t shownId = 0;

// The host's words, or for a purchase what the catalogue calls the product.
std::string panelText(const desktop::PendingStandIn& request) {
    if (request.kind == desktop::StandInKind::Purchase) {
        const auto start = request.text.rfind("Buy ");
        if (start != std::string::npos) {
            std::string productId = request.text.substr(start + 4);
            if (!productId.empty() && productId.back() == '?') {
                productId.pop_back();
            }
            const std::string product = describeProduct(productId);
            if (!product.empty()) {
                return "Store stand-in: no money is taken.\nBuy " + product + "?";
            }
        }
    }
    return request.text;
}

void answer(uint64_t id, bool complete) {
    if (requests) {
        complete ? requests->complete(id) : requests->cancel(id);
    }
}

} // namespace

void StandInPanel::install(desktop::StandIn& queue) {
    requests = &queue;
    // Called on the thread that queued the request; the panel is made on the main thread.
    queue.setOnWaiting(
        [](const desktop::PendingStandIn&) { engine::Stage::shared().post(&StandInPanel::refresh); });
}

void StandInPanel::refresh() {
    update(false);
}

void StandInPanel::update(bool fade) {
    align(fade);
    // While a request waits or its panel shows, an answer given without the panel and a scene
    // change that took the panel away show on the next frame; with none the loop may sleep.
    const MessageAlert* shown = panel.get();
    const bool showing = shown && shown->getParent() && !shown->isHiding();
    auto& scheduler = engine::Scheduler::shared();
    if (requests && (showing || requests->oldest())) {
        scheduler.scheduleUpdate([](float) { refresh(); }, UpdateKey);
    } else {
        scheduler.unscheduleUpdate(UpdateKey);
    }
}

void StandInPanel::align(bool fade) {
    if (!requests) {
        return;
    }
    const std::optional<desktop::PendingStandIn> oldest = requests->oldest();
    MessageAlert* shown = panel.get();
    const bool showing = shown && shown->getParent() && !shown->isHiding();
    if (showing && (!oldest || oldest->id != shownId)) {
        if (fade) {
            shown->hide();
        } else {
            shown->removeFromParent();
        }
    }
    if ((showing && oldest && oldest->id == shownId) || !oldest) {
        return;
    }
    engine::Scene* scene = engine::Stage::shared().getRunningScene();
    if (!scene) {
        return;
    }
    const uint64_t id = oldest->id;
    const auto answerWith = [id](bool complete) {
        return [id, complete] {
            answer(id, complete);
            update(true);
        };
    };
    // A notice is only taken in; every other request is completed or cancelled.
    const bool notice = oldest->kind == desktop::StandInKind::Notice;
    engine::Ref<MessageAlert> alert =
        notice ? MessageAlert::create(panelText(*oldest), false, "OK", answerWith(true), "", {}, false, 0)
               : MessageAlert::create(panelText(*oldest), false, "Complete", answerWith(true), "Cancel",
                                      answerWith(false), false, 0);
    if (!alert) {
        return;
    }
    alert->setName("stand_in");
    alert->show(scene, PanelZ);
    panel = engine::WeakRef<MessageAlert>(alert);
    shownId = id;
}

} // namespace app
