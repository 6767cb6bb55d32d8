#include "platform/UIKit/UIActivityIndicatorView.h"
#include "platform/UIKit/UIView.h"
#include "platform/process/Process.h"
#include "tests/platform/RecordingObserver.h"

#include <gtest/gtest.h>

namespace {

// Collects the key path of each change notice, in order.
struct KeyPathRecorder final : NSObject {
    std::vector<std::string> keyPaths;
    void observeValueForKeyPath(std::string_view keyPath, NSObject*, NSDictionary const&, void*) override
    {
        keyPaths.emplace_back(keyPath);
    }
};

class ViewTest : public ::testing::Test {
protected:
    ViewTest() { process.observers().add(&events); }
    ~ViewTest() override { process.observers().remove(&events); }

    Process process;
    RecordingObserver events;
};

TEST_F(ViewTest, FrameAndBoundsReportToKeyValueObservers)
{
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    auto watcher = std::make_shared<KeyPathRecorder>();
    view->addObserver(watcher, "frame", 0, nullptr);
    view->addObserver(watcher, "bounds", 0, nullptr);

    view->setFrame(CGRectMake(0, 20, 320, 548));
    // With the identity transform, the new bounds size becomes the frame size around the same
    // centre. Only frame and bounds notices reach the watcher.
    view->setBounds(CGRectMake(0, 0, 568, 300));
    EXPECT_EQ(watcher->keyPaths, (std::vector<std::string> { "frame", "bounds" }));
    EXPECT_EQ(events.lines, std::vector<std::string> { "frame 0 20 320 548" }) << "only setFrame reports didSetFrame";
    EXPECT_EQ(view->frame().size, CGSizeMake(568, 300)) << "the bounds keep the centre and set the size";

    // Observation is added with a shared_ptr but ended with a raw pointer.
    view->removeObserver(watcher.get(), "frame");
    view->removeObserver(watcher.get(), "bounds");
    view->setFrame(CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(watcher->keyPaths.size(), 2U);
    // Removals that match registrations record no fault.
    EXPECT_TRUE(process.faults().empty());
}

TEST_F(ViewTest, EndingAnUnregisteredObservationIsAFault)
{
    auto view = std::make_shared<UIView>();
    auto watcher = std::make_shared<KeyPathRecorder>();
    view->addObserver(watcher, "frame", 0, nullptr);
    view->removeObserver(watcher.get(), "frame");
    // A second removal of "frame", and the removal of "bounds" that was never added, each record
    // one fault naming the quoted key path.
    view->removeObserver(watcher.get(), "frame");
    view->removeObserver(watcher.get(), "bounds");
    ASSERT_EQ(process.faults().size(), 2U);
    EXPECT_NE(process.faults()[0].find("\"frame\""), std::string::npos);
    EXPECT_NE(process.faults()[1].find("\"bounds\""), std::string::npos);
}

TEST_F(ViewTest, SubviewsBackToFrontAndRemovalReleases)
{
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto back = std::make_shared<UIView>();
    auto front = std::make_shared<UIView>();
    parent->addSubview(front);
    // Index 0 is the back, so subviews lists back to front.
    parent->insertSubviewAtIndex(back, 0);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<UIView>> { back, front }));
    EXPECT_EQ(front->superview(), parent);

    // Adding a view that is already a subview moves it to the front instead of adding it twice.
    parent->addSubview(back);  // moves to the front
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<UIView>> { front, back }));

    std::weak_ptr<UIView> weakFront = front;
    front.reset();
    // lock() keeps the view alive only for this call. Once it returns, the superview's released
    // handle was the last one.
    weakFront.lock()->removeFromSuperview();
    EXPECT_TRUE(weakFront.expired()) << "the superview held the last handle";
    EXPECT_EQ(events.lines, std::vector<std::string> { "removed" });

    back->removeFromSuperview();
    // The second call finds no superview and reports nothing.
    back->removeFromSuperview();
    EXPECT_EQ(events.count("removed"), 2) << "a view without a superview reports nothing";
}

// A subview that a view kept from its own removal: told it moved, reported removed.
struct MoveRecorder final : UIView {
    std::vector<bool> moves;  // whether it had a superview after each move
    // Runs after the superview has changed, so it records the new state.
    void didMoveToSuperview() override { moves.push_back(superview() != nullptr); }
};

TEST_F(ViewTest, AViewThatGoesAwayTakesItsSubviewsOutOfItFirst)
{
    auto parent = std::make_shared<UIView>();
    auto kept = std::make_shared<MoveRecorder>();
    auto inner = std::make_shared<UIView>();
    parent->addSubview(kept);
    // No other handle exists, so this view is destroyed along with the parent.
    parent->addSubview(std::make_shared<UIView>());  // held by the parent alone
    kept->addSubview(inner);
    std::weak_ptr<UIView> const weakParent = parent;

    parent.reset();
    EXPECT_TRUE(weakParent.expired());
    EXPECT_EQ(kept->superview(), nullptr);
    // true from being added, and false from the parent removing it as the parent went away.
    EXPECT_EQ(kept->moves, (std::vector<bool> { true, false }));
    EXPECT_EQ(events.count("removed"), 2) << "each subview of the view that went";
    EXPECT_EQ(inner->superview(), kept) << "a subview that stays keeps its own subviews";

    kept->removeFromSuperview();
    EXPECT_EQ(events.count("removed"), 2) << "it is in no view any more";
}

TEST(ViewAtProcessEnd, AViewThatGoesWithItsProcessReportsNothing)
{
    RecordingObserver events;
    std::shared_ptr<UIView> parent;
    {
        Process process;
        process.observers().add(&events);
        parent = std::make_shared<UIView>();
        parent->addSubview(std::make_shared<UIView>());
        // The reset runs during process teardown. Removals then produce no "removed" lines.
        process.atExit([&] { parent.reset(); });
    }
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(ViewTest, AddingAViewIntoItselfIsAFaultAndChangesNothing)
{
    auto parent = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    parent->addSubview(child);
    // Adding the parent into its own child, and adding the parent into itself, would each form a
    // cycle. That makes two faults, and the tree stays unchanged.
    child->addSubview(parent);
    parent->addSubview(parent);
    EXPECT_EQ(process.faults().size(), 2U);
    EXPECT_EQ(parent->superview(), nullptr);
    EXPECT_TRUE(child->subviews().empty());
}

TEST_F(ViewTest, UserInteractionReportsOnlyChangesAndCoversTheSubviews)
{
    auto parent = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    parent->addSubview(child);
    // The view is already enabled, so this call reports nothing. Only the real changes at 874 and
    // 877 are reported.
    parent->setUserInteractionEnabled(true);
    parent->setUserInteractionEnabled(false);
    parent->setUserInteractionEnabled(false);
    // The child's own setting is untouched, but a disabled superview stops it from receiving
    // touches.
    EXPECT_FALSE(child->receivesTouches());
    parent->setUserInteractionEnabled(true);
    EXPECT_TRUE(child->receivesTouches());
    EXPECT_EQ(events.lines, (std::vector<std::string> { "touches off", "touches on" }));
}

TEST_F(ViewTest, AutoresizingFollowsTheSuperviewsBounds)
{
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    auto filling = std::make_shared<UIView>(root->bounds());
    // Flexible width and height make the frame follow the root's new bounds, from 320x568 to
    // 568x320.
    filling->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    auto spinner = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
    spinner->setCenter(CGPointMake(160, 284));
    spinner->setAutoresizingMask(45);
    auto fixed = std::make_shared<UIView>(CGRectMake(0, 64, 320, 50));
    root->addSubview(filling);
    root->addSubview(spinner);
    root->addSubview(fixed);

    root->setBounds(CGRectMake(0, 0, 568, 320));
    EXPECT_EQ(filling->frame(), CGRectMake(0, 0, 568, 320));
    EXPECT_EQ(spinner->center(), CGPointMake(284, 160)) << "flexible margins keep it centred";
    // The spinner keeps its 37x37 size. Only its position follows the bounds.
    EXPECT_EQ(spinner->frame().size, CGSizeMake(37, 37));
    // With no autoresizing mask, the frame stays as set.
    EXPECT_EQ(fixed->frame(), CGRectMake(0, 64, 320, 50));
}

TEST_F(ViewTest, QuarterTurnSwapsTheFramesSides)
{
    auto view = std::make_shared<UIView>();
    view->setTransform(CGAffineTransformMakeRotation(M_PI / 2));
    view->setFrame(CGRectMake(0, 0, 568, 320));
    // With a quarter turn, the frame keeps the given 568x320, while the bounds take the swapped
    // sides.
    EXPECT_EQ(view->frame(), CGRectMake(0, 0, 568, 320));
    EXPECT_EQ(view->bounds().size, CGSizeMake(320, 568));
    view->setTransform(CGAffineTransformIdentity);
    EXPECT_EQ(view->frame().size, CGSizeMake(320, 568));
    // Back to identity, the frame is the bounds' 320x568 around centre (284, 160), so its origin
    // is at (124, -124).
    EXPECT_EQ(view->center(), CGPointMake(284, 160));
}

} // namespace
