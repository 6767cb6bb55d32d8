#pragma once

#include <optional>
#include <string>

// What the rewarded-video component reports to its delegate, on the main
// thread: a video ended (`skipped` false) or was skipped (`skipped` true). The
// reward item key is present only for a rewarded zone. The component calls this
// without asking whether the delegate answers it.
class RewardedVideoDelegate {
public:
    virtual ~RewardedVideoDelegate() = default;

    virtual void rewardedVideoDidComplete(std::optional<std::string> const& rewardItemKey, bool skipped) = 0;
};
