/*
 * Runs the two sound probes on made-up folders, so the answers do not depend on the machine's own
 * sound setup. Each table row lists file names; the test body creates them empty in a fresh
 * temporary folder, calls the probe and compares its answer with the row. The files must be
 * written first, because the probe is asked once.
 */
#include "audio/SoundDevices.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DeviceFolderCase {
    const char* name;
    std::vector<const char*> files;
    bool expected;
};

class AlsaPlaybackDevice : public testing::TestWithParam<DeviceFolderCase> {};

TEST_P(AlsaPlaybackDevice, FoundOnlyWhenAPlaybackNodeExists) {
    vesk::test::TempDir folder;
    for (const char* file : GetParam().files) {
        folder.write(file, "");
    }
    EXPECT_EQ(vesk::audio::hasAlsaPlaybackDevice(folder.path()), GetParam().expected);
}

// The last letter decides: pcmC0D0c is a capture node and pcmC0D0p the playback node of the same
// card and device. Card and device numbers do not matter, so pcmC1D3p counts too.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlsaPlaybackDevice,
    testing::Values(DeviceFolderCase{"Empty", {}, false},
                    DeviceFolderCase{
                        "CaptureAndControlOnly", {"controlC0", "pcmC0D0c", "timer", "seq"}, false},
                    DeviceFolderCase{"Playback", {"controlC0", "pcmC0D0c", "pcmC0D0p"}, true},
                    DeviceFolderCase{"SecondCardPlayback", {"pcmC1D3p"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that does not exist means no device, not an exception.
TEST(AlsaPlaybackDeviceFolder, MissingFolderHasNone) {
    EXPECT_FALSE(vesk::audio::hasAlsaPlaybackDevice("/this/folder/does/not/exist"));
}

struct PulseCase {
    const char* name;
    const char* serverVariable;
    std::vector<const char*> socketsPresent; // under the temporary folder
    bool expected;
};

class PulseAudioServer : public testing::TestWithParam<PulseCase> {};

// The candidates are a session socket and a system socket; only the ones listed exist.
TEST_P(PulseAudioServer, AskedOnlyWhenNamedOrItsSocketExists) {
    vesk::test::TempDir folder;
    for (const char* socket : GetParam().socketsPresent) {
        folder.write(socket, "");
    }
    // Both paths are passed for every row, created or not, so existence decides the answer, and an
    // empty ordinary file is enough to count.
    const std::vector<std::filesystem::path> sockets{folder.path() / "session-native",
                                                     folder.path() / "system-native"};
    EXPECT_EQ(vesk::audio::hasPulseAudioServer(GetParam().serverVariable, sockets), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PulseAudioServer,
                         testing::Values(PulseCase{"NoServer", "", {}, false},
                                         PulseCase{"NamedByVariable", "tcp:localhost:4713", {}, true},
                                         PulseCase{"SessionSocket", "", {"session-native"}, true},
                                         PulseCase{"SystemSocket", "", {"system-native"}, true},
                                         PulseCase{"UnrelatedFile", "", {"other"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
