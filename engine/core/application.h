#pragma once
// The app's own wish to close: a quit button asks, and the run that steps the
// world (the window loop or the headless runner, through its "over" check) ends
// after the frame in which it was asked. Nothing is torn down here; the run ends
// the usual way, so saved progress is flushed on exit as always.

namespace ob {

class Application {
  public:
    Application() = delete;
    // Asks the run to end after the current frame; traced as "quit".
    static void Quit();
    static bool QuitRequested() { return quitRequested_; }
    // A new run starts without the request (sessions, tests).
    static void ResetQuit() { quitRequested_ = false; }

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace ob
