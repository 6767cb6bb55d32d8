#pragma once

#include "platform/Foundation/NSObject.h"
#include "platform/container/PWKInvokedCommand.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class NSURL;
class PWKCommandDelegate;
class PWKViewController;

// Posted by the application delegate when the system asks the application to
// open an URL; the object is the NSURL. The container view controller hands
// the URL to the page and to every plug-in's `handleOpenURL` once its page has loaded.
inline constexpr char const PWKPluginHandleOpenURLNotification[] = "PWKPluginHandleOpenURLNotification";
// Posted by the container view controller each time a top-level page load of
// its web view has finished; the object is the web view.
inline constexpr char const PWKPageDidLoadNotification[] = "PWKPageDidLoadNotification";

// The base of the container's plug-ins. The container view controller makes a
// plug-in from its class name (through the class registry), gives it its view
// controller and the command delegate (neither owned), then calls its start
// hook `pluginInitialize` once, before any command reaches it. Commands reach
// the actions that the plug-in registered by name. Main thread only.
//
// When a plug-in ends it leaves the default notification centre, so its
// subscriptions never outlive it.
class PWKPlugin : public NSObject {
public:
    ~PWKPlugin() override;

    std::shared_ptr<PWKViewController> viewController() const { return viewController_.lock(); }
    void setViewController(std::weak_ptr<PWKViewController> controller) { viewController_ = std::move(controller); }
    std::shared_ptr<PWKCommandDelegate> commandDelegate() const { return commandDelegate_.lock(); }
    void setCommandDelegate(std::weak_ptr<PWKCommandDelegate> delegate) { commandDelegate_ = std::move(delegate); }

    // The start hook; does nothing here.
    virtual void pluginInitialize() { }
    // The application was asked to open `url`; does nothing here.
    virtual void handleOpenURL(std::shared_ptr<NSURL> const& /*url*/) { }

    // Runs the action named `action` with `command`; false when there is no such action.
    bool performAction(std::string_view action, PWKInvokedCommand const& command);

protected:
    using Action = std::function<void(PWKInvokedCommand const&)>;

    // Registers `action` under `name` (the page's action name, matched exactly).
    void registerAction(std::string name, Action action) { actions_[std::move(name)] = std::move(action); }
    // Registers a member of the plug-in: `registerAction("show", &PWKSplashScreen::show)`.
    template <typename T>
    void registerAction(std::string name, void (T::*method)(PWKInvokedCommand const&))
    {
        T* self = static_cast<T*>(this);
        registerAction(std::move(name), [self, method](PWKInvokedCommand const& command) { (self->*method)(command); });
    }

private:
    std::weak_ptr<PWKViewController> viewController_;
    std::weak_ptr<PWKCommandDelegate> commandDelegate_;
    std::map<std::string, Action, std::less<>> actions_;
};
