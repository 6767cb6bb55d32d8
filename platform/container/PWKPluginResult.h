#pragma once

#include "platform/Foundation/NSObject.h"

#include <memory>
#include <string>
#include <utility>

using PWKCommandStatus = int;
inline constexpr PWKCommandStatus PWKCommandStatusNoResult = 0;
inline constexpr PWKCommandStatus PWKCommandStatusOK = 1;
inline constexpr PWKCommandStatus PWKCommandStatusError = 2;

// A plug-in's reply to a command: a status (1 is OK), a text message and
// whether the page's callback stays registered for further results (off unless
// set). Plug-ins make one and hand it to the command delegate's
// `sendPluginResult`. Main thread only.
class PWKPluginResult final : public NSObject {
public:
    PWKPluginResult(PWKCommandStatus status, std::string message)
        : status_(status)
        , message_(std::move(message))
    {
    }

    static std::shared_ptr<PWKPluginResult> resultWithStatus(PWKCommandStatus status)
    {
        return std::make_shared<PWKPluginResult>(status, std::string());
    }
    // `resultWithStatus:messageAsString:`.
    static std::shared_ptr<PWKPluginResult> resultWithStatus(PWKCommandStatus status, std::string messageAsString)
    {
        return std::make_shared<PWKPluginResult>(status, std::move(messageAsString));
    }

    PWKCommandStatus status() const { return status_; }
    std::string const& message() const { return message_; }
    bool keepCallback() const { return keepCallback_; }
    void setKeepCallback(bool keep) { keepCallback_ = keep; }

private:
    PWKCommandStatus status_;
    std::string message_;
    bool keepCallback_ = false;
};
