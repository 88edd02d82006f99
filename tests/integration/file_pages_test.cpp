// Letting go of the pages of read-only file mappings: which mappings qualify, which pages
// of them may go, and on real mappings that resident file pages go while every page the
// process wrote stays with its contents.
#include "platform/file_pages.h"

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The table runs each maps line through ReadOnlyFileMapping. Readable file mappings qualify,
// whether executable, private or shared, even with a trailing newline or blanks in the path.
// Writable and no-access mappings are refused, as are lines with inode 0 or no path, /dev entries,
// and paths ending in " (deleted)". A range whose end is below its start, a non-hex address, an
// empty line and garbage are refused too.
TEST(FilePages, WhichMapsLinesAreReadOnlyFiles)
{
    struct Row {
        const char *line;
        bool qualifies;
    };
    const Row rows[] = {
        {"7f1c2a000000-7f1c2a1f0000 r-xp 00045000 08:01 1311 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n", true},
        {"7f1c2a1f0000-7f1c2a2f0000 r--p 00235000 08:01 1311 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2", true},
        {"7f1c29000000-7f1c29600000 r--s 00000000 08:01 2200 /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", true},
        {"7f1c29000000-7f1c29001000 r--p 00000000 08:01 2201 /tmp/a folder/with blanks.png", true},
        {"7f1c2a2f0000-7f1c2a2f8000 rw-p 00335000 08:01 1311 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2", false},
        {"7f1c2a2f8000-7f1c2a2f9000 ---p 00000000 00:00 0 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2", false},
        {"55d0c8a00000-55d0c8c00000 rw-p 00000000 00:00 0                          [heap]", false},
        {"7ffd5a000000-7ffd5a021000 r--p 00000000 00:00 0                          [vvar]", false},
        {"7f1c28000000-7f1c28100000 r--p 00000000 00:00 0 ", false},
        {"7f1c28000000-7f1c28100000 r--s 00000000 00:05 77 /dev/dri/card0", false},
        {"7f1c28000000-7f1c28100000 r--s 00000000 00:01 78 /memfd:xorg (deleted)", false},
        {"7f1c28000000-7f1c28100000 r--s 00000000 00:01 79 /SYSV00000000 (deleted)", false},
        {"7f1c28000000-7f1c28100000 r--p 00000000 08:01 80 /tmp/replaced.so (deleted)", false},
        {"7f1c28100000-7f1c28000000 r--p 00000000 08:01 81 /tmp/reversed", false},
        {"7f1c2g000000-7f1c28100000 r--p 00000000 08:01 82 /tmp/not-hex", false},
        {"", false},
        {"garbage", false},
    };
    // SCOPED_TRACE puts the line under test into any failure message, so a failing row can be told
    // apart.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        // A fresh Range for each row; only the boolean result is checked in the loop.
        FilePages::Range range;
        EXPECT_EQ(FilePages::ReadOnlyFileMapping(r.line, range), r.qualifies);
    }
    FilePages::Range range;
    // A bare "0" offset is accepted. Both addresses are read as hex, start before the dash and end
    // after it.
    ASSERT_TRUE(FilePages::ReadOnlyFileMapping("7f1c2a000000-7f1c2a1f0000 r-xp 0 08:01 1 /lib/x.so", range));
    EXPECT_EQ(range.start, 0x7f1c2a000000u);
    EXPECT_EQ(range.end, 0x7f1c2a1f0000u);
}

// Each page kind maps to flag bits in a 64-bit entry. A run may take in non-resident pages but
// ends at any own or swapped page. It is kept only if it holds at least one resident file page.
TEST(FilePages, RunsHoldResidentFilePagesAndNeverAnOwnPage)
{
    // Page kinds: 'f' resident page of the file, '.' not resident, 'a' resident page of
    // the process's own (written), 's' swapped out (also the process's own).
    constexpr std::uint64_t present = 1ULL << 63, swapped = 1ULL << 62, file = 1ULL << 61;
    struct Row {
        const char *pages;
        const char *runs; // "first-last" pairs
    };
    // Runs print as "first-last", where last is one past the run's final page. For "a.fa.f", page
    // 0 is own and starts no run. Pages 1–2 form "1-3", stopped by the own page 3. Pages 4–5 give
    // "4-6". In "..fs..", the swapped page ends "0-3", and the trailing dots hold no file page, so
    // they give no run.
    const Row rows[] = {
        {"", ""},
        {"....", ""},
        {"ffff", "0-4"},
        {"f..f", "0-4"},
        {".ff.", "0-4"},
        {"ffaff", "0-2 3-5"},
        {"a..a", ""},
        {"..fs..", "0-3"},
        {"a.fa.f", "1-3 4-6"},
        {"aaaf", "3-4"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pages);
        std::vector<std::uint64_t> entries;
        for (const char *p = r.pages; *p; ++p)
            entries.push_back(*p == 'f' ? present | file : *p == 'a' ? present : *p == 's' ? swapped : 0);
        std::string runs;
        for (const auto &[first, last] : FilePages::SheddableRuns(entries.data(), entries.size()))
            runs += (runs.empty() ? "" : " ") + std::to_string(first) + "-" + std::to_string(last);
        EXPECT_EQ(runs, r.runs);
    }
}

// The resident size in kB of the mapping that starts at `start`, from /proc/self/smaps.
long ResidentKb(const void *start)
{
    std::ifstream smaps("/proc/self/smaps");
    std::ostringstream wanted;
    wanted << std::hex << reinterpret_cast<std::uintptr_t>(start) << '-';
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        // rfind with position 0 is a prefix test: it matches only at the start of the line.
        if (line.rfind(wanted.str(), 0) == 0)
            inside = true;
        else if (inside && line.rfind("Rss:", 0) == 0)
            return std::stol(line.substr(4));
    }
    return -1;
}

// Owns one mapping of the whole file from offset 0. If mmap fails, at keeps MAP_FAILED and the
// destructor skips munmap.
struct Mapping {
    void *at = MAP_FAILED;
    std::size_t size = 0;
    Mapping(int fd, std::size_t bytes, int prot, int flags) : at(mmap(nullptr, bytes, prot, flags, fd, 0)), size(bytes) {}
    ~Mapping()
    {
        if (at != MAP_FAILED)
            munmap(at, size);
    }
    // Returns a non-const pointer even on a const Mapping, which lets the test write through the
    // const objects.
    char *bytes() const { return static_cast<char *>(at); }
    // Reads one byte every 4096 bytes through a volatile pointer, so the reads stay in and fault
    // every page in.
    int touch() const
    {
        int sum = 0;
        for (std::size_t i = 0; i < size; i += 4096)
            sum += static_cast<volatile char *>(at)[i];
        return sum;
    }
};

TEST(FilePages, FilePagesGoWrittenPagesAndWritableMappingsStay)
{
    // 16 pages of 4096 bytes are 64 kB, the Rss the asserts below expect when every page is
    // resident.
    constexpr std::size_t pages = 16, size = pages * 4096;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("data.bin")).toStdString();
    std::string content(size, '\0');
    // Page n holds only the letter 'a'+n, so the memcmp checks catch a page that comes back in the
    // wrong place.
    for (std::size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>('a' + i / 4096);
    // The temporary stream is flushed and closed at the end of the statement, before the file is
    // opened.
    std::ofstream(path, std::ios::binary) << content;
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);

    const Mapping readOnly(fd, size, PROT_READ, MAP_PRIVATE);
    const Mapping shared(fd, size, PROT_READ, MAP_SHARED);
    // A private mapping written and then made read-only, as the loader does with
    // relocated data: its written page exists only in this process.
    const Mapping written(fd, size, PROT_READ | PROT_WRITE, MAP_PRIVATE);
    const Mapping writable(fd, size, PROT_READ | PROT_WRITE, MAP_PRIVATE);
    // The mappings hold the file on their own, so the descriptor can be closed at once.
    close(fd);
    for (const Mapping *m : {&readOnly, &shared, &written, &writable})
        ASSERT_NE(m->at, MAP_FAILED);
    // Writing to a private mapping gives each written page a copy of its own. Page 3 now reads 'X'
    // in place of 'd'.
    written.bytes()[3 * 4096] = 'X';
    writable.bytes()[5 * 4096] = 'Y';
    // After this, written shows r--p like readOnly and so qualifies, yet it holds a page that
    // exists nowhere else.
    ASSERT_EQ(mprotect(written.at, size, PROT_READ), 0);
    // Faults in every page of all four mappings, so each starts at the full 64 kB.
    for (const Mapping *m : {&readOnly, &shared, &written, &writable})
        m->touch();
    ASSERT_EQ(ResidentKb(readOnly.at), 64);
    ASSERT_EQ(ResidentKb(written.at), 64);

    ShedFilePages();

    EXPECT_EQ(ResidentKb(readOnly.at), 0);
    EXPECT_EQ(ResidentKb(shared.at), 0);
    // 4 kB is exactly the one page written at page 3.
    EXPECT_EQ(ResidentKb(written.at), 4) << "only the written page stays";
    EXPECT_EQ(ResidentKb(writable.at), 64) << "a writable mapping is left alone";
    // Everything reads as before: the file's pages come back from the file, the written
    // pages never left.
    EXPECT_EQ(std::memcmp(readOnly.bytes(), content.data(), size), 0);
    EXPECT_EQ(std::memcmp(shared.bytes(), content.data(), size), 0);
    std::string expected = content;
    expected[3 * 4096] = 'X';
    EXPECT_EQ(std::memcmp(written.bytes(), expected.data(), size), 0);
    expected = content;
    expected[5 * 4096] = 'Y';
    EXPECT_EQ(std::memcmp(writable.bytes(), expected.data(), size), 0);
}

} // namespace
