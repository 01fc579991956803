#pragma once

#include <QString>

namespace pitchnote {

// Class-level settings of the whole application; nothing is read from a file.
class Config
{
public:
    Config() = delete;

    // The sharing service's site: host of url, storage folder name and credit text.
    static QString siteName();
    // The service's address, "/books/" on its site; PITCHNOTE_SERVICE_URL points the app at
    // another service (an http or https address; anything else is ignored).
    static QString url();
    // The service access code sent with every request; PITCHNOTE_SERVICE_CODE overrides it.
    // Never written to a log, a message or the screen.
    static QString serviceCode();

    static QString target();
    static void setTarget(const QString &value);
    static bool isMobile();

    static QString lang();
    static void setLang(const QString &value);

    static double touchAlpha();
    static void setTouchAlpha(double value);

    // File-scheme URL of the storage folder, ending in "/".
    static QString storageDir();
    // Local path of the same folder, for file operations.
    static QString storagePath();

    static QString appId();
};

} // namespace pitchnote
