/*
 * Tests the simulated ad-mediation platform: interstitials fetched through the shared manager with
 * their status notifications and delegate calls, and the banner view with its landing-page
 * browser. Process reports, status notifications and delegate calls all go into one shared Journal
 * in the order they happen. Each test can therefore assert an exact sequence through take(), which
 * also empties the journal. As these tests show, an interstitial posts status 3 on creation and on
 * each reload, 2 when presented, 4 on expiry and 5 on removal.
 */
#include "platform/AdMediation/MediationBannerView.h"
#include "platform/AdMediation/MediationInterstitialManager.h"
#include "platform/Foundation/NSError.h"
#include "platform/Foundation/NSNotificationCenter.h"
#include "platform/Foundation/NSNumber.h"
#include "platform/Foundation/NSString.h"
#include "platform/UIKit/UIViewController.h"
#include "platform/UIKit/UIWindow.h"
#include "platform/process/Process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 32-character slot key, compared verbatim in the journal lines.
constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

// One shared record of everything the SDK says: status notifications, the
// process reports and every delegate call, in order.
struct Journal {
    // One entry per observed event, appended by every recorder, listener and delegate below.
    std::vector<std::string> lines;
};

// Only the three reports these tests check are overridden; each becomes a journal line prefixed
// with a short verb.
struct ReportRecorder final : ProcessObserver {
    explicit ReportRecorder(Journal& j)
        : journal(j)
    {
    }
    void didShowInterstitial(std::string_view key) override { journal.lines.push_back("show " + std::string(key)); }
    void didCreateBannerView(std::string_view key) override { journal.lines.push_back("create " + std::string(key)); }
    void didWriteLog(std::string_view line) override { journal.lines.push_back("log " + std::string(line)); }
    // Held by reference; the fixture declares the journal before the recorders, so it outlives
    // them.
    Journal& journal;
};

// Listens to the status notification as an application would.
struct StatusListener final : NSObject {
    explicit StatusListener(Journal& j)
        : journal(j)
    {
    }
    // Builds "status KEY VALUE" and leaves out whichever of the two keys userInfo lacks, so a
    // notification with one value absent gives "status 1" or "status k".
    void statusChanged(NSNotification const& n)
    {
        std::string line = "status";
        if (auto it = n.userInfo().find("appKey"); it != n.userInfo().end())
            line.append(" ").append(std::dynamic_pointer_cast<NSString>(it->second)->value());
        if (auto it = n.userInfo().find("status"); it != n.userInfo().end())
            line.append(" ").append(std::to_string(std::dynamic_pointer_cast<NSNumber>(it->second)->integerValue()));
        // Senders are kept apart from the journal so that tests can compare the posting object's
        // identity, null included.
        senders.push_back(n.object().get());
        journal.lines.push_back(line);
    }
    Journal& journal;
    std::vector<NSObject*> senders;
};

struct InterstitialDelegate final : MediationInterstitialDelegate {
    explicit InterstitialDelegate(Journal& j)
        : journal(j)
    {
    }
    // Answers with presenter, which may be null. The question itself is journaled, so tests see
    // exactly when the SDK asks.
    std::shared_ptr<UIViewController> viewControllerForPresentingInterstitial(MediationInterstitial&) override
    {
        journal.lines.push_back("delegate presenter?");
        return presenter;
    }
    void interstitialDidDismiss(MediationInterstitial&) override { journal.lines.push_back("delegate dismissed"); }
    // loadAgain decides the answer, so one test can cover both outcomes of an expiry.
    bool interstitialShouldLoadAgainAfterExpiry(MediationInterstitial&) override
    {
        journal.lines.push_back("delegate expired?");
        return loadAgain;
    }
    Journal& journal;
    std::shared_ptr<UIViewController> presenter;
    bool loadAgain = false;
};

class AdMediationTest : public ::testing::Test {
protected:
    // Registration happens on the fixture's own Process; the destructor removes the recorder
    // before any member is destroyed, so the process never reports to a dead observer.
    AdMediationTest()
    {
        process.observers().add(&reports);
        NSNotificationCenter::defaultCenter()->addObserver(*listener, &StatusListener::statusChanged,
            std::string(MediationInterstitial::kStatusNotification));
    }
    ~AdMediationTest() override { process.observers().remove(&reports); }

    // sharedManager makes the manager on first use, so any test that calls this gets one.
    static MediationInterstitialManager& manager() { return MediationInterstitialManager::sharedManager(); }
    // Returns everything recorded so far and leaves the journal empty, so each assertion covers
    // only what happened since the last take.
    std::vector<std::string> take() { return std::exchange(journal.lines, {}); }

    // The interstitial of kKey with `delegate`, showing a loaded ad presented from `presenter`.
    std::shared_ptr<MediationInterstitial> showAnAd(std::shared_ptr<UIViewController> const& presenter)
    {
        // Status 1 is set before the show so it presents at once. The checks confirm status 2 and
        // the presentation, and the final take hides the setup's records from the caller.
        delegate->presenter = presenter;
        auto const ad = manager().getInterstitial(std::string(kKey));
        ad->setDelegate(delegate);
        ad->setStatus(1);
        ad->showInterstitial(false);
        EXPECT_EQ(ad->status(), 2);
        EXPECT_EQ(presenter->presentedViewController(), ad->adViewController());
        take();
        return ad;
    }

    Process process;
    Journal journal;
    ReportRecorder reports { journal };
    std::shared_ptr<StatusListener> listener = std::make_shared<StatusListener>(journal);
    std::shared_ptr<InterstitialDelegate> delegate = std::make_shared<InterstitialDelegate>(journal);
};

TEST_F(AdMediationTest, TheFirstGetCreatesAndPostsStatusThreeInsideTheCall)
{
    // Creation posts status 3 synchronously, before getInterstitial returns, and starts the first
    // load.
    auto const made = manager().getInterstitial(std::string(kKey));
    ASSERT_TRUE(made);
    EXPECT_THAT(take(), ElementsAre(std::string("status ") + kKey + " 3"));
    ASSERT_EQ(listener->senders.size(), 1u);
    EXPECT_EQ(listener->senders[0], made.get()) << "the interstitial is the sender";
    EXPECT_TRUE(made->isLoading());

    EXPECT_EQ(manager().getInterstitial(std::string(kKey)), made) << "the same object on every later call";
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(made->loadCount(), 1);

    EXPECT_EQ(manager().getInterstitial(std::nullopt), nullptr) << "an absent key gives none";
    EXPECT_EQ(manager().existingInterstitial("another"), nullptr) << "a lookup creates nothing";
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(AdMediationTest, TheManagerLookUpNeverMakesOne)
{
    // On a newly made Process, existingManager only looks, staying null until sharedManager
    // creates the manager it then returns.
    Process fresh;
    EXPECT_EQ(MediationInterstitialManager::existingManager(), nullptr);
    EXPECT_EQ(MediationInterstitialManager::existingManager(), nullptr) << "asking made none";
    MediationInterstitialManager& made = MediationInterstitialManager::sharedManager();
    EXPECT_EQ(MediationInterstitialManager::existingManager(), &made);
}

TEST_F(AdMediationTest, RemoveClearsTheDelegateStopsAndDrops)
{
    auto const made = manager().getInterstitial(std::string(kKey));
    made->setDelegate(delegate);
    // With no ad loaded, showInterstitial(true) leaves a show pending, which the removal below
    // must cancel.
    made->showInterstitial(true);
    take();

    manager().removeInterstitial(std::string("unknown"));
    manager().removeInterstitial(std::nullopt);
    EXPECT_THAT(take(), IsEmpty()) << "nothing for an unknown or absent key";

    // Removal clears the delegate, drops the pending show, posts 5 and forgets the key, so the
    // next get builds a new interstitial.
    manager().removeInterstitial(std::string(kKey));
    EXPECT_EQ(made->delegate(), nullptr);
    EXPECT_FALSE(made->isShowPending());
    EXPECT_THAT(take(), ElementsAre(std::string("status ") + kKey + " 5"));
    EXPECT_EQ(manager().existingInterstitial(kKey), nullptr);
    EXPECT_NE(manager().getInterstitial(std::string(kKey)), made) << "a later get makes a new one";
}

TEST_F(AdMediationTest, ShowPresentsOnlyInStatusOne)
{
    auto const presenter = alloc_init<UIViewController>();
    delegate->presenter = presenter;
    auto const ad = manager().getInterstitial(std::string(kKey));
    ad->setDelegate(delegate);
    take();

    struct Case {
        long status;
        bool presents;
    } const cases[] = { { 0, false }, { 2, false }, { 3, false }, { 4, false }, { 5, false }, { 1, true } };
    for (Case const& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        ad->setStatus(c.status);
        // Discards the notification each setStatus posts, so the journal then holds only the
        // show's own records.
        take();
        ad->showInterstitial(false);
        if (c.presents) {
            // The show is reported first, then the presenter is asked, and status 2 is posted once
            // the ad is on screen.
            EXPECT_THAT(take(), ElementsAre(std::string("show ") + kKey, "delegate presenter?", std::string("status ") + kKey + " 2"));
            EXPECT_EQ(presenter->presentedViewController(), ad->adViewController());
            EXPECT_EQ(ad->status(), 2);
        } else {
            EXPECT_THAT(take(), ElementsAre(std::string("show ") + kKey)) << "the show is reported all the same";
            EXPECT_EQ(presenter->presentedViewController(), nullptr);
            // showInterstitial(false) leaves no show waiting for a later status 1.
            EXPECT_FALSE(ad->isShowPending());
        }
    }
}

TEST_F(AdMediationTest, ABusyOrMissingPresenterLeavesTheAdWaiting)
{
    auto const ad = manager().getInterstitial(std::string(kKey));
    ad->setStatus(1);
    // Without a delegate there is no presenter to ask, so the ad stays at status 1.
    ad->showInterstitial(false);
    EXPECT_EQ(ad->status(), 1) << "no delegate";

    ad->setDelegate(delegate);
    delegate->presenter = alloc_init<UIViewController>();
    auto const other = alloc_init<UIViewController>();
    // The presenter already shows another view controller, so presenting the ad fails with a
    // warning log and the ad keeps waiting at status 1.
    delegate->presenter->presentViewController(other, false, nullptr);
    take();
    ad->showInterstitial(false);
    EXPECT_EQ(ad->status(), 1);
    EXPECT_EQ(delegate->presenter->presentedViewController(), other);
    EXPECT_THAT(take(), ElementsAre(std::string("show ") + kKey, "delegate presenter?",
                            "log Warning: attempt to present a view controller while a presentation is in progress."));
}

TEST_F(AdMediationTest, AWaitingShowHappensAtTheNextStatusOneUnlessCancelled)
{
    delegate->presenter = alloc_init<UIViewController>();
    auto const ad = manager().getInterstitial(std::string(kKey));
    ad->setDelegate(delegate);

    ad->showInterstitial(true);
    EXPECT_TRUE(ad->isShowPending());
    // The cancel drops the pending show, so the status 1 that follows presents nothing.
    ad->cancelInterstitialShow();
    ad->setStatus(1);
    EXPECT_EQ(ad->status(), 1) << "cancelled: nothing presented";

    // Back to 0 so that a new pending show is waiting when status 1 arrives.
    ad->setStatus(0);
    ad->showInterstitial(true);
    take();
    ad->setStatus(1);
    // The pending show fires inside setStatus(1): the 1 is posted first, then the presenter is
    // asked and 2 is posted.
    EXPECT_THAT(take(), ElementsAre(std::string("status ") + kKey + " 1", "delegate presenter?", std::string("status ") + kKey + " 2"));
    EXPECT_FALSE(ad->isShowPending());
}

TEST_F(AdMediationTest, DismissalTellsTheDelegateThenLoadsAgain)
{
    auto const presenter = alloc_init<UIViewController>();
    auto const ad = showAnAd(presenter);

    // The delegate hears of the close first, then a reload starts, posting 3 and taking loadCount
    // from 1 to 2.
    EXPECT_TRUE(ad->reportDismissed());
    EXPECT_THAT(take(), ElementsAre("delegate dismissed", std::string("status ") + kKey + " 3"));
    EXPECT_EQ(presenter->presentedViewController(), nullptr) << "the ad's view controller is gone";
    EXPECT_EQ(ad->adViewController(), nullptr);
    EXPECT_TRUE(ad->isLoading());
    EXPECT_EQ(ad->loadCount(), 2);

    // Running the queue delivers the off-screen notice of the dismissed view controller, which
    // must not close the ad a second time.
    process.mainQueue().runUntilIdle();
    EXPECT_THAT(take(), IsEmpty()) << "the ad's view controller going off screen later changes nothing";
    EXPECT_FALSE(ad->reportDismissed()) << "nothing shown any more";
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(AdMediationTest, OnlyAShownAdCanBeDismissed)
{
    delegate->presenter = alloc_init<UIViewController>();
    auto const ad = manager().getInterstitial(std::string(kKey));
    ad->setDelegate(delegate);
    // Status 2 comes last: set by hand, it puts no ad on screen, so the dismissal still fails and
    // changes nothing.
    for (long const status : { 0L, 1L, 3L, 4L, 5L, 2L }) {
        SCOPED_TRACE("status " + std::to_string(status));
        ad->setStatus(status);
        take();
        int const loads = ad->loadCount();
        EXPECT_FALSE(ad->reportDismissed()) << "no ad on screen, whatever the status says";
        EXPECT_THAT(take(), IsEmpty());
        EXPECT_EQ(ad->status(), status);
        EXPECT_EQ(ad->loadCount(), loads);
    }
}

// The SDK learns of a dismissal that it did not start from its ad's view
// controller going off screen, and handles it as the ad's close.
TEST_F(AdMediationTest, AnAdDismissedByItsPresenterClosesOnTheNextTurn)
{
    auto const presenter = alloc_init<UIViewController>();
    auto const ad = showAnAd(presenter);

    // The presenter dismisses the ad itself; the SDK learns of it only when the view controller
    // goes off screen on a later queue turn.
    presenter->dismissViewControllerAnimated(true, [this] { journal.lines.push_back("dismissal completed"); });
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(ad->status(), 2) << "noticed when the view controller has gone off screen";
    EXPECT_THAT(take(), IsEmpty());

    process.mainQueue().runUntilIdle();
    // The close is handled, with the delegate told and 3 posted, before the dismissal's completion
    // runs.
    EXPECT_THAT(take(), ElementsAre("delegate dismissed", std::string("status ") + kKey + " 3", "dismissal completed"));
    EXPECT_EQ(ad->adViewController(), nullptr);
    EXPECT_TRUE(ad->isLoading());
    EXPECT_FALSE(ad->reportDismissed());

    // After this close the same interstitial loads and shows again as usual.
    ad->setStatus(1);
    ad->showInterstitial(false);
    EXPECT_EQ(ad->status(), 2) << "the next ad shows as usual";
}

TEST_F(AdMediationTest, ARemovedInterstitialIgnoresItsAdGoingOffScreen)
{
    auto const presenter = alloc_init<UIViewController>();
    auto const ad = showAnAd(presenter);
    // Removal posts 5 before the dismissal. The off-screen notice that follows must not reopen or
    // reload the removed interstitial, so its status stays 5.
    manager().removeInterstitial(std::string(kKey));
    presenter->dismissViewControllerAnimated(false, nullptr);
    take();
    process.mainQueue().runUntilIdle();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(ad->status(), 5);
}

TEST_F(AdMediationTest, ExpiryPostsFourThenAsksWhetherToLoadAgain)
{
    auto const ad = manager().getInterstitial(std::string(kKey));
    ad->setDelegate(delegate);

    // Both answers run on the same ad: the first pass leaves it at 4, and the second sets it back
    // to 1 before it expires again.
    for (bool const loadAgain : { false, true }) {
        SCOPED_TRACE(loadAgain ? "loads again" : "stays expired");
        ad->setStatus(1);
        take();
        delegate->loadAgain = loadAgain;
        int const loads = ad->loadCount();
        EXPECT_TRUE(ad->reportExpired());
        std::vector<std::string> expected { std::string("status ") + kKey + " 4", "delegate expired?" };
        if (loadAgain)
            expected.push_back(std::string("status ") + kKey + " 3");
        EXPECT_EQ(take(), expected);
        // A reload counts one more load; a refusal leaves the count as it was.
        EXPECT_EQ(ad->loadCount(), loads + (loadAgain ? 1 : 0));
        EXPECT_EQ(ad->status(), loadAgain ? 3 : 4);
    }
}

TEST_F(AdMediationTest, OnlyALoadedAdCanExpire)
{
    auto const ad = manager().getInterstitial(std::string(kKey));
    ad->setDelegate(delegate);
    // Every status but 1 refuses the expiry without posting anything or changing the status.
    for (long const status : { 0L, 2L, 3L, 4L, 5L }) {
        SCOPED_TRACE("status " + std::to_string(status));
        ad->setStatus(status);
        take();
        EXPECT_FALSE(ad->reportExpired());
        EXPECT_THAT(take(), IsEmpty());
        EXPECT_EQ(ad->status(), status);
    }
}

// While its ad is on screen a slot neither loads nor expires: the SDK reports
// it loaded (status 1) only for an ad that waits, so a second show cannot put
// the same ad over itself. Status 2 may be posted again; the ad's close opens
// the slot to every status.
TEST_F(AdMediationTest, WhileTheAdIsShownTheStatusStaysTwo)
{
    auto const presenter = alloc_init<UIViewController>();
    auto const ad = showAnAd(presenter);
    // 6 and -1 check that values outside the usual range are refused too while the ad is shown.
    for (long const status : { 0L, 1L, 3L, 4L, 5L, 6L, -1L }) {
        SCOPED_TRACE("status " + std::to_string(status));
        // setStatus returns whether the status was taken; a refused one is neither stored nor
        // posted.
        EXPECT_FALSE(ad->setStatus(status));
        EXPECT_EQ(ad->status(), 2);
        EXPECT_THAT(take(), IsEmpty()) << "nothing posted";
    }
    EXPECT_TRUE(ad->setStatus(2));
    EXPECT_THAT(take(), ElementsAre(std::string("status ") + kKey + " 2"));

    auto const shown = ad->adViewController();
    // A second show while presented leaves the same controller on screen and presents nothing on
    // top of it.
    ad->showInterstitial(false);
    EXPECT_EQ(ad->adViewController(), shown) << "a second show presents nothing";
    EXPECT_EQ(presenter->presentedViewController(), shown);
    EXPECT_EQ(shown->presentedViewController(), nullptr);

    EXPECT_TRUE(ad->reportDismissed());
    take();
    // After the close every status is accepted again, starting with 1.
    EXPECT_TRUE(ad->setStatus(1)) << "after the close the slot loads again";
    EXPECT_THAT(take(), ElementsAre(std::string("status ") + kKey + " 1"));
}

TEST_F(AdMediationTest, TheDelegateIsNotOwned)
{
    auto const ad = manager().getInterstitial(std::string(kKey));
    ad->setDelegate(delegate);
    // The weak pointer shows that the interstitial holds no strong reference. After the reset the
    // delegate is gone, and each call that needs it behaves as if none were set: the expiry still
    // succeeds, the dismissal fails and the presenter question returns null.
    std::weak_ptr<InterstitialDelegate> const watch = delegate;
    delegate.reset();
    EXPECT_TRUE(watch.expired());
    ad->setStatus(1);
    EXPECT_TRUE(ad->reportExpired());
    EXPECT_FALSE(ad->reportDismissed());
    EXPECT_EQ(ad->askPresentingViewController(), nullptr);
}

TEST_F(AdMediationTest, StatusNotificationsLeaveOutAbsentValues)
{
    // Both are posted with a null sender and one value left absent; the listener writes only what
    // userInfo holds.
    MediationInterstitial::postStatusNotification(nullptr, std::nullopt, 1);
    MediationInterstitial::postStatusNotification(nullptr, std::string("k"), std::nullopt);
    EXPECT_THAT(take(), ElementsAre("status 1", "status k"));
    EXPECT_THAT(listener->senders, ElementsAre(nullptr, nullptr));
}

// ---- banner

struct BannerDelegate final : MediationBannerViewDelegate, LandingPageBrowserDelegate {
    explicit BannerDelegate(Journal& j)
        : journal(j)
    {
    }
    std::shared_ptr<UIViewController> viewControllerForPresentingBanner(MediationBannerView&) override
    {
        note("presenter?");
        return presenter;
    }
    void bannerViewDidReceiveAd(MediationBannerView&) override { note("received"); }
    // Records whether the banner is already hidden when the delegate hears of the close, which the
    // close-button test relies on.
    void bannerViewDidClose(MediationBannerView& banner) override { note(banner.isHidden() ? "closed (hidden)" : "closed (visible)"); }
    // When confirm is true the click stops after this question and no browser opens.
    bool bannerViewShouldConfirmDownload(MediationBannerView&) override
    {
        note("confirm?");
        return confirm;
    }
    void bannerViewDidStartRequest(MediationBannerView&) override { note("request"); }
    void bannerViewDidFailToReceiveAd(MediationBannerView&, NSError const& error) override { note("failed " + error.description()); }
    void bannerViewDidClick(MediationBannerView&) override { note("clicked"); }
    void browserWillAppear(MediationBannerView&) override { note("browser will appear"); }
    void browserDidAppear(MediationBannerView&) override { note("browser did appear"); }
    void browserWillClose(MediationBannerView&) override { note("browser will close"); }
    void browserDidClose(MediationBannerView&) override { note("browser did close"); }
    void browserDidShare(MediationBannerView&, std::string_view url) override { note("browser share " + std::string(url)); }
    // Every banner and browser callback goes through here, so they all share the journal's order
    // with the process reports.
    void note(std::string line) { journal.lines.push_back(std::move(line)); }

    Journal& journal;
    std::shared_ptr<UIViewController> presenter;
    bool confirm = false;
};

// Adds a banner delegate that also serves as the browser delegate, and a phone-sized window, since
// a banner places ads only inside a window.
class MediationBannerTest : public AdMediationTest {
protected:
    std::shared_ptr<MediationBannerView> makeBanner()
    {
        // The browser delegate is set before the banner goes into a window, so it is taken over
        // when the banner starts showing ads.
        auto banner = MediationBannerView::create(kKey, MediationBannerView::kAdTypeStandard, bannerDelegate, true);
        banner->setBrowserDelegate(bannerDelegate);
        return banner;
    }
    std::shared_ptr<BannerDelegate> bannerDelegate = std::make_shared<BannerDelegate>(journal);
    std::shared_ptr<UIWindow> window = UIWindow::initWithFrame(CGRectMake(0, 0, 320, 568));
};

TEST_F(MediationBannerTest, CreationReportsTheKeyAndGivesAZeroFrame)
{
    // Ad type 1 is given directly to check that the banner keeps the value it was created with.
    auto const banner = MediationBannerView::create(kKey, 1, bannerDelegate, true);
    EXPECT_THAT(take(), ElementsAre(std::string("create ") + kKey));
    EXPECT_EQ(banner->frame(), CGRectZero);
    EXPECT_EQ(banner->slotKey(), kKey);
    EXPECT_EQ(banner->adType(), 1);
    EXPECT_TRUE(banner->autoScale());
    EXPECT_EQ(banner->delegate(), bannerDelegate);

    std::weak_ptr<BannerDelegate> const watch = bannerDelegate;
    bannerDelegate.reset();
    EXPECT_TRUE(watch.expired()) << "the banner does not own its delegate";
}

TEST_F(MediationBannerTest, AdsArePlacedOnlyInAWindow)
{
    auto const banner = makeBanner();
    // The holder lets the test put the banner into a window and take it out again without moving
    // the banner itself.
    auto const holder = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    holder->addSubview(banner);
    take();
    EXPECT_FALSE(banner->placeAd()) << "in a view, but not in a window";
    EXPECT_THAT(take(), IsEmpty());

    window->addSubview(holder);
    EXPECT_TRUE(banner->placeAd());
    EXPECT_TRUE(banner->placeAd());
    // Each placement makes one request and one receive callback, and adsPlaced counts them.
    EXPECT_THAT(take(), ElementsAre("request", "received", "request", "received"));
    EXPECT_EQ(banner->adsPlaced(), 2);

    holder->removeFromSuperview();
    // Taking the holder out of the window also takes the banner out, ending placement.
    EXPECT_FALSE(banner->placeAd()) << "taken out of its window it stops";
}

TEST_F(MediationBannerTest, TheCloseButtonHidesBeforeTellingTheDelegateAndEndsTheAds)
{
    auto const banner = makeBanner();
    window->addSubview(banner);
    EXPECT_TRUE(banner->placeAd());
    take();
    // The banner is hidden before the delegate is called, so the delegate sees "closed (hidden)".
    EXPECT_TRUE(banner->tapCloseButton());
    EXPECT_TRUE(banner->isHidden());
    EXPECT_THAT(take(), ElementsAre("closed (hidden)"));
    EXPECT_FALSE(banner->hasAd());
    EXPECT_FALSE(banner->placeAd()) << "a closed banner places no more ads";
    EXPECT_FALSE(banner->click()) << "and has nothing to tap";
    EXPECT_FALSE(banner->tapCloseButton()) << "nor a close button";
    EXPECT_THAT(take(), IsEmpty());
}

// The close button belongs to the ad on screen: without one there is nothing
// to close, and the banner goes on as if nothing happened.
TEST_F(MediationBannerTest, TheCloseButtonNeedsAnAdOnScreen)
{
    auto const holder = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    using Banner = std::shared_ptr<MediationBannerView>;
    // Each case leaves a new banner with no ad on screen; plain function pointers suffice because
    // the lambdas capture nothing.
    struct Case {
        char const* name;
        void (*prepare)(Banner const&, UIWindow&, std::shared_ptr<UIView> const&);
    } const cases[] = {
        { "outside a window", [](Banner const&, UIWindow&, std::shared_ptr<UIView> const&) {} },
        { "in a window, before the first ad", [](Banner const& b, UIWindow& w, std::shared_ptr<UIView> const&) { w.addSubview(b); } },
        { "after a failed load", [](Banner const& b, UIWindow& w, std::shared_ptr<UIView> const&) {
             w.addSubview(b);
             b->failLoad("no fill");
         } },
        { "an ad placed, then taken out of its window", [](Banner const& b, UIWindow& w, std::shared_ptr<UIView> const& h) {
             h->addSubview(b);
             w.addSubview(h);
             // The placed ad is lost once the holder leaves the window, so the close button has
             // nothing left to close.
             b->placeAd();
             h->removeFromSuperview();
         } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const banner = makeBanner();
        c.prepare(banner, *window, holder);
        take();
        EXPECT_FALSE(banner->tapCloseButton());
        EXPECT_THAT(take(), IsEmpty()) << "the delegate hears nothing";
        EXPECT_FALSE(banner->isHidden());
        EXPECT_FALSE(banner->wasClosed());
        // The banner goes straight into the window to show it still places ads, then both banner
        // and holder are taken out for the next case.
        banner->removeFromSuperview();
        window->addSubview(banner);
        EXPECT_TRUE(banner->placeAd()) << "the banner still places ads";
        banner->removeFromSuperview();
        holder->removeFromSuperview();
    }
}

TEST_F(MediationBannerTest, OnlyAPlacedAdCanBeTapped)
{
    auto const banner = makeBanner();
    bannerDelegate->presenter = alloc_init<UIViewController>();
    take();
    EXPECT_FALSE(banner->click()) << "outside a window, no ad";
    window->addSubview(banner);
    EXPECT_FALSE(banner->click()) << "in a window, before the first ad";
    // The failed load happens inside the window, so only the missing ad keeps the click from
    // working.
    banner->failLoad("no fill");
    take();
    EXPECT_FALSE(banner->click()) << "after a failed load";
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(bannerDelegate->presenter->presentedViewController(), nullptr);

    ASSERT_TRUE(banner->placeAd());
    take();
    EXPECT_TRUE(banner->click());
    // With confirm false the click goes straight to the landing page; the browser's will-appear
    // call comes before the presenter question.
    EXPECT_THAT(take(), ElementsAre("clicked", "confirm?", "browser will appear", "presenter?", "browser did appear"));
    banner->closeLandingPage();
    take();

    banner->removeFromSuperview();
    // Leaving the window drops the placed ad, and coming back does not restore it.
    EXPECT_FALSE(banner->click()) << "taken out of its window the ad is gone";
    window->addSubview(banner);
    EXPECT_FALSE(banner->click()) << "back in a window, no ad until the next one is placed";
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(MediationBannerTest, TheBrowserDelegateIsTakenOverWhenTheBannerStartsShowingAds)
{
    // The browser delegate is taken over only when the banner enters a window. Set afterwards, it
    // is stored but not active, so the click asks for a presenter and no browser calls follow.
    struct Case {
        char const* name;
        bool setBeforeAdding;
        std::vector<std::string> journal;
    } const cases[] = {
        { "set, then added", true, { "clicked", "confirm?", "browser will appear", "presenter?", "browser did appear" } },
        { "added, then set", false, { "clicked", "confirm?", "presenter?" } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const banner = MediationBannerView::create(kKey, MediationBannerView::kAdTypeStandard, bannerDelegate, true);
        bannerDelegate->presenter = alloc_init<UIViewController>();
        if (c.setBeforeAdding)
            banner->setBrowserDelegate(bannerDelegate);
        window->addSubview(banner);
        if (!c.setBeforeAdding)
            banner->setBrowserDelegate(bannerDelegate);
        EXPECT_EQ(banner->browserDelegate(), bannerDelegate);
        EXPECT_EQ(banner->activeBrowserDelegate() != nullptr, c.setBeforeAdding);
        ASSERT_TRUE(banner->placeAd());
        take();
        EXPECT_TRUE(banner->click());
        EXPECT_EQ(take(), c.journal);
        // Taken out so that the next case's new banner goes into an empty window.
        banner->removeFromSuperview();
    }
}

TEST_F(MediationBannerTest, ABrowserDelegateSetLaterIsTakenOverWhenTheBannerStartsAgain)
{
    auto const banner = MediationBannerView::create(kKey, MediationBannerView::kAdTypeStandard, bannerDelegate, true);
    window->addSubview(banner);
    banner->setBrowserDelegate(bannerDelegate);
    EXPECT_EQ(banner->activeBrowserDelegate(), nullptr);
    // Leaving and entering the window again starts the banner once more, and only then is the
    // delegate set earlier taken over.
    banner->removeFromSuperview();
    window->addSubview(banner);
    EXPECT_EQ(banner->activeBrowserDelegate(), bannerDelegate);
    std::weak_ptr<BannerDelegate> const watch = bannerDelegate;
    // Even while active, the browser delegate is held without ownership.
    bannerDelegate.reset();
    EXPECT_TRUE(watch.expired()) << "not owned";
}

TEST_F(MediationBannerTest, AFailedLoadReportsTheError)
{
    auto const banner = makeBanner();
    take();
    // Outside a window a failed load is still reported: first the request, then the error text.
    banner->failLoad("no fill");
    EXPECT_THAT(take(), ElementsAre("request", "failed no fill"));
}

TEST_F(MediationBannerTest, AClickOpensTheLandingPageFromThePresenter)
{
    auto const banner = makeBanner();
    bannerDelegate->presenter = alloc_init<UIViewController>();
    window->addSubview(banner);
    ASSERT_TRUE(banner->placeAd());
    take();

    banner->click();
    EXPECT_THAT(take(), ElementsAre("clicked", "confirm?", "browser will appear", "presenter?", "browser did appear"));
    // The landing page is presented from the delegate's presenter.
    EXPECT_EQ(bannerDelegate->presenter->presentedViewController(), banner->landingPage());

    banner->shareLandingPage("http://example.com/a");
    // Sharing passes the URL through; closing the page sends both close calls and takes the page
    // off the presenter.
    banner->closeLandingPage();
    EXPECT_THAT(take(), ElementsAre("browser share http://example.com/a", "browser will close", "browser did close"));
    EXPECT_EQ(bannerDelegate->presenter->presentedViewController(), nullptr);

    bannerDelegate->confirm = true;
    banner->click();
    // With confirm true the click stops after the question, and no browser calls are made.
    EXPECT_THAT(take(), ElementsAre("clicked", "confirm?")) << "a confirmation alert would come first";
}

} // namespace
