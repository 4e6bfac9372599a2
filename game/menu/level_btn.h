#pragma once
// A numbered level button of the main menu's level panel, made by
// MenuManager::GenerateLevelSelection. It stands for level `levelNo` + 1 and is
// open once the player has completed `levelNo` levels ("LevelsDone"; replays
// count): checked when it starts and every time it becomes active.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;

class LevelBtn : public Component {
  public:
    static void Describe(ComponentDesc<LevelBtn>& d);  // level_btn_fields.cpp

    int levelNo = 0;  // 0-based position; the button plays level levelNo + 1
    Ref<GameObject> unlockedImg;
    Ref<GameObject> lockedImg;
    Ref<Text> levelNoText;

    // Locked or open by "LevelsDone" (OnEnable runs as the button becomes
    // active, Start once before its first frame).
    void OnEnable() override;
    void Start() override;
    // levelNoText shows levelNo + 1 with two digits ("01", "12").
    void SetLevelNo();
    // The click: GlobalVariables::_level = levelNo + 1, then PlayGame on the
    // scene's MenuManager.
    void LevelSelected();

  private:
    void CheckLock();
};

}  // namespace ob
