#include "platform/answer_loop.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace media_collection {

namespace {

// At most this much is given to the editor, or written, at a time, so that
// a Ctrl-C is looked at between two steps of a long paste or a long redraw.
constexpr std::size_t kStep = 4096;

}  // namespace

// An answer that the editor draws: the bytes it has drawn and not yet
// written, which reach the terminal only where it echoes, and those that
// reach it in any case.
struct AnswerLoop::Drawing {
  LineEditor editor;
  std::string_view prompt;
  bool echoes;
  std::string screen;
  std::string always;
};

AnswerLoop::AnswerLoop(TerminalPort& port, SignalNotes& notes,
                       Encoding encoding, bool edits)
    : port_(port), notes_(notes), encoding_(encoding), edits_(edits) {}

TerminalRead AnswerLoop::read(std::string_view prompt, const Offer& offer,
                              std::string& line, int& error) {
  // The prompt was written after any fg so far, at the width of now, and
  // a Ctrl-C that comes now does not come while the program was stopped.
  notes_.continued = 0;
  notes_.stopped = 0;
  notes_.resized = 0;
  // A run started in the background, or left there by bg, starts editing
  // at the first answer read in the foreground.
  if (edits_ && !port_.editing() && port_.inForeground()) {
    static_cast<void>(port_.startEditing());
  }
  if (port_.editing()) {
    return readEdited(prompt, offer, false, line, error);
  }
  return readCanonical(prompt, offer, line, error);
}

TerminalRead AnswerLoop::readEdited(std::string_view prompt, const Offer& offer,
                                    bool drawnOver, std::string& line,
                                    int& error) {
  const std::optional<InputModes> modes = port_.modes();
  Drawing drawing{LineEditor(prompt, memory_, encoding_, port_.size(), offer),
                  prompt,
                  !modes || modes->echoes,
                  {},
                  {}};
  if (drawnOver) {
    drawAgain(drawing);
  } else {
    drawing.editor.start(drawing.screen);
  }
  Wait last = Wait::kSignalled;
  while (true) {
    if (!show(drawing, error)) {
      return TerminalRead::kOutputFailed;
    }
    if (notes_.interrupted.exchange(0) != 0) {
      return abandon(drawing, error);
    }
    followNotes(drawing);
    if (!pending_.empty()) {
      // The rest is fed after the drawing is shown and the notes looked at.
      if (const std::optional<TerminalRead> ending = feed(drawing, line)) {
        return show(drawing, error) ? *ending : TerminalRead::kOutputFailed;
      }
      continue;
    }
    if (!show(drawing, error)) {
      return TerminalRead::kOutputFailed;
    }
    if (const std::optional<TerminalRead> ended =
            readMore(drawing.editor.line(), last, error)) {
      if (*ended == TerminalRead::kLastLine) {
        line += drawing.editor.line();
      }
      return *ended;
    }
  }
}

TerminalRead AnswerLoop::readCanonical(std::string_view prompt,
                                       const Offer& offer, std::string& line,
                                       int& error) {
  Wait last = Wait::kSignalled;
  while (true) {
    if (notes_.interrupted.exchange(0) != 0) {
      const bool whileStopped = notes_.continued.exchange(0) != 0;
      dropAfterInterrupt(!line.empty(), whileStopped, "\n");
      return TerminalRead::kInterrupted;
    }
    if (notes_.continued.exchange(0) != 0) {
      if (const std::optional<TerminalRead> after =
              continueCanonical(prompt, offer, line, error)) {
        return *after;
      }
    }
    const std::size_t end = pending_.find('\n');
    line.append(pending_, 0, end);
    if (end != std::string::npos) {
      pending_.erase(0, end + 1);
      return TerminalRead::kLine;
    }
    pending_.clear();
    if (const std::optional<TerminalRead> ended = readMore(line, last, error)) {
      return *ended;
    }
  }
}

TerminalRead AnswerLoop::abandon(Drawing& drawing, int& error) {
  const bool whileStopped = notes_.continued.exchange(0) != 0;
  drawing.editor.interrupt(drawing.screen);
  if (!show(drawing, error)) {
    return TerminalRead::kOutputFailed;
  }
  memory_.pasting = false;
  dropAfterInterrupt(!drawing.editor.line().empty(), whileStopped, "\r\n");
  return TerminalRead::kInterrupted;
}

void AnswerLoop::followNotes(Drawing& drawing) {
  if (notes_.continued.exchange(0) != 0) {
    const bool ownStop = notes_.stopped.exchange(0) != 0;
    if (!port_.inForeground()) {
      // Left in the background (bg): drawn again once it is fg.
      notes_.stopped = ownStop ? 1 : 0;
    } else {
      // A shell may have set modes of its own while the program was
      // stopped by another program (SIGSTOP): they are set again.
      const bool takenBack = !port_.editing() && port_.startEditing();
      if (ownStop || takenBack) {
        drawAgain(drawing);
      }
    }
  }
  if (notes_.resized.exchange(0) != 0) {
    drawing.editor.resize(port_.size(), drawing.screen);
  }
}

void AnswerLoop::drawAgain(Drawing& drawing) {
  drawing.editor.redraw(drawing.screen);
  if (!drawing.echoes) {
    // As the terminal would show it without echo: the prompt alone.
    drawing.always.append("\r\n").append(drawing.prompt);
  }
}

std::optional<TerminalRead> AnswerLoop::feed(Drawing& drawing,
                                             std::string& line) {
  auto outcome = LineEditor::Outcome::kEditing;
  const std::string_view step = std::string_view(pending_).substr(0, kStep);
  pending_.erase(0, drawing.editor.feed(step, outcome, drawing.screen));
  switch (outcome) {
    case LineEditor::Outcome::kEditing:
      break;
    case LineEditor::Outcome::kLine:
      line += drawing.editor.line();
      return TerminalRead::kLine;
    case LineEditor::Outcome::kEnd:
      return TerminalRead::kEnd;
  }
  return std::nullopt;
}

std::optional<TerminalRead> AnswerLoop::continueCanonical(
    std::string_view prompt, const Offer& offer, std::string& line,
    int& error) {
  const bool ownStop = notes_.stopped.exchange(0) != 0;
  if (!port_.inForeground()) {
    notes_.stopped = ownStop ? 1 : 0;
    return std::nullopt;
  }
  if (edits_ && line.empty() && port_.startEditing()) {
    // In the foreground at last: the answer goes on in the editor, which
    // takes what the terminal held of it as typed.
    return readEdited(prompt, offer, true, line, error);
  }
  if (!ownStop) {
    // A SIGCONT alone draws nothing: the terminal still holds the half
    // line, which the screen shows after the prompt.
    return std::nullopt;
  }
  // Whatever is drawn, the answer stored is what the screen shows after the
  // last prompt drawn: the prompt is drawn again only where the half line
  // is gone. Whole lines typed ahead during the stop are taken as they
  // stand.
  readWhatIsThere();
  if (pending_.find('\n') != std::string::npos) {
    return std::nullopt;
  }
  port_.dropUnread();
  pending_.clear();
  line.clear();
  return TerminalRead::kContinued;
}

std::optional<TerminalRead> AnswerLoop::readMore(std::string_view answer,
                                                 Wait& last, int& error) {
  switch (port_.read(pending_, error)) {
    case PortRead::kSome:
      return std::nullopt;
    case PortRead::kZero:
      if (readOfNothingEnds()) {
        return answer.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
      }
      break;
    case PortRead::kNothing:
      break;
    case PortRead::kFailed:
      return TerminalRead::kFailed;
  }
  // After a wait that said readable came a read that gave nothing: a pause,
  // so that a terminal that says readable and gives nothing is not asked
  // in a spin.
  if (last == Wait::kReadable) {
    port_.pause();
  }
  last = port_.wait();
  return std::nullopt;
}

bool AnswerLoop::show(Drawing& drawing, int& error) {
  std::string& screen = drawing.screen;
  if (!drawing.echoes) {
    // As the terminal would with its echo off: nothing of the answer.
    screen.clear();
  }
  screen += drawing.always;
  drawing.always.clear();
  std::string_view rest = screen;
  bool written = true;
  while (!rest.empty()) {
    const std::string_view step = rest.substr(0, kStep);
    if (!port_.write(step, error)) {
      written = false;
      break;
    }
    rest.remove_prefix(step.size());
    if (notes_.interrupted != 0) {
      break;  // what was drawn stays drawn; nothing more is sent
    }
  }
  screen.clear();
  return written;
}

bool AnswerLoop::readOfNothingEnds() {
  // A terminal in non-canonical mode with VMIN 0 gives nothing whenever
  // nothing was typed (a program that polls the keyboard may leave it so);
  // there only a hang-up ends the input.
  const std::optional<InputModes> modes = port_.modes();
  return !modes || !modes->givesAtOnce || port_.hungUp();
}

void AnswerLoop::readWhatIsThere() {
  int error = 0;
  while (port_.read(pending_, error) == PortRead::kSome) {
  }
}

// After Ctrl-C the half answer is no answer, and nor is the rest of its
// line.
void AnswerLoop::dropAfterInterrupt(bool halfAnswer, bool whileStopped,
                                    std::string_view lineEnds) {
  const std::optional<InputModes> modes = port_.modes();
  if (!modes || !modes->keepsTypedAhead) {
    // The terminal threw away what it held, and so does the program. What
    // the terminal holds now was typed after the Ctrl-C, but for the rest
    // of a line that a SIGINT sent by another program cut.
    pending_.clear();
    if (halfAnswer) {
      readWhatIsThere();
      dropThroughLineEnd(0, lineEnds);
    }
    return;
  }
  // noflsh: what was typed ahead stays. A Ctrl-C that came while the
  // program was stopped cut the line that was typed on meanwhile, whether
  // its rest came before the Ctrl-C or after: that line goes, through its
  // line end, and every whole line after it stays.
  const std::size_t held = pending_.size();
  if (modes->canonical) {
    // The whole lines that the terminal holds are read; the half line
    // after them goes.
    readWhatIsThere();
    port_.dropUnread();
    if (whileStopped) {
      dropThroughLineEnd(held, lineEnds);
    }
  } else if (whileStopped) {
    readWhatIsThere();
  }
  if (halfAnswer) {
    dropThroughLineEnd(0, lineEnds);
  }
}

void AnswerLoop::dropThroughLineEnd(std::size_t from,
                                    std::string_view lineEnds) {
  const std::size_t end = pending_.find_first_of(lineEnds, from);
  pending_.erase(from, end == std::string::npos ? end : end + 1 - from);
}

}  // namespace media_collection
