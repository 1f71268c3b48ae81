#include "profiletext.h"

#include "roadcore/curves/alignfile.h"
#include "roadcore/frame/drawsettings.h"

#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"

#include "makerlibs/corelib.h"

#include "base/pathmap.h"
#include "mfc/collections.h"

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace ZDM::profiletext {

TextRead ReadLines(const CString& path, CStringArray& lines, std::vector<int>* numbers) {
    lines.RemoveAll();
    if (numbers != nullptr) numbers->clear();
    if (path.IsEmpty()) return TextRead::kMissing;
    const std::filesystem::path native = platform::MapPath(path.GetString());
    std::error_code ec;
    const auto status = std::filesystem::status(native, ec);
    if (!std::filesystem::exists(status)) return TextRead::kMissing;
    if (!std::filesystem::is_regular_file(status)) return TextRead::kUnreadable;
    std::ifstream in(native, std::ios::binary);
    if (!in) return TextRead::kUnreadable;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return TextRead::kUnreadable;
    HhQx::DecodeTextLines(bytes, lines, {L";"}, numbers);
    return TextRead::kOk;
}

bool WriteLines(const CString& path, const CStringArray& lines) {
    return corelib::WriteTextLines(path, lines, true);
}

CString Tail4(const CString& path) {
    CString tail = path.Right(4);
    tail.MakeLower();
    return tail;
}

bool IsWorkbook(const CString& tail4) {
    return tail4 == L".xls" || tail4 == L"xlsx";
}

CString StakeText(const CBrokenChain& chain, double stake) {
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

CString Elevation3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return DL::TrimRight0(text);
}

double Number(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}

} // namespace ZDM::profiletext
