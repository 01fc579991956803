#pragma once

#include <QAbstractButton>

class QLabel;

namespace pitchnote::dsp {

// One caption of the header row: a vertical box as high as the header with its text centred.
// It is a button to the keyboard and to assistive tools, which can press it.
class HeaderLabel : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int SIDE_MARGIN = 15;

    explicit HeaderLabel(QWidget *parent = nullptr);

    // Also the caption's accessible name.
    void setText(const QString &text);
    QString text() const;

    void setPixelSize(int pixelSize);
    // The width the text takes at a pixel size, without the margins.
    int textWidth(int pixelSize) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_label;
};

} // namespace pitchnote::dsp
