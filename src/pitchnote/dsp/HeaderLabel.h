#pragma once

#include <QWidget>

class QLabel;

namespace pitchnote::dsp {

// One caption of the header row: a vertical box as high as the header with its text centred.
class HeaderLabel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SIDE_MARGIN = 15;

    explicit HeaderLabel(QWidget *parent = nullptr);

    void setText(const QString &text);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *_label;
};

} // namespace pitchnote::dsp
