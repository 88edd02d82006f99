#pragma once
// Handing back the pages of files the process maps read-only.
//
// Most of an idle widget's resident memory is not its heap but the pages of the files it
// maps: the code and read-only data of Qt and the other libraries, its own executable, the
// font files. They stay in the page cache when the process lets go of them, and the next
// use maps them again with a minor fault, so an idle widget need not hold them. Only pages
// that are still the file's own are let go: a page of a private mapping that was written
// (relocated data, a patched stub, a debugger's breakpoint) exists nowhere else and stays.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace FilePages {

struct Range {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// The address range of one line of /proc/PID/maps when it maps a regular file that the
// process can read but not write; nothing for anything else (anonymous memory, the
// stack, writable mappings, devices, shared memory objects, deleted files).
bool ReadOnlyFileMapping(std::string_view mapsLine, Range &range);

// Runs of pages, as [first, last) indexes, that can be let go, from the mapping's
// /proc/PID/pagemap entries: every run holds at least one resident page of the file and
// no page that is the process's own (written or swapped out).
std::vector<std::pair<std::size_t, std::size_t>> SheddableRuns(const std::uint64_t *entries, std::size_t count);

}

// Lets go of the process's resident, unmodified pages of read-only file mappings. Costs
// a read of /proc/self/maps and of the page map of those mappings.
void ShedFilePages();
