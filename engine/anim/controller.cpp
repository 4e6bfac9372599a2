/*
 * Builds an animation controller from JSON and resolves the names in it to indexes, so references
 * to parameters, states and motions are stored as positions in lists. FromJson drives
 * AnimControllerLoader over one JsonReader and one half-built controller. Order matters:
 * parameters come first because speeds, mirrors, blends and conditions look them up, layers next
 * because they create the motion slots, and clips last because they fill those slots. Mistakes
 * found in the data end in Fail, with nested Scope objects tracking the JSON path to report. The
 * Find methods return -1 for an unknown name.
 */
#include "engine/anim/controller.h"

#include <exception>
#include <set>

#include "engine/core/json_reader.h"

namespace ob {

// Returns the position in `states`, the same number that transitions and defaultState store. The
// loader refuses duplicate names, so at most one can match.
int LayerDef::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Looks in the map that the loader fills beside `parameters`; the result is a position in that
// list. Adding to one without the other would make the lookup wrong.
int AnimController::FindParameter(std::string_view paramName) const {
    auto it = parameterIndex_.find(paramName);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// Slots are numbered by first use in the layers, and the same number indexes both `slots` and
// `slotClips`.
int AnimController::FindSlot(std::string_view slotName) const {
    auto it = slotIndex_.find(slotName);
    return it == slotIndex_.end() ? -1 : it->second;
}

int AnimController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

namespace {

const char* TypeWord(ParamType t) {
    switch (t) {
        case ParamType::Float:
            return "float";
        case ParamType::Int:
            return "int";
        case ParamType::Bool:
            return "bool";
        case ParamType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Fills one controller step by step for FromJson. It holds references only, so the reader,
// controller and hook registry have to outlive it. Methods that read a value at the current path,
// such as Param and ReadCondition, expect the caller to have opened the Scope for it.
class AnimControllerLoader {
  public:
    AnimControllerLoader(JsonReader& r, AnimController& c, const HookRegistry& hooks)
        : r_(r), c_(c), hooks_(hooks) {}

    void Parameters(const Json& list) {
        r_.ExpectArray(list);
        for (size_t i = 0; i < list.size(); ++i) {
            JsonReader::Scope s(r_, i);
            const Json& p = list[i];
            r_.ExpectObject(p, {"name", "type", "default"});
            ParamDef def;
            def.name = r_.StringAt(p, "name");
            // The map holds only the parameters before this one, so the check catches the second
            // of two equal names.
            if (c_.FindParameter(def.name) >= 0) {
                JsonReader::Scope n(r_, "name");
                r_.Fail("parameter \"" + def.name + "\" is declared twice");
            }
            std::string type = r_.StringAt(p, "type");
            {
                JsonReader::Scope t(r_, "type");
                if (type == "float")
                    def.type = ParamType::Float;
                else if (type == "int")
                    def.type = ParamType::Int;
                else if (type == "bool")
                    def.type = ParamType::Bool;
                else if (type == "trigger")
                    def.type = ParamType::Trigger;
                else
                    r_.Fail("unknown parameter type \"" + type + "\" (float, int, bool or trigger)");
            }
            // Only the member that fits the type is read; a trigger shares the bool default.
            // Without the key, ParamDef's own defaults stay.
            if (const Json* d = JsonReader::Find(p, "default")) {
                JsonReader::Scope t(r_, "default");
                switch (def.type) {
                    case ParamType::Float:
                        def.defaultFloat = r_.Float(*d);
                        break;
                    case ParamType::Int:
                        def.defaultInt = r_.Int(*d);
                        break;
                    case ParamType::Bool:
                    case ParamType::Trigger:
                        def.defaultBool = r_.Bool(*d);
                        break;
                }
            }
            // The size before push_back is the index the new entry will get: the third parameter
            // is stored as 2. The name is used here before `def` is moved from.
            c_.parameterIndex_[def.name] = static_cast<int>(c_.parameters.size());
            c_.parameters.push_back(std::move(def));
        }
    }

    // A parameter reference of one of the allowed types, at the current path.
    int Param(const Json& j, std::initializer_list<ParamType> allowed) {
        // Works only once Parameters has run, as the name is resolved to its index at once.
        std::string name = r_.String(j);
        int p = c_.FindParameter(name);
        if (p < 0) r_.Fail("unknown parameter \"" + name + "\"");
        ParamType t = c_.parameters[p].type;
        bool ok = false;
        for (ParamType a : allowed)
            ok = ok || a == t;
        if (!ok) {
            std::string want;
            for (ParamType a : allowed)
                want += std::string(want.empty() ? "" : " or ") + TypeWord(a);
            r_.Fail("parameter \"" + name + "\" is a " + TypeWord(t) + ", expected a " + want);
        }
        return p;
    }

    // A string names a float parameter and a number is a constant. With no "speed" the returned
    // FloatSource keeps its defaults. Used for states and for the motions of a blend.
    FloatSource Speed(const Json& obj) {
        FloatSource s;
        const Json* j = JsonReader::Find(obj, "speed");
        if (!j) return s;
        JsonReader::Scope sc(r_, "speed");
        if (j->is_string())
            s.parameter = Param(*j, {ParamType::Float});
        else
            s.constant = r_.Float(*j);
        return s;
    }

    // Same scheme as Speed: a string names a bool parameter, true or false is a constant.
    BoolSource Mirror(const Json& obj) {
        BoolSource m;
        const Json* j = JsonReader::Find(obj, "mirror");
        if (!j) return m;
        JsonReader::Scope sc(r_, "mirror");
        if (j->is_string())
            m.parameter = Param(*j, {ParamType::Bool});
        else
            m.constant = r_.Bool(*j);
        return m;
    }

    // Finds or adds the slot for a motion name. Slots belong to the controller, not to a layer or
    // state, so motions named Guard, Jab, Guard get slots 0, 1, 0 and one clip serves both Guards.
    int Slot(const Json& obj) {
        std::string name = r_.StringAt(obj, "motion");
        int s = c_.FindSlot(name);
        if (s >= 0) return s;
        s = static_cast<int>(c_.slots.size());
        c_.slotIndex_[name] = s;
        c_.slots.push_back(name);
        return s;
    }

    void Motions(const Json& state, StateDef& def) {
        const Json* motion = JsonReader::Find(state, "motion");
        const Json* blend = JsonReader::Find(state, "blend");
        // The negations turn the pointers into bools, so the test fires when both keys are present
        // and when neither is.
        if (!motion == !blend) r_.Fail("a state has either a \"motion\" or a \"blend\"");
        if (motion) {
            // A plain motion becomes a list of one; its MotionDef keeps default speed and mirror,
            // because those keys are read on the state itself in Layers.
            MotionDef m;
            m.slot = Slot(state);
            def.motions.push_back(m);
            return;
        }
        JsonReader::Scope b(r_, "blend");
        r_.ExpectObject(*blend, {"parameter", "motions"});
        {
            JsonReader::Scope p(r_, "parameter");
            def.blendParameter = Param(r_.Member(*blend, "parameter"), {ParamType::Float});
        }
        const Json& list = r_.Member(*blend, "motions");
        JsonReader::Scope ms(r_, "motions");
        r_.ExpectArray(list);
        if (list.empty()) r_.Fail("a blend needs at least one motion");
        if (list.size() > kMaxBlendMotions)
            r_.Fail("a blend holds at most " + std::to_string(kMaxBlendMotions) + " motions");
        for (size_t i = 0; i < list.size(); ++i) {
            JsonReader::Scope e(r_, i);
            const Json& mj = list[i];
            r_.ExpectObject(mj, {"motion", "threshold", "speed", "mirror"});
            MotionDef m;
            m.slot = Slot(mj);
            m.threshold = r_.FloatAt(mj, "threshold");
            // Strict order keeps the list sorted by threshold with no two alike: 0, 0.5, 1 passes,
            // while 0, 0.5, 0.5 fails at the third.
            if (!def.motions.empty() && m.threshold <= def.motions.back().threshold) {
                JsonReader::Scope t(r_, "threshold");
                r_.Fail("blend thresholds must be strictly increasing");
            }
            m.speed = Speed(mj);
            m.mirror = Mirror(mj);
            def.motions.push_back(m);
        }
    }

    // Each entry becomes a HookSpec with its own copy of the factory and of the arguments, so the
    // spec does not point back into the JSON document or the registry.
    void Hooks(const Json& list, StateDef& def) {
        r_.ExpectArray(list);
        for (size_t i = 0; i < list.size(); ++i) {
            JsonReader::Scope e(r_, i);
            const Json& h = list[i];
            r_.ExpectObject(h, {"type", "args"});
            HookSpec hook;
            hook.type = r_.StringAt(h, "type");
            const HookRegistry::Factory* factory = hooks_.Find(hook.type);
            if (!factory) {
                JsonReader::Scope t(r_, "type");
                r_.Fail("unknown state hook type \"" + hook.type + "\"");
            }
            const Json* args = JsonReader::Find(h, "args");
            // Without "args" the factory gets a default-constructed Json, not a null pointer.
            hook.args = std::make_shared<const Json>(args ? *args : Json());
            hook.factory = *factory;
            JsonReader::Scope a(r_, "args");
            std::unique_ptr<StateHook> probe;
            // The factory is run once here and its hook thrown away, so bad arguments stop the
            // load with the hook type and JSON path in the message. Side effects of making a hook
            // therefore happen at load too.
            try {
                probe = hook.factory(*hook.args);
            } catch (const std::exception& ex) {
                r_.Fail(std::string("bad arguments for ") + hook.type + ": " + ex.what());
            }
            if (!probe) r_.Fail("the factory of " + hook.type + " made no hook");
            def.hooks.push_back(std::move(hook));
        }
    }

    // State names are collected before transitions are read, so a transition may
    // lead to a state written further down.
    Transition ReadTransition(const Json& t, const LayerDef& layer, bool anyState) {
        // The two kinds accept different keys: only any-state transitions may set
        // canTransitionToSelf, and only ordinary ones an exitTime.
        if (anyState)
            r_.ExpectObject(t, {"to", "conditions", "duration", "offset", "canTransitionToSelf"});
        else
            r_.ExpectObject(t, {"to", "conditions", "exitTime", "duration", "offset"});
        Transition tr;
        std::string to = r_.StringAt(t, "to");
        tr.to = layer.FindState(to);
        if (tr.to < 0) {
            JsonReader::Scope s(r_, "to");
            r_.Fail("unknown state \"" + to + "\" in layer \"" + layer.name + "\"");
        }
        if (const Json* e = JsonReader::Find(t, "exitTime")) {
            JsonReader::Scope s(r_, "exitTime");
            tr.hasExitTime = true;
            tr.exitTime = r_.Float(*e);
            if (tr.exitTime < 0) r_.Fail("exit time must be 0 or more");
        }
        tr.duration = r_.FloatAt(t, "duration", 0);
        if (tr.duration < 0) {
            JsonReader::Scope s(r_, "duration");
            r_.Fail("duration must be 0 or more");
        }
        tr.offset = r_.FloatAt(t, "offset", 0);
        if (tr.offset < 0) {
            JsonReader::Scope s(r_, "offset");
            r_.Fail("offset must be 0 or more");
        }
        tr.canTransitionToSelf = r_.BoolAt(t, "canTransitionToSelf", false);
        if (const Json* conds = JsonReader::Find(t, "conditions")) {
            JsonReader::Scope cs(r_, "conditions");
            r_.ExpectArray(*conds);
            for (size_t i = 0; i < conds->size(); ++i) {
                JsonReader::Scope e(r_, i);
                tr.conditions.push_back(ReadCondition((*conds)[i]));
            }
        }
        // An ordinary transition may rest on an exit time alone. Any-state transitions have none,
        // so they must bring conditions. An empty "conditions" list counts as no conditions.
        if (tr.conditions.empty() && (anyState || !tr.hasExitTime))
            r_.Fail(anyState ? "an any-state transition needs conditions"
                             : "a transition needs conditions or an exit time");
        return tr;
    }

    Condition ReadCondition(const Json& j) {
        r_.ExpectObject(j, {"param", "op", "value"});
        Condition c;
        // The operator is read first because it decides which parameter types and which kind of
        // value are accepted.
        std::string op = r_.StringAt(j, "op");
        {
            JsonReader::Scope s(r_, "op");
            if (op == "If")
                c.op = ConditionOp::If;
            else if (op == "IfNot")
                c.op = ConditionOp::IfNot;
            else if (op == "Greater")
                c.op = ConditionOp::Greater;
            else if (op == "Less")
                c.op = ConditionOp::Less;
            else if (op == "Equals")
                c.op = ConditionOp::Equals;
            else if (op == "NotEqual")
                c.op = ConditionOp::NotEqual;
            else
                r_.Fail("unknown condition \"" + op + "\" (If, IfNot, Greater, Less, Equals or NotEqual)");
        }
        {
            JsonReader::Scope s(r_, "param");
            const Json& p = r_.Member(j, "param");
            switch (c.op) {
                case ConditionOp::If:
                    // A trigger can be tested only with If; IfNot below takes bools alone.
                    c.parameter = Param(p, {ParamType::Bool, ParamType::Trigger});
                    break;
                case ConditionOp::IfNot:
                    c.parameter = Param(p, {ParamType::Bool});
                    break;
                case ConditionOp::Greater:
                case ConditionOp::Less:
                    c.parameter = Param(p, {ParamType::Float, ParamType::Int});
                    break;
                case ConditionOp::Equals:
                case ConditionOp::NotEqual:
                    c.parameter = Param(p, {ParamType::Int});
                    break;
            }
        }
        // If and IfNot carry their whole meaning in the operator, so a value is refused there and
        // required for the other four.
        bool needsValue = c.op != ConditionOp::If && c.op != ConditionOp::IfNot;
        const Json* v = JsonReader::Find(j, "value");
        if (needsValue && !v) r_.Fail("condition " + op + " needs a \"value\"");
        if (!needsValue && v) {
            JsonReader::Scope s(r_, "value");
            r_.Fail("condition " + op + " takes no value");
        }
        if (v) {
            JsonReader::Scope s(r_, "value");
            // Equality reads an int; Greater and Less keep a float threshold even for an int
            // parameter, so a threshold of 2.5 is allowed.
            if (c.op == ConditionOp::Equals || c.op == ConditionOp::NotEqual)
                c.intValue = r_.Int(*v);
            else
                c.threshold = r_.Float(*v);
        }
        return c;
    }

    void Layers(const Json& list) {
        r_.ExpectArray(list);
        if (list.empty()) r_.Fail("a controller needs at least one layer");
        for (size_t li = 0; li < list.size(); ++li) {
            JsonReader::Scope ls(r_, li);
            const Json& lj = list[li];
            r_.ExpectObject(lj, {"name", "weight", "mask", "default", "states", "anyState"});
            LayerDef layer;
            layer.name = r_.StringAt(lj, "name");
            if (c_.FindLayer(layer.name) >= 0) {
                JsonReader::Scope n(r_, "name");
                r_.Fail("layer \"" + layer.name + "\" is declared twice");
            }
            layer.weight = r_.FloatAt(lj, "weight", 1);
            {
                JsonReader::Scope w(r_, "weight");
                if (layer.weight < 0 || layer.weight > 1) r_.Fail("a layer weight is within 0..1");
                // Index 0 must be exactly 1; later layers may be anything in 0..1, and get 1 when
                // the key is left out.
                if (li == 0 && layer.weight != 1) r_.Fail("the first layer always has weight 1");
            }
            if (const Json* mask = JsonReader::Find(lj, "mask")) {
                JsonReader::Scope m(r_, "mask");
                r_.ExpectArray(*mask);
                // A "mask" list replaces LayerDef's default, so it starts from nothing and gains
                // the bits of each named bone; an empty list gives an empty mask. Naming a bone
                // twice changes nothing.
                layer.mask = 0;
                for (size_t i = 0; i < mask->size(); ++i) {
                    JsonReader::Scope e(r_, i);
                    std::string bone = r_.String((*mask)[i]);
                    std::optional<Bone> b = FindBone(bone);
                    if (!b) r_.Fail("unknown bone \"" + bone + "\"");
                    layer.mask |= MaskOf(*b);
                }
            }
            const Json& states = r_.Member(lj, "states");
            {
                JsonReader::Scope ss(r_, "states");
                r_.ExpectArray(states);
                if (states.empty()) r_.Fail("a layer needs at least one state");
                // First pass: names, motions and hooks. Transitions wait for the second pass,
                // because ReadTransition resolves targets through layer.FindState and needs the
                // full list.
                for (size_t si = 0; si < states.size(); ++si) {
                    JsonReader::Scope e(r_, si);
                    const Json& sj = states[si];
                    r_.ExpectObject(sj,
                                    {"name", "motion", "blend", "speed", "mirror", "hooks", "transitions"});
                    StateDef def;
                    def.name = r_.StringAt(sj, "name");
                    if (layer.FindState(def.name) >= 0) {
                        JsonReader::Scope n(r_, "name");
                        r_.Fail("state \"" + def.name + "\" is declared twice in layer \"" + layer.name +
                                "\"");
                    }
                    def.hash = AnimHash(def.name);
                    Motions(sj, def);
                    def.speed = Speed(sj);
                    def.mirror = Mirror(sj);
                    if (const Json* hooks = JsonReader::Find(sj, "hooks")) {
                        JsonReader::Scope h(r_, "hooks");
                        Hooks(*hooks, def);
                    }
                    layer.states.push_back(std::move(def));
                }
                // The first pass added exactly one state per entry or failed, so `si` means the
                // same state in the JSON list and in layer.states.
                for (size_t si = 0; si < states.size(); ++si) {
                    const Json* trs = JsonReader::Find(states[si], "transitions");
                    if (!trs) continue;
                    JsonReader::Scope e(r_, si);
                    JsonReader::Scope ts(r_, "transitions");
                    r_.ExpectArray(*trs);
                    for (size_t ti = 0; ti < trs->size(); ++ti) {
                        JsonReader::Scope t(r_, ti);
                        layer.states[si].transitions.push_back(ReadTransition((*trs)[ti], layer, false));
                    }
                }
            }
            if (const Json* any = JsonReader::Find(lj, "anyState")) {
                JsonReader::Scope as(r_, "anyState");
                r_.ExpectArray(*any);
                for (size_t ti = 0; ti < any->size(); ++ti) {
                    JsonReader::Scope t(r_, ti);
                    layer.anyState.push_back(ReadTransition((*any)[ti], layer, true));
                }
            }
            if (const Json* d = JsonReader::Find(lj, "default")) {
                JsonReader::Scope ds(r_, "default");
                std::string name = r_.String(*d);
                layer.defaultState = layer.FindState(name);
                if (layer.defaultState < 0) r_.Fail("unknown state \"" + name + "\"");
            }
            c_.layers.push_back(std::move(layer));
        }
    }

    void Clips(const Json& map, const AnimController::ClipLookup& lookup) {
        if (!map.is_object()) r_.Fail("expected an object of motion slot to clip path");
        // Sized from the slots, so it needs the finished layers. A slot the map does not mention
        // stays null, which is no error.
        c_.slotClips.assign(c_.slots.size(), nullptr);
        for (auto it = map.begin(); it != map.end(); ++it) {
            JsonReader::Scope s(r_, it.key());
            int slot = c_.FindSlot(it.key());
            // A clip for a motion that no state uses is refused, which catches misspelled slot
            // names.
            if (slot < 0) r_.Fail("no state plays a motion \"" + it.key() + "\"");
            std::string path = r_.String(it.value());
            try {
                // The lookup can fail in two ways, by throwing ContentError or by returning null;
                // both end as a load error at this slot's path.
                c_.slotClips[slot] = lookup(path);
            } catch (const ContentError& e) {
                r_.Fail(std::string("missing clip: ") + e.what());
            }
            if (!c_.slotClips[slot]) r_.Fail("missing clip \"" + path + "\"");
        }
    }

  private:
    JsonReader& r_;
    AnimController& c_;
    const HookRegistry& hooks_;
};

AnimController AnimController::FromJson(const Json& json, const std::string& file, const HookRegistry& hooks,
                                        const ClipLookup& clips) {
    JsonReader r(file);
    r.ExpectObject(json, {"name", "parameters", "clips", "layers"});
    AnimController c;
    AnimControllerLoader load(r, c, hooks);
    c.name = r.StringAt(json, "name");
    // The key is optional, but without it a reference to a parameter fails as unknown.
    if (const Json* params = JsonReader::Find(json, "parameters")) {
        JsonReader::Scope s(r, "parameters");
        load.Parameters(*params);
    }
    {
        const Json& layers = r.Member(json, "layers");
        JsonReader::Scope s(r, "layers");
        load.Layers(layers);
    }
    // Done here too so that slotClips has one null entry per slot even when the JSON has no
    // "clips".
    c.slotClips.assign(c.slots.size(), nullptr);
    if (const Json* map = JsonReader::Find(json, "clips")) {
        JsonReader::Scope s(r, "clips");
        load.Clips(*map, clips);
    }
    return c;
}

}  // namespace ob
