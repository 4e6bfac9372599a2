#pragma once
// Field codecs: how a designer field reads from JSON. Supported types: bool, int,
// float, double, std::string, Vec2, Vec3, Color ([r,g,b] or [r,g,b,a], or
// "#rrggbb"), Quat (Euler degrees), enums with EnumTraits, std::vector of any of
// these, records with a static Describe(RecordDesc<R>&), references to objects
// (Ref<GameObject>, TransformRef) and components (Ref<T>) written as
// {"ref": "Path/To/Object"}, and shared assets (std::shared_ptr<const T>) written
// as their path below content/ without extension.
//
// Reading is strict: a wrong type fails with ContentError("<file>: <json path>:
// <reason>"). Reference paths are relative to the file's top level: in a
// template, to its root object ("" or "." is the root itself, "Model/RightHand" a
// descendant); in a scene, the first name is a root object's name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/content_error.h"
#include "engine/core/content_root.h"
#include "engine/core/describe.h"
#include "engine/core/json_reader.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"  // templates are assets every field may name

namespace ob {

// Resolves the reference fields of one built tree once every node exists.
struct PendingRef {
    std::string path;
    std::string where;                        // file and JSON path, for the error
    std::function<bool(GameObject*)> assign;  // false: the object lacks the component
    // Whether an object with these components would do (checked when a file is read).
    std::function<bool(const std::vector<std::unique_ptr<Component>>&)> accepts;
    std::string wanted;  // what the field wants, for the error
};

// The reader of one file's designer fields; reference fields leave their
// pending references in `refs` (none allowed when it is null).
struct LoadContext : JsonReader {
    explicit LoadContext(std::string file, std::vector<PendingRef>* pending = nullptr)
        : JsonReader(std::move(file)), refs(pending) {}
    std::vector<PendingRef>* refs;
};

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

// ---------------------------------------------------------------- codecs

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

// A record with Describe, read from content/<path>.json (no object references:
// an asset is shared by every object that names it).
template <class T>
std::shared_ptr<T> LoadRecordAsset(const std::string& path) {
    static_assert(HasDescribe<T>::value, "an asset type needs Describe or an AssetLoader of its own");
    auto out = std::make_shared<T>();
    LoadContext ctx(path + ".json");
    ReadRecord(Content::ReadJson(path), *out, DescriptionOf<T>(), ctx);
    return out;
}

// The default asset loader reads a record.
template <class T, class E>
std::shared_ptr<T> AssetLoader<T, E>::Load(const std::string& path) {
    return LoadRecordAsset<T>(path);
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

}  // namespace ob
