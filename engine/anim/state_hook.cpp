/*
 * Stores hook factories by type name; registering a type again replaces its factory, and an
 * unknown type finds null.
 */
#include "engine/anim/state_hook.h"

namespace ob {

void HookRegistry::Register(std::string type, Factory factory) {
    factories_[std::move(type)] = std::move(factory);
}

const HookRegistry::Factory* HookRegistry::Find(std::string_view type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace ob
