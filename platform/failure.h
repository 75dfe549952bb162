// What went wrong with a file, from the system call that failed up to the
// message that tells the user: one value for the file layer, the reader, the
// export and both front ends. Words are made only at the edge, by Describe.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// The step of a file's handling that failed.
enum class Step {
    Opening,             // opening a file to read it, or making the new file that is to replace a target
    Preparing,           // an export refused: before any file is made, or before the new one replaces the target
    Reading,             // reading an open file
    Writing,             // writing the new file
    Syncing,             // making its bytes durable
    ReadingBack,         // reading the written file back and comparing it with what was meant
    SettingPermissions,  // giving the new file the target's permissions
    Closing,             // closing the written file
    Replacing,           // putting the new file in the target's place
};

struct Failure {
    Step step = Step::Opening;
    std::string path;    // the file as the user named it (an export's target, not its temporary file)
    std::string reason;  // the system's own words, or the program's for a failure of its own
    int code = 0;        // errno, or GetLastError() on Windows; 0 for a failure of the program's own
};

// What a message says of a failure: the reason alone for a file that could
// not be opened, or an export refused before anything was made (as a
// system's own tools say "No such file or directory"); else the step that
// failed, then the reason: "writing: No space left on device".
std::string Describe(const Failure& failure);

// A value, or the failure that stands in its place.
template <typename Value>
class [[nodiscard]] Expected {
public:
    Expected(Value value) : held_(std::move(value)) {}
    Expected(Failure failure) : held_(std::move(failure)) {}

    explicit operator bool() const { return held_.index() == 0; }
    Value& operator*() { return std::get<0>(held_); }
    const Value& operator*() const { return std::get<0>(held_); }
    Value* operator->() { return &std::get<0>(held_); }
    const Value* operator->() const { return &std::get<0>(held_); }
    const Failure& Error() const { return std::get<1>(held_); }

private:
    std::variant<Value, Failure> held_;
};

// A step with nothing to give back: a failure, or nothing when it worked.
using MaybeFailure = std::optional<Failure>;

}  // namespace platform
