#include "pitchnote/Util.h"

#include "pitchnote/StoredForm.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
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

// The faces are stored uncompressed in the program, which stays mapped for its whole run, so the
// font database reads them where they lie. Registering by resource name would first copy all
// 12 MB of them, at every start.
QByteArray faceData(const QString &resource)
{
    const QResource face(resource);
    if (!face.isValid())
        return {};
    if (face.compressionAlgorithm() != QResource::NoCompression)
        return face.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char *>(face.data()),
                                   qsizetype(face.size()));
}

void offerUnder(const QString &family, const QString &resource)
{
    const int id = QFontDatabase::addApplicationFontFromData(faceData(resource));
    if (id < 0)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        QFont::insertSubstitution(family, families.first());
}

struct EmbeddedFace
{
    QString family;
    QString resource;
    bool installed = false;
};

// Registers the face once per run; the font database needs the application to exist.
QString familyOf(EmbeddedFace &face)
{
    if (!face.installed && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        face.installed = true;
        offerUnder(face.family, face.resource);
    }
    return face.family;
}

EmbeddedFace &gothicFace()
{
    static EmbeddedFace face { Util::GOTHIC_FAMILY, QStringLiteral(":/fonts/gothic.ttf") };
    return face;
}

EmbeddedFace &handFace()
{
    static EmbeddedFace face { Util::HAND_FAMILY, QStringLiteral(":/fonts/hand.ttf") };
    return face;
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
    familyOf(gothicFace());
}

QString Util::gothicFamily()
{
    return familyOf(gothicFace());
}

QString Util::handFamily()
{
    return familyOf(handFace());
}

QString Util::fontFamily(const QString &family)
{
    for (EmbeddedFace *face : { &gothicFace(), &handFace() }) {
        if (family == face->family)
            return familyOf(*face);
    }
    return family;
}

void Util::convertToOld(pugi::xml_document &document)
{
    StoredForm::toStored(document);
}

void Util::convert(pugi::xml_document &document)
{
    StoredForm::toWorking(document);
}

} // namespace pitchnote
