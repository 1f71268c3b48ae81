// The ground elevation file's content as text that does not depend on the
// order a writer put the points of a side in, for fuzz targets that compare
// two saves of the same sections: each data line's stake and centre words,
// then its pairs sorted; the pair (0, 0) of an empty side left out, comment
// lines (the header) skipped.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace groundcanon {

inline std::string Canonical(const std::string& bytes) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::string out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        at = end + 1;
        std::vector<std::string> words;
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && blank(line[i]))
                ++i;
            std::size_t j = i;
            while (j < line.size() && !blank(line[j]))
                ++j;
            if (j > i) words.push_back(line.substr(i, j - i));
            i = j;
        }
        if (words.empty() || words[0].rfind("//", 0) == 0) continue;
        auto zero = [](const std::string& w) { return w == "0" || w == "-0"; };
        std::vector<std::pair<std::string, std::string>> pairs;
        for (std::size_t i = 2; i + 1 < words.size(); i += 2)
            if (!zero(words[i]) || !zero(words[i + 1])) pairs.emplace_back(words[i], words[i + 1]);
        std::sort(pairs.begin(), pairs.end());
        out += words[0] + ' ' + (words.size() > 1 ? words[1] : std::string());
        for (const auto& [offset, elevation] : pairs)
            out += ' ' + offset + ' ' + elevation;
        out += '\n';
    }
    return out;
}

} // namespace groundcanon
