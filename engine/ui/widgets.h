#pragma once
// The UI widget model: rectangles laid out with anchors and a pivot in a
// 1920x1080 reference space, and the widgets that live on them (text, image,
// opacity group, button, scroll content, pop-up animator). Widgets are
// components on objects under a Canvas; the UI system lays them out, hit-tests
// pointers and turns them into draw commands each frame.
//
// Coordinates: reference pixels, origin at the bottom left, y up. A rect's
// anchors (0..1 of the parent rect) place its anchor box; anchoredPosition is the
// pivot's offset from the anchor box's pivot point; sizeDelta is what the rect
// adds to the anchor box's size.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace ob {

class FocusScope;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // The rect in reference pixels of the canvas (laid out from the canvas down).
    Rect rect() const;
    // The rect inside a given parent rect.
    Rect RectIn(const Rect& parent) const;
    // Rotation about the screen axis in degrees (the object's local z rotation).
    float rotation() const;
};

// The root of a UI tree. Its rect is the window expressed in reference pixels:
// the window is scaled by min(w / 1920, h / 1080), so the reference space
// always fits and the longer side gains room.
class Canvas : public Component {
  public:
    int sortingOrder = 0;  // higher draws later (on top)
    static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
    // Set by the UI system from the window size.
    static void SetScreenSize(int width, int height);
    static Vec2 ScreenSize();
    static float ScaleFactor();
    static Rect CanvasRect();
    // Reference pixels from window pixels (y down, origin top-left as the window reports).
    static Vec2 ScreenToCanvas(Vec2 windowPixels);
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
  public:
    std::string text;  // UTF-8
    float fontSize = 36;
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = true;  // a dark outline keeps HUD words readable over the street
    bool wrap = false;    // breaks lines between words to fit the rect's width
    // Sets the text; traced as "text" with the object's name when it changes.
    void SetText(std::string value);
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
  public:
    std::string sprite;  // a sprite name from the sprite registry; empty draws a plain rect
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    // Always kept within 0..1: a larger value is stored as 1, a smaller one as 0.
    void SetFillAmount(float value) { fillAmount_ = Clamp01(value); }
    // Content loading sets the fill through this too.
    float fillAmount_ = 1;
};

// Multiplies the opacity of everything below it; makes buttons below it
// unclickable when not interactable.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// One operation a button calls when clicked: a named operation of a component
// type on a target object.
struct ButtonAction {
    Ref<GameObject> target;
    std::string component;  // registered component type name
    std::string method;     // registered operation of that type
    static void Describe(RecordDesc<ButtonAction>& d);
};

class Button : public Component {
  public:
    bool interactable = true;
    std::vector<ButtonAction> onClick;
    // Runs every action in order (what a click does), then the listeners; traced
    // as {"ev":"click","widget":NAME} first, whatever pressed the button (a
    // pointer, a key on the focused button, a script, code). Does nothing while
    // not interactable.
    void Click();
    // Code can listen too (on-screen controls, tests).
    std::vector<std::function<void()>> listeners;
    // Pointer state, kept by the UI system.
    bool pressed = false;
    bool hovered = false;
};

// A scrolling view: dragging inside the viewport moves `content`.
class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    // Moves the content by a drag in reference pixels, kept so the content
    // stays over the viewport.
    void Scroll(Vec2 delta);
};

// The pop-up of HUD words: the trigger "Hit" plays a short punch-in (scale 1.6
// down to 1 with full opacity, a hold, then a fade out). Runs on unscaled time
// so pop-ups finish during slow motion.
class PopUpAnimator : public Component {
  public:
    float popSeconds = 0.15f;
    float holdSeconds = 0.6f;
    float fadeSeconds = 0.35f;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view) {}
    void Update() override;
    float scale() const { return scale_; }
    float alpha() const { return alpha_; }
    bool playing() const { return playing_; }

  private:
    float t_ = 0;
    float scale_ = 1;
    float alpha_ = 0;
    bool playing_ = false;
};

// Registers the widgets with the content loader.
void RegisterUiComponents();

// Lays out and hit-tests the UI of a world, and keeps the keyboard focus
// (engine/ui/focus.h).
//
// Clicks and the input. When the world has an InputSystem as the UI system is
// made, the UI system joins it as an input source: a click a pointer makes (the
// release over the pressed button) is not run at once but handed to the next
// frame's input as the button's name (InputFrame::clicks), so recordings hold
// it and replays, input scripts and the window all click the same way. In
// phase 1, right after the input poll, the UI system runs that frame's clicks
// in order (ClickNamed), then the focus keys. Without an InputSystem (tools,
// widget tests) a pointer click runs at once.
class UiSystem : public WorldSystem, public InputSource {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    static UiSystem* Of(const World* world);

    // InputSource: the clicks pointers made since the last poll.
    InputFrame Poll() override;
    // Phase 1, after the InputSystem's poll: this frame's clicks, then the focus keys.
    void PollInput(World&) override;

    // A click on the front-most visible, enabled button called `widget`: a
    // pointer press and release at its centre. When there is none, or another
    // button covers its centre, logs one error ("UI click on "NAME": ...") and
    // returns false.
    bool ClickNamed(std::string_view widget);

    // The focus scope drawn on top (null: none active). While there is one, a
    // panel covers the fight and the renderer leaves the on-screen controls out.
    FocusScope* ActiveScope() const;
    // The button with the keyboard focus (null when no focus scope is active).
    Button* focused() const { return focused_.Get(); }
    // Focuses a button of the active scope (ignored for any other).
    void SetFocus(Button* button);
    // The highlight drawn behind the focused button, 10 reference pixels larger
    // on every side (a game may restyle it: sprite, colour).
    Image& focusFrame() { return focusFrame_; }

    // A drawable widget in drawing order (back to front), with its rect and the
    // opacity of the groups above it.
    struct Item {
        GameObject* object;
        Rect rect;
        float rotation;
        float alpha;
        const Image* image;
        const Text* text;
        float scale;  // from a pop-up animator
    };
    // Walks every active canvas (by sorting order, then creation) and its tree.
    std::vector<Item> Collect() const;

    // Pointer events in reference pixels. A press goes to the front-most
    // interactable button under the pointer; a release over the same button
    // clicks it. Returns whether a widget took the press.
    bool PointerDown(int pointer, Vec2 at);
    void PointerMove(int pointer, Vec2 at);
    void PointerUp(int pointer, Vec2 at);
    // The front-most interactable button under a point, or null.
    Button* ButtonAt(Vec2 at) const;

  private:
    struct Press {
        int pointer;
        Ref<Button> button;
        Ref<ScrollRect> scroll;
        Vec2 last;
    };
    // The focus scope's reachable buttons in tree order.
    std::vector<Button*> FocusButtons(const FocusScope* scope) const;
    void Navigate(const InputSystem& input);

    World& world_;
    InputSystem* input_ = nullptr;  // the input this system is a source of
    std::vector<Press> presses_;
    std::vector<std::string> pointerClicks_;
    Ref<Button> focused_;
    Image focusFrame_;  // the highlight drawn behind the focused button
};

}  // namespace ob
