/*
 * Binds the fighter's records to their content files. Each Describe pairs a key string with a
 * member, and the three Load functions pass a path on to LoadRecordAsset for the matching record
 * type. The records nest: AttackSet holds AttackO entries, and these hold AnimationO values, as do
 * the pools of ReactionSet, so a key changed in AnimationO::Describe affects attack and reaction
 * files alike. GrabAnimations refers to its clips directly and does not pass through AnimationO.
 */
#include "game/fighter/fighter_data.h"

#include "engine/anim/animator_component.h"
#include "engine/core/field_codec.h"

namespace ob {

std::shared_ptr<AttackSet> AssetLoader<AttackSet>::Load(const std::string& path) {
    return LoadRecordAsset<AttackSet>(path);
}
std::shared_ptr<ReactionSet> AssetLoader<ReactionSet>::Load(const std::string& path) {
    return LoadRecordAsset<ReactionSet>(path);
}
std::shared_ptr<GrabSet> AssetLoader<GrabSet>::Load(const std::string& path) {
    return LoadRecordAsset<GrabSet>(path);
}

// The strings are the content format. A member can be renamed freely while its string stays, but a
// changed string no longer matches existing files.
void AnimationO::Describe(RecordDesc<AnimationO>& d) {
    d.field("_animation", &AnimationO::_animation)
        .field("_animationSpeed", &AnimationO::_animationSpeed)
        .field("_mirrorAnimation", &AnimationO::_mirrorAnimation);
}

void AttackO::Describe(RecordDesc<AttackO>& d) {
    d.field("Attack", &AttackO::Attack)
        .field("_attackType", &AttackO::_attackType)
        .field("_attackDirection", &AttackO::_attackDirection)
        .field("_hitPosition", &AttackO::_hitPosition)
        .field("_poweredAttack", &AttackO::_poweredAttack)
        .field("_knockDown", &AttackO::_knockDown)
        .field("CollSize", &AttackO::CollSize)
        .field("_customReactions", &AttackO::_customReactions);
}

void AttackSet::Describe(RecordDesc<AttackSet>& d) {
    d.field("_comboStyle", &AttackSet::_comboStyle).field("_attacks", &AttackSet::_attacks);
}

// ReactionPoolOf chooses among the first fifteen pools; the three _dies pools are not reachable
// through it. A new pool needs an entry here as well as a member, or it stays empty.
void ReactionSet::Describe(RecordDesc<ReactionSet>& d) {
    d.field("_leftFaceWeak", &ReactionSet::_leftFaceWeak)
        .field("_rightFaceWeak", &ReactionSet::_rightFaceWeak)
        .field("_leftFaceHeavy", &ReactionSet::_leftFaceHeavy)
        .field("_rightFaceHeavy", &ReactionSet::_rightFaceHeavy)
        .field("_leftBodyWeak", &ReactionSet::_leftBodyWeak)
        .field("_rightBodyWeak", &ReactionSet::_rightBodyWeak)
        .field("_leftBodyHeavy", &ReactionSet::_leftBodyHeavy)
        .field("_rightBodyHeavy", &ReactionSet::_rightBodyHeavy)
        .field("_leftLegWeak", &ReactionSet::_leftLegWeak)
        .field("_rightLegWeak", &ReactionSet::_rightLegWeak)
        .field("_leftLegHeavy", &ReactionSet::_leftLegHeavy)
        .field("_rightLegHeavy", &ReactionSet::_rightLegHeavy)
        .field("_ground", &ReactionSet::_ground)
        .field("_leftFaceEskiv", &ReactionSet::_leftFaceEskiv)
        .field("_rightFaceEskiv", &ReactionSet::_rightFaceEskiv)
        .field("_diesGround", &ReactionSet::_diesGround)
        .field("_diesStandingUp", &ReactionSet::_diesStandingUp)
        .field("_diesStand", &ReactionSet::_diesStand);
}

void GrabAnimations::Describe(RecordDesc<GrabAnimations>& d) {
    d.field("Attack", &GrabAnimations::Attack)
        .field("AttackIdle", &GrabAnimations::AttackIdle)
        .field("Reaction", &GrabAnimations::Reaction)
        .field("ReactionIdle", &GrabAnimations::ReactionIdle)
        .field("_animSpeed", &GrabAnimations::_animSpeed)
        .field("_hitPosition", &GrabAnimations::_hitPosition);
}

// _comboInd has no entry because it is play state, not content: it starts at 0 from its member
// initialiser.
void GrabSet::Describe(RecordDesc<GrabSet>& d) {
    d.field("_grapPosition", &GrabSet::_grapPosition)
        .field("_releaseTime", &GrabSet::_releaseTime)
        .field("_grabbCombos", &GrabSet::_grabbCombos)
        .field("_escape", &GrabSet::_escape);
}

}  // namespace ob
