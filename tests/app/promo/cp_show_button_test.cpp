// The screen button for the rotating cross-promotion interstitial.
#include "app/promo/cp_show_button.h"

#include <gtest/gtest.h>

#include "app/promo/cp_loader_script.h"
#include "promo_fixture.h"

namespace ob::test {
namespace {

class CPShowButtonTest : public PromoFixture {};

// [Promo][Button] It hides where it cannot work, and otherwise puts up the next game of the rotation.
TEST_F(CPShowButtonTest, ItHidesOfflineOrWithCrossPromotionOffAndOtherwiseShowsTheNextGame) {
    net->network = false;
    CPManager_Script* m = Manager();
    Step();
    SaveFileInFolder(folder, "SS0.png", MakePng(16, 9));
    m->downloadRecord[5] = true;
    auto make = [&] {
        GameObject* o = world.CreateObject("FeaturedBtn");
        o->SetActive(false);
        auto* b = o->AddComponent<CPShowButton>();
        o->SetActive(true);
        return b;
    };
    prefs->SetInt("ShowCP", 1);
    EXPECT_FALSE(make()->gameObject()->activeSelf());  // offline
    net->network = true;
    prefs->SetInt("ShowCP", 0);
    EXPECT_FALSE(make()->gameObject()->activeSelf());
    prefs->SetInt("ShowCP", 1);
    CPShowButton* b = make();
    ASSERT_TRUE(b->gameObject()->activeSelf());
    b->Show();
    auto* panel = world.FindObjectOfType<CPLoader_Script>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->i, 0);
    EXPECT_EQ(m->adshown, 1);
}

}  // namespace
}  // namespace ob::test
