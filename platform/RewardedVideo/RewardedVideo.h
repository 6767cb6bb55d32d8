#pragma once

#include "platform/Foundation/NSObject.h"
#include "platform/RewardedVideo/RewardedVideoDelegate.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class UIViewController;

// The rewarded-video component: one per process, made on first use. The
// application sets its delegate, starts it with a game id and the view
// controller to present from, and then selects a zone, asks whether a video
// can be shown and shows one.
//
// This stand-in plays nothing: `show` only reports
// `ProcessObserver::didShowRewardedVideo`, and the simulator and tests drive
// the rest through the control surface (which zones can be selected, whether a
// video is ready, the end of a video shown). Main thread only.
class RewardedVideo : public NSObject {
public:
    // The process's component, held by a process global. Use this, not the constructor.
    static std::shared_ptr<RewardedVideo> sharedInstance();

    // The delegate is not owned; a completion while it is gone does nothing.
    void setDelegate(std::weak_ptr<RewardedVideoDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<RewardedVideoDelegate> delegate() const { return delegate_.lock(); }

    // Records the game id and the presenter (not owned). True when a game id is given.
    bool startWithGameId(std::string_view gameId, std::shared_ptr<UIViewController> const& presenter);
    // Selects `zone` and answers true when the zone can be selected; otherwise
    // keeps the selection and answers false.
    bool setZone(std::string_view zone);
    // Whether a video can be shown now: false until the component was started
    // with a game id and a zone is selected; then whether a video is ready.
    bool canShow() const { return started_ && !gameId_.empty() && selectedZone_ && videoReady_; }
    // Reports `didShowRewardedVideo`; true. The video plays until the control
    // surface ends it (`completeVideo`).
    bool show();

    // Control surface. Every zone can be selected and a video is ready unless set otherwise.
    void setZoneAvailable(std::string_view zone, bool available);
    // Whether a video is ready, which `canShow` answers once started with a zone selected.
    void setCanShow(bool ready) { videoReady_ = ready; }
    bool videoReady() const { return videoReady_; }
    // Ends a video that `show` started and that has not ended yet (each show
    // ends once): sends the completion to the delegate, if it is alive, and
    // answers true. Without such a video nothing happens and the answer is
    // false: the SDK reports the end only of a video it showed.
    bool completeVideo(std::optional<std::string> itemKey, bool skipped);
    // Videos shown and not ended yet.
    int playingCount() const { return playingCount_; }

    // What the application asked.
    bool started() const { return started_; }
    std::string const& gameId() const { return gameId_; }
    std::optional<std::string> const& selectedZone() const { return selectedZone_; }
    std::shared_ptr<UIViewController> presenter() const { return presenter_.lock(); }

private:
    std::weak_ptr<RewardedVideoDelegate> delegate_;
    bool started_ = false;
    std::string gameId_;
    std::weak_ptr<UIViewController> presenter_;
    std::optional<std::string> selectedZone_;
    std::map<std::string, bool, std::less<>> zoneAvailable_;
    bool videoReady_ = true;
    int playingCount_ = 0;
};
