#pragma once
// A rewarded-video offer that shows whether it can be taken: while no video is
// ready (no ad component, ads off, nothing loaded) the button on the same object
// cannot be pressed, is drawn faded and its caption says so; once a video is
// ready it is pressable and shows the offer.
//
//   {"type": "VideoOfferButton", "_caption": {"ref": "Label"},
//    "offer": "免费 FREE +50", "unavailable": "暂无 NO VIDEO"}

#include <string>

#include "engine/core/describe.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ob {

class Text;

class VideoOfferButton : public Component {
  public:
    static void Describe(ComponentDesc<VideoOfferButton>& d);
    Ref<Text> _caption;  // optional
    std::string offer;
    std::string unavailable;
    // Update, every frame: asks AdComponent::RewardedAdReady() and shows the
    // answer on the button and the caption (real time; a pause changes nothing).
    void Update() override;
};

}  // namespace ob
