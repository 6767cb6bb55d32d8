/*
 * Reads the container configuration XML into a PWKConfig and gathers errors as "file:line:
 * message" texts. parse loads the text with pugixml as a fragment, so it can find the single root
 * element and report stray text and extra roots. ContainerReader then reads each child of
 * <container>, and ElementReader checks one element's attributes and content against the schema.
 * ErrorList turns pugixml byte offsets into line numbers for every message. When the result is not
 * ok after reading, the config is reset to its defaults, so the caller gets either a full
 * configuration or a default one.
 */
#include "platform/container/PWKConfigParser.h"

#include "platform/Foundation/UnicodeText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

namespace {

// Collects errors against one text and turns byte offsets into lines. The
// offsets of the text's line feeds are found once, so that each line asked for
// costs a binary search, whatever the number of elements.
class ErrorList {
public:
    ErrorList(std::string_view text, std::string_view fileName, std::vector<std::string>& errors)
        : text_(text)
        , fileName_(fileName)
        , errors_(errors)
    {
        // Line-feed offsets are collected in ascending order, which the binary search in lineAt
        // needs.
        for (std::size_t at = text_.find('\n'); at != std::string_view::npos; at = text_.find('\n', at + 1))
            lineFeeds_.push_back(at);
    }

    // The 1-based line of `offset`: one more than the line feeds before it;
    // past any whitespace when `skipSpace`.
    std::size_t lineAt(std::ptrdiff_t offset, bool skipSpace = false) const
    {
        // A negative offset or one past the end, like pugixml's when there is nothing more to
        // read, is kept inside the text.
        auto position = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size())));
        if (skipSpace) {
            // Text nodes can start with the indentation that comes before their first visible
            // character, so their line is taken from that character.
            while (position < text_.size() && std::string_view(" \t\r\n").find(text_[position]) != std::string_view::npos)
                ++position;
        }
        return 1 + static_cast<std::size_t>(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), position) - lineFeeds_.begin());
    }

    std::size_t lineOf(pugi::xml_node node) const
    {
        bool const isText = node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
        return lineAt(node.offset_debug(), isText);
    }

    void add(std::size_t line, std::string const& message)
    {
        // Example: "config.xml:3: unknown element <foo> in <container>".
        errors_.push_back(std::string(fileName_) + ":" + std::to_string(line) + ": " + message);
    }

    void add(pugi::xml_node node, std::string const& message) { add(lineOf(node), message); }

private:
    std::string_view text_;
    std::string_view fileName_;
    std::vector<std::string>& errors_;
    std::vector<std::size_t> lineFeeds_;  // ascending
};

// Names and values from the file, quoted as messages quote input (bounded).
std::string inQuotes(std::string_view text) { return unicode::boundedQuote(text, "\"", "\""); }

std::string tag(pugi::xml_node element) { return unicode::boundedQuote(element.name(), "<", ">"); }

// Reads the attributes of an empty element of the schema, reporting unknown,
// repeated and missing ones and any content.
class ElementReader {
public:
    ElementReader(pugi::xml_node element, ErrorList& errors)
        : element_(element)
        , errors_(errors)
    {
    }

    // Reports everything not in `known`, and content of any kind.
    void check(std::initializer_list<std::string_view> known)
    {
        // Every name goes into seen, even an unknown one, so a repeated unknown name is reported
        // as unknown each time rather than as given twice.
        std::vector<std::string_view> seen;
        for (pugi::xml_attribute attribute : element_.attributes()) {
            std::string_view const name = attribute.name();
            if (std::find(known.begin(), known.end(), name) == known.end())
                errors_.add(element_, "unknown attribute " + inQuotes(name) + " on " + tag(element_));
            else if (std::find(seen.begin(), seen.end(), name) != seen.end())
                errors_.add(element_, "attribute " + inQuotes(name) + " given twice on " + tag(element_));
            seen.push_back(name);
        }
        // Only the first element or text child is reported, because of the break; comments and
        // processing instructions pass.
        for (pugi::xml_node child : element_.children()) {
            if (child.type() == pugi::node_element || child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                errors_.add(child, tag(element_) + " takes no content");
                break;
            }
        }
    }

    // The attribute's value; reports it when it is missing, or empty unless `emptyAllowed`.
    std::optional<std::string> required(char const* name, bool emptyAllowed = false)
    {
        pugi::xml_attribute const attribute = element_.attribute(name);
        if (!attribute) {
            errors_.add(element_, tag(element_) + " needs the attribute " + inQuotes(name));
            return std::nullopt;
        }
        std::string value = attribute.value();
        // Present but empty is a separate error, which preference values opt out of through
        // emptyAllowed.
        if (value.empty() && !emptyAllowed) {
            errors_.add(element_, tag(element_) + " has an empty " + inQuotes(name));
            return std::nullopt;
        }
        return value;
    }

    std::optional<bool> flag(char const* name, bool fallback)
    {
        pugi::xml_attribute const attribute = element_.attribute(name);
        if (!attribute)
            return fallback;
        std::string_view const value = attribute.value();
        // Comparison is exact and case-sensitive: "True" or "1" is reported, and the nullopt tells
        // the caller the flag is unusable.
        if (value == "true")
            return true;
        if (value == "false")
            return false;
        errors_.add(element_, inQuotes(name) + " must be \"true\" or \"false\", not " + inQuotes(value));
        return std::nullopt;
    }

private:
    pugi::xml_node element_;
    ErrorList& errors_;
};

// Reads the children of the root element into `config`.
class ContainerReader {
public:
    ContainerReader(PWKConfig& config, ErrorList& errors)
        : config_(config)
        , errors_(errors)
    {
    }

    void read(pugi::xml_node root)
    {
        // <container> takes no attributes, so each one is reported.
        for (pugi::xml_attribute attribute : root.attributes())
            errors_.add(root, "unknown attribute " + inQuotes(attribute.name()) + " on " + tag(root));
        for (pugi::xml_node child : root.children()) {
            switch (child.type()) {
            case pugi::node_element:
                readElement(child);
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                errors_.add(child, "unexpected text in " + tag(root));
                break;
            default:
                break;  // comments, processing instructions
            }
        }
    }

private:
    void readElement(pugi::xml_node element)
    {
        std::string_view const name = element.name();
        if (name == "content")
            readContent(element);
        else if (name == "preference")
            readPreference(element);
        else if (name == "plugin")
            readPlugin(element);
        else
            errors_.add(element, "unknown element " + tag(element) + " in <container>");
    }

    void readContent(pugi::xml_node element)
    {
        ElementReader reader(element, errors_);
        reader.check({ "src" });
        // Checks run before the duplicate test, so a second <content> still gets its attribute
        // errors as well as the duplicate line.
        auto const src = reader.required("src");
        if (contentLine_) {
            errors_.add(element, "a second <content> (the first is on line " + std::to_string(*contentLine_) + ")");
            return;
        }
        // Recorded even when src is missing, so a later <content> is still reported as a second
        // one.
        contentLine_ = errors_.lineOf(element);
        if (src)
            config_.startPage = *src;
    }

    void readPreference(pugi::xml_node element)
    {
        ElementReader reader(element, errors_);
        reader.check({ "name", "value" });
        auto const name = reader.required("name");
        auto value = reader.required("value", true);
        if (!name)
            return;
        // Lower-cased before the duplicate check, so "Foo" and "foo" clash, in line with
        // PWKConfig's case-insensitive lookup.
        auto const key = PWKConfig::lowercased(*name);
        if (auto const first = preferenceLines_.find(key); first != preferenceLines_.end()) {
            errors_.add(element, "preference " + inQuotes(*name) + " given twice (the first is on line " + std::to_string(first->second) + ")");
            return;
        }
        // The line is recorded even when value is missing, so a later duplicate points here.
        preferenceLines_.emplace(key, errors_.lineOf(element));
        if (value)
            config_.setPreference(*name, std::move(*value));
    }

    void readPlugin(pugi::xml_node element)
    {
        ElementReader reader(element, errors_);
        reader.check({ "service", "class", "onload" });
        auto service = reader.required("service");
        auto className = reader.required("class");
        // When the onload attribute is absent the result is false, and a bad value comes back as
        // nullopt.
        auto const onload = reader.flag("onload", false);
        if (!service)
            return;
        // Unlike preferences, service names are compared exactly, so "Camera" and "camera" are two
        // services.
        if (auto const first = pluginLines_.find(*service); first != pluginLines_.end()) {
            errors_.add(element, "plugin service " + inQuotes(*service) + " given twice (the first is on line " + std::to_string(first->second) + ")");
            return;
        }
        pluginLines_.emplace(*service, errors_.lineOf(element));
        // Each service stands once (checked above), so the entry is new: no search.
        if (className && onload)
            config_.plugins.push_back({ std::move(*service), std::move(*className), *onload });
    }

    PWKConfig& config_;
    ErrorList& errors_;
    std::optional<std::size_t> contentLine_;
    std::map<std::string, std::size_t> preferenceLines_;
    std::map<std::string, std::size_t> pluginLines_;
};

} // namespace

PWKConfigParser::Result PWKConfigParser::parse(std::string_view text, std::string_view fileName)
{
    Result result;
    ErrorList errors(text, fileName, result.errors);

    // As a fragment, so that text beside the root element is kept and can be reported.
    pugi::xml_document document;
    // encoding_utf8 makes pugixml read the bytes as UTF-8 without detecting another encoding. The
    // fragment flag allows several top-level nodes instead of failing.
    pugi::xml_parse_result const parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!parsed) {
        // parsed.offset is where pugixml stopped, turned into the line of the parse error.
        errors.add(errors.lineAt(parsed.offset), std::string("not XML: ") + parsed.description());
        return result;
    }

    pugi::xml_node root;
    for (pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            errors.add(node, "text outside the root element");
        } else if (node.type() == pugi::node_element) {
            if (root)
                errors.add(node, "a second root element " + tag(node));
            else
                root = node;
        }
    }
    // "No root" is reported only when nothing else is wrong, at the text's last line, so a file
    // with only stray text gets just its text errors.
    if (!root && result.ok())
        errors.add(errors.lineAt(static_cast<std::ptrdiff_t>(text.size())), "no root element; expected <container>");
    else if (root && std::string_view(root.name()) != "container")
        errors.add(root, "the root element is " + tag(root) + "; expected <container>");
    else if (root)
        ContainerReader(result.config, errors).read(root);

    // Readers write into result.config as they go; this reset discards any part they wrote when
    // errors were found.
    if (!result.ok())
        result.config = PWKConfig {};
    return result;
}

PWKConfigParser::Result PWKConfigParser::parseFile(std::string const& path)
{
    std::error_code ignored;
    // Binary mode keeps the bytes unchanged, so the offsets pugixml reports line up with the line
    // feeds that ErrorList counts.
    std::ifstream file(path, std::ios::binary);
    std::string contents;
    // A directory is never read as contents; the check below turns it, like a failed open or read,
    // into one "cannot read" error.
    if (file && !std::filesystem::is_directory(path, ignored))
        contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file || file.bad() || std::filesystem::is_directory(path, ignored)) {
        Result result;
        result.errors.push_back(path + ": cannot read the file");
        return result;
    }
    return parse(contents, path);
}
