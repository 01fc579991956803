#pragma once

#include "pitchnote/controls/MobileFileControl.h"

#include <QByteArrayView>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace pitchnote::fuzz {

// The file tabs' slots, saved and loaded as their buttons do, with a way to put any bytes into
// a slot's file.
class SlotFiles : public controls::MobileFileControl
{
public:
    using MobileFileControl::loadSlot;
    using MobileFileControl::loadTeamSlot;
    using MobileFileControl::saveSlot;
    using MobileFileControl::saveTeamSlot;

    static void put(const QString &path, QByteArrayView bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(bytes.data(), bytes.size()) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
            std::abort();
        }
    }
};

} // namespace pitchnote::fuzz
