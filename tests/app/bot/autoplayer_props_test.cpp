// The autoplayer among the street's props: it never stands in front of one for
// good.
#include <gtest/gtest.h>

#include "app/bot/autoplayer.h"
#include "game/control/breakable_obj.h"
#include "game/fighter/combat_fixture.h"

namespace ob {
namespace {

class AutoplayerProps : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadStreet();  // the hero alone: the bot walks on along the street
    }
};

// [Bot][Prop] Walking on along the street, the bot gets past a prop standing in
// its way, wherever the prop stands across its depth line: it breaks it (or
// lifts and throws it) and walks on. A prop just off its line, where a short
// walk to it could not settle, held it for good.
TEST_F(AutoplayerProps, GetsPastAPropInItsWayWhereverItStandsAcross) {
    for (float across : {0.0f, -0.19f, 0.19f, 0.45f}) {
        SCOPED_TRACE(across);
        PlaceHero({0, 0.02f, 6});
        const Vec3 me = hero->transform()->position();
        BreakableObj* prop = world
                                 .Instantiate(*Assets::Load<Prefab>("templates/props/Barrel"),
                                              {me.x + across, 0, me.z + 2.5f}, Quat::Identity())
                                 ->GetComponent<BreakableObj>();
        Autoplayer bot(world, 0.7f, 5);
        input->AddSource(&bot);
        for (int i = 0; i < 900 && hero->transform()->position().z < me.z + 4; ++i)
            Step();
        input->RemoveSource(&bot);

        EXPECT_GT(hero->transform()->position().z, me.z + 4);
        EXPECT_TRUE(prop->Broken() || prop->_lifted || prop->_throwed);
        if (hero->_lifting) hero->LiftDrop();
        Simulate(1.5);
    }
}

}  // namespace
}  // namespace ob
