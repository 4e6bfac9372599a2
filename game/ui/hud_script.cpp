/*
 * Turns calls about health, progress, oranges and hits into texts, fills and pop-ups on the HUD's
 * widgets. Awake clears the pop-up texts and pairs each with its animator; the hit and info calls
 * later pick one of these pairs by direction. Two named, delayed calls end a combo and fire the
 * info pop-up. Update only keeps the enemy panel in step with the enemy reported last.
 */
#include "game/ui/hud_script.h"

#include <cstdio>

#include "engine/core/random.h"
#include "engine/ui/widgets.h"

namespace ob {

namespace {

constexpr const char* kResetHitValue = "ResetHitValue";
constexpr const char* kInfoAnim = "InfoAnim";
constexpr float kComboGap = 0.75f;  // hits closer than this keep counting
constexpr float kInfoDelay = 0.2f;  // the info word pops up this long after it was set

void SetFill(const Ref<Image>& image, float value) {
    if (Image* i = image.Get()) i->SetFillAmount(value);
}

// A bar of current / maximum; a fighter without a maximum shows an empty bar
// rather than a division by zero.
float Ratio(float maxValue, float currentValue) {
    return maxValue > 0 ? currentValue / maxValue : 0.0f;
}

// Empties each text and collects the pop-up animator on its object.
std::vector<Ref<PopUpAnimator>> CollectAnimators(const std::vector<Ref<Text>>& texts) {
    // Sized up front so that entry i belongs to text i; a missing text leaves an empty reference
    // instead of shifting the later slots.
    std::vector<Ref<PopUpAnimator>> out(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        Text* text = texts[i].Get();
        if (!text) continue;
        text->SetText("");
        out[i] = text->GetComponent<PopUpAnimator>();
    }
    return out;
}

// Returns null both for an index outside the list and for an empty reference, so one check covers
// a HUD designed with fewer than two slots.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

}  // namespace

void HUDScript::Awake() {
    for (const Ref<GameObject>& holder : _levelBarHolders)
        if (GameObject* h = holder.Get()) h->SetActive(false);
    if (GameObject* holder = _enemyStatusHolder.Get()) holder->SetActive(false);
    // Until this has run the animator lists are empty, and a hit would change its text without a
    // pop-up.
    _hitTextAnim = CollectAnimators(_hitText);
    _InfoTextAnim = CollectAnimators(_InfoText);
}

void HUDScript::Update() {
    GameObject* enemy = _currentEnemyObject.Get();
    GameObject* holder = _enemyStatusHolder.Get();
    if (!enemy || !holder) return;
    const bool active = enemy->activeInHierarchy();
    // Switches the holder only when its state differs from the enemy's, not on every frame.
    if (holder->activeSelf() != active) holder->SetActive(active);
}

void HUDScript::ChangePlayerNamePortrait(const std::string& name, const std::string& portrait) {
    if (Text* text = _playerNameText.Get()) text->SetText(name);
    if (Image* image = _playerPortrait.Get()) image->sprite = portrait;
}

void HUDScript::ChangePlayerHealth(float maxValue, float currentValue) {
    SetFill(_playerHealthBar, Ratio(maxValue, currentValue));
}

void HUDScript::ChangeEnemyStatus(float maxValue, float currentValue, const std::string& name,
                                  GameObject* enemy) {
    // Update follows this reference to show or hide the holder, so it is kept even when the name
    // text or bar is missing.
    _currentEnemyObject = enemy;
    if (Text* text = _enemyNameText.Get()) text->SetText(name);
    SetFill(_enemyHealthBar, Ratio(maxValue, currentValue));
}

void HUDScript::ChangeLevelName(int level) {
    const std::string caption = "Level " + std::to_string(level) + " complete";
    for (const Ref<Text>& text : _levelNameText)
        if (Text* t = text.Get()) t->SetText(caption);
}

std::string HUDScript::ProgressText(float percent) {
    char digits[64];
    // The longest finite float takes 42 characters here, sign and decimal included, so the buffer
    // holds it. Rounding can run ahead of the bar: 99.96 reads "% 100.0" while the fill is 0.9996.
    std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(percent));
    return std::string("% ") + digits;
}

void HUDScript::ChangeLevelStatus(float percent) {
    const std::string shown = ProgressText(percent);
    for (const Ref<Text>& text : _levelProgressText)
        if (Text* t = text.Get()) t->SetText(shown);
    for (const Ref<Image>& bar : _levelBar)
        SetFill(bar, percent / 100);
}

void HUDScript::ChangeCollectedOrangeText(int value) {
    if (Text* text = _collectedOrangeText.Get()) text->SetText(std::to_string(value));
}

void HUDScript::Decorate(Text* text) {
    // Range leaves out its upper bound, so the index stays inside the palette; with an empty
    // palette the text keeps its colour.
    if (!_colors.empty())
        text->color = _colors[static_cast<size_t>(Random::Range(0, static_cast<int>(_colors.size())))];
    const float tilt = static_cast<float>(Random::Range(-20, 20));
    // Replaces the previous tilt rather than adding to it, so repeated hits don't wind the text
    // round.
    text->transform()->SetLocalEulerAngles({0, 0, tilt});
}

void HUDScript::HitTextEffect(int direction) {
    effectInd = SlotOf(direction);
    // Both slots share this count, and it rises even when the slot has no text: a hit to each side
    // shows 1, then 2.
    _hitValue += 1;
    if (Text* text = At(_hitText, effectInd)) {
        Decorate(text);
        text->SetText(std::to_string(_hitValue) + " 击!");
    }
    if (PopUpAnimator* anim = At(_hitTextAnim, effectInd)) anim->SetTrigger("Hit");
    // Dropping the pending reset first keeps a single one: hits at 0 s and 0.5 s end the combo at
    // 1.25 s, not at 0.75 s.
    Cancel(kResetHitValue);
    Schedule(kResetHitValue, kComboGap, [this] { ResetHitValue(); });
}

void HUDScript::InfoTextEffect(const std::string& text, int direction) {
    effectInd = SlotOf(direction);
    if (Text* t = At(_InfoText, effectInd)) {
        Decorate(t);
        t->SetText(text);
    }
    // A second word within the delay also moves the pop-up: calls at 0 s and 0.1 s give one, at
    // 0.3 s.
    Cancel(kInfoAnim);
    Schedule(kInfoAnim, kInfoDelay, [this] { InfoAnim(); });
}

void HUDScript::ClearInfoTexts() {
    // Only the words go. The count and the pending calls stay, so a hit before the reset counts on
    // from the old number.
    for (const Ref<Text>& text : _hitText)
        if (Text* t = text.Get()) t->SetText("");
    for (const Ref<Text>& text : _InfoText)
        if (Text* t = text.Get()) t->SetText("");
}

void HUDScript::ResetHitValue() {
    // Leaves the shown number in place; the next hit overwrites it with 1.
    _hitValue = 0;
}

void HUDScript::InfoAnim() {
    if (PopUpAnimator* anim = At(_InfoTextAnim, effectInd)) anim->SetTrigger("Hit");
}

}  // namespace ob
