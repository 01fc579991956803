#pragma once

#include "pitchnote/controls/TeamControlBase.h"

#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace pitchnote::portraits {

class MarkerListRenderer;

// A team's player list: one row per live marker item, in board order, rows reused as the team
// changes, at most one selected. Says so when the team has no players. The rows scroll inside
// the list, so that what stands beneath it stays in place; the selected row is kept in view.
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

    // Asks for a few rows and makes do with one: the rest scroll.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A user's touch on a row selected it.
    void rowTouched();
    // The selection changed, from a touch or from the board.
    void selectionShown(bool any);
    // The team gained its first player or lost its last.
    void playersShown(bool any);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void select(MarkerListRenderer *row);
    void showEmptyNote();
    // After the rows have their places.
    void revealSelected();
    int rowsHeight(int rows) const;

    QScrollArea *_scroll;
    QVBoxLayout *_column;
    QLabel *_emptyNote;
    std::vector<MarkerListRenderer *> _rows;
    MarkerListRenderer *_selected = nullptr;
};

} // namespace pitchnote::portraits
