#pragma once
// The conversation between the widget and nubelo-plugin-host, the helper process
// that loads one plug-in library, calls it once and exits. A plug-in is foreign
// code: inside the helper a crash or a hang costs one process, not the widget.
//
// The helper is started without arguments; everything it needs arrives on its
// standard input, never on the command line or in the environment, because the
// proxy password is among the inputs. It answers on its standard output and exits
// with status 0 whenever it wrote an answer.
//
// Integers are 32-bit little-endian; a text is its byte count followed by its bytes
// (no terminating NUL). Plug-in texts are GBK bytes, passed through untouched.
//
// Request:
//   "NBQ1", mode (1 = fetch, 2 = caption), time limit in seconds (the helper ends
//   itself after it, in case nobody is left to stop it), text: library path
//   (file-system bytes);
//   fetch only: texts token, area, areacode, proxyip, proxyusername, proxypwd;
//   integers proxyport, bproxy.
// Answer:
//   "NBR1", status;
//   status Called, fetch:   integer result of GetWeatherStrings, then 39 texts
//                           (a slot the plug-in left NULL is an empty text);
//   status Called, caption: one text (GetPluginCaption returned NULL: empty);
//   status NotLoadable / NoEntryPoint: one text, the loader's message.
//
// A crash or a hang gives no answer at all: the caller tells those apart by how the
// process ended (killed by a signal, or stopped by the caller after its time limit).
//
// Header-only and free of Qt, so the helper and the widget share it unchanged.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plugin_host {

inline constexpr std::string_view kRequestMagic = "NBQ1";
inline constexpr std::string_view kAnswerMagic = "NBR1";
inline constexpr int kOutputCount = 39;
// The longest text either side accepts. Weather texts are a few dozen bytes; a
// plug-in that hands back megabytes is broken, and its text is cut here.
inline constexpr uint32_t kMaxTextBytes = 64 * 1024;
// The longest request or answer: every text at its longest, plus the numbers. The
// widget reads no further: a longer answer stops the helper and counts as malformed.
inline constexpr size_t kMaxMessageBytes = (kOutputCount + 8) * (kMaxTextBytes + 4) + 64;

enum class Mode : uint32_t { Fetch = 1, Caption = 2 };
enum class Status : uint32_t { Called = 0, NotLoadable = 1, NoEntryPoint = 2 };

struct Request {
    Mode mode = Mode::Fetch;
    uint32_t timeLimitSeconds = 0;
    std::string library;
    std::string token, area, areacode, proxyip, proxyusername, proxypwd;
    int32_t proxyport = 0;
    uint32_t bproxy = 0;
};

struct Answer {
    Status status = Status::Called;
    int32_t result = 0;                           // fetch only
    std::array<std::string, kOutputCount> texts;  // fetch: the 39 outputs
    std::string text;                             // caption, or the loader's message
};

// ---- encoding ---------------------------------------------------------------

class Writer {
public:
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void text(std::string_view s)
    {
        if (s.size() > kMaxTextBytes)
            s = s.substr(0, kMaxTextBytes);
        u32(static_cast<uint32_t>(s.size()));
        out_.append(s);
    }
    void raw(std::string_view s) { out_.append(s); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Reads what a Writer wrote; every read fails once the input runs short or a length
// is out of bounds, so a torn or foreign message never decodes.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool u32(uint32_t *v)
    {
        if (in_.size() < 4)
            return false;
        *v = 0;
        for (int i = 0; i < 4; ++i)
            *v |= static_cast<uint32_t>(static_cast<unsigned char>(in_[i])) << (8 * i);
        in_.remove_prefix(4);
        return true;
    }
    bool text(std::string *s)
    {
        uint32_t n = 0;
        if (!u32(&n) || n > kMaxTextBytes || n > in_.size())
            return false;
        s->assign(in_.substr(0, n));
        in_.remove_prefix(n);
        return true;
    }
    bool magic(std::string_view m)
    {
        if (in_.substr(0, m.size()) != m)
            return false;
        in_.remove_prefix(m.size());
        return true;
    }
    bool atEnd() const { return in_.empty(); }

private:
    std::string_view in_;
};

inline std::string EncodeRequest(const Request &r)
{
    Writer w;
    w.raw(kRequestMagic);
    w.u32(static_cast<uint32_t>(r.mode));
    w.u32(r.timeLimitSeconds);
    w.text(r.library);
    if (r.mode == Mode::Fetch) {
        for (const std::string *s : {&r.token, &r.area, &r.areacode, &r.proxyip,
                                     &r.proxyusername, &r.proxypwd})
            w.text(*s);
        w.u32(static_cast<uint32_t>(r.proxyport));
        w.u32(r.bproxy);
    }
    return w.take();
}

inline bool DecodeRequest(std::string_view in, Request *r)
{
    Reader rd(in);
    uint32_t mode = 0, port = 0;
    if (!rd.magic(kRequestMagic) || !rd.u32(&mode) || !rd.u32(&r->timeLimitSeconds)
        || !rd.text(&r->library))
        return false;
    if (mode == static_cast<uint32_t>(Mode::Caption)) {
        r->mode = Mode::Caption;
        return rd.atEnd();
    }
    if (mode != static_cast<uint32_t>(Mode::Fetch))
        return false;
    r->mode = Mode::Fetch;
    for (std::string *s : {&r->token, &r->area, &r->areacode, &r->proxyip,
                           &r->proxyusername, &r->proxypwd})
        if (!rd.text(s))
            return false;
    if (!rd.u32(&port) || !rd.u32(&r->bproxy))
        return false;
    r->proxyport = static_cast<int32_t>(port);
    return rd.atEnd();
}

inline std::string EncodeAnswer(Mode mode, const Answer &a)
{
    Writer w;
    w.raw(kAnswerMagic);
    w.u32(static_cast<uint32_t>(a.status));
    if (a.status != Status::Called || mode == Mode::Caption) {
        w.text(a.text);
    } else {
        w.u32(static_cast<uint32_t>(a.result));
        for (const std::string &t : a.texts)
            w.text(t);
    }
    return w.take();
}

// Accepts exactly one whole answer for the given mode and nothing after it.
inline bool DecodeAnswer(Mode mode, std::string_view in, Answer *a)
{
    Reader rd(in);
    uint32_t status = 0;
    if (!rd.magic(kAnswerMagic) || !rd.u32(&status))
        return false;
    switch (status) {
    case static_cast<uint32_t>(Status::NotLoadable):
    case static_cast<uint32_t>(Status::NoEntryPoint):
        a->status = static_cast<Status>(status);
        return rd.text(&a->text) && rd.atEnd();
    case static_cast<uint32_t>(Status::Called):
        a->status = Status::Called;
        break;
    default:
        return false;
    }
    if (mode == Mode::Caption)
        return rd.text(&a->text) && rd.atEnd();
    uint32_t result = 0;
    if (!rd.u32(&result))
        return false;
    a->result = static_cast<int32_t>(result);
    for (std::string &t : a->texts)
        if (!rd.text(&t))
            return false;
    return rd.atEnd();
}

}
