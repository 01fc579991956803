#pragma once

#include "pitchnote/controls/FrameControl.h"

namespace pitchnote::portraits {

// Property panel of lines and curves: colour, body style, heads and, for lines, bend points.
class LineControl : public controls::FrameControl
{
    Q_OBJECT

public:
    inline static const QString LINE_COLOR = QStringLiteral("lineColor");
    inline static const QString LINE_STYLE = QStringLiteral("lineStyle");
    inline static const QString ARROW_TYPE = QStringLiteral("arrowType");
    inline static const QString ARROW_STYLE = QStringLiteral("arrowStyle");
    inline static const QString CONTROL_POINT = QStringLiteral("controlPoint");
    inline static const QString POINT_GROUP = QStringLiteral("pointGroup");

    explicit LineControl(QWidget *parent = nullptr);

protected:
    void build() override;
    QStringList frames() const override;
    void getProperty(const QString &type) override;
    void setProperty(const QString &type) override;
    void changeVisible(const QString &type) override;

private:
    struct Row
    {
        QString member;
        QString key;
        // The bend points belong to straight lines only.
        bool linesOnly;
    };
    static const QList<Row> &rows();
    static bool applies(const Row &row, const QString &type);

    QWidget *_pointGroup = nullptr;
};

} // namespace pitchnote::portraits
