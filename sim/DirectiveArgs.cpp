/*
 * Turns one raw scenario line into the text its directive reads, splits that text into words, and
 * maps byte offsets back to columns of the line as written. lineText cuts the comment, drops
 * trailing blanks and unescapes `\#`, noting where each unescaped `#` landed. tokenize splits on
 * spaces and tabs and keeps each word's offset. DirectiveArgs holds those words so parsers can
 * take the raw rest of a line and report columns through the LineText it came from.
 */
#include "sim/DirectiveArgs.h"

#include "platform/Foundation/UnicodeText.h"
#include "sim/EscapedText.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

LineText lineText(std::string_view line)
{
    LineText result;
    result.written = line;
    for (std::size_t at = 0; at < line.size(); ++at) {
        // A `#` glued to a word, as in `a#b`, stays in the value, and so does the `#` of `\#`,
        // since a backslash precedes it.
        if (line[at] == '#' && (at == 0 || isBlank(line[at - 1]))) {
            line = line.substr(0, at);
            result.commentCut = true;
            break;
        }
    }
    // Trailing blanks go after the cut, so `x   # note` leaves `x`.
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    result.text.reserve(line.size());
    for (std::size_t at = 0; at < line.size(); ++at) {
        // Only the backslash is skipped and the `#` is appended on the next pass, so `hashes`
        // records the offset that `#` takes in `text` and stays ascending; `\\#` becomes `\#`,
        // because only the second backslash is followed by `#`.
        if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '#') {
            result.hashes.push_back(result.text.size());
            continue;
        }
        result.text += line[at];
    }
    return result;
}

std::size_t LineText::column(std::size_t offset) const
{
    // Each `#` written `\#` at or before `offset` stands one byte further on.
    auto const escapes = std::upper_bound(hashes.begin(), hashes.end(), offset) - hashes.begin();
    // upper_bound counts the escapes at or before `offset`; for written `a\#b` (text `a#b`, hashes
    // {1}) offset 2 gives one escape and byte 3, which is column 4. The min keeps an offset past
    // the end inside the written line.
    std::size_t const at = std::min(offset + static_cast<std::size_t>(escapes), written.size());
    std::size_t column = 1;
    // max(1, ...) makes the loop advance at least one byte, so a zero length cannot stall it.
    for (std::size_t i = 0; i < at; ++column)
        i += std::max<std::size_t>(1, unicode::sequenceAt(written, i));
    return column;
}

std::vector<Token> tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size())
            break;
        std::size_t const start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        // The offset is into `line`, which lets DirectiveArgs::rest slice the raw text from any
        // token on.
        tokens.push_back({ line.substr(start, at - start), start });
    }
    return tokens;
}

std::optional<std::string> spaceLikeRefusal(std::string_view token, std::string_view what)
{
    auto const space = firstSpaceLike(token);
    if (!space)
        return std::nullopt;
    // With `what` the message reads like ACTION "x" holds ...; without it, only the quoted token.
    std::string const subject = what.empty() ? sim::quoted(token) : std::string(what) + " " + sim::quoted(token);
    return subject + " holds " + describe(*space) + ", which is not a blank: separate tokens with spaces or tabs";
}

DirectiveArgs::DirectiveArgs(LineText const& line, std::vector<Token> tokens)
    : DirectiveArgs(line.text, std::move(tokens))
{
    // The delegated constructor views `line.text`, so token offsets are into the unescaped text.
    // `source_` points at the caller's LineText, which must outlive this object for column() and
    // commentCut() to use it.
    source_ = &line;
}

DirectiveArgs::DirectiveArgs(std::string_view text, std::vector<Token> tokens)
    : line_(text)
    , tokens_(std::move(tokens))
{
    // The words view the same text as the tokens, with no copies.
    for (Token const& token : tokens_)
        words_.push_back(token.text);
}

std::string_view DirectiveArgs::rest(std::size_t index) const
{
    // The slice runs to the end of `line_`, so blanks between later words are kept as written.
    return index < tokens_.size() ? line_.substr(tokens_[index].offset) : std::string_view {};
}

std::size_t DirectiveArgs::column(std::string_view part, std::size_t offset) const
{
    // `part` must view into `line_`: its distance from the start plus `offset` is an offset in
    // `line_`. Without a source the column is that byte offset plus one.
    std::size_t const inLine = static_cast<std::size_t>(part.data() - line_.data()) + offset;
    return source_ ? source_->column(inLine) : inLine + 1;
}

} // namespace sim

