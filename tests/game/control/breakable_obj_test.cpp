// Breakable props in the street: what breaking lets out, where the pieces lie,
// lifting, carrying, throwing and dropping, supply crates, and bananas.
#include "game/control/breakable_obj.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "../fighter/combat_fixture.h"
#include "engine/anim/animator_component.h"
#include "game/level/banana.h"
#include "game/level/orange.h"

namespace ob {
namespace {

using S = AnimStates;

class BreakableObjTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
    }
    // The prop template `kind` standing on the street at `at`.
    BreakableObj* Place(const std::string& kind, Vec3 at) {
        PrefabRef prefab =
            kind == "Crate" ? Resources::Load(kind) : Assets::Load<Prefab>("templates/props/" + kind);
        EXPECT_TRUE(prefab) << kind;
        if (!prefab) return nullptr;
        BreakableObj* prop = world.Instantiate(*prefab, at, Quat::Identity())->GetComponent<BreakableObj>();
        Step();
        return prop;
    }
    // `n` pooled oranges, as the level's set-up leaves them.
    void PoolOranges(int n) {
        PrefabRef prefab = Resources::Load("Orange");
        for (int i = 0; i < n; ++i) {
            GameObject* o = world.Instantiate(*prefab, Vec3{}, Quat{});
            o->SetActive(false);
            gm->_oranges.emplace_back(o->GetComponent<Orange>());
        }
    }
    template <class T>
    int Active() const {
        int n = 0;
        for (T* c : world.FindObjectsOfType<T>())
            n += c->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    Vec3 InFront(float dz) const {
        return {hero->transform()->position().x, 0, hero->transform()->position().z + dz * hero->_direction};
    }
    // The hero lifts `prop` with the grab button and holds it overhead.
    void LiftWithGrab(BreakableObj* prop) {
        Tap(KeyCode::C);
        ASSERT_EQ(hero->_liftedObj.Get(), prop);
        Run(60);
        ASSERT_TRUE(hero->_lifting);
        ASSERT_FALSE(hero->_attackLock);
    }
    void StepUntil(const std::function<bool()>& done, int frames = 240) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
    }
};

// [Prop][Break] A prop holding 3 lets out three oranges worth one each from the
// level's pool; its break sound plays, its pieces show and it switches off.
TEST_F(BreakableObjTest, AbreakLetsOutItsOrangesOneEachWithItsSound) {
    for (CharacterControl* e : enemies)
        PlaceFighter(e, 45);
    BreakableObj* prop = Place("WoodenCrate", InFront(1.5f));
    prop->_orangeCount = 3;
    prop->_spawnBananaChance = 0;
    prop->_spawnWeapons.clear();
    PoolOranges(5);
    ForgetSounds();
    prop->Breake(1);
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    EXPECT_TRUE(prop->_breakeGfx->activeSelf());
    EXPECT_EQ(gm->_oranges.size(), 2u);
    int spawned = 0;
    for (Orange* o : world.FindObjectsOfType<Orange>())
        if (o->gameObject()->activeSelf()) {
            ++spawned;
            EXPECT_EQ(o->_orangeCount, 1);
        }
    EXPECT_EQ(spawned, 3);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "WoodBreak"), sounds.end());
    // The pieces blink away a while later.
    Simulate(3.0);
    EXPECT_FALSE(prop->_breakeGfx->activeSelf());
}

// [Prop][Break] A weapon chance of 100 always lets one of the prop's weapons
// out; with no weapons listed none ever comes out.
TEST_F(BreakableObjTest, AFullWeaponChanceLetsOutAWeaponOnlyWhenThePropListsOne) {
    struct Case {
        std::vector<int> weapons;
        int expected;
    };
    for (const Case& c : {Case{{2}, 1}, Case{{}, 0}}) {
        SCOPED_TRACE(c.weapons.size());
        const int before = static_cast<int>(world.FindObjectsOfType<Weapons>().size());
        BreakableObj* prop = Place("Barrel", InFront(3));
        prop->_spawnBananaChance = 0;
        prop->_spawnWeapons = c.weapons;
        prop->_spawnChance = 100;
        prop->Breake(1);
        Step(2);
        const std::vector<Weapons*> after = world.FindObjectsOfType<Weapons>();
        EXPECT_EQ(static_cast<int>(after.size()) - before, c.expected);
        if (c.expected) {
            EXPECT_EQ(after.back()->gameObject()->name(), "2Wrench");
        }
    }
}

// [Prop][Break] A prop broken high in the air leaves its pieces on the street
// below it.
TEST_F(BreakableObjTest, PiecesOfAPropBrokenInTheAirLieOnTheGroundBelow) {
    BreakableObj* prop = Place("BoxStack", InFront(2) + Vec3{0, 3.5f, 0});
    prop->Breake(-1);
    const Vec3 pieces = prop->_breakeGfx->transform()->position();
    EXPECT_NEAR(pieces.y, 0, 0.05f);
    EXPECT_NEAR(pieces.z, InFront(2).z, 1e-4f);
}

// [Prop][Lift] The grab button lifts a prop in front: carried on the layer
// "Item", blows of the lifter and of others pass through it; struck, the lifter
// lets it fall in front, and it breaks when it reaches the street.
TEST_F(BreakableObjTest, ACarriedPropIgnoresBlowsAndBreaksWhenDropped) {
    CharacterControl* enemy = Opponent("Brawler", 6);
    BreakableObj* prop = Place("Barrel", InFront(0.95f));
    LiftWithGrab(prop);
    EXPECT_EQ(prop->gameObject()->layer(), Layer("Item"));
    EXPECT_TRUE(prop->_lifted);
    EXPECT_FLOAT_EQ(HeroAnimator()->GetLayerWeight(1), 1);
    // The lifter's own blow and an enemy's blow reaching over it find nothing to break.
    hero->Check4Hit();
    PlaceFighter(enemy, hero->transform()->position().z + 1.0f * hero->_direction);
    enemy->_direction = -hero->_direction;
    enemy->_currentAttackObject = Blow(AttackType::FaceAttack, false, false, 1.6f);
    enemy->_currentDamage = 1;
    enemy->_hitBefore.clear();
    enemy->Check4Hit();
    EXPECT_FALSE(prop->Broken());
    // That blow made the hero drop it.
    EXPECT_FALSE(hero->_lifting);
    EXPECT_FALSE(prop->_lifted);
    EXPECT_FLOAT_EQ(HeroAnimator()->GetLayerWeight(1), 0);
    EXPECT_EQ(prop->transform()->parent(), nullptr);
    StepUntil([&] { return prop->Broken(); });
    EXPECT_TRUE(prop->Broken());
}

// [Prop][Bump] An idle enemy that walks or backs into a prop turns to it and
// breaks it with its punch, whichever way it faced (toward the hero, away from
// the prop), so no prop holds an enemy where it stands.
TEST_F(BreakableObjTest, AnIdleEnemyBumpingIntoAPropTurnsToItAndBreaksIt) {
    for (int behind : {0, 1}) {
        SCOPED_TRACE(behind ? "prop behind it" : "prop in front of it");
        CharacterControl* enemy = Opponent("Brawler", 3);  // facing the hero
        enemy->_enemyControl->_canLift = false;
        const int facing = enemy->_direction;
        const int side = behind ? -facing : facing;
        const Vec3 at = enemy->transform()->position();
        BreakableObj* prop = Place("BoxStack", {at.x, 0, at.z + 0.6f * static_cast<float>(side)});
        Collision touch;
        touch.other = prop->gameObject();
        touch.otherLayer = Layer("DestroyableObject");
        enemy->_state = S::IDLE;
        enemy->_attackLock = false;
        enemy->OnCollisionEnter(touch);
        EXPECT_EQ(enemy->_direction, side);
        EXPECT_EQ(enemy->_state, S::ATTACK);
        StepUntil([&] { return prop->Broken(); }, 90);
        EXPECT_TRUE(prop->Broken());
        Simulate(1.0);
    }
}

// [Prop][Throw] A punch while carrying throws the prop: it hurts an enemy it
// meets and breaks; an enemy's prop thrown at the guarding hero breaks on the
// guard and leaves the hero unhurt.
TEST_F(BreakableObjTest, AThrownPropHurtsWhomItMeetsButNotAGuardingHero) {
    for (bool heroThrows : {true, false}) {
        SCOPED_TRACE(heroThrows ? "the hero throws" : "an enemy throws at the guarding hero");
        CharacterControl* enemy = Opponent("Brawler", 3.0f);
        CharacterControl* thrower = heroThrows ? hero : enemy;
        CharacterControl* target = heroThrows ? enemy : hero;
        const Vec3 root = thrower->transform()->position();
        BreakableObj* prop =
            Place("WoodenCrate", {root.x, 0, root.z + 0.95f * static_cast<float>(thrower->_direction)});
        if (heroThrows) {
            LiftWithGrab(prop);
        } else {
            enemy->GrabCombo();
            Run(60);
            ASSERT_TRUE(enemy->_lifting);
            hero->Defence(true);
        }
        Step();
        target->_currentHealth = target->_maximumHealth;
        if (heroThrows)
            Tap(KeyCode::Z);
        else
            enemy->PunchCombo();
        EXPECT_EQ(thrower->_state, S::ATTACK);
        StepUntil([&] { return prop->Broken(); });
        EXPECT_TRUE(prop->Broken());
        EXPECT_FALSE(thrower->_lifting);
        if (heroThrows) {
            EXPECT_LT(target->_currentHealth, target->_maximumHealth);
        } else {
            EXPECT_FLOAT_EQ(target->_currentHealth, target->_maximumHealth);
        }
        hero->Defence(false);
        Simulate(3.0);
    }
}

// [Prop][Crate] A supply crate dropped onto the hero hurts it once, without a
// knock-down, and breaks; one dropped onto the street breaks there.
TEST_F(BreakableObjTest, ASupplyCrateHurtsTheHeroOnceOrBreaksOnTheStreet) {
    for (CharacterControl* e : enemies)
        PlaceFighter(e, 45);
    for (bool onHero : {true, false}) {
        SCOPED_TRACE(onHero ? "on the hero" : "on the street");
        BreakableObj* crate = Place("Crate", InFront(onHero ? 0 : 4) + Vec3{0, 6, 0});
        crate->_throwForce = {0, 0};
        crate->_throwAttack._poweredAttack = true;
        crate->_throwAttack._knockDown = false;
        crate->_currentDamage = 3;
        hero->_currentHealth = hero->_maximumHealth;
        int hurts = 0;
        float last = hero->_currentHealth;
        crate->Throw(1, world.project().LayerMask({"Player", "DestroyableObject", "Enemy"}));
        for (int i = 0; i < 120 && !crate->Broken(); ++i) {
            Step();
            if (hero->_currentHealth < last) ++hurts;
            last = hero->_currentHealth;
        }
        EXPECT_TRUE(crate->Broken());
        Run(30);
        EXPECT_EQ(hurts, onHero ? 1 : 0);
        EXPECT_FLOAT_EQ(hero->_currentHealth, hero->_maximumHealth - (onHero ? 3.0f : 0.0f));
        EXPECT_NE(hero->_state, S::KNOCKINGDOWN);
        EXPECT_NE(hero->_state, S::KNOCKDOWN);
        if (!onHero) {
            EXPECT_NEAR(crate->_breakeGfx->transform()->position().z, InFront(4).z, 0.5f);
        }
        Simulate(1.0);
    }
}

class BananaTest : public BreakableObjTest {
  protected:
    // A banana lying at `at`, past its first second.
    Banana* LayBanana(Vec3 at, float percent) {
        PrefabRef prefab = Resources::Load("Banana");
        Banana* b = world.Instantiate(*prefab, at, Quat::Identity())->GetComponent<Banana>();
        b->_healthPercent = percent;
        b->Spawn(at, 1);
        if (auto* body = b->GetComponent<Rigidbody>()) body->SetVelocity({});
        return b;
    }
    void InPlay(CharacterControl* enemy) {
        enemy->_enemyControl->_canPickBanana = true;
        gm->_activeEnemies.emplace_back(enemy->_enemyControl.Get());
    }
};

// [Pickup][Banana] A banana of 40 % heals the hero by 40 % of its maximum but an
// enemy by a quarter of that; neither can eat it in its first second.
TEST_F(BananaTest, TheHeroGetsTheFullPercentAnEnemyAQuarter) {
    CharacterControl* enemy = Opponent("Brawler", 8);
    InPlay(enemy);
    for (CharacterControl* eater : {hero, enemy}) {
        SCOPED_TRACE(eater == hero ? "hero" : "enemy");
        const float max = eater->_maximumHealth;
        eater->_currentHealth = max * 0.2f;
        const Vec3 at = eater->transform()->position();
        Banana* b = LayBanana(at + Vec3{0, 0.3f, 0}, 40);
        EXPECT_EQ(gm->_bananaTransform.size(), 1u);
        Simulate(0.5);
        b->transform()->SetPosition(eater->transform()->position());
        Step();
        EXPECT_TRUE(b->gameObject()->activeSelf()) << "eaten in its first second";
        Simulate(0.7);
        b->transform()->SetPosition(eater->transform()->position());
        Step();
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_NEAR(eater->_currentHealth, max * (eater == hero ? 0.6f : 0.3f), 1e-3f);
        EXPECT_TRUE(gm->_bananaTransform.empty());
    }
}

// [Pickup][Banana] When the hero and an enemy reach a banana in the same frame
// the hero eats it; a banana lying in the street draws an enemy allowed to eat it.
TEST_F(BananaTest, TheHeroWinsASameFrameRaceAndBananasDrawEnemies) {
    CharacterControl* enemy = Opponent("Brawler", 0.8f);
    InPlay(enemy);
    const float heroBefore = hero->_currentHealth = hero->_maximumHealth * 0.5f;
    const float enemyBefore = enemy->_currentHealth = enemy->_maximumHealth * 0.5f;
    const Vec3 between = (hero->transform()->position() + enemy->transform()->position()) * 0.5f;
    Banana* b = LayBanana(between, 40);
    b->_pickable = true;
    b->transform()->SetPosition(between);
    Step();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_GT(hero->_currentHealth, heroBefore);
    EXPECT_FLOAT_EQ(enemy->_currentHealth, enemyBefore);

    // Far from the hero, an enemy allowed to eat walks to the banana.
    enemy->_enemyControl->_dontMove = false;
    const Vec3 far = hero->transform()->position() + Vec3{0, 0, 10.0f * hero->_direction};
    Banana* lure = LayBanana(far, 40);
    const float start = std::fabs(enemy->transform()->position().z - far.z);
    Simulate(1.5);
    if (lure->gameObject()->activeSelf()) {
        EXPECT_LT(std::fabs(enemy->transform()->position().z - lure->transform()->position().z), start - 1);
    }
}

// [Pickup][Banana] A banana let out onto the street comes to rest near where it
// landed: it never rolls off along the street, where whoever goes for it would
// follow it out of the fight.
TEST_F(BananaTest, ABananaComesToRestWhereItLands) {
    const Vec3 at = InFront(2) + Vec3{0, 0.5f, 0};
    Banana* b = world.Instantiate(*Resources::Load("Banana"), at, Quat::Identity())->GetComponent<Banana>();
    b->Spawn(at, hero->_direction);
    Simulate(2.0);
    const Vec3 landed = b->transform()->position();
    EXPECT_LT(std::fabs(landed.z - at.z), 1.5f);
    Simulate(20.0);
    EXPECT_LT((b->transform()->position() - landed).Length(), 0.1f);
}

}  // namespace
}  // namespace ob
