/*
 * Loads animation clips from JSON and samples them at a given time. AnimClip::FromJson checks the
 * data, copies the named poses into keys and ends with Prepare, which stores in each key the slerp
 * terms for the way in from its predecessor. SamplePose finds the keys around the time, eases the
 * fraction between them and blends with those terms, so Prepare has to run again after keys
 * change. The samplers bisect and divide by key spacing, so they depend on the strictly increasing
 * times FromJson enforces.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/json_reader.h"

namespace ob {

// Maps the linear fraction t of a segment to a blend weight. Each ease gives 0 at 0 and 1 at 1; at
// t = 0.25, In gives 0.0625, Out 0.4375, InOut 0.15625 and Step 0. Nothing is clamped here, so
// callers pass t within 0..1.
float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::In:
            return t * t;
        case Ease::Out:
            return t * (2 - t);
        case Ease::InOut:
            return t * t * (3 - 2 * t);
        case Ease::Step:
            return t >= 1 ? 1.0f : 0.0f;
    }
    return t;
}

float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Both ends are handled first, so the search below lands between two keys and `it - 1` exists.
    // With keys (0, 0) and (0.4, 1), time 0.1 gives a fraction of 0.25 and the value 0.25.
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Vec2& k) { return t < k.x; });
    const Vec2& b = *it;
    const Vec2& a = *(it - 1);
    return LerpF(a.y, b.y, (time - a.x) / (b.x - a.x));
}

namespace {

// Fills the terms SlerpPose needs for each bone from the dot product of the two rotations, which
// for unit quaternions is the cosine of half the turn. A 90 degree turn gives d = 0.7071, angle =
// 0.785 and invSin = 1.414.
void MakeSegment(const Pose& from, const Pose& to, Segment& out) {
    for (int i = 0; i < kBoneCount; ++i) {
        const Quat& a = from.rotations[i];
        const Quat& b = to.rotations[i];
        SegmentBone& sb = out[i];
        sb = {};
        sb.same = a == b;
        float d = Dot(a, b);
        // q and -q are the same rotation, so a negative dot means blending the pair as stored
        // would take the long way.
        sb.negate = d < 0;
        // Rounding can push the dot of nearly equal quaternions just past 1, where acos gives NaN.
        d = std::min(std::abs(d), 1.0f);
        // From 0.9995 up the half turn is below about 0.032 radians and its sine nears 0; angle
        // stays 0, which sends SlerpPose to Nlerp.
        if (d < 0.9995f) {
            sb.angle = std::acos(d);
            sb.invSin = 1.0f / std::sin(sb.angle);
        }
    }
}

// Slerp of every masked bone from `a` to `b` (whose segment is `seg`) at t.
void SlerpPose(const Pose& a, const Pose& b, const Segment& seg, float t, Pose& out, BoneMask mask) {
    for (int i = 0; i < kBoneCount; ++i) {
        if (!(mask & (1u << i))) continue;
        const SegmentBone& sb = seg[i];
        const Quat& qa = a.rotations[i];
        if (sb.same) {
            out.rotations[i] = qa;
            continue;
        }
        Quat qb = b.rotations[i];
        if (sb.negate) qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        if (sb.angle == 0) {
            out.rotations[i] = Nlerp(qa, qb, t);
            continue;
        }
        // The weights are sin((1 - t) * angle) / sin(angle) and sin(t * angle) / sin(angle).
        // Halfway through a 90 degree turn both are 0.3827 * 1.414 = 0.541.
        float wa = std::sin((1 - t) * sb.angle) * sb.invSin;
        float wb = std::sin(t * sb.angle) * sb.invSin;
        out.rotations[i] = {qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                            qa.w * wa + qb.w * wb};
    }
    // The hips offset belongs to no bone bit, so it is blended whatever the mask.
    out.hipsOffset = Lerp(a.hipsOffset, b.hipsOffset, t);
}

void CopyPose(const Pose& from, Pose& out, BoneMask mask) {
    if (mask == kAllBones) {
        out = from;
        return;
    }
    for (int i = 0; i < kBoneCount; ++i)
        if (mask & (1u << i)) out.rotations[i] = from.rotations[i];
    out.hipsOffset = from.hipsOffset;
}

}  // namespace

void AnimClip::Prepare() {
    // Key 0 takes the last key as its predecessor, for the wrap of a loop. Editing a key changes
    // its own segment and the next key's.
    for (size_t k = 0; k < keys.size(); ++k) {
        const Pose& from = k ? keys[k - 1].pose : keys.back().pose;
        MakeSegment(from, keys[k].pose, keys[k].in);
    }
}

void AnimClip::SamplePose(float time, Pose& out, BoneMask mask) const {
    if (keys.size() == 1) {
        CopyPose(keys[0].pose, out, mask);
        return;
    }
    const PoseKey& first = keys.front();
    const PoseKey& last = keys.back();
    if (time >= first.time && time <= last.time) {
        auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const PoseKey& k) { return t < k.time; });
        // upper_bound looks for a key later than `time`, so exactly at the last key's time it
        // finds none.
        if (it == keys.end()) {
            CopyPose(last.pose, out, mask);
            return;
        }
        const PoseKey& b = *it;
        const PoseKey& a = *(it - 1);
        SlerpPose(a.pose, b.pose, b.in, ApplyEase(b.ease, (time - a.time) / (b.time - a.time)), out, mask);
        return;
    }
    if (!loop) {
        CopyPose(time < first.time ? first.pose : last.pose, out, mask);
        return;
    }
    // Between the last key and the first key of the next cycle.
    float gap = length - last.time + first.time;
    // The wrap spans the end of one cycle and the start of the next. With length 1, first key 0.1
    // and last 0.8 the gap is 0.3; time 0.9 gives since = 0.1 and t = 0.33, time 0.05 gives since
    // = 0.25 and t = 0.83.
    float since = time > last.time ? time - last.time : time + length - last.time;
    // The gap is 0 when the first key sits at 0 and the last at length; the division is then
    // skipped.
    float t = gap > 0 ? Clamp01(since / gap) : 1.0f;
    SlerpPose(last.pose, first.pose, first.in, ApplyEase(first.ease, t), out, mask);
}

Vec3 AnimClip::RootAt(float time) const {
    if (rootMotion.empty()) return {};
    if (time <= rootMotion.front().time) return {0, rootMotion.front().y, rootMotion.front().z};
    if (time >= rootMotion.back().time) return {0, rootMotion.back().y, rootMotion.back().z};
    auto it = std::upper_bound(rootMotion.begin(), rootMotion.end(), time,
                               [](float t, const RootKey& k) { return t < k.time; });
    const RootKey& b = *it;
    const RootKey& a = *(it - 1);
    float f = (time - a.time) / (b.time - a.time);
    return {0, LerpF(a.y, b.y, f), LerpF(a.z, b.z, f)};
}

namespace {

Ease ReadEase(JsonReader& r, const Json& j) {
    std::string s = r.String(j);
    if (s == "linear") return Ease::Linear;
    if (s == "in") return Ease::In;
    if (s == "out") return Ease::Out;
    if (s == "inOut") return Ease::InOut;
    if (s == "step") return Ease::Step;
    // No return follows, so ReadEase relies on Fail throwing.
    r.Fail("unknown ease \"" + s + "\" (linear, in, out, inOut or step)");
}

float ReadTime(JsonReader& r, const Json& obj, const char* key, float length) {
    float t = r.FloatAt(obj, key);
    if (t < 0 || t > length) {
        JsonReader::Scope s(r, key);
        r.Fail("time outside the clip (0.." + std::to_string(length) + ")");
    }
    return t;
}

}  // namespace

AnimClip AnimClip::FromJson(const Json& json, const std::string& file, const PoseLibraryLookup& lookup) {
    JsonReader r(file);
    r.ExpectObject(json, {"name", "poses", "length", "loop", "keys", "events", "curves", "rootMotion"});
    AnimClip clip;
    clip.name = r.StringAt(json, "name");
    clip.length = r.FloatAt(json, "length");
    // Written as a negated test so that NaN is refused too. Length is read early because ReadTime
    // checks the other times against it.
    if (!(clip.length > 0)) {
        JsonReader::Scope s(r, "length");
        r.Fail("a clip's length must be above 0");
    }
    clip.loop = r.BoolAt(json, "loop", false);

    const PoseLibrary* library = nullptr;
    {
        std::string path = r.StringAt(json, "poses");
        JsonReader::Scope s(r, "poses");
        try {
            // The pointer is needed only during this call, as the poses are copied into the keys
            // below.
            library = &lookup(path);
        } catch (const ContentError& e) {
            r.Fail(std::string("cannot load the pose library: ") + e.what());
        }
    }

    {
        const Json& keys = r.Member(json, "keys");
        JsonReader::Scope s(r, "keys");
        r.ExpectArray(keys);
        if (keys.empty()) r.Fail("a clip needs at least one pose key");
        for (size_t i = 0; i < keys.size(); ++i) {
            JsonReader::Scope e(r, i);
            const Json& k = keys[i];
            r.ExpectObject(k, {"t", "pose", "ease"});
            PoseKey key;
            key.time = ReadTime(r, k, "t", clip.length);
            // Equal times are refused as well, since SamplePose divides by the spacing of
            // neighbouring keys.
            if (!clip.keys.empty() && key.time <= clip.keys.back().time) {
                JsonReader::Scope t(r, "t");
                r.Fail("pose keys must be in strictly increasing time");
            }
            std::string pose = r.StringAt(k, "pose");
            const Pose* p = library->Find(pose);
            if (!p) {
                JsonReader::Scope t(r, "pose");
                r.Fail("unknown pose \"" + pose + "\"");
            }
            key.pose = *p;
            // For the first key the ease matters only on the wrap of a looping clip.
            if (const Json* ease = JsonReader::Find(k, "ease")) {
                JsonReader::Scope t(r, "ease");
                key.ease = ReadEase(r, *ease);
            }
            clip.keys.push_back(std::move(key));
        }
    }

    if (const Json* events = JsonReader::Find(json, "events")) {
        JsonReader::Scope s(r, "events");
        r.ExpectArray(*events);
        for (size_t i = 0; i < events->size(); ++i) {
            JsonReader::Scope e(r, i);
            const Json& ev = (*events)[i];
            r.ExpectObject(ev, {"t", "function", "string", "float"});
            AnimEvent event;
            event.time = ReadTime(r, ev, "t", clip.length);
            event.function = r.StringAt(ev, "function");
            const Json* str = JsonReader::Find(ev, "string");
            const Json* num = JsonReader::Find(ev, "float");
            if (str && num) r.Fail("an event carries a string or a float, not both");
            if (str) {
                JsonReader::Scope a(r, "string");
                if (!str->is_string()) r.Fail("expected a string");
                event.arg.kind = EventArg::Kind::String;
                event.arg.text = str->get<std::string>();
            } else if (num) {
                event.arg.kind = EventArg::Kind::Float;
                event.arg.number = r.FloatAt(ev, "float");
            }
            clip.events.push_back(std::move(event));
        }
        // Events may be listed in any order, unlike the pose, curve and root motion keys.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }

    if (const Json* curves = JsonReader::Find(json, "curves")) {
        JsonReader::Scope s(r, "curves");
        if (!curves->is_object()) r.Fail("expected an object of parameter name to [[time, value], ...]");
        for (auto it = curves->begin(); it != curves->end(); ++it) {
            JsonReader::Scope c(r, it.key());
            const Json& keys = it.value();
            r.ExpectArray(keys);
            if (keys.empty()) r.Fail("a curve needs at least one key");
            FloatCurve curve;
            curve.parameter = it.key();
            for (size_t i = 0; i < keys.size(); ++i) {
                JsonReader::Scope k(r, i);
                r.ExpectArray(keys[i]);
                if (keys[i].size() != 2) r.Fail("expected [time, value]");
                float t, v;
                {
                    JsonReader::Scope e(r, size_t{0});
                    t = r.Float(keys[i][0]);
                    if (t < 0 || t > clip.length) r.Fail("time outside the clip");
                    if (!curve.keys.empty() && t <= curve.keys.back().x)
                        r.Fail("curve keys must be in strictly increasing time");
                }
                {
                    JsonReader::Scope e(r, size_t{1});
                    v = r.Float(keys[i][1]);
                }
                curve.keys.push_back({t, v});
            }
            clip.curves.push_back(std::move(curve));
        }
    }

    if (const Json* root = JsonReader::Find(json, "rootMotion")) {
        JsonReader::Scope s(r, "rootMotion");
        r.ExpectArray(*root);
        for (size_t i = 0; i < root->size(); ++i) {
            JsonReader::Scope e(r, i);
            const Json& k = (*root)[i];
            r.ExpectObject(k, {"t", "z", "y"});
            RootKey key;
            key.time = ReadTime(r, k, "t", clip.length);
            if (!clip.rootMotion.empty() && key.time <= clip.rootMotion.back().time) {
                JsonReader::Scope t(r, "t");
                r.Fail("root motion keys must be in strictly increasing time");
            }
            // An omitted z or y means 0, not the value of the key before.
            key.z = r.FloatAt(k, "z", 0);
            key.y = r.FloatAt(k, "y", 0);
            clip.rootMotion.push_back(key);
        }
    }
    // Has to follow the key loop, as key 0 needs the last key. Unprepared segments have angle 0
    // and no negate, so SlerpPose would use Nlerp for each masked bone.
    clip.Prepare();
    return clip;
}

}  // namespace ob
