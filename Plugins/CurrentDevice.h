#pragma once

// The device flags by which the launch-image plug-in chooses and places its
// image: seven one-byte flags, made afresh from the screen and the device at
// each `PWKSplashScreen::getCurrentDevice` (see LaunchImageChoice::classifyDevice)
// and passed by value. `phone` and `pad` are never both set; the four screen
// flags are set only on a phone, at most one of them. Main thread only, like the
// plug-in.
struct CurrentDevice {
    bool phone = false;
    bool pad = false;
    bool screen480 = false;
    bool screen568 = false;
    bool screen667 = false;
    bool screen736 = false;
    bool retina = false;

    friend bool operator==(CurrentDevice const&, CurrentDevice const&) = default;
};

static_assert(sizeof(CurrentDevice) == 7, "seven one-byte flags and nothing else");
