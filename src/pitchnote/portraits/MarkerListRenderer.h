#pragma once

#include "pitchnote/events/EventDispatcher.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pitchnote::portraits {

// One row of a player list: the live marker item's row number, whether it is shown, its number
// and name, and the button that opens the number and name editor on it. A press anywhere in
// the row, its controls included, reports the row first (pressed) so that the list selects it
// before the control acts.
class MarkerListRenderer : public QWidget, public events::EventDispatcher
{
    Q_OBJECT

public:
    static constexpr int MIN_HEIGHT = 52;
    static constexpr int INDEX_WIDTH = 24;
    static constexpr int NUMBER_WIDTH = 40;
    static constexpr int RADIUS = 9;
    static constexpr int PADDING = 6;
    inline static const QString ON = QStringLiteral("on");
    inline static const QString OFF = QStringLiteral("off");

    explicit MarkerListRenderer(QWidget *parent = nullptr);

    frames::MarkerFrame *item() const { return _item; }
    // The row reads the item; an empty item leaves the row as it was.
    void setItem(frames::MarkerFrame *item);
    void itemChanged();
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);

    events::EventDispatcher *eventParent() const override;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void read();
    void readVisible();
    void changeDisplay(bool ticked);
    void edit();

    QPointer<frames::MarkerFrame> _item;
    QLabel *_indexLabel;
    QCheckBox *_visibleCheck;
    QLabel *_numberText;
    QLabel *_nameText;
    QPushButton *_editButton;
    bool _selected = false;
};

} // namespace pitchnote::portraits
