#pragma once
// The components on the two cut-scene templates. Each finds the level driver
// when it is created (Awake) and hands control back when the cut scene starts
// (Start, once, before its first frame).

#include "engine/core/object.h"

namespace ob {

class GamePlayManager;

// Game over: GameOver(), then the in-game interface shows again.
class ActivationCutScene : public Component {
  public:
    Ref<GamePlayManager> gameManager;
    void Awake() override;
    void Start() override;
};

// Win: the in-game interface shows again, then LevelCompLeted().
class WinActivationScene : public Component {
  public:
    Ref<GamePlayManager> gameWinManager;
    void Awake() override;
    void Start() override;
};

}  // namespace ob
