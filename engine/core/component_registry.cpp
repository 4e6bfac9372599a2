/*
 * Keeps component types by name in one shared registry, built on first use; Add fills the table
 * that Find and Names read.
 */
#include "engine/core/component_registry.h"

namespace ob {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

ComponentType& ComponentRegistry::Add(const std::string& name,
                                      std::function<std::unique_ptr<Component>()> create) {
    // Adding a name again reuses its entry, so pointers from Find stay valid, while fields and
    // operations start empty.
    ComponentType& t = types_[name];
    t.name = name;
    t.create = std::move(create);
    t.fields.clear();
    t.operations.clear();
    return t;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : types_)
        out.push_back(k);
    return out;
}

}  // namespace ob
