#pragma once

#include "game/level/board/TileViewPulsator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Camera;
class SpriteRenderer;
} // namespace tallowby::platform

namespace tallowby::game {

/// The parents of everything on the board, from back to front. All are in board space; see `BoardView`.
struct BoardLayers {
    struct ExplosionLayers {
        void Bind(Fields& fields);

        Ref<Node> back;
        Ref<Node> fig1;
        Ref<Node> fig2;
        Ref<Node> front;
        /// Effects that play once.
        Ref<Node> fx;
    };

    void Bind(Fields& fields);

    Ref<Node> fixBack;
    /// The cells and their frame, and what lies under the tiles.
    Ref<Node> back;
    /// The tiles.
    Ref<Node> fig1;
    Ref<Node> fig2;
    Ref<Node> seaBattle;
    /// A tile that is lifted above its neighbours.
    Ref<Node> highFig;
    Ref<Node> front;
    ExplosionLayers explosion;
    Ref<Node> seaBattleHp;
    Ref<Node> highSky;
    Ref<Node> highSky2;
    /// Drawn by the front board camera, over the interface. It neither slides nor shakes with the board.
    Ref<Node> aboveUi;
};

/// The parts of the scene "Match3". Its own node stays switched off.
class Match3ScreenScene final : public Component {
public:
    /// Where a point of the interface's world space is seen, in the local space of a board layer.
    Vec3 UiPointToLayer(Vec3 uiPoint, const Node& layer) const;
    /// Shows or hides the board and the backdrop, with their cameras.
    void SetBoardVisible(bool isVisible) const;

    void Bind(Fields& fields) override;

    Ref<Camera> boardCamera;
    /// Always at the board camera's place and size.
    Ref<Camera> frontBoardCamera;
    Ref<Node> board;
    Ref<Node> frontBoard;
    BoardLayers boardLayers;
    Ref<Node> poolContainer;
    Ref<Camera> bgCamera;
    Ref<SpriteRenderer> screenBg;
    /// Dims the level while a booster is aimed.
    Ref<SpriteRenderer> hider;
    Ref<Camera> movieCamera;
    PulsatorSettings pulsatorSettings;
};

} // namespace tallowby::game
