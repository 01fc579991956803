#pragma once

#include "pitchnote/controls/ExportControlBase.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace pitchnote::controls {
class UploadControl;
}

namespace pitchnote::portraits {

class ImageControl;

// The share panel: publishes the board with the sharing service and then saves its picture,
// carrying the board's number, to the photo library; or saves the picture alone.
class ExportControl : public controls::ExportControlBase
{
    Q_OBJECT

public:
    // The views.
    static constexpr int START = 1;
    static constexpr int DETAILS = 2;
    static constexpr int SENDING = 3;
    static constexpr int EMPTY_BOARD = 4;
    static constexpr int SHARING_FAILED = 6;
    static constexpr int SHARED = 7;
    static constexpr int PICTURE_SAVED = 8;
    static constexpr int PICTURE_FAILED = 9;
    static constexpr int PICTURE_ONLY = 10;

    explicit ExportControl(QWidget *parent = nullptr);
    ~ExportControl() override;

    void setBoard(boards::Board *board) override;
    // Opening starts at the first view with the texts emptied, the author's name kept.
    void setVisible(bool visible) override;

    controls::UploadControl *uploadControl() const { return _uploadControl; }
    QString boardId() const { return _boardId; }

    void _cancel() override;

protected:
    void changeView(int n) override;

private:
    void buildStart(QVBoxLayout *page);
    void buildDetails(QVBoxLayout *page);
    void buildOutcomes(QVBoxLayout *page);
    void buildPictureViews(QVBoxLayout *page);
    QPlainTextEdit *textArea(const QString &name, const QString &caption, QWidget *view);
    QLineEdit *textLine(const QString &name, const QString &caption, QWidget *view);

    void _next();
    void _upload();
    void _uploadComplete();
    void _download();
    // The saved view says where the picture (or the animation) went and shows it small.
    void showSaved(bool animation);

    controls::UploadControl *_uploadControl = nullptr;
    QString _boardId;
    QCheckBox *_shareCheck = nullptr;
    ImageControl *_imageControl = nullptr;
    QPlainTextEdit *_title = nullptr;
    QPlainTextEdit *_comment = nullptr;
    QLineEdit *_namae = nullptr;
    QLineEdit *_website = nullptr;
    QLabel *_number = nullptr;
    QLabel *_thumbnail = nullptr;
    QLabel *_savedMessage = nullptr;
    QLabel *_savedFolder = nullptr;
    QLabel *_savedFile = nullptr;
    QLabel *_problem = nullptr;
};

} // namespace pitchnote::portraits
