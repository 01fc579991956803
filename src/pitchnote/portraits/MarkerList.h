#pragma once

#include "pitchnote/controls/TeamControlBase.h"

#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace pitchnote::portraits {

class MarkerListRenderer;

// A team's player list: one row per live marker item, in board order, rows reused as the team
// changes, at most one selected. Says so when the team has no players.
class MarkerList : public QWidget, public controls::TeamControlBase::PlayerList
{
    Q_OBJECT

public:
    explicit MarkerList(const QString &name, QWidget *parent = nullptr);
    ~MarkerList() override;

    int count() const override;
    void setItem(int row, frames::MarkerFrame *marker) override;
    void appendItem(frames::MarkerFrame *marker) override;
    void removeLast() override;
    frames::MarkerFrame *selectedItem() const override;
    void setSelectedItem(frames::MarkerFrame *marker) override;
    void itemChanged(frames::MarkerFrame *marker) override;

    MarkerListRenderer *row(int index) const;

signals:
    // A user's touch on a row selected it.
    void rowTouched();
    // The selection changed, from a touch or from the board.
    void selectionShown(bool any);

private:
    void select(MarkerListRenderer *row);
    void showEmptyNote();

    QVBoxLayout *_column;
    QLabel *_emptyNote;
    std::vector<MarkerListRenderer *> _rows;
    MarkerListRenderer *_selected = nullptr;
};

} // namespace pitchnote::portraits
