#pragma once
// Pictures by path: a resource path (sought under the resource folders), or an absolute path.
// Loaded pictures are kept; a failure is reported, recorded as missing and never cached.

#include "platform/engine/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

    // Decodes these pictures on a thread of its own, for what the running scene may show later
    // (a celebration, a result): the first frame that shows them then decodes nothing. Each is
    // cached once decoded, as one loaded ahead of its use; those cached already are left alone.
    void preloadInBackground(const std::vector<std::string>& paths);
    // Drops the preloads not yet cached; the stage calls it when the scene changes, so that what
    // the scene that left asked for does not outlive it.
    void cancelPreloads();
    // Waits until every preload asked for so far is decoded or dropped: the stage does before it
    // is torn down, and tests do.
    void waitForPreloads();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    struct Preloads;
    Ref<Texture> load(const std::string& path, bool recordMissing);
    // Caches what the worker has decoded since the last call.
    void adoptPreloaded();
    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unique_ptr<Preloads> preloads_;
};

} // namespace engine
