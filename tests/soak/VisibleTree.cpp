#include "tests/soak/VisibleTree.h"

#include <rapidjson/document.h>

namespace soak {
namespace {

std::string textOf(const rapidjson::Value& node, const char* key) {
    const auto found = node.FindMember(key);
    return found != node.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string{};
}

} // namespace

std::vector<VisibleNode> parseVisibleTree(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    std::vector<VisibleNode> nodes;
    if (document.HasParseError() || !document.IsArray()) {
        return nodes;
    }
    for (const auto& entry : document.GetArray()) {
        if (!entry.IsObject()) {
            continue;
        }
        VisibleNode node;
        node.className = textOf(entry, "class");
        node.name = textOf(entry, "name");
        node.text = textOf(entry, "text");
        if (const auto box = entry.FindMember("box");
            box != entry.MemberEnd() && box->value.IsArray() && box->value.Size() == 4) {
            float* fields[] = {&node.x, &node.y, &node.width, &node.height};
            for (rapidjson::SizeType i = 0; i < 4; ++i) {
                if (box->value[i].IsNumber()) {
                    *fields[i] = static_cast<float>(box->value[i].GetDouble());
                }
            }
        }
        if (const auto enabled = entry.FindMember("enabled");
            enabled != entry.MemberEnd() && enabled->value.IsBool()) {
            node.enabled = enabled->value.GetBool();
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

} // namespace soak
