/*
 * Mirrors poses, places bones in model space, mixes weighted poses and builds the named pose
 * library from JSON. Bone loops run in Bone order, which puts parents before children.
 * PoseAccumulator needs its Add calls before Resolve, which turns the running sums into one pose;
 * BlendInto instead works on a finished pose in place. Loading goes through PoseBuilder, which
 * recurses into the pose another starts from and stores each result in the library, so later
 * requests find it there.
 */
#include "engine/anim/pose.h"

#include <set>
#include <vector>

#include "engine/core/json_reader.h"

namespace ob {

// Each output bone reads its partner from `in`, so writing in place would overwrite left bones
// before the right ones had read them.
void MirrorPose(const Pose& in, Pose& out) {
    for (int i = 0; i < kBoneCount; ++i) {
        Bone b = static_cast<Bone>(i);
        out[b] = MirrorRotation(in[MirrorBone(b)]);
    }
    out.hipsOffset = {-in.hipsOffset.x, in.hipsOffset.y, in.hipsOffset.z};
}

// One pass is enough because a parent's placement is already in `out` when its child needs it. At
// rest the left upper arm lands at x 0.20 and y 0.97 + 0.10 + 0.20 + 0.17 = 1.44.
void ToModelSpace(const Pose& pose, ModelPose& out) {
    const auto& skeleton = HumanoidSkeleton();
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneDef& def = skeleton[i];
        Vec3 offset = def.restOffset;
        if (i == Index(Bone::Hips)) offset += pose.hipsOffset;
        if (def.parent < 0) {
            out.position[i] = offset;
            out.rotation[i] = pose.rotations[i];
        } else {
            const Quat& parentRotation = out.rotation[def.parent];
            out.position[i] = out.position[def.parent] + parentRotation * offset;
            out.rotation[i] = parentRotation * pose.rotations[i];
        }
    }
}

void PoseAccumulator::Add(const Pose& pose, float weight, BoneMask mask) {
    // Written as a negation so that a NaN weight is rejected along with zero and negative ones.
    if (!(weight > 0)) return;
    for (int i = 0; i < kBoneCount; ++i) {
        if (!(mask & (1u << i))) continue;
        Quat q = pose.rotations[i];
        // Keep every sample on the hemisphere of the first one, so q and -q (the
        // same rotation) add up instead of cancelling.
        Quat ref = weight_ > 0 ? sum_[i] : Quat{0, 0, 0, 1};
        // The first sample is compared with the identity, so it enters with w >= 0; later ones are
        // compared with the running sum.
        if (Dot(ref, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
        sum_[i].x += q.x * weight;
        sum_[i].y += q.y * weight;
        sum_[i].z += q.z * weight;
        sum_[i].w += q.w * weight;
    }
    hips_ += pose.hipsOffset * weight;
    weight_ += weight;
}

// Normalising removes the total weight from the rotations, but the hips sum has to be divided by
// it. Hips heights of 0 at weight 1 and -0.1 at weight 3 give -0.3 / 4 = -0.075.
void PoseAccumulator::Resolve(Pose& out, BoneMask mask) const {
    for (int i = 0; i < kBoneCount; ++i)
        if (mask & (1u << i)) out.rotations[i] = sum_[i].Normalized();
    out.hipsOffset = weight_ > 0 ? hips_ / weight_ : Vec3{};
}

void BlendInto(Pose& base, const Pose& layer, float weight, BoneMask mask) {
    if (!(weight > 0)) return;
    // At weight 1 or above the layer is copied exactly, so larger weights never extrapolate.
    bool full = weight >= 1;
    for (int i = 0; i < kBoneCount; ++i) {
        if (!(mask & (1u << i))) continue;
        base.rotations[i] = full ? layer.rotations[i] : Nlerp(base.rotations[i], layer.rotations[i], weight);
    }
    if (Contains(mask, Bone::Hips))
        base.hipsOffset = full ? layer.hipsOffset : Lerp(base.hipsOffset, layer.hipsOffset, weight);
}

const Pose* PoseLibrary::Find(std::string_view name) const {
    auto it = poses_.find(name);
    return it == poses_.end() ? nullptr : &it->second;
}

namespace {

Vec3 ReadVec3(JsonReader& r, const Json& j) {
    r.ExpectArray(j);
    if (j.size() != 3) r.Fail("expected three numbers [x, y, z]");
    Vec3 v;
    float* out[3] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < 3; ++i) {
        JsonReader::Scope s(r, i);
        *out[i] = r.Float(j[i]);
    }
    return v;
}

// Builds poses on demand so "base" and "mirrorOf" may name poses written later
// in the file; `building` catches cycles. Each pose reads with its own path.
struct PoseBuilder {
    const std::string& file;
    const Json& poses;
    PoseLibrary& lib;
    std::set<std::string, std::less<>> building;

    // The returned reference points into the library's std::map, whose later insertions don't move
    // existing entries, so `start` stays valid while more poses are added.
    const Pose& Build(const std::string& name) {
        if (const Pose* done = lib.Find(name)) return *done;
        JsonReader r(file);
        JsonReader::Scope ps(r, "poses");
        JsonReader::Scope s(r, name);
        // Marked before any recursion, so a pose naming itself is caught too. If A starts from B
        // and B from A, building B finds A in the set and fails instead of recursing forever.
        building.insert(name);
        const Json& j = poses[name];
        r.ExpectObject(j, {"base", "mirrorOf", "bones", "hips"});
        Pose pose;
        const Json* base = JsonReader::Find(j, "base");
        const Json* mirrorOf = JsonReader::Find(j, "mirrorOf");
        if (base && mirrorOf) r.Fail("a pose has either \"base\" or \"mirrorOf\", not both");
        if (base || mirrorOf) {
            const char* key = base ? "base" : "mirrorOf";
            std::string from = r.StringAt(j, key);
            JsonReader::Scope k(r, key);
            if (!poses.contains(from)) r.Fail("unknown pose \"" + from + "\"");
            if (building.count(from)) r.Fail("pose \"" + from + "\" leads back to this one");
            const Pose& start = Build(from);
            if (base)
                pose = start;
            else
                MirrorPose(start, pose);
        }
        // Runs after the starting pose is copied, so a listed rotation replaces the inherited one
        // and isn't combined with it.
        if (const Json* bones = JsonReader::Find(j, "bones")) {
            JsonReader::Scope b(r, "bones");
            if (!bones->is_object()) r.Fail("expected an object of bone name to [x, y, z] degrees");
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                JsonReader::Scope k(r, it.key());
                std::optional<Bone> bone = FindBone(it.key());
                if (!bone) r.Fail("unknown bone");
                pose[*bone] = Quat::Euler(ReadVec3(r, it.value())).Normalized();
            }
        }
        if (const Json* hips = JsonReader::Find(j, "hips")) {
            JsonReader::Scope h(r, "hips");
            pose.hipsOffset = ReadVec3(r, *hips);
        }
        building.erase(name);
        lib.Add(name, pose);
        return *lib.Find(name);
    }
};

}  // namespace

PoseLibrary PoseLibrary::FromJson(const Json& json, const std::string& file) {
    JsonReader r(file);
    r.ExpectObject(json, {"poses"});
    const Json& poses = r.Member(json, "poses");
    PoseLibrary lib;
    JsonReader::Scope s(r, "poses");
    if (!poses.is_object()) r.Fail("expected an object of named poses");
    PoseBuilder builder{file, poses, lib, {}};
    for (auto it = poses.begin(); it != poses.end(); ++it)
        builder.Build(it.key());
    return lib;
}

}  // namespace ob
