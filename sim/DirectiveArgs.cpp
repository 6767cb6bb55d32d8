#include "sim/DirectiveArgs.h"

#include <utility>

namespace sim {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

LineText lineText(std::string_view line)
{
    LineText result;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '#' && (at == 0 || isBlank(line[at - 1]))) {
            line = line.substr(0, at);
            result.commentCut = true;
            break;
        }
    }
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    result.text.reserve(line.size());
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '#')
            continue;
        result.text += line[at];
    }
    return result;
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
        tokens.push_back({ line.substr(start, at - start), start });
    }
    return tokens;
}

DirectiveArgs::DirectiveArgs(std::string_view line, std::vector<Token> tokens, bool commentCut)
    : line_(line)
    , tokens_(std::move(tokens))
    , commentCut_(commentCut)
{
    for (Token const& token : tokens_)
        words_.push_back(token.text);
}

std::string_view DirectiveArgs::rest(std::size_t index) const
{
    return index < tokens_.size() ? line_.substr(tokens_[index].offset) : std::string_view {};
}

} // namespace sim
