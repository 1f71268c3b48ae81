// Code-page decoding speed: GBK (936) text decoded whole and a line at a time
// (as the text-line reader does), by the codec and by glibc's iconv (called
// as the codec called it before it had tables) in the same run, each rate the best of five rounds taken in turns. Two texts of
// 16 MiB: lines of a stake list (ASCII figures with Chinese words) and
// Chinese prose (every byte in a pair). Prints one figure a line as
// `name: value unit`, with the codec's rates as multiples of iconv's.
#include "base/codepage.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iconv.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kTextBytes = 16u << 20;
constexpr int kRounds = 5;

std::string stakeListText() {
    std::string text;
    for (int i = 0; text.size() < kTextBytes; ++i) {
        const std::wstring line = L"K" + std::to_wstring(i / 1000) + L"+" + std::to_wstring(i % 1000) +
                                  L".000 桩号 左侧 " + std::to_wstring(1.5 + i % 7) + L" 道路中线，设计高程\r\n";
        text += platform::FromWide(line, 936);
    }
    return text;
}

std::string proseText() {
    const std::string sentence = platform::FromWide(L"道路平面设计依据交点文件计算曲线要素，桩号按里程标注。\r\n", 936);
    std::string text;
    while (text.size() < kTextBytes)
        text += sentence;
    return text;
}

std::vector<std::string_view> linesOf(const std::string& text) {
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return lines;
}

// iconv as the codec called it before it had its tables: into a new string,
// a chunk at a time, flushed at the end.
std::wstring iconvDecode(iconv_t cd, std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    wchar_t chunk[256];
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char* o = reinterpret_cast<char*>(chunk);
        std::size_t oLeft = sizeof chunk;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(chunk, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(o) - chunk));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    char* o = reinterpret_cast<char*>(chunk);
    std::size_t oLeft = sizeof chunk;
    iconv(cd, nullptr, nullptr, &o, &oLeft);
    out.append(chunk, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(o) - chunk));
    return out;
}

// MB/s of input for one pass of `work` over `bytes` bytes.
double rate(std::size_t bytes, const std::function<std::size_t()>& work, std::size_t& sink) {
    const auto a = Clock::now();
    sink += work();
    const auto b = Clock::now();
    return static_cast<double>(bytes) / (1024.0 * 1024.0) / std::chrono::duration<double>(b - a).count();
}

} // namespace

int main() {
    iconv_t cd = iconv_open("WCHAR_T", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "no iconv converter for CP936\n");
        return 1;
    }
    std::size_t sink = 0;
    struct Text {
        const char* name;
        std::string bytes;
    } texts[] = {{"stakelist", stakeListText()}, {"prose", proseText()}};
    for (const Text& t : texts) {
        const std::vector<std::string_view> lines = linesOf(t.bytes);
        auto codecWhole = [&] { return platform::ToWide(t.bytes, 936).size(); };
        auto iconvWhole = [&] { return iconvDecode(cd, t.bytes).size(); };
        auto codecLines = [&] {
            std::size_t n = 0;
            for (std::string_view line : lines)
                n += platform::ToWide(line, 936).size();
            return n;
        };
        auto iconvLines = [&] {
            std::size_t n = 0;
            for (std::string_view line : lines)
                n += iconvDecode(cd, line).size();
            return n;
        };
        if (codecWhole() != iconvWhole()) {
            std::fprintf(stderr, "%s: the codec and iconv disagree\n", t.name);
            return 1;
        }
        double best[4] = {};
        for (int round = 0; round < kRounds; ++round) {
            best[0] = std::max(best[0], rate(t.bytes.size(), codecWhole, sink));
            best[1] = std::max(best[1], rate(t.bytes.size(), iconvWhole, sink));
            best[2] = std::max(best[2], rate(t.bytes.size(), codecLines, sink));
            best[3] = std::max(best[3], rate(t.bytes.size(), iconvLines, sink));
        }
        std::printf("gbk_decode_%s_whole: %.0f MB/s\n", t.name, best[0]);
        std::printf("iconv_gbk_decode_%s_whole: %.0f MB/s\n", t.name, best[1]);
        std::printf("gbk_decode_%s_whole_vs_iconv: %.2f x\n", t.name, best[0] / best[1]);
        std::printf("gbk_decode_%s_lines: %.0f MB/s\n", t.name, best[2]);
        std::printf("iconv_gbk_decode_%s_lines: %.0f MB/s\n", t.name, best[3]);
        std::printf("gbk_decode_%s_lines_vs_iconv: %.2f x\n", t.name, best[2] / best[3]);
    }
    iconv_close(cd);
    return sink == 0 ? 1 : 0;
}
