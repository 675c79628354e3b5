#include "GameLayer.hpp"
#include "LogCapture.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/Sword.hpp"
#include "dungeon/DungeonScene.hpp"
#include "render/DeviceExtensions.hpp"
#include "render/UILayer.hpp"
#include "session/GameSession.hpp"
#include "settings/SettingsMapping.hpp"

#include "app/Application.hpp"
#include "input/Gamepads.hpp"
#include "scene/Scene.hpp"

#include "GpuContext.hpp"
#include <SDL3/SDL.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mirefell {

namespace {

// Runs a step of the test script in every frame, after the game layer's tick; the script ends the run by
// returning false.
class ScriptLayer : public vesk::ILayer {
public:
    explicit ScriptLayer(std::function<bool(int)> step) : mStep(std::move(step)) {}
    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) override {
        if (!mDone && !mStep(mFrame++)) {
            mDone = true;
            SDL_Event quit{};
            quit.type = SDL_EVENT_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

private:
    std::function<bool(int)> mStep;
    int mFrame = 0;
    bool mDone = false;
};

// The whole game (fixed dungeon) on SDL's offscreen video driver, with a virtual gamepad attached after
// start-up, as a player plugs one in during play. The gamepad reports through SDL's own gamepad events,
// so everything from the application's event loop to the player and the sword takes the real path.
class GamepadTest : public testing::Test {
protected:
    void SetUp() override {
        mApp = test::makeOffscreenApplication(320, 240, "Mirefell gamepad test");
        auto scene = std::make_unique<DungeonScene>(mApp->getContext());
        mDungeon = scene.get();
        mApp->setScene(std::move(scene));
        auto session = GameSession::create(mApp->getContext(), *mDungeon, mApp->getNativeWindow(),
                                           sessionOptions(defaultGameSettings(), 7))
                           .value();
        const GameStatus& status = session->status();
        mApp->pushLayer<GameLayer>(mApp->getContext(), std::move(session), defaultGameSettings());
        mUi = mApp->pushLayer<UILayer>(mApp->getContext(), status, mDungeon);
        ASSERT_NE(mDungeon->getPlayer(), nullptr);

        SDL_VirtualJoystickDesc desc;
        SDL_INIT_INTERFACE(&desc);
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
        desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        desc.name = "Virtual test gamepad";
        mPadId = SDL_AttachVirtualJoystick(&desc);
        ASSERT_NE(mPadId, 0u) << SDL_GetError();
        mPad = SDL_OpenJoystick(mPadId);
        ASSERT_NE(mPad, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (mPad != nullptr) {
            SDL_CloseJoystick(mPad);
        }
        if (mPadId != 0) {
            SDL_DetachVirtualJoystick(mPadId);
        }
        mApp.reset();
        SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    }

    Sword* sword() const {
        for (const auto& object : mDungeon->getObjects()) {
            if (auto* found = dynamic_cast<Sword*>(object.get())) {
                return found;
            }
        }
        return nullptr;
    }

    std::unique_ptr<vesk::Application> mApp;
    DungeonScene* mDungeon = nullptr;
    UILayer* mUi = nullptr;
    SDL_JoystickID mPadId = 0;
    SDL_Joystick* mPad = nullptr;
};

// Frames are counted, never timed: a slow machine only takes longer.
constexpr int kSettleFrames = 5;
constexpr int kMaxFrames = 600;

TEST_F(GamepadTest, LeftStickWalksThePlayerAlongItsView) {
    LogCapture log;
    ControllableGameObject* player = mDungeon->getPlayer();
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    mApp->pushLayer<ScriptLayer>([&](int frame) {
        if (frame == kSettleFrames) {
            // The player starts looking along +X, towards the spawn room's doorway.
            start = player->getPosition();
            SDL_SetJoystickVirtualAxis(mPad, SDL_GAMEPAD_AXIS_LEFTY, -32768);
        }
        end = player->getPosition();
        return frame < kSettleFrames || (end.x - start.x < 1.0f && frame < kMaxFrames);
    });
    mApp->run();

    EXPECT_EQ(mApp->getGamepads().count(), 1u);
    EXPECT_NE(log.text().find("Gamepad connected: Virtual test gamepad"), std::string::npos) << log.text();
    EXPECT_GE(end.x - start.x, 1.0f) << "the player stood still with the stick pushed forward";
    EXPECT_NEAR(end.z, start.z, 0.05f) << "the player left its line of sight";
}

TEST_F(GamepadTest, RightTriggerStartsASwing) {
    Sword* blade = sword();
    ASSERT_NE(blade, nullptr);
    bool swungBeforePull = false;
    bool swungAfterPull = false;
    int pulledAt = -1;
    mApp->pushLayer<ScriptLayer>([&](int frame) {
        if (frame < kSettleFrames) {
            swungBeforePull = swungBeforePull || blade->isSwinging();
            return true;
        }
        if (pulledAt < 0) {
            SDL_SetJoystickVirtualAxis(mPad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767);
            pulledAt = frame;
            return true;
        }
        swungAfterPull = blade->isSwinging();
        return !swungAfterPull && frame < pulledAt + 3;
    });
    mApp->run();

    EXPECT_FALSE(swungBeforePull);
    EXPECT_TRUE(swungAfterPull) << "no swing in the two frames after the trigger was pulled";
}

TEST_F(GamepadTest, BackTogglesTheMap) {
    const UILayer* ui = mUi;
    std::vector<bool> shown;
    mApp->pushLayer<ScriptLayer>([&](int frame) {
        // Press, release, press: the map shows on the first press and hides on the second.
        const int step = frame - kSettleFrames;
        if (step == 0 || step == 4) {
            SDL_SetJoystickVirtualButton(mPad, SDL_GAMEPAD_BUTTON_BACK, true);
        } else if (step == 2) {
            SDL_SetJoystickVirtualButton(mPad, SDL_GAMEPAD_BUTTON_BACK, false);
        }
        if (step == 3 || step == 6) {
            shown.push_back(ui->isMapShown());
        }
        return step < 6;
    });
    mApp->run();
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

// Back shows the map now; a gamepad quits through the menu that Start opens, so Back must not end the
// game on the way.
TEST_F(GamepadTest, BackButtonNoLongerQuits) {
    int frames = 0;
    mApp->pushLayer<ScriptLayer>([&](int frame) {
        frames = frame;
        if (frame == kSettleFrames) {
            SDL_SetJoystickVirtualButton(mPad, SDL_GAMEPAD_BUTTON_BACK, true);
        }
        return frame < kSettleFrames + 4;
    });
    mApp->run();
    EXPECT_EQ(frames, kSettleFrames + 4) << "the run ended before the script did";
}

// A gamepad already connected when the game starts arrives through the same added event.
TEST(GamepadAtStartUp, IsOpenedLikeOnePluggedInDuringPlay) {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_JOYSTICK)) << SDL_GetError();
    SDL_VirtualJoystickDesc desc;
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    desc.name = "Gamepad at start-up";
    const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
    ASSERT_NE(id, 0u) << SDL_GetError();

    LogCapture log;
    auto app = std::make_unique<vesk::Application>(
        vesk::ApplicationSpecification{.width = 320,
                                       .height = 240,
                                       .fullscreen = false,
                                       .title = "Mirefell gamepad test",
                                       .extensions = requestDeviceExtensions});
    app->setScene(std::make_unique<vesk::Scene>(app->getContext()));
    app->pushLayer<ScriptLayer>([](int frame) { return frame < kSettleFrames; });
    app->run();
    EXPECT_EQ(app->getGamepads().count(), 1u);
    EXPECT_NE(log.text().find("Gamepad connected: Gamepad at start-up"), std::string::npos) << log.text();

    app.reset(); // the window's SDL_Quit also ends the joystick subsystem and the virtual gamepad
    SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
}

} // namespace

} // namespace mirefell
