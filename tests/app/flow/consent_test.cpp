// The privacy notice: the saved answer decides whether it shows, offline it
// shows its buttons itself, and each answer moves on to build index 1.
#include "app/flow/consent.h"

#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "flow_fixture.h"

namespace ob::test {
namespace {

// Notes that its object was shown.
struct ShownSpy : Component {
    int* shown = nullptr;
    void OnEnable() override { ++*shown; }
};

class ConsentTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Consent::firstRunOnly = true;
    }
    void TearDown() override {
        Consent::OnApplicationQuit();
        FlowFixture::TearDown();
    }
    // The notice as the Init scene lays it out, with the buttons hidden so the
    // test sees who shows them.
    Consent* Notice() {
        GameObject* root = world.CreateObject("PrivacyNotice");
        text = world.CreateObject("Notice", root->transform())->AddComponent<Text>();
        shown = 0;
        for (GameObject*& b : buttons) {
            b = world.CreateObject("Button", root->transform());
            b->SetActive(false);
            b->AddComponent<ShownSpy>()->shown = &shown;
        }
        auto* consent = root->AddComponent<Consent>();
        consent->mText = text;
        consent->AcceptButton = buttons[0];
        consent->DeclineButton = buttons[1];
        consent->PrivacyPolicyButton = buttons[2];
        return consent;
    }
    bool ButtonsShown() const {
        return buttons[0]->activeSelf() && buttons[1]->activeSelf() && buttons[2]->activeSelf();
    }

    Text* text = nullptr;
    GameObject* buttons[3] = {};
    int shown = 0;  // buttons shown
};

// [Flow][Consent] By the saved answer and the connection: who sees the notice and what happens without input.
// A notice accepted before is gone by the end of its first frame, so what it did is read from the trace.
TEST_F(ConsentTest, TheSavedAnswerDecides) {
    struct Case {
        const char* name;
        int saved;  // -1: never written
        bool online;
        bool noticeSet, buttonsShown, movesOn;
    } cases[] = {
        {"first start online", -1, true, true, false, false},
        {"first start offline", -1, false, true, true, false},
        {"declined before", 1, true, true, false, false},
        {"accepted before", 2, true, true, false, true},
        {"accepted before, offline", 2, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.LoadSceneNow("Start");
        Consent::firstRunOnly = true;
        logged.clear();
        if (c.saved >= 0) prefs->SetInt("ConsentValue", c.saved);
        net->network = c.online;
        Notice();
        bool noticeSet = false;
        Trace::OpenSink([&](std::string_view line) {
            noticeSet = noticeSet || line.find("\"text\":\"Tired of watching") != std::string_view::npos;
        });
        Step();
        Trace::Close();
        EXPECT_EQ(noticeSet, c.noticeSet);
        EXPECT_EQ(shown, c.buttonsShown ? 3 : 0);
        EXPECT_EQ(Logged("Show text"), c.buttonsShown);
        EXPECT_EQ(world.activeScene(), c.movesOn ? "Second" : "Start");
        Simulate(1);
        EXPECT_EQ(world.activeScene(), c.movesOn ? "Second" : "Start") << "no input, nothing else happens";
        prefs->SetInt("ConsentValue", 0);
    }
}

// [Flow][Consent] A notice declined before shows again and takes a new answer; accepting moves on once
TEST_F(ConsentTest, ADeclinedNoticeCanBeAccepted) {
    prefs->SetInt("ConsentValue", 1);
    Consent::firstRunOnly = false;  // shown earlier in this run
    Consent* consent = Notice();
    Step();
    EXPECT_EQ(text->text, Consent::kNotice);
    consent->ConsentAccepted();
    EXPECT_FALSE(consent->gameObject()->activeSelf());
    EXPECT_EQ(prefs->GetInt("ConsentValue"), 2);
    Step();
    EXPECT_EQ(world.activeScene(), "Second");
}

// [Flow][Consent] Declining stores 1 and moves on; the notice text is set only once a run otherwise
TEST_F(ConsentTest, DecliningMovesOnAndTheTextIsSetOncePerRun) {
    Consent* consent = Notice();
    Step();
    consent->ConsentDeclined();
    Step();
    EXPECT_EQ(prefs->GetInt("ConsentValue"), 1);
    EXPECT_EQ(world.activeScene(), "Second");
    // Later in the same run with no answer saved, the notice leaves its text alone.
    prefs->SetInt("ConsentValue", 0);
    world.LoadSceneNow("Start");
    Notice();
    Step();
    EXPECT_TRUE(text->text.empty());
}

// [Flow][Consent] The policy button opens the product's privacy address through the device; the notice stays
TEST_F(ConsentTest, PrivacyPolicyOpensTheSettingsAddress) {
    Consent* consent = Notice();
    Step();
    consent->PrivacyPolicy();
    Step();
    EXPECT_EQ(net->opened, std::vector<std::string>{"https://maker.example/privacy"});
    EXPECT_TRUE(consent->gameObject()->activeSelf());
    EXPECT_EQ(world.activeScene(), "Start");
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace ob::test
