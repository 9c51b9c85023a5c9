#include "player/ActorState.h"
#include "tests/game/player/RiderRig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tervane::ActorState;
using tervane::test::RiderRig;

char Letter(ActorState state) {
    switch (state) {
        case ActorState::None:
            return 'N';
        case ActorState::Idle:
            return 'I';
        case ActorState::Run:
            return 'R';
        case ActorState::Dash:
            return 'D';
        case ActorState::Success:
            return 'S';
        case ActorState::Death:
            return 'X';
        case ActorState::Attack:
            return 'A';
        default:
            return '?';
    }
}

struct TimelineCase {
    const char* name;
    bool modelsAttached;   // both drivers ready before the first frame
    const char* joystick;  // per frame: 'H' held, '.' released, 'M' attach the models, then released
    int successBefore;     // frame index before whose update `Success` is requested; -1 for none
    const char* states;    // per frame after its update: the state the rider is in
};

// Test logs show the case by its name and frames, not as raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* out) { *out << c.name << " [" << c.joystick << "]"; }

// Columns: name, models attached, joystick per frame, success request frame, expected states.
// Frames last 0.125 s, so a dash lasts six updates (0.75 s is the first count at or past 0.7 s).
const TimelineCase Timelines[] = {
    // A single held frame is a full charge: run on the release frame, dash one frame later.
    {"OneFrameHoldDashes", true, "H........", -1, "IRDDDDDDI"},
    // Letting go during a dash aims a new dash, which gets its own full 0.7 s.
    {"ReleaseDuringDashRestarts", true, "H..H.........", -1, "IRDDDDDDDDDII"},
    // The request written on the frame before the dash times out is dropped by the idle entry.
    {"TimeoutSwallowsRequest", true, "H.....H...", -1, "IRDDDDDDII"},
    // Holding through the end of a dash: the dash ends in idle, and the next frame runs.
    {"HoldAfterDashRuns", true, "H....HHHHH", -1, "IRDDDDDDIR"},
    // Without its models the rider ignores the joystick; the pending dash is dropped on readiness.
    {"NotReadyIgnoresRelease", false, "H.M..", -1, "NNIII"},
    // Success wins from idle, run and dash, and holds whatever the joystick does afterwards.
    {"SuccessFromIdle", true, "...H.H", 1, "ISSSSS"},
    {"SuccessFromRun", true, "HHHH.H", 2, "IRSSSS"},
    {"SuccessFromDash", true, "H...H.", 3, "IRDSSS"},
    {"SuccessWhileWaitingForModels", false, "..H.", 1, "NSSS"},
};

class PlayerStateTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(PlayerStateTimeline, FollowsTheTransitionTable) {
    const TimelineCase& c = GetParam();
    RiderRig rig(c.modelsAttached);
    std::string seen;
    for (int frame = 0; c.joystick[frame] != '\0'; ++frame) {
        switch (c.joystick[frame]) {
            case 'H':
                rig.control.Hold({0.0f, 1.0f});
                break;
            case 'M':
                rig.AttachModels();
                rig.control.Release();
                break;
            default:
                rig.control.Release();
        }
        if (frame == c.successBefore) {
            rig.player->SetTargetState(ActorState::Success);
        }
        rig.Frame();
        seen.push_back(rig.data->CurrentFsmState() == ActorState::None && !rig.player->IsResReady()
                           ? 'N'
                           : Letter(rig.data->CurrentFsmState()));
    }
    EXPECT_EQ(seen, c.states);
    if (c.successBefore >= 0) {
        EXPECT_EQ(rig.data->MoveParam(), 0.0f);
        EXPECT_EQ(rig.data->RotateParam(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerStateTimeline, ::testing::ValuesIn(Timelines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
