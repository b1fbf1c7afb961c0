// What the program does with each control event of a Windows console: only
// Ctrl-C is noted, as at a Unix terminal, and the rest are left to Windows,
// which ends the program (Ctrl-Break, closing the console, logging off, shut
// down). Portable, so that every build tests it.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_CONTROL_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_CONTROL_H_

namespace media_collection {

// The control events as Windows numbers them (CTRL_C_EVENT and the rest),
// which the Windows console checks against its headers.
constexpr unsigned long kCtrlCEvent = 0;
constexpr unsigned long kCtrlBreakEvent = 1;
constexpr unsigned long kCloseEvent = 2;
constexpr unsigned long kLogoffEvent = 5;
constexpr unsigned long kShutdownEvent = 6;

enum class ControlAnswer {
  kNoteInterrupt,  // noted for the program's next look; the run goes on
  kLeaveToSystem,  // not handled: Windows ends the program
};

// The answer to event, a control event of the console.
ControlAnswer answerTo(unsigned long event);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_CONTROL_H_
