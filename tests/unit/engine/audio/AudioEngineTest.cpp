// The mix rendered offline: an engine without a device, read frame by frame, as the audio thread would.
#include "audio/AudioEngine.hpp"
#include "TempDir.hpp"
#include "audio/GameAudio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace mirefell {

namespace {

using vesk::audio::AudioEngine;
using vesk::audio::AudioOutput;

// Relative to the source root, so the tests have to be started from there.
constexpr const char* kSounds = "assets/sounds";

// Squared samples never cancel out, so a total of exactly 0.0 means that each sample was zero.
// Doubles keep the many small terms from getting lost in the sum.
struct ChannelEnergy {
    double left = 0.0;
    double right = 0.0;
    double total() const { return left + right; }
};

// Mixes `seconds` of the engine's output and sums each channel's squared samples.
ChannelEnergy mix(AudioEngine& engine, float seconds) {
    // Fractions of a frame are cut off by the cast.
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(engine.getSampleRate()));
    // A frame holds one sample per channel, so the buffer needs frames times channels.
    std::vector<float> buffer(frames * engine.getChannels());
    // Must be an EXPECT: the ASSERT macros return without a value and do not compile in a function
    // that returns one. The engine is expected to fill the whole request even when nothing plays.
    EXPECT_EQ(engine.readFrames(buffer), frames);
    ChannelEnergy energy;
    // Samples alternate left, right, so the step of 2 is correct for stereo only; SetUp asserts
    // two channels.
    for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
        energy.left += static_cast<double>(buffer[i]) * buffer[i];
        energy.right += static_cast<double>(buffer[i + 1]) * buffer[i + 1];
    }
    return energy;
}

// Gives each test its own engine, so voices, volume, peak and counts do not carry over. Time
// advances only when a test reads frames, which makes the results independent of the machine's
// speed.
class OfflineMix : public testing::Test {
protected:
    void SetUp() override {
        auto created = AudioEngine::create({.output = AudioOutput::Offline});
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // engine pointer without checking it.
        ASSERT_TRUE(created.has_value()) << created.error();
        engine = std::move(*created);
        ASSERT_EQ(engine->getChannels(), 2u);
        EXPECT_FALSE(engine->playsIntoNothing());
        // The listener at the origin looking down -Z: +X is on its right.
        engine->setListener({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    }
    std::unique_ptr<AudioEngine> engine;
};

TEST_F(OfflineMix, SilentWithNothingPlaying) {
    EXPECT_EQ(mix(*engine, 0.2f).total(), 0.0);
}

// The event is played before any update call, so it must be audible without the listener having
// been set through GameAudio.
TEST_F(OfflineMix, SwingEventIsHeard) {
    GameAudio sounds(*engine, kSounds);
    sounds.play(SwordSwung{.upgraded = false});
    const ChannelEnergy energy = mix(*engine, 0.3f);
    EXPECT_GT(energy.total(), 1.0);
    // The player's own sound is not panned.
    EXPECT_NEAR(energy.left / energy.total(), 0.5, 0.01);
}

TEST_F(OfflineMix, UpgradedSwingIsHeardToo) {
    GameAudio sounds(*engine, kSounds);
    sounds.play(SwordSwung{.upgraded = true});
    EXPECT_GT(mix(*engine, 0.3f).total(), 1.0);
}

struct SideCase {
    const char* name;
    glm::vec3 position;
    bool rightLouder;
};

// Uses WithParamInterface because OfflineMix already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class SpatialSide : public OfflineMix, public testing::WithParamInterface<SideCase> {};

TEST_P(SpatialSide, LouderOnTheSideItStandsOn) {
    ASSERT_TRUE(engine->load("hit", std::string(kSounds) + "/blade_hit.wav"));
    engine->play("hit", GetParam().position);
    const ChannelEnergy energy = mix(*engine, 0.3f);
    // Needed first: with silence the comparison below would only say that 0 is not greater than 0.
    ASSERT_GT(energy.total(), 0.0);
    if (GetParam().rightLouder) {
        // Twice the energy is about 1.4 times the amplitude, a margin that a slight imbalance does
        // not reach.
        EXPECT_GT(energy.right, 2.0 * energy.left) << "left " << energy.left << ", right " << energy.right;
    } else {
        EXPECT_GT(energy.left, 2.0 * energy.right) << "left " << energy.left << ", right " << energy.right;
    }
}

// The two diagonal cases show that the side is still told apart when the sound is also in front or
// behind.
INSTANTIATE_TEST_SUITE_P(Cases, SpatialSide,
                         testing::Values(SideCase{"Right", {3.0f, 0.0f, 0.0f}, true},
                                         SideCase{"Left", {-3.0f, 0.0f, 0.0f}, false},
                                         SideCase{"FrontRight", {2.0f, 0.0f, -2.0f}, true},
                                         SideCase{"BehindLeft", {-2.0f, 0.0f, 2.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineMix, TurningTheListenerSwapsTheSides) {
    ASSERT_TRUE(engine->load("hit", std::string(kSounds) + "/blade_hit.wav"));
    // Looking down +Z, a sound at +X is on the left.
    engine->setListener({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // The same spot as the Right case above, so only the direction of the listener can swap the
    // result.
    engine->play("hit", glm::vec3{3.0f, 0.0f, 0.0f});
    const ChannelEnergy energy = mix(*engine, 0.3f);
    EXPECT_GT(energy.left, 2.0 * energy.right) << "left " << energy.left << ", right " << energy.right;
}

// Both positions are 4 units away, so distance cannot explain the difference; only the direction
// can.
TEST_F(OfflineMix, BehindIsQuieterThanInFront) {
    ASSERT_TRUE(engine->load("hit", std::string(kSounds) + "/blade_hit.wav"));
    engine->play("hit", glm::vec3{0.0f, 0.0f, -4.0f});
    const double front = mix(*engine, 0.3f).total();
    // The engine mixes everything still playing, so the first hit has to be over within its 0.3
    // seconds or its rest would count as energy of the second.
    engine->play("hit", glm::vec3{0.0f, 0.0f, 4.0f});
    const double behind = mix(*engine, 0.3f).total();
    EXPECT_LT(behind, 0.6 * front) << "front " << front << ", behind " << behind;
}

TEST_F(OfflineMix, FartherIsQuieter) {
    ASSERT_TRUE(engine->load("hit", std::string(kSounds) + "/blade_hit.wav"));
    engine->play("hit", glm::vec3{0.0f, 0.0f, -2.0f});
    const double near = mix(*engine, 0.3f).total();
    // Ten times as far in the same direction. An amplitude of one tenth carries one hundredth of
    // the energy, well under the limit of 0.05.
    engine->play("hit", glm::vec3{0.0f, 0.0f, -20.0f});
    const double far = mix(*engine, 0.3f).total();
    EXPECT_LT(far, 0.05 * near) << "near " << near << ", far " << far;
}

TEST_F(OfflineMix, StoppedLoopGoesSilent) {
    ASSERT_TRUE(engine->load("ambience", std::string(kSounds) + "/ambient_loop.wav"));
    const vesk::audio::LoopId loop = engine->startLoop("ambience");
    // Zero is the id for a loop that did not start.
    ASSERT_NE(loop, 0u);
    // Longer than the loop itself: still playing after it wrapped.
    EXPECT_GT(mix(*engine, 3.5f).total(), 1.0);
    EXPECT_GT(mix(*engine, 0.5f).total(), 0.1);
    engine->stopLoop(loop);
    // The loop is gone as soon as stopLoop returns, before any more frames are read. The mix after
    // it must be exactly zero, so there is no fade-out.
    EXPECT_FALSE(engine->isLooping(loop));
    EXPECT_EQ(mix(*engine, 0.5f).total(), 0.0);
}

TEST_F(OfflineMix, AmbienceStartsOnce) {
    GameAudio sounds(*engine, kSounds);
    sounds.startAmbience();
    sounds.startAmbience();
    EXPECT_TRUE(sounds.isAmbienceOn());
    // The second call must not add a voice: two copies would play on top of each other.
    EXPECT_EQ(engine->getVoiceCount(), 1u);
    EXPECT_GT(mix(*engine, 0.5f).total(), 0.1);
}

// The loop lives from frame to frame: a Healed event before an update keeps it on, and an update
// with no such event since the last one turns it off. The order of play and update therefore
// matters to callers.
TEST_F(OfflineMix, ShimmerStopsWhenNoPoolHealsAnyMore) {
    GameAudio sounds(*engine, kSounds);
    sounds.play(Healed{.pool = {1.0f, 0.0f, -1.0f}});
    sounds.update({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(sounds.isShimmering());
    EXPECT_GT(mix(*engine, 0.3f).total(), 0.1);
    // A frame without healing.
    sounds.update({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    EXPECT_FALSE(sounds.isShimmering());
    // Exactly zero, so the healing loop ends at once and leaves no tail.
    EXPECT_EQ(mix(*engine, 0.3f).total(), 0.0);
}

TEST_F(OfflineMix, VolumeZeroIsSilent) {
    GameAudio sounds(*engine, kSounds);
    // Set after the sounds are loaded and before one is played, so it has to act on the whole mix
    // and not on one voice.
    engine->setVolume(0.0f);
    sounds.play(GameEnded{.victory = true});
    EXPECT_EQ(mix(*engine, 0.3f).total(), 0.0);
}

TEST_F(OfflineMix, VolumeScalesTheMaster) {
    GameAudio sounds(*engine, kSounds);
    sounds.play(GameEnded{.victory = false});
    const double full = mix(*engine, 0.3f).total();
    // A second engine with its own sounds, so nothing of the first one's playback gets into the
    // comparison. It also covers the volume given at creation, where other tests call setVolume.
    auto quiet = AudioEngine::create({.output = AudioOutput::Offline, .volume = 0.5f});
    ASSERT_TRUE(quiet.has_value());
    GameAudio quietSounds(**quiet, kSounds);
    quietSounds.play(GameEnded{.victory = false});
    // Energy goes with the square of the gain.
    EXPECT_NEAR(mix(**quiet, 0.3f).total() / full, 0.25, 0.01);
}

// The game logs the peak at its end; it must be the loudest sample handed out, volume applied.
TEST_F(OfflineMix, MixPeakIsTheLoudestSampleHandedOut) {
    GameAudio sounds(*engine, kSounds);
    EXPECT_EQ(engine->getMixPeak(), 0.0f);
    engine->setVolume(0.5f);
    sounds.play(SwordSwung{.upgraded = false});
    // Read by hand and not through mix(), because the single samples are needed and mix() returns
    // only sums.
    std::vector<float> buffer(static_cast<std::size_t>(0.3f * static_cast<float>(engine->getSampleRate())) *
                              engine->getChannels());
    engine->readFrames(buffer);
    float loudest = 0.0f;
    for (const float sample : buffer) {
        // The peak is a magnitude, so a deep negative sample counts like a high positive one.
        loudest = std::max(loudest, std::abs(sample));
    }
    EXPECT_GT(loudest, 0.0f);
    // Exact equality works because the peak must be one of the very floats handed out; one taken
    // before the volume of 0.5 would be twice as large.
    EXPECT_EQ(engine->getMixPeak(), loudest);
}

TEST_F(OfflineMix, FinishedOneShotsAreFreed) {
    GameAudio sounds(*engine, kSounds);
    sounds.play(Footstep{});
    sounds.play(Footstep{});
    // Playing the same sound twice gives two voices; the second does not restart the first.
    EXPECT_EQ(engine->getVoiceCount(), 2u);
    mix(*engine, 0.5f);
    // The count is read only after an update, the point by which finished voices have to be gone.
    sounds.update({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    EXPECT_EQ(engine->getVoiceCount(), 0u);
}

// The counts a log line reports per sound: a voice counts once the mixer has pulled it, finished or
// still playing, and not before.
TEST_F(OfflineMix, MixedCountsNameOnlyWhatTheMixerPulled) {
    GameAudio sounds(*engine, kSounds);
    sounds.play(Footstep{});
    sounds.play(SwordSwung{.upgraded = false});
    EXPECT_TRUE(engine->getMixedCounts().empty()) << "counted before a single frame was mixed";
    // A few milliseconds are enough to count a voice; it need not have finished.
    mix(*engine, 0.02f);
    EXPECT_EQ(engine->getMixedCounts(), (std::map<std::string, int>{{"footstep", 1}, {"swing", 1}}));
    // Long enough for both sounds to end, so that the update after it can free them.
    mix(*engine, 1.5f);
    sounds.update({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    sounds.play(Footstep{});
    // Only the new footstep is left, which shows that the two earlier voices were freed and that
    // the counts below do not come from living voices.
    EXPECT_EQ(engine->getVoiceCount(), 1u);
    EXPECT_EQ(engine->getMixedCounts(), (std::map<std::string, int>{{"footstep", 1}, {"swing", 1}}))
        << "freed voices are remembered; the unmixed one is not counted";
    mix(*engine, 0.02f);
    // One from the freed voice and one from the new voice, now that the mixer has pulled it.
    EXPECT_EQ(engine->getMixedCounts().at("footstep"), 2);
}

// An unknown name is no error for the caller: play does nothing and startLoop answers with the id
// 0.
TEST_F(OfflineMix, UnknownSoundPlaysNothing) {
    engine->play("no-such-sound");
    EXPECT_EQ(engine->startLoop("no-such-sound"), 0u);
    EXPECT_EQ(engine->getVoiceCount(), 0u);
}

TEST_F(OfflineMix, UnreadableFileIsAnErrorNamingIt) {
    auto loaded = engine->load("missing", "assets/sounds/does-not-exist.wav");
    ASSERT_FALSE(loaded.has_value());
    // Looks for the file name and not the sound name, since that is what helps to find the missing
    // file.
    EXPECT_NE(loaded.error().find("does-not-exist.wav"), std::string::npos);
    EXPECT_FALSE(engine->isLoaded("missing"));
}

// A WAV header that announces 16-bit mono at 22050 Hz and then no sample at all.
std::string wavHeaderWithoutSamples() {
    // Writes a number with its lowest byte first, as WAV wants it, whatever the byte order of the
    // machine. 44100 is 0xAC44, so four bytes give 44 AC 00 00.
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
        return out;
    };
    // The sizes must agree for the header to count as valid. 36 is 4 for WAVE, 8 + 16 for the
    // format chunk and 8 for the data chunk's own header. 44100 bytes per second is 22050 samples
    // of 2 bytes, and the data length is 0.
    return "RIFF" + le(36, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
           le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(0, 4);
}

struct BrokenFileCase {
    const char* name;
    std::string content; // written as the file's bytes; the folder case writes nothing
    // Defaults to false, so only the folder case has to name it.
    bool folder = false;
};

class BrokenSoundFile : public OfflineMix, public testing::WithParamInterface<BrokenFileCase> {};

// Every way a sound file can be broken is one error naming it, nothing kept under the name, and an
// engine that plays on (a failed load once left miniaudio reading a record it had just freed).
TEST_P(BrokenSoundFile, IsAnErrorNamingItAndTheEnginePlaysOn) {
    vesk::test::TempDir dir;
    std::string path = (dir.path() / "broken.wav").string();
    if (GetParam().folder) {
        // A folder under the sound's file name: the path exists, yet no sound can be read from it.
        std::filesystem::create_directories(path);
    } else {
        path = dir.write("broken.wav", GetParam().content);
    }
    auto loaded = engine->load("broken", path);
    ASSERT_FALSE(loaded.has_value()) << GetParam().name;
    // Stricter than finding the name somewhere: the message has to begin with the full path.
    EXPECT_TRUE(loaded.error().starts_with(path)) << loaded.error();
    EXPECT_FALSE(engine->isLoaded("broken"));
    // The failed name must act like one that was never loaded, so no voice appears.
    engine->play("broken");
    EXPECT_EQ(engine->getVoiceCount(), 0u);

    // A good file on the same engine afterwards shows that the failure left nothing behind that
    // disturbs loading or mixing.
    ASSERT_TRUE(engine->load("hit", std::string(kSounds) + "/blade_hit.wav"));
    engine->play("hit");
    EXPECT_GT(mix(*engine, 0.3f).total(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSoundFile,
                         testing::Values(BrokenFileCase{"Empty", ""},
                                         BrokenFileCase{"NotASound", "not a sound at all\n"},
                                         BrokenFileCase{"HeaderWithoutSamples", wavHeaderWithoutSamples()},
                                         BrokenFileCase{"Folder", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineMix, FailedReloadKeepsTheEarlierSound) {
    ASSERT_TRUE(engine->load("hit", std::string(kSounds) + "/blade_hit.wav"));
    // The name is already taken by a good sound, so a load may replace the entry only once the new
    // file has been read.
    EXPECT_FALSE(engine->load("hit", "assets/sounds/does-not-exist.wav").has_value());
    ASSERT_TRUE(engine->isLoaded("hit"));
    engine->play("hit");
    EXPECT_GT(mix(*engine, 0.3f).total(), 1.0);
}

// A voice keeps the samples it plays: loading another file under its name must not pull them away.
TEST_F(OfflineMix, ReloadWhilePlayingKeepsThePlayingVoice) {
    ASSERT_TRUE(engine->load("ambience", std::string(kSounds) + "/ambient_loop.wav"));
    const vesk::audio::LoopId loop = engine->startLoop("ambience");
    ASSERT_NE(loop, 0u);
    ASSERT_TRUE(engine->load("ambience", std::string(kSounds) + "/footstep.wav"));
    // A full second is read after the reload, so the loop has to go on drawing on its old samples.
    EXPECT_GT(mix(*engine, 1.0f).total(), 1.0);
    EXPECT_TRUE(engine->isLooping(loop));
}

// Constructing GameAudio is enough to load these sounds. Nothing is played here, so a missing or
// renamed file shows up by name and not as silence in a game.
TEST(GameSoundFiles, EveryMomentHasItsSound) {
    auto engine = AudioEngine::create({.output = AudioOutput::Offline});
    ASSERT_TRUE(engine.has_value());
    GameAudio sounds(**engine, kSounds);
    for (const char* name : {"swing", "swing_heavy", "blade_hit", "player_hurt", "enemy_death", "boss_death",
                             "footstep", "chest_open", "healing_loop", "victory", "defeat", "ambient_loop"}) {
        // An EXPECT, so one run reports all missing names.
        EXPECT_TRUE((*engine)->isLoaded(name)) << name;
    }
}

} // namespace

} // namespace mirefell
