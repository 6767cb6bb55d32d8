#pragma once

#include "platform/Foundation/NSObject.h"

#include <memory>

enum NSHTTPCookieAcceptPolicy : unsigned long {
    NSHTTPCookieAcceptPolicyAlways = 0,
    NSHTTPCookieAcceptPolicyNever = 1,
    NSHTTPCookieAcceptPolicyOnlyFromMainDocumentDomain = 2,
};

// The process-wide cookie store. The application sets its accept policy at
// start; the platform's default accepts cookies from the main document's domain
// only. Main thread only.
class NSHTTPCookieStorage final : public NSObject {
public:
    static std::shared_ptr<NSHTTPCookieStorage> sharedHTTPCookieStorage();

    NSHTTPCookieAcceptPolicy cookieAcceptPolicy() const { return policy_; }
    void setCookieAcceptPolicy(NSHTTPCookieAcceptPolicy policy) { policy_ = policy; }

private:
    NSHTTPCookieAcceptPolicy policy_ = NSHTTPCookieAcceptPolicyOnlyFromMainDocumentDomain;
};
