// The fighter's designer assets: attack, reaction and grab sets read by path,
// shared, and checked strictly.
#include "game/fighter/fighter_data.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/content_root.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

class FighterData : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Content::SetRoot(std::filesystem::path(__FILE__).parent_path() / "data");
    }
    void TearDown() override {
        Content::SetRoot(OB_CONTENT_DIR);
        WorldFixture::TearDown();
    }
};

// [Fighter][Data] An attack set reads its chain with enums by name, hit boxes and
// custom reactions; a reaction set its pools; a grab set its steps.
TEST_F(FighterData, SetsReadTheirRecords) {
    auto jabs = Assets::Load<AttackSet>("sets/Jabs");
    ASSERT_TRUE(jabs->_comboStyle);
    ASSERT_EQ(jabs->_attacks.size(), 2u);
    const AttackO& first = jabs->_attacks[0];
    EXPECT_FLOAT_EQ(first.Attack._animationSpeed, 1.2f);
    EXPECT_EQ(first._attackType, AttackType::FaceAttack);
    EXPECT_EQ(first._attackDirection, AttackDirection::Right);
    EXPECT_EQ(first.CollSize, Vec2(1.1f, 0.3f));
    EXPECT_TRUE(first._customReactions.empty());
    const AttackO& second = jabs->_attacks[1];
    EXPECT_TRUE(second.Attack._mirrorAnimation && second._poweredAttack && second._knockDown);
    EXPECT_EQ(second._attackType, AttackType::BoddyAttack);
    ASSERT_EQ(second._customReactions.size(), 1u);

    auto reactions = Assets::Load<ReactionSet>("sets/Reactions");
    EXPECT_EQ(reactions->_leftFaceWeak.size(), 2u);
    EXPECT_FLOAT_EQ(reactions->_leftFaceWeak[0]._animationSpeed, 1);  // the record's default
    EXPECT_TRUE(reactions->_diesStand.at(0)._mirrorAnimation);
    EXPECT_TRUE(reactions->_ground.empty());

    auto hold = Assets::Load<GrabSet>("sets/Hold");
    EXPECT_FLOAT_EQ(hold->_grapPosition, 0.7f);
    EXPECT_FLOAT_EQ(hold->_releaseTime, 1.5f);
    ASSERT_EQ(hold->_grabbCombos.size(), 2u);
    EXPECT_FLOAT_EQ(hold->_grabbCombos[1]._animSpeed, 1);
    EXPECT_FLOAT_EQ(hold->_escape._animSpeed, 1.4f);
    EXPECT_EQ(hold->_comboInd, 0);
}

// [Fighter][Data] Every fighter naming a set gets the same asset; the grab chain's
// position lives in it, so two fighters holding with one grab set share it.
TEST_F(FighterData, SetsAreSharedAndTheGrabPositionWithThem) {
    auto a = Assets::Load<GrabSet>("sets/Hold");
    auto b = Assets::Load<GrabSet>("sets/Hold");
    EXPECT_EQ(a, b);
    a->_comboInd = 1;
    EXPECT_EQ(b->_comboInd, 1);
    EXPECT_EQ(Assets::Load<AttackSet>("sets/Jabs"), Assets::Load<AttackSet>("sets/Jabs"));
}

// [Fighter][Data] A wrong enum value or an unknown field fails the load with the
// file, the JSON path and the reason.
TEST_F(FighterData, BadSetsFailWithTheirPlace) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"sets/BadEnum", "sets/BadEnum.json: /_attacks/0/_attackType: unknown value \"HeadAttack\""},
        {"sets/BadField", "sets/BadField.json: /_attacks/0/Attack/_speed: unknown field \"_speed\""},
        {"sets/Missing", "sets/Missing.json: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            Assets::Load<AttackSet>(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ob
