// Loading animation assets from files: the chain controller -> clips -> pose
// library, sharing, and errors that name every file on the way.

#include "engine/anim/anim_assets.h"

#include "anim_fixture.h"
#include "engine/core/content_root.h"

namespace ob::test {
namespace {

// The test content folder, with the fixture's recording hook registered where
// controllers loaded by path find their hooks.
class AnimAssetFiles : public AnimTest {
  protected:
    void SetUp() override {
        Content::SetRoot(OB_TEST_DATA_DIR);
        Assets::Clear();
        AnimationAssets::Hooks().Register("Record", *hooks.Find("Record"));
    }
    void TearDown() override {
        Content::SetRoot(OB_CONTENT_DIR);
        Assets::Clear();
    }
};

// [Anim][Assets] A controller loads the clips it binds and they load their pose
// library; each asset is loaded once and shared; an animator plays the bound
// clip without any override.
TEST_F(AnimAssetFiles, ControllerLoadsItsClipsAndTheirPoses) {
    auto controller = Assets::Load<AnimController>("anim/controllers/walker");
    EXPECT_EQ(controller->name, "Walker");
    auto step = Assets::Load<AnimClip>("anim/clips/step");
    EXPECT_EQ(controller->slotClips[controller->FindSlot("Walk")], step) << "the same shared clip";
    EXPECT_EQ(Assets::Load<AnimController>("anim/controllers/walker"), controller);
    EXPECT_EQ(Assets::Load<PoseLibrary>("anim/poses/basic")->Size(), 3u);

    AnimatorInstance a(controller);
    a.SetBool("Go", true);
    Run(a, 30);
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"enter Walk", "event PlaySFX 'Step'"}));
    EXPECT_NEAR(a.TakeRootMotion().z, 1.4f * 30 / 60, 1e-4f);
    Pose p;
    a.Sample(p);
    EXPECT_NEAR(p.hipsOffset.y, -0.02f, 1e-6f);
}

// [Anim][Assets] Errors name the file that failed and, through the files that
// led to it, the JSON path of each reference; paths may not leave the folder.
TEST_F(AnimAssetFiles, ErrorsNameEveryFileOnTheWay) {
    struct Case {
        const char* what;
        std::function<void()> load;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"missing file",
         [] { Assets::Load<AnimClip>("anim/clips/absent"); },
         {"anim/clips/absent.json: file not found"}},
        {"leaving the folder",
         [] { Assets::Load<AnimClip>("../anim/clips/step"); },
         {"stay inside the content folder"}},
        {"clip with an unknown pose",
         [] { Assets::Load<AnimClip>("anim/clips/bad_pose"); },
         {"anim/clips/bad_pose.json: /keys/1/pose: unknown pose \"Sit\""}},
        {"clip without its library",
         [] { Assets::Load<AnimClip>("anim/clips/no_library"); },
         {"anim/clips/no_library.json: /poses: cannot load the pose library: ",
          "anim/poses/nowhere.json: file not found"}},
        {"controller bound to a broken clip",
         [] { Assets::Load<AnimController>("anim/controllers/bad_clip"); },
         {"anim/controllers/bad_clip.json: /clips/Idle: missing clip: ",
          "anim/clips/bad_pose.json: /keys/1/pose"}},
        {"controller bound to a missing clip",
         [] { Assets::Load<AnimController>("anim/controllers/missing_clip"); },
         {"anim/controllers/missing_clip.json: /clips/Idle: missing clip: ",
          "anim/clips/idle_missing.json: file not found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.load();
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            for (const std::string& part : c.parts)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ob::test
