// The wizard's download page "下载文件": fetches the chosen updates of the
// update list one after the other into the package folder, skipping a
// package already present with its listed size, checking each against the
// list's digest as soon as it is complete, and showing the progress of the
// file and of the whole.
#pragma once
#pragma GCC visibility push(default)

#include "patchkit/httpfile.h"

#include "mfc/datetime.h"
#include "ui/propsheet.h"

#include <cstdint>
#include <memory>
#include <vector>

class CUpdateInfo;

// Sent to the sheet when a package does not match the list's digest (its
// file deleted, its LocalFile cleared): wParam the CUpdateInfo*.
inline constexpr UINT UM_PACKAGE_REFUSED = WM_USER + 6;

class CPageDownload : public CPropertyPage {
public:
    enum {
        IDD = 109,
        IDC_STATUS = 1002,
        IDC_FILE_TEXT = 1010,
        IDC_FILE_BAR = 1011,
        IDC_FILE_PERCENT = 1012,
        IDC_TOTAL_TEXT = 1013,
        IDC_TOTAL_BAR = 1014,
        IDC_TOTAL_PERCENT = 1015,
    };

    CPageDownload();
    ~CPageDownload() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnCancel() override;

    // Starts the package at `url` into the package folder (its folders
    // mirrored): false when the address gives no place inside the folder or
    // the folder cannot be made. A file there of the expected size is taken
    // as it is.
    bool StartItem(const CString& url, std::int64_t expectedSize, CString& localPath);
    // The bars, and at most once a `minimumSeconds` the texts.
    void UpdateProgress(std::int64_t fileBytes, std::int64_t blockBytes, int minimumSeconds);

    std::int64_t TotalSize() const { return m_totalSize; }
    std::int64_t Downloaded() const { return m_downloaded; }

protected:
    LRESULT OnTransferStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnTransferProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnTransferError(WPARAM wParam, LPARAM lParam);
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // Starts the entry at the current index; false after the error went to
    // the sheet.
    bool StartCurrent();
    void ReportError(long code);

    std::vector<CUpdateInfo*> m_chosen;
    std::unique_ptr<CHttpFileObject> m_worker;
    std::int64_t m_totalSize = 0;
    COleDateTime m_startTime;
    COleDateTime m_lastRefresh;
    std::int64_t m_fileSize = 0;
    std::int64_t m_downloaded = 0;
    int m_current = 0;
};

#pragma GCC visibility pop
