/*
 * Keeps a shadow disc on the ground beneath a followed part. Awake turns layer names into the bit
 * mask that the ray in Update tests against.
 */
#include "game/control/simple_blob_shadow.h"

#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene_render.h"
#include "game/level/math_utilities.h"

namespace ob {

void SimpleBlobShadow::Describe(ComponentDesc<SimpleBlobShadow>& d) {
    d.field("FollowBone", &SimpleBlobShadow::FollowBone)
        .field("BlobShadowSize", &SimpleBlobShadow::BlobShadowSize)
        .field("DistanceScale", &SimpleBlobShadow::DistanceScale)
        .field("Yoffset", &SimpleBlobShadow::Yoffset)
        .field("GroundLayers", &SimpleBlobShadow::GroundLayers)
        .field("followTerrainRotation", &SimpleBlobShadow::followTerrainRotation)
        .field("rayDist", &SimpleBlobShadow::rayDist);
}

void SimpleBlobShadow::Awake() {
    // Names the project does not know are skipped; a layer with index 3 adds bit value 8.
    GroundLayerMask = 0;
    for (const std::string& name : GroundLayers)
        if (auto layer = world()->project().LayerIndex(name)) GroundLayerMask |= 1u << *layer;
}

void SimpleBlobShadow::Update() {
    Transform* bone = FollowBone.Get();
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    if (!bone || !ps) return;
    BlobShadowRenderer* disc = GetComponent<BlobShadowRenderer>();
    const Vec3 from = bone->position();
    auto hit = ps->Raycast(from, {0, -1, 0}, rayDist, GroundLayerMask);
    // This runs before the early return so that a lost ground hides the disc and a regained one
    // shows it again.
    if (disc) disc->SetEnabled(hit.has_value());
    if (!hit) return;
    transform()->SetPosition(hit->point + Vec3::Up() * Yoffset);
    // With size 1 and DistanceScale 2, a part 3 units above the ground gives 1 + 3 / 2 = 2.5.
    const float scale = BlobShadowSize + (from.y - hit->point.y) / DistanceScale;
    transform()->SetLocalScale({scale, scale, scale});
    if (followTerrainRotation) transform()->SetRotation(MathUtilities::UpTo(hit->normal));
}

}  // namespace ob
