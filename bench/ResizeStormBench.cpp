// Resize storm: while the launch image is up, the controller's view changes
// its frame and bounds 5,000 times, alternating two sizes (10,000 reports, each
// of which runs the plug-in's `updateImage`), beside the placement function
// alone on the same inputs. Two cases: an image of the screen's size (placed
// as it is, below the status bar on old systems) and an image twice the
// screen's size (scaled to fill the view, which reads the view's bounds).
//
// For the split of the cost: `updateImage` and `updateBounds` called directly,
// 10,000 times at one size, without the view's own resizing and the
// observation that deliver each report.
//
// The number of image look-ups is counted in an untimed pass of the same storm
// with an observer attached, from the launch on (the views are made there).
#include "Plugins/LaunchImageChoice.h"
#include "Plugins/LaunchImagePlacement.h"
#include "Plugins/PWKSplashScreen.h"
#include "bench/AllocationCounter.h"
#include "bench/LimitRatioReporter.h"
#include "platform/UIKit/UIApplication.h"
#include "platform/UIKit/UIDevice.h"
#include "platform/UIKit/UIImage.h"
#include "platform/UIKit/UIImageView.h"
#include "platform/UIKit/UIScreen.h"
#include "platform/UIKit/UIView.h"
#include "shell/MainViewController.h"
#include "sim/LaunchedShell.h"
#include "sim/ShellSetup.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr int kReports = 10'000;
constexpr std::array<CGSize, 2> kSizes { CGSize { 320, 568 }, CGSize { 320, 548 } };  // without and with the in-call bar

enum class Case { screenSized, aspectFill };

ShellSetup setupFor(Case which)
{
    CGSize const image = which == Case::screenSized ? CGSize { 320, 568 } : CGSize { 640, 1136 };
    return ShellSetup::phone().withLaunchImagePlugin().withImage("Default-568h", image);
}

// Counts the package's image look-ups and the names looked up.
class ImageLookUpCounter final : public ProcessObserver {
public:
    void didLookUpImage(std::string_view name, bool) override
    {
        ++lookUps;
        names.emplace(name);
    }
    std::uint64_t lookUps = 0;
    std::set<std::string, std::less<>> names;
};

// The root view changes its frame, then its bounds, to `size`: two reports.
void resize(UIView& view, CGSize size)
{
    CGRect frame = view.frame();
    frame.size = size;
    view.setFrame(frame);
    view.setBounds(CGRectMake(0, 0, size.width, size.height));
}

// Not inlined, so that a profiler can count inside it alone (docs/performance.md).
[[gnu::noinline]] void storm(UIView& view)
{
    for (int i = 0; i < kReports / 2; ++i)
        resize(view, kSizes[static_cast<std::size_t>(i % 2)]);
}

// The launched shell with the launch image up, or an error on `state`.
struct Covered {
    std::shared_ptr<PWKSplashScreen> plugin;
    std::shared_ptr<UIView> view;
};
Covered covered(benchmark::State& state, LaunchedShell const& shell)
{
    auto const plugin = LaunchedShell::launchImagePlugin();
    auto const controller = LaunchedShell::controller();
    if (!shell.launched() || !plugin || !plugin->imageView() || !plugin->imageView()->image() || !controller) {
        state.SkipWithError("the launch image is not up");
        return {};
    }
    return { plugin, controller->view() };
}

void perReportCounters(benchmark::State& state, std::uint64_t allocations)
{
    double const reports = static_cast<double>(state.iterations()) * kReports;
    state.counters["per_report"] = benchmark::Counter(kReports, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_report"] = reports > 0 ? static_cast<double>(allocations) / reports : 0;
}

void BM_ResizeStorm(benchmark::State& state, Case which)
{
    ImageLookUpCounter lookUps;
    LaunchedShell shell(setupFor(which), &lookUps);
    Covered const up = covered(state, shell);
    if (!up.view)
        return;
    storm(*up.view);  // the untimed, observed pass
    shell.detach();
    if (lookUps.lookUps != lookUps.names.size()) {
        state.SkipWithError("more image look-ups than distinct names");
        return;
    }

    std::uint64_t const before = AllocationCounter::count();
    for (auto _ : state)
        storm(*up.view);
    perReportCounters(state, AllocationCounter::count() - before);
    state.counters["image_lookups"] = static_cast<double>(lookUps.lookUps);
    state.counters["distinct_names"] = static_cast<double>(lookUps.names.size());

    if (!shell.process().faults().empty() || !shell.process().log().lines().empty())
        state.SkipWithError("the storm logged a line or a platform fault");
}

// The placement's inputs as `updateBounds` gathers them with the view at `size`.
struct PlacementInputs {
    CGSize image;
    CGSize screen;
    long orientation = 0;
    CurrentDevice device;
    CGFloat statusBarHeight = 0;
    std::string systemVersion;
    CGSize viewBounds;
};

PlacementInputs gather(PWKSplashScreen const& plugin, UIView& view, CGSize size)
{
    resize(view, size);
    PlacementInputs inputs;
    inputs.image = plugin.imageView()->image()->size();
    inputs.screen = view.convertRectFromView(UIScreen::mainScreen()->bounds(), nullptr).size;
    inputs.orientation = LaunchedShell::controller()->interfaceOrientation();
    inputs.device = plugin.getCurrentDevice();
    inputs.statusBarHeight = view.convertRectFromView(UIApplication::sharedApplication()->statusBarFrame(), nullptr).size.height;
    inputs.systemVersion = UIDevice::currentDevice()->systemVersion();
    inputs.viewBounds = view.bounds().size;
    return inputs;
}

void BM_PlacementAlone(benchmark::State& state, Case which)
{
    LaunchedShell shell(setupFor(which));
    Covered const up = covered(state, shell);
    if (!up.view)
        return;
    std::array<PlacementInputs, 2> const inputs { gather(*up.plugin, *up.view, kSizes[0]), gather(*up.plugin, *up.view, kSizes[1]) };

    std::uint64_t const before = AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < kReports; ++i) {
            PlacementInputs const& in = inputs[static_cast<std::size_t>((i / 2) % 2)];
            LaunchImagePlacement const placement = LaunchImagePlacement::place(
                in.image, in.screen, in.orientation, in.device, [&] { return in.statusBarHeight; },
                [&]() -> std::string const& { return in.systemVersion; }, [&] { return in.viewBounds; });
            benchmark::DoNotOptimize(placement);
        }
    }
    perReportCounters(state, AllocationCounter::count() - before);
}

template <void (PWKSplashScreen::*operation)()>
void BM_PluginStepAlone(benchmark::State& state, Case which)
{
    LaunchedShell shell(setupFor(which));
    Covered const up = covered(state, shell);
    if (!up.view)
        return;
    PWKSplashScreen& plugin = *up.plugin;
    std::uint64_t const before = AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < kReports; ++i)
            (plugin.*operation)();
    }
    perReportCounters(state, AllocationCounter::count() - before);
}

void BM_UpdateImageAlone(benchmark::State& state, Case which) { BM_PluginStepAlone<&PWKSplashScreen::updateImage>(state, which); }
void BM_UpdateBoundsAlone(benchmark::State& state, Case which) { BM_PluginStepAlone<&PWKSplashScreen::updateBounds>(state, which); }

BENCHMARK_CAPTURE(BM_PlacementAlone, screen_sized, Case::screenSized);
BENCHMARK_CAPTURE(BM_UpdateBoundsAlone, screen_sized, Case::screenSized);
BENCHMARK_CAPTURE(BM_UpdateImageAlone, screen_sized, Case::screenSized);
BENCHMARK_CAPTURE(BM_ResizeStorm, screen_sized, Case::screenSized);
BENCHMARK_CAPTURE(BM_PlacementAlone, aspect_fill, Case::aspectFill);
BENCHMARK_CAPTURE(BM_UpdateBoundsAlone, aspect_fill, Case::aspectFill);
BENCHMARK_CAPTURE(BM_UpdateImageAlone, aspect_fill, Case::aspectFill);
BENCHMARK_CAPTURE(BM_ResizeStorm, aspect_fill, Case::aspectFill);

} // namespace

int main(int argc, char** argv)
{
    std::vector<LimitRatioReporter::Pair> pairs;
    for (std::string const which : { "screen_sized", "aspect_fill" }) {
        std::string const limit = "BM_PlacementAlone/" + which;
        pairs.push_back({ "BM_ResizeStorm/" + which, limit, 2.0, {} });
        pairs.push_back({ "BM_UpdateImageAlone/" + which, limit, 0, {} });
        pairs.push_back({ "BM_UpdateBoundsAlone/" + which, limit, 0, {} });
    }
    return LimitRatioReporter::runAll(argc, argv, std::move(pairs));
}
