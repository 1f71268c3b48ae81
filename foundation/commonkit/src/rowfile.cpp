#include "commonkit/rowfile.h"

#include "commonkit/strtools.h"

#include "mfc/collections.h"

#include <limits>

namespace KV {

RowLayout PlainRowLayout(std::size_t count, const CString& what) {
    RowLayout layout;
    for (std::size_t i = 0; i < count; ++i) {
        CString label;
        label.Format(L"第%d个数", static_cast<int>(i + 1));
        layout.words.push_back({label, {}});
    }
    layout.least = count;
    layout.what = what;
    return layout;
}

bool ReadWholeNumber(const CString& word, double& value) {
    double read = 0;
    if (!IsInt(word) || !ReadPlainNumber(word, read) || read < static_cast<double>(std::numeric_limits<int>::min()) ||
        read > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    value = read;
    return true;
}
bool ReadWholeInt(const CString& word, int& value) {
    double read = 0;
    if (!ReadWholeNumber(word, read)) return false;
    value = static_cast<int>(read);
    return true;
}

std::vector<CString> RowWords(const CString& line) {
    std::vector<CString> words;
    CString word;
    for (int i = 0; i < line.GetLength(); ++i) {
        const wchar_t c = line[i];
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n') {
            if (!word.IsEmpty()) words.push_back(word);
            word.Empty();
        } else {
            word += c;
        }
    }
    if (!word.IsEmpty()) words.push_back(word);
    return words;
}

namespace {

bool CountFits(std::size_t count, const RowLayout& layout) {
    if (count < layout.least) return false;
    const std::size_t most = layout.words.size();
    if (layout.repeat) return most > 0 && count % most == 0;
    return count <= most;
}

} // namespace

bool ReadRow(const CString& line, const RowLayout& layout, RowRead& row) {
    row = RowRead();
    row.words = RowWords(line);
    if (!CountFits(row.words.size(), layout)) {
        row.fault = row.words.size() < layout.least && !layout.tooFew.IsEmpty()
                        ? layout.tooFew
                        : RowCountFault(row.words.size(), layout);
        row.countWrong = true;
        return false;
    }
    row.values.assign(row.words.size(), 0.0);
    for (std::size_t i = 0; i < row.words.size(); ++i) {
        const RowWord& word = layout.words[i % layout.words.size()];
        const bool read = word.read ? word.read(row.words[i], row.values[i])
                                    : ReadPlainNumber(row.words[i], row.values[i]);
        if (read) continue;
        row.fault += RowWordFault(word.label, row.words[i]);
        row.bad.push_back(i);
    }
    if (row.fault.IsEmpty()) return true;
    row.values.clear();
    return false;
}

CString RowWordFault(const CString& label, const CString& word) {
    return L"  " + label + L" " + word + L" 表示有问题";
}

CString RowCountFault(std::size_t words, const RowLayout& layout) {
    const std::size_t most = layout.words.size();
    CString wanted;
    if (layout.repeat)
        wanted.Format(L"为%d的倍数", static_cast<int>(most));
    else if (layout.least < most)
        wanted.Format(L"有%d至%d个", static_cast<int>(layout.least), static_cast<int>(most));
    else
        wanted.Format(L"有%d个", static_cast<int>(most));
    CString fault;
    fault.Format(L"  数据个数不对(有%d个,%s每行应%s)", static_cast<int>(words), layout.what.GetString(),
                 wanted.GetString());
    return fault;
}

CString TagLineFault(const CString& line, const wchar_t* tag) {
    CString text = line;
    text.Trim();
    if (text.Find(tag) == 0) return CString();
    return CString(L"  无版本行(首行应以") + tag + L"开头)";
}

CString RowFaultText(const CString& path, int line, const CString& fault) {
    CString text;
    text.Format(L"文件%s第%d行有错:", path.GetString(), line);
    return text + fault;
}

bool ReadRowLines(const CStringArray& lines, const std::vector<int>* numbers, const RowLayout& layout,
                  RowFailure failure, RowFile& file) {
    file = RowFile();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString text = lines[i];
        text.Trim();
        if (text.IsEmpty()) continue;
        RowLine line;
        line.line = numbers != nullptr && static_cast<std::size_t>(i) < numbers->size()
                        ? (*numbers)[static_cast<std::size_t>(i)]
                        : static_cast<int>(i + 1);
        if (ReadRow(text, layout, line.row)) {
            file.rows.push_back(std::move(line));
            continue;
        }
        file.failed.push_back(std::move(line));
        if (failure == RowFailure::kEndAtLastWholeRow) return true;
    }
    if (failure != RowFailure::kRefuseFile || file.failed.empty()) return true;
    file.rows.clear();
    return false;
}

} // namespace KV
