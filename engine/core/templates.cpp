/*
 * Turns JSON object descriptions into checked Prefab trees, and later turns those trees into live
 * objects in a World. Prefab::Parse walks a document with a Parser, which fills the Node tree and
 * a parallel CheckNode tree, then tests the collected reference paths against the latter. Building
 * goes through Builder in a fixed order: create objects and components, assign references, then
 * activate, so waking code finds its references in place. Nested templates re-enter the loader,
 * and a stack shared by those loads stops cycles and deep chains.
 */
#include "engine/core/templates.h"

#include <set>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace ob {

namespace {
// Settings used to check tags, layers and scene names. With no current world, default-constructed
// settings stand in, so a load is judged against those defaults.
const ProjectSettings& CurrentProject() {
    static const ProjectSettings fallback;
    World* w = World::Current();
    return w ? w->project() : fallback;
}
}  // namespace

namespace {

const std::set<std::string>& NodeKeys() {
    static const std::set<std::string> keys = {"name",     "tag",   "layer",      "active",   "position",
                                               "rotation", "scale", "components", "children", "prefab"};
    return keys;
}

// Runs twice per component: on a throwaway instance while parsing and on the real one while
// building. The two skipped keys are read by the callers. Scope adds the key to the path, so an
// error names the exact field.
void ReadComponentFieldsInto(Component& c, const ComponentType& type, const Json& fields, LoadContext& ctx) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        LoadContext::Scope s(ctx, it.key());
        auto f = type.fields.find(it.key());
        if (f == type.fields.end()) ctx.Fail("unknown field \"" + it.key() + "\" of " + type.name);
        f->second(c, it.value(), ctx);
    }
}

// State for one document. A throw leaves depth and ctx.refs unrestored, which does not matter
// because Prefab::Parse makes a new Parser per call.
struct Parser {
    const ProjectSettings& project;
    LoadContext ctx;
    // Throwaway components built while checking, kept so references can be
    // checked against the component types of their targets.
    struct CheckNode {
        std::string name;
        std::vector<std::unique_ptr<Component>> components;
        std::vector<CheckNode> children;
    };

    int depth = 0, objects = 0;

    // Fills node for building and check for the reference test, in step. A nested template's root
    // values are copied in first, then the keys present here overwrite them. References are tested
    // after the whole document is read, so a field may name a later object.
    void ParseNode(const Json& j, Prefab::Node& node, CheckNode& check, std::vector<PendingRef>& refs) {
        if (!j.is_object()) ctx.Fail(std::string("expected an object description, got ") + JsonTypeName(j));
        // Counted across the whole document: object 5000 passes and object 5001 fails. Objects
        // inside a nested template count in that template's own parse.
        if (++objects > Prefab::kMaxObjects)
            ctx.Fail("more than " + std::to_string(Prefab::kMaxObjects) + " objects in one file");
        node.jsonPath = ctx.Where();
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!NodeKeys().count(it.key())) {
                LoadContext::Scope s(ctx, it.key());
                ctx.Fail("unknown key \"" + it.key() + "\"");
            }
        if (j.contains("prefab")) {
            LoadContext::Scope s(ctx, "prefab");
            if (!j["prefab"].is_string()) ctx.Fail("expected a template path");
            try {
                node.nested = Assets::Load<Prefab>(j["prefab"].get<std::string>());
            } catch (const ContentError& e) {
                ctx.Fail(std::string("cannot load template: ") + e.what());
            }
            if (node.nested->roots().size() != 1) ctx.Fail("a nested template must have one root object");
            const Prefab::Node& r = node.nested->roots()[0];
            // Copying the root's values lets a partial override keep the rest. If the template has
            // scale 2,2,2 and this use gives just a position, node ends with the new position and
            // scale 2,2,2.
            node.name = r.name;
            node.tag = r.tag;
            node.layer = r.layer;
            node.active = r.active;
            node.position = r.position;
            node.rotation = r.rotation;
            node.scale = r.scale;
            // A nested use has no components or children of its own, so its CheckNode stays a leaf
            // and a reference path cannot reach inside the template.
            if (j.contains("components") || j.contains("children"))
                ctx.Fail("a nested template takes only name, tag, layer, active and transform overrides");
        }
        if (j.contains("name")) {
            LoadContext::Scope s(ctx, "name");
            ReadField(j["name"], node.name, ctx);
            node.overridesName = true;
        }
        check.name = node.name;
        if (j.contains("tag")) {
            LoadContext::Scope s(ctx, "tag");
            ReadField(j["tag"], node.tag, ctx);
            if (node.tag != "Untagged" && !project.HasTag(node.tag))
                ctx.Fail("unknown tag \"" + node.tag + "\"");
        }
        if (j.contains("layer")) {
            LoadContext::Scope s(ctx, "layer");
            const Json& l = j["layer"];
            if (l.is_string()) {
                auto idx = project.LayerIndex(l.get<std::string>());
                if (!idx) ctx.Fail("unknown layer \"" + l.get<std::string>() + "\"");
                node.layer = *idx;
            } else {
                ReadField(l, node.layer, ctx);
                if (node.layer < 0 || node.layer > 31) ctx.Fail("a layer is 0 to 31");
            }
        }
        if (j.contains("active")) {
            LoadContext::Scope s(ctx, "active");
            ReadField(j["active"], node.active, ctx);
            node.overridesActive = true;
        }
        if (j.contains("position")) {
            LoadContext::Scope s(ctx, "position");
            ReadField(j["position"], node.position, ctx);
            node.overridesTransform = true;
        }
        if (j.contains("rotation")) {
            LoadContext::Scope s(ctx, "rotation");
            ReadField(j["rotation"], node.rotation, ctx);
            node.overridesTransform = true;
        }
        if (j.contains("scale")) {
            LoadContext::Scope s(ctx, "scale");
            ReadField(j["scale"], node.scale, ctx);
            node.overridesTransform = true;
        }
        if (j.contains("components")) {
            LoadContext::Scope s(ctx, "components");
            const Json& list = j["components"];
            if (!list.is_array()) ctx.Fail("expected an array of components");
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::Scope si(ctx, std::to_string(i));
                const Json& cj = list[i];
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    ctx.Fail("a component needs a \"type\"");
                std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = ComponentRegistry::Get().Find(typeName);
                if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
                // ReadComponentFieldsInto skips this key, so its type is checked here; BuildNode
                // later relies on it being a boolean.
                if (cj.contains("enabled") && !cj["enabled"].is_boolean()) {
                    LoadContext::Scope se(ctx, "enabled");
                    ctx.Fail("expected true or false");
                }
                // Read into a throwaway instance: every field's type is checked now,
                // and references are recorded for the path check below.
                std::unique_ptr<Component> probe = type->create();
                std::vector<PendingRef>* saved = ctx.refs;
                ctx.refs = &refs;
                ReadComponentFieldsInto(*probe, *type, cj, ctx);
                ctx.refs = saved;
                // Stores a pointer, not a copy: cj lives in the document the Prefab owns, so the
                // entry is valid for as long as the Prefab is.
                node.components.push_back({type, &cj, ctx.Where()});
                check.components.push_back(std::move(probe));
            }
        }
        if (j.contains("children")) {
            LoadContext::Scope s(ctx, "children");
            const Json& list = j["children"];
            if (!list.is_array()) ctx.Fail("expected an array of children");
            // A root has depth 0, so an object at depth 63 may have an empty list but no child,
            // which gives 64 levels. Testing before the recursion bounds the stack.
            if (!list.empty() && depth + 1 >= Prefab::kMaxDepth)
                ctx.Fail("children nest deeper than " + std::to_string(Prefab::kMaxDepth) + " levels");
            // Both lists get their full size first, because the recursion holds references to
            // elements that a growing vector would move.
            node.children.resize(list.size());
            check.children.resize(list.size());
            ++depth;
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::Scope si(ctx, std::to_string(i));
                ParseNode(list[i], node.children[i], check.children[i], refs);
            }
            --depth;
        }
    }
};

// Finds a check node by a reference path, with the same rules as building.
const Parser::CheckNode* FindCheck(const std::vector<Parser::CheckNode>& roots, bool scene,
                                   std::string_view path) {
    // Splits the path and drops empty and "." parts: "/Room//./Door" becomes Room, Door. A ".."
    // part has no special meaning and is compared as a name.
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") parts.push_back(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    const Parser::CheckNode* node = nullptr;
    size_t first = 0;
    // In a scene the first part picks the root, so an empty path names nothing. In a template the
    // path starts below the root, and an empty path means the root itself.
    if (scene) {
        if (parts.empty()) return nullptr;
        for (auto& r : roots)
            if (r.name == parts[0]) {
                node = &r;
                break;
            }
        first = 1;
    } else {
        node = roots.empty() ? nullptr : &roots[0];
    }
    for (size_t i = first; node && i < parts.size(); ++i) {
        const Parser::CheckNode* next = nullptr;
        // The first child with the name is taken, without backtracking: of two siblings called
        // Box, the second cannot be reached.
        for (auto& c : node->children)
            if (c.name == parts[i]) {
                next = &c;
                break;
            }
        node = next;
    }
    return node;
}

}  // namespace

// Works in two passes: read the nodes, then test the references against the finished CheckNode
// trees. An object with an "objects" key is a scene; anything else is read as one object
// description.
std::shared_ptr<Prefab> Prefab::Parse(Json document, const std::string& file,
                                      const ProjectSettings& project) {
    auto prefab = std::make_shared<Prefab>();
    // The document moves to its final owner before parsing, since component entries keep pointers
    // into it.
    prefab->document_ = std::make_shared<const Json>(std::move(document));
    prefab->file_ = file;
    const Json& doc = *prefab->document_;
    Parser parser{project, LoadContext(file)};
    std::vector<Parser::CheckNode> checks;
    std::vector<PendingRef> refs;
    if (doc.is_object() && doc.contains("objects")) {
        prefab->isScene_ = true;
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") {
                LoadContext::Scope s(parser.ctx, it.key());
                parser.ctx.Fail("unknown key \"" + it.key() + "\" in a scene");
            }
        LoadContext::Scope s(parser.ctx, "objects");
        const Json& list = doc["objects"];
        if (!list.is_array()) parser.ctx.Fail("expected an array of objects");
        prefab->roots_.resize(list.size());
        checks.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::Scope si(parser.ctx, std::to_string(i));
            parser.ParseNode(list[i], prefab->roots_[i], checks[i], refs);
        }
    } else {
        prefab->roots_.resize(1);
        checks.resize(1);
        parser.ParseNode(doc, prefab->roots_[0], checks[0], refs);
    }
    // Every reference must name an object of this file, carrying what the field wants.
    for (PendingRef& ref : refs) {
        const Parser::CheckNode* target = FindCheck(checks, prefab->isScene_, ref.path);
        if (!target) throw ContentError(ref.where + ": dangling reference \"" + ref.path + "\"");
        // A reference without accepts takes any object. The test uses the throwaway components;
        // assigning is left to Builder::Resolve, which has real objects.
        if (ref.accepts && !ref.accepts(target->components))
            throw ContentError(ref.where + ": \"" + ref.path + "\" has no " + ref.wanted);
    }
    return prefab;
}

namespace {

// The templates being loaded, outermost first: a nested template loads inside
// its parent's load, so a path met again here is a cycle.
std::vector<std::string>& LoadingTemplates() {
    static std::vector<std::string> loading;
    return loading;
}

// Keeps a path on the loading stack for the length of its load. If the constructor throws, nothing
// has been pushed and the destructor does not run, so the stack stays balanced.
struct LoadingTemplate {
    explicit LoadingTemplate(const std::string& path) {
        std::vector<std::string>& loading = LoadingTemplates();
        for (size_t i = 0; i < loading.size(); ++i) {
            if (loading[i] != path) continue;
            std::string cycle;
            // The message starts at the repeated path: with X, A, B loading, meeting A again gives
            // A → B → A, without X.
            for (size_t k = i; k < loading.size(); ++k)
                cycle += loading[k] + " \u2192 ";
            throw ContentError("template cycle: " + cycle + path);
        }
        if (static_cast<int>(loading.size()) >= Prefab::kMaxTemplateNesting)
            throw ContentError(path + ": templates nest deeper than " +
                               std::to_string(Prefab::kMaxTemplateNesting) + " levels");
        loading.push_back(path);
    }
    ~LoadingTemplate() { LoadingTemplates().pop_back(); }
    LoadingTemplate(const LoadingTemplate&) = delete;
    LoadingTemplate& operator=(const LoadingTemplate&) = delete;
};

}  // namespace

std::shared_ptr<Prefab> AssetLoader<Prefab>::Load(const std::string& path) {
    // The guard must exist before Parse runs, because Parse comes back here for nested templates.
    LoadingTemplate loading(path);
    return Prefab::Parse(Content::ReadJson(path), path + ".json", CurrentProject());
}

PrefabRef Resources::Load(const std::string& name) {
    std::string path = "resources/" + name;
    // A missing file gives a warning and null, while a file that exists but is invalid still
    // throws from the load.
    if (!Content::Exists(path)) {
        Log::Warning("Resource not found: " + name);
        return nullptr;
    }
    return Assets::Load<Prefab>(path);
}

namespace {

struct Builder {
    World& world;
    std::vector<PendingRef> refs;

    // Builds a node with no component awake yet; `use` (a nested template's
    // placement in its parent file) overrides the root's name, activity and pose.
    GameObject* BuildNode(const Prefab::Node& node, Transform* parent, const Prefab::Node* use = nullptr) {
        if (node.nested) {
            // The nested template gets its own Builder and is resolved here, because its paths
            // start at its own root and must not mix with the parent's references.
            Builder inner{world, {}};
            GameObject* o = inner.BuildNode(node.nested->roots()[0], parent, &node);
            inner.Resolve(*node.nested, o);
            return o;
        }
        const Prefab::Node& place = use ? *use : node;
        GameObject* o = world.CreateObject(use && use->overridesName ? use->name : node.name, parent);
        // Tag and layer need no override flag, because ParseNode copied the template's values into
        // the use before applying its keys. For the same reason one flag covers position, rotation
        // and scale together.
        o->SetTag(place.tag);
        o->SetLayer(place.layer);
        o->SetActive(use && use->overridesActive ? use->active : node.active);
        const Prefab::Node& pose = use && use->overridesTransform ? *use : node;
        o->transform()->SetLocalPosition(pose.position);
        o->transform()->SetLocalRotation(pose.rotation);
        o->transform()->SetLocalScale(pose.scale);
        for (const Prefab::ComponentEntry& cd : node.components) {
            std::unique_ptr<Component> c = cd.type->create();
            LoadContext ctx(cd.jsonPath, &refs);
            ReadComponentFieldsInto(*c, *cd.type, *cd.fields, ctx);
            if (cd.fields->contains("enabled")) c->SetEnabled((*cd.fields)["enabled"].get<bool>());
            o->Attach(std::move(c), cd.type->name, false);
        }
        for (const Prefab::Node& child : node.children)
            BuildNode(child, o->transform());
        return o;
    }

    GameObject* FindTarget(const std::vector<GameObject*>& roots, bool scene, std::string_view path) {
        // Strips leading "/" and "./" in any mix: "/./Room/Door" becomes "Room/Door". In a scene,
        // Room then selects the root and Find gets Door.
        std::string_view rest = path;
        while (!rest.empty() && (rest[0] == '/' || rest.substr(0, 2) == "./"))
            rest.remove_prefix(rest[0] == '/' ? 1 : 2);
        if (!scene) {
            if (roots.empty()) return nullptr;
            Transform* t = roots[0]->transform()->Find(rest);
            return t ? t->gameObject() : nullptr;
        }
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        for (GameObject* r : roots)
            if (r->name() == first) {
                if (slash == std::string_view::npos) return r;
                Transform* t = r->transform()->Find(rest.substr(slash + 1));
                return t ? t->gameObject() : nullptr;
            }
        return nullptr;
    }

    // Needs the whole tree to exist, so that a reference can point forward or across roots. An
    // assign that returns false is treated like a missing target.
    void Resolve(const Prefab& prefab, const std::vector<GameObject*>& roots) {
        for (PendingRef& ref : refs) {
            GameObject* target = FindTarget(roots, prefab.isScene(), ref.path);
            if (!target || !ref.assign(target))
                throw ContentError(ref.where + ": dangling reference \"" + ref.path + "\"");
        }
        refs.clear();
    }
    void Resolve(const Prefab& prefab, GameObject* root) { Resolve(prefab, std::vector<GameObject*>{root}); }
};

}  // namespace

// Builds the first root only, and returns null when there is none. The pose arguments are applied
// before activation, so waking components see the final placement, and the spawn event is written
// before any event their hooks emit.
GameObject* BuildPrefab(World& world, const Prefab& prefab, Transform* parent, const Vec3* position,
                        const Quat* rotation) {
    if (prefab.roots().empty()) return nullptr;
    Builder b{world, {}};
    GameObject* root = b.BuildNode(prefab.roots()[0], parent);
    b.Resolve(prefab, root);
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    if (Trace::Enabled()) Trace::Event("spawn").Str("name", root->name());
    world.Activate(root);
    return root;
}

namespace {
std::shared_ptr<const Prefab> SceneAsset(const std::string& sceneName) {
    if (!CurrentProject().SceneIndex(sceneName))
        throw ContentError("scene \"" + sceneName + "\" is not in the build settings");
    return Assets::Load<Prefab>("scenes/" + sceneName);
}
}  // namespace

void PreloadScene(const std::string& sceneName) {
    SceneAsset(sceneName);
}

void BuildSceneObjects(World& world, const std::string& sceneName) {
    auto scene = SceneAsset(sceneName);
    Builder b{world, {}};
    std::vector<GameObject*> roots;
    // Each pass covers all roots before the next begins: build, resolve, activate. A hook woken on
    // the first root can therefore already use the last. World::Destroy just queues, so a hook
    // calling it leaves these pointers valid.
    for (const Prefab::Node& node : scene->roots())
        roots.push_back(b.BuildNode(node, nullptr));
    b.Resolve(*scene, roots);
    for (GameObject* r : roots)
        world.Activate(r);
}

}  // namespace ob
