// The dialog's fill and cut area workers: each request computes its areas
// on a thread of its own from copies of the two lines; its text is handed
// to the dialog's thread through a message and shown only while it is the
// latest request and the dialog still exists.
#include "gradeworks/designdlg/sectiondesigndlg.h"

#include "gradeworks/sketch/fillcut.h"

#include "win/window.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace gradeworks::designdlg {

namespace {

// What one worker computes, its own copies.
struct FillCutJob {
    unsigned request = 0;
    AcGePoint3dArray ground;
    AcGePoint3dArray design;
    double hScale = 1;
    double vScale = 1;
};

} // namespace

struct FillCutWorkers {
    // The hand-over between the workers and the dialog.
    struct Mailbox {
        std::mutex lock;
        // False once the dialog goes: no worker posts any more.
        bool open = true;
        HWND window = nullptr;
        unsigned latest = 0;
        // The text of the request that finished last while it was the latest.
        unsigned readyRequest = 0;
        CString readyText;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    std::vector<Worker> workers;

    FillCutWorkers() = default;
    FillCutWorkers(const FillCutWorkers&) = delete;
    FillCutWorkers& operator=(const FillCutWorkers&) = delete;
    ~FillCutWorkers() {
        {
            std::lock_guard<std::mutex> guard(mailbox->lock);
            mailbox->open = false;
        }
        JoinAll();
    }

    void JoinAll() {
        for (Worker& worker : workers)
            if (worker.thread.joinable()) worker.thread.join();
        workers.clear();
    }
    // The threads that have ended let go.
    void JoinEnded() {
        std::vector<Worker> running;
        for (Worker& worker : workers) {
            if (worker.done->load()) {
                worker.thread.join();
            } else {
                running.push_back(std::move(worker));
            }
        }
        workers = std::move(running);
    }

    static void Run(const std::shared_ptr<Mailbox>& mailbox, const FillCutJob& job) {
        sketch::FillCutTotals totals;
        bool computed = false;
        try {
            computed = sketch::CalcFillCutTotals(job.ground, job.design, job.hScale, job.vScale, totals);
        } catch (...) {
            // A failed computation reports nothing; the hint keeps its
            // waiting text.
            computed = false;
        }
        if (!computed) return;
        CString text = sketch::FillCutTotalsText(totals);
        std::lock_guard<std::mutex> guard(mailbox->lock);
        if (!mailbox->open || mailbox->window == nullptr || job.request != mailbox->latest) return;
        mailbox->readyRequest = job.request;
        mailbox->readyText = std::move(text);
        // Posted under the lock: the window cannot go (and its handle be
        // taken again) between the check and the post.
        ::PostMessageW(mailbox->window, CVerticalSectionDesignDlg::WM_FILLCUT_DONE, job.request, 0);
    }
};

bool CVerticalSectionDesignDlg::StartFillCutWorker(const AcGePoint3dArray& ground, const AcGePoint3dArray& design,
                                                   double hScale, double vScale) {
    if (GetSafeHwnd()) SetDlgItemText(IDC_HINT, L"正在计算填挖方面积……");
    if (!m_pFillCutWorkers) m_pFillCutWorkers = std::make_shared<FillCutWorkers>();
    FillCutWorkers& workers = *m_pFillCutWorkers;
    workers.JoinEnded();
    FillCutJob job{.request = 0, .ground = ground, .design = design, .hScale = hScale, .vScale = vScale};
    {
        std::lock_guard<std::mutex> guard(workers.mailbox->lock);
        workers.mailbox->window = GetSafeHwnd();
        job.request = ++workers.mailbox->latest;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<FillCutWorkers::Mailbox> mailbox = workers.mailbox;
    workers.workers.push_back({std::thread([mailbox, job = std::move(job), done] {
                                   FillCutWorkers::Run(mailbox, job);
                                   done->store(true);
                               }),
                               done});
    return true;
}

void CVerticalSectionDesignDlg::JoinFillCutWorkers() {
    if (m_pFillCutWorkers) m_pFillCutWorkers->JoinAll();
}

LRESULT CVerticalSectionDesignDlg::OnFillCutDone(WPARAM request, LPARAM) {
    if (!m_pFillCutWorkers) return 0;
    CString text;
    {
        FillCutWorkers::Mailbox& mailbox = *m_pFillCutWorkers->mailbox;
        std::lock_guard<std::mutex> guard(mailbox.lock);
        if (request != mailbox.latest || mailbox.readyRequest != request) return 0;
        text = mailbox.readyText;
    }
    SetDlgItemText(IDC_HINT, text);
    return 0;
}

} // namespace gradeworks::designdlg
