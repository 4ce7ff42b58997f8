#include "match3/boosters/jets/JetTarget.h"

#include "match3/rules/MechApi.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/ISeaBattle.h"

namespace tallowby::match3 {

void SingleJetFinishController::PerformJetFinalEffect(JetTarget target, MechApi& api) {
    if (target.cell)
        api.hitMech->HitCell(*target.cell, api.hitMech->NewHitSource());
    else
        api.seaBattleMech->ReactOnSeaCellHit(*target.seaCell, SeaBattleHitType::HitWave);
}

} // namespace tallowby::match3
