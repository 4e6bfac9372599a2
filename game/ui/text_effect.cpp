/*
 * Finds the text once, then derives its colour from the game clock alone, keeping no phase between
 * frames.
 */
#include "game/ui/text_effect.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/ui/widgets.h"

namespace ob {

void TextEffect::Describe(ComponentDesc<TextEffect>& d) {
    d.field("ColorTransition", &TextEffect::ColorTransition).field("speed", &TextEffect::speed);
}

void TextEffect::Start() {
    text = GetComponent<Text>();
}

void TextEffect::Update() {
    Text* t = text.Get();
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    // At speed 3.5 and 0.4 s the product is 1.4, which folds back to 0.6.
    t->color = ColorTransition.Evaluate(PingPong(Time::time() * speed, 1));
}

}  // namespace ob
