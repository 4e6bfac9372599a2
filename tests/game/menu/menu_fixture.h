#pragma once
// The real menu scene, headless: content, sound, scripted input and the UI, with
// the scene loaded and its first frame run (every screen off but the main one).

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "app/promo/register_promo.h"
#include "engine/core/application.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/menu/menu_handler_script.h"

namespace ob::test {

class MenuFixture : public FighterFixture {
  protected:
    void SetUp() override {
        FighterFixture::SetUp();
        RegisterPromoComponents();  // the main screen's "more games" row
        ui = std::make_unique<UiSystem>(world);
    }
    void TearDown() override {
        GlobalVariables::Reset();
        Application::ResetQuit();
        FighterFixture::TearDown();
        ui.reset();
    }
    // Loads the menu and runs its first frame.
    void LoadMenu() {
        world.LoadSceneNow("Menu");
        Step();
        menu = MenuHandler_Script::instance.Get();
        ASSERT_NE(menu, nullptr);
    }
    // The object at a slash path from the scene's roots ("MenuUI/Exit_Screen").
    GameObject* At(std::string_view path) const {
        size_t slash = path.find('/');
        GameObject* root = nullptr;
        for (GameObject* r : world.Roots())
            if (r->name() == path.substr(0, slash)) root = r;
        if (!root || slash == std::string_view::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // Clicks the button at `path`, as the pointer would.
    void Click(std::string_view path) {
        GameObject* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_NE(o->GetComponent<Button>(), nullptr) << path;
        o->GetComponent<Button>()->Click();
    }
    bool Shown(std::string_view path) const {
        GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(std::string_view path) const {
        GameObject* o = At(path);
        return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none>";
    }
    int MenuIndex() const { return *world.project().SceneIndex("Menu"); }

    std::unique_ptr<UiSystem> ui;
    MenuHandler_Script* menu = nullptr;
};

}  // namespace ob::test
