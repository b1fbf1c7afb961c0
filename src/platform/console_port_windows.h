// A Windows console as the terminal that an answer is edited at
// (platform/terminal_port.h): its key events read without waiting and made
// the bytes that xterm sends (platform/console_keys.h), a resize among them
// noted as a signal's note is, a wait on the input and on the event that the
// control handler sets at Ctrl-C, the size of its window, and the editor's
// drawing, sent as it is where the console obeys escape sequences and done by
// the console's own calls where it writes them as characters
// (platform/console_drawing.h).
//
// A console's line mode ends the input at a line of Ctrl-Z alone; so that
// the editor keeps that rule, Ctrl-Z goes into the answer as it is, as the
// line mode puts it there.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_PORT_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_PORT_WINDOWS_H_

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/screen_size.h"
#include "platform/console_drawing.h"
#include "platform/console_keys.h"
#include "platform/console_state.h"
#include "platform/terminal_port.h"

namespace media_collection {

// A console's two handles, in the editor's modes
// (platform/console_modes_windows.h), and the event that the control
// handler sets at Ctrl-C, or null where there is none.
struct ConsoleHandles {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  HANDLE interrupt = nullptr;
};

class ConsolePort final : public TerminalPort {
 public:
  // notes: where a resize is noted, as the loop finds the signals' notes.
  // consoleDraws: whether the console obeys escape sequences. Requires:
  // notes outlives the port.
  ConsolePort(const ConsoleHandles& handles, SignalNotes& notes,
              bool consoleDraws);

  PortRead read(std::string& typed, int& error) override;
  Wait wait() override;
  void pause() override;
  bool hungUp() override;
  std::optional<InputModes> modes() override;
  void dropUnread() override;
  ScreenSize size() override;
  bool inForeground() override;
  bool editing() override;
  bool startEditing() override;
  bool write(std::string_view bytes, int& error) override;

 private:
  void dropTypedAtInterrupt();

  HANDLE input_;
  HANDLE output_;
  HANDLE interrupt_;
  SignalNotes& notes_;
  bool consoleDraws_;
  ConsoleKeys keys_;
  ConsoleDrawing drawing_;
  std::vector<INPUT_RECORD> records_;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_PORT_WINDOWS_H_
