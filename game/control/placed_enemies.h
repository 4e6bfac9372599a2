#pragma once
// Sets up the enemies placed in a gameplay scene, on the scene's driver object
// after the GamePlayManager (which has spawned the hero by then). It stands in
// for the level driver's own enemy set-up, which replaces it when the levels
// work lands.
//
// At Start (once, before the first frame's Update), for every EnemyControl in
// the scene, active or not: the hero's fighter as its opponent, see distance 5,
// SetValues(), InitProc(), the level driver given to its fighter, and the
// fighter released (_dontRun = false). Without a level driver or a hero the log
// says so and the enemies stay still.

#include "engine/core/object.h"

namespace ob {

class PlacedEnemies : public Component {
  public:
    void Start() override;
};

}  // namespace ob
