#include "platform/engine/Ref.h"

namespace engine {

Object::~Object() {
    if (life_) {
        life_->alive = false;
    }
}

void Object::dropOwner() const {
    if (--owners_ == 0) {
        // An object may be handed to a new owner from inside its own destructor (a parent
        // clearing links, say); the count stays positive there, so the destructor runs once.
        owners_ = 1 << 30;
        if (life_) {
            life_->alive = false;
        }
        delete this;
    }
}

std::shared_ptr<Object::Life> Object::life() const {
    if (!life_) {
        life_ = std::make_shared<Life>();
    }
    return life_;
}

} // namespace engine
