/*
 * Runs a job on its own mapped stack, so that it can pause midway and continue later. Start and
 * Resume enter through SwitchIn, which makes the fiber current for the thread; Yield and the end
 * of Entry leave through SwitchOut, back to the latest SwitchIn. m_caller and m_context hold the
 * two sides of that switch. An exception from the job is kept in m_error and thrown again on the
 * caller's stack after the last switch.
 */
#include "fiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <memory>
#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define ED_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ED_FIBER_ASAN 1
#endif
#endif
#ifdef ED_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace ed::detail {
namespace {

thread_local Fiber* tCurrentFiber = nullptr;

// What the host's own calls below the last checked frame may need: a
// command, a dialog, a file reader. The sanitizers' frames are larger.
#ifdef ED_FIBER_ASAN
constexpr std::size_t kFiberReserve = 8u << 20;
#else
constexpr std::size_t kFiberReserve = 4u << 20;
#endif

ucontext_t& contextOf(void* p) {
    return *static_cast<ucontext_t*>(p);
}

} // namespace

#ifdef ED_FIBER_ASAN
const std::size_t kDeepStackBytes = 60u << 20;
#else
const std::size_t kDeepStackBytes = 256u << 20;
#endif

Fiber::Fiber(std::size_t stackBytes) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 10000 becomes 12288.
    m_size = (stackBytes + page - 1) / page * page;
    void* p = ::mmap(nullptr, m_size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                     -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // A guard page below the stack: an overrun faults instead of writing
    // over other memory.
    ::mprotect(p, page, PROT_NONE);
    m_base = static_cast<char*>(p) + page;
    // With a 4 MB reserve, a 256 MB stack puts the limit 4 MB above the base; a 6 MB stack is too
    // small for that and gets half, 3 MB.
    m_limit = m_base + (m_size > 2 * kFiberReserve ? kFiberReserve : m_size / 2);
    m_context = new ucontext_t{};
    m_caller = new ucontext_t{};
}

Fiber::~Fiber() {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    ::munmap(m_base - page, m_size + page);
    delete static_cast<ucontext_t*>(m_context);
    delete static_cast<ucontext_t*>(m_caller);
}

Fiber* Fiber::Current() {
    return tCurrentFiber;
}

void Fiber::Start(std::function<void()> job) {
    if (Running()) throw std::logic_error("fiber already running");
    m_job = std::move(job);
    m_error = nullptr;
    m_started = true;
    m_done = false;
    ::getcontext(&contextOf(m_context));
    contextOf(m_context).uc_stack.ss_sp = m_base;
    contextOf(m_context).uc_stack.ss_size = m_size;
    contextOf(m_context).uc_link = nullptr;
    // The job is found through tCurrentFiber, set before the switch.
    ::makecontext(&contextOf(m_context), &Fiber::Entry, 0);
    SwitchIn();
}

void Fiber::Resume() {
    if (!Running() || m_inside) return;
    SwitchIn();
}

void Fiber::SwitchIn() {
    // The fiber that was current is remembered, so one fiber can start or resume another and be
    // current again afterwards.
    m_outer = tCurrentFiber;
    tCurrentFiber = this;
    m_inside = true;
#ifdef ED_FIBER_ASAN
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, m_base, m_size);
#endif
    ::swapcontext(&contextOf(m_caller), &contextOf(m_context));
#ifdef ED_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    // Restored before Rethrow, which may leave this function by an exception.
    tCurrentFiber = m_outer;
    m_inside = false;
    if (m_done) Rethrow();
}

void Fiber::SwitchOut(bool finished) {
#ifdef ED_FIBER_ASAN
    // A null first argument lets the sanitizer free the fiber's fake stack, since a finished job
    // is not continued.
    __sanitizer_start_switch_fiber(finished ? nullptr : &m_fakeStack, m_callerBottom, m_callerSize);
#endif
    ::swapcontext(&contextOf(m_context), &contextOf(m_caller));
#ifdef ED_FIBER_ASAN
    // Resumed.
    __sanitizer_finish_switch_fiber(m_fakeStack, &m_callerBottom, &m_callerSize);
#endif
}

void Fiber::Yield() {
    // Ignored unless this fiber is the innermost one running: an outer fiber cannot be paused from
    // inside a nested one.
    if (!m_inside || tCurrentFiber != this) return;
    SwitchOut(false);
}

void Fiber::Entry() {
    Fiber* self = tCurrentFiber;
#ifdef ED_FIBER_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &self->m_callerBottom, &self->m_callerSize);
#endif
    try {
        self->m_job();
    } catch (...) {
        self->m_error = std::current_exception();
    }
    self->m_job = nullptr;
    self->m_done = true;
    // Entry must not return: uc_link is null, so running off its end would end the thread.
    self->SwitchOut(true);
}

void Fiber::Rethrow() {
    if (m_error) {
        std::exception_ptr e = m_error;
        m_error = nullptr;
        std::rethrow_exception(e);
    }
}

void Fiber::Trim() {
    if (Running()) return;
    // The top pages stay: every run uses them.
    const std::size_t keep = 1u << 20;
    if (m_size > keep) ::madvise(m_base, m_size - keep, MADV_DONTNEED);
}

} // namespace ed::detail
