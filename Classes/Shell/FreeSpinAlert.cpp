/*
 * Builds a video offer from the free-spin picture and its marker, returning null if the build
 * fails, and centres it on a node.
 */
#include "Classes/Shell/FreeSpinAlert.h"

engine::Ref<FreeSpinAlert> FreeSpinAlert::create(const std::string&) {
    engine::Ref<FreeSpinAlert> alert = make<FreeSpinAlert>();
    return alert && alert->build("ui/MainMenu/popup_menu/freespin.png", Offer) ? alert
                                                                               : engine::Ref<FreeSpinAlert>();
}

void FreeSpinAlert::show(engine::Node* node) {
    attachCentred(node, PopupZ);
}
