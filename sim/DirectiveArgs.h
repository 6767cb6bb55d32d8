#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The values of one scenario line, after the directive's name: its words up to
// a comment, and the raw rest of the line for values taken as they stand. Made
// by ScenarioParser for each line; read by the directive parsers. Main thread.
namespace sim {

struct Token {
    std::string_view text;
    std::size_t offset = 0;  // in the line
};

// The space- or tab-separated tokens of `line`.
std::vector<Token> tokenize(std::string_view line);

class DirectiveArgs {
public:
    // `tokens` are those of `line` that follow the directive's name.
    DirectiveArgs(std::string_view line, std::vector<Token> tokens);

    // The words up to a comment (a word that begins with `#`).
    std::vector<std::string_view> const& words() const { return words_; }
    std::size_t size() const { return words_.size(); }
    std::string_view operator[](std::size_t i) const { return words_[i]; }

    // The raw text from the `index`th token to the end of the line, comments
    // included; empty when there is no such token.
    std::string_view rest(std::size_t index) const;

private:
    std::string_view line_;
    std::vector<Token> tokens_;
    std::vector<std::string_view> words_;
};

} // namespace sim
