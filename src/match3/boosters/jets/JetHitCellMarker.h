#pragma once

#include "match3/core/board/JetCell.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

struct BoardCell;
struct SeaCell;

/// Raises one kind of mark on the cells that it is given. It serves one decision of one jet.
class JetHitCellMarker : public IJetHitCellMarker {
public:
    /// Without a search marker, it is its own.
    explicit JetHitCellMarker(JetMarkKind kind, JetHitCellMarker* searchMarker = nullptr)
        : _kind(kind), _searchMarker(searchMarker) {}

    void MarkHitCell(BoardCell* cell, int hitCount) override;
    void MarkHitSeaCell(SeaCell* seaCell, int hitCount) override;
    void AddTimeout(int timeout) override;
    IJetHitCellMarker& MarkerForSearch() override { return _searchMarker ? *_searchMarker : *this; }
    void IncrementPriority(int value) override { _extraPriority += value; }
    void DecrementPriority(int value) override { _extraPriority -= value; }

    JetMarkKind Kind() const { return _kind; }
    /// The shortest that was added, or 0.
    int GetTimeout() const { return _timeout; }

private:
    void Mark(JetCell& cell, int hitCount) const;

    JetMarkKind _kind;
    JetHitCellMarker* _searchMarker;
    int _timeout = 0;
    int _extraPriority = 0;
};

} // namespace tallowby::match3
