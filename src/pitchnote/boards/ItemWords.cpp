/*
 * Puts a board item into words: what it is, then its details, then where it lies on the field.
 * name() collects the parts and joins them with the language's separator; markers get their words
 * from playerWords, other items start from kind(). place() works from the field's size and margins
 * and gives nothing when there is no usable field, in which case the name simply ends earlier.
 */
#include "pitchnote/boards/ItemWords.h"

#include "pitchnote/ColourWords.h"
#include "pitchnote/Lang.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/FrameBase.h"

#include <QStringList>

namespace pitchnote::boards {

namespace {

const QString BALL = QStringLiteral("ball");
constexpr int ACROSS_PARTS = 3;

QString separator()
{
    return Lang::text(", ", "、");
}

QString playerWords(const frames::FrameBase &item)
{
    // A ball is named by that word alone; its team, number and name are not read.
    if (item.getProperty(QStringLiteral("pieceType")).toString() == BALL)
        return Lang::text("Ball", "ボール");
    const QString team = item.getProperty(QStringLiteral("team")).toString();
    // Any other team value falls back to the plain word. A home marker with number 7 and name
    // "Ann" reads "Home player 7, Ann" in English.
    QString words = team == figures::Marker::HOME_TEAM ? Lang::text("Home player", "ホーム 選手")
        : team == figures::Marker::AWAY_TEAM ? Lang::text("Away player", "アウェイ 選手")
                                             : Lang::text("Player", "選手");
    const QString number = item.getProperty(QStringLiteral("number")).toString().trimmed();
    if (!number.isEmpty())
        words += QLatin1Char(' ') + number;
    const QString name = item.getProperty(QStringLiteral("playerName")).toString().trimmed();
    if (!name.isEmpty())
        words += separator() + name;
    return words;
}

} // namespace

QString ItemWords::kind(const frames::FrameBase &item)
{
    const QString type = item.frameType();
    if (const ItemKinds::Kind *known = ItemKinds::find(type))
        return known->item.text();
    return Lang::text("Item", "アイテム");
}

QString ItemWords::name(const frames::FrameBase &item, const fields::IField *field)
{
    const QString type = item.frameType();
    QStringList parts;
    if (type == BoardNames::MARKER_ACTION) {
        parts << playerWords(item);
    } else if (type == BoardNames::TEXT_ACTION) {
        parts << kind(item);
        // simplified() folds line breaks and runs of spaces, so a caption of several lines reads
        // as one phrase.
        const QString text = item.getProperty(QStringLiteral("text")).toString().simplified();
        if (!text.isEmpty())
            parts << text;
    } else {
        parts << kind(item);
        const QVariant colour = item.getProperty(QStringLiteral("color"));
        // Only the low 24 bits go on to be named: 0x80FF0000 becomes 0xFF0000.
        if (colour.isValid())
            parts << ColourWords::name(colour.toUInt() & 0xFFFFFF);
    }
    const QString where = place(item.point(), field);
    if (!where.isEmpty())
        parts << where;
    return parts.join(separator());
}

QString ItemWords::place(const QPointF &point, const fields::IField *field)
{
    if (!field)
        return {};
    // Margins lie on both sides: a width of 340 with margins of 20 leaves 300 to play on.
    const double playingWidth = field->width() - 2.0 * field->marginX();
    const double playingLength = field->height() - 2.0 * field->marginY();
    if (playingWidth <= 0 || playingLength <= 0)
        return {};
    // Fractions of the playing area, 0 to 1 with both edges counted as on the field. With the
    // sizes above, x = 170 gives 0.5, and int(0.5 * 3) = 1 is the centre.
    const double across = (point.x() - field->marginX()) / playingWidth;
    const double along = (point.y() - field->marginY()) / playingLength;
    if (across < 0 || across > 1 || along < 0 || along > 1)
        return Lang::text("off the field", "フィールド外");
    // A point right on the far edge gives 3, which the minimum brings back to the last third, 2.
    const int third = std::min(ACROSS_PARTS - 1, int(across * ACROSS_PARTS));
    const QString side = third == 0 ? Lang::text("left wing", "左サイド")
        : third == 1                ? Lang::text("centre", "中央")
                                    : Lang::text("right wing", "右サイド");
    // The halfway line itself counts as the own half.
    const QString half
        = along >= 0.5 ? Lang::text("own half", "自陣") : Lang::text("opponent's half", "敵陣");
    return side + separator() + half;
}

} // namespace pitchnote::boards
