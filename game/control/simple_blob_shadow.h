#pragma once
// A disc of shadow under a moving part: on the shadow object, beside its
// BlobShadowRenderer. Every frame while FollowBone is set (Update) a ray goes
// straight down from the part, at most rayDist long, against GroundLayerMask;
// with no ground below the disc is hidden, otherwise it lies on the hit point
// raised by Yoffset, widens by the part's height over DistanceScale and, with
// followTerrainRotation, leans with the ground.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class SimpleBlobShadow : public Component {
  public:
    // The designer fields the content loader reads (simple_blob_shadow.cpp).
    static void Describe(ComponentDesc<SimpleBlobShadow>& d);

    TransformRef FollowBone;
    float BlobShadowSize = 1;
    float DistanceScale = 2;
    float Yoffset = 0;
    uint32_t GroundLayerMask = 0;  // from the layer names of "GroundLayers"
    std::vector<std::string> GroundLayers{"Environment"};
    bool followTerrainRotation = true;
    float rayDist = 10;

    void Awake() override;
    void Update() override;
};

}  // namespace ob
