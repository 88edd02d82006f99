/*
 * Finds the process's read-only file mappings in /proc/self/maps, reads each one's entries from
 * /proc/self/pagemap, and drops with MADV_DONTNEED the runs of pages that are resident and still
 * the file's own. ReadOnlyFileMapping filters the maps lines, SheddableRuns cuts one mapping's
 * entries into runs, and ShedFilePages ties them together, collecting every range first and
 * closing the maps file before it opens the page map.
 */
#include "platform/file_pages.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace FilePages {

namespace {

// /proc/PID/pagemap entry bits (Documentation/admin-guide/mm/pagemap.rst).
constexpr std::uint64_t Present = 1ULL << 63;
// A swapped-out page exists only in swap, so it is the process's own; a present page without
// FilePage is private anonymous memory, such as a written copy of a file page.
constexpr std::uint64_t Swapped = 1ULL << 62;
constexpr std::uint64_t FilePage = 1ULL << 61;

bool ParseHex(std::string_view s, std::uintptr_t &value)
{
    const char *const end = s.data() + s.size();
    const auto [stop, error] = std::from_chars(s.data(), end, value, 16);
    // Empty input is refused here because from_chars alone would not accept it either way, and a
    // parse that stops short of the end fails, so "7f00x" is rejected rather than read as 0x7f00.
    return !s.empty() && error == std::errc() && stop == end;
}

// The next blank-separated field of `s`, which is consumed up to it.
std::string_view NextField(std::string_view &s)
{
    const std::size_t start = s.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        s = {};
        return {};
    }
    s.remove_prefix(start);
    const std::size_t end = s.find(' ');
    const std::string_view field = s.substr(0, end);
    // With no blank left, the field runs to the end of the line and `s` becomes empty, so later
    // calls return empty fields.
    s.remove_prefix(end == std::string_view::npos ? s.size() : end);
    return field;
}

} // namespace

bool ReadOnlyFileMapping(std::string_view line, Range &range)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    const std::string_view addresses = NextField(line);
    const std::string_view perms = NextField(line);
    NextField(line); // offset
    NextField(line); // device
    NextField(line); // inode
    // The path is the rest of the line rather than one field, since a file name may hold blanks; a
    // line without a path yields an empty path, which fails the '/' test below.
    const std::size_t pathStart = line.find_first_not_of(' ');
    const std::string_view path = pathStart == std::string_view::npos ? std::string_view() : line.substr(pathStart);

    const std::size_t dash = addresses.find('-');
    if (dash == std::string_view::npos || !ParseHex(addresses.substr(0, dash), range.start)
        || !ParseHex(addresses.substr(dash + 1), range.end) || range.end <= range.start)
        return false;
    // Four characters such as "r-xp" or "r--p" pass; "rw-p" fails on the second character and
    // "---p" on the first.
    if (perms.size() != 4 || perms[0] != 'r' || perms[1] != '-')
        return false;
    // Requiring a leading '/' also excludes pseudo-paths such as [heap], [stack] and [vdso].
    return path.starts_with('/') && !path.starts_with("/dev/") && !path.starts_with("/memfd:")
        && !path.starts_with("/SYSV") && !path.ends_with(" (deleted)");
}

std::vector<std::pair<std::size_t, std::size_t>> SheddableRuns(const std::uint64_t *entries, std::size_t count)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t first = 0;
    bool resident = false;
    // The extra pass with i == count counts as an own page and closes the last run. Example:
    // file-present, absent, anonymous-present, file-present gives runs [0,2) and [3,4); absent
    // pages join a run, but a run with no resident page is dropped.
    for (std::size_t i = 0; i <= count; ++i) {
        const bool own = i == count || (entries[i] & Swapped)
            || ((entries[i] & Present) && !(entries[i] & FilePage));
        if (own) {
            if (resident)
                runs.emplace_back(first, i);
            first = i + 1;
            resident = false;
        } else if (entries[i] & Present) {
            resident = true;
        }
    }
    return runs;
}

} // namespace FilePages

void ShedFilePages()
{
    using namespace FilePages;
    // The "e" mode opens the file close-on-exec.
    std::FILE *maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return;
    std::vector<Range> ranges;
    char *line = nullptr;
    std::size_t capacity = 0;
    // getline grows the one buffer as needed; it is freed once after the loop.
    while (getline(&line, &capacity, maps) > 0) {
        Range r;
        if (ReadOnlyFileMapping(line, r))
            ranges.push_back(r);
    }
    std::free(line);
    std::fclose(maps);

    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::vector<std::uint64_t> entries;
    for (const Range &r : ranges) {
        // Mapping bounds are page-aligned, so this is the exact page count.
        const std::size_t count = (r.end - r.start) / page;
        entries.resize(count);
        // The page map holds one 8-byte entry per virtual page, indexed by page number: with
        // 4096-byte pages, a mapping at 0x7f0000001000 starts at entry 0x7f0000001, byte
        // 0x3f8000008. A short read skips that mapping.
        const auto bytes = static_cast<ssize_t>(count * sizeof(std::uint64_t));
        if (pread(pagemap, entries.data(), static_cast<std::size_t>(bytes),
                  static_cast<off_t>(r.start / page * sizeof(std::uint64_t))) != bytes)
            continue;
        // Dropping a run of a private file mapping discards only clean pages here; the next touch
        // faults them back in from the file.
        for (const auto &[first, last] : SheddableRuns(entries.data(), count))
            madvise(reinterpret_cast<void *>(r.start + first * page), (last - first) * page, MADV_DONTNEED);
    }
    close(pagemap);
}
