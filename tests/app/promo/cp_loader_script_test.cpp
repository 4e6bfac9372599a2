// The cross-promotion panels: pictures only once fetched in this run, the
// countdown in real time, the store link, hiding offline.
#include "app/promo/cp_loader_script.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/scene_render.h"
#include "engine/ui/widgets.h"
#include "promo_fixture.h"

namespace ob::test {
namespace {

class CPLoaderTest : public PromoFixture {
  protected:
    // A manager that fetched nothing (the test says what was fetched).
    CPManager_Script* QuietManager() {
        prefs->SetInt("ShowCP", 1);
        net->network = false;
        CPManager_Script* m = Manager();
        Step();
        net->network = true;
        return m;
    }
    CPLoader_Script* IconPanel(int k, bool active = true) {
        GameObject* o = world.CreateObject("Icon" + std::to_string(k));
        o->SetActive(false);
        o->AddComponent<Image>();
        auto* p = o->AddComponent<CPLoader_Script>();
        p->ADType_ = ADType::Icon;
        p->ADIndex_ = static_cast<ADIndex>(k);
        if (active) o->SetActive(true);
        return p;
    }
    Text* Count(CPLoader_Script* p) {
        return p->Timer->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
    }
};

// [Promo][Panel] The interstitial shows its screenshot and counts down in real time while the game is
// stopped.
TEST_F(CPLoaderTest, TheInterstitialCountsDownFiveAndAHalfSecondsOfRealTime) {
    CPManager_Script* m = QuietManager();
    SaveFileInFolder(folder, "SS2.png", MakePng(32, 18));
    m->downloadRecord[7] = true;
    m->ShowIntersitial_CP(2);
    auto* p = world.FindObjectOfType<CPLoader_Script>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->pictureShown());
    EXPECT_EQ(p->GetComponent<Image>()->sprite, "promo/SS2.png");
    EXPECT_TRUE(UiSprites().Image(UiSprites().Find("promo/SS2.png")));
    EXPECT_EQ(Time::timeScale(), 0);
    const struct {
        double at;
        const char* shows;
    } marks[] = {{0.1, "5"}, {1.1, "4"}, {2.1, "3"}, {3.1, "2"}, {4.1, "1"}, {5.1, "0"}};
    double t = 0;
    for (const auto& mark : marks) {
        Simulate(mark.at - t);
        t = mark.at;
        EXPECT_EQ(Count(p)->text, mark.shows) << mark.at;
        EXPECT_TRUE(p->Timer->activeSelf());
    }
    Simulate(0.5);
    EXPECT_FALSE(p->Timer->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);  // the countdown does not give the game back; closing does
}

// [Promo][Panel] Without its screenshot file the interstitial shows no picture and no countdown.
TEST_F(CPLoaderTest, AnInterstitialWithoutItsScreenshotShowsNoPictureAndNoCountdown) {
    QuietManager()->ShowIntersitial_CP(1);
    auto* p = world.FindObjectOfType<CPLoader_Script>();
    ASSERT_TRUE(p);
    Simulate(6);
    EXPECT_FALSE(p->pictureShown());
    EXPECT_EQ(Count(p)->text, "");
    EXPECT_TRUE(p->Timer->activeSelf());
}

// [Promo][Panel] An icon from an earlier run stays empty until it is fetched again, then shows at once.
TEST_F(CPLoaderTest, AnIconFromAnEarlierRunWaitsUntilItIsFetchedInThisRun) {
    SaveFileInFolder(folder, "Icon3.png", MakePng(8, 8));
    prefs->SetInt("ShowCP", 1);
    CPLoader_Script* icon = IconPanel(3);
    Step();
    EXPECT_FALSE(icon->pictureShown());
    server.Serve("/catalogue.json", "application/json", Catalogue().dump());
    ServePictures();
    Manager();
    Settle();
    EXPECT_TRUE(icon->pictureShown());
    const SpriteImage* shown = UiSprites().Image(UiSprites().Find("promo/Icon3.png"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 7);                 // the fetched one (4 + 3 wide), not the earlier run's
    EXPECT_TRUE(IconPanel(3)->pictureShown());  // a panel opened later loads it on activation
}

// [Promo][Panel] Going offline, or ShowCP off, before a panel opens hides it.
TEST_F(CPLoaderTest, APanelOpenedOfflineOrWithCrossPromotionOffHides) {
    CPManager_Script* m = QuietManager();
    m->downloadRecord[0] = true;
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "ShowCP 0");
        net->network = !offline;
        prefs->SetInt("ShowCP", offline ? 1 : 0);
        logged.clear();
        CPLoader_Script* icon = IconPanel(0);
        EXPECT_FALSE(icon->gameObject()->activeSelf());
        EXPECT_TRUE(Logged("No Internet Available"));
    }
    // An interstitial put up and hidden at once goes away whole and gives the game back.
    prefs->SetInt("ShowCP", 1);
    Time::SetTimeScale(1);
    m->ShowIntersitial_CP(0);
    net->network = false;
    auto* p = world.FindObjectOfType<CPLoader_Script>();
    ASSERT_TRUE(p);
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    Step();
    for (CPLoader_Script* left : world.FindObjectsOfType<CPLoader_Script>(true))
        EXPECT_EQ(left->ADType_, ADType::Icon);  // only the two hidden icons
    EXPECT_EQ(Time::timeScale(), 1);
}

// [Promo][Panel] Install opens the store page for a package id, and nothing for anything else.
TEST_F(CPLoaderTest, InstallOpensTheStorePageOnlyForAPackageId) {
    CPManager_Script* m = QuietManager();
    struct Case {
        const char* id;
        bool opens;
    } cases[] = {
        {"com.maker.game_2", true},  {"com.x;rm -rf ~", false},
        {"../../etc", false},        {"", false},
        {"com.maker game", false},   {"https://evil.example/x", false},
        {"com.maker.game\n", false}, {"com.maker.game&x=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        net->opened.clear();
        m->Downlaod_links.assign(5, "");
        m->Downlaod_links[1] = c.id;
        m->Custom_Icon_Ad_Download_link.assign(5, "com.other.icon");
        m->ShowIntersitial_CP(1);
        auto* p = world.FindObjectOfType<CPLoader_Script>();
        ASSERT_TRUE(p);
        p->_DownloadGame();
        if (c.opens) {
            ASSERT_EQ(net->opened.size(), 1u);
            EXPECT_EQ(net->opened[0], std::string("https://store.example/details?id=") + c.id);
        } else {
            EXPECT_TRUE(net->opened.empty());
        }
        p->_CloseAd();
        Step();
    }
    // An icon takes its id from the icon list.
    net->opened.clear();
    IconPanel(4)->_DownloadGame();
    ASSERT_EQ(net->opened.size(), 1u);
    EXPECT_EQ(net->opened[0], "https://store.example/details?id=com.other.icon");
}

}  // namespace
}  // namespace ob::test
