/*
 * Gives a generated level button its picture, opens or locks it, and makes it the chosen level
 * when clicked. Awake deals with the picture alone; Setup has to supply the index, because
 * SelectLevel saves whatever Index holds.
 */
#include "game/menu/level_btn_script.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/scene_render.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

void LevelBtn_Script::Awake() {
    if (levelImages.empty()) return;
    // The end given to Range is exclusive: a list of 3 pictures draws index 0, 1 or 2.
    const std::string& picture =
        levelImages[static_cast<size_t>(Random::Range(0, static_cast<int>(levelImages.size())))];
    if (auto* image = GetComponent<Image>()) image->sprite = picture;
    // Needed for the size alone; when it is null the rect keeps its size, though the sprite name
    // is already set.
    const SpriteImage* natural = UiSprites().Image(UiSprites().Find(picture));
    auto* rect = GetComponent<RectTransform>();
    if (natural && rect)
        rect->sizeDelta = {static_cast<float>(natural->width), static_cast<float>(natural->height)};
}

void LevelBtn_Script::Setup(int index, int levelsDone) {
    Index = index;
    if (GameObject* h = Highlighter.Get()) h->SetActive(false);
    if (Text* t = LevelNo_Text.Get()) t->SetText(std::to_string(index + 1));
    // With 2 levels done, index 2 is open and index 3 is locked.
    const bool open = LevelIsOpen(index, levelsDone);
    if (auto* button = GetComponent<Button>()) button->interactable = open;
    if (GameObject* lock = Lock.Get()) lock->SetActive(!open);
}

void LevelBtn_Script::SelectLevel() {
    DirectPrefs::SetInt(Keys::CurrentLevelNo, Index);
    for (LevelBtn_Script* other : world()->FindObjectsOfType<LevelBtn_Script>())
        if (GameObject* h = other->Highlighter.Get()) h->SetActive(false);
    // Must follow the loop, which clears this button's highlight too when it finds it.
    if (GameObject* h = Highlighter.Get()) h->SetActive(true);
}

}  // namespace ob
