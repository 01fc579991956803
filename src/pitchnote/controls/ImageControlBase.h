#pragma once

#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/controls/PictureSize.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class QLineEdit;

namespace pitchnote::controls {

// Logic of the picture export: the size the user chooses in two inputs, the board drawn at that
// size, and the picture encoded as PNG or JPEG. One side is driven, the other follows the
// board's proportions; the picture is never larger than the board at scale 1.
class ImageControlBase : public ControlBase
{
    Q_OBJECT

public:
    inline static const QString WIDTH_INPUT = QStringLiteral("imageWidth");
    inline static const QString HEIGHT_INPUT = QStringLiteral("imageHeight");
    inline static const QString WIDTH_LAYOUT = QStringLiteral("width");
    inline static const QString HEIGHT_LAYOUT = QStringLiteral("height");
    static constexpr int JPEG_QUALITY = 80;

    explicit ImageControlBase(QWidget *parent = nullptr);
    ~ImageControlBase() override;

    // Listens for changes of field on the board: the next refresh proposes the default size.
    void setBoard(boards::Board *board) override;
    // Refreshes the size; the share panel calls it each time it opens.
    void update();
    // The next update proposes the fit for the board's field, as after a change of field: for a
    // panel that joins a board laid out before it.
    void proposeFit() { _fieldChange = true; }

    // The encodings of a rendered picture; an empty picture gives no bytes.
    static QByteArray encode(const QImage &picture, const char *format, int quality);
    static QByteArray pngBytes(const QImage &picture);
    static QByteArray jpgBytes(const QImage &picture);

protected:
    void changeLayout(const QString &side);
    QString imageLayout() const { return _imageLayout; }
    // Below the smallest size on either side, the board's shorter side takes the smallest size.
    void checkSize();
    // The user edited the width: the height follows.
    virtual void changeWidth();
    // The user edited the height: the width follows.
    virtual void changeHeight();
    virtual QByteArray getPng(const QString &label);
    virtual QByteArray getJpg(const QString &label);
    // The board drawn at the chosen size with the label as its number; no picture without a
    // board.
    virtual QImage getBitmapData(const QString &label);
    // The size a picture is drawn at, the smallest size applied first; nothing without a board.
    std::optional<PictureSize> renderSize();

    QLineEdit *widthInput() const { return _widthInput; }
    QLineEdit *heightInput() const { return _heightInput; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The size the inputs hold, under the rules; nothing without a board to scale.
    std::optional<PictureSize> pictureSize() const;
    void show(const PictureSize &size);
    void fit(int longer);
    // A change of an input's text that is not the logic's own write.
    void edited(QLineEdit *input);
    void writeSide(QLineEdit *input, int value);

    QLineEdit *_widthInput;
    QLineEdit *_heightInput;
    QString _imageLayout;
    bool _fieldChange = false;
    // Set while the logic itself writes an input, so that its own writes are no edits.
    bool _writing = false;
};

} // namespace pitchnote::controls
