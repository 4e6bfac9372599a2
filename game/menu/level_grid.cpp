/*
 * Places the active child rects in centred rows, with GridCellCentre doing the arithmetic and
 * LateUpdate applying it when the number of cells changes.
 */
#include "game/menu/level_grid.h"

#include <algorithm>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"

namespace ob {

void LevelGrid::Describe(ComponentDesc<LevelGrid>& d) {
    d.field("columns", &LevelGrid::columns)
        .field("cellSize", &LevelGrid::cellSize)
        .field("spacing", &LevelGrid::spacing);
}

// With 12 cells in 10 columns of size 110 and spacing 16, the step is 126 and there are 2 rows:
// cell 0 lands at (-567, 63), cell 11 at (-441, -63).
Vec2 GridCellCentre(int i, int count, int columns, Vec2 cellSize, Vec2 spacing) {
    columns = std::max(columns, 1);
    // A single short row is centred by its own width: 3 cells sit at x -126, 0 and 126.
    const int used = std::min(count, columns);
    const int rows = (count + columns - 1) / columns;
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    const float col = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
    return {(col - static_cast<float>(used - 1) / 2) * stepX,
            (static_cast<float>(rows - 1) / 2 - row) * stepY};
}

void LevelGrid::LateUpdate() {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf())
            if (auto* r = child->gameObject()->GetComponent<RectTransform>()) cells.push_back(r);
    // laidOut_ starts at the largest size_t, so the first pass always differs.
    if (cells.size() == laidOut_) return;
    laidOut_ = cells.size();
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        RectTransform* r = cells[static_cast<size_t>(i)];
        // Anchoring to the parent's middle matches the centre-relative positions of
        // GridCellCentre.
        r->anchorMin = r->anchorMax = {0.5f, 0.5f};
        r->anchoredPosition = GridCellCentre(i, count, columns, cellSize, spacing);
    }
}

}  // namespace ob
