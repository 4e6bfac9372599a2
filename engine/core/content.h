#pragma once
// Content loading: component types with their designer fields, shared assets by
// path, templates (Prefab) and scene files.
//
// Every component type registers a factory and describes its designer fields:
//
//   Register<CharacterControl>("CharacterControl")
//       .field("_speed", &CharacterControl::_speed)
//       .field("_attackSet", &CharacterControl::_attackSet);
//
// Supported field types: bool, int, float, double, std::string, Vec2, Vec3, Color
// ([r,g,b] or [r,g,b,a]), Quat (Euler degrees), enums with EnumTraits, std::vector of
// any of these, records with a static Describe(RecordDesc<R>&), references to
// objects (Ref<GameObject>, TransformRef) and components (Ref<T>) written as
// {"ref": "Path/To/Object"}, and shared assets (std::shared_ptr<const T>) written as
// their path below content/ without extension.
//
// Loading is strict: an unknown component or field, a wrong type or a dangling
// reference throws ContentError("<file>: <json path>: <reason>").
// Reference paths are relative to the file's top level: in a template, to its root
// object ("" or "." is the root itself, "Model/RightHand" a descendant); in a
// scene, the first name is a root object's name.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/object.h"
#include "engine/core/project.h"

namespace ob {

using Json = nlohmann::json;

// Where content/ lives (OB_CONTENT_DIR by default, or set by --content).
class Content {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Reads content/<relative> as text; throws ContentError when it is missing.
    static std::string ReadText(const std::string& relative);
    // Reads and parses content/<assetPath>.json.
    static Json ReadJson(const std::string& assetPath);
    static bool Exists(const std::string& assetPath);
};

struct LoadContext;

// Resolves the reference fields of one built tree once every node exists.
struct PendingRef {
    std::string path;
    std::string where;                        // file and JSON path, for the error
    std::function<bool(GameObject*)> assign;  // false: the object lacks the component
    // Whether an object with these components would do (checked when a file is read).
    std::function<bool(const std::vector<std::unique_ptr<Component>>&)> accepts;
    std::string wanted;  // what the field wants, for the error
};

struct LoadContext {
    std::string file;
    std::vector<std::string> jsonPath;
    bool validating = false;  // reading into a throwaway component: refs are only checked
    std::vector<PendingRef>* refs = nullptr;

    std::string Where() const;
    [[noreturn]] void Fail(const std::string& reason) const;
    struct Scope {
        LoadContext& ctx;
        Scope(LoadContext& c, std::string segment) : ctx(c) { ctx.jsonPath.push_back(std::move(segment)); }
        ~Scope() { ctx.jsonPath.pop_back(); }
    };
};

// ---------------------------------------------------------------- enums

// Specialise with the names of E's values 0..N-1, in order:
//   template <> struct EnumTraits<AnimStates> { static constexpr const char* names[] = {"IDLE", ...}; };
template <class E>
struct EnumTraits;

template <class E, class = void>
struct HasEnumTraits : std::false_type {};
template <class E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::names)>> : std::true_type {};

template <class E>
const char* EnumName(E value) {
    auto i = static_cast<size_t>(value);
    constexpr size_t n = std::size(EnumTraits<E>::names);
    return i < n ? EnumTraits<E>::names[i] : "?";
}

// ---------------------------------------------------------------- records

template <class R>
class RecordDesc {
  public:
    using Reader = std::function<void(R&, const Json&, LoadContext&)>;
    template <class M>
    RecordDesc& field(std::string name, M R::*member);
    const Reader* Find(const std::string& name) const {
        auto it = fields_.find(name);
        return it == fields_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [k, v] : fields_)
            out.push_back(k);
        return out;
    }

  private:
    std::map<std::string, Reader> fields_;
};

template <class R, class = void>
struct HasDescribe : std::false_type {};
template <class R>
struct HasDescribe<R, std::void_t<decltype(R::Describe(std::declval<RecordDesc<R>&>()))>> : std::true_type {};

template <class R>
const RecordDesc<R>& DescriptionOf() {
    static const RecordDesc<R> desc = [] {
        RecordDesc<R> d;
        R::Describe(d);
        return d;
    }();
    return desc;
}

// ---------------------------------------------------------------- assets

// How an asset type loads from its path. The default reads content/<path>.json
// into a record with Describe; other assets (clips, controllers, sprites, sounds)
// specialise AssetLoader<T>.
template <class T, class = void>
struct AssetLoader {
    static std::shared_ptr<T> Load(const std::string& path);
};

class Assets {
  public:
    // Loads once per (type, path) and shares the result read-only.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& cache = Cache();
        auto it = cache.find(key);
        if (it != cache.end()) return std::static_pointer_cast<const T>(it->second);
        std::shared_ptr<const T> loaded = AssetLoader<T>::Load(path);
        cache[key] = loaded;
        return loaded;
    }
    // Forgets every cached asset (tests, or content reloads).
    static void Clear() { Cache().clear(); }

  private:
    struct KeyHash {
        size_t operator()(const std::pair<std::type_index, std::string>& k) const {
            return k.first.hash_code() ^ std::hash<std::string>()(k.second);
        }
    };
    static std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, KeyHash>&
    Cache();
};

// ---------------------------------------------------------------- field codecs

template <class T, class = void>
struct FieldCodec;

template <class T>
void ReadField(const Json& j, T& out, LoadContext& ctx) {
    FieldCodec<T>::Read(j, out, ctx);
}

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail(std::string("expected true or false, got ") + JsonTypeName(j));
        out = j.get<bool>();
    }
};
template <>
struct FieldCodec<int> {
    static void Read(const Json& j, int& out, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
    static void Read(const Json& j, float& out, LoadContext& ctx);
};
template <>
struct FieldCodec<double> {
    static void Read(const Json& j, double& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected a string, got ") + JsonTypeName(j));
        out = j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void Read(const Json& j, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const Json& j, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Quat> {
    static void Read(const Json& j, Quat& out, LoadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumTraits<E>::value>> {
    static void Read(const Json& j, E& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected an enum name, got ") + JsonTypeName(j));
        const std::string s = j.get<std::string>();
        size_t i = 0;
        for (const char* name : EnumTraits<E>::names) {
            if (s == name) {
                out = static_cast<E>(i);
                return;
            }
            ++i;
        }
        std::string known;
        for (const char* name : EnumTraits<E>::names)
            known += std::string(known.empty() ? "" : ", ") + name;
        ctx.Fail("unknown value \"" + s + "\" (expected one of " + known + ")");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected an array, got ") + JsonTypeName(j));
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, std::to_string(i));
            ReadField(j[i], out[i], ctx);
        }
    }
};

template <class R>
void ReadRecord(const Json& j, R& out, const RecordDesc<R>& desc, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected an object, got ") + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto* reader = desc.Find(it.key());
        LoadContext::Scope s(ctx, it.key());
        if (!reader) ctx.Fail("unknown field \"" + it.key() + "\"");
        (*reader)(out, it.value(), ctx);
    }
}

template <class R>
struct FieldCodec<R, std::enable_if_t<HasDescribe<R>::value>> {
    static void Read(const Json& j, R& out, LoadContext& ctx) { ReadRecord(j, out, DescriptionOf<R>(), ctx); }
};

template <class R>
template <class M>
RecordDesc<R>& RecordDesc<R>::field(std::string name, M R::*member) {
    fields_[std::move(name)] = [member](R& r, const Json& j, LoadContext& ctx) {
        ReadField(j, r.*member, ctx);
    };
    return *this;
}

// The default: a record with Describe, read from content/<path>.json (no
// object references: an asset is shared by every object that names it).
template <class T, class E>
std::shared_ptr<T> AssetLoader<T, E>::Load(const std::string& path) {
    static_assert(HasDescribe<T>::value, "an asset type needs Describe or an AssetLoader of its own");
    auto out = std::make_shared<T>();
    LoadContext ctx{path + ".json", {}, false, nullptr};
    ReadRecord(Content::ReadJson(path), *out, DescriptionOf<T>(), ctx);
    return out;
}

// Shared assets by path.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
    static void Read(const Json& j, std::shared_ptr<const T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) ctx.Fail(std::string("expected an asset path, got ") + JsonTypeName(j));
        try {
            out = Assets::Load<T>(j.get<std::string>());
        } catch (const ContentError& e) {
            ctx.Fail(std::string("cannot load \"") + j.get<std::string>() + "\": " + e.what());
        }
    }
};

// Object and component references.
std::string ReadRefPath(const Json& j, LoadContext& ctx);
void AddPendingRef(LoadContext& ctx, std::string path, std::string wanted,
                   std::function<bool(GameObject*)> assign,
                   std::function<bool(const std::vector<std::unique_ptr<Component>>&)> accepts = nullptr);

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
        if (j.is_null()) return out.Reset();
        std::string path = ReadRefPath(j, ctx);
        AddPendingRef(ctx, path, "an object", [&out](GameObject* o) {
            out = o;
            return true;
        });
    }
};
template <>
struct FieldCodec<TransformRef> {
    static void Read(const Json& j, TransformRef& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = TransformRef();
            return;
        }
        std::string path = ReadRefPath(j, ctx);
        AddPendingRef(ctx, path, "an object", [&out](GameObject* o) {
            out = TransformRef(o);
            return true;
        });
    }
};
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) return out.Reset();
        std::string path = ReadRefPath(j, ctx);
        AddPendingRef(
            ctx, path, "the component this field wants",
            [&out](GameObject* o) {
                T* c = o->GetComponent<T>();
                out = c;
                return c != nullptr;
            },
            [](const std::vector<std::unique_ptr<Component>>& components) {
                for (auto& c : components)
                    if (dynamic_cast<T*>(c.get())) return true;
                return false;
            });
    }
};

// ---------------------------------------------------------------- component types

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
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}
    template <class M, class Owner>
    ComponentTypeBuilder& field(const std::string& name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_.fields[name] = [member](Component& c, const Json& j, LoadContext& ctx) {
            ReadField(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }

    // Names a public operation (a method taking no arguments) for buttons.
    template <class Owner>
    ComponentTypeBuilder& op(const std::string& name, void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_.operations[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

  private:
    ComponentType& type_;
};

// Registers (or re-registers) a component type by name.
template <class T>
ComponentTypeBuilder<T> Register(const std::string& name) {
    ComponentType& type = ComponentRegistry::Get().Add(name, [] { return std::make_unique<T>(); });
    return ComponentTypeBuilder<T>(type);
}

// ---------------------------------------------------------------- templates and scenes

// A template: object descriptions read and checked once, built on Instantiate.
class Prefab {
  public:
    struct ComponentDesc {
        const ComponentType* type;
        const Json* fields;  // points into the owning Prefab's document
        std::string jsonPath;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{1, 1, 1};
        std::vector<ComponentDesc> components;
        std::vector<Node> children;
        std::shared_ptr<const Prefab> nested;  // {"prefab": path}: built from another template
        bool overridesName = false, overridesActive = false, overridesTransform = false;
        std::string jsonPath;
    };

    // Reads and checks a document: either one object (a template) or
    // {"objects": [...]} (a scene). Throws ContentError.
    static std::shared_ptr<Prefab> Parse(Json document, const std::string& file,
                                         const ProjectSettings& project);

    const std::vector<Node>& roots() const { return roots_; }
    const std::string& file() const { return file_; }
    bool isScene() const { return isScene_; }

  private:
    Json document_;
    std::vector<Node> roots_;
    std::string file_;
    bool isScene_ = false;
};

// Templates load through the project settings of the current world.
template <>
struct AssetLoader<Prefab> {
    static std::shared_ptr<Prefab> Load(const std::string& path);
};

// Named resources: Resources::Load("items/3Crowbar") is the template at
// content/resources/items/3Crowbar.json, or null (and a warning) when there is none.
class Resources {
  public:
    static PrefabRef Load(const std::string& name);
};

// Used by the world: build a template's tree (all of it, references resolved,
// then woken), a whole scene, or read a scene ahead of time.
GameObject* BuildPrefab(World& world, const Prefab& prefab, Transform* parent, const Vec3* position,
                        const Quat* rotation);
void BuildSceneObjects(World& world, const std::string& sceneName);
void PreloadScene(const std::string& sceneName);

}  // namespace ob
