#pragma once

#include "pitchnote/boards/Container.h"

#include <QString>

#include <vector>

namespace pitchnote::fields {
class FieldBase;
class IField;
} // namespace pitchnote::fields

namespace pitchnote::boards {

// The registry of the seven fields: made once, kept, and shown one at a time.
class FieldLayer : public Container
{
    Q_OBJECT

public:
    inline static const QString FOOTBALL1 = QStringLiteral("football1");
    inline static const QString FOOTBALL2 = QStringLiteral("football2");
    inline static const QString FOOTBALL3 = QStringLiteral("football3");
    inline static const QString FUTSAL = QStringLiteral("futsal");
    inline static const QString AMERICAN1 = QStringLiteral("american1");
    inline static const QString AMERICAN2 = QStringLiteral("american2");
    inline static const QString VOLLEYBALL = QStringLiteral("Volleyball");

    explicit FieldLayer(QGraphicsItem *parent = nullptr);

    static const QStringList &names();
    static bool isFieldName(const QString &name);

    // Shows the named field; a name outside the registry changes nothing.
    void changeField(const QString &name);
    fields::IField *currentField() const;

private:
    std::vector<fields::FieldBase *> _fields;
    fields::FieldBase *_current = nullptr;
};

} // namespace pitchnote::boards
