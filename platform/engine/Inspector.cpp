/*
 * Lets a driver look at the running scene and act on it as a user would. Reading starts from one
 * walk over the visible nodes in drawing order, which serves the tree listing, its JSON form and
 * the search for a widget by name. Acting goes through the stage's touch injection or the focused
 * text field. The walk collects bare pointers, so they are to be used before the scene changes.
 */
#include "platform/engine/Inspector.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextField.h"
#include "platform/engine/Transition.h"

#include <fmt/format.h>

namespace engine {
namespace {
// Depth-first in drawing order: children below, the node, children above.
void walk(Node* node, std::vector<Node*>& out) {
    // A hidden node hides its whole subtree, whatever its children say of themselves.
    if (!node->isVisible()) {
        return;
    }
    for (const Ref<Node>& child : node->getChildren()) {
        if (child->getLocalZOrder() < 0) {
            walk(child.get(), out);
        }
    }
    out.push_back(node);
    for (const Ref<Node>& child : node->getChildren()) {
        if (child->getLocalZOrder() >= 0) {
            walk(child.get(), out);
        }
    }
}

std::vector<Node*> visibleNodes() {
    std::vector<Node*> out;
    Scene* scene = Stage::shared().getRunningScene();
    // During a transition the incoming scene is reported, not the transition itself.
    if (auto* transition = dynamic_cast<Transition*>(scene)) {
        scene = transition->incoming();
    }
    if (scene) {
        walk(scene, out);
    }
    return out;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned, so that the bytes of UTF-8 text, 0x80 and up, are not taken for negative
    // values below 0x20 and escaped.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += fmt::format("\\u{:04x}", c);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}
} // namespace

std::vector<NodeInfo> visibleTree() {
    std::vector<NodeInfo> out;
    for (Node* node : visibleNodes()) {
        NodeInfo info;
        info.className = node->className();
        info.name = node->getName();
        info.box = node->getWorldBoundingBox();
        // Called with the class, name and box already filled in.
        node->describe(info);
        out.push_back(std::move(info));
    }
    return out;
}

Widget* findVisibleWidget(const std::string& name) {
    std::vector<Node*> nodes = visibleNodes();
    // Searched from the end, so among widgets of the same name the one drawn last, on top, is
    // found. Other nodes with that name are passed over.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if ((*it)->getName() == name) {
            if (auto* widget = dynamic_cast<Widget*>(*it)) {
                return widget;
            }
        }
    }
    return nullptr;
}

void tapAt(Vec2 point) {
    Stage& stage = Stage::shared();
    stage.injectTouch(TouchPhase::Began, point);
    stage.injectTouch(TouchPhase::Ended, point);
}

void dragBetween(Vec2 from, Vec2 to, int32_t moves) {
    Stage& stage = Stage::shared();
    stage.injectTouch(TouchPhase::Began, from);
    // At least one move is sent, which also keeps the division below from dividing by zero.
    moves = std::max(1, moves);
    for (int32_t i = 1; i <= moves; ++i) {
        // From x 0 to 100 in 4 moves the touch passes 25, 50, 75 and 100, so the last move is
        // already at the end point.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        stage.injectTouch(TouchPhase::Moved, from + (to - from) * t);
    }
    stage.injectTouch(TouchPhase::Ended, to);
}

bool typeText(const std::string& text) {
    TextField* field = TextField::focused();
    if (!field) {
        return false;
    }
    // Focus is read once: the rest of the text goes to this field even if a return moves the
    // focus, and the reference keeps the field alive meanwhile.
    Ref<TextField> keep(field);
    std::string run;
    // Plain characters are gathered and inserted together, which keeps multi-byte characters
    // whole. "ab\ncd" becomes insert "ab", return, insert "cd".
    auto flush = [&] {
        if (!run.empty()) {
            keep->insertText(run);
            run.clear();
        }
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
            keep->pressReturn();
        } else if (c == '\b') {
            flush();
            keep->deleteBackward();
        } else {
            run += c;
        }
    }
    // Inserts what follows the last control character.
    flush();
    return true;
}

std::string visibleTreeJson() {
    std::string out = "[";
    bool first = true;
    for (const NodeInfo& info : visibleTree()) {
        out += first ? "" : ",";
        first = false;
        out +=
            fmt::format("{{\"class\":{},\"name\":{},\"text\":{},\"picture\":{},\"box\":[{:g},{:g},{:g},{:g}],"
                        "\"enabled\":{}}}",
                        jsonString(info.className), jsonString(info.name), jsonString(info.text),
                        jsonString(info.picture), info.box.minX(), info.box.minY(), info.box.size.width,
                        info.box.size.height, info.enabled ? "true" : "false");
    }
    return out + "]";
}

} // namespace engine
