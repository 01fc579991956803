/*
 * Gives the app its settings through static calls. The service address and access code are taken
 * from the environment on each call, with built-in values to fall back on, while target, language
 * and touch alpha live in one shared Settings object that the setters change in memory. The site
 * name feeds both the default address and the storage folder, so changing it moves both. The
 * application id is looked up in an XML descriptor held in the Qt resources.
 */
#include "pitchnote/Config.h"

#include "pitchnote/ServiceDefaults.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <pugixml.hpp>

namespace pitchnote {

namespace {

const QString SITE_NAME = QStringLiteral("pitchnote.net");
const QString DESCRIPTOR = QStringLiteral(":/application.xml");
constexpr const char *URL_VARIABLE = "PITCHNOTE_SERVICE_URL";
constexpr const char *CODE_VARIABLE = "PITCHNOTE_SERVICE_CODE";

QString defaultUrl()
{
    return QStringLiteral("https://") + SITE_NAME + QStringLiteral("/books/");
}

// The environment's address when it is a whole http or https address.
QString serviceUrl()
{
    const QString given = qEnvironmentVariable(URL_VARIABLE);
    // An unset variable and an empty one both read as empty, so neither causes a warning.
    if (given.isEmpty())
        return defaultUrl();
    const QUrl url(given, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning("%s is not an http or https address; using the default service", URL_VARIABLE);
        return defaultUrl();
    }
    return url.toString();
}

struct Settings
{
    QString target = QStringLiteral("mobile");
    QString lang = QStringLiteral("en");
    double touchAlpha = 0.0;
};

Settings &settings()
{
    // Built on the first call, so the defaults are in place even when another static initialiser
    // asks first. The fields have no lock.
    static Settings instance;
    return instance;
}

QString namespaceOf(const pugi::xml_node &element)
{
    const QString name = QString::fromUtf8(element.name());
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const QString attribute
        = colon < 0 ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + name.left(colon);
    // The nearest declaration wins, as XML scoping demands: for "a:id" the walk looks for
    // "xmlns:a" on the element itself, then on each ancestor. An undeclared prefix gives an empty
    // string.
    for (pugi::xml_node node = element; node; node = node.parent()) {
        const pugi::xml_attribute declared = node.attribute(attribute.toUtf8().constData());
        if (declared)
            return QString::fromUtf8(declared.value());
    }
    return {};
}

QString localName(const pugi::xml_node &element)
{
    const QString name = QString::fromUtf8(element.name());
    // Without a colon indexOf gives -1, so mid starts at 0 and keeps the whole name; "a:id" gives
    // 2 and leaves "id".
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

} // namespace

QString Config::siteName()
{
    return SITE_NAME;
}

QString Config::url()
{
    return serviceUrl();
}

QString Config::serviceCode()
{
    const QString given = qEnvironmentVariable(CODE_VARIABLE);
    return given.isEmpty() ? QString::fromLatin1(ServiceDefaults::ACCESS_CODE) : given;
}

QString Config::target()
{
    return settings().target;
}

void Config::setTarget(const QString &value)
{
    settings().target = value;
}

bool Config::isMobile()
{
    return settings().target == QLatin1String("mobile");
}

QString Config::lang()
{
    return settings().lang;
}

void Config::setLang(const QString &value)
{
    settings().lang = value;
}

double Config::touchAlpha()
{
    return settings().touchAlpha;
}

void Config::setTouchAlpha(double value)
{
    settings().touchAlpha = value;
}

QString Config::storageDir()
{
    return QUrl::fromLocalFile(storagePath()).toString() + QLatin1Char('/');
}

QString Config::storagePath()
{
    return QDir::homePath() + QLatin1Char('/') + SITE_NAME;
}

QString Config::appId()
{
    QFile file(DESCRIPTOR);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    pugi::xml_document document;
    if (!document.load_buffer(text.constData(), size_t(text.size())))
        return {};
    const pugi::xml_node root = document.document_element();
    const QString rootNamespace = namespaceOf(root);
    for (const pugi::xpath_node &found : root.select_nodes(".//*")) {
        const pugi::xml_node node = found.node();
        // Comparing namespaces as well as names skips an "id" that belongs to an embedded foreign
        // vocabulary. With no match, or a descriptor that cannot be opened or parsed, the result
        // is empty.
        if (localName(node) == QLatin1String("id") && namespaceOf(node) == rootNamespace)
            return QString::fromUtf8(node.text().get()).trimmed();
    }
    return {};
}

} // namespace pitchnote
