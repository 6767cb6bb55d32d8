/*
 * Keeps the process's single component in a process global, made on the first sharedInstance call,
 * and counts videos shown but not yet ended: show raises the count and completeVideo lowers it.
 */
#include "platform/RewardedVideo/RewardedVideo.h"

#include "platform/process/Process.h"

namespace {

struct SharedRewardedVideo {
    std::shared_ptr<RewardedVideo> instance;
};

} // namespace

std::shared_ptr<RewardedVideo> RewardedVideo::sharedInstance()
{
    auto& shared = Process::current().global<SharedRewardedVideo>();
    if (!shared.instance)
        shared.instance = std::make_shared<RewardedVideo>();
    return shared.instance;
}

bool RewardedVideo::startWithGameId(std::string_view gameId, std::shared_ptr<UIViewController> const& presenter)
{
    // Marked started even for an empty game id, which canShow still rejects.
    started_ = true;
    gameId_ = gameId;
    presenter_ = presenter;
    return !gameId.empty();
}

bool RewardedVideo::setZone(std::string_view zone)
{
    // A zone absent from the map counts as selectable; only one set unavailable is refused.
    auto const it = zoneAvailable_.find(zone);
    if (it != zoneAvailable_.end() && !it->second)
        return false;
    selectedZone_ = std::string(zone);
    return true;
}

bool RewardedVideo::show()
{
    ++playingCount_;
    Process::current().observers().notify([](ProcessObserver& o) { o.didShowRewardedVideo(); });
    return true;
}

void RewardedVideo::setZoneAvailable(std::string_view zone, bool available)
{
    zoneAvailable_.insert_or_assign(std::string(zone), available);
}

bool RewardedVideo::completeVideo(std::optional<std::string> itemKey, bool skipped)
{
    if (playingCount_ == 0)
        return false;
    // The count drops before the delegate is called, so a completion sent from inside the callback
    // ends another video, if any.
    --playingCount_;
    if (auto delegate = delegate_.lock())
        delegate->rewardedVideoDidComplete(itemKey, skipped);
    return true;
}
