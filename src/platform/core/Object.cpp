/*
 * Gives each object a life token and a running id, and clears the token on destruction.
 */
#include "platform/core/Object.h"

namespace platform {
namespace {
int nextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {}
Object::~Object() { token_->alive = false; }

}  // namespace platform
