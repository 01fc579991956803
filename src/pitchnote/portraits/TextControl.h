#pragma once

#include "pitchnote/controls/FrameControl.h"

class QLabel;

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// Property panel of captions: shows the caption's text, which a tap opens in the text editor,
// and its colour.
class TextControl : public controls::FrameControl
{
    Q_OBJECT

public:
    inline static const QString TEXT = QStringLiteral("text");
    inline static const QString TEXT_COLOR = QStringLiteral("textColor");
    inline static const QString TEXT_GROUP = QStringLiteral("textGroup");
    inline static const QString TEXT_KEY = QStringLiteral("text");
    inline static const QString COLOR_KEY = QStringLiteral("color");

    explicit TextControl(QWidget *parent = nullptr);

protected:
    void build() override;
    QStringList frames() const override;
    void getProperty(const QString &type) override;
    void setProperty(const QString &type) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Asks the home screen for the text editor.
    void requestEdit();

    QWidget *_textGroup;
    QLabel *_text;
    dsp::ChoiceGroup *_textColor;
};

} // namespace pitchnote::portraits
