/*
 * Projects the offset between centres onto the direction to rank the candidates; the strict
 * comparison lets the lower index win a tie.
 */
#include "engine/ui/focus.h"

#include <cmath>
#include <limits>

namespace ob {

int NextFocusInDirection(const std::vector<Rect>& rects, int from, Vec2 dir) {
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    const Vec2 c = rects[static_cast<size_t>(from)].Center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vec2 p = rects[i].Center();
        const float dx = p.x - c.x, dy = p.y - c.y;
        const float along = dx * dir.x + dy * dir.y;
        if (along <= 1) continue;  // not that way (or level with it)
        // Heading right, an offset of (100, 10) scores 100 + 20 = 120 and beats (60, 40), which
        // scores 60 + 80 = 140.
        const float across = std::fabs(dx * dir.y - dy * dir.x);
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace ob
