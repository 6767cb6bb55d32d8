/*
 * Reads a whole file or stream into a string. `readFileText` opens the path, uses fstat to refuse
 * anything that is not a regular file or a pipe, then hands the open stream to `readStreamText`.
 * That function reads in 64 KiB chunks until a short read. Each failure comes back as the system's
 * error text, built from errno.
 */
#include "sim/FileText.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <sys/stat.h>

namespace sim {

namespace {

FileText failure(int error) { return { std::nullopt, std::generic_category().message(error) }; }

} // namespace

FileText readStreamText(std::FILE* stream)
{
    std::string text;
    char buffer[1 << 16];
    while (true) {
        // A short read ends the loop whether it came from end of file or from an error; ferror
        // then tells the two apart.
        std::size_t const count = std::fread(buffer, 1, sizeof buffer, stream);
        text.append(buffer, count);
        if (count < sizeof buffer)
            break;
    }
    if (std::ferror(stream))
        return failure(errno != 0 ? errno : EIO);
    return { std::move(text), {} };
}

FileText readFileText(std::filesystem::path const& path)
{
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> const file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return failure(errno != 0 ? errno : ENOENT);
    struct stat status {};
    if (::fstat(::fileno(file.get()), &status) != 0)
        return failure(errno);
    if (S_ISDIR(status.st_mode))
        return failure(EISDIR);
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
        return { std::nullopt, "Not a regular file" };
    // Clears errno so a value left by fopen or fstat is not reported as a read failure.
    errno = 0;
    return readStreamText(file.get());
}

} // namespace sim
