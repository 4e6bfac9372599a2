// The hero of the level scenes and the menu's preview wear the look saved on the
// hero screen.
#include "game/menu/material_changer.h"

#include "engine/render/scene_render.h"
#include "game/ui/loading_screen_script.h"
#include "menu_fixture.h"

namespace ob {
namespace {

// [Looks][Dressed] A material set colours the cloth in order and leaves skin,
// build and the parts it does not list as they were.
TEST(MaterialChanger, AMaterialSetColoursTheClothInOrder) {
    MannequinStyle base;
    base.skin = {0.5f, 0.4f, 0.3f};
    base.torsoWidth = 1.3f;
    MaterialData look{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    MannequinStyle dressed = Dressed(base, look);
    EXPECT_EQ(dressed.shirt, Color(1, 0, 0));
    EXPECT_EQ(dressed.trousers, Color(0, 1, 0));
    EXPECT_EQ(dressed.shoes, Color(0, 0, 1));
    EXPECT_EQ(dressed.hair, base.hair);
    EXPECT_EQ(dressed.gloves, base.gloves);
    EXPECT_EQ(dressed.skin, base.skin);
    EXPECT_EQ(dressed.torsoWidth, 1.3f);
}

class Looks : public test::MenuFixture {
  protected:
    static MannequinStyle StyleOf(GameObject* root) {
        auto* r = root->GetComponentInChildren<MannequinRenderer>(true);
        EXPECT_NE(r, nullptr);
        return r ? r->style : MannequinStyle{};
    }
};

// [Looks][Level] A level entered with "CurrentCarNo" 3 dresses the hero in the
// fourth material set, and the menu's preview shows the same look.
TEST_F(Looks, ALevelEnteredWithLookThreeDressesTheHeroInTheFourthSet) {
    DirectPrefs::SetInt(Keys::CurrentCarNo, 3);
    LoadMenu();
    GameObject* preview = At("HeroPreview");
    ASSERT_NE(preview, nullptr);
    auto* changer = preview->GetComponentInChildren<MaterialChanger_>();
    ASSERT_NE(changer, nullptr);
    ASSERT_GE(changer->mats.size(), 4u);
    const MaterialData first = changer->mats[0], fourth = changer->mats[3];
    EXPECT_EQ(StyleOf(preview).shirt, fourth.mats[0]);

    DirectPrefs::SetInt(Keys::CurrentLevelNo, 0);
    menu->_StartGamePlay();
    Simulate(LoadingScreen_Script::kWaitSeconds + 0.2);
    auto* driver = world.FindObjectOfType<GamePlayManager>();
    ASSERT_NE(driver, nullptr);
    GameObject* hero = driver->containObject.Get();
    ASSERT_NE(hero, nullptr);
    const MannequinStyle worn = StyleOf(hero);
    const Color* parts[] = {&worn.shirt, &worn.trousers, &worn.shoes, &worn.hair, &worn.gloves};
    ASSERT_EQ(fourth.mats.size(), std::size(parts));
    for (size_t i = 0; i < fourth.mats.size(); ++i)
        EXPECT_EQ(*parts[i], fourth.mats[i]) << "part " << i;
    EXPECT_NE(worn.shirt, first.mats[0]) << "the fourth look differs from the first";
}

// [Looks][Missing] A look index with no material set leaves the model as it is.
TEST_F(Looks, AnIndexWithoutAMaterialSetLeavesTheModelAlone) {
    DirectPrefs::SetInt(Keys::CurrentCarNo, 99);
    LoadMenu();
    GameObject* preview = At("HeroPreview");
    auto* changer = preview->GetComponentInChildren<MaterialChanger_>();
    ASSERT_NE(changer, nullptr);
    EXPECT_EQ(StyleOf(preview).shirt, changer->mats[0].mats[0]) << "the template's own look";
}

}  // namespace
}  // namespace ob
