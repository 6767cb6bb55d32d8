#include "platform/container/PWKBridgeBatch.h"

#include "platform/Foundation/UnicodeText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

using nlohmann::json;
using unicode::kReplacementEscape;
using unicode::kUnitEscapeLength;
using unicode::unitEscapeAt;
using unicode::wholeUnitEscapes;

// The text with every byte that starts no well-formed UTF-8 sequence replaced by
// U+FFFD, and where those bytes were: inside which command (tracked by a small
// scanner of strings, brackets and top-level commas), or outside every command.
// Inside a command, an escape of a surrogate without its partner (which stands
// for no character) is replaced by the escape of U+FFFD, and the command is
// noted with the first such escape; the text keeps its length.
struct Utf8Repair {
    std::string text;
    std::set<std::size_t> badCommands;
    std::optional<std::size_t> firstBadOutside;
    std::map<std::size_t, std::string> loneSurrogates;
    std::vector<std::size_t> loneEscapesAt;  // in the text as it came
};

Utf8Repair repairUtf8(std::string_view text)
{
    Utf8Repair repair;
    repair.text.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    std::size_t depth = 0;
    std::size_t command = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t const length = unicode::sequenceAt(text, i);
        bool const inCommand = depth >= 2 || (depth == 1 && inString);
        if (length == 0) {
            if (inCommand)
                repair.badCommands.insert(command);
            else if (!repair.firstBadOutside)
                repair.firstBadOutside = i;
            repair.text += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (length == 1) {
            char const c = text[i];
            if (inString) {
                if (escaped) {
                    escaped = false;
                } else if (c == '\\') {
                    if (std::optional<unsigned> const unit = unitEscapeAt(text, i); unit && inCommand) {
                        std::size_t const whole = wholeUnitEscapes(text, i, *unit);
                        if (whole == 0) {
                            repair.loneSurrogates.try_emplace(command, text.substr(i, kUnitEscapeLength));
                            repair.loneEscapesAt.push_back(i);
                            repair.text += kReplacementEscape;
                            i += kUnitEscapeLength;
                        } else {
                            repair.text.append(text.substr(i, whole));
                            i += whole;
                        }
                        continue;
                    }
                    escaped = true;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if ((c == ']' || c == '}') && depth > 0) {
                --depth;
            } else if (c == ',' && depth == 1) {
                ++command;
            }
        }
        repair.text.append(text.substr(i, length));
        i += length;
    }
    return repair;
}

// --- Building the batch from parse events ---------------------------------------

// "a number", "an object"; null is just "null".
std::string withArticle(std::string_view noun)
{
    if (noun == "null")
        return "null";
    bool const vowel = !noun.empty() && std::string_view("aeiou").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(noun);
}

// `text` with every byte that starts no well-formed UTF-8 sequence replaced by
// U+FFFD, for whoever prints it.
std::string withValidUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t const length = unicode::sequenceAt(text, i);
        valid.append(length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, length));
        i += length == 0 ? 1 : length;
    }
    return valid;
}

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string parseErrorText(nlohmann::detail::exception const& error)
{
    std::string_view text = error.what();
    if (auto const end = text.find("] "); !text.empty() && text.front() == '[' && end != std::string_view::npos)
        text.remove_prefix(end + 2);
    return std::string(text);
}

// Raw bytes as the parser quotes what it last read: control characters as <U+XXXX>.
std::string asParserQuotes(std::string_view raw)
{
    std::string quoted;
    for (char const c : raw) {
        if (static_cast<unsigned char>(c) <= 0x1F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            quoted += "<U+00";
            quoted += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            quoted += kHex[static_cast<unsigned char>(c) & 0xF];
            quoted += '>';
        } else {
            quoted += c;
        }
    }
    return quoted;
}

// Builds each top-level element of the batch as its own value, without recursion.
// An element that nests deeper than the limit is not built further; the parser
// goes on to its end and the element is marked.
class BatchBuilder final : public nlohmann::json_sax<json> {
public:
    struct Element {
        json value;
        bool tooDeep = false;
    };

    std::vector<Element> elements;
    std::optional<std::string> error;
    // Where the parser stopped (bytes read) and what it last read, as it quotes it.
    std::size_t errorPosition = 0;
    std::string lastRead;

    bool null() override { return scalar(nullptr); }
    bool boolean(bool value) override { return scalar(value); }
    bool number_integer(number_integer_t value) override { return scalar(value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
    bool number_float(number_float_t value, string_t const&) override { return scalar(value); }
    bool string(string_t& value) override { return scalar(std::move(value)); }
    bool binary(binary_t& value) override { return scalar(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override
    {
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, std::string const& lastToken, nlohmann::detail::exception const& exception) override
    {
        error = "batch: not JSON: " + parseErrorText(exception);
        errorPosition = position;
        lastRead = lastToken;
        return false;
    }

private:
    bool notAnArray(json const& value)
    {
        error = "batch: " + withArticle(value.type_name()) + ", not an array of commands";
        return false;
    }

    // Adds `value` to the container being built; returns where it now lives.
    json* add(json value)
    {
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }

    bool scalar(json value)
    {
        if (depth_ == 0)
            return notAnArray(value);
        if (depth_ == 1)
            elements.push_back({ std::move(value), false });
        else if (!current_.tooDeep)
            add(std::move(value));
        return true;
    }

    bool open(json container)
    {
        if (depth_ == 0 && !container.is_array())
            return notAnArray(container);
        ++depth_;
        if (depth_ == 2) {
            current_ = Element { std::move(container), false };
            stack_.assign(1, &current_.value);
        } else if (depth_ > PWKBridgeBatch::kMaxDepth) {
            if (!current_.tooDeep) {
                current_.tooDeep = true;
                current_.value = nullptr;
                stack_.clear();
            }
        } else if (depth_ > 2 && !current_.tooDeep) {
            stack_.push_back(add(std::move(container)));
        }
        return true;
    }

    bool close()
    {
        if (depth_ == 2)
            elements.push_back(std::move(current_));
        else if (depth_ > 2 && !current_.tooDeep)
            stack_.pop_back();
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
    Element current_;
    std::vector<json*> stack_;
    std::string key_;
};

// --- A batch that is not JSON ----------------------------------------------------

// The parser's error with its quote of what it last read made from `raw`, the
// bytes read, written as the parser writes them (control characters as
// <U+XXXX>) and cut to a bounded prefix: what it last read can be as long as
// the batch (a string left open).
std::string withLastRead(BatchBuilder const& parser, std::string_view raw)
{
    std::string error = parser.error.value_or("batch: not JSON");
    std::string const parsersQuote = "; last read: '" + parser.lastRead + "'";
    std::size_t const at = error.rfind(parsersQuote);
    if (at == std::string::npos)
        return error;
    std::string const quote = unicode::boundedQuote(raw, [](std::string_view kept) { return "'" + asParserQuotes(kept) + "'"; });
    return error.replace(at, parsersQuote.size(), "; last read: " + quote);
}

// The parser's error for `parsed` with its quote of what it last read taken
// from `sent` instead: the two texts have the same length and differ only where
// `parsed` reads an escape in place of the page's. The parser's own quote when
// it does not end where the parser stopped.
std::string quotingTheSentText(BatchBuilder const& parser, std::string_view parsed, std::string_view sent)
{
    std::size_t const end = std::min(parser.errorPosition, parsed.size());
    std::size_t start = end;
    for (std::size_t quotedLength = 0; quotedLength < parser.lastRead.size() && start > 0;)
        quotedLength += static_cast<unsigned char>(parsed[--start]) <= 0x1F ? 8 : 1;
    if (asParserQuotes(parsed.substr(start, end - start)) != parser.lastRead)
        return withLastRead(parser, parser.lastRead);
    return withLastRead(parser, sent.substr(start, end - start));
}

// Why the batch is not JSON, told against the text as the page sent it.
std::string notJsonError(std::string_view sent, Utf8Repair const& repair, BatchBuilder const& parser)
{
    if (repair.badCommands.empty())
        return withValidUtf8(quotingTheSentText(parser, repair.text, sent));
    // Bad bytes changed the repaired text's length: parse the text as sent,
    // with only the unpaired escapes read as U+FFFD, to find the break.
    std::string escapesRead(sent);
    for (std::size_t const at : repair.loneEscapesAt)
        escapesRead.replace(at, kUnitEscapeLength, kReplacementEscape);
    BatchBuilder original;
    json::sax_parse(escapesRead, &original);
    if (!original.error)
        return withValidUtf8(withLastRead(parser, parser.lastRead));
    return withValidUtf8(quotingTheSentText(original, escapesRead, sent));
}

// --- Checking one command --------------------------------------------------------

std::optional<std::string> textField(json const& field, char const* name, std::string& problem)
{
    if (field.is_string())
        return field.get<std::string>();
    if (!field.is_null())
        problem = std::string("the ") + name + " is " + withArticle(field.type_name()) + ", not a string or null";
    return std::nullopt;
}

// The command, or the reason it is malformed.
std::optional<PWKInvokedCommand> toCommand(json const& value, std::string& problem)
{
    if (!value.is_array()) {
        problem = withArticle(value.type_name()) + ", not an array [CALLBACK, SERVICE, ACTION, ARGUMENTS]";
        return std::nullopt;
    }
    if (value.size() != 4) {
        problem = std::to_string(value.size()) + " fields, not 4 [CALLBACK, SERVICE, ACTION, ARGUMENTS]";
        return std::nullopt;
    }
    PWKInvokedCommand command;
    command.callbackId = textField(value[0], "callback id", problem);
    if (problem.empty())
        command.service = textField(value[1], "service", problem);
    if (problem.empty())
        command.action = textField(value[2], "action", problem);
    if (problem.empty() && !value[3].is_array())
        problem = "the arguments are " + withArticle(value[3].type_name()) + ", not an array";
    if (!problem.empty())
        return std::nullopt;
    command.arguments = value[3];
    return command;
}

} // namespace

PWKBridgeBatch PWKBridgeBatch::decode(std::string_view text)
{
    PWKBridgeBatch batch;
    Utf8Repair const repair = repairUtf8(text);
    if (repair.firstBadOutside) {
        batch.errors.push_back("batch: invalid UTF-8 at byte " + std::to_string(*repair.firstBadOutside));
        return batch;
    }

    BatchBuilder builder;
    if (!json::sax_parse(repair.text, &builder) || builder.error) {
        batch.errors.push_back(notJsonError(text, repair, builder));
        return batch;
    }

    for (std::size_t index = 0; index < builder.elements.size(); ++index) {
        auto const& element = builder.elements[index];
        std::string problem;
        if (repair.badCommands.count(index)) {
            problem = "invalid UTF-8";
        } else if (element.tooDeep) {
            problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        } else if (auto command = toCommand(element.value, problem)) {
            batch.commands.push_back(std::move(*command));
            if (auto const lone = repair.loneSurrogates.find(index); lone != repair.loneSurrogates.end())
                batch.notes.push_back("command " + std::to_string(index) + ": unpaired surrogate " + lone->second + " read as U+FFFD");
        }
        if (!problem.empty())
            batch.errors.push_back("command " + std::to_string(index) + ": " + problem);
    }
    return batch;
}

std::string PWKBridgeBatch::encode(std::vector<PWKInvokedCommand> const& commands)
{
    json batch = json::array();
    for (auto const& command : commands)
        batch.push_back(command.toJson());
    return batch.dump(-1, ' ', false, json::error_handler_t::replace);
}
