#pragma once

#include "platform/container/PWKCommandQueue.h"

#include <memory>
#include <string>
#include <string_view>

class MainViewController;

// The shell's command queue and its JavaScript-to-native bridge. The container
// hands every command of the page, one at a time, to `execute` of this queue:
// `MainViewController` puts it into its command-queue slot when it is made
// (with the container queue's initialiser), gives it to a command delegate made
// afresh (so the commands handed back while a result or an event reaches the
// page come here too) and sets `ctrl` to itself at once. The queue holds its
// controller while the slot and the command delegate hold the queue: they live
// until the process ends. Main thread only.
//
// Commands of the service "ownVirtualPlugin" are carried out here, by their
// action name, and `execute` answers true for each of them, whatever the
// action; an action it does not know (or none) does nothing at all. Every other
// service goes to the container's own `execute` (the plug-in lookup) unchanged.
// Answers reach the page either as a script evaluated in the container web view
// before `execute` returns, or as a plug-in result (status OK, keep-callback
// off) sent to the command's callback id through `ctrl`'s command delegate.
class MainCommandQueue : public PWKCommandQueue {
public:
    using PWKCommandQueue::PWKCommandQueue;

    // The service whose commands the shell carries out itself.
    static constexpr std::string_view kService = "ownVirtualPlugin";

    bool execute(PWKInvokedCommand const& command) override;

    // The controller whose commands the queue carries out; owning.
    std::shared_ptr<MainViewController> const& ctrl() const { return ctrl_; }
    void setCtrl(std::shared_ptr<MainViewController> ctrl) { ctrl_ = std::move(ctrl); }
    // Portrait mode as the queue knows it (the controller keeps the other copy):
    // the orientation actions test this copy and write both.
    bool isPortrait() const { return isPortrait_; }
    void setIsPortrait(bool isPortrait) { isPortrait_ = isPortrait; }

private:
    using Action = void (MainCommandQueue::*)(PWKInvokedCommand const&);
    struct ActionRow {
        std::string_view name;
        Action action;
    };
    static ActionRow const kActions[];

    // One member per action of "ownVirtualPlugin", in the order they are matched.
    void showAd(PWKInvokedCommand const& command);
    void openUrl(PWKInvokedCommand const& command);
    void showWebPlayer(PWKInvokedCommand const& command);
    void showAdTest(PWKInvokedCommand const& command);
    void event(PWKInvokedCommand const& command);
    void beginView(PWKInvokedCommand const& command);
    void endView(PWKInvokedCommand const& command);
    void toPortrait(PWKInvokedCommand const& command);
    void toLandscape(PWKInvokedCommand const& command);
    void check(PWKInvokedCommand const& command);
    void ready(PWKInvokedCommand const& command);
    void bannerCheck(PWKInvokedCommand const& command);
    void showUad(PWKInvokedCommand const& command);
    void showBanner(PWKInvokedCommand const& command);
    void showBannerTest(PWKInvokedCommand const& command);
    void hideBanner(PWKInvokedCommand const& command);
    void checkApp(PWKInvokedCommand const& command);
    void isPad(PWKInvokedCommand const& command);

    // The first argument's text, read in place in the command (no copy); null
    // (after one log line naming `action`) when the list is empty or the
    // argument is no text.
    static std::string const* textArgument(PWKInvokedCommand const& command, std::string_view action);
    // Runs `script` in `ctrl`'s container web view, synchronously.
    void evaluate(std::string_view script);
    // Sends an OK result with `message` to the command's callback id.
    void answer(PWKInvokedCommand const& command, std::string message);
    // Sets the device orientation (1 or 3) through key-value coding.
    static void setDeviceOrientation(long orientation);

    bool isPortrait_ = false;
    std::shared_ptr<MainViewController> ctrl_;
};
