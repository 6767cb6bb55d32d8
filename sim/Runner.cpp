#include "sim/Runner.h"

#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "app/main.h"
#include "Plugins/PWKSplashScreen.h"
#include "platform/AdMediation/MediationBannerView.h"
#include "platform/AdMediation/MediationInterstitialManager.h"
#include "platform/Foundation/NSBundle.h"
#include "platform/Foundation/NSURL.h"
#include "platform/RewardedVideo/RewardedVideo.h"
#include "platform/SplashAd/SplashAd.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIWebView.h"
#include "shell/MainCommandQueue.h"
#include "shell/MainViewController.h"
#include "shell/ShellFlags.h"

#include <variant>

namespace {

namespace d = sim::directive;

template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

char const* boolText(bool value) { return value ? "true" : "false"; }

// The application delegate of the running process, or null before launch.
AppDelegate* appDelegate()
{
    return dynamic_cast<AppDelegate*>(UIApplication::sharedApplication()->delegate());
}

std::shared_ptr<MainViewController> mainViewController()
{
    AppDelegate* delegate = appDelegate();
    return delegate ? std::dynamic_pointer_cast<MainViewController>(delegate->viewController()) : nullptr;
}

// The page puts `batch` on the bridge, as it stands, and pokes it.
void pageBridge(Transcript& transcript, std::string batch, std::string_view directive)
{
    auto const controller = mainViewController();
    auto const webView = controller ? controller->webView() : nullptr;
    if (!webView) {
        transcript.write("sim", std::string(directive) + ": no container web view");
        return;
    }
    webView->pageEnqueueBridgeBatch(std::move(batch));
    webView->pagePokeBridge();
}

// The launch image as the `state` line shows it: none while no image view is
// up (or no launch-image plug-in exists), hidden once it is transparent.
char const* launchImageState(std::shared_ptr<MainViewController> const& controller)
{
    if (!controller)
        return "none";
    for (auto const& plugin : controller->plugins()) {
        auto const splash = std::dynamic_pointer_cast<PWKSplashScreen>(plugin);
        if (splash && splash->imageView())
            return splash->imageView()->alpha() == 0 ? "hidden" : "shown";
    }
    return "none";
}

} // namespace

Runner::Runner(sim::Scenario const& scenario, PWKConfig config, Transcript& transcript)
    : scenario_(scenario)
    , config_(std::move(config))
    , transcript_(transcript)
{
}

Runner::~Runner()
{
    if (observing_)
        process_.observers().remove(&transcript_);
}

Runner::Outcome Runner::run()
{
    for (sim::Directive const& directive : scenario_.directives) {
        if (auto error = apply(directive))
            return { scenario_.fileName + ":" + std::to_string(directive.line) + ": " + *error };
        process_.mainQueue().runUntilIdle();
    }
    return {};
}

void Runner::launch()
{
    process_.global<PWKConfig>() = config_;
    transcript_.setHooks({ [](UIView const& view) {
        auto const controller = mainViewController();
        return controller && controller->isViewLoaded() && controller->view().get() == &view;
    } });
    process_.observers().add(&transcript_);
    observing_ = true;
    RegisterAppClasses();
    char program[] = "appshell";
    char* argv[] = { program, nullptr };
    app::main(1, argv);
}

bool Runner::settle()
{
    MainQueue& queue = process_.mainQueue();
    TimeDelta const start = queue.now();
    for (std::size_t step = 0; step < kSettleMaxSteps; ++step) {
        auto const delay = queue.nextPendingDelay();
        if (!delay)
            return true;
        if (queue.now() + *delay - start > kSettleMaxTime)
            return false;
        queue.advanceBy(*delay);
    }
    return queue.pendingCount() == 0;
}

void Runner::writeState()
{
    ShellFlags const& flags = process_.global<ShellFlags>();
    std::string text;
    auto const add = [&text](std::string_view key, std::string_view value) {
        if (!text.empty())
            text += ' ';
        text += key;
        text += '=';
        text += value;
    };
    add("jsReady", boolText(flags.jsReady));
    add("splashClosePending", boolText(flags.splashClosePending));
    add("bannerShown", boolText(flags.bannerShown));
    add("bannerRequested", boolText(flags.bannerRequested));
    add("mainSlotReady", boolText(flags.mainSlotReady));
    add("testSlotReady", boolText(flags.testSlotReady));

    auto const controller = mainViewController();
    auto const queue = controller ? std::dynamic_pointer_cast<MainCommandQueue>(controller->commandQueue()) : nullptr;
    add("portrait", std::string(controller ? boolText(controller->isPortrait()) : "-") + "/"
            + (queue ? boolText(queue->isPortrait()) : "-"));
    add("appkey", controller && controller->appkey() ? *controller->appkey() : "-");
    add("launchImage", launchImageState(controller));
    transcript_.write("state", text);
}

void Runner::sdkBanner(d::SdkBanner const& banner)
{
    auto const controller = mainViewController();
    auto const view = controller ? controller->adBannerView() : nullptr;
    if (!view) {
        transcript_.write("sim", "sdk banner: no banner view");
        return;
    }
    switch (banner.event) {
    case d::SdkBanner::Event::received:
        if (!view->placeAd())
            transcript_.write("sim", "sdk banner received: the banner view is not in a window");
        break;
    case d::SdkBanner::Event::failed: view->failLoad("no ad to show"); break;
    case d::SdkBanner::Event::clicked: view->click(); break;
    case d::SdkBanner::Event::closed: view->tapCloseButton(); break;
    }
}

namespace {

// The slot key a scenario names: this device's main or test key (as the
// controller chooses them), or the literal key.
std::string slotKey(sim::SlotKeyName const& name, MainViewController const* controller)
{
    switch (name.kind) {
    case sim::SlotKeyName::Kind::main: return controller ? controller->getSlotKey() : "main";
    case sim::SlotKeyName::Kind::test: return controller ? controller->getSlotKeyTest() : "test";
    case sim::SlotKeyName::Kind::literal: break;
    }
    return name.literal;
}

} // namespace

void Runner::sdkInterstitialStatus(d::SdkInterstitialStatus const& status)
{
    auto const controller = mainViewController();
    std::optional<std::string> key;
    if (status.key)
        key = slotKey(*status.key, controller.get());
    auto const interstitial = key ? MediationInterstitialManager::sharedManager().existingInterstitial(*key) : nullptr;
    // A slot's own status change; anything else is posted as it stands, from
    // that slot's interstitial when one exists.
    if (interstitial && status.code)
        interstitial->setStatus(*status.code);
    else
        MediationInterstitial::postStatusNotification(interstitial, key, status.code);
}

void Runner::sdkInterstitial(d::SdkInterstitial const& event)
{
    auto const controller = mainViewController();
    std::string const key = slotKey(event.key, controller.get());
    auto const interstitial = MediationInterstitialManager::sharedManager().existingInterstitial(key);
    char const* name = event.event == d::SdkInterstitial::Event::present ? "present"
        : event.event == d::SdkInterstitial::Event::dismissed            ? "dismissed"
                                                                         : "expired";
    if (!interstitial) {
        transcript_.write("sim", std::string("sdk interstitial ") + name + ": no interstitial for " + key);
        return;
    }
    switch (event.event) {
    case d::SdkInterstitial::Event::present: interstitial->askPresentingViewController(); break;
    case d::SdkInterstitial::Event::dismissed: interstitial->reportDismissed(); break;
    case d::SdkInterstitial::Event::expired: interstitial->reportExpired(); break;
    }
}

std::optional<std::string> Runner::apply(sim::Directive const& directive)
{
    return std::visit(
        Overloaded {
            // ---- setup
            [](d::Device const& device) -> std::optional<std::string> {
                UIScreen::mainScreen()->setBounds(CGRectMake(0, 0, device.width, device.height));
                UIScreen::mainScreen()->setScale(device.scale);
                UIDevice::currentDevice()->setUserInterfaceIdiom(device.idiom);
                UIDevice::currentDevice()->setSystemVersion(device.version);
                return std::nullopt;
            },
            [](d::Config const&) -> std::optional<std::string> { return std::nullopt; },      // in the configuration
            [](d::ConfigFile const&) -> std::optional<std::string> { return std::nullopt; },  // in the configuration
            [](d::LaunchImagePlugin const&) -> std::optional<std::string> { return std::nullopt; },
            [](d::Image const& image) -> std::optional<std::string> {
                NSBundle::mainBundle()->addImage(image.name, CGSizeMake(image.width, image.height));
                return std::nullopt;
            },
            [](d::Info const& info) -> std::optional<std::string> {
                NSBundle::mainBundle()->setObjectForInfoDictionaryKey(info.key, info.value);
                return std::nullopt;
            },
            [](d::Scheme const& scheme) -> std::optional<std::string> {
                UIApplication::sharedApplication()->installURLScheme(scheme.name);
                return std::nullopt;
            },
            [](d::VideoZone const& zone) -> std::optional<std::string> {
                RewardedVideo::sharedInstance()->setZoneAvailable(zone.zone, zone.on);
                return std::nullopt;
            },
            [](d::VideoReady const& ready) -> std::optional<std::string> {
                RewardedVideo::sharedInstance()->setCanShow(ready.ready);
                return std::nullopt;
            },
            [this](d::RandomSeed const& seed) -> std::optional<std::string> {
                process_.random().seed(seed.seed);
                return std::nullopt;
            },
            [](d::DeviceOrientation const& orientation) -> std::optional<std::string> {
                UIDevice::currentDevice()->turnTo(orientation.orientation);
                return std::nullopt;
            },
            [](d::StatusBarOrientation const& orientation) -> std::optional<std::string> {
                UIApplication::sharedApplication()->setStatusBarOrientationOverride(orientation.orientation);
                return std::nullopt;
            },
            [](d::StatusBarHeight const& height) -> std::optional<std::string> {
                UIApplication::sharedApplication()->setStatusBarHeight(height.height);
                return std::nullopt;
            },

            // ---- run
            [this](d::Launch const&) -> std::optional<std::string> {
                launch();
                return std::nullopt;
            },
            [this](d::Advance const& advance) -> std::optional<std::string> {
                process_.mainQueue().advanceBy(advance.duration);
                return std::nullopt;
            },
            [this](d::Settle const&) -> std::optional<std::string> {
                if (!settle())
                    return "settle did not end";
                return std::nullopt;
            },
            [this](d::PageLoaded const&) -> std::optional<std::string> {
                auto const controller = mainViewController();
                if (auto const webView = controller ? controller->webView() : nullptr)
                    webView->pageDidFinishLoading();
                else
                    transcript_.write("sim", "page loaded: no container web view");
                return std::nullopt;
            },
            [this](d::PageExec const& exec) -> std::optional<std::string> {
                pageBridge(transcript_, exec.batchText(), "page exec");
                return std::nullopt;
            },
            [this](d::PageBridge const& bridge) -> std::optional<std::string> {
                pageBridge(transcript_, bridge.text, "page bridge");
                return std::nullopt;
            },
            [](d::AppOpenUrl const& open) -> std::optional<std::string> {
                UIApplication::sharedApplication()->receiveOpenURL(open.url ? NSURL::URLWithString(*open.url) : nullptr);
                return std::nullopt;
            },
            [](d::AppMemoryWarning const&) -> std::optional<std::string> {
                UIApplication::sharedApplication()->receiveMemoryWarning();
                return std::nullopt;
            },
            [this](d::ViewResize const& resize) -> std::optional<std::string> {
                auto const controller = mainViewController();
                if (!controller || !controller->isViewLoaded()) {
                    transcript_.write("sim", "view resize: no root view");
                    return std::nullopt;
                }
                std::shared_ptr<UIView> const view = controller->view();
                CGRect frame = view->frame();
                frame.size = CGSizeMake(resize.width, resize.height);
                view->setFrame(frame);
                view->setBounds(CGRectMake(0, 0, resize.width, resize.height));
                return std::nullopt;
            },
            [this](d::ViewUnload const&) -> std::optional<std::string> {
                if (auto const controller = mainViewController())
                    controller->unloadView();
                else
                    transcript_.write("sim", "view unload: no root view controller");
                return std::nullopt;
            },
            [this](d::SdkSplash const& splash) -> std::optional<std::string> {
                auto const ad = SplashAd::lastLoaded();
                if (!ad) {
                    transcript_.write("sim", "sdk splash: no splash-ad component");
                    return std::nullopt;
                }
                switch (splash.event) {
                case d::SdkSplash::Event::presented: ad->reportPresented(); break;
                case d::SdkSplash::Event::failed: ad->reportFailed(splash.failure); break;
                case d::SdkSplash::Event::clicked: ad->reportClicked(); break;
                case d::SdkSplash::Event::leaveApp: ad->reportLeftApplication(); break;
                case d::SdkSplash::Event::closed: ad->reportClosed(); break;
                }
                return std::nullopt;
            },
            [this](d::SdkBanner const& banner) -> std::optional<std::string> {
                sdkBanner(banner);
                return std::nullopt;
            },
            [this](d::SdkInterstitialStatus const& status) -> std::optional<std::string> {
                sdkInterstitialStatus(status);
                return std::nullopt;
            },
            [this](d::SdkInterstitial const& event) -> std::optional<std::string> {
                sdkInterstitial(event);
                return std::nullopt;
            },
            [](d::SdkVideoCompleted const& video) -> std::optional<std::string> {
                RewardedVideo::sharedInstance()->completeVideo(video.item, video.skipped);
                return std::nullopt;
            },
            [](d::TransitionInterrupt const&) -> std::optional<std::string> {
                UIView::interruptNextTransition();
                return std::nullopt;
            },
            [this](d::State const&) -> std::optional<std::string> {
                writeState();
                return std::nullopt;
            },
        },
        directive.body);
}
