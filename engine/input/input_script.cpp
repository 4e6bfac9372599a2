/*
 * Turns a text file with one JSON object per line into timed input steps and plays them back as an
 * input source. LoadInputScript opens the file and ParseInputScript validates each line, throwing
 * InputScriptError at the first bad one, then sorts the steps by frame. InputScript::Poll walks
 * that sorted list with next_ and counts its own calls in frame_, so it has to be polled exactly
 * once per frame to stay in time.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

namespace ob {

namespace {

std::string Where(const std::string& file, int line, const std::string& reason) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

}  // namespace

InputScriptError::InputScriptError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(Where(file, line, reason)), line_(line) {}

std::vector<InputStep> ParseInputScript(std::istream& in, const std::string& fileName) {
    std::vector<InputStep> steps;
    std::string text;
    int line = 0;
    // Captures line by reference, so each error carries the number of the line being read at that
    // moment.
    auto fail = [&](const std::string& reason) { throw InputScriptError(fileName, line, reason); };
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so the numbers match what an editor shows.
        ++line;
        // The file is opened in binary mode, so a line ending in CR LF still has its CR here.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        // Exceptions are turned off for this parse: bad JSON comes back as a discarded value and
        // is reported with the file and line like any other mistake.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) fail("not a JSON object");
        InputStep step;
        step.line = line;
        auto frame = j.find("frame");
        // The type is tested before the value is read, and a number written as 2.0 is refused
        // because it is not an integer.
        if (frame == j.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0)
            fail("\"frame\" must be a frame number, 0 or more");
        step.frame = frame->get<int64_t>();
        int actions = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& member = it.key();
            if (member == "frame") continue;
            static const std::pair<const char*, InputStep::Kind> kinds[] = {
                {"click", InputStep::Kind::Click},
                {"key", InputStep::Kind::Key},
                {"hold", InputStep::Kind::Hold},
                {"release", InputStep::Kind::Release}};
            auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                     [&](const auto& k) { return member == k.first; });
            if (kind == std::end(kinds))
                fail("unknown member \"" + member +
                     "\" (a step has \"frame\" and one of \"click\", \"key\", "
                     "\"hold\", \"release\")");
            if (!it->is_string() || it->get<std::string>().empty())
                fail("\"" + member + "\" must be a non-empty string");
            step.kind = kind->second;
            // Counted here and checked after the loop: {"frame":5} gives 0 and a step with both
            // "click" and "key" gives 2, and both are refused.
            ++actions;
            const std::string value = it->get<std::string>();
            if (step.kind == InputStep::Kind::Click) {
                step.widget = value;
            } else if (std::optional<KeyCode> key = KeyFromName(value)) {
                step.key = *key;
            } else {
                fail("unknown key \"" + value + "\" (orangebrawl --help lists the key names)");
            }
        }
        if (actions != 1) fail("a step needs exactly one of \"click\", \"key\", \"hold\", \"release\"");
        steps.push_back(std::move(step));
    }
    // getline ends the loop on a read error as well as at the end of the file; without this test a
    // failed read would pass for a shorter script.
    if (in.bad()) throw InputScriptError(fileName, 0, "cannot be read");
    // Poll stops at the first step that lies in the future, so it needs this order. The sort is
    // stable because steps of one frame act in file order: "hold" then "release" of a key leaves
    // it up, the reverse leaves it down.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const InputStep& a, const InputStep& b) { return a.frame < b.frame; });
    return steps;
}

std::vector<InputStep> LoadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path, 0, std::string("cannot open: ") + std::strerror(errno));
    return ParseInputScript(in, path);
}

InputFrame InputScript::Poll() {
    InputFrame f;
    // Local, so a "key" step lasts for one poll, while held_ keeps its keys from poll to poll
    // until a "release".
    KeySet pressed;
    // Takes every step that is due. A hold at frame 10 and a release at frame 12 give a key held
    // in frames 10 and 11, since the release applies before frame 12 is reported.
    for (; next_ < steps_.size() && steps_[next_].frame <= frame_; ++next_) {
        const InputStep& s = steps_[next_];
        switch (s.kind) {
            case InputStep::Kind::Click:
                f.clicks.push_back(s.widget);
                break;
            case InputStep::Kind::Key:
                pressed.Set(s.key);
                break;
            case InputStep::Kind::Hold:
                held_.Set(s.key, true);
                break;
            case InputStep::Kind::Release:
                held_.Set(s.key, false);
                break;
        }
    }
    f.keys = held_;
    // Joined after all the steps have run, so a "key" step still shows its key as held when a
    // "release" of the same key falls in the same frame.
    f.keys |= pressed;
    // The arrows make the axes, as the keyboard's do.
    f.leftRight = (f.keys.Has(KeyCode::Right) ? 1.0f : 0.0f) - (f.keys.Has(KeyCode::Left) ? 1.0f : 0.0f);
    // Opposite arrows held together cancel out: 1 - 1 gives 0.
    f.upDown = (f.keys.Has(KeyCode::Up) ? 1.0f : 0.0f) - (f.keys.Has(KeyCode::Down) ? 1.0f : 0.0f);
    ++frame_;
    return f;
}

}  // namespace ob
