#pragma once
// The settings screen's toggles. Each stores 0 or 1 through the progress store
// and shows the saved value every time it becomes active, so reopening the
// screen shows what was saved. Music and sound players read their setting at
// every play: a change takes effect from the next sound or track.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Image;
class Text;

// The value a toggle's click turns `ind` into.
constexpr int Toggled(int ind) {
    return ind == 0 ? 1 : 0;
}

// An on/off icon: `_sprites[0]` for off, `_sprites[1]` for on.
class IconToggle : public Component {
  public:
    Ref<Image> _image;
    std::vector<std::string> _sprites;
    int _ind = 0;

    // Every time it becomes active: the saved value and its icon.
    void OnEnable() override;
    // The click: the value flips, is saved, its icon shown, the listener told.
    void OnClickEvent();

  protected:
    virtual std::string_view Key() const = 0;
    virtual void TellListener() = 0;

  private:
    void ShowIcon();
};

// Music on or off, under "Mu"; tells the scene's music player.
class MusicOnOff : public IconToggle {
  public:
    static void Describe(ComponentDesc<MusicOnOff>& d);  // settings_toggles_fields.cpp

  protected:
    std::string_view Key() const override;
    void TellListener() override;
};

// Sound effects on or off, under "So"; tells the scene's sound-effect player.
class SoundOnOff : public IconToggle {
  public:
    static void Describe(ComponentDesc<SoundOnOff>& d);  // settings_toggles_fields.cpp

  protected:
    std::string_view Key() const override;
    void TellListener() override;
};

// The on-screen joystick's mode, 0 or 1, under "Dj", with a caption per mode.
class DynmJoyOnOff : public Component {
  public:
    static void Describe(ComponentDesc<DynmJoyOnOff>& d);  // settings_toggles_fields.cpp
    std::vector<std::string> texts;                        // caption of mode 0 and mode 1
    Ref<Text> _text;                                       // found among the children at set-up
    int _ind = 0;

    // Set-up: the caption found, the saved mode read and shown.
    void Awake() override;
    // The click: the mode flips, is saved and shown; "CharSelect" plays.
    void OnClickEvent();

  private:
    void ShowCaption();
};

}  // namespace ob
