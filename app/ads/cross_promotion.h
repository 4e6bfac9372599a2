#pragma once
// The cross-promotion manager as the ad component reaches it: the one operation
// it asks for when no network interstitial is ready. The manager registers
// itself here when it starts and leaves when it goes; the ad component checks
// Instance() first and shows nothing without one. The manager's own switches
// ("HideInit", "ShowCP", a downloaded screenshot) decide whether its panel
// really comes up.

namespace ob {

class CrossPromotion {
  public:
    virtual ~CrossPromotion() = default;
    // Puts up the next rotating cross-promotion interstitial, when its gates allow.
    virtual void ShowIntersitial_CP() = 0;

    static CrossPromotion* Instance() { return instance_; }
    static void SetInstance(CrossPromotion* manager) { instance_ = manager; }

  private:
    static inline CrossPromotion* instance_ = nullptr;
};

}  // namespace ob
