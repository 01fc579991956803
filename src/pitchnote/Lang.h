#pragma once

#include <QString>

namespace pitchnote {

// Message texts of the share and import panels; each read follows Config::lang().
class Lang
{
public:
    Lang() = delete;

    static QString shareExp();
    static QString shareCheck();
    static QString shareInfo();
    static QString imageSize();
    static QString importNumber();
    static QString importTeam();
    static QString nowProcessing();
    static QString noData();
    static QString error();
    static QString complete();
    static QString sorry();
};

} // namespace pitchnote
