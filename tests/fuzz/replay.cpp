// Decodes a replay text, and plays it on the random level that its level id stands for.

#include "match3/rules/Replay.h"

#include "fuzz/ModelFuzzing.h"
#include "match3/boosters/StartBoostMech.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/rules/MechApi.h"
#include "match3/support/RandomLevel.h"

using namespace tallowby::match3;

namespace {

constexpr int PLAY_TIME = 60000;

void Play(std::string_view text, Level& level, LevelRound& round) {
    DecodeErrorType error{};
    const std::shared_ptr replay = ReplayDecoder().TryCreateReplayFromString(text, error);
    if (!replay)
        return;
    // The level is made from the replay's id alone. A replay of another type makes the cast throw
    // std::bad_cast, which RunFuzzedRound takes as a refusal.
    level.Import(JsonLevelImporter(RandomLevel(dynamic_cast<const Replay&>(*replay).levelId).Text()));
    // Handed over before Load, so that the round is loaded with the playback already in place.
    level.replay.LoadForPlayback(replay);
    if (round.Load(level) != 0)
        return;
    round.Api().startBoostMech->AllowStart();
    round.Update(PLAY_TIME);
    // The text is dropped; the call runs the encoder on a round that has been played.
    round.GetEncodedReplay();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzedRound(data, size, Play);
}
