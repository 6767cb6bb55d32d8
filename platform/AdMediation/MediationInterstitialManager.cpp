/*
 * Keeps the process's single map from slot key to interstitial, creating an interstitial on the
 * first request for its key, and stopping and dropping it on removal.
 */
#include "platform/AdMediation/MediationInterstitialManager.h"

#include "platform/process/Process.h"

MediationInterstitialManager& MediationInterstitialManager::sharedManager()
{
    return Process::current().global<MediationInterstitialManager>();
}

MediationInterstitialManager* MediationInterstitialManager::existingManager()
{
    // Asks whether a process exists before touching it, so this never makes a manager.
    return Process::exists() ? Process::current().findGlobal<MediationInterstitialManager>() : nullptr;
}

std::shared_ptr<MediationInterstitial> MediationInterstitialManager::getInterstitial(std::optional<std::string_view> slotKey)
{
    if (!slotKey)
        return nullptr;
    if (auto existing = existingInterstitial(*slotKey))
        return existing;
    auto made = std::make_shared<MediationInterstitial>(std::string(*slotKey));
    // Known before its first status goes out, so a handler that asks again gets this one.
    interstitials_.emplace(std::string(*slotKey), made);
    made->startLoading();
    return made;
}

void MediationInterstitialManager::removeInterstitial(std::optional<std::string_view> slotKey)
{
    if (!slotKey)
        return;
    auto it = interstitials_.find(*slotKey);
    if (it == interstitials_.end())
        return;
    // This copy keeps the interstitial alive through stop, even if a handler removes its entry.
    auto const removed = it->second;
    removed->setDelegate({});
    removed->stop();
    // Found again: stopping posts a status, and its handlers may have asked for interstitials.
    if (auto const again = interstitials_.find(*slotKey); again != interstitials_.end())
        interstitials_.erase(again);
}

std::shared_ptr<MediationInterstitial> MediationInterstitialManager::existingInterstitial(std::string_view slotKey) const
{
    // The transparent comparator looks the view up without building a string.
    auto it = interstitials_.find(slotKey);
    return it == interstitials_.end() ? nullptr : it->second;
}
