// The wizard's texts: sizes, transfer errors and a download's progress.
#include "patchkit/texts.h"

#include "patchkit/httpfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Text(const CString& s) {
    return s.GetString();
}

TEST(WizardTextsTest, FormatsSizes) {
    const std::int64_t mib = std::int64_t{1} << 20;
    const std::int64_t gib = std::int64_t{1} << 30;
    struct Case {
        std::int64_t bytes;
        const wchar_t* text;
    };
    const Case cases[] = {{0, L"0.00"},           {512, L"0.50"},          {mib, L"1024.00"},
                          {mib + 1, L"1.00 MB"},  {gib, L"1024.00 MB"},    {gib + 1, L"1.00 GB"},
                          {5 * gib, L"5.00 GB"}};
    for (const Case& c : cases) EXPECT_EQ(Text(FormatSize(c.bytes)), c.text) << c.bytes;
}

TEST(WizardTextsTest, NamesTransferErrors) {
    EXPECT_EQ(Text(TransferErrorText(404)), L"网络错误，查询可用更新失败。");
    EXPECT_EQ(Text(TransferErrorText(506)), L"域名解析错误。");
    EXPECT_EQ(Text(TransferErrorText(500)), L"未知错误: 500。");
    EXPECT_EQ(Text(TransferErrorText(patchkit::kLocalFailure)), L"无法保存下载的文件。");
}

TEST(WizardTextsTest, ShowsProgressWithoutDividingByZero) {
    EXPECT_EQ(Text(FileSpeedText(L"pkg.exe", 4096, 2)), L"文件: pkg.exe，速度: 2.00 KB/s");
    EXPECT_EQ(Text(FileSpeedText(L"pkg.exe", 1536, 0)), L"文件: pkg.exe，速度: 1.50 KB/s");
    EXPECT_EQ(Text(PercentText(1, 3)), L"33.33%");
    EXPECT_EQ(Text(PercentText(5, 0)), L"0.00%");
    EXPECT_EQ(PercentOf(2, 3), 66);
    EXPECT_EQ(PercentOf(5, 0), 0);
}

} // namespace
