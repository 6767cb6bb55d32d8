#include "platform/AdMediation/MediationInterstitialManager.h"

#include "platform/process/Process.h"

MediationInterstitialManager& MediationInterstitialManager::sharedManager()
{
    return Process::current().global<MediationInterstitialManager>();
}

std::shared_ptr<MediationInterstitial> MediationInterstitialManager::getInterstitial(std::optional<std::string> const& slotKey)
{
    if (!slotKey)
        return nullptr;
    if (auto existing = existingInterstitial(*slotKey))
        return existing;
    auto made = std::make_shared<MediationInterstitial>(*slotKey);
    // Known before its first status goes out, so a handler that asks again gets this one.
    interstitials_.emplace(*slotKey, made);
    made->startLoading();
    return made;
}

void MediationInterstitialManager::removeInterstitial(std::optional<std::string> const& slotKey)
{
    if (!slotKey)
        return;
    auto it = interstitials_.find(*slotKey);
    if (it == interstitials_.end())
        return;
    auto const removed = it->second;
    removed->setDelegate({});
    removed->stop();
    interstitials_.erase(*slotKey);
}

std::shared_ptr<MediationInterstitial> MediationInterstitialManager::existingInterstitial(std::string const& slotKey) const
{
    auto it = interstitials_.find(slotKey);
    return it == interstitials_.end() ? nullptr : it->second;
}
