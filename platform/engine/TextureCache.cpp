#include "platform/engine/TextureCache.h"

#include "platform/engine/Assets.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::load(const std::string& path, bool recordMissing) {
    if (path.empty()) {
        return {};
    }
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    Ref<Texture> texture = Texture::fromFile(path);
    if (!texture) {
        // Never cached, so a picture that appears later is found.
        if (recordMissing) {
            recordMissingAsset(path);
        }
        return {};
    }
    textures_.emplace(path, texture);
    return texture;
}

Ref<Texture> TextureCache::get(const std::string& path) {
    return load(path, true);
}

Ref<Texture> TextureCache::probe(const std::string& path) {
    return load(path, false);
}

Size TextureCache::measure(const std::string& path) {
    Ref<Texture> texture = get(path);
    return texture ? texture->size() : Size{};
}

void TextureCache::drop(const std::string& path) {
    textures_.erase(path);
}

size_t TextureCache::removeUnusedTextures() {
    return std::erase_if(textures_, [](const auto& entry) { return entry.second->ownerCount() == 1; });
}

size_t TextureCache::removeTexturesNoLongerShown() {
    return std::erase_if(textures_, [](const auto& entry) {
        return entry.second->ownerCount() == 1 && entry.second->wasShown();
    });
}

void TextureCache::clear() {
    textures_.clear();
}

bool TextureCache::isCached(const std::string& path) const {
    return textures_.count(path) != 0;
}

} // namespace engine
