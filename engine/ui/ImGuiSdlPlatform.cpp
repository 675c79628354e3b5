/*
 * Feeds ImGui from SDL3: input events, window size, frame time and the mouse cursor's shape.
 * Events go through processEvent, which translates SDL's codes with the lookup functions here and
 * queues them in ImGui's IO object; newFrame then supplies the size and time step and applies the
 * cursor ImGui last asked for. It has to run before ImGui::NewFrame, which reads those values. All
 * of it works on the current ImGui context, which must exist from construction to destruction.
 * Without a window, events and timing still work, while size and cursor are left alone.
 */
#include "ui/ImGuiSdlPlatform.hpp"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>

namespace vesk::ui {

namespace {

// ImGui's gamepad keys by position, as SDL names its buttons: South is A on most pads.
ImGuiKey imguiGamepadButton(std::uint8_t button) {
    // Buttons without a counterpart yield ImGuiKey_None, which processEvent reports as not
    // handled.
    switch (button) {
    case SDL_GAMEPAD_BUTTON_SOUTH:
        return ImGuiKey_GamepadFaceDown;
    case SDL_GAMEPAD_BUTTON_EAST:
        return ImGuiKey_GamepadFaceRight;
    case SDL_GAMEPAD_BUTTON_WEST:
        return ImGuiKey_GamepadFaceLeft;
    case SDL_GAMEPAD_BUTTON_NORTH:
        return ImGuiKey_GamepadFaceUp;
    case SDL_GAMEPAD_BUTTON_DPAD_UP:
        return ImGuiKey_GamepadDpadUp;
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
        return ImGuiKey_GamepadDpadDown;
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
        return ImGuiKey_GamepadDpadLeft;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
        return ImGuiKey_GamepadDpadRight;
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER:
        return ImGuiKey_GamepadL1;
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER:
        return ImGuiKey_GamepadR1;
    case SDL_GAMEPAD_BUTTON_START:
        return ImGuiKey_GamepadStart;
    case SDL_GAMEPAD_BUTTON_BACK:
        return ImGuiKey_GamepadBack;
    default:
        return ImGuiKey_None;
    }
}

// The left stick moves ImGui's focus like the d-pad: each half of an axis is an analog key, silent
// inside the dead zone so a resting stick does not wander through the menu.
bool addGamepadAxis(ImGuiIO& io, std::uint8_t axis, std::int16_t value) {
    constexpr float kDeadZone = 8000.0f;
    // Rescales what lies beyond the dead zone to 0..1, so the value rises from zero at its edge
    // instead of jumping. An amount of 20000 gives 12000 / 24767, about 0.48; 8000 or less,
    // negative amounts included, gives 0 and releases the key.
    const auto half = [&](ImGuiKey key, float amount) {
        const float share = std::clamp((amount - kDeadZone) / (32767.0f - kDeadZone), 0.0f, 1.0f);
        io.AddKeyAnalogEvent(key, share > 0.0f, share);
    };
    // As a float, the lowest value -32768 negates to 32768, just past the full range, and the
    // clamp brings it back to 1.
    const float v = static_cast<float>(value);
    if (axis == SDL_GAMEPAD_AXIS_LEFTX) {
        // Both halves are sent on every motion, so a stick thrown from one side to the other
        // releases the first direction as it presses the second.
        half(ImGuiKey_GamepadLStickLeft, -v);
        half(ImGuiKey_GamepadLStickRight, v);
        return true;
    }
    if (axis == SDL_GAMEPAD_AXIS_LEFTY) {
        half(ImGuiKey_GamepadLStickUp, -v);
        half(ImGuiKey_GamepadLStickDown, v);
        return true;
    }
    // The right stick and the triggers are not passed on.
    return false;
}

// ImGui numbers right as 1 and middle as 2, while SDL counts the middle button before the right
// one, so the numbers cannot just be shifted. Any further button gives -1, which processEvent
// turns away.
int imguiMouseButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// ImGui takes modifiers as keys of their own. Each SDL mask covers the left and right key
// together, so the modifier stays down until both are released.
void addModifiers(ImGuiIO& io, SDL_Keymod mod) {
    io.AddKeyEvent(ImGuiMod_Ctrl, (mod & SDL_KMOD_CTRL) != 0);
    io.AddKeyEvent(ImGuiMod_Shift, (mod & SDL_KMOD_SHIFT) != 0);
    io.AddKeyEvent(ImGuiMod_Alt, (mod & SDL_KMOD_ALT) != 0);
    io.AddKeyEvent(ImGuiMod_Super, (mod & SDL_KMOD_GUI) != 0);
}

} // namespace

// A null window is accepted: no cursors are created, and newFrame and updateMouseCursor skip what
// needs the window.
ImGuiSdlPlatform::ImGuiSdlPlatform(SDL_Window* window) : mWindow(window) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "vesk_sdl3";
    io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors | ImGuiBackendFlags_HasGamepad;
    // Indexed by ImGuiMouseCursor, so the entries must stay in that enum's order, beginning with
    // the arrow.
    const std::array<SDL_SystemCursor, ImGuiMouseCursor_COUNT> systemCursors{
        SDL_SYSTEM_CURSOR_DEFAULT,     SDL_SYSTEM_CURSOR_TEXT,      SDL_SYSTEM_CURSOR_MOVE,
        SDL_SYSTEM_CURSOR_NS_RESIZE,   SDL_SYSTEM_CURSOR_EW_RESIZE, SDL_SYSTEM_CURSOR_NESW_RESIZE,
        SDL_SYSTEM_CURSOR_NWSE_RESIZE, SDL_SYSTEM_CURSOR_POINTER,   SDL_SYSTEM_CURSOR_NOT_ALLOWED};
    if (mWindow != nullptr) {
        for (std::size_t i = 0; i < mCursors.size(); ++i) {
            // SDL returns null for a cursor it cannot create; updateMouseCursor then falls back to
            // the arrow.
            mCursors[i] = SDL_CreateSystemCursor(systemCursors[i]);
        }
    }
    // Gives the first newFrame a starting point to measure its time step from.
    mLastCounter = SDL_GetPerformanceCounter();
}

// Has to run while SDL still works and the ImGui context is current, as it uses both.
ImGuiSdlPlatform::~ImGuiSdlPlatform() {
    for (SDL_Cursor* cursor : mCursors) {
        if (cursor != nullptr) {
            SDL_DestroyCursor(cursor);
        }
    }
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = nullptr;
    io.BackendFlags &= ~(ImGuiBackendFlags_HasMouseCursors | ImGuiBackendFlags_HasGamepad);
}

// The result says whether the event was of a kind passed on to ImGui, not whether ImGui wants to
// keep it from the application.
bool ImGuiSdlPlatform::processEvent(const SDL_Event& event) {
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION:
        io.AddMouseSourceEvent(ImGuiMouseSource_Mouse);
        // The position is in window coordinates, the same units newFrame uses for DisplaySize, not
        // in pixels.
        io.AddMousePosEvent(event.motion.x, event.motion.y);
        return true;
    case SDL_EVENT_MOUSE_WHEEL:
        // SDL reports positive x to the right; ImGui expects negative x for scrolling right.
        io.AddMouseSourceEvent(ImGuiMouseSource_Mouse);
        io.AddMouseWheelEvent(-event.wheel.x, event.wheel.y);
        return true;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP: {
        const int button = imguiMouseButton(event.button.button);
        if (button < 0) {
            return false;
        }
        io.AddMouseSourceEvent(ImGuiMouseSource_Mouse);
        io.AddMouseButtonEvent(button, event.type == SDL_EVENT_MOUSE_BUTTON_DOWN);
        return true;
    }
    case SDL_EVENT_TEXT_INPUT:
        // Typed text arrives apart from key presses, already composed by the keyboard layout or
        // input method, so key events below add no characters.
        io.AddInputCharactersUTF8(event.text.text);
        return true;
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP: {
        // Modifiers are queued before the key, so ImGui already knows that Ctrl is held when it
        // sees the C of a shortcut.
        addModifiers(io, event.key.mod);
        const ImGuiKey key = imguiKeyFromSdl(event.key.key, event.key.scancode);
        // A key without a counterpart arrives as ImGuiKey_None, which ImGui ignores; the event
        // still counts as handled.
        io.AddKeyEvent(key, event.type == SDL_EVENT_KEY_DOWN);
        io.SetKeyEventNativeData(key, static_cast<int>(event.key.key), static_cast<int>(event.key.scancode),
                                 static_cast<int>(event.key.scancode));
        return true;
    }
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_UP: {
        const ImGuiKey key = imguiGamepadButton(event.gbutton.button);
        if (key == ImGuiKey_None) {
            return false;
        }
        io.AddKeyEvent(key, event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN);
        return true;
    }
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        return addGamepadAxis(io, event.gaxis.axis, event.gaxis.value);
    case SDL_EVENT_WINDOW_MOUSE_LEAVE:
        // ImGui reads this position as no mouse at all, so nothing stays hovered after the pointer
        // has left.
        io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
        return true;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        // Losing focus matters because the release of a held key may go to another window; ImGui
        // clears its held keys when told.
        io.AddFocusEvent(event.type == SDL_EVENT_WINDOW_FOCUS_GAINED);
        return true;
    default:
        return false;
    }
}

void ImGuiSdlPlatform::newFrame() {
    ImGuiIO& io = ImGui::GetIO();
    if (mWindow != nullptr) {
        int width = 0;
        int height = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        SDL_GetWindowSize(mWindow, &width, &height);
        SDL_GetWindowSizeInPixels(mWindow, &pixelWidth, &pixelHeight);
        // A zero display size makes the renderer record nothing while the window is minimised.
        if ((SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0) {
            width = height = 0;
        }
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        // Guards the division; with a zero size the previous scale stays. A window 1280 units wide
        // backed by 2560 pixels gives a scale of 2.
        if (width > 0 && height > 0) {
            io.DisplayFramebufferScale = ImVec2(static_cast<float>(pixelWidth) / static_cast<float>(width),
                                                static_cast<float>(pixelHeight) / static_cast<float>(height));
        }
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Ticks over ticks per second: 160000 ticks at 10 MHz make 0.016 s. The span runs from one
    // newFrame to the next.
    const double elapsed =
        static_cast<double>(now - mLastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    // ImGui asserts on a zero time step.
    io.DeltaTime = elapsed > 0.0 ? static_cast<float>(elapsed) : 1.0f / 60.0f;
    mLastCounter = now;
    updateMouseCursor();
}

void ImGuiSdlPlatform::updateMouseCursor() {
    ImGuiIO& io = ImGui::GetIO();
    // While the game holds the mouse (relative mode) the cursor is SDL's business, not ImGui's.
    if (mWindow == nullptr || (io.ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange) != 0 ||
        SDL_GetWindowRelativeMouseMode(mWindow)) {
        return;
    }
    // Called ahead of ImGui::NewFrame, this returns the shape requested during the previous frame,
    // so the pointer follows one frame late.
    const ImGuiMouseCursor cursor = ImGui::GetMouseCursor();
    // SDL is called only when the request changes, not in every frame.
    if (cursor == mLastCursor) {
        return;
    }
    mLastCursor = cursor;
    // ImGuiMouseCursor_None is -1, so it has to be caught before the value serves as an index
    // below. The system cursor is also hidden when ImGui draws its own.
    if (io.MouseDrawCursor || cursor == ImGuiMouseCursor_None) {
        SDL_HideCursor();
        return;
    }
    SDL_Cursor* sdlCursor = mCursors[static_cast<std::size_t>(cursor)];
    SDL_SetCursor(sdlCursor != nullptr ? sdlCursor : mCursors[ImGuiMouseCursor_Arrow]);
    // Undoes an earlier SDL_HideCursor; setting a shape alone does not make the cursor visible.
    SDL_ShowCursor();
}

// Tries the contiguous ranges first, then the keypad by scancode, then the remaining keys by key
// code. Key codes follow the user's layout, so a shortcut on A answers to the key that types A.
ImGuiKey imguiKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
    // Letters are contiguous in both enums, so the distance carries over: SDLK_C is 2 past SDLK_A
    // and becomes ImGuiKey_A + 2, ImGuiKey_C.
    if (key >= SDLK_A && key <= SDLK_Z) {
        return static_cast<ImGuiKey>(ImGuiKey_A + static_cast<int>(key - SDLK_A));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<ImGuiKey>(ImGuiKey_0 + static_cast<int>(key - SDLK_0));
    }
    // Function keys above F12 fall through to the end and give ImGuiKey_None.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<ImGuiKey>(ImGuiKey_F1 + static_cast<int>(key - SDLK_F1));
    }
    // The keypad is identified by position, whatever NumLock makes of the key code.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return static_cast<ImGuiKey>(ImGuiKey_Keypad1 + static_cast<int>(scancode - SDL_SCANCODE_KP_1));
    }
    switch (scancode) {
    case SDL_SCANCODE_KP_0:
        return ImGuiKey_Keypad0;
    case SDL_SCANCODE_KP_PERIOD:
        return ImGuiKey_KeypadDecimal;
    case SDL_SCANCODE_KP_DIVIDE:
        return ImGuiKey_KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY:
        return ImGuiKey_KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS:
        return ImGuiKey_KeypadSubtract;
    case SDL_SCANCODE_KP_PLUS:
        return ImGuiKey_KeypadAdd;
    case SDL_SCANCODE_KP_ENTER:
        return ImGuiKey_KeypadEnter;
    case SDL_SCANCODE_KP_EQUALS:
        return ImGuiKey_KeypadEqual;
    default:
        break;
    }
    // Reached only by keys that are not on the keypad list above, so Enter here is the main one
    // and the keypad's keeps its own identity.
    switch (key) {
    case SDLK_TAB:
        return ImGuiKey_Tab;
    case SDLK_LEFT:
        return ImGuiKey_LeftArrow;
    case SDLK_RIGHT:
        return ImGuiKey_RightArrow;
    case SDLK_UP:
        return ImGuiKey_UpArrow;
    case SDLK_DOWN:
        return ImGuiKey_DownArrow;
    case SDLK_PAGEUP:
        return ImGuiKey_PageUp;
    case SDLK_PAGEDOWN:
        return ImGuiKey_PageDown;
    case SDLK_HOME:
        return ImGuiKey_Home;
    case SDLK_END:
        return ImGuiKey_End;
    case SDLK_INSERT:
        return ImGuiKey_Insert;
    case SDLK_DELETE:
        return ImGuiKey_Delete;
    case SDLK_BACKSPACE:
        return ImGuiKey_Backspace;
    case SDLK_SPACE:
        return ImGuiKey_Space;
    case SDLK_RETURN:
        return ImGuiKey_Enter;
    case SDLK_ESCAPE:
        return ImGuiKey_Escape;
    case SDLK_APOSTROPHE:
        return ImGuiKey_Apostrophe;
    case SDLK_COMMA:
        return ImGuiKey_Comma;
    case SDLK_MINUS:
        return ImGuiKey_Minus;
    case SDLK_PERIOD:
        return ImGuiKey_Period;
    case SDLK_SLASH:
        return ImGuiKey_Slash;
    case SDLK_SEMICOLON:
        return ImGuiKey_Semicolon;
    case SDLK_EQUALS:
        return ImGuiKey_Equal;
    case SDLK_LEFTBRACKET:
        return ImGuiKey_LeftBracket;
    case SDLK_BACKSLASH:
        return ImGuiKey_Backslash;
    case SDLK_RIGHTBRACKET:
        return ImGuiKey_RightBracket;
    case SDLK_GRAVE:
        return ImGuiKey_GraveAccent;
    case SDLK_CAPSLOCK:
        return ImGuiKey_CapsLock;
    case SDLK_SCROLLLOCK:
        return ImGuiKey_ScrollLock;
    case SDLK_NUMLOCKCLEAR:
        return ImGuiKey_NumLock;
    case SDLK_PRINTSCREEN:
        return ImGuiKey_PrintScreen;
    case SDLK_PAUSE:
        return ImGuiKey_Pause;
    // Left and right modifiers are told apart here, as physical keys; the combined state that
    // shortcuts test comes from addModifiers.
    case SDLK_LCTRL:
        return ImGuiKey_LeftCtrl;
    case SDLK_LSHIFT:
        return ImGuiKey_LeftShift;
    case SDLK_LALT:
        return ImGuiKey_LeftAlt;
    case SDLK_LGUI:
        return ImGuiKey_LeftSuper;
    case SDLK_RCTRL:
        return ImGuiKey_RightCtrl;
    case SDLK_RSHIFT:
        return ImGuiKey_RightShift;
    case SDLK_RALT:
        return ImGuiKey_RightAlt;
    case SDLK_RGUI:
        return ImGuiKey_RightSuper;
    case SDLK_APPLICATION:
        return ImGuiKey_Menu;
    default:
        return ImGuiKey_None;
    }
}

} // namespace vesk::ui
