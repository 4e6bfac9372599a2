// The fighter's weapons: picking up, the hands, swings and wear, throwing and
// dropping, on the real street with the real weapon templates.
#include <algorithm>

#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

class FighterWeapon : public test::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadFight();
        Step();
    }
    // A weapon lying at the hero's feet, `ahead` along its facing.
    Weapons* Lay(const std::string& name, float ahead = 0.3f) {
        return LayWeapon(name, hero->transform()->position() +
                                   Vec3{0, 0.1f, ahead * static_cast<float>(hero->_direction)});
    }
    // Steps until the hero is idle again (at most 2 s).
    void UntilIdle() {
        for (int i = 0; i < 120 && hero->_state != S::IDLE; ++i)
            Step();
    }
    Weapons* PickUp(const std::string& name) {
        Weapons* w = Lay(name);
        Tap(KeyCode::Z);
        EXPECT_EQ(hero->_state, S::PICK) << name;
        UntilIdle();
        return w;
    }
    bool Holds(const Weapons* w) const {
        return std::any_of(hero->_holdedWeaopons.begin(), hero->_holdedWeaopons.end(),
                           [w](const Ref<Weapons>& h) { return h.Get() == w; });
    }
};

// [Fighter][Weapon] With a weapon in reach the punch button picks it up instead
// of punching, into the right hand, with the hero's "Pick"; a kick never does.
TEST_F(FighterWeapon, ThePunchPicksUpAWeaponInReachAndAKickNever) {
    Weapons* bat = Lay("1BaseBallBat");
    ASSERT_EQ(hero->_weaponsInRange.size(), 1u);
    EXPECT_TRUE(bat->_shiningMaterial.shine);

    Tap(KeyCode::X);
    EXPECT_EQ(hero->_state, S::ATTACK);  // a kick, the bat untouched
    EXPECT_FALSE(bat->_picked);
    UntilIdle();

    ForgetSounds();
    Tap(KeyCode::Z);
    EXPECT_EQ(hero->_state, S::PICK);
    EXPECT_TRUE(bat->_picked);
    EXPECT_FLOAT_EQ(HeroAnimator()->GetFloat("PickHand"), 1);
    EXPECT_TRUE(hero->CanReact(AttackO{}) == false);  // picking up: cannot be struck
    UntilIdle();
    EXPECT_EQ(bat->transform()->parent(), hero->RightHandWeaponHolder.Get());
    EXPECT_EQ(bat->holdedHand, Hand::Right);
    EXPECT_FALSE(hero->_attackLock);
    const auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Pick"), sounds.end());
    EXPECT_FLOAT_EQ(bat->_currentDamage, bat->_damage * hero->_weaponDamageMuliplyer);

    Tap(KeyCode::Z);  // nothing in reach any more: a swing with the bat
    EXPECT_EQ(hero->_state, S::ATTACK);
    EXPECT_EQ(hero->_usedWeapon.Get(), bat);
    EXPECT_FLOAT_EQ(hero->_currentDamage, bat->_currentDamage);
}

// [Fighter][Weapon] A second one-handed weapon goes to the hand the first left
// free; swings then alternate, the first picked up first, and the one in the
// hand its clips were not made for swings mirrored at the other side.
TEST_F(FighterWeapon, TwoWeaponsTakeBothHandsAndAlternate) {
    Weapons* knife = PickUp("6Knife");
    Weapons* wrench = PickUp("2Wrench");
    ASSERT_EQ(hero->_holdedWeaopons.size(), 2u);
    EXPECT_EQ(knife->holdedHand, Hand::Right);
    EXPECT_EQ(wrench->holdedHand, Hand::Left);
    EXPECT_EQ(wrench->transform()->parent(), hero->LeftHandWeaponHolder.Get());

    Tap(KeyCode::Z);
    EXPECT_EQ(hero->_usedWeapon.Get(), knife);
    EXPECT_EQ(hero->_currentAttackObject->_attackDirection, AttackDirection::Right);
    EXPECT_FALSE(HeroAnimator()->GetBool("AttackMirror"));
    UntilIdle();
    Tap(KeyCode::Z);
    EXPECT_EQ(hero->_usedWeapon.Get(), wrench);
    EXPECT_EQ(hero->_currentAttackObject->_attackDirection, AttackDirection::Left);
    EXPECT_TRUE(HeroAnimator()->GetBool("AttackMirror"));
    UntilIdle();
    Tap(KeyCode::Z);
    EXPECT_EQ(hero->_usedWeapon.Get(), knife);

    // A third weapon finds no hand: the punch swings instead.
    UntilIdle();
    Weapons* bat = Lay("1BaseBallBat");
    Tap(KeyCode::Z);
    EXPECT_FALSE(bat->_picked);
    EXPECT_EQ(hero->_state, S::ATTACK);
}

// [Fighter][Weapon] A two-handed weapon is picked up only with empty hands, and
// then nothing else is.
TEST_F(FighterWeapon, ATwoHandedWeaponNeedsAndFillsBothHands) {
    PickUp("6Knife");
    Weapons* mallet = Lay("5Mallet");
    Tap(KeyCode::Z);
    EXPECT_FALSE(mallet->_picked);  // a knife in hand: the mallet stays
    UntilIdle();
    hero->DropWeapon();
    Step(30);
    hero->transform()->SetPosition(mallet->transform()->position() -
                                   Vec3{0, 0.1f, 0.3f * static_cast<float>(hero->_direction)});
    Step(2);
    Tap(KeyCode::Z);
    ASSERT_TRUE(mallet->_picked);
    EXPECT_EQ(mallet->holdedHand, Hand::Both);
    EXPECT_FLOAT_EQ(HeroAnimator()->GetFloat("PickHand"), 0);
    UntilIdle();
    Weapons* knife = Lay("6Knife");
    Tap(KeyCode::Z);
    EXPECT_FALSE(knife->_picked);
    EXPECT_EQ(hero->_holdedWeaopons.size(), 1u);
}

// [Fighter][Weapon] Each landed blow wears the weapon; the bat breaks at its last
// use with its break sound, and the next press throws what is left of it.
TEST_F(FighterWeapon, ASpentWeaponBreaksOrIsThrownAtTheNextPress) {
    Weapons* bat = PickUp("1BaseBallBat");
    CharacterControl* victim = Opponent();
    victim->_currentHealth = victim->_maximumHealth = 1000;
    bat->_useCount = 1;
    Step();
    ForgetSounds();
    Tap(KeyCode::Z);
    ASSERT_EQ(hero->_usedWeapon.Get(), bat);
    hero->Check4Hit();
    EXPECT_EQ(bat->_useCount, 0);
    EXPECT_TRUE(bat->Broken());
    const auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "WoodBreak"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "BatHit"), sounds.end());  // the victim's hit sound

    UntilIdle();
    PlaceFighter(victim, 40);
    Tap(KeyCode::Z);  // spent: thrown, not swung
    EXPECT_EQ(hero->_state, S::ATTACK);
    EXPECT_EQ(hero->_throwedWeapon.Get(), bat);
    for (int i = 0; i < 60 && Holds(bat); ++i)
        Step();
    EXPECT_FALSE(Holds(bat));
    EXPECT_TRUE(bat->_throwed);
    EXPECT_EQ(bat->transform()->parent(), nullptr);
    EXPECT_TRUE(std::none_of(gm->_availableWeapons.begin(), gm->_availableWeapons.end(),
                             [bat](const Ref<Weapons>& w) { return w.Get() == bat; }));
}

// [Fighter][Weapon] A heavy blow, a knock-down blow and death each drop every
// weapon held: free again, shining, and sent a little up.
TEST_F(FighterWeapon, HeavyBlowsKnockDownsAndDeathDropEveryWeapon) {
    struct Case {
        const char* what;
        bool heavy, knock;
        float health;
    };
    for (const Case c : {Case{"heavy", true, false, 100}, Case{"knock-down", false, true, 100},
                         Case{"death", false, false, 0.5f}}) {
        CharacterControl* enemy = Opponent("Brawler");
        UntilIdle();
        enemy->DropWeapon();
        enemy->_rightHandWeapon = 6;
        enemy->_leftHandWeapon = 2;
        enemy->AlreadyHasWeapon();
        enemy->_rightHandWeapon = enemy->_leftHandWeapon = 0;
        ASSERT_EQ(enemy->_holdedWeaopons.size(), 2u) << c.what;
        std::vector<Weapons*> held;
        for (const Ref<Weapons>& w : enemy->_holdedWeaopons)
            held.push_back(w.Get());
        enemy->_state = S::IDLE;
        enemy->_currentHealth = c.health;
        enemy->_attackDirection = hero->_direction;
        hero->_direction = -enemy->_direction;
        enemy->MakeReaction(Blow(AttackType::BoddyAttack, c.heavy, c.knock), 1, nullptr, true, false);
        EXPECT_TRUE(enemy->_holdedWeaopons.empty()) << c.what;
        Step(3);
        for (Weapons* w : held) {
            EXPECT_FALSE(w->_picked) << c.what;
            EXPECT_EQ(w->transform()->parent(), nullptr) << c.what;
            EXPECT_TRUE(w->_shiningMaterial.shine) << c.what;
            EXPECT_GT(w->GetComponent<Rigidbody>()->velocity().y, 0) << c.what;
        }
        if (c.health == 0.5f) break;  // the dead enemy stays dead
    }
}

// [Fighter][Weapon] A light blow leaves the weapons in hand.
TEST_F(FighterWeapon, ALightBlowKeepsTheWeapons) {
    CharacterControl* enemy = Opponent("Brawler");
    enemy->_rightHandWeapon = 6;
    enemy->AlreadyHasWeapon();
    enemy->_currentHealth = 100;
    enemy->MakeReaction(Blow(AttackType::FaceAttack), 1, nullptr, true, false);
    EXPECT_EQ(enemy->_holdedWeaopons.size(), 1u);
}

}  // namespace
}  // namespace ob
