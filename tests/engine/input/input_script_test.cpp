// Scripted keys and clicks: what a script file may say, and what each frame gets.
#include "engine/input/input_script.h"

#include <sstream>

#include <gtest/gtest.h>

namespace ob {
namespace {

std::vector<InputStep> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseInputScript(in, "s.jsonl");
}

// [Input][Script] A key is pressed for its one frame, a hold lasts until its
// release, a click belongs to its frame; steps may come out of frame order.
// Frames count as the trace counts them, from 1.
TEST(InputScriptPlay, KeysHoldsAndClicksLandOnTheirFrames) {
    InputScript script(
        Parse("{\"frame\": 4, \"release\": \"Right\"}\n"
              "\n"
              "{\"frame\": 2, \"hold\": \"Right\"}\r\n"
              "{\"frame\": 3, \"key\": \"Escape\"}\n"
              "{\"frame\": 3, \"click\": \"Resume Btn\"}\n"
              "{\"frame\": 3, \"click\": \"Other\"}\n"));
    std::vector<InputFrame> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(script.Poll());
    EXPECT_TRUE(frames[0].keys.Empty());
    EXPECT_TRUE(frames[1].keys.Has(KeyCode::Right));
    EXPECT_EQ(frames[1].leftRight, 1.0f);
    EXPECT_TRUE(frames[2].keys.Has(KeyCode::Right));
    EXPECT_TRUE(frames[2].keys.Has(KeyCode::Escape));
    EXPECT_EQ(frames[2].clicks, (std::vector<std::string>{"Resume Btn", "Other"}));
    EXPECT_TRUE(frames[3].keys.Empty());
    EXPECT_TRUE(frames[3].clicks.empty());
    EXPECT_TRUE(frames[4].keys.Empty());
    EXPECT_TRUE(script.finished());
}

// [Input][Script] A bad line is refused with the file and its line number.
TEST(InputScriptParse, BadLinesNameTheirLine) {
    const char* bad[] = {
        "not json",
        "[1, 2]",
        "{\"click\": \"A\"}",
        "{\"frame\": -1, \"key\": \"Z\"}",
        "{\"frame\": 1.5, \"key\": \"Z\"}",
        "{\"frame\": 1}",
        "{\"frame\": 1, \"key\": \"Z\", \"hold\": \"X\"}",
        "{\"frame\": 1, \"key\": \"Enter\"}",
        "{\"frame\": 1, \"press\": \"Z\"}",
        "{\"frame\": 1, \"click\": 3}",
        "{\"frame\": 1, \"click\": \"\"}",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            Parse(std::string("{\"frame\": 0, \"key\": \"Z\"}\n") + line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.line(), 2);
            EXPECT_EQ(std::string(e.what()).rfind("s.jsonl:2: ", 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(LoadInputScript("/nonexistent/steps.jsonl"), InputScriptError);
}

}  // namespace
}  // namespace ob
