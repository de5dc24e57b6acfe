/*
 * Keeps one shared texture per path, so a picture is decoded once while it stays cached. A lookup
 * first adopts what the background worker has finished, then searches the map, and decodes on the
 * spot if the path is still absent. Paths travel to the worker through a queue and decoded
 * surfaces come back through a list, both under the mutex in Preloads; the texture map has no lock
 * and belongs to the main thread. Textures are reference counted, so removing one from the cache
 * leaves it alive for its other owners.
 */
#include "platform/engine/TextureCache.h"

#include "platform/engine/Assets.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// The worker decodes one path after another; what it finishes waits in `done` for the main
// thread, which alone makes textures and touches the cache. A preload belongs to the scene that
// asked for it: the round it was asked in must still be the current one when it is done.
struct TextureCache::Preloads {
    struct Decoded {
        std::string path;
        Texture::Decoded picture;
    };

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::pair<std::string, uint64_t>> queue;
    std::vector<Decoded> done;
    uint64_t round = 0;
    // True while a path is being decoded with the lock released. The queue can already be empty
    // then, so waiting for the worker has to test both.
    bool busy = false;
    bool stopping = false;
    // Lets adoptPreloaded skip the mutex on lookups when nothing is waiting.
    std::atomic<bool> ready{false};
    std::thread worker;

    ~Preloads() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) {
            // The worker finishes the decode it is in and leaves the rest of the queue. Only after
            // the join can the finished surfaces be freed without the lock.
            worker.join();
        }
        dropDone();
    }

    // Call it with the mutex held, or once the worker has ended. These surfaces have no texture
    // yet, so nothing else would free them.
    void dropDone() {
        for (const Decoded& d : done) {
            SDL_FreeSurface(d.picture.surface);
        }
        done.clear();
        ready = false;
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) {
                return;
            }
            auto [path, asked] = std::move(queue.front());
            queue.pop_front();
            busy = true;
            const bool current = asked == round;
            // Decoding is slow, so it runs unlocked; the main thread can meanwhile queue, adopt or
            // cancel.
            lock.unlock();
            const Texture::Decoded picture = current ? Texture::decodeFile(path) : Texture::Decoded{};
            lock.lock();
            busy = false;
            // The round is compared again because a cancel may have come during the decode: a
            // picture asked for in round 4 is freed if the round is now 5. A failed decode leaves
            // no entry, so a later lookup tries the file itself.
            if (picture.surface && asked == round && !stopping) {
                done.push_back({std::move(path), picture});
                ready = true;
            } else if (picture.surface) {
                SDL_FreeSurface(picture.surface);
            }
            if (queue.empty()) {
                idle.notify_all();
            }
        }
    }
};

TextureCache::TextureCache()
    : preloads_(std::make_unique<Preloads>()) {}

TextureCache::~TextureCache() = default;

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

void TextureCache::preloadInBackground(const std::vector<std::string>& paths) {
    Preloads& p = *preloads_;
    {
        std::lock_guard lock(p.mutex);
        for (const std::string& path : paths) {
            // Avoids queueing a path twice. One being decoded has already left the queue and can
            // be queued again; adoptPreloaded frees the second result.
            const bool queued = std::any_of(p.queue.begin(), p.queue.end(),
                                            [&](const auto& entry) { return entry.first == path; });
            if (!path.empty() && !queued && !textures_.count(path)) {
                p.queue.emplace_back(path, p.round);
            }
        }
        // The thread starts with the first real work, so a program that never preloads has none.
        // Its reference to p holds because the destructor of Preloads joins it.
        if (!p.worker.joinable() && !p.queue.empty()) {
            p.worker = std::thread([&p] { p.run(); });
        }
    }
    p.wake.notify_one();
}

void TextureCache::adoptPreloaded() {
    Preloads& p = *preloads_;
    // A relaxed read is enough, as the list itself is read under the mutex; a flag seen late
    // merely leaves the pictures for the next lookup.
    if (!p.ready.load(std::memory_order_relaxed)) {
        return;
    }
    std::vector<Preloads::Decoded> done;
    {
        std::lock_guard lock(p.mutex);
        // Swapping the list out keeps the lock short: textures are made after it is released,
        // while the worker goes on.
        done.swap(p.done);
        p.ready = false;
    }
    for (Preloads::Decoded& d : done) {
        // A lookup may have loaded the same path while the worker was decoding it. The cached
        // texture stays, since others may hold it.
        if (textures_.count(d.path)) {
            SDL_FreeSurface(d.picture.surface);
        } else if (Ref<Texture> texture = Texture::fromDecodedFile(d.picture, d.path)) {
            textures_.emplace(std::move(d.path), std::move(texture));
        }
    }
}

void TextureCache::cancelPreloads() {
    Preloads& p = *preloads_;
    std::lock_guard lock(p.mutex);
    // Does not wait for the worker: a decode already running ends in its own time, and the new
    // round makes the worker discard it.
    ++p.round;
    p.queue.clear();
    p.dropDone();
}

void TextureCache::waitForPreloads() {
    Preloads& p = *preloads_;
    std::unique_lock lock(p.mutex);
    // Returns at once when nothing was queued. Finished pictures are not in the cache yet; the
    // next lookup adopts them.
    p.idle.wait(lock, [&] { return p.queue.empty() && !p.busy; });
}

Ref<Texture> TextureCache::load(const std::string& path, bool recordMissing) {
    if (path.empty()) {
        return {};
    }
    // Adopting first saves decoding a picture that the worker has already finished.
    adoptPreloaded();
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
    // Measuring loads the picture and leaves it cached, and a missing one is recorded; its size is
    // then zero.
    Ref<Texture> texture = get(path);
    return texture ? texture->size() : Size{};
}

void TextureCache::drop(const std::string& path) {
    textures_.erase(path);
}

size_t TextureCache::removeUnusedTextures() {
    // An owner count of 1 means that the cache's own reference is the last one. Returns how many
    // were removed.
    return std::erase_if(textures_, [](const auto& entry) { return entry.second->ownerCount() == 1; });
}

size_t TextureCache::removeTexturesNoLongerShown() {
    return std::erase_if(textures_, [](const auto& entry) {
        // Unlike removeUnusedTextures, this spares pictures without a renderer texture, such as
        // those preloaded for a scene that has not drawn them yet.
        return entry.second->ownerCount() == 1 && entry.second->wasShown();
    });
}

void TextureCache::clear() {
    // Cancelling first empties the queue, so the wait lasts for at most the one decode in
    // progress.
    cancelPreloads();
    waitForPreloads();
    textures_.clear();
}

bool TextureCache::isCached(const std::string& path) const {
    // Does not adopt, so a finished preload still waiting for a lookup counts as not cached.
    return textures_.count(path) != 0;
}

} // namespace engine
