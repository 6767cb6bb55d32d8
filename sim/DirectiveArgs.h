#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The values of one scenario line, after the directive's name: its words, and
// the raw rest of the line for values taken as they stand. Made by
// ScenarioParser for each line; read by the directive parsers. Main thread.
namespace sim {

struct Token {
    std::string_view text;
    std::size_t offset = 0;  // in the line
};

// A scenario line as its directive reads it: the comment cut off (a comment
// begins at a `#` that starts the line or follows a blank, a space or a tab),
// the blanks before the end dropped, and each `\#` turned into `#`. One rule for
// every directive, values taken as they stand and JSON arguments included.
struct LineText {
    std::string text;
    bool commentCut = false;
    std::string_view written;          // the line as written
    std::vector<std::size_t> hashes;   // where in `text` a `#` stands that was written `\#`

    // The column of the byte at `offset` of `text` in the line as written:
    // 1-based, in characters (a UTF-8 sequence, a tab or a byte that is not
    // part of UTF-8 counts as one).
    std::size_t column(std::size_t offset) const;
};
LineText lineText(std::string_view line);

// The space- or tab-separated tokens of `line`.
std::vector<Token> tokenize(std::string_view line);

// Why `token`, which names something (a directive, a service, a key, a
// duration...), cannot be taken as written: it holds a character that looks
// like a space and is none. `what` names it in the message ("ACTION"), or is
// empty. None when it is fine.
std::optional<std::string> spaceLikeRefusal(std::string_view token, std::string_view what = {});

class DirectiveArgs {
public:
    // `tokens` are those of `line.text` that follow the directive's name.
    DirectiveArgs(LineText const& line, std::vector<Token> tokens);
    // The tokens of a part of a line, `text`, read on their own.
    DirectiveArgs(std::string_view text, std::vector<Token> tokens);

    std::size_t size() const { return words_.size(); }
    std::string_view operator[](std::size_t i) const { return words_[i]; }

    // The raw text from the `index`th token to the end of the line; empty when
    // there is no such token.
    std::string_view rest(std::size_t index) const;

    bool commentCut() const { return source_ && source_->commentCut; }

    // The column in the line as written (see LineText::column) of the byte at
    // `offset` of `part`, a part of the text these values were read from.
    std::size_t column(std::string_view part, std::size_t offset) const;

private:
    std::string_view line_;
    LineText const* source_ = nullptr;
    std::vector<Token> tokens_;
    std::vector<std::string_view> words_;
};

} // namespace sim
