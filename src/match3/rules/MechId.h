#pragma once

namespace tallowby::match3 {

/// Mech ids, as level files and the game library name them.
struct MechId {
    static constexpr int BOARD = 1;
    static constexpr int INPUT = 10;
    static constexpr int FINISH = 11;
    static constexpr int GRAVITY = 12;
    static constexpr int GENERATOR = 13;
    static constexpr int GOAL = 14;
    static constexpr int TURN = 15;
    static constexpr int SWAP = 16;
    static constexpr int MATCH = 17;
    static constexpr int PAINTER = 18;
    static constexpr int HIT = 19;
    static constexpr int FAIL_PROLONG = 20;
    static constexpr int MAGIC_TIME = 21;
    static constexpr int START_BOOST = 22;
    static constexpr int BOOST_ACTION = 23;
    static constexpr int COMBO = 24;
    static constexpr int SHUFFLE = 25;
    static constexpr int SIMPLE_TILE = 40;
    static constexpr int BOOST_TILE = 41;
    static constexpr int BOX = 60;
    static constexpr int SAND = 61;
    static constexpr int ROPE = 62;
    static constexpr int CAULDRON = 63;
    static constexpr int CLOUD = 64;
    static constexpr int ORANGE_BOX = 65;
    static constexpr int HELM = 66;
    static constexpr int MASK_BOX = 67;
    static constexpr int COCONUT = 68;
    static constexpr int RUNE = 69;
    static constexpr int WALL = 70;
    static constexpr int TOTEM = 71;
    static constexpr int SAND_CASTLE = 72;
    static constexpr int TUTORIAL = 73;
    static constexpr int COCKTAIL = 74;
    static constexpr int SUITCASE = 75;
    static constexpr int LIFEBUOY = 76;
    static constexpr int PIRATE_BOX = 77;
    static constexpr int METAL_BOX = 78;
    static constexpr int FALLER = 121;
    static constexpr int TIME = 125;
    static constexpr int SEA_BATTLE = 126;
};

} // namespace tallowby::match3
