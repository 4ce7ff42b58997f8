#pragma once

#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/jets/JetTarget.h"
#include "match3/boosters/jets/JetTargeting.h"
#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

struct BoardCell;
class MechApi;

class JetSubEffect;

/// One leg of a jet's flight, between points such as a cell's centre.
struct JetFlightStatus {
    /// False before take-off.
    bool isFlying = false;
    GridPoint fromPoint;
    GridPoint toPoint;
    int startTime = 0;
    int duration = 0;
    /// The jet is taking off or circling, not heading for a target.
    bool isTemporary = false;
};

class IJetSubEffectOwner {
public:
    virtual ~IJetSubEffectOwner() = default;
    virtual void OnJetSubEffectStart(const JetSubEffect& jet) = 0;
    virtual void OnJetSubEffectFlightStart(const JetSubEffect& jet, const JetFlightStatus& flight) = 0;
    /// Just before the final effect.
    virtual void OnJetSubEffectLand(const JetSubEffect& jet, JetTarget target) = 0;
    virtual void OnJetSubEffectDone(const JetSubEffect& jet) = 0;
};

/// One jet. It takes off, and after each leg decides anew: it lands if it is at the target that it would choose now.
class JetSubEffect {
public:
    /// From the start, in ms.
    static constexpr int START_HITS_DELAY = 150;
    static constexpr int FLIGHTS_DELAY = 50;

    void Reserve(const MechApi& api) { _targeting.Reserve(api); }
    /// Without a finish controller the jet hits the one cell where it lands.
    void Load(IJetSubEffectOwner& owner, MechApi& api, BoardCell& epicenterCell, JetStartHitType hitType,
              IJetFinishController* finishController = nullptr);
    void Start();

    const JetFlightStatus& GetCurrentFlightStatus() const { return _flight; }

    BoardCell* startCell = nullptr;
    JetStartHitType startHitType = JetStartHitType::Default;
    bool started = false;
    int startTime = 0;
    bool isDone = false;

private:
    void PerformStartHits();
    void TakeOff();
    GridPoint ChooseInitialTargetPoint();
    GridPoint ChooseWaitingPoint();
    GridPoint GetDestPoint() const;
    void StartFlight(GridPoint toPoint, bool isTemporary, float speedFactor);
    void OnFlightDone();
    void Land();

    IJetSubEffectOwner* _owner = nullptr;
    MechApi* _api = nullptr;
    SingleJetFinishController _singleFinishController;
    IJetFinishController* _finishController = nullptr;
    JetTargeting _targeting;
    JetTarget _dest;
    JetFlightStatus _flight;
    /// The round time from which the jet takes what it has.
    int _deadline = 0;
    /// What is left of a wait, in ms.
    int _timeout = 0;
};

} // namespace tallowby::match3
