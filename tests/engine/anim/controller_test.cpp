// Controller assets: what a controller holds once loaded, and strict loading.

#include "engine/anim/controller.h"

#include "anim_fixture.h"

namespace ob::test {
namespace {

using Controller = AnimTest;

// [Controller] Parameters keep their types and defaults; states sharing a
// motion slot share it; layers keep their weight, mask and default state;
// transitions lead to states written further down.
TEST_F(Controller, LoadsParametersLayersAndSlots) {
    // Guard is the layer's default and the target of Locomotion's transition, yet it is written
    // after Locomotion, so both references have to be resolved against the layer's whole state
    // list. The path under "clips" is matched by the entry passed in the second argument.
    auto c = MakeController(R"({"name": "Fighter",
      "parameters": [{"name": "Speed", "type": "float", "default": 0.5}, {"name": "Combo", "type": "int", "default": 2},
                     {"name": "Grab", "type": "bool", "default": true}, {"name": "Attack", "type": "trigger"}],
      "clips": {"Guard": "anim/clips/guard"},
      "layers": [
        {"name": "Body", "default": "Guard", "states": [
          {"name": "Locomotion", "transitions": [{"to": "Guard", "conditions": [{"param": "Combo", "op": "Equals", "value": 3}]}],
           "blend": {"parameter": "Speed", "motions": [{"motion": "Idle", "threshold": 0}, {"motion": "Walk", "threshold": 1, "speed": 1.5}]}},
          {"name": "Guard", "motion": "Guard"},
          {"name": "Stand", "motion": "Idle"}]},
        {"name": "Carry", "weight": 0, "mask": ["LeftHand", "RightHand"], "states": [{"name": "Carry", "motion": "LiftLayer"}]}]})",
                            {{"anim/clips/guard", HoldClip("Rest", 1, true)}});
    // A default lands in the field that matches the parameter's type: 0.5 in defaultFloat for
    // Speed, 2 in defaultInt for Combo. The Find calls return an index into the controller's own
    // lists.
    EXPECT_EQ(c->parameters[c->FindParameter("Speed")].defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[c->FindParameter("Combo")].defaultInt, 2);
    EXPECT_EQ(c->parameters[c->FindParameter("Attack")].type, ParamType::Trigger);
    // Slots are numbered by first use while the layers and states are read, not by the "clips"
    // table. Locomotion's blend brings Idle (0) and Walk (1), the Guard state brings Guard (2),
    // Stand reuses slot 0, and the Carry layer adds LiftLayer (3).
    EXPECT_EQ(c->slots, (std::vector<std::string>{"Idle", "Walk", "Guard", "LiftLayer"}));
    // slotClips runs parallel to slots. Guard is named under "clips" and gets its clip; Idle is
    // not, so its entry stays null and the controller still loads. Code that reads a slot's clip
    // must expect null.
    EXPECT_NE(c->slotClips[c->FindSlot("Guard")], nullptr);
    EXPECT_EQ(c->slotClips[c->FindSlot("Idle")], nullptr);
    const LayerDef& body = c->layers[0];
    // States are referred to by index within their layer. Locomotion is 0, so "default": "Guard"
    // becomes 1.
    EXPECT_EQ(body.defaultState, 1);
    EXPECT_EQ(body.states[0].motions[1].speed.constant, 1.5f);
    EXPECT_EQ(body.states[0].transitions[0].to, 1);
    EXPECT_EQ(body.states[0].hash, AnimHash("Locomotion"));
    // Weight 0 is accepted here because this is the second layer; the first layer must keep weight
    // 1, as a case in the next test shows.
    EXPECT_EQ(c->layers[1].weight, 0);
    // The bone names in the JSON list are joined into one bit mask, a bit for each listed bone.
    EXPECT_EQ(c->layers[1].mask, MaskOf(Bone::LeftHand) | MaskOf(Bone::RightHand));
    EXPECT_EQ(c->FindLayer("Carry"), 1);
}

// A hook whose factory checks its arguments the way the game's hooks will.
class NeedsState : public StateHook {};

// [Controller][Loading] A broken controller names the file, the JSON path and
// the reason.
TEST_F(Controller, BrokenControllersAreRejected) {
    // The hook type has to be registered before a controller that names it is loaded; otherwise
    // the load would stop at an unknown hook type, as it does for JumpState.
    hooks.Register("ChangeState", [](const Json& args) -> std::unique_ptr<StateHook> {
        // The factory reports bad arguments by throwing std::invalid_argument. The loader turns
        // that into a ContentError that adds the JSON path and the hook type and keeps this text
        // at the end.
        if (!args.is_object() || !args.contains("state")) throw std::invalid_argument("needs a \"state\"");
        return std::make_unique<NeedsState>();
    });
    // One parameter of each type, so a condition can be paired with a parameter of the wrong type.
    // The text is spliced in front of "layers", hence the trailing comma.
    const std::string params =
        R"("parameters": [{"name": "Speed", "type": "float"}, {"name": "Grab", "type": "bool"},
                                                 {"name": "Attack", "type": "trigger"}, {"name": "Combo", "type": "int"}], )";
    // Wraps a fragment into a controller with a single layer, Body, so the expected paths start at
    // /layers/0. The first argument goes inside the states array; the second goes after its
    // closing bracket and must begin with a comma, which is how anyState, default, mask and weight
    // are added to the layer.
    auto withStates = [&](const std::string& states, const std::string& more = "") {
        return R"({"name": "C", )" + params + R"("layers": [{"name": "Body", "states": [)" + states + "]" +
               more + "}]}";
    };
    // A valid state to put first, so that a broken state after it is reported at /states/1. Used
    // twice in a row it gives the duplicate name case.
    const std::string idle = R"({"name": "Idle", "motion": "Idle"})";
    struct Case {
        // The JSON is a std::string because most cases are joined at run time; the expected error
        // is a plain literal.
        std::string json;
        const char* error;
    };
    // Some inputs have two faults, which fixes the order of the checks. The clip for Run does not
    // exist either, but the unused motion is reported first. "motoin" also leaves the state
    // without a motion, yet the unknown key wins. The "double" parameter is reported before the
    // empty layer list. When adding a case, keep the rest of its JSON valid unless that order is
    // the point.
    const Case cases[] = {
        {withStates(
             idle +
             R"(, {"name": "A", "motion": "A", "transitions": [{"to": "Idle", "conditions": [{"param": "Sped", "op": "Greater", "value": 1}]}]})"),
         "controller.json: /layers/0/states/1/transitions/0/conditions/0/param: unknown parameter \"Sped\""},
        {withStates(idle +
                    R"(, {"name": "A", "motion": "A", "transitions": [{"to": "Idel", "exitTime": 1}]})"),
         "controller.json: /layers/0/states/1/transitions/0/to: unknown state \"Idel\" in layer \"Body\""},
        {withStates(idle,
                    R"(, "anyState": [{"to": "Nowhere", "conditions": [{"param": "Attack", "op": "If"}]}])"),
         "controller.json: /layers/0/anyState/0/to: unknown state \"Nowhere\""},
        {R"({"name": "C", "clips": {"Idle": "anim/clips/none"}, "layers": [{"name": "Body", "states": [)" +
             idle + "]}]}",
         "controller.json: /clips/Idle: missing clip: anim/clips/none.json: file not found"},
        {R"({"name": "C", "clips": {"Run": "anim/clips/none"}, "layers": [{"name": "Body", "states": [)" +
             idle + "]}]}",
         "controller.json: /clips/Run: no state plays a motion \"Run\""},
        {withStates(R"({"name": "Idle", "motion": "Idle", "hooks": [{"type": "JumpState"}]})"),
         "controller.json: /layers/0/states/0/hooks/0/type: unknown state hook type \"JumpState\""},
        {withStates(
             R"({"name": "Idle", "motion": "Idle", "hooks": [{"type": "ChangeState", "args": {"stat": "AIR"}}]})"),
         "controller.json: /layers/0/states/0/hooks/0/args: bad arguments for ChangeState: needs a "
         "\"state\""},
        {withStates(idle,
                    R"(, "anyState": [{"to": "Idle", "conditions": [{"param": "Attack", "op": "IfNot"}]}])"),
         "controller.json: /layers/0/anyState/0/conditions/0/param: parameter \"Attack\" is a trigger, "
         "expected a bool"},
        {withStates(
             idle,
             R"(, "anyState": [{"to": "Idle", "conditions": [{"param": "Grab", "op": "Greater", "value": 0}]}])"),
         "controller.json: /layers/0/anyState/0/conditions/0/param: parameter \"Grab\" is a bool, expected a "
         "float or int"},
        {withStates(
             idle,
             R"(, "anyState": [{"to": "Idle", "conditions": [{"param": "Speed", "op": "Equals", "value": 1}]}])"),
         "controller.json: /layers/0/anyState/0/conditions/0/param: parameter \"Speed\" is a float, expected "
         "a int"},
        {withStates(idle,
                    R"(, "anyState": [{"to": "Idle", "conditions": [{"param": "Speed", "op": "Less"}]}])"),
         "controller.json: /layers/0/anyState/0/conditions/0: condition Less needs a \"value\""},
        {withStates(
             idle,
             R"(, "anyState": [{"to": "Idle", "exitTime": 1, "conditions": [{"param": "Grab", "op": "If"}]}])"),
         "controller.json: /layers/0/anyState/0/exitTime: unknown key"},
        {withStates(idle, R"(, "anyState": [{"to": "Idle"}])"),
         "controller.json: /layers/0/anyState/0: an any-state transition needs conditions"},
        {withStates(idle +
                    R"(, {"name": "A", "motion": "A", "transitions": [{"to": "Idle", "duration": 0.1}]})"),
         "controller.json: /layers/0/states/1/transitions/0: a transition needs conditions or an exit time"},
        {withStates(
             R"({"name": "L", "blend": {"parameter": "Speed", "motions": [{"motion": "A", "threshold": 1}, {"motion": "B", "threshold": 1}]}})"),
         "controller.json: /layers/0/states/0/blend/motions/1/threshold: blend thresholds must be strictly "
         "increasing"},
        {withStates(
             R"({"name": "L", "blend": {"parameter": "Grab", "motions": [{"motion": "A", "threshold": 0}]}})"),
         "controller.json: /layers/0/states/0/blend/parameter: parameter \"Grab\" is a bool, expected a "
         "float"},
        {withStates(R"({"name": "L", "motion": "A", "blend": {"parameter": "Speed", "motions": []}})"),
         "controller.json: /layers/0/states/0: a state has either a \"motion\" or a \"blend\""},
        {withStates(R"({"name": "L", "motion": "A", "speed": "Grab"})"),
         "controller.json: /layers/0/states/0/speed: parameter \"Grab\" is a bool, expected a float"},
        {withStates(idle + ", " + idle),
         "controller.json: /layers/0/states/1/name: state \"Idle\" is declared twice"},
        {withStates(R"({"name": "Idle", "motoin": "Idle"})"),
         "controller.json: /layers/0/states/0/motoin: unknown key"},
        {withStates(idle, R"(, "default": "Walk")"),
         "controller.json: /layers/0/default: unknown state \"Walk\""},
        {withStates(idle, R"(, "mask": ["LeftHand", "Tail"])"),
         "controller.json: /layers/0/mask/1: unknown bone \"Tail\""},
        {withStates(idle, R"(, "weight": 0.5)"),
         "controller.json: /layers/0/weight: the first layer always has weight 1"},
        {R"({"name": "C", "parameters": [{"name": "A", "type": "bool"}, {"name": "A", "type": "float"}], "layers": [{"name": "Body", "states": [)" +
             idle + "]}]}",
         "controller.json: /parameters/1/name: parameter \"A\" is declared twice"},
        {R"({"name": "C", "parameters": [{"name": "A", "type": "double"}], "layers": []})",
         "controller.json: /parameters/0/type: unknown parameter type \"double\""},
        {R"({"name": "C", "layers": []})", "controller.json: /layers: a controller needs at least one layer"},
    };
    // The cases share the fixture and its registered hook, but every pass loads a controller from
    // its own JSON.
    for (const Case& c : cases) {
        // A failure inside this pass prints the JSON that caused it, since the table has no case
        // names.
        SCOPED_TRACE(c.json);
        // Just ContentError is caught. An exception of another type would leave the loop and fail
        // the whole test, so a library error that escapes the loader unwrapped does not pass for a
        // proper rejection.
        try {
            MakeController(c.json);
            // Reached when the load did not throw. It records a failure without returning, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // rfind with position 0 can match at the very start or not at all, so this is a prefix
            // test. The message may go on after the expected text, but the file name, path and
            // reason must lead it.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace ob::test
