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

    // Also the caption's accessible name, since the box itself shows no text to assistive tools.
    void setText(const QString &text);
    QString text() const;

    void setPixelSize(int pixelSize);
    // The width the text takes at a pixel size, without the margins.
    int textWidth(int pixelSize) const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *_label;
};

} // namespace pitchnote::dsp
