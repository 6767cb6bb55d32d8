#pragma once

#include <cstddef>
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
};
LineText lineText(std::string_view line);

// The space- or tab-separated tokens of `line`.
std::vector<Token> tokenize(std::string_view line);

class DirectiveArgs {
public:
    // `tokens` are those of `line` that follow the directive's name;
    // `commentCut` says whether the line had a comment.
    DirectiveArgs(std::string_view line, std::vector<Token> tokens, bool commentCut = false);

    std::size_t size() const { return words_.size(); }
    std::string_view operator[](std::size_t i) const { return words_[i]; }

    // The raw text from the `index`th token to the end of the line; empty when
    // there is no such token.
    std::string_view rest(std::size_t index) const;

    bool commentCut() const { return commentCut_; }

private:
    std::string_view line_;
    std::vector<Token> tokens_;
    std::vector<std::string_view> words_;
    bool commentCut_ = false;
};

} // namespace sim
