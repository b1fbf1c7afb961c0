// FakeTerminal is a terminal in memory behind the answer loop's port
// (platform/terminal_port.h), for in-process runs: what is typed comes from
// a script of steps, one step each time the loop waits, and every byte that
// the loop writes is kept. A step types bytes, leaves signal notes as a
// handler would, and changes what the terminal is (its modes, the
// foreground, its size) at that moment, so that a test puts each signal at
// each state of an answer.
//
// In canonical mode the terminal gives whole lines only, one a read, as a
// terminal's line discipline does, and holds the half line typed until it
// is whole or thrown away; Ctrl-D there hands over what it holds of the
// line, and on an empty line makes a read give nothing. It never throws away by
// itself: a step that stands for a Ctrl-C typed at a terminal that flushes
// calls dropHeld(). Once the script has run out the terminal hangs up: a read
// gives nothing and the input has ended.

#ifndef MEDIA_COLLECTION_TESTING_FAKE_TERMINAL_H_
#define MEDIA_COLLECTION_TESTING_FAKE_TERMINAL_H_

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/screen_size.h"
#include "platform/console_state.h"
#include "platform/terminal_port.h"

namespace media_collection {

class FakeTerminal final : public TerminalPort {
 public:
  // What happens at one wait: done to the terminal and to the notes.
  using Step = std::function<void(FakeTerminal&, SignalNotes&)>;

  explicit FakeTerminal(SignalNotes& notes) : notes_(notes) {}

  // The script, run one step at each wait.
  void then(Step step) { script_.push_back(std::move(step)); }
  void thenType(std::string bytes) {
    then([bytes = std::move(bytes)](FakeTerminal& terminal, SignalNotes&) {
      terminal.type(bytes);
    });
  }

  // What a step does. type: as keys typed, at once.
  void type(std::string_view bytes) { held_ += bytes; }

  // The settings that the program finds; editing() follows the program's
  // own startEditing(), and a shell's settings put it back to canonical.
  InputModes modesFound;
  bool foreground = true;
  bool canEdit = true;  // whether startEditing() can set the modes
  ScreenSize screenSize{80, 24};
  // After this many bytes written a write fails with this errno value.
  std::optional<std::size_t> writableBytes;
  int writeError = 0;
  // After this many bytes written a Ctrl-C is noted, as if pressed while
  // the terminal took them.
  std::optional<std::size_t> interruptAfterBytes;
  int readError = 0;  // where not 0, every read fails with it

  void putShellsModes() { editing_ = false; }
  void dropHeld() { held_.clear(); }

  [[nodiscard]] const std::string& written() const { return written_; }
  [[nodiscard]] const std::string& held() const { return held_; }
  [[nodiscard]] std::size_t waits() const { return waits_; }
  [[nodiscard]] std::size_t pauses() const { return pauses_; }
  void clearWritten() { written_.clear(); }

  PortRead read(std::string& typed, int& error) override {
    if (readError != 0) {
      error = readError;
      return PortRead::kFailed;
    }
    if (held_.empty()) {
      return script_.empty() || modes()->givesAtOnce ? PortRead::kZero
                                                     : PortRead::kNothing;
    }
    if (editing_ || !modesFound.canonical) {
      typed += held_;
      held_.clear();
      return PortRead::kSome;
    }
    const std::size_t end = held_.find_first_of("\n\x04");
    if (end == std::string::npos) {
      return script_.empty() ? PortRead::kZero : PortRead::kNothing;
    }
    const bool handedOver = held_[end] == '\x04';
    typed.append(held_, 0, handedOver ? end : end + 1);
    held_.erase(0, end + 1);
    return handedOver && end == 0 ? PortRead::kZero : PortRead::kSome;
  }

  Wait wait() override {
    ++waits_;
    if (script_.empty()) {
      hungUp_ = true;
      return Wait::kReadable;
    }
    const Step step = std::move(script_.front());
    script_.pop_front();
    step(*this, notes_);
    return signalNoted(notes_) ? Wait::kSignalled : Wait::kReadable;
  }

  void pause() override { ++pauses_; }

  bool hungUp() override { return hungUp_; }

  std::optional<InputModes> modes() override {
    InputModes now = modesFound;
    if (editing_) {
      now.canonical = false;
      now.givesAtOnce = false;
    }
    return now;
  }

  // As tcflush(TCIFLUSH): all that was typed and not read.
  void dropUnread() override { held_.clear(); }

  ScreenSize size() override { return screenSize; }

  bool inForeground() override { return foreground; }

  bool editing() override { return editing_; }

  bool startEditing() override {
    if (foreground && canEdit) {
      editing_ = true;
    }
    return editing_;
  }

  bool write(std::string_view bytes, int& error) override {
    if (writableBytes && written_.size() + bytes.size() > *writableBytes) {
      error = writeError;
      return false;
    }
    written_ += bytes;
    if (interruptAfterBytes && written_.size() >= *interruptAfterBytes) {
      notes_.interrupted = 1;
      interruptAfterBytes.reset();
    }
    return true;
  }

 private:
  SignalNotes& notes_;
  std::deque<Step> script_;
  std::string held_;
  std::string written_;
  bool editing_ = false;
  bool hungUp_ = false;
  std::size_t waits_ = 0;
  std::size_t pauses_ = 0;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TESTING_FAKE_TERMINAL_H_
