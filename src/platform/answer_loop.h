// An answer's life at a terminal that the program reads itself: what is
// typed, fed to the line editor where the program edits the answer, or
// taken a line at a time where the terminal's own canonical mode edits it;
// and what Ctrl-C, fg, a stop, a resize, the end of input, a hang-up and
// answers typed ahead do to it. It makes no system call: it reaches the
// terminal through a port (platform/terminal_port.h) and finds the signals'
// notes in the SignalNotes that it is given, so that the unit tests drive it
// with a terminal of their own, every signal at every state of an answer.
//
// What was read and not yet taken by an answer, and the editor's memory of
// the run (the history above all), live here for the whole run.

#ifndef MEDIA_COLLECTION_PLATFORM_ANSWER_LOOP_H_
#define MEDIA_COLLECTION_PLATFORM_ANSWER_LOOP_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/line_editor.h"
#include "editor/offer.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/terminal_port.h"
#include "text/encoding.h"

namespace media_collection {

class AnswerLoop {
 public:
  // edits: whether the program is to edit the answers where it can set the
  // editor's modes (standard output is the terminal read, and can be drawn
  // on). encoding: how the terminal makes characters of bytes. Requires:
  // port and notes outlive the loop.
  AnswerLoop(TerminalPort& port, SignalNotes& notes, Encoding encoding,
             bool edits);

  // Reads one answer, appending its bytes to line, once prompt has been
  // written; readTerminalLine (platform/console.h) says what each ending
  // means. On kFailed and kOutputFailed, error holds the errno value.
  TerminalRead read(std::string_view prompt, const Offer& offer,
                    std::string& line, int& error);

  // What was read of the terminal and not yet taken by an answer.
  [[nodiscard]] const std::string& pending() const { return pending_; }

 private:
  struct Drawing;

  // drawnOver: the prompt is no longer the last thing on the screen, and
  // is drawn again on a fresh row.
  TerminalRead readEdited(std::string_view prompt, const Offer& offer,
                          bool drawnOver, std::string& line, int& error);
  TerminalRead readCanonical(std::string_view prompt, const Offer& offer,
                             std::string& line, int& error);

  // What Ctrl-C, fg and a resize do to an edited answer.
  TerminalRead abandon(Drawing& drawing, int& error);
  void followNotes(Drawing& drawing);
  static void drawAgain(Drawing& drawing);
  // Gives the editor what was read, a step at a time; the answer's ending
  // where it ended.
  std::optional<TerminalRead> feed(Drawing& drawing, std::string& line);

  // What fg or a SIGCONT does to an answer in canonical mode: nothing, or
  // how the answer ends.
  std::optional<TerminalRead> continueCanonical(std::string_view prompt,
                                                const Offer& offer,
                                                std::string& line, int& error);

  // Reads what the terminal has, or waits for it: nothing, or the ending of
  // answer where the input ended or the read failed.
  std::optional<TerminalRead> readMore(std::string_view answer, Wait& last,
                                       int& error);

  // Writes what drawing holds, the editor's bytes only where the terminal
  // echoes; between two steps of a long write a Ctrl-C drops the rest.
  // False, with error set, where a write failed.
  bool show(Drawing& drawing, int& error);

  [[nodiscard]] bool readOfNothingEnds();
  void readWhatIsThere();
  void dropAfterInterrupt(bool halfAnswer, bool whileStopped,
                          std::string_view lineEnds);
  void dropThroughLineEnd(std::size_t from, std::string_view lineEnds);

  TerminalPort& port_;
  SignalNotes& notes_;
  Encoding encoding_;
  bool edits_;
  std::string pending_;
  EditorMemory memory_;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_ANSWER_LOOP_H_
