#pragma once

#include "platform/AdMediation/MediationInterstitial.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The ad-mediation SDK's interstitial manager: one per process (a process
// global, `sharedManager()`), handing out one mediation interstitial per slot
// key. The application asks it for its slots' interstitials and removes them.
// Main thread only.
class MediationInterstitialManager {
public:
    // The process's manager, made on first use.
    static MediationInterstitialManager& sharedManager();
    // The process's manager if it has been made (and not yet torn down with the
    // process); null otherwise. Never makes one.
    static MediationInterstitialManager* existingManager();

    // The interstitial of `slotKey`, the same object on every later call. The
    // first call for a key creates it, which posts its first status (3) inside
    // this call and starts loading. An absent key gives null.
    std::shared_ptr<MediationInterstitial> getInterstitial(std::optional<std::string_view> slotKey);

    // Clears the interstitial's delegate, stops it and drops it. Nothing for a
    // key without an interstitial (or an absent key).
    void removeInterstitial(std::optional<std::string_view> slotKey);

    // The interstitial of `slotKey` if one exists; never creates one.
    std::shared_ptr<MediationInterstitial> existingInterstitial(std::string_view slotKey) const;

private:
    std::map<std::string, std::shared_ptr<MediationInterstitial>, std::less<>> interstitials_;
};
