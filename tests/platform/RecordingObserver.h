/*
 * Turns each ProcessObserver callback into one text line: a fixed prefix followed by its values.
 * Tests can then compare what a process showed with plain string vectors, and their expected
 * strings must match the formats built here exactly.
 */
#pragma once

#include "platform/CoreGraphics/CGGeometry.h"
#include "platform/UIKit/UIView.h"
#include "platform/process/Process.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Test helper: records what a simulated process shows, one short line per
// event ("log ok sp", "js window.closeSplash();", "interface 3"...), in order.
// Add it to a process's observers for the time of a test; `since(mark)` and
// `count(line)` read the record.
class RecordingObserver final : public ProcessObserver {
public:
    // Public so tests can compare the whole record at once. add only appends, so any index taken
    // by mark stays valid.
    std::vector<std::string> lines;

    std::size_t mark() const { return lines.size(); }
    std::vector<std::string> since(std::size_t mark) const
    {
        // A mark past the current size, for example one taken before lines was cleared, gives an
        // empty result instead of reading past the end.
        return { lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, lines.size())), lines.end() };
    }
    // Counts exact matches of the whole line, prefix included, such as "interface 3".
    long count(std::string_view line) const { return std::count(lines.begin(), lines.end(), line); }
    bool contains(std::string_view line) const { return count(line) > 0; }
    // Position of the first `line`, or -1.
    long indexOf(std::string_view line) const
    {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
    }

    // %g prints whole values without a decimal point, so 568.0 becomes "568" and frames read like
    // "0 0 568 320".
    static std::string number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    static std::string rect(CGRect r)
    {
        // The order is x, y, width, height.
        return number(r.origin.x) + " " + number(r.origin.y) + " " + number(r.size.width) + " " + number(r.size.height);
    }

    void didWriteLog(std::string_view line) override { add("log ", line); }
    void didReportFault(std::string_view what) override { add("fault ", what); }
    void didEvaluateScript(std::string_view script) override { add("js ", script); }
    // "result CALLBACK STATUS MESSAGE", with " (keep callback)" after it when the flag is on.
    void didDeliverPluginResult(std::string_view callbackId, int status, std::string_view message, bool keepCallback) override
    {
        add("result ", resultText(callbackId, status, message, keepCallback));
    }
    static std::string resultText(std::string_view callbackId, int status, std::string_view message, bool keepCallback)
    {
        return std::string(callbackId) + " " + std::to_string(status) + " " + std::string(message) + (keepCallback ? " (keep callback)" : "");
    }
    void didStartAnalytics(std::string_view key, int policy, std::string_view channel) override
    {
        add("analytics start ", std::string(key) + " " + std::to_string(policy) + " " + std::string(channel));
    }
    void didSetDeviceOrientation(long orientation) override { add("device ", std::to_string(orientation)); }
    void didTurnInterface(long orientation) override { add("interface ", std::to_string(orientation)); }
    // A missing URL is shown as "-".
    void didOpenURL(std::optional<std::string> const& url) override { add("open-url ", url.value_or("-")); }
    void didLookUpImage(std::string_view name, bool found) override { add("image ", std::string(name) + (found ? " found" : " missing")); }
    void didSetFrame(UIView& view) override { add("frame ", rect(view.frame())); }
    // Events with no values still add their channel text; "removed" has no trailing space.
    void didRemoveFromSuperview(UIView&) override { add("removed", ""); }
    void didSetUserInteractionEnabled(UIView&, bool enabled) override { add("touches ", enabled ? "on" : "off"); }
    void didLoadAndShowSplashAd() override { add("splash show", ""); }
    void didShowRewardedVideo() override { add("video show", ""); }
    void didHandOverOpenURL(std::string_view url) override { add("hand-over ", url); }

private:
    // Each channel carries its own trailing space when a value follows it.
    void add(std::string_view channel, std::string_view text) { lines.push_back(std::string(channel) + std::string(text)); }
};
