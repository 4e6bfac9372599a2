// Weapons as objects in the street: the hand rules, a throw's flight and hunt,
// landing, throw counts, the drop sound and the depth limits.
#include "game/control/weapons.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "../fighter/combat_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

// [Weapon][Hands] Where a picked-up weapon goes, by its own hands and what is
// already held.
TEST(WeaponPlacementRule, HandsByWhatIsHeld) {
    struct Case {
        Hand weapon;
        std::vector<Hand> held;
        bool allowed;
        Hand hand;
        float pickHand;
    };
    const Case cases[] = {
        {Hand::Right, {}, true, Hand::Right, 1},
        {Hand::Left, {}, true, Hand::Right, 1},  // a first one-handed weapon always goes right
        {Hand::Right, {Hand::Right}, true, Hand::Left, -1},
        {Hand::Right, {Hand::Left}, true, Hand::Right, 1},
        {Hand::Right, {Hand::Both}, false, Hand::Right, 1},
        {Hand::Right, {Hand::Right, Hand::Left}, false, Hand::Right, 1},
        {Hand::Both, {}, true, Hand::Both, 0},
        {Hand::Both, {Hand::Right}, false, Hand::Right, 1},
    };
    for (const Case& c : cases) {
        const WeaponPlacement p = PlaceWeapon(c.weapon, c.held);
        EXPECT_EQ(p.allowed, c.allowed) << static_cast<int>(c.weapon) << " with " << c.held.size();
        if (!c.allowed) continue;
        EXPECT_EQ(p.hand, c.hand);
        EXPECT_FLOAT_EQ(p.pickHand, c.pickHand);
    }
}

// [Weapon][Swing] A swing from the hand its clips were not made for plays
// mirrored and strikes the other side of the victim; from its own hand, as made.
TEST(WeaponSwingRule, TheOtherHandMirrorsAndSwapsTheSide) {
    AttackO source;
    source._attackDirection = AttackDirection::Right;
    source._knockDown = true;
    source.CollSize = {1.7f, 0.7f};
    const AttackO same = WeaponSwing(source, Hand::Right, Hand::Right);
    EXPECT_FALSE(same.Attack._mirrorAnimation);
    EXPECT_EQ(same._attackDirection, AttackDirection::Right);
    const AttackO other = WeaponSwing(source, Hand::Left, Hand::Right);
    EXPECT_TRUE(other.Attack._mirrorAnimation);
    EXPECT_EQ(other._attackDirection, AttackDirection::Left);
    EXPECT_TRUE(other._knockDown);
    EXPECT_FLOAT_EQ(other.CollSize.x, 1.7f);
    source.Attack._mirrorAnimation = true;  // a clip authored mirrored flips back
    EXPECT_FALSE(WeaponSwing(source, Hand::Left, Hand::Right).Attack._mirrorAnimation);
}

class WeaponsTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
    }
    Vec3 Ahead(float dz, float y = 1.2f) const {
        return hero->transform()->position() + Vec3{0, y, dz * static_cast<float>(hero->_direction)};
    }
    // `w` let go at `at` by the hero, as its throw releases it.
    void ThrowFrom(Weapons* w, Vec3 at) {
        w->transform()->SetPosition(at);
        w->_currentDamage = 3;
        w->Throw(hero->_direction, hero->HitLayerMask);
    }
    bool Available(const Weapons* w) const {
        return std::any_of(gm->_availableWeapons.begin(), gm->_availableWeapons.end(),
                           [w](const Ref<Weapons>& a) { return a.Get() == w; });
    }
    bool Listed(const Weapons* w) const {
        return std::any_of(gm->_allWeapons.begin(), gm->_allWeapons.end(),
                           [w](const Ref<Weapons>& a) { return a.Get() == w; });
    }
    void UntilLanded(Weapons* w) {
        for (int i = 0; i < 180 && w->_throwed; ++i)
            Step();
    }
};

// [Weapon][Throw] A weapon thrown at an enemy standing right at the thrower
// drops onto it and strikes it once; after that first hit it stops hunting, and
// a second enemy it tumbles past is never struck.
TEST_F(WeaponsTest, APointBlankThrowStrikesItsTargetOnceAndStopsHunting) {
    CharacterControl* near = Opponent("Brawler", 0.6f);
    CharacterControl* next = Enemy("Kicker");
    Calm(next);
    PlaceFighter(next, hero->transform()->position().z + 1.6f * static_cast<float>(hero->_direction));
    near->_currentHealth = next->_currentHealth = 100;
    Step();
    Weapons* knife = LayWeapon("6Knife", Ahead(3, 0.2f));
    ThrowFrom(knife, Ahead(0.6f));
    EXPECT_LT(std::abs(knife->GetComponent<Rigidbody>()->velocity().z), 2.0f);  // pushed only (0.1, 0)
    int hits = 0;
    float last = near->_currentHealth;
    for (int i = 0; i < 60; ++i) {
        Step();
        if (near->_currentHealth < last) ++hits;
        last = near->_currentHealth;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(knife->_throwedCheck);
    EXPECT_FLOAT_EQ(next->_currentHealth, 100);
}

// [Weapon][Throw] A thrown weapon passes over a fighter lying on the ground and
// strikes the standing one behind it, once.
TEST_F(WeaponsTest, AThrowNeverStrikesALyingFighter) {
    CharacterControl* lying = Opponent("Brawler", 1.2f);
    CharacterControl* standing = Enemy("Kicker");
    Calm(standing);
    PlaceFighter(standing, hero->transform()->position().z + 3.0f * static_cast<float>(hero->_direction));
    standing->_direction = -hero->_direction;
    lying->_state = S::KNOCKDOWN;
    lying->_currentHealth = standing->_currentHealth = 100;
    Step();
    Weapons* wrench = LayWeapon("2Wrench", Ahead(6, 0.2f));
    ThrowFrom(wrench, Ahead(0.2f));
    Step(90);
    EXPECT_FLOAT_EQ(lying->_currentHealth, 100);
    EXPECT_LT(standing->_currentHealth, 100);
    EXPECT_EQ(std::count_if(wrench->_hitBefore.begin(), wrench->_hitBefore.end(),
                            [&](const Ref<Collider>& c) {
                                return c.Get() &&
                                       c->gameObject()->GetComponentInParent<CharacterControl>() == standing;
                            }),
              1);
}

// [Weapon][Throw] With throws left a landed weapon lies free and shining again;
// with its last throw spent it blinks away and leaves the level's list.
TEST_F(WeaponsTest, ThrowCountsDecideWhetherALandedWeaponStays) {
    for (const float throws : {2.0f, 1.0f}) {
        SCOPED_TRACE(throws);
        Weapons* w = LayWeapon("4Hammer", Ahead(20, 0.2f));  // far from everyone
        w->_throwCount = throws;
        // In the hero's hand, then let go as its throw clip releases it.
        hero->SetWeaponValues(w);
        w->holdedHand = Hand::Right;
        hero->_holdedWeaopons.emplace_back(w);
        hero->_throwedWeapon = w;
        w->transform()->SetPosition(Ahead(20));
        hero->WeaponThrowed();
        EXPECT_TRUE(hero->_holdedWeaopons.empty());
        EXPECT_FALSE(Available(w));
        EXPECT_FLOAT_EQ(w->_throwCount, throws - 1);
        UntilLanded(w);
        ASSERT_FALSE(w->_throwed);
        if (throws > 1) {
            EXPECT_FALSE(w->_picked);
            EXPECT_TRUE(Available(w));
            EXPECT_TRUE(Listed(w));
            EXPECT_TRUE(w->_shiningMaterial.shine);
            Simulate(3);
            EXPECT_TRUE(w->gameObject()->activeSelf());
        } else {
            EXPECT_FALSE(Listed(w));
            Simulate(3);
            EXPECT_FALSE(w->gameObject()->activeSelf());
        }
    }
}

// [Weapon][Landing] A landing faster than 4 units per second clatters with the
// weapon's drop sound; a gentle one is silent.
TEST_F(WeaponsTest, OnlyAHardLandingPlaysTheDropSound) {
    struct Case {
        float height;
        bool sound;
    };
    float z = 4;
    for (const Case c : {Case{0.25f, false}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.height);
        Weapons* w = LayWeapon("6Knife", Ahead(z += 3, c.height));
        ForgetSounds();
        Simulate(1.5);
        const auto sounds = Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MetalDrop") > 0, c.sound);
        EXPECT_LT(w->transform()->position().y, 0.4f);
    }
}

// [Weapon][Limits] A free weapon pushed out of the street's depth limits is put
// back inside them; a held one is left alone.
TEST_F(WeaponsTest, AFreeWeaponStaysInsideTheDepthLimits) {
    Weapons* w = LayWeapon("1BaseBallBat", Ahead(3, 0.2f));
    Vec3 p = w->transform()->position();
    w->transform()->SetPosition({gm->_down + 2, p.y, p.z});
    Step();
    EXPECT_LE(w->transform()->position().x, gm->_down);
    w->transform()->SetPosition({gm->_up - 2, p.y, p.z});
    Step();
    EXPECT_GE(w->transform()->position().x, gm->_up);
}

}  // namespace
}  // namespace ob
