/*
 * Connects a menu state machine to SDL input, ImGui widgets and the running game. Key and button
 * events change the menu and run the resulting command at once, while a choice on the main screen
 * is made during drawing and waits in mPending until the next onUpdate. The settings widgets edit
 * mSettings and a change is applied straight away; mSaved holds what the file last took, so saving
 * writes the difference between the two. mFocusFirst is shared by the screens and used up by the
 * first widget that reads it.
 */
#include "menu/PauseLayer.hpp"

#include "GameLayer.hpp"
#include "audio/AudioLayer.hpp"
#include "controls/Action.hpp"
#include "controls/Bindings.hpp"
#include "menu/SettingsChanges.hpp"
#include "session/GameKeys.hpp"
#include "session/GameSession.hpp"
#include "settings/ConfigFileSave.hpp"
#include "settings/SettingValue.hpp"
#include "settings/SettingsMapping.hpp"
#include "settings/SettingsTable.hpp"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <format>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mirefell {

namespace {

// The HUD's look: warm torchlight on a dark dungeon.
constexpr ImVec4 kBackdrop{0.02f, 0.02f, 0.03f, 0.6f};
constexpr ImVec4 kPanel{0.08f, 0.07f, 0.06f, 0.92f};
constexpr ImVec4 kAccent{0.86f, 0.55f, 0.18f, 1.0f};
constexpr ImVec4 kAccentDim{0.55f, 0.33f, 0.10f, 1.0f};
constexpr ImVec4 kText{0.93f, 0.88f, 0.80f, 1.0f};
// The menu's text is laid out for a window of this height; taller windows scale it up.
constexpr float kDesignHeight = 540.0f;

// "mouse_sensitivity" reads "Mouse sensitivity".
std::string rowLabel(std::string_view key) {
    std::string label(key);
    std::ranges::replace(label, '_', ' ');
    // An empty key has no first character to raise. The cast to unsigned char is needed because
    // toupper is undefined for negative char values.
    if (!label.empty()) {
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    }
    return label;
}

// Settings the running game cannot take over: they count from the next start.
bool appliesNextStart(std::string_view key) {
    return key == "vsync";
}

// Writes into ImGui's shared style without pushing or popping, so these colours stay set for
// whatever is drawn afterwards. onOverlay calls it before its window begins, in every frame the
// menu is open.
void applyStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    style.Colors[ImGuiCol_WindowBg] = kBackdrop;
    style.Colors[ImGuiCol_ChildBg] = kPanel;
    style.Colors[ImGuiCol_Text] = kText;
    style.Colors[ImGuiCol_Button] = kPanel;
    style.Colors[ImGuiCol_ButtonHovered] = kAccentDim;
    style.Colors[ImGuiCol_ButtonActive] = kAccent;
    style.Colors[ImGuiCol_FrameBg] = ImVec4(0.16f, 0.13f, 0.10f, 1.0f);
    style.Colors[ImGuiCol_FrameBgHovered] = kAccentDim;
    style.Colors[ImGuiCol_FrameBgActive] = kAccentDim;
    style.Colors[ImGuiCol_SliderGrab] = kAccent;
    style.Colors[ImGuiCol_SliderGrabActive] = kAccent;
    style.Colors[ImGuiCol_CheckMark] = kAccent;
    style.Colors[ImGuiCol_Header] = kAccentDim;
    style.Colors[ImGuiCol_HeaderHovered] = kAccentDim;
    style.Colors[ImGuiCol_NavHighlight] = kAccent;
}

// The equality serves both the removal of duplicates in windowSizes and the marking of the current
// entry in drawWindowSize.
struct WindowSize {
    int width;
    int height;
    bool operator==(const WindowSize&) const = default;
};

// The sizes the display offers, largest first, each once, with the window's own among them.
std::vector<WindowSize> windowSizes(SDL_Window* window, WindowSize current) {
    std::vector<WindowSize> sizes;
    int count = 0;
    // SDL hands back one allocation holding the whole list, or null on failure; the loop then adds
    // nothing and the single SDL_free below covers both cases.
    SDL_DisplayMode** modes = SDL_GetFullscreenDisplayModes(SDL_GetDisplayForWindow(window), &count);
    for (int i = 0; modes != nullptr && i < count; ++i) {
        sizes.push_back({modes[i]->w, modes[i]->h});
    }
    SDL_free(static_cast<void*>(modes));
    // Added even when the display does not list it, so the result is never empty and the combo box
    // can mark the present size.
    sizes.push_back(current);
    // Compares width first and height second, descending: 1920 x 1200 comes before 1920 x 1080,
    // and both before 1280 x 720.
    std::ranges::sort(sizes, [](WindowSize a, WindowSize b) {
        return std::pair(a.width, a.height) > std::pair(b.width, b.height);
    });
    // unique only drops equal neighbours, so it relies on the sort above. A display lists the same
    // size once per refresh rate, which is where most repeats come from.
    const auto [first, last] = std::ranges::unique(sizes);
    sizes.erase(first, last);
    return sizes;
}

} // namespace

// mSettings and mSaved start as equal copies, so closing the menu without a change writes nothing.
// The window is a borrowed pointer and may be null; the methods that call SDL on it directly check
// for that.
PauseLayer::PauseLayer(Parts parts)
    : mGame(parts.game), mAudio(parts.audio), mWindow(parts.window), mSettings(parts.settings),
      mSaved(parts.settings), mConfigFile(std::move(parts.configFile)) {}

void PauseLayer::onEvent(const SDL_Event& event) {
    // The Pause action's key and button (P and Start unless the player bound others); a held key's
    // repeats do not toggle the menu again.
    GameSession& session = mGame.getSession();
    // The key member of the event union is only meaningful for key events, so the type is tested
    // first.
    const bool repeat = event.type == SDL_EVENT_KEY_DOWN && event.key.repeat;
    if (!repeat && pressedAction(event, session.bindings(), session.status().ended()) == Action::Pause) {
        run(mMenu.toggle());
        // Returning here keeps one press from counting twice: if Pause is bound to Backspace, it
        // toggles the menu and does not also step back.
        return;
    }
    // These two are fixed and do not go through the bindings.
    const bool backKey = event.type == SDL_EVENT_KEY_DOWN && event.key.key == SDLK_BACKSPACE;
    const bool backButton =
        event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && event.gbutton.button == SDL_GAMEPAD_BUTTON_EAST;
    if (mMenu.isOpen() && (backKey || backButton)) {
        run(mMenu.back());
        mFocusFirst = true;
    }
}

void PauseLayer::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    // The exchange empties mPending before the command runs, so a choice is carried out exactly
    // once.
    run(std::exchange(mPending, MenuCommand::None));
}

void PauseLayer::run(MenuCommand command) {
    switch (command) {
    case MenuCommand::None:
        break;
    case MenuCommand::Pause:
        pause();
        break;
    case MenuCommand::Resume:
        resume();
        break;
    case MenuCommand::NewDungeon:
        // The shared way out of the pause comes first: it saves the settings and lets game and
        // sound go on before the session restarts.
        resume();
        mGame.getSession().restart();
        break;
    case MenuCommand::Quit: {
        // Quitting leaves the menu open and never passes through resume(), so the settings have to
        // be saved here.
        save();
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        // SDL copies the event into its queue, so the local variable may go out of scope.
        SDL_PushEvent(&quit);
        break;
    }
    }
}

void PauseLayer::pause() {
    mGame.setPaused(true);
    mAudio.setPaused(true);
    // Must be read before the mouse is released below, or resume() would always find it free and
    // never capture it again.
    mMouseWasCaptured = mWindow != nullptr && SDL_GetWindowRelativeMouseMode(mWindow);
    if (mWindow != nullptr) {
        SDL_SetWindowRelativeMouseMode(mWindow, false);
    }
    mFocusFirst = true;
    spdlog::info("Paused");
}

void PauseLayer::resume() {
    // Reads mSettings and mSaved only, so it does not depend on the game running again. A failed
    // save is logged and does not keep the game paused.
    save();
    mGame.setPaused(false);
    mAudio.setPaused(false);
    if (mWindow != nullptr && mMouseWasCaptured) {
        SDL_SetWindowRelativeMouseMode(mWindow, true);
    }
    spdlog::info("Resumed");
}

void PauseLayer::save() {
    const std::vector<ConfigChange> changes = settingsChanges(mSaved, mSettings);
    if (changes.empty()) {
        return;
    }
    // On failure mSaved stays as it was, so the same changes are still found and tried again at
    // the next save.
    if (auto saved = saveConfigChanges(mConfigFile, changes); !saved) {
        spdlog::error("The settings could not be saved: {}", saved.error());
        return;
    }
    mSaved = mSettings;
    spdlog::info("Saved {} changed setting(s) to {}", changes.size(), mConfigFile.string());
}

// Game and sound get their values on every change, but the window is touched only where its own
// settings differ from `previous`. Otherwise dragging the volume slider would ask SDL for the same
// window state again in each frame it moves.
void PauseLayer::apply(const Settings& previous) {
    mGame.applySettings(gameSettings(mSettings));
    mAudio.setVolume(mSettings.volume);
    if (mWindow == nullptr) {
        return;
    }
    if (mSettings.fullscreen != previous.fullscreen) {
        SDL_SetWindowFullscreen(mWindow, mSettings.fullscreen);
    }
    // Sides of zero or less stand for no chosen size and leave the window alone.
    if ((mSettings.width != previous.width || mSettings.height != previous.height) && mSettings.width > 0 &&
        mSettings.height > 0) {
        SDL_SetWindowSize(mWindow, mSettings.width, mSettings.height);
    }
}

void PauseLayer::onOverlay() {
    if (!mMenu.isOpen()) {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    applyStyle();
    // Position and size are set again each frame, so the menu follows a resized window.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // One window over the whole picture: the mouse belongs to the menu wherever it is.
    ImGui::Begin("Paused", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    // A window 1080 high gives a scale of 2, one 400 high stays at 1. It has to come before
    // GetFontSize below, which measures the panel in the scaled font.
    ImGui::SetWindowFontScale(std::max(1.0f, io.DisplaySize.y / kDesignHeight));
    const ImVec2 panel(std::min(io.DisplaySize.x * 0.9f, ImGui::GetFontSize() * 36.0f),
                       io.DisplaySize.y * 0.9f);
    // Half of what the panel leaves free goes to each side: at a height of 1080 the panel is 972
    // high and starts at 54.
    ImGui::SetCursorPos(ImVec2((io.DisplaySize.x - panel.x) * 0.5f, (io.DisplaySize.y - panel.y) * 0.5f));
    ImGui::BeginChild("Panel", panel, ImGuiChildFlags_Border, ImGuiWindowFlags_NavFlattened);
    ImGui::SetWindowFontScale(std::max(1.0f, io.DisplaySize.y / kDesignHeight));
    switch (mMenu.screen()) {
    case MenuScreen::Main:
        drawMain();
        break;
    case MenuScreen::Settings:
        drawSettings();
        break;
    case MenuScreen::Controls:
        drawControls();
        break;
    // The screen is read once here, so a widget that changes it takes effect in the next frame's
    // drawing.
    case MenuScreen::Closed:
        break;
    }
    // ImGui wants EndChild and End for every BeginChild and Begin, whatever those returned, so no
    // screen may return past them.
    ImGui::EndChild();
    ImGui::End();
}

void PauseLayer::drawMain() {
    ImGui::TextColored(kAccent, "Paused");
    ImGui::Separator();
    const float width = ImGui::GetContentRegionAvail().x;
    for (const MenuItem item : PauseMenu::mainItems()) {
        // Reading the flag also clears it, so only the first item asks for the focus.
        if (std::exchange(mFocusFirst, false)) {
            ImGui::SetKeyboardFocusHere();
        }
        const std::string label(PauseMenu::label(item));
        if (ImGui::Button(label.c_str(), ImVec2(width, 0.0f))) {
            const MenuScreen before = mMenu.screen();
            // Only stored, not run: the screen changes now, while the work on the game waits for
            // onUpdate.
            mPending = mMenu.choose(item);
            // Settings and Controls bring up a new screen whose first widget needs the focus.
            // Resume and New dungeon change the screen too, but pause() sets the flag again at the
            // next opening anyway.
            mFocusFirst = mMenu.screen() != before;
            break;
        }
    }
}

void PauseLayer::drawSettings() {
    ImGui::TextColored(kAccent, "Settings");
    ImGui::Separator();
    // Cleared each frame and filled by whichever row is focused or hovered; if two rows qualify,
    // the one drawn later wins.
    mFocusedHelp = {};
    const std::span<const SettingRow> rows = settingsTable();
    // Copied before any widget writes to mSettings, because apply() needs the old values to see
    // what changed for the window.
    const Settings previous = mSettings;
    bool changed = false;
    bool windowSizeDrawn = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The window's sides are one choice: a size the display offers.
        if (rows[i].type == SettingType::WindowSide) {
            // The first row of this type draws the combined choice; later ones find the flag set
            // and draw nothing.
            if (!std::exchange(windowSizeDrawn, true)) {
                changed |= drawWindowSize();
            }
            continue;
        }
        // Keys and buttons are the Controls screen's.
        if (rows[i].type == SettingType::Key || rows[i].type == SettingType::Button) {
            continue;
        }
        // The |= on bools does not short-circuit, so each row is still drawn after an earlier one
        // has changed.
        changed |= drawRow(i);
    }
    if (changed) {
        apply(previous);
    }
    ImGui::Separator();
    if (ImGui::Button("Back")) {
        // The returned command can be dropped: from this screen back() only moves to the main one
        // and yields None.
        mMenu.back();
        mFocusFirst = true;
    }
    if (!mFocusedHelp.empty()) {
        // The length is passed along because a string_view need not end in a null character.
        ImGui::TextWrapped("%.*s", static_cast<int>(mFocusedHelp.size()), mFocusedHelp.data());
    }
}

bool PauseLayer::drawRow(std::size_t index) {
    const SettingRow& row = settingsTable()[index];
    const std::string label = rowLabel(row.key) + (appliesNextStart(row.key) ? " (next start)" : "");
    // ImGui hides what follows "##" but still uses it as the widget's identity; the visible label
    // is drawn separately on the left.
    const std::string id = "##" + std::string(row.key);
    SettingValue value = row.get(mSettings);
    bool changed = false;
    if (std::exchange(mFocusFirst, false)) {
        ImGui::SetKeyboardFocusHere();
    }
    ImGui::PushID(static_cast<int>(index));
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.45f);
    ImGui::SetNextItemWidth(-1.0f);
    switch (row.type) {
    case SettingType::OnlyTrue:
    case SettingType::Switch:
        // Only a row whose default is Unset can return to that state, so it needs a third choice
        // that a checkbox cannot show.
        if (std::holds_alternative<Unset>(row.defaultValue)) {
            // Three choices: the program's own, on or off.
            const char* choices[] = {"automatic", "on", "off"};
            // True maps to entry 1, false to 2 and anything unset to 0, matching the order of
            // `choices`; the line that reads the choice back depends on the same order.
            int choice = std::holds_alternative<bool>(value) ? (std::get<bool>(value) ? 1 : 2) : 0;
            if (ImGui::Combo(id.c_str(), &choice, choices, 3)) {
                value = choice == 0 ? SettingValue{Unset{}} : SettingValue{choice == 1};
                changed = true;
            }
        } else {
            bool on = std::holds_alternative<bool>(value) && std::get<bool>(value);
            if (ImGui::Checkbox(id.c_str(), &on)) {
                value = on;
                changed = true;
            }
        }
        break;
    case SettingType::Whole: {
        int number = std::holds_alternative<std::int32_t>(value) ? std::get<std::int32_t>(value) : 0;
        // AlwaysClamp also holds numbers typed into the slider within the row's range, not just
        // dragged ones.
        if (ImGui::SliderInt(id.c_str(), &number, static_cast<int>(row.min), static_cast<int>(row.max), "%d",
                             ImGuiSliderFlags_AlwaysClamp)) {
            value = std::int32_t{number};
            changed = true;
        }
        break;
    }
    case SettingType::Decimal: {
        bool word = std::holds_alternative<Automatic>(value);
        if (!row.word.empty()) {
            const std::string wordLabel = std::string(row.word) + "##word";
            if (ImGui::Checkbox(wordLabel.c_str(), &word)) {
                value = word ? SettingValue{Automatic{}} : SettingValue{row.get(defaultSettings())};
                changed = true;
            }
            ImGui::SameLine();
            ImGui::SetNextItemWidth(-1.0f);
        }
        // While the word is ticked the slider is shown but takes no input.
        ImGui::BeginDisabled(word);
        // A word setting keeps its number underneath (render_scale=auto starts from it).
        float number = std::holds_alternative<float>(value) ? std::get<float>(value) : 1.0f;
        if (word) {
            // Clearing the flag on a copy lets row.get return the number without switching the
            // player's setting. If it still gives no float, the number found above stays.
            Settings shown = mSettings;
            shown.renderScaleAuto = false;
            const SettingValue underneath = row.get(shown);
            number = std::holds_alternative<float>(underneath) ? std::get<float>(underneath) : number;
        }
        // Above the minimum when the row refuses the minimum itself.
        const float low = row.aboveMin ? row.min + (row.max - row.min) / 1000.0f : row.min;
        if (ImGui::SliderFloat(id.c_str(), &number, low, row.max, "%.2f", ImGuiSliderFlags_AlwaysClamp)) {
            value = number;
            changed = true;
        }
        ImGui::EndDisabled();
        break;
    }
    case SettingType::WindowSide: // one choice for both sides (drawWindowSize)
    case SettingType::Key:        // the Controls screen's
    case SettingType::Button:
        break;
    }
    // Both calls ask about the last item submitted, so this must follow the switch before anything
    // else is drawn.
    if (ImGui::IsItemFocused() || ImGui::IsItemHovered()) {
        mFocusedHelp = row.help;
    }
    ImGui::PopID();
    // A value that is merely displayed is not written: an unset whole number shows as 0 but stays
    // unset until the player moves the slider.
    if (changed) {
        row.set(mSettings, value);
    }
    return changed;
}

bool PauseLayer::drawWindowSize() {
    int width = mSettings.width;
    int height = mSettings.height;
    // Without a chosen size, the window itself tells what to show as current.
    if (mWindow != nullptr && (width <= 0 || height <= 0)) {
        SDL_GetWindowSize(mWindow, &width, &height);
    }
    const WindowSize current{width, height};
    const std::vector<WindowSize> sizes = windowSizes(mWindow, current);
    ImGui::TextUnformatted("Window size");
    ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.45f);
    ImGui::SetNextItemWidth(-1.0f);
    bool changed = false;
    const std::string shown = std::format("{} x {}", current.width, current.height);
    if (ImGui::BeginCombo("##window_size", shown.c_str())) {
        for (const WindowSize size : sizes) {
            const std::string label = std::format("{} x {}", size.width, size.height);
            // Selectable reports a click even on the marked entry; the second test keeps that from
            // counting as a change.
            if (ImGui::Selectable(label.c_str(), size == current) && size != current) {
                // Both sides are set together, so apply() never sees a mix of an old width and a
                // new height.
                mSettings.width = size.width;
                mSettings.height = size.height;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    if (ImGui::IsItemFocused() || ImGui::IsItemHovered()) {
        mFocusedHelp = "the window's size, from the sizes the display offers";
    }
    return changed;
}

void PauseLayer::drawControls() {
    ImGui::TextColored(kAccent, "Controls");
    ImGui::Separator();
    // The bindings the game reads, so the screen shows what the keys do now, rebound or not.
    const Bindings& bindings = mGame.getSession().bindings();
    for (const Action action : allActions()) {
        // An empty key name is shown as "none" below.
        const std::string key = bindings.keyName(action);
        const std::string button = buttonConfigName(bindings.button(action));
        ImGui::TextUnformatted(std::string(actionLabel(action)).c_str());
        ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.45f);
        ImGui::Text("%s / %s", key.empty() ? "none" : key.c_str(), button.c_str());
    }
    ImGui::TextWrapped("Look: mouse or right stick; the mouse buttons always swing; Escape quits.");
    ImGui::Separator();
    if (std::exchange(mFocusFirst, false)) {
        ImGui::SetKeyboardFocusHere();
    }
    if (ImGui::Button("Back")) {
        mMenu.back();
        mFocusFirst = true;
    }
}

} // namespace mirefell
