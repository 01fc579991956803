#pragma once

#include "pitchnote/controls/AnimationExport.h"
#include "pitchnote/controls/ImageControlBase.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>

namespace pitchnote::controls {

class PhotoLibrary;

// The picture export of phones: the picture goes to the photo library or into a PNG file of the
// storage folder, and an edit of one side changes the other only while that side is driven.
class MobileImageControl : public ImageControlBase
{
    Q_OBJECT

public:
    explicit MobileImageControl(QWidget *parent = nullptr);
    // The library is kept for the life of the control; none means the desktop's.
    explicit MobileImageControl(std::unique_ptr<PhotoLibrary> library, QWidget *parent = nullptr);
    ~MobileImageControl() override;

    // Adds the picture to the photo library; the answer comes as ADD_BMD_COMPLETE or
    // ADD_BMD_ERROR.
    void download(const QString &label);
    // Writes the picture as PNG into the storage folder, named by the local time; a file that
    // cannot be written is dropped without a word.
    void saveImage(const QString &label);

    // Writes the board's play as an animation beside the pictures, at the picture's size with the
    // label as its number, off the interface thread; the answer comes as ADD_ANIMATION_COMPLETE
    // or ADD_ANIMATION_ERROR, and animationProgress tells how far it is meanwhile. A board of one
    // step has no animation to save.
    void saveAnimation(const QString &label, AnimationExport::Format format);
    // Stops the animation being written, leaving no file; no answer follows.
    void cancelAnimation();
    bool animationRunning() const { return _animation.isRunning(); }
    // Whether the board holds a play of more than one step.
    bool hasAnimation() const;
    // After ADD_ANIMATION_ERROR: what went wrong, in the user's language.
    QString animationProblem() const { return _animationProblem; }

    // The last picture the library took, and where it went (empty when the library does not
    // say); null before the first. An animation's first frame and file after a saved one.
    QImage savedPicture() const { return _savedPicture; }
    QString savedPlace() const { return _savedPlace; }

signals:
    void animationProgress(int done, int total);

protected:
    void changeWidth() override;
    void changeHeight() override;
    virtual QDateTime now() const;

private:
    void announce(const QString &type);
    void animationFinished(bool written);
    void animationFailed(const QString &problem);

    std::unique_ptr<PhotoLibrary> _photoLibrary;
    // Handed to the library, which may answer later.
    QImage _pendingPicture;
    QImage _savedPicture;
    QString _savedPlace;
    AnimationExport _animation;
    QString _animationFile;
    QString _animationProblem;
};

} // namespace pitchnote::controls
