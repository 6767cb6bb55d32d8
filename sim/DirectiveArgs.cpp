#include "sim/DirectiveArgs.h"

#include <utility>

namespace sim {

std::vector<Token> tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    auto const isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size())
            break;
        std::size_t const start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        tokens.push_back({ line.substr(start, at - start), start });
    }
    return tokens;
}

DirectiveArgs::DirectiveArgs(std::string_view line, std::vector<Token> tokens)
    : line_(line)
    , tokens_(std::move(tokens))
{
    for (Token const& token : tokens_) {
        if (token.text.starts_with('#'))
            break;
        words_.push_back(token.text);
    }
}

std::string_view DirectiveArgs::rest(std::size_t index) const
{
    return index < tokens_.size() ? line_.substr(tokens_[index].offset) : std::string_view {};
}

} // namespace sim
