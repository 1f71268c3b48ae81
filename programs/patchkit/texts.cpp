/*
 * Formats sizes, transfer codes and progress figures as display strings, each function working
 * from its arguments alone.
 */
#include "patchkit/texts.h"

#include "patchkit/httpfile.h"

CString FormatSize(std::int64_t bytes) {
    constexpr std::int64_t kMiB = std::int64_t{1} << 20;
    constexpr std::int64_t kGiB = std::int64_t{1} << 30;
    CString text;
    // Both limits are exclusive: exactly 2^20 bytes falls to the last branch and reads "1024.00",
    // while 1572864 bytes reads "1.50 MB".
    if (bytes > kGiB)
        text.Format(L"%.2f GB", static_cast<double>(bytes) / static_cast<double>(kGiB));
    else if (bytes > kMiB)
        text.Format(L"%.2f MB", static_cast<double>(bytes) / static_cast<double>(kMiB));
    else
        text.Format(L"%.2f", static_cast<double>(bytes) / 1024.0);
    return text;
}

CString TransferErrorText(long code) {
    if (code == 404) return L"网络错误，查询可用更新失败。";
    if (code == 506) return L"域名解析错误。";
    if (code == patchkit::kLocalFailure) return L"无法保存下载的文件。";
    CString text;
    text.Format(L"未知错误: %d。", static_cast<int>(code));
    return text;
}

CString FileSpeedText(const CString& fileName, std::int64_t bytes, std::int64_t seconds) {
    const double kib = static_cast<double>(bytes) / 1024.0;
    CString text;
    // Until a whole second has passed there is nothing to divide by, so 2048 bytes at 0 seconds
    // reads 2.00 KB/s.
    text.Format(L"文件: %s，速度: %.2f KB/s", fileName.GetString(), seconds > 0 ? kib / static_cast<double>(seconds) : kib);
    return text;
}

CString PercentText(std::int64_t part, std::int64_t whole) {
    CString text;
    text.Format(L"%.2f%%", whole > 0 ? static_cast<double>(part) * 100.0 / static_cast<double>(whole) : 0.0);
    return text;
}

int PercentOf(std::int64_t part, std::int64_t whole) {
    // Multiplying first keeps the precision: 2 of 3 gives 200 / 3 = 66. The product has to fit 64
    // bits, which holds for a part below about 9.2e16.
    return whole > 0 ? static_cast<int>(part * 100 / whole) : 0;
}
