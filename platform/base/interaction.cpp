/*
 * Keeps one process-wide queue of scripted answers, with a transcript and a list of the places
 * where answers ran out. Steps enter at the back and Next takes them from the front, turning to
 * the live source once the queue is empty. All of this sits in a single State behind one mutex,
 * which every access takes for itself, so two calls in a row are not one atomic step.
 */
#include "base/interaction.h"

#include <deque>
#include <mutex>

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::deque<std::wstring> steps;
    std::vector<std::wstring> transcript;
    std::vector<std::wstring> dry;
    Interaction::LiveSource live;
};

// Built on first use, so it is ready even when called while other static objects are being
// initialised.
State& state() {
    static State s;
    return s;
}

} // namespace

Interaction& Interaction::Instance() {
    static Interaction instance;
    return instance;
}

void Interaction::Push(std::wstring step) {
    std::lock_guard lock(state().mutex);
    state().steps.push_back(std::move(step));
}

void Interaction::PushLines(std::wstring_view text, bool keepBlank) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos) end = text.size();
        std::wstring line(text.substr(start, end - start));
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        // With keepBlank, "a\n\nb" gives "a", "" and "b". The empty rest after a final newline is
        // no line, so "a\n" gives just "a".
        if (!line.empty() || (keepBlank && end < text.size())) Push(std::move(line));
        start = end + 1;
    }
}

std::optional<std::wstring> Interaction::Next(std::wstring_view consumer, std::wstring_view shown) {
    LiveSource live;
    {
        std::lock_guard lock(state().mutex);
        if (!state().steps.empty()) {
            std::wstring step = std::move(state().steps.front());
            state().steps.pop_front();
            return step;
        }
        // The source is copied and then called with the mutex released: it may wait long for a
        // person, and if it calls Push or Record, a lock held here would deadlock.
        live = state().live;
    }
    if (live) {
        // A source that answers nullopt counts as running dry too, and is recorded below.
        if (auto answer = live(consumer, shown)) return answer;
    }
    std::lock_guard lock(state().mutex);
    std::wstring where(consumer);
    if (!shown.empty()) {
        where += L": ";
        where += shown;
    }
    state().dry.push_back(where);
    state().transcript.push_back(L"[script ran dry] " + where);
    return std::nullopt;
}

std::optional<std::wstring> Interaction::Peek() const {
    std::lock_guard lock(state().mutex);
    if (state().steps.empty()) return std::nullopt;
    return state().steps.front();
}

std::size_t Interaction::Pending() const {
    std::lock_guard lock(state().mutex);
    return state().steps.size();
}

bool Interaction::RanDry() const {
    std::lock_guard lock(state().mutex);
    return !state().dry.empty();
}

std::vector<std::wstring> Interaction::DryRuns() const {
    std::lock_guard lock(state().mutex);
    return state().dry;
}

void Interaction::Record(std::wstring line) {
    std::lock_guard lock(state().mutex);
    state().transcript.push_back(std::move(line));
}

std::vector<std::wstring> Interaction::Transcript() const {
    std::lock_guard lock(state().mutex);
    return state().transcript;
}

void Interaction::SetLiveSource(LiveSource source) {
    std::lock_guard lock(state().mutex);
    state().live = std::move(source);
}

bool Interaction::HasLiveSource() const {
    std::lock_guard lock(state().mutex);
    return static_cast<bool>(state().live);
}

void Interaction::Reset() {
    std::lock_guard lock(state().mutex);
    state().steps.clear();
    state().transcript.clear();
    state().dry.clear();
}

} // namespace platform
