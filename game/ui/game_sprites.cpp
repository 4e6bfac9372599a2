/*
 * Paints the portraits and icons from distance shapes and offers them as named recipes. Each
 * picture is built on a square canvas in fractions of its size, with y growing downward, and later
 * fills cover earlier ones, so the order of the calls is part of the drawing. The portraits share
 * one painter steered by a PortraitLook, while the fist and the foot are white with grey creases
 * for tinting. A table ties names to drawing functions, and AddGameSprites registers it along with
 * the menu sprites.
 */
#include "game/ui/game_sprites.h"

#include <cmath>

#include "engine/render/sprite_canvas.h"
#include "game/menu/menu_sprites.h"

namespace ob {

namespace {

using namespace sdf;

// --- coloured pictures ---

SpriteImage DrawOrange() {
    SpriteCanvas c(128);
    Vec2 centre{0.5f, 0.56f};
    // A shape maps a point to a distance that is negative inside and 0 on the edge. Hence the
    // larger of two shapes is their overlap, adding a constant shrinks a shape and subtracting one
    // grows it.
    auto body = [=](Vec2 p) { return Circle(p, centre, 0.39f); };
    c.FillWithRim(body, Glow({1.0f, 0.78f, 0.32f}, {0.86f, 0.4f, 0.02f}, {0.38f, 0.42f}, 0.5f), 0.03f,
                  {0.45f, 0.18f, 0.02f, 0.9f});
    // Peel dimples: faint darker specks.
    for (int i = 0; i < 7; ++i) {
        // A step of 2.4 radians is about 137.5 degrees, so successive specks land far apart and
        // the seven do not line up. They lie on an ellipse of 0.22 by 0.2, well inside the body's
        // radius of 0.39.
        float a = static_cast<float>(i) * 2.4f;
        Vec2 d{centre.x + std::cos(a) * 0.22f, centre.y + std::sin(a) * 0.2f};
        c.Fill([=](Vec2 p) { return Circle(p, d, 0.012f); }, Solid({0.7f, 0.3f, 0.0f, 0.35f}));
    }
    c.Fill([](Vec2 p) { return Ellipse(p, {0.37f, 0.38f}, {0.09f, 0.06f}); }, Solid({1, 1, 0.9f, 0.55f}));
    auto stem = [](Vec2 p) { return Segment(p, {0.5f, 0.2f}, {0.49f, 0.1f}, 0.025f); };
    c.FillWithRim(stem, Solid({0.4f, 0.25f, 0.1f}), 0.02f);
    // The leaf: the lens where two circles overlap.
    auto leaf = [](Vec2 p) {
        // The centres are about 0.18 apart and each radius is 0.15, which leaves a lens about 0.12
        // thick. Moving the centres 0.3 or more apart would make the leaf vanish.
        return std::max(Circle(p, {0.66f, 0.22f}, 0.15f), Circle(p, {0.6f, 0.05f}, 0.15f));
    };
    c.FillWithRim(leaf, Shade({0.45f, 0.8f, 0.25f}, {0.15f, 0.5f, 0.1f}, 0.05f, 0.22f), 0.02f,
                  {0.05f, 0.2f, 0.05f, 0.9f});
    return c.Finish();
}

SpriteImage DrawHeart() {
    SpriteCanvas c(128);
    auto heart = [](Vec2 p) { return Heart(p, {0.5f, 0.88f}, 0.84f); };
    c.FillWithRim(heart, Glow({1.0f, 0.45f, 0.45f}, {0.78f, 0.05f, 0.12f}, {0.34f, 0.32f}, 0.6f), 0.035f,
                  {0.3f, 0.0f, 0.05f, 0.9f});
    // The highlight sits almost on the centre of the glow, so both read as one light from the
    // upper left.
    c.Fill([](Vec2 p) { return Ellipse(p, {0.32f, 0.33f}, {0.08f, 0.05f}); }, Solid({1, 1, 1, 0.5f}));
    return c.Finish();
}

SpriteImage DrawStar() {
    SpriteCanvas c(128);
    std::vector<Vec2> pts = StarPoints({0.5f, 0.54f}, 0.46f, 0.2f, 5);
    // Growing the polygon by 0.015 rounds its sharp points and adds the same amount to its reach.
    auto star = [pts](Vec2 p) { return Polygon(p, pts) - 0.015f; };
    c.FillWithRim(star, Shade({1.0f, 0.93f, 0.45f}, {0.95f, 0.6f, 0.05f}, 0.1f, 0.95f), 0.03f,
                  {0.45f, 0.25f, 0.0f, 0.9f});
    return c.Finish();
}

// --- white icons (tinted by the caller) ---

SpriteImage DrawFist() {
    SpriteCanvas c(128);
    // Kept as separate shapes because they are used twice, joined for the shadow and one by one
    // for the outlines. The thumb comes last so that it lies over the palm and fingers.
    std::vector<Shape> parts;
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.5f, 0.6f}, {0.27f, 0.21f}, 0.1f); });   // palm
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.5f, 0.86f}, {0.17f, 0.1f}, 0.03f); });  // wrist
    for (int i = 0; i < 4; ++i) {
        // The fingers stand at 0.305, 0.435, 0.565 and 0.695. Each is 0.132 wide on a step of
        // 0.13, so neighbours just touch and only the crease line parts them.
        float x = 0.305f + 0.13f * static_cast<float>(i);
        parts.push_back([x](Vec2 p) { return RoundBox(p, {x, 0.36f}, {0.066f, 0.13f}, 0.06f); });
    }
    parts.push_back([](Vec2 p) { return Segment(p, {0.27f, 0.63f}, {0.6f, 0.55f}, 0.075f); });  // thumb
    Color crease{0.35f, 0.35f, 0.4f, 1};
    // The half-clear dark layer is filled once for the union; filling it part by part would darken
    // the places where parts overlap.
    c.Fill(Union(parts), Solid({0, 0, 0, 0.55f}), 0.045f);
    // Each part gets its own rim, which draws the inner lines between fingers, palm and thumb; a
    // rim on the union would show only the outer contour.
    for (const Shape& part : parts)
        c.FillWithRim(part, Solid(kWhite), 0.012f, crease);
    return c.Finish();
}

SpriteImage DrawFoot() {
    SpriteCanvas c(128);
    std::vector<Shape> parts;
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.33f, 0.33f}, {0.12f, 0.25f}, 0.05f); });   // shin
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.48f, 0.64f}, {0.27f, 0.12f}, 0.09f); });   // upper
    parts.push_back([](Vec2 p) { return Circle(p, {0.72f, 0.68f}, 0.12f); });                     // toe cap
    // Listed last, so its upper edge covers the bottom of the upper and of the toe cap.
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.52f, 0.8f}, {0.35f, 0.065f}, 0.055f); });  // sole
    Color crease{0.35f, 0.35f, 0.4f, 1};
    c.Fill(Union(parts), Solid({0, 0, 0, 0.55f}), 0.045f);
    for (const Shape& part : parts)
        c.FillWithRim(part, Solid(kWhite), 0.012f, crease);
    // Laces.
    for (int i = 0; i < 3; ++i) {
        // The three laces start at 0.42, 0.49 and 0.56. They are drawn after the white parts,
        // which would otherwise cover them.
        float x = 0.42f + 0.07f * static_cast<float>(i);
        c.Fill([x](Vec2 p) { return Segment(p, {x, 0.55f}, {x + 0.04f, 0.6f}, 0.01f); }, Solid(crease));
    }
    return c.Finish();
}

// --- portraits: head and shoulders on a round badge ---

struct PortraitLook {
    // The portrait functions fill these five by position, so a changed order still compiles but
    // swaps the colours. Hair also paints the cap and the beard; accent paints the neckline and
    // the headband.
    Color backdrop, skin, hair, shirt, accent;
    enum class Hair { Short, Long, Cap, Mohawk, Bald } hair_ = Hair::Short;
    // Half the width of the head; its half height follows as 1.22 times this, so 0.165 gives about
    // 0.2.
    float headWidth = 0.165f;
    float shoulders = 0.4f;
    bool glasses = false;
    bool beard = false;
    bool headband = false;
};

// Works from back to front: badge, long hair, shirt, neck, ears, head, beard, face, top hair,
// headband. Moving a step changes what hides what.
SpriteImage DrawPortrait(const PortraitLook& look) {
    SpriteCanvas c(256);
    Vec2 centre{0.5f, 0.5f};
    auto badge = [=](Vec2 p) { return Circle(p, centre, 0.47f); };
    c.FillWithRim(badge, Glow(Mix(look.backdrop, kWhite, 0.35f), look.backdrop, {0.5f, 0.3f}, 0.7f), 0.025f);
    // Everything else stays inside the badge.
    auto inBadge = [badge](Shape s) {
        // The overlap with the badge shrunk by 0.012: its radius of 0.47 becomes 0.458, which
        // keeps hair and shoulders off the rim. Both shapes are captured by value, since the
        // returned function is used after this call ends.
        return [badge, s](Vec2 p) { return std::max(s(p), badge(p) + 0.012f); };
    };
    Color skinDark = Mix(look.skin, {0.3f, 0.15f, 0.1f}, 0.35f);
    Vec2 head{0.5f, 0.43f};
    Vec2 headR{look.headWidth, look.headWidth * 1.22f};

    // Long hair is painted in two pieces: this one hangs behind shoulders and head, and the fringe
    // follows after the face.
    if (look.hair_ == PortraitLook::Hair::Long)
        c.FillWithRim(inBadge([=](Vec2 p) {
                          return RoundBox(p, {0.5f, 0.56f}, {headR.x + 0.05f, 0.26f}, 0.12f);
                      }),
                      Solid(look.hair), 0.015f);
    // Centred on the bottom edge of the canvas, so only the upper half of the ellipse shows, with
    // its top at 0.7.
    auto body = [=](Vec2 p) { return Ellipse(p, {0.5f, 1.0f}, {look.shoulders, 0.3f}); };
    c.FillWithRim(inBadge(body), Shade(Mix(look.shirt, kWhite, 0.15f), look.shirt, 0.7f, 1.0f), 0.015f);
    c.Fill(inBadge([=](Vec2 p) {
               // The neckline is a triangle pointing down to 0.84, cut to the body so that its
               // upper corners do not stick out beside the shoulders.
               return std::max(body(p), Polygon(p, {{0.42f, 0.7f}, {0.58f, 0.7f}, {0.5f, 0.84f}}));
           }),
           Solid(look.accent));
    c.FillWithRim(
        [](Vec2 p) {
            // Reaches from 0.54 to 0.74: the head painted later hides the upper end, and the lower
            // end overlaps the shirt, which starts at 0.7, so no gap shows.
            return RoundBox(p, {0.5f, 0.64f}, {0.075f, 0.1f}, 0.03f);
        },
        Solid(skinDark), 0.012f);
    for (float side : {-1.0f, 1.0f})
        c.FillWithRim(
            [=](Vec2 p) {
                // The ears are centred just outside the side of the head, which is painted next
                // and hides their inner halves. They follow the head's width.
                return Circle(p, {0.5f + side * (headR.x + 0.005f), 0.45f}, 0.038f);
            },
            Solid(skinDark), 0.012f);
    c.FillWithRim([=](Vec2 p) { return Ellipse(p, head, headR); },
                  Glow(Mix(look.skin, kWhite, 0.2f), look.skin, {0.45f, 0.36f}, 0.25f), 0.015f);
    if (look.beard)
        c.Fill(
            [=](Vec2 p) {
                // The second term keeps only what lies below 0.46, so the beard runs from there to
                // 0.62. The mouth at 0.53 is painted later and stays visible on it.
                return std::max(Ellipse(p, {0.5f, 0.5f}, {headR.x * 1.02f, 0.12f}), 0.46f - p.y);
            },
            Solid(look.hair));

    // Face: eyes (or glasses), brows, mouth.
    Color ink{0.1f, 0.07f, 0.06f};
    if (look.glasses) {
        // Glasses replace both eyes and brows. Each lens has its glow 0.02 to the left of its own
        // middle, so the two are lit from the same side.
        for (float side : {-1.0f, 1.0f})
            c.Fill(
                [=](Vec2 p) {
                    return RoundBox(p, {0.5f + side * 0.065f, 0.42f}, {0.055f, 0.03f}, 0.015f);
                },
                Glow({0.45f, 0.5f, 0.6f}, {0.05f, 0.05f, 0.08f}, {0.5f + side * 0.065f - 0.02f, 0.41f},
                     0.06f));
        c.Fill([](Vec2 p) { return Segment(p, {0.47f, 0.415f}, {0.53f, 0.415f}, 0.008f); }, Solid(ink));
    } else {
        for (float side : {-1.0f, 1.0f}) {
            c.Fill(
                [=](Vec2 p) {
                    return Ellipse(p, {0.5f + side * 0.06f, 0.43f}, {0.016f, 0.021f});
                },
                Solid(ink));
            // A bald look gets brows in the darkened skin tone; its hair colour is then left to
            // the beard, if it has one.
            c.Fill(
                [=](Vec2 p) {
                    return Segment(p, {0.5f + side * 0.035f, 0.385f}, {0.5f + side * 0.09f, 0.375f}, 0.009f);
                },
                Solid(look.hair_ == PortraitLook::Hair::Bald ? skinDark : look.hair));
        }
    }
    c.Fill(
        [](Vec2 p) {
            return Segment(p, {0.47f, 0.53f}, {0.53f, 0.53f}, 0.008f);
        },
        Solid({0.45f, 0.15f, 0.12f}));

    // Hair on top.
    switch (look.hair_) {
        case PortraitLook::Hair::Short: {
            // The points run up the left side, over the spikes, down the right and back along the
            // fringe. They are fixed and suit a half width of 0.165, whose head spans 0.335 to
            // 0.665; a much wider head would stick out.
            std::vector<Vec2> spikes{{0.32f, 0.42f}, {0.31f, 0.3f},  {0.36f, 0.24f}, {0.37f, 0.17f},
                                     {0.44f, 0.2f},  {0.48f, 0.13f}, {0.54f, 0.19f}, {0.61f, 0.15f},
                                     {0.63f, 0.23f}, {0.69f, 0.27f}, {0.68f, 0.42f}, {0.64f, 0.32f},
                                     {0.5f, 0.3f},   {0.36f, 0.33f}};
            c.FillWithRim([spikes](Vec2 p) { return Polygon(p, spikes) - 0.01f; }, Solid(look.hair), 0.015f);
            break;
        }
        case PortraitLook::Hair::Long:
            c.FillWithRim(
                [=](Vec2 p) {
                    // Cutting the ellipse below 0.36 leaves the crown and keeps the eyes at 0.43
                    // clear.
                    return std::max(Ellipse(p, {0.5f, 0.38f}, {headR.x + 0.03f, 0.17f}), p.y - 0.36f);
                },
                Solid(look.hair), 0.015f);
            break;
        case PortraitLook::Hair::Cap:
            c.FillWithRim(
                [=](Vec2 p) {
                    // The dome ends at 0.35, where the brim painted next covers its straight lower
                    // edge.
                    return std::max(Ellipse(p, {0.5f, 0.37f}, {headR.x + 0.02f, 0.16f}), p.y - 0.35f);
                },
                Solid(look.hair), 0.015f);
            c.FillWithRim(
                [](Vec2 p) {
                    // Centred at 0.56 and not at 0.5, so the brim reaches further to one side and
                    // the cap looks turned.
                    return RoundBox(p, {0.56f, 0.35f}, {0.2f, 0.022f}, 0.02f);
                },
                Solid(look.hair), 0.015f);
            break;
        case PortraitLook::Hair::Mohawk: {
            std::vector<Vec2> crest{{0.46f, 0.33f}, {0.44f, 0.2f}, {0.47f, 0.06f}, {0.5f, 0.16f},
                                    {0.54f, 0.05f}, {0.56f, 0.2f}, {0.54f, 0.33f}};
            c.FillWithRim([crest](Vec2 p) { return Polygon(p, crest) - 0.008f; }, Solid(look.hair), 0.015f);
            break;
        }
        case PortraitLook::Hair::Bald:
            c.Fill(
                [](Vec2 p) {
                    // A pale shine on the skull takes the place of hair.
                    return Ellipse(p, {0.44f, 0.32f}, {0.05f, 0.03f});
                },
                Solid({1, 1, 1, 0.35f}));
            break;
    }
    if (look.headband)
        c.FillWithRim(
            [=](Vec2 p) {
                // Painted after the hair so that it lies over it, and 0.01 wider than the head on
                // each side so that it seems to wrap around.
                return RoundBox(p, {0.5f, 0.345f}, {headR.x + 0.01f, 0.025f}, 0.012f);
            },
            Solid(look.accent), 0.012f);
    return c.Finish();
}

SpriteImage DrawHeroPortrait() {
    PortraitLook l{{0.2f, 0.45f, 0.85f},
                   {0.96f, 0.76f, 0.6f},
                   {0.12f, 0.1f, 0.1f},
                   {0.95f, 0.55f, 0.1f},
                   {0.9f, 0.15f, 0.12f}};
    l.hair_ = PortraitLook::Hair::Short;
    l.headband = true;
    return DrawPortrait(l);
}

SpriteImage DrawHeroinePortrait() {
    PortraitLook l{{0.6f, 0.3f, 0.75f},
                   {0.98f, 0.8f, 0.68f},
                   {0.45f, 0.25f, 0.12f},
                   {0.95f, 0.4f, 0.6f},
                   {1.0f, 0.9f, 0.95f}};
    l.hair_ = PortraitLook::Hair::Long;
    // Narrower than the default, which also lowers the head: 0.155 times 1.22 is about 0.19.
    l.headWidth = 0.155f;
    l.shoulders = 0.34f;
    return DrawPortrait(l);
}

SpriteImage DrawThugPortrait() {
    PortraitLook l{{0.7f, 0.35f, 0.2f},
                   {0.85f, 0.65f, 0.5f},
                   {0.2f, 0.22f, 0.3f},
                   {0.45f, 0.47f, 0.5f},
                   {0.3f, 0.3f, 0.32f}};
    l.hair_ = PortraitLook::Hair::Cap;
    return DrawPortrait(l);
}

// Bruno as his model looks: bald, weathered skin, a green shirt over a wide
// chest.
SpriteImage DrawBruiserPortrait() {
    PortraitLook l{{0.1f, 0.45f, 0.45f},
                   {0.72f, 0.52f, 0.38f},
                   {0.12f, 0.1f, 0.1f},
                   {0.25f, 0.55f, 0.3f},
                   {0.15f, 0.15f, 0.15f}};
    l.hair_ = PortraitLook::Hair::Bald;
    l.headWidth = 0.18f;
    // The body would span 0.02 to 0.98; the badge cuts it, so the shoulders fill the circle from
    // side to side.
    l.shoulders = 0.48f;
    return DrawPortrait(l);
}

SpriteImage DrawBossPortrait() {
    PortraitLook l{{0.55f, 0.08f, 0.1f},
                   {0.75f, 0.55f, 0.42f},
                   {0.18f, 0.12f, 0.1f},
                   {0.1f, 0.1f, 0.12f},
                   {0.95f, 0.95f, 0.95f}};
    l.hair_ = PortraitLook::Hair::Bald;
    l.headWidth = 0.19f;
    l.shoulders = 0.5f;
    // With glasses the painter skips eyes and brows, so on this bald head the hair colour appears
    // in the beard alone.
    l.glasses = true;
    l.beard = true;
    return DrawPortrait(l);
}

// The table holds function pointers, so building it draws nothing. A new picture needs its drawing
// function above and an entry here.
constexpr SpriteRecipe kGameSprites[] = {
    {"portrait_hero", DrawHeroPortrait},
    {"portrait_heroine", DrawHeroinePortrait},
    {"portrait_thug", DrawThugPortrait},
    {"portrait_bruiser", DrawBruiserPortrait},
    {"portrait_boss", DrawBossPortrait},
    {"orange", DrawOrange},
    {"heart", DrawHeart},
    {"star", DrawStar},
    {"fist", DrawFist},
    {"foot", DrawFoot},
};

}  // namespace

std::span<const SpriteRecipe> GameSpriteRecipes() {
    // The span only views the static table, which lasts as long as the program, so callers may
    // keep it.
    return kGameSprites;
}

void AddGameSprites(SpriteRegistry& registry) {
    AddSprites(registry, GameSpriteRecipes());
    AddMenuSprites(registry);
}

}  // namespace ob
