/*
 * Keeps a level button's images and clickability in step with the saved count of completed levels,
 * and starts its level when clicked. OnEnable and Start both go through CheckLock, which reads the
 * count anew.
 */
#include "game/menu/level_btn.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/menu/level_btn_script.h"
#include "game/menu/menu_manager.h"

namespace ob {

void LevelBtn::OnEnable() {
    CheckLock();
}

// Picks up a levelNo assigned after OnEnable has already run with the earlier value.
void LevelBtn::Start() {
    CheckLock();
}

void LevelBtn::CheckLock() {
    // With 3 levels done, levelNo 0 to 3 are open and 4 is locked.
    const bool open = LevelIsOpen(levelNo, DirectPrefs::GetInt(Keys::LevelsDone));
    if (auto* button = GetComponent<Button>()) button->interactable = open;
    if (GameObject* o = unlockedImg.Get()) o->SetActive(open);
    if (GameObject* o = lockedImg.Get()) o->SetActive(!open);
}

void LevelBtn::SetLevelNo() {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", levelNo + 1);
    if (Text* text = levelNoText.Get()) text->SetText(number);
}

void LevelBtn::LevelSelected() {
    // PlayGame takes no level, so the choice is stored before the call.
    GlobalVariables::_level = levelNo + 1;
    if (MenuManager* menu = world()->FindObjectOfType<MenuManager>()) menu->PlayGame();
}

}  // namespace ob
