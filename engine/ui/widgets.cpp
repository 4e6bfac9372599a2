/*
 * Lays out a world's canvases, flattens them into a drawing list and routes clicks and focus to
 * their buttons. Rectangles are worked out from anchors on each request, not cached, against one
 * screen size shared by the process. Drawing, hit testing and focus walk the canvases in the same
 * back-to-front order, so the last match is the one on top. A pointer release queues the button's
 * name; Poll passes it to the input system, and PollInput clicks the names in the current input
 * frame before it reads the navigation keys.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/ui/focus.h"
#include "engine/ui/screen.h"

namespace ob {

template <>
struct EnumTraits<TextAnchor> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct EnumTraits<FillMethod> {
    static constexpr const char* names[] = {"None", "Horizontal", "Vertical", "Radial360"};
};

// ---------------------------------------------------------------- layout

namespace {
Vec2 gScreen{1920, 1080};

RectTransform* ParentRect(const RectTransform& r) {
    for (Transform* p = r.transform()->parent(); p; p = p->parent()) {
        // The canvas test comes before the RectTransform test, so a canvas's own RectTransform is
        // never returned as a parent; null makes rect() use the whole canvas.
        if (p->gameObject()->GetComponent<Canvas>()) return nullptr;
        if (auto* pr = p->gameObject()->GetComponent<RectTransform>()) return pr;
    }
    return nullptr;
}
}  // namespace

void Canvas::SetScreenSize(int width, int height) {
    // A size of zero would make ScaleFactor zero, and CanvasRect and ScreenToCanvas divide by it.
    gScreen = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}
Vec2 Canvas::ScreenSize() {
    return gScreen;
}
float Canvas::ScaleFactor() {
    // The smaller ratio keeps the whole reference area on screen. A screen twice the reference
    // width at the reference height keeps scale 1 and gets a canvas twice as wide.
    return std::min(gScreen.x / kReferenceWidth, gScreen.y / kReferenceHeight);
}
Rect Canvas::CanvasRect() {
    float s = ScaleFactor();
    return {0, 0, gScreen.x / s, gScreen.y / s};
}
Vec2 Canvas::ScreenToCanvas(Vec2 p) {
    float s = ScaleFactor();
    // Screen y runs down and canvas y runs up, so screen y 0 maps to the top of the canvas.
    return {p.x / s, (gScreen.y - p.y) / s};
}

// Equal anchors give a fixed size: in a parent of 400 by 200 at the origin, anchors and pivot of
// 0.5, sizeDelta (100, 40) and anchoredPosition (0, 20) yield {150, 100, 100, 40}. Spread anchors
// stretch instead: from 0 to 1 in x, a sizeDelta.x of -20 leaves a width of 380.
Rect RectTransform::RectIn(const Rect& parent) const {
    float ax0 = parent.x + parent.w * anchorMin.x, ay0 = parent.y + parent.h * anchorMin.y;
    float ax1 = parent.x + parent.w * anchorMax.x, ay1 = parent.y + parent.h * anchorMax.y;
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchor box's pivot point, moved by anchoredPosition.
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::rect() const {
    RectTransform* parent = ParentRect(*this);
    return RectIn(parent ? parent->rect() : Canvas::CanvasRect());
}

float RectTransform::rotation() const {
    return transform()->localEulerAngles().z;
}

// ---------------------------------------------------------------- widgets

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    if (Trace::Enabled() && gameObject()) Trace::Event("text").Str("widget", name()).Str("text", text);
}

void ButtonAction::Describe(RecordDesc<ButtonAction>& d) {
    d.field("target", &ButtonAction::target)
        .field("component", &ButtonAction::component)
        .field("method", &ButtonAction::method);
}

// Runs the described actions first, then the listeners added in code. A bad action is logged and
// skipped without stopping the others. Only the button's own flag is tested here; groups and
// visibility are left to Reachable.
void Button::Click() {
    if (!interactable) return;
    if (Trace::Enabled()) Trace::Event("click").Str("widget", name());
    for (const ButtonAction& a : onClick) {
        GameObject* target = a.target.Get();
        if (!target) {
            Log::Warning("Button " + name() + ": its target is gone");
            continue;
        }
        const ComponentType* type = ComponentRegistry::Get().Find(a.component);
        // Without a type there is no map to search, so op is an empty iterator; the test below
        // checks type first and then never compares it.
        auto op = type ? type->operations.find(a.method) : decltype(type->operations.end()){};
        Component* c = target->GetComponentByTypeName(a.component);
        if (!type || op == type->operations.end() || !c) {
            Log::Error("Button " + name() + ": no operation " + a.component + "." + a.method + " on " +
                       target->name());
            continue;
        }
        op->second(*c);
    }
    auto copy = listeners;  // a listener may change the list
    for (auto& l : copy)
        l();
}

void ScrollRect::Scroll(Vec2 delta) {
    RectTransform* c = content.Get();
    auto* viewport = GetComponent<RectTransform>();
    if (!c || !viewport) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // RectIn adds anchoredPosition directly, so a shift moves the content rect by the same amount.
    // The move comes first, and the rects read after it show how much to correct.
    c->anchoredPosition = c->anchoredPosition + delta;
    // Keep the content covering the viewport where it can.
    Rect view = viewport->rect();
    Rect r = c->rect();
    // With a view 300 wide at x 0 and content 500 wide, a left edge at 20 is pulled back by 20,
    // and one at -250, which leaves the right edge at 250, is pushed on by 50. Narrower content
    // sits at the left.
    if (horizontal) {
        if (r.w <= view.w)
            c->anchoredPosition.x -= r.x - view.x;
        else if (r.x > view.x)
            c->anchoredPosition.x -= r.x - view.x;
        else if (r.x + r.w < view.x + view.w)
            c->anchoredPosition.x += (view.x + view.w) - (r.x + r.w);
    }
    // Canvas y grows upward, so short content hangs from the top edge.
    if (vertical) {
        if (r.h <= view.h)
            c->anchoredPosition.y -= (r.y + r.h) - (view.y + view.h);
        else if (r.y + r.h < view.y + view.h)
            c->anchoredPosition.y += (view.y + view.h) - (r.y + r.h);
        else if (r.y > view.y)
            c->anchoredPosition.y -= r.y - view.y;
    }
}

void PopUpAnimator::SetTrigger(std::string_view trigger) {
    // Restarts from the beginning even in mid-play; scale and alpha take their opening values
    // here, ahead of the next Update.
    if (trigger != "Hit") return;
    t_ = 0;
    playing_ = true;
    scale_ = 1.6f;
    alpha_ = 1;
}

void PopUpAnimator::Update() {
    if (!playing_) return;
    t_ += Time::unscaledDeltaTime();
    // Halfway through the pop the scale is 1.3, and halfway through the fade alpha is 0.5. A phase
    // of zero length is never entered, so its division by zero cannot happen.
    if (t_ < popSeconds) {
        scale_ = 1.6f - 0.6f * (t_ / popSeconds);
        alpha_ = 1;
    } else if (t_ < popSeconds + holdSeconds) {
        scale_ = 1;
        alpha_ = 1;
    } else if (t_ < popSeconds + holdSeconds + fadeSeconds) {
        scale_ = 1;
        alpha_ = 1 - (t_ - popSeconds - holdSeconds) / fadeSeconds;
    } else {
        playing_ = false;
        alpha_ = 0;
    }
}

// These strings are the names scene data uses, and Click finds an action's component by them too,
// so renaming one breaks data that refers to it.
void RegisterUiComponents() {
    Register<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    Register<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    Register<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("outline", &Text::outline)
        .field("wrap", &Text::wrap);
    Register<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount_)
        .field("preserveAspect", &Image::preserveAspect);
    Register<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    Register<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick);
    Register<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
    Register<FocusScope>("FocusScope")
        .field("firstSelected", &FocusScope::firstSelected)
        .field("backButton", &FocusScope::backButton);
    Register<UiScreen>("UiScreen").field("screenName", &UiScreen::screenName);
    Register<PopUpAnimator>("PopUpAnimator")
        .field("popSeconds", &PopUpAnimator::popSeconds)
        .field("holdSeconds", &PopUpAnimator::holdSeconds)
        .field("fadeSeconds", &PopUpAnimator::fadeSeconds);
}

// ---------------------------------------------------------------- the system

namespace {
std::unordered_map<const World*, UiSystem*>& Systems() {
    static std::unordered_map<const World*, UiSystem*> systems;
    return systems;
}

// Emits items parent first, so children are drawn over their parents. Rect, alpha and scale pass
// down the tree, while rotation stays with its own item.
struct Walker {
    std::vector<UiSystem::Item>* out;
    const GameObject* focused = nullptr;
    const Image* focusFrame = nullptr;
    void Walk(GameObject* o, const Rect& parentRect, float alpha, float scale) {
        if (!o->activeSelf()) return;
        Rect r = parentRect;
        float a = alpha;
        // Alphas multiply: a 0.5 group inside a 0.5 group gives 0.25.
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
        float rot = 0;
        float s = scale;
        if (auto* rt = o->GetComponent<RectTransform>()) {
            r = rt->RectIn(parentRect);
            rot = rt->rotation();
        }
        if (auto* pop = o->GetComponent<PopUpAnimator>(); pop && pop->enabled()) {
            s *= pop->scale();
            a *= pop->alpha();
        }
        auto* img = o->GetComponent<Image>();
        auto* txt = o->GetComponent<Text>();
        if (o == focused) {
            constexpr float kFrame = 10;  // reference pixels of highlight around the button
            out->push_back({o,
                            {r.x - kFrame, r.y - kFrame, r.w + 2 * kFrame, r.h + 2 * kFrame},
                            rot,
                            a,
                            focusFrame,
                            nullptr,
                            s});
        }
        if ((img && img->enabled()) || (txt && txt->enabled()))
            out->push_back({o, r, rot, a, img && img->enabled() ? img : nullptr,
                            txt && txt->enabled() ? txt : nullptr, s});
        for (Transform* c : o->transform()->children())
            Walk(c->gameObject(), r, a, s);
    }
};

// Whether a button can take a pointer: interactable, and no group above it
// says otherwise.
bool Reachable(const Button& b) {
    if (!b.interactable || !b.isActiveAndEnabled()) return false;
    // Starts at the button's own object and climbs to the root, past any canvas, so one blocking
    // or fully transparent group on the way is enough.
    for (Transform* t = b.transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled())
            if (!g->interactable || !g->blocksRaycasts || g->alpha <= 0) return false;
    return true;
}
}  // namespace

namespace {
// The world's canvases in drawing order: by sorting order, then creation.
std::vector<Canvas*> CanvasesBackToFront(const World& world) {
    std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    Systems()[&world] = this;
    world.AddSystem(this);
    // Looked up once, so an input system added later is not picked up. Without one, PointerUp
    // clicks directly.
    input_ = InputSystem::Of(&world);
    if (input_) input_->AddSource(this);
    focusFrame_.sprite = "rounded_rect";  // a built-in sprite of the renderer
    focusFrame_.color = {1, 0.85f, 0.1f, 1};
}

UiSystem::~UiSystem() {
    // The input system may have gone first; comparing with the world's current one avoids calling
    // through a dangling pointer.
    if (input_ && InputSystem::Of(&world_) == input_) input_->RemoveSource(this);
    world_.RemoveSystem(this);
    Systems().erase(&world_);
}

InputFrame UiSystem::Poll() {
    InputFrame f;
    f.clicks = std::move(pointerClicks_);
    // A moved-from vector has no guaranteed contents, so clearing it makes sure no click is
    // delivered twice.
    pointerClicks_.clear();
    return f;
}

void UiSystem::PollInput(World&) {
    if (!input_) return;
    for (const std::string& widget : input_->current().clicks)
        ClickNamed(widget);
    Navigate(*input_);
}

bool UiSystem::ClickNamed(std::string_view widget) {
    const std::vector<Canvas*> canvases = CanvasesBackToFront(world_);
    // Of several buttons with this name the last in drawing order wins. It must then be the front
    // button at its own centre, so a click by name is refused when another button covers that
    // point.
    Button* named = nullptr;
    for (Canvas* c : canvases)
        for (Button* b : c->gameObject()->GetComponentsInChildren<Button>())
            if (b->name() == widget && Reachable(*b) && b->GetComponent<RectTransform>()) named = b;
    const std::string what = "UI click on \"" + std::string(widget) + "\": ";
    if (!named) {
        Log::Error(what + "no visible, enabled button has that name");
        return false;
    }
    const Vec2 centre = named->GetComponent<RectTransform>()->rect().Center();
    Button* front = ButtonAt(centre);
    if (front != named) {
        Log::Error(what + "its centre is covered by \"" + (front ? front->name() : std::string()) + "\"");
        return false;
    }
    named->pressed = false;
    named->Click();
    return true;
}

FocusScope* UiSystem::ActiveScope() const {
    const std::vector<Canvas*> canvases = CanvasesBackToFront(world_);
    FocusScope* top = nullptr;
    for (Canvas* c : canvases)
        for (FocusScope* s : c->gameObject()->GetComponentsInChildren<FocusScope>())
            if (s->isActiveAndEnabled()) top = s;
    return top;
}

std::vector<Button*> UiSystem::FocusButtons(const FocusScope* scope) const {
    std::vector<Button*> buttons;
    if (!scope) return buttons;
    // A button without a RectTransform is left out because Navigate reads each one's rect
    // unchecked.
    for (Button* b : scope->gameObject()->GetComponentsInChildren<Button>())
        if (Reachable(*b) && b->GetComponent<RectTransform>()) buttons.push_back(b);
    return buttons;
}

void UiSystem::SetFocus(Button* button) {
    std::vector<Button*> buttons = FocusButtons(ActiveScope());
    // Null and buttons outside the active scope leave the focus as it was.
    if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) focused_ = button;
}

void UiSystem::Navigate(const InputSystem& input) {
    FocusScope* scope = ActiveScope();
    std::vector<Button*> buttons = FocusButtons(scope);
    // Covers a null scope too, so below this point scope is set, and buttons.front() and the
    // modulo have something to work on.
    if (buttons.empty()) {
        focused_ = nullptr;
        return;
    }
    auto focusIndex = [&] {
        auto it = std::find(buttons.begin(), buttons.end(), focused_.Get());
        return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
    };
    // Repairs a lost focus before any key is read, so the index is valid from here on.
    if (focusIndex() < 0) {
        Button* first = scope->firstSelected.Get();
        focused_ =
            std::find(buttons.begin(), buttons.end(), first) != buttons.end() ? first : buttons.front();
    }
    // With three buttons and the last one focused, (2 + 1) % 3 gives 0.
    if (input.GetKeyDown(KeyCode::Tab))
        focused_ = buttons[static_cast<size_t>(focusIndex() + 1) % buttons.size()];
    const std::pair<KeyCode, Vec2> arrows[] = {
        {KeyCode::Right, {1, 0}}, {KeyCode::Left, {-1, 0}}, {KeyCode::Up, {0, 1}}, {KeyCode::Down, {0, -1}}};
    // Two arrows pressed in one frame both apply, the second from where the first landed.
    for (const auto& [key, dir] : arrows) {
        if (!input.GetKeyDown(key)) continue;
        std::vector<Rect> rects;
        for (Button* b : buttons)
            rects.push_back(b->GetComponent<RectTransform>()->rect());
        if (int next = NextFocusInDirection(rects, focusIndex(), dir); next >= 0)
            focused_ = buttons[static_cast<size_t>(next)];
    }
    // Acts on the focus as moved above. Confirming wins when both kinds of key go down in one
    // frame, and clicking comes last because it may change the buttons listed here.
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Submit)) {
        if (Button* b = focused_.Get()) b->Click();
    } else if (input.GetKeyDown(KeyCode::Escape) || input.GetKeyDown(KeyCode::Cancel)) {
        // The back button need not belong to the scope's own list, so it is tested separately.
        if (Button* back = scope->backButton.Get(); back && Reachable(*back)) back->Click();
    }
}

UiSystem* UiSystem::Of(const World* world) {
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

std::vector<UiSystem::Item> UiSystem::Collect() const {
    const std::vector<Canvas*> canvases = CanvasesBackToFront(world_);
    // The items hold raw pointers to objects, widgets and focusFrame_, so they must not outlive
    // them or this system.
    std::vector<Item> items;
    Button* focus = focused_.Get();
    // The focused button may have become unreachable since Navigate last ran; then no highlight is
    // drawn.
    Walker w{&items, focus && Reachable(*focus) ? focus->gameObject() : nullptr, &focusFrame_};
    for (Canvas* c : canvases) {
        // A canvas nested in another canvas's tree is drawn by that tree's walk.
        bool nested = false;
        for (Transform* p = c->transform()->parent(); p; p = p->parent())
            if (p->gameObject()->GetComponent<Canvas>()) nested = true;
        if (!nested) w.Walk(c->gameObject(), Canvas::CanvasRect(), 1, 1);
    }
    return items;
}

Button* UiSystem::ButtonAt(Vec2 at) const {
    // Front to back: the reverse of drawing order, buttons found through their rects.
    const std::vector<Canvas*> canvases = CanvasesBackToFront(world_);
    Button* front = nullptr;
    for (Canvas* c : canvases) {
        for (Button* b : c->gameObject()->GetComponentsInChildren<Button>()) {
            if (!Reachable(*b)) continue;
            auto* rt = b->GetComponent<RectTransform>();
            if (rt && rt->rect().Contains(at)) front = b;  // later in the walk is drawn on top
        }
    }
    return front;
}

bool UiSystem::PointerDown(int pointer, Vec2 at) {
    // The press is recorded even when it hits nothing; the result tells the caller whether a
    // widget took it. Points are in canvas units, as rect() is.
    Press p{pointer, ButtonAt(at), nullptr, at};
    if (Button* b = p.button.Get()) b->pressed = true;
    if (!p.button) {
        for (ScrollRect* s : world_.FindObjectsOfType<ScrollRect>())
            if (auto* rt = s->GetComponent<RectTransform>(); rt && rt->rect().Contains(at)) p.scroll = s;
    }
    bool taken = p.button || p.scroll;
    presses_.push_back(p);
    return taken;
}

void UiSystem::PointerMove(int pointer, Vec2 at) {
    for (Press& p : presses_) {
        if (p.pointer != pointer) continue;
        if (ScrollRect* s = p.scroll.Get()) s->Scroll(at - p.last);
        if (Button* b = p.button.Get()) {
            auto* rt = b->GetComponent<RectTransform>();
            b->pressed = rt && rt->rect().Contains(at);
        }
        p.last = at;
    }
    // A pointer over a button of the focus scope focuses it.
    if (Button* over = ButtonAt(at)) SetFocus(over);
}

void UiSystem::PointerUp(int pointer, Vec2 at) {
    for (size_t i = 0; i < presses_.size(); ++i) {
        if (presses_[i].pointer != pointer) continue;
        Ref<Button> b = presses_[i].button;
        presses_.erase(presses_.begin() + static_cast<long>(i));
        if (Button* button = b.Get()) {
            button->pressed = false;
            // It counts as a click only if the button pressed is still the front one under the
            // release point.
            if (ButtonAt(at) == button) {
                // Queued for Poll instead of clicked here, so the click runs in PollInput with the
                // rest of the frame's input.
                if (input_)
                    pointerClicks_.push_back(button->name());
                else
                    button->Click();
            }
        }
        return;
    }
}

}  // namespace ob
