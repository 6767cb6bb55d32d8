#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <streambuf>
#include <string>

// A stream buffer that fails as a full disk does, for the tests of what the
// simulator does when its output cannot be written: it takes the first
// `accepted` bytes and refuses the rest, or (failsFlush) takes every byte and
// fails each flush. At a refusal it sets errno to `errorNumber`, unless that
// is 0 (a failure that leaves errno as it is).
class RefusingBuffer : public std::streambuf {
public:
    struct Failure {
        std::size_t accepted = 0;
        bool failsFlush = false;
        int errorNumber = 0;
    };

    explicit RefusingBuffer(Failure failure)
        : failure_(failure)
    {
    }

    // The bytes taken, and the writes and flushes refused.
    std::string const& taken() const { return taken_; }
    int refusals() const { return refusals_; }

protected:
    std::streamsize xsputn(char const* text, std::streamsize count) override
    {
        auto const wanted = static_cast<std::size_t>(count);
        std::size_t const left = failure_.failsFlush ? wanted : failure_.accepted - std::min(failure_.accepted, taken_.size());
        std::size_t const room = std::min(wanted, left);
        taken_.append(text, room);
        if (room < static_cast<std::size_t>(count))
            refuse();
        return static_cast<std::streamsize>(room);
    }

    int_type overflow(int_type character) override
    {
        if (traits_type::eq_int_type(character, traits_type::eof()))
            return traits_type::not_eof(character);
        char const c = traits_type::to_char_type(character);
        return xsputn(&c, 1) == 1 ? character : traits_type::eof();
    }

    int sync() override
    {
        if (!failure_.failsFlush)
            return 0;
        refuse();
        return -1;
    }

private:
    void refuse()
    {
        ++refusals_;
        if (failure_.errorNumber != 0)
            errno = failure_.errorNumber;
    }

    Failure failure_;
    std::string taken_;
    int refusals_ = 0;
};
