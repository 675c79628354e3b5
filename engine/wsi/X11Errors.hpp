#pragma once

namespace vesk::wsi {

// X reports a failed request later, through a process-wide handler, and Xlib's default handler ends
// the program. Window managers make some failures routine: a frame window destroyed after a
// minimise can still be named in SDL's next request about the window (BadWindow). Once installed,
// every X error is logged as a warning and the program goes on. Does nothing unless SDL's video
// driver is X11 (call it after SDL_Init).
void logX11ErrorsInsteadOfExiting();

// The X errors logged so far.
int loggedX11ErrorCount();

} // namespace vesk::wsi
