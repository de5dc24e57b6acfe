#pragma once
// Pictures by path: a resource path (sought under the resource folders), or an absolute path.
// Loaded pictures are kept; a failure is reported, recorded as missing and never cached.

#include "platform/engine/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    // The picture, or null (recorded as missing).
    Ref<Texture> get(const std::string& path);
    // The picture, or null without recording it: for probing the end of a numbered set.
    Ref<Texture> probe(const std::string& path);
    bool preload(const std::string& path) { return static_cast<bool>(get(path)); }
    // Pixel size of a picture; zero when it cannot be loaded.
    Size measure(const std::string& path);
    // Forgets a picture; its present users keep showing it.
    void drop(const std::string& path);
    // Forgets every picture that nothing but the cache holds; how many went.
    size_t removeUnusedTextures();
    // Forgets the pictures that were shown and that nothing but the cache holds any more, and
    // keeps those loaded ahead of their use; how many went.
    size_t removeTexturesNoLongerShown();
    void clear();
    bool isCached(const std::string& path) const;

private:
    Ref<Texture> load(const std::string& path, bool recordMissing);
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

} // namespace engine
