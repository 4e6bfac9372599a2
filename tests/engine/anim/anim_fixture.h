#pragma once
// A small animation bench for tests: a pose library, clips and controllers
// written inline as JSON, a "Record" state hook, and a recording listener that
// checks the callback contract as it records (every hook call is followed by the
// listener's notification for that hook; a state exits and updates only after
// it entered). Frames step with a fixed 1/60 s.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/pose.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"

namespace ob::test {

constexpr float kFrame = 1.0f / 60.0f;

class AnimRecorder : public AnimatorListener {
  public:
    struct Entry {
        int frame;
        std::string text;
    };
    std::vector<Entry> entries;
    int frame = 0;

    void Add(std::string text) { entries.push_back({frame, std::move(text)}); }

    void OnAnimationEvent(std::string_view function, const EventArg& arg) override {
        std::string text = "event ";
        text.append(function);
        if (arg.kind == EventArg::Kind::String) text.append(" '").append(arg.text).append("'");
        if (arg.kind == EventArg::Kind::Float)
            text.append(" ").append(std::to_string(arg.number).substr(0, 4));
        Add(std::move(text));
    }
    void OnStateEnter(int layer, const AnimatorStateInfo& state, StateHook& hook) override {
        Expect(hook, "enter", layer, state);
        active_[layer].insert(std::string(state.name));
    }
    void OnStateUpdate(int layer, const AnimatorStateInfo& state, StateHook& hook) override {
        Expect(hook, "update", layer, state);
        EXPECT_TRUE(active_[layer].count(std::string(state.name))) << "update before enter: " << state.name;
    }
    void OnStateExit(int layer, const AnimatorStateInfo& state, StateHook& hook) override {
        Expect(hook, "exit", layer, state);
        auto it = active_[layer].find(std::string(state.name));
        ASSERT_NE(it, active_[layer].end()) << "exit before enter: " << state.name;
        active_[layer].erase(it);
    }

    // Every recorded text, or those starting with `prefix`.
    std::vector<std::string> Texts(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (e.text.rfind(prefix, 0) == 0) out.push_back(e.text);
        return out;
    }
    std::vector<int> FramesOf(const std::string& text) const {
        std::vector<int> out;
        for (const Entry& e : entries)
            if (e.text == text) out.push_back(e.frame);
        return out;
    }
    void Clear() { entries.clear(); }

  private:
    // A recording hook ran just before the listener hears of it.
    void Expect(const StateHook& hook, const char* what, int layer, const AnimatorStateInfo& state) {
        if (&hook != lastHook_) {
            EXPECT_TRUE(lastHookCall_.empty()) << "the listener missed " << lastHookCall_;
            return;  // not a recording hook
        }
        EXPECT_EQ(lastHookCall_, HookLine(what, layer, state.name)) << "the listener follows its hook";
        lastHookCall_.clear();
        lastHook_ = nullptr;
    }

  public:
    static std::string HookLine(const char* what, int layer, std::string_view state) {
        std::string line = what;
        line.append(" ");
        if (layer) line.append("L").append(std::to_string(layer)).append(":");
        line.append(state);
        return line;
    }

    void HookCalled(const StateHook* hook, std::string line) {
        EXPECT_TRUE(lastHookCall_.empty()) << "the listener missed " << lastHookCall_;
        lastHook_ = hook;
        lastHookCall_ = std::move(line);
    }

  private:
    std::map<int, std::multiset<std::string>> active_;
    std::string lastHookCall_;
    const StateHook* lastHook_ = nullptr;
};

// Records its own calls through the listener when that is an AnimRecorder (as
// the game's hooks find their fighter through the animator's owner). Args: {"updates": true} records
// OnStateUpdate too.
class RecordHook : public StateHook {
  public:
    explicit RecordHook(bool updates) : updates_(updates) {}
    void OnStateEnter(const HookContext& c) override { Write(c, "enter"); }
    void OnStateUpdate(const HookContext& c) override { Write(c, "update", updates_); }
    void OnStateExit(const HookContext& c) override { Write(c, "exit"); }

  private:
    void Write(const HookContext& c, const char* what, bool record = true) {
        auto* rec = dynamic_cast<AnimRecorder*>(&c.listener);
        if (!rec) return;  // advanced with another listener
        std::string line = AnimRecorder::HookLine(what, c.layer, c.state.name);
        rec->HookCalled(this, line);
        if (record) rec->Add(std::move(line));
    }
    bool updates_;
};

// Captures the log (and keeps it off stderr) for as long as it lives.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    LogCapture() {
        Log::SetQuiet(true);
        Log::SetSink([this](LogLevel l, std::string_view m) { lines.push_back({l, std::string(m)}); });
    }
    ~LogCapture() {
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
    }
    std::vector<std::string> Texts(LogLevel level) const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.level == level) out.push_back(l.text);
        return out;
    }
};

class AnimTest : public ::testing::Test {
  protected:
    AnimTest() {
        poses = PoseLibrary::FromJson(Json::parse(R"({"poses": {
            "Rest": {},
            "Bow10": {"bones": {"Spine": [10, 0, 0]}},
            "Bow40": {"bones": {"Spine": [40, 0, 0]}},
            "Bow70": {"bones": {"Spine": [70, 0, 0]}},
            "RightJab": {"bones": {"RightUpperArm": [-90, 0, 0], "Chest": [0, 20, 0]}},
            "LeftJab": {"mirrorOf": "RightJab"},
            "Crouch": {"hips": [0, -0.3, 0], "bones": {"LeftLowerLeg": [60, 0, 0]}},
            "ArmsUp": {"bones": {"LeftUpperArm": [0, 0, 170], "RightUpperArm": [0, 0, -170]}}
        }})"),
                                      "test_poses.json");
        hooks.Register("Record", [](const Json& args) {
            bool updates = args.is_object() && args.value("updates", false);
            return std::make_unique<RecordHook>(updates);
        });
    }

    std::shared_ptr<const AnimClip> MakeClip(const std::string& json) {
        return std::make_shared<const AnimClip>(
            AnimClip::FromJson(Json::parse(json), "clip.json",
                               [this](const std::string&) -> const PoseLibrary& { return poses; }));
    }
    // A clip holding one pose, e.g. HoldClip("Bow40", 1.0, true).
    std::shared_ptr<const AnimClip> HoldClip(const std::string& pose, float length, bool loop,
                                             const std::string& extra = "") {
        return MakeClip(R"({"name": ")" + pose + R"(", "poses": "p", "length": )" + std::to_string(length) +
                        R"(, "loop": )" + (loop ? "true" : "false") + R"(, "keys": [{"t": 0, "pose": ")" +
                        pose + "\"}]" + (extra.empty() ? "" : ", " + extra) + "}");
    }

    std::shared_ptr<const AnimController> MakeController(
        const std::string& json, std::map<std::string, std::shared_ptr<const AnimClip>> clips = {}) {
        return std::make_shared<const AnimController>(
            AnimController::FromJson(Json::parse(json), "controller.json", hooks,
                                     [clips](const std::string& path) -> std::shared_ptr<const AnimClip> {
                                         auto it = clips.find(path);
                                         if (it == clips.end())
                                             throw ContentError(path + ".json: file not found");
                                         return it->second;
                                     }));
    }

    // Runs frames of kFrame and records them.
    void Run(AnimatorInstance& a, int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            a.Advance(dt, rec);
            ++rec.frame;
        }
    }

    // The spine's bow in degrees, which tells the Bow poses apart.
    static float SpineBow(const AnimatorInstance& a) {
        Pose p;
        a.Sample(p);
        return p[Bone::Spine].ToEuler().x;
    }

    PoseLibrary poses;
    HookRegistry hooks;
    AnimRecorder rec;
};

}  // namespace ob::test
