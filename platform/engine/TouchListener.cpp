/*
 * Creates listeners that are enabled and swallow nothing until told to.
 */
#include "platform/engine/TouchListener.h"

namespace engine {

Ref<TouchListener> TouchListener::create() {
    return makeRef<TouchListener>();
}

} // namespace engine
