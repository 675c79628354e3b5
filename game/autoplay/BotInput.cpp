/*
 * Compares the wanted controls with a record of what is held down and emits input events for the
 * difference, so a key held over many frames costs one press and one release. Each call to
 * translate updates that record as it builds its list, which means the returned events must all be
 * queued, in order, for the record to stay true. The same device id stamped on key and mouse
 * events is what the two static tests look for when sorting incoming events.
 */
#include "autoplay/BotInput.hpp"

#include "autoplay/Steering.hpp"

#include <cmath>

namespace mirefell {

namespace {

// Turns smaller than this are not worth an event (the camera turns in steps of 0.1 degrees).
constexpr float kTurnThreshold = 0.3f;

SDL_Event keyEvent(SDL_Keycode key, bool down, SDL_WindowID window) {
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.windowID = window;
    event.key.which = BotInput::kDeviceId;
    event.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
    event.key.key = key;
    event.key.down = down;
    event.key.repeat = false;
    return event;
}

SDL_Event buttonEvent(bool down, SDL_WindowID window) {
    SDL_Event event{};
    event.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    event.button.windowID = window;
    event.button.which = BotInput::kDeviceId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.down = down;
    event.button.clicks = 1;
    return event;
}

// Emits an event only when the wanted state changes: forward wanted for three frames and then
// dropped gives one key down and one key up.
void follow(std::vector<SDL_Event>& events, bool& held, bool wanted, SDL_Keycode key, SDL_WindowID window) {
    if (held != wanted) {
        events.push_back(keyEvent(key, wanted, window));
        held = wanted;
    }
}

// A key pressed and let go at once; nothing when the action has no key.
void tap(std::vector<SDL_Event>& events, SDL_Keycode key, SDL_WindowID window) {
    if (key != SDLK_UNKNOWN) {
        events.push_back(keyEvent(key, true, window));
        events.push_back(keyEvent(key, false, window));
    }
}

} // namespace

// The device id sits in a different union member for each event kind, so the type is checked
// before it is read. A quit event has no such id and counts as neither the bot's nor a player's.
bool BotInput::isBotEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
        return event.key.which == kDeviceId;
    case SDL_EVENT_MOUSE_MOTION:
        return event.motion.which == kDeviceId;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        return event.button.which == kDeviceId;
    default:
        return false;
    }
}

bool BotInput::isPlayerInput(const SDL_Event& event) {
    if (isBotEvent(event)) {
        return false;
    }
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        // Releases and auto-repeats do not count, so a key already down when the bot starts does
        // not stop it.
        return !event.key.repeat;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        return true;
    case SDL_EVENT_MOUSE_MOTION:
        // A window system may report a zero move when the pointer is captured; that is nobody's hand.
        return std::abs(event.motion.xrel) + std::abs(event.motion.yrel) >= 1.0f;
    default:
        return false;
    }
}

std::vector<SDL_Event> BotInput::translate(const BotCommand& command, float yaw, float pitch,
                                           float sensitivity, SDL_WindowID window) {
    std::vector<SDL_Event> events;
    // A click's release waits for the next call, and comes first so that swings in consecutive
    // frames give up then down, two separate clicks.
    if (mHeld.button) {
        events.push_back(buttonEvent(false, window));
        mHeld.button = false;
    }
    if (command.faceYaw && sensitivity > 0.0f) {
        const float turn = autoplay::yawDifference(yaw, *command.faceYaw);
        // The camera starts looking along -Z although its yaw says +X; the first move sets it right.
        if (!mTurned || std::abs(turn) > kTurnThreshold || std::abs(pitch) > kTurnThreshold) {
            SDL_Event event{};
            event.type = SDL_EVENT_MOUSE_MOTION;
            event.motion.windowID = window;
            event.motion.which = kDeviceId;
            // Degrees become motion units: a 30 degree turn at sensitivity 0.1 is 300 units.
            event.motion.xrel = turn / sensitivity;
            event.motion.yrel = pitch / sensitivity;
            events.push_back(event);
            mTurned = true;
        }
    }
    follow(events, mHeld.forward, command.forward, mBindings.key(Action::Forward), window);
    follow(events, mHeld.back, command.back, mBindings.key(Action::Back), window);
    follow(events, mHeld.left, command.left, mBindings.key(Action::Left), window);
    follow(events, mHeld.right, command.right, mBindings.key(Action::Right), window);
    if (command.swing) {
        events.push_back(buttonEvent(true, window));
        mHeld.button = true;
    }
    if (command.use) {
        tap(events, mBindings.key(Action::Interact), window);
    }
    if (command.confirm) {
        tap(events, mBindings.key(Action::Confirm), window);
    }
    if (command.quit) {
        SDL_Event event{};
        event.type = SDL_EVENT_QUIT;
        events.push_back(event);
    }
    return events;
}

std::vector<SDL_Event> BotInput::releaseAll(SDL_WindowID window) {
    // An empty command wants nothing held and has no yaw, so only releases come out and the angles
    // and sensitivity passed here go unused.
    return translate(BotCommand{}, 0.0f, 0.0f, 1.0f, window);
}

void BotInput::reset() {
    // Forgets held keys without sending releases; keys still wanted are pressed afresh by the next
    // translate.
    mHeld = {};
    mTurned = false;
}

} // namespace mirefell
