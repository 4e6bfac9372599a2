// Keyboard and controller focus, clicks through the input, and the screen and
// click trace events.
#include "engine/ui/focus.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/sources.h"
#include "engine/ui/screen.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

// A panel with a focus scope over three buttons: Play and Shop side by side on
// top, Quit below Play; a Back button in the corner; a Hud button outside the scope.
class UiFocus : public test::WorldFixture {
  protected:
    UiFocus() {
        RegisterUiComponents();
        input.AddSource(&keys);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = world.CreateObject("Panel", canvas->transform());
        panel->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
        scope = panel->AddComponent<FocusScope>();
        play = MakeButton("Play", panel, {-200, 100});
        shop = MakeButton("Shop", panel, {200, 100});
        quit = MakeButton("Quit", panel, {-200, -100});
        back = MakeButton("Back", panel, {-800, 450});
        hud = MakeButton("Hud", canvas, {800, -450});
        scope->firstSelected = shop;
        scope->backButton = back;
        Trace::OpenSink([this](std::string_view l) { trace.emplace_back(l); });
        Log::SetSink([this](LogLevel, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override {
        Trace::Close();
        Log::SetSink(nullptr);
        WorldFixture::TearDown();
    }
    Button* MakeButton(const char* name, GameObject* parent, Vec2 at) {
        GameObject* o = world.CreateObject(name, parent->transform());
        auto* r = o->AddComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = {200, 80};
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->listeners.push_back([this, name] { clicked.emplace_back(name); });
        return b;
    }
    // A press and a frame without it, so the next press is a new one.
    void Press(KeyCode k) {
        keys.Press(k);
        Step(2);
    }
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& l : trace)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    InputSystem input{world};  // before the UI, so the UI is one of its sources
    UiSystem ui{world};
    ScriptedInput keys;
    GameObject *canvas, *panel;
    FocusScope* scope;
    Button *play, *shop, *quit, *back, *hud;
    std::vector<std::string> clicked, trace, log;
};

// [UI][Focus] The scope's first choice takes the focus; arrows move to the
// nearest button that way and stop at the edge; Tab walks the tree order and
// wraps; Return and a controller's A click the focused button; Escape and B
// press the back button.
TEST_F(UiFocus, ArrowsTabAndEnterWorkTheFocusedButton) {
    Step();
    EXPECT_EQ(ui.focused(), shop);
    struct Move {
        KeyCode key;
        Button* to;
    } moves[] = {{KeyCode::Left, play}, {KeyCode::Down, quit},  {KeyCode::Down, quit},
                 {KeyCode::Up, play},   {KeyCode::Right, shop}, {KeyCode::Right, shop},
                 {KeyCode::Tab, quit},  {KeyCode::Tab, back},   {KeyCode::Tab, play}};
    for (const Move& m : moves) {
        SCOPED_TRACE(KeyName(m.key));
        Press(m.key);
        EXPECT_EQ(ui.focused(), m.to) << ui.focused()->name();
    }
    Press(KeyCode::Return);
    Press(KeyCode::Right);
    Press(KeyCode::Submit);
    Press(KeyCode::Escape);
    Press(KeyCode::Cancel);
    Press(KeyCode::Space);  // the fight's jump is not the interface's A
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play", "Shop", "Back", "Back"}));
    EXPECT_EQ(Count("\"ev\":\"click\",\"widget\":\"Back\""), 2);

    // Holding a key moves once; without a back button Escape does nothing.
    keys.Hold(KeyCode::Left);
    Step(3);
    EXPECT_EQ(ui.focused(), play);
    keys.Release(KeyCode::Left);
    scope->backButton = nullptr;
    Press(KeyCode::Escape);
    EXPECT_EQ(clicked.size(), 4u);
}

// [UI][Focus] The focused button is drawn over a highlight frame; an
// unreachable button loses the focus to the first choice; without an active
// scope nothing is focused and keys press nothing.
TEST_F(UiFocus, HighlightFollowsTheFocusAndAClosedScopeLetsGo) {
    Step();
    std::vector<UiSystem::Item> items = ui.Collect();
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& i) { return i.object == shop->gameObject(); });
    ASSERT_TRUE(it != items.end());
    ASSERT_TRUE(it + 1 != items.end());
    EXPECT_EQ((it + 1)->object, shop->gameObject());  // frame first, then the button on top
    EXPECT_GT(it->rect.w, (it + 1)->rect.w);
    EXPECT_NE(it->image, (it + 1)->image);

    Press(KeyCode::Left);
    play->interactable = false;
    Step();
    EXPECT_EQ(ui.focused(), shop);

    panel->SetActive(false);
    Press(KeyCode::Return);
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_TRUE(clicked.empty());
}

// [UI][Click] A pointer's click reaches the button through the next frame's
// input, by name, once; a named click on a hidden or disabled button logs one
// error and clicks nothing.
TEST_F(UiFocus, ClicksGoThroughTheInputByName) {
    std::vector<std::vector<std::string>> seen;
    input.SetFrameObserver([&](const InputFrame& f) { seen.push_back(f.clicks); });
    const Vec2 at = hud->GetComponent<RectTransform>()->rect().Center();
    EXPECT_TRUE(ui.PointerDown(0, at));
    ui.PointerUp(0, at);
    EXPECT_TRUE(clicked.empty());  // not yet: it is the next frame's input
    Step(2);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Hud"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{"Hud"}));
    EXPECT_TRUE(seen[1].empty());

    hud->interactable = false;
    quit->gameObject()->SetActive(false);
    for (const char* name : {"Hud", "Quit", "Nobody"}) {
        log.clear();
        EXPECT_FALSE(ui.ClickNamed(name));
        ASSERT_EQ(log.size(), 1u) << name;
        EXPECT_NE(log[0].find(std::string("UI click on \"") + name + "\""), std::string::npos) << log[0];
    }
    EXPECT_TRUE(ui.ClickNamed("Play"));
    EXPECT_EQ(clicked.back(), "Play");
}

// [UI][Screen] A screen writes its name to the trace each time it opens; one
// without a screen name uses its object's name.
TEST_F(UiFocus, ScreensTraceWhenTheyOpen) {
    panel->AddComponent<UiScreen>()->screenName = "Pause";
    GameObject* other = world.CreateObject("GameOverPanel", canvas->transform());
    other->AddComponent<UiScreen>();
    for (GameObject* o : {panel, panel, other}) {
        o->SetActive(false);
        o->SetActive(true);
    }
    EXPECT_EQ(Count("\"ev\":\"screen\",\"name\":\"Pause\""), 2);
    // Added to an active object it opened at once, then once more.
    EXPECT_EQ(Count("\"ev\":\"screen\",\"name\":\"GameOverPanel\""), 2);
}

}  // namespace
}  // namespace ob
