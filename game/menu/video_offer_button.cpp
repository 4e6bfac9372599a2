#include "game/menu/video_offer_button.h"

#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/ui/ad_component.h"

namespace ob {

namespace {
// The faded look of a button that cannot be pressed now, as the main menu draws it.
constexpr float kUnavailableAlpha = 0.35f;
}  // namespace

void VideoOfferButton::Describe(ComponentDesc<VideoOfferButton>& d) {
    d.field("_caption", &VideoOfferButton::_caption)
        .field("offer", &VideoOfferButton::offer)
        .field("unavailable", &VideoOfferButton::unavailable);
}

void VideoOfferButton::Update() {
    const AdComponent* ads = AdComponent::Instance();
    const bool ready = ads && ads->RewardedAdReady();
    if (Button* button = gameObject()->GetComponent<Button>()) button->interactable = ready;
    if (Image* image = gameObject()->GetComponent<Image>()) image->color.a = ready ? 1.0f : kUnavailableAlpha;
    if (Text* caption = _caption.Get()) caption->SetText(ready ? offer : unavailable);
}

}  // namespace ob
