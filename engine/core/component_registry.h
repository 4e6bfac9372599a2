#pragma once
// The component registry: every component type the content may name, with its
// factory, its designer fields and the operations a button may call by name.
//
// A component lists its designer fields beside its class, in a file of its own
// (`<component>_fields.cpp`), and the game only names the types:
//
//   void CharacterControl::Describe(ComponentDesc<CharacterControl>& d) {
//       d.field("_speed", &CharacterControl::_speed)
//           .field("_attackSet", &CharacterControl::_attackSet);
//   }
//   Register<CharacterControl>("CharacterControl");  // calls Describe
//
// A type without Describe can list its fields on the returned description.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/field_codec.h"

namespace ob {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, std::function<void(Component&, const Json&, LoadContext&)>> fields;
    // Public operations a button (or a tool) may call by name.
    std::map<std::string, std::function<void(Component&)>> operations;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Get();
    const ComponentType* Find(const std::string& name) const;
    ComponentType& Add(const std::string& name, std::function<std::unique_ptr<Component>()> create);
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, ComponentType> types_;
};

template <class T>
class ComponentDesc {
  public:
    explicit ComponentDesc(ComponentType& type) : type_(type) {}
    template <class M, class Owner>
    ComponentDesc& field(const std::string& name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_.fields[name] = [member](Component& c, const Json& j, LoadContext& ctx) {
            ReadField(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }

    // Names a public operation (a method taking no arguments) for buttons.
    template <class Owner>
    ComponentDesc& op(const std::string& name, void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_.operations[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

  private:
    ComponentType& type_;
};

// Registers (or re-registers) a component type by name, with the fields its
// static Describe(ComponentDesc<T>&) lists when it has one.
template <class T>
ComponentDesc<T> Register(const std::string& name) {
    ComponentType& type = ComponentRegistry::Get().Add(name, [] { return MakeComponent<T>(); });
    ComponentDesc<T> desc(type);
    if constexpr (requires { T::Describe(desc); }) T::Describe(desc);
    return desc;
}

}  // namespace ob
