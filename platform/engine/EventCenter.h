#pragma once
// Named custom events. Dispatch is synchronous and the data is valid during it. A listener may be
// bound to a node: it hears events only while the node is in the running scene and dies with it.
// Listeners may come and go during dispatch; removing one twice, or a name with none, is no error.

#include "platform/engine/Ref.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

struct CustomEvent {
    const std::string& name;
    const std::any& data;

    template <typename T> const T* get() const { return std::any_cast<T>(&data); }
};

class EventCenter {
public:
    using ListenerId = uint64_t;

    static EventCenter& shared();

    ListenerId addListener(const std::string& name, std::function<void(const CustomEvent&)> handler,
                           Node* owner = nullptr);
    void removeListener(ListenerId id);
    void removeListeners(const std::string& name);
    void removeListenersOf(const Node* owner);
    void dispatch(const std::string& name, const std::any& data = {});
    size_t listenerCount(const std::string& name) const;
    void clear();

private:
    struct Entry;
    void compact();

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
    int32_t depth_ = 0;
};

} // namespace engine
