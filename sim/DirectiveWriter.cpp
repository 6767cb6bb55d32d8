/*
 * Turns each directive record back into its scenario line. `Line` has one call operator per
 * alternative of DirectiveBody and builds the unescaped text from small helpers: numbers through
 * plainNumber, sizes as WIDTHxHEIGHT, durations, `-` for absent values, and enum words looked up
 * in the same tables the parsers read. `DirectiveWriter::line` visits the body with `Line`, then
 * puts a backslash before each `#`. Nothing keeps state between calls.
 */
#include "sim/DirectiveWriter.h"

#include "sim/PlainNumber.h"

#include <variant>

namespace sim {

namespace {

namespace d = directive;

std::string number(double value) { return plainNumber(value); }

// Width, then `x`, then height, each written by plainNumber with no blanks between them.
std::string size(double width, double height) { return number(width) + "x" + number(height); }

// An absent value becomes `-`, the mark the parsers read as absent.
std::string orDash(std::optional<std::string> const& text) { return text.value_or("-"); }

// `text` after a blank, unless it is empty.
std::string value(std::string const& text) { return text.empty() ? "" : " " + text; }

// A literal key is written as its own text; any other kind is written as its word from
// kSlotKeyWords.
std::string slotKey(SlotKeyName const& key)
{
    if (key.kind == SlotKeyName::Kind::literal)
        return key.literal;
    return std::string(requiredWord(kSlotKeyWords, key.kind, "slot key"));
}

// The word of `value` in `words`, after a blank.
template <typename Value, std::size_t N>
std::string word(std::array<Word<Value>, N> const& words, Value const& value, char const* what)
{
    // The word comes with its leading blank, so callers append it straight after the directive's
    // name ("video ready" + " yes" style) without adding their own.
    std::string text(1, ' ');
    return text.append(requiredWord(words, value, what));
}

// An idiom without a word is written as its number, which no line takes.
std::string idiom(std::optional<UIUserInterfaceIdiom> idiom)
{
    // A known idiom is written as its word; any other value is written as its integer through
    // std::to_string.
    if (auto const word = wordOf(d::Device::kIdioms, idiom))
        return std::string(*word);
    return std::to_string(*idiom);
}

// A duration in milliseconds when that is exact, otherwise in seconds to the nanosecond.
std::string duration(std::chrono::nanoseconds span)
{
    // Trace: 250'000'000 ns divides by 1'000'000 and gives "250ms", and 0 gives "0ms".
    // 1'234'500'000 ns does not, so the fraction is "234500000", trimmed to "2345", and the result
    // is "1.2345s".
    auto const ns = span.count();
    if (ns % 1'000'000 == 0)
        return std::to_string(ns / 1'000'000) + "ms";
    std::string fraction = std::to_string(ns % 1'000'000'000);
    // Left-pads the fraction to nine digits so 1 ns reads "000000001" and not "1", which gives
    // "0.000000001s".
    fraction.insert(0, 9 - fraction.size(), '0');
    // The trim never empties the string: reaching here means ns % 1'000'000 is nonzero, so the
    // fraction has a nonzero digit.
    while (fraction.back() == '0')
        fraction.pop_back();
    return std::to_string(ns / 1'000'000'000) + "." + fraction + "s";
}

// Every directive, written with its values; `#` is escaped afterwards.
struct Line {
    // ---- setup
    std::string operator()(d::Device const& device) const
    {
        // Writes the idiom, the size, then `scale=` and `version=` in that fixed order; the
        // version is appended as it stands.
        return "device " + idiom(device.idiom) + " " + size(device.width, device.height) + " scale=" + number(device.scale)
            + " version=" + device.version;
    }
    // `value` drops the blank when the config value is empty, so the line ends right after the
    // name with no trailing blank.
    std::string operator()(d::Config const& config) const { return "config " + config.name + value(config.value); }
    std::string operator()(d::ConfigFile const& file) const { return "config-file " + file.path; }
    std::string operator()(d::Image const& image) const { return "image " + image.name + " " + size(image.width, image.height); }
    std::string operator()(d::Info const& info) const { return "info " + info.key + value(info.value); }
    std::string operator()(d::Scheme const& scheme) const { return "scheme " + scheme.name; }
    std::string operator()(d::VideoZone const& zone) const { return "video zone " + zone.zone + word(kOnOff, zone.on, "switch"); }
    std::string operator()(d::VideoReady const& ready) const { return "video ready" + word(kYesNo, ready.ready, "answer"); }
    std::string operator()(d::RandomSeed const& seed) const { return "random " + std::to_string(seed.seed); }
    std::string operator()(d::LaunchImagePlugin const& plugin) const
    {
        return "launch-image-plugin" + word(d::LaunchImagePlugin::kModes, plugin.mode, "launch-image plug-in mode");
    }

    // ---- setup or run
    std::string operator()(d::DeviceOrientation const& turn) const { return "device orientation " + std::to_string(turn.orientation); }
    // Both orientations are written as their integer values, not as words.
    std::string operator()(d::StatusBarOrientation const& bar) const { return "statusbar orientation " + std::to_string(bar.orientation); }
    std::string operator()(d::StatusBarHeight const& bar) const { return "statusbar height " + number(bar.height); }

    // ---- run
    std::string operator()(d::Launch const&) const { return "launch"; }
    std::string operator()(d::Advance const& advance) const { return "advance " + duration(advance.duration); }
    std::string operator()(d::Settle const&) const { return "settle"; }
    std::string operator()(d::PageLoaded const&) const { return "page loaded"; }
    // Always four fields separated by single blanks; service, action and callback id become `-`
    // when absent. The arguments are written as they stand between the action and the callback id.
    std::string operator()(d::PageExec const& exec) const
    {
        return "page exec " + orDash(exec.service) + " " + orDash(exec.action) + " "
            + exec.arguments + " " + orDash(exec.callbackId);
    }
    std::string operator()(d::PageBridge const& bridge) const { return "page bridge" + value(bridge.text); }
    std::string operator()(d::AppOpenUrl const& open) const { return "app open-url " + orDash(open.url); }
    std::string operator()(d::AppMemoryWarning const&) const { return "app memory-warning"; }
    std::string operator()(d::ViewResize const& resize) const { return "view resize " + size(resize.width, resize.height); }
    std::string operator()(d::ViewUnload const&) const { return "view unload"; }
    std::string operator()(d::ViewLoad const&) const { return "view load"; }
    std::string operator()(d::SdkSplash const& splash) const
    {
        std::string const line = "sdk splash" + word(d::SdkSplash::kEvents, splash.event, "splash-ad event");
        // Only the `failed` event carries the failure text; every other splash event is written as
        // its word alone.
        return splash.event == d::SdkSplash::Event::failed ? line + value(splash.failure) : line;
    }
    std::string operator()(d::SdkBanner const& banner) const
    {
        return "sdk banner" + word(d::SdkBanner::kEvents, banner.event, "banner event");
    }
    std::string operator()(d::SdkInterstitialStatus const& status) const
    {
        // Key and code are each written as `-` when absent, so the line always has both fields.
        return "sdk interstitial status " + (status.key ? slotKey(*status.key) : "-") + " "
            + (status.code ? std::to_string(*status.code) : "-");
    }
    std::string operator()(d::SdkInterstitial const& event) const
    {
        return "sdk interstitial" + word(d::SdkInterstitial::kEvents, event.event, "interstitial event") + " " + slotKey(event.key);
    }
    std::string operator()(d::SdkVideoCompleted const& video) const
    {
        std::string text = "sdk video completed";
        // The item position is written when there is an item or when the video was skipped, so
        // `skipped` always has a field before it: skipped with no item gives "sdk video completed
        // - skipped".
        if (video.item || video.skipped)
            text.append(" ").append(orDash(video.item));
        if (video.skipped)
            text += " skipped";
        return text;
    }
    std::string operator()(d::TransitionInterrupt const&) const { return "transition interrupt"; }
    std::string operator()(d::State const&) const { return "state"; }
};

} // namespace

std::string DirectiveWriter::line(DirectiveBody const& directive)
{
    // std::visit calls the `Line` operator for whichever alternative the body holds; a body whose
    // enum has no word throws out of requiredWord here, before anything is escaped.
    std::string const text = std::visit(Line {}, directive);
    std::string escaped;
    escaped.reserve(text.size());
    // Escapes after the whole line is built, so a `#` in any value is covered: "info k a#b"
    // becomes "info k a\#b". Backslashes already present are left as they are.
    for (char c : text) {
        if (c == '#')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace sim
