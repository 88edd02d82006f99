#include "gbk.h"

#include <cerrno>
#include <iconv.h>

namespace nubelo_http {

namespace {

// How many bytes to step over after an input byte the converter refused: for UTF-8
// the whole broken sequence, for GBK the one byte (the next may start a character).
size_t skipUtf8(std::string_view in)
{
    size_t n = 1;
    while (n < in.size() && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

size_t skipOne(std::string_view) { return 1; }

std::string convert(std::string_view in, const char *to, const char *from,
                    size_t (*skip)(std::string_view))
{
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    out.reserve(in.size() * 3 / 2 + 8);
    char buf[1024];
    while (!in.empty()) {
        char *src = const_cast<char *>(in.data());
        size_t srcLeft = in.size();
        char *dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, sizeof buf - dstLeft);
        in.remove_prefix(in.size() - srcLeft);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // EILSEQ (not valid here) or EINVAL (cut off at the end): mark and go on.
            out.push_back('?');
            in.remove_prefix(skip(in));
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}

std::string GbkToUtf8(std::string_view gbk) { return convert(gbk, "UTF-8", "GBK", skipOne); }

std::string Utf8ToGbk(std::string_view utf8) { return convert(utf8, "GBK", "UTF-8", skipUtf8); }

}
