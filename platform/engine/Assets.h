#pragma once
// The record of resources asked for and not found: pictures, sounds and fonts. A missing resource
// never crashes; its path is noted once, in the order first asked.

#include <string>
#include <vector>

namespace engine {

void recordMissingAsset(const std::string& path);
std::vector<std::string> missingAssets();
void clearMissingAssets();

} // namespace engine
