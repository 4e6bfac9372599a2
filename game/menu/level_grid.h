#pragma once
// Lays the level buttons of a tab out in rows: the active child rects of its
// object, in sibling order, fill `columns` cells a row from the top left, the
// whole grid centred on the object's rect. Runs after the buttons are made, each
// frame in LateUpdate, and only moves a child when the count changed.

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ob {

// The centre of cell `i` of a grid of `count` cells, relative to the grid's centre
// (reference pixels, y up).
Vec2 GridCellCentre(int i, int count, int columns, Vec2 cellSize, Vec2 spacing);

class LevelGrid : public Component {
  public:
    static void Describe(ComponentDesc<LevelGrid>& d);  // level_grid.cpp
    int columns = 10;
    Vec2 cellSize{110, 110};
    Vec2 spacing{16, 16};

    void LateUpdate() override;

  private:
    size_t laidOut_ = static_cast<size_t>(-1);
};

}  // namespace ob
