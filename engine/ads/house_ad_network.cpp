/*
 * Plays the part of an ad network with timers and UI objects in place of a remote service. A load
 * waits in a list until Advance has used up its latency, then becomes ready or fails; Present
 * turns a ready ad into a panel, and Advance counts that panel down. Refresh redraws the panel's
 * texts and button from the state, and Close takes it down, so at most one panel is tracked at a
 * time. Banners stay outside these timers and are rebuilt or restyled whenever their record
 * changes. Panels and banners draw their creatives from one shared rotation.
 */
#include "engine/ads/house_ad_network.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"
#include "engine/core/world.h"
#include "engine/ui/focus.h"
#include "engine/ui/widgets.h"

namespace ob {

namespace {

// The higher order puts a full-screen panel over the banners.
constexpr int kPanelOrder = 1000, kBannerOrder = 900;
const Color kInk{1, 1, 1, 1};

// The one anchor serves as both anchors and pivot, so `position` is the offset between the same
// point of parent and child. With {1, 1} and {-40, -40}, the child's top right corner sits 40
// units inside the parent's.
RectTransform* Place(GameObject* g, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

GameObject* Child(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = w.CreateObject(name, parent->transform());
    Place(g, anchor, position, size);
    return g;
}

Text* Label(World& w, GameObject* parent, const char* name, Vec2 position, Vec2 size, std::string text,
            float fontSize) {
    auto* t = Child(w, parent, name, {0.5f, 0.5f}, position, size)->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = kInk;
    t->wrap = true;
    return t;
}

GameObject* Root(World& w, std::string name, int order) {
    GameObject* root = w.CreateObject(std::move(name));
    root->AddComponent<Canvas>()->sortingOrder = order;
    w.DontDestroyOnLoad(root);
    return root;
}

std::string StringAt(JsonReader& reader, const Json& obj, const char* key) {
    const Json* j = JsonReader::Find(obj, key);
    // Fail has to throw, since `j` is dereferenced below. It runs before the key's scope opens, so
    // a missing key is reported at the object that lacks it.
    if (!j) reader.Fail(std::string("missing \"") + key + "\"");
    JsonReader::Scope at(reader, key);
    return reader.String(*j);
}

// Rounds up, so the count reads 1 until time is really up: 4.2 gives "5", 0.01 gives "1", and
// anything at or below zero gives "0".
std::string WholeSeconds(double left) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, std::vector<HouseCreative> creatives)
    : settings_(settings), creatives_(std::move(creatives)) {
    // NextCreative takes a remainder by the list's size, so the list must never be empty.
    if (creatives_.empty()) creatives_.push_back({"orangebrawl", "Fight the whole street!", "", {}});
}

HouseAdNetwork::~HouseAdNetwork() = default;

std::vector<HouseCreative> HouseAdNetwork::LoadCreatives(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": file not found");
    std::ostringstream text;
    text << in.rdbuf();
    Json doc = ParseJson(text.str(), file.string());
    JsonReader reader(file.string());
    reader.ExpectObject(doc, {"creatives"});
    std::vector<HouseCreative> out;
    const Json* list = JsonReader::Find(doc, "creatives");
    // A document without the list is accepted and yields no creatives; the constructor then
    // supplies its own.
    if (!list) return out;
    JsonReader::Scope at(reader, "creatives");
    if (!list->is_array()) reader.Fail("expected an array");
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& c = (*list)[i];
        JsonReader::Scope item(reader, std::to_string(i));
        reader.ExpectObject(c, {"title", "line", "sprite", "color"});
        HouseCreative h;
        h.title = StringAt(reader, c, "title");
        h.line = StringAt(reader, c, "line");
        if (JsonReader::Find(c, "sprite")) h.sprite = StringAt(reader, c, "sprite");
        if (const Json* color = JsonReader::Find(c, "color")) {
            JsonReader::Scope col(reader, "color");
            if (!color->is_array() || color->size() != 3) reader.Fail("expected three numbers from 0 to 1");
            float v[3];
            for (size_t k = 0; k < 3; ++k) {
                if (!(*color)[k].is_number()) reader.Fail("expected three numbers from 0 to 1");
                v[k] = (*color)[k].get<float>();
                // The negated form also rejects a NaN, for which both comparisons are false.
                if (!(v[k] >= 0 && v[k] <= 1)) reader.Fail("expected three numbers from 0 to 1");
            }
            h.color = Color(v[0], v[1], v[2], 1);
        }
        out.push_back(std::move(h));
    }
    return out;
}

// A load is filled when the running total n * fillRate passes a whole number. At 0.5, load 0 goes
// from 0 to 0.5 and fails, load 1 goes from 0.5 to 1 and is filled; at 0.25, loads 3 and 7 are the
// first filled. The small addend keeps a product that lands just under a whole number from being
// rounded down.
bool HouseAdNetwork::Fills(int n, double fillRate) {
    return std::floor((n + 1) * fillRate + 1e-9) > std::floor(n * fillRate + 1e-9);
}

// The returned reference stays good because the list is not changed after construction.
const HouseCreative& HouseAdNetwork::NextCreative() {
    const HouseCreative& c = creatives_[nextCreative_ % creatives_.size()];
    ++nextCreative_;
    return c;
}

GameObject* HouseAdNetwork::panel() const {
    return showing_ ? showing_->root.Get() : nullptr;
}

void HouseAdNetwork::RequestLoad(AdKind kind, const std::string& unit) {
    // Whether the load will be filled is settled now, not when the latency ends. One counter runs
    // over all kinds and units, so the fill pattern is shared between them.
    loading_.push_back({kind, unit, settings_.latencySeconds, Fills(loadsAsked_++, settings_.fillRate)});
}

bool HouseAdNetwork::Ready(AdKind kind, const std::string& unit) const {
    // Readiness is a set entry, not a count: two filled loads of the same kind and unit still
    // allow only one show.
    return ready_.count({kind, unit}) > 0;
}

void HouseAdNetwork::Present(AdKind kind, const std::string& unit) {
    World* w = World::Current();
    // Failing here leaves the ad in the ready set, so it can be shown later without another load.
    if (!w || showing_) {
        Post({AdEventType::DisplayFailed, kind, unit});
        return;
    }
    // Showing uses the ad up; the unit needs a new Load before its next show.
    ready_.erase({kind, unit});
    const bool rewarded = kind == AdKind::Rewarded;
    const HouseCreative& c = NextCreative();
    Showing s;
    s.kind = kind;
    s.unit = unit;
    s.left = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    GameObject* root = Root(*w, "AdPanel", kPanelOrder);
    auto* scope = root->AddComponent<FocusScope>();
    GameObject* shade = Child(*w, root, "AdShade", {0.5f, 0.5f}, {}, {});
    // Spreading the anchors to opposite corners with a zero size stretches the shade over the
    // whole root.
    shade->GetComponent<RectTransform>()->anchorMin = {0, 0};
    shade->GetComponent<RectTransform>()->anchorMax = {1, 1};
    shade->AddComponent<Image>()->color = Color(0.03f, 0.03f, 0.06f, 0.97f);
    GameObject* card = Child(*w, root, "AdCard", {0.5f, 0.5f}, {0, 20}, {1240, 700});
    card->AddComponent<Image>()->color = c.color;
    if (!c.sprite.empty()) {
        auto* pic = Child(*w, card, "AdPicture", {0.5f, 0.5f}, {-330, 20}, {520, 520})->AddComponent<Image>();
        pic->sprite = c.sprite;
        pic->preserveAspect = true;
    }
    // With a picture, which covers x from -590 to -70 on the card, the text is centred at 270 and
    // covers -40 to 580. Without one it is centred and 1100 wide.
    const float textX = c.sprite.empty() ? 0 : 270;
    const float textW = c.sprite.empty() ? 1100 : 620;
    Label(*w, card, "AdTitle", {textX, 170}, {textW, 160}, c.title, 76);
    Label(*w, card, "AdLine", {textX, -20}, {textW, 200}, c.line, 44);
    auto* tag = Label(*w, card, "AdTag", {-560, 310}, {120, 60}, rewarded ? "VIDEO" : "AD", 34);
    tag->outline = false;
    s.countdown = Label(*w, root, "AdCountdown", {0, -420}, {1200, 80}, "", 46);
    GameObject* button = Child(*w, root, "AdCloseButton", {1, 1}, {-40, -40}, {260, 100});
    button->AddComponent<Image>()->color = Color(0.85f, 0.2f, 0.15f, 1);
    auto* b = button->AddComponent<Button>();
    b->listeners.push_back([this] { Close(); });
    scope->firstSelected = b;
    s.buttonLabel = Label(*w, button, "AdCloseLabel", {}, {250, 90}, "", 42);
    s.root = root;
    s.button = button;
    // Refresh reads `showing_`, so the state moves in first. That call then fills the empty
    // countdown and button texts and hides an interstitial's button from the start.
    showing_ = std::move(s);
    Refresh();
    Post({AdEventType::Displayed, kind, unit});
}

void HouseAdNetwork::Refresh() {
    // Callers must make sure a panel is being shown. Its objects are still checked one by one, as
    // they may have been destroyed along with their world.
    Showing& s = *showing_;
    const bool rewarded = s.kind == AdKind::Rewarded;
    if (Text* t = s.countdown.Get())
        t->SetText(s.finished ? (rewarded ? "Reward earned!" : "")
                              : (rewarded ? "Reward in " : "Ad ends in ") + WholeSeconds(s.left));
    // A rewarded video can be left at any time, so its button is active throughout; an
    // interstitial's appears only at the end.
    if (GameObject* b = s.button.Get()) b->SetActive(rewarded || s.finished);
    if (Text* l = s.buttonLabel.Get()) l->SetText(rewarded && !s.finished ? "Skip" : "Close");
}

void HouseAdNetwork::Close() {
    if (!showing_) return;
    // The state is taken out and cleared before the panel is destroyed, so a second call returns
    // at once and Hidden is posted once per panel. It is posted even when the panel object is
    // already gone.
    Showing s = std::move(*showing_);
    showing_.reset();
    if (GameObject* root = s.root.Get())
        if (World* w = World::Current()) w->Destroy(root);
    Post({AdEventType::Hidden, s.kind, s.unit});
}

void HouseAdNetwork::Advance(double realSeconds) {
    for (size_t i = 0; i < loading_.size();) {
        // `l` refers into the vector, so the ready entry and the event are made before the erase.
        // Erasing moves the next load to index `i`, which is why `i` advances only past loads
        // still waiting.
        Loading& l = loading_[i];
        l.left -= realSeconds;
        if (l.left > 0) {
            ++i;
            continue;
        }
        if (l.fill) ready_.insert({l.kind, l.unit});
        Post({l.fill ? AdEventType::Loaded : AdEventType::LoadFailed, l.kind, l.unit});
        loading_.erase(loading_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // A finished panel stays up until its button is pressed; leaving here also keeps the reward
    // from being posted again.
    if (!showing_ || showing_->finished) return;
    if (!showing_->root.Get()) {  // the panel went with the world: nobody saw it to its end
        Close();
        return;
    }
    showing_->left -= realSeconds;
    if (showing_->left <= 0) {
        // The reward is queued here, before any later Close can queue Hidden, which gives the
        // order the listener relies on. A skipped video never reaches this point.
        showing_->finished = true;
        if (showing_->kind == AdKind::Rewarded)
            Post({AdEventType::RewardReceived, showing_->kind, showing_->unit});
    }
    Refresh();
}

void HouseAdNetwork::BannerChanged(const std::string& unit, const Banner& banner) {
    World* w = World::Current();
    if (!w) return;
    GameObject* strip = nullptr;
    // There is no early exit, so the last match wins. When a strip was destroyed, its old entry
    // gives null and the replacement, appended later, is the one found.
    for (auto& [u, ref] : bannerObjects_)
        if (u == unit) strip = ref.Get();
    // The creative is picked only when a strip is made, so restyling, hiding and showing keep the
    // same ad.
    if (!strip) {
        const HouseCreative& c = NextCreative();
        GameObject* root = Root(*w, "Banner " + unit, kBannerOrder);
        strip = Child(*w, root, "BannerStrip", {0.5f, 1}, {}, {640, 100});
        strip->AddComponent<Image>()->color = c.color;
        auto* t = Label(*w, strip, "BannerText", {0, 0}, {620, 90}, c.title + ": " + c.line, 28);
        t->wrap = true;
        bannerObjects_.emplace_back(unit, strip);
    }
    auto* r = strip->GetComponent<RectTransform>();
    const Vec2 anchor = banner.position == BannerPosition::TopLeft    ? Vec2{0, 1}
                        : banner.position == BannerPosition::TopRight ? Vec2{1, 1}
                                                                      : Vec2{0.5f, 1};
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->sizeDelta = {banner.width * 2, 100};  // 320 density pixels on a 1080-high reference
    // The switch is on the root, so the whole canvas goes with the strip. CreateBanner arrives
    // here with `shown` still false for a new unit, so its banner is built inactive and waits for
    // ShowBanner.
    if (GameObject* root = strip->transform()->parent()->gameObject()) root->SetActive(banner.shown);
}

}  // namespace ob
