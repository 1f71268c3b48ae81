// A stack of its own for code that may recurse deeply or wait in the middle:
// the LISP evaluator runs on one (so that a program may recurse as deep as
// ordinary programs need, and a runaway recursion ends with an error long
// before the stack does), and a command a LISP program started waits on one
// for the program's next (command ...) call. Same thread, no concurrency:
// Resume runs the fiber until it yields or ends and then returns.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <exception>
#include <functional>

namespace ed::detail {

// A stack for deep recursion: 256 MB, under the address sanitizer 60 MB (it
// follows an exception through no deeper stack).
extern const std::size_t kDeepStackBytes;

class Fiber {
public:
    // Reserves the stack (pages are taken only as they are used).
    explicit Fiber(std::size_t stackBytes);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Starts `job` on the fiber's stack and runs it until it yields or ends;
    // a fiber that has not ended may not be started again. What the job
    // throws is thrown here, once it has ended.
    void Start(std::function<void()> job);
    // Runs a yielded fiber on until it yields again or ends.
    void Resume();
    // From inside the job: back to whoever started or resumed it.
    void Yield();
    bool Running() const { return m_started && !m_done; }
    bool Done() const { return m_done; }
    bool Inside() const { return m_inside; }

    // The lowest address the running code may reach before it must stop
    // (the bottom of the stack and a reserve for the host's own calls).
    const char* Limit() const { return m_limit; }
    const char* Top() const { return m_base + m_size; }
    // Returns the pages a deep run used to the system.
    void Trim();

    // The fiber the calling code runs on; null on a thread's own stack.
    static Fiber* Current();

private:
    static void Entry();
    void SwitchIn();
    void SwitchOut(bool finished);
    void Rethrow();

    char* m_base = nullptr;
    std::size_t m_size = 0;
    const char* m_limit = nullptr;
    void* m_context = nullptr; // the fiber's ucontext
    void* m_caller = nullptr;  // the resumer's ucontext
    std::function<void()> m_job;
    std::exception_ptr m_error;
    bool m_started = false;
    bool m_done = false;
    bool m_inside = false;
    Fiber* m_outer = nullptr; // the fiber the resumer ran on
    // Stack bounds and fake stacks the address sanitizer is told of.
    void* m_fakeStack = nullptr;
    const void* m_callerBottom = nullptr;
    std::size_t m_callerSize = 0;
};

} // namespace ed::detail

#pragma GCC visibility pop
