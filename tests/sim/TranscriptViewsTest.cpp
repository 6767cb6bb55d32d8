/*
 * Tests that a Transcript registered as an observer of a Process writes one text line for each
 * reported view event: the launch-image view's image, frame and removal, and each change in
 * whether the root view takes touches. The fixture adds the transcript in its constructor and
 * removes it in its destructor, so every view call in a test body reaches it. Each test compares
 * the whole output at the end.
 */
#include "sim/Transcript.h"

#include "platform/Foundation/NSBundle.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>

namespace {

class TranscriptViewsTest : public testing::Test {
protected:
    TranscriptViewsTest() { process_.observers().add(&transcript_); }
    ~TranscriptViewsTest() override { process_.observers().remove(&transcript_); }

    Process process_;
    std::ostringstream out_;
    Transcript transcript_ { out_, Transcript::Format::text };
};

TEST_F(TranscriptViewsTest, FollowsTheImageViewThatShowsTheLaunchImage)
{
    // Registers a 320x568 image under this name, so the imageNamed call below finds it.
    NSBundle::mainBundle()->addImage("Default-568h", CGSizeMake(320, 568));
    auto const superview = std::make_shared<UIView>(CGRectMake(0, 0, 568, 320));
    auto const imageView = std::make_shared<UIImageView>();
    auto const other = std::make_shared<UIView>();
    superview->addSubview(imageView);
    superview->addSubview(other);

    imageView->setImage(UIImage::imageNamed("Default-568h"));
    imageView->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    // Set while the quarter-turn rotation is in place, this frame is written with "quarter-turn";
    // the other view's frame on the next line writes nothing.
    imageView->setFrame(CGRectMake(124, -124, 320.5, 568));
    other->setFrame(CGRectMake(1, 2, 3, 4));
    imageView->setTransform(CGAffineTransformIdentity);
    // The width 378.66666 is written as 378.667 in the expected output.
    imageView->setFrame(CGRectMake(0, -20, 378.66666, 568));
    (void)UIImage::imageNamed("Missing");
    // Clearing the image and removing the other view write nothing; only the image view's own
    // removal writes "removed".
    imageView->setImage(nullptr);
    other->removeFromSuperview();
    imageView->removeFromSuperview();

    EXPECT_EQ(out_.str(),
        "0.000 launch-image image Default-568h\n"
        "0.000 launch-image frame 124 -124 320.5 568 quarter-turn\n"
        "0.000 launch-image frame 0 -20 378.667 568 identity\n"
        "0.000 launch-image image Missing\n"
        "0.000 launch-image removed\n");
}

TEST_F(TranscriptViewsTest, ReportsOnlyChangesOfTheRootViewsTouches)
{
    auto root = std::make_shared<UIView>();
    auto const other = std::make_shared<UIView>();
    // The hook captures `root` by reference, so each later reassignment of `root` changes which
    // view counts as the root.
    transcript_.setHooks({ [&root](UIView const& view) { return &view == root.get(); } });

    other->setUserInteractionEnabled(false);
    root->setUserInteractionEnabled(false);
    // Setting the same value again writes nothing; the next line turns touches on again and writes
    // "on".
    root->setUserInteractionEnabled(false);
    root->setUserInteractionEnabled(true);
    // A root view loaded again starts out taking touches.
    root = std::make_shared<UIView>();
    // Writes nothing, since the new root already takes touches; the next line writes "off".
    root->setUserInteractionEnabled(true);
    root->setUserInteractionEnabled(false);
    // One loaded in place of a view that took none takes them: said when the
    // window places it.
    root = std::make_shared<UIView>();
    other->setFrame(CGRectMake(0, 0, 1, 1));
    // Writes "on" because this root replaces one that took no touches; the second frame writes
    // nothing more.
    root->setFrame(CGRectMake(0, 0, 320, 568));
    root->setFrame(CGRectMake(0, 0, 320, 548));

    EXPECT_EQ(out_.str(),
        "0.000 view touches off\n"
        "0.000 view touches on\n"
        "0.000 view touches off\n"
        "0.000 view touches on\n");
}

} // namespace
