#pragma once

#include <QList>
#include <QWidget>

namespace pitchnote::dsp {

class HeaderLabel;

// The header's row of captions. Each caption is as wide as its text and margins, and room left
// over evens the columns out; when the row is too narrow for the texts, all of them shrink alike
// so that every caption stays whole and they keep one size.
class HeaderMenu : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FONT_PIXEL_SIZE = 15;
    // Small enough that five captions fit on the narrowest phone screen, 320 pixels.
    static constexpr int MIN_FONT_PIXEL_SIZE = 8;

    explicit HeaderMenu(QWidget *parent = nullptr);

    // Adds a caption to the right of the others.
    void addCaption(HeaderLabel *caption);
    const QList<HeaderLabel *> &captions() const { return _captions; }
    // The size all captions are drawn at, for the current width.
    int pixelSize() const { return _pixelSize; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The captions' natural widths, margins included, at a pixel size.
    QList<int> naturalWidths(int pixelSize) const;
    void fit();

    QList<HeaderLabel *> _captions;
    int _pixelSize = FONT_PIXEL_SIZE;
};

} // namespace pitchnote::dsp
