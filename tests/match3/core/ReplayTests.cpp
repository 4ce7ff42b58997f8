/*
 * Checks the replay text in both directions and the playback built on it. Texts are decoded into a
 * record and encoded again, broken ones must give a named error, and recorded rounds are played
 * back through a level and compared with the original. For playback the order is import, load the
 * replay text, then load the level.
 */
#include "match3/rules/TurnHint.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

class Replays : public RoundTest {
protected:
    std::string Encode(const BaseReplay& replay) const { return engine.GetReplayEncoder().EncodeReplay(replay); }

    DecodeErrorType Decode(std::string_view text) {
        DecodeErrorType error{};
        engine.GetReplayDecoder().TryLoadReplayFromString(text, decoded, error);
        return error;
    }

    // Throws if the board offers no hint, and waits for the board to settle so that the next hints
    // are taken from a board at rest.
    void PlayHintedMove() {
        std::vector<TurnHint> hints;
        api.GetTurnHints(hints);
        ASSERT_TRUE(Swipe(hints.at(0).swapFromCell->pos, hints[0].swapDir));
        Settle();
    }

    Replay decoded;
    const std::string example = "RCRV020001000E00003039000205DC123RW10B942A40221300390";
};

TEST_F(Replays, TheTextHoldsEveryField) {
    ASSERT_EQ(Decode(" RCRV 02 0001 000e\t00003039 0002 05dc123R W10B942A4 02 213 0039 0 trailing"),
              DecodeErrorType::None);
    // Numbers are hexadecimal, and an action's time counts from the action before: 05DC is 1500,
    // and 10B94 is 68500, which makes 70000. The W announces five digits where four are too few.
    // Case, blanks between fields and trailing text do not matter when reading, and encoding gives
    // the compact form.
    EXPECT_EQ(decoded.GetDebugInfo(), "version: 1.14\nrandom seed: 12345\nactions (count = 2):\n"
                                      " @1500: swipe from (2,3) with dir=right\n @70000: tap at (10,4)\n"
                                      "level id: 57\nlevel type: normal\nstart boosts (count = 2):\nLine\nColorBomb");
    EXPECT_EQ(Encode(decoded), example);

    // One more than four hexadecimal digits can hold.
    decoded.levelId = 65536;
    EXPECT_THROW(Encode(decoded), std::out_of_range);
    decoded.levelId = 57;
    EXPECT_EQ(Encode(decoded), example) << "a failed encoding must leave nothing behind";
    // The action at exactly 1500 is kept, the one at 70000 goes.
    decoded.TruncateTime(1500);
    EXPECT_EQ(decoded.inputActionLogItems.size(), 1u);
}

TEST_F(Replays, EveryActionSurvivesTheText) {
    const std::pair<std::string, std::string> cases[] = {
        {"32Z101", "boost action (Saber) at (16,1)"},
        {"4T5214", "prolong confirmed"},
        {"5", "quit"},
        {"6", "skip"},
        {"7", "any-key"},
        {"8", "skip tutorial"},
        {"9393", "boost action (Anchor) at sea (4.5;3)"},
        {"Z4012", "dbg hit at (1,2)"},
        {"Z41", "dbg empty turn"},
        {"Z4212", "dbg jet start at (1,2)"},
        {"Z43", "dbg shuffle"},
        {"Z44", "debug win"},
        {"Z45", "debug lose"},
        {"Z46121V", "dbg spawn Line boost tile (ver) at (1,2)"},
    };
    for (const auto& [fields, text] : cases) {
        // One action at FFFF, the latest time that fits four digits. In the fields, Z10 is a
        // two-digit coordinate, 16, and at sea half row 9 reads as 4.5.
        const std::string replay = "RCRV020001000E000000010001FFFF" + fields + "02000010";
        ASSERT_EQ(Decode(replay), DecodeErrorType::None) << text;
        EXPECT_EQ(decoded.inputActionLogItems.at(0).action->ToString(), text);
        EXPECT_EQ(Encode(decoded), replay);
    }
}

TEST_F(Replays, BrokenTextsAreNamedAndLeaveTheRecordEmpty) {
    using enum DecodeErrorType;
    // In the Z7FFFFFFF case the first action stands at the largest 32-bit time, and the second, 1
    // ms later, would overflow.
    const std::pair<std::string, DecodeErrorType> cases[] = {
        {" \t", NotReplay},
        {"rCRV02", NotReplay},
        {"RABC02", UnknownProject},
        {"RCRV03", UnknownVersion},
        {"RCRV0100000001000003", UnknownVersion},
        {"RCRV010000000100010000A", NotSupportedData},
        {"RCRV01+00000010000010001", ReadError},
        {"RCRV01\n00000001000001000010", ReadError},
        {"RCRV01000000010002Z7FFFFFFF7000170100001", ReadError},
        {"RCRV010000000100000100001", None},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(Decode(text), error) << text;
    // Cut at any point, even in the middle of the second action, the text must not leave the
    // actions already read in the record.
    for (std::size_t length = 1; length < example.size(); ++length) {
        EXPECT_EQ(Decode(example.substr(0, length)), ReadError);
        EXPECT_TRUE(decoded.inputActionLogItems.empty());
    }
    EXPECT_EQ(BaseReplayDecoder::ErrorToDebugString(NotReplay), "Реплей не обнаружен");
    EXPECT_EQ(BaseReplayDecoder::ErrorToDebugString(ReadError), "Ошибка чтения данных");
}

TEST_F(Replays, PlaybackRepeatsTheRoundAtAnyStepAndThenHandsOver) {
    Start(TestLevel::Plain(8, 8), 42);
    for (int move = 0; move < 8; ++move)
        PlayHintedMove();
    const std::string text = round.GetEncodedReplay();
    const Rows board = Board();
    const int endTime = round.PassedTime();

    for (int step : {1, endTime}) {
        // Imported with seed 1 although the round was played with 42, so an equal board shows that
        // the seed comes from the replay.
        Import(TestLevel::Plain(8, 8), 1);
        DecodeErrorType error{};
        ASSERT_TRUE(level.replay.TryLoadForPlayback(text, error));
        ASSERT_EQ(Load(), 0);
        EXPECT_TRUE(round.IsReplayPlaybackMode());
        while (round.PassedTime() < endTime)
            Wait(step);
        EXPECT_EQ(Board(), board);
        EXPECT_EQ(round.GetEncodedReplay(), text);
        EXPECT_FALSE(round.IsReplayPlaybackMode());
        PlayHintedMove();
        // Eight moves from the replay and the one just made: after the handover the player's moves
        // go on in the same log.
        EXPECT_EQ(round.GetReplay()->inputActionLogItems.size(), 9u);
    }
}

TEST_F(Replays, RefusedAndOutOfOrderActionsDoNoHarm) {
    Import(TestLevel::Plain(5, 5));
    DecodeErrorType error{};
    // Skip a tutorial that is not there at 100 ms, then any key 101 ms earlier.
    ASSERT_TRUE(level.replay.TryLoadForPlayback("RCRV01 00000001 0002 0064 8 ZFFFFFF9B 7 01 0 0001", error));
    ASSERT_EQ(Load(), 0);
    Wait(200);
    // 100 - 101 puts the second action at -1, before the round began. It is played after the first
    // all the same and logged at 100, while the refused skip is not logged at all.
    EXPECT_THAT(round.GetReplayDebugInfo(), testing::HasSubstr("(count = 1):\n @100: any-key\n"));
}

} // namespace
} // namespace tallowby::match3
