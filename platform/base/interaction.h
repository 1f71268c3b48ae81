// The one contract for everything a person answers.
//
// Prompts, picks, selections, jig samples, message boxes, modal dialogs, file
// and folder dialogs and the host's pickers all take their answers from one
// ordered script of steps, so that a test (or a script file given to the
// console host) reads as the sequence of things the user does. Each consumer
// takes the next step and interprets it; what is shown to the user is recorded
// in a transcript.
//
// When the script runs dry the consumer behaves as if the user pressed Esc, and
// the run records that it ran dry; tests fail on that unless they expect it.
// A live source (the console driver) may stand behind the script: it is asked
// only when no scripted step is left.
#pragma once
#pragma GCC visibility push(default)

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Interaction {
public:
    // Answers the next step for `consumer` (a short word such as "msgbox",
    // "dialog", "prompt") when the script is empty; nullopt means Esc.
    using LiveSource =
        std::function<std::optional<std::wstring>(std::wstring_view consumer, std::wstring_view shown)>;

    static Interaction& Instance();

    // Appends one step, or each line of `text` as a step (blank lines kept as
    // empty answers only when `keepBlank`).
    void Push(std::wstring step);
    void PushLines(std::wstring_view text, bool keepBlank = false);

    // Takes the next step for `consumer`; `shown` is what the user sees (the
    // prompt or caption) and is what a live source is asked with. nullopt:
    // the script ran dry and nothing live answered; treat it as Esc.
    std::optional<std::wstring> Next(std::wstring_view consumer, std::wstring_view shown = {});
    // Looks at the next scripted step without taking it.
    std::optional<std::wstring> Peek() const;
    std::size_t Pending() const;

    // The run ran dry at least once since the last Reset.
    bool RanDry() const;
    // Where it ran dry, in order ("msgbox: 是否保存?").
    std::vector<std::wstring> DryRuns() const;

    void Record(std::wstring line);
    std::vector<std::wstring> Transcript() const;

    void SetLiveSource(LiveSource source);
    // A live source stands behind the script.
    bool HasLiveSource() const;

    // Forgets script, transcript and dry runs (the live source stays).
    void Reset();

private:
    Interaction() = default;
};

} // namespace platform

#pragma GCC visibility pop
