#include "pitchnote/Util.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace pitchnote {

namespace {

constexpr double TOUCH_RADIUS = 40.0;
constexpr double TOUCH_DISTANCE = 80.0;

struct Touch
{
    double value = TOUCH_RADIUS;
    int offset = int(TOUCH_DISTANCE);
};

Touch &touch()
{
    static Touch instance;
    return instance;
}

void offerUnder(const QString &family, const QString &resource)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    if (id < 0)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        QFont::insertSubstitution(family, families.first());
}

} // namespace

void Util::setBoardScale(double scale)
{
    if (scale <= 0)
        return;
    touch().value = TOUCH_RADIUS / scale;
    touch().offset = int(TOUCH_DISTANCE / scale);
}

double Util::touchValue()
{
    return touch().value;
}

int Util::touchOffset()
{
    return touch().offset;
}

void Util::installFonts()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    offerUnder(gothicFamily(), QStringLiteral(":/fonts/gothic.ttf"));
    offerUnder(handFamily(), QStringLiteral(":/fonts/hand.ttf"));
}

QString Util::gothicFamily()
{
    return QStringLiteral("sazanami-gothic");
}

QString Util::handFamily()
{
    return QStringLiteral("kiloji");
}

} // namespace pitchnote
