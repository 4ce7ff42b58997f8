#pragma once

namespace tallowby::match3 {

class Generator;
struct GravityCell;

/// Keeps `GravityCell::permFlowSourceGenerator` up to date: which cells a generator feeds without interruption.
namespace GeneratorFlow {

void Load(Generator& generator);
/// Extends or cuts the flow after the cell's permanent locks have changed.
void CheckAtCell(GravityCell& cell);

} // namespace GeneratorFlow

} // namespace tallowby::match3
