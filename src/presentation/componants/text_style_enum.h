#pragma once

#include <QObject>
#include <QQmlEngine>

// The text kinds of CustomText: `TextStyleEnum.normal` (the default), `.title`, `.caption`.
namespace TextStyleEnum {
Q_NAMESPACE
QML_ELEMENT

enum Kind { normal, title, caption };
Q_ENUM_NS(Kind)

} // namespace TextStyleEnum

// Size and weight of each text kind; a size or weight given by the caller (> 0) wins.
//   TextStyles.pixelSize(kind, givenSize)   normal 15, title 22, caption 12
//   TextStyles.weight(kind, givenWeight)    normal 500, title 500, caption 300
class TextStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static int pixelSize(int kind, int givenSize = 0);
    Q_INVOKABLE static int weight(int kind, int givenWeight = 0);
};
