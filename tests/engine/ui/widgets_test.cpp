// Widget layout, fill amounts, pointer routing and pop-ups.
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

class UiWidgets : public test::WorldFixture {
  protected:
    UiWidgets() {
        RegisterUiComponents();
        ui = std::make_unique<UiSystem>(world);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        ui.reset();
        Canvas::SetScreenSize(1920, 1080);
    }
    RectTransform* Widget(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 pos, Vec2 size) {
        GameObject* o = world.CreateObject(name, parent->transform());
        auto* r = o->AddComponent<RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }
    std::unique_ptr<UiSystem> ui;
    GameObject* canvas;
};

// [UI][Layout] Anchors and reference scaling place a rect where expected at two window sizes.
TEST_F(UiWidgets, AnchorsAndScalingAtTwoWindowSizes) {
    // A bar pinned to the top-left corner, and a panel stretched across the bottom.
    RectTransform* corner = Widget("corner", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {400, 60});
    RectTransform* strip = Widget("strip", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 100});
    RectTransform* inner =
        Widget("inner", strip->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    struct Case {
        int w, h;
        Rect corner, strip;
    } cases[] = {
        {1920, 1080, {20, 1000, 400, 60}, {20, 10, 1880, 100}},
        // 1280x1024: the scale is 2/3 and the reference space grows in height to 1536.
        {1280, 1024, {20, 1456, 400, 60}, {20, 10, 1880, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Canvas::SetScreenSize(c.w, c.h);
        EXPECT_EQ(corner->rect(), c.corner);
        EXPECT_EQ(strip->rect(), c.strip);
        Rect in = inner->rect();
        EXPECT_FLOAT_EQ(in.x + in.w / 2, c.strip.x + c.strip.w / 2);
        EXPECT_FLOAT_EQ(in.y + in.h / 2, c.strip.y + c.strip.h / 2);
    }
    Canvas::SetScreenSize(1280, 1024);
    Vec2 p = Canvas::ScreenToCanvas({0, 0});  // the window's top-left pixel
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 1536);
}

// [UI][Image] Fill amounts are kept within 0..1.
TEST_F(UiWidgets, FillAmountsClamp) {
    auto* img = world.CreateObject("bar", canvas->transform())->AddComponent<Image>();
    for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}}) {
        img->SetFillAmount(in);
        EXPECT_EQ(img->fillAmount(), out);
    }
}

// [UI][Button] A click on overlapping buttons reaches the front one; a release away
// from the pressed button clicks nothing; a non-interactable group blocks its buttons.
TEST_F(UiWidgets, ClicksReachTheFrontButton) {
    RectTransform* back =
        Widget("back", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    RectTransform* front =
        Widget("front", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {100, 100});
    std::vector<std::string> clicks;
    auto* bb = back->gameObject()->AddComponent<Button>();
    auto* fb = front->gameObject()->AddComponent<Button>();
    bb->listeners.push_back([&] { clicks.push_back("back"); });
    fb->listeners.push_back([&] { clicks.push_back("front"); });
    Vec2 centre{1010, 540};
    EXPECT_TRUE(ui->PointerDown(0, centre));
    ui->PointerUp(0, centre);
    ui->PointerDown(0, {860, 540});  // only the back one is there
    ui->PointerUp(0, {860, 540});
    ui->PointerDown(1, centre);
    ui->PointerUp(1, {10, 10});  // released elsewhere
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_EQ(ui->ButtonAt(centre), bb);
}

// [UI][Button] A button calls a registered operation on its target by name.
TEST_F(UiWidgets, ButtonCallsNamedOperation) {
    struct Menu : Component {
        int started = 0;
        void StartGame() { ++started; }
    };
    Register<Menu>("TestMenu").op("StartGame", &Menu::StartGame);
    // Attached under its type name, as content loading does.
    GameObject* menuObject = world.CreateObject("Menu");
    auto* menu = static_cast<Menu*>(menuObject->Attach(std::make_unique<Menu>(), "TestMenu"));
    auto* b = world.CreateObject("Play", canvas->transform())->AddComponent<Button>();
    b->onClick.push_back({menuObject, "TestMenu", "StartGame"});
    b->Click();
    EXPECT_EQ(menu->started, 1);
    b->interactable = false;
    b->Click();
    EXPECT_EQ(menu->started, 1);
}

// [UI][PopUp] The trigger "Hit" pops a text in and fades it out on unscaled time.
TEST_F(UiWidgets, PopUpPlaysOnHit) {
    auto* pop = world.CreateObject("combo", canvas->transform())->AddComponent<PopUpAnimator>();
    Step();
    pop->SetTrigger("Hit");
    EXPECT_GT(pop->scale(), 1.5f);
    world.SetTimeScale(0.1f);
    Simulate(0.3);
    EXPECT_FLOAT_EQ(pop->scale(), 1);
    EXPECT_FLOAT_EQ(pop->alpha(), 1);
    Simulate(1.0);
    EXPECT_FALSE(pop->playing());
    EXPECT_EQ(pop->alpha(), 0);
}

// [UI][Collect] Drawing order follows the tree; group opacity multiplies down.
TEST_F(UiWidgets, CollectWalksTheTreeWithGroupAlpha) {
    GameObject* panel = world.CreateObject("panel", canvas->transform());
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<Image>();
    auto* label = world.CreateObject("label", panel->transform())->AddComponent<Text>();
    label->SetText("准备...");
    GameObject* hidden = world.CreateObject("hidden", canvas->transform());
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    auto items = ui->Collect();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].object, panel);
    EXPECT_EQ(items[1].text, label);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
}

}  // namespace
}  // namespace ob
