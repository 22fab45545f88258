#pragma once

#include <QObject>
#include <QQmlEngine>

// The text kinds of CustomText. QML reads them as `TextStyleEnum.normal` (the default),
// `.title`, `.caption`: QML looks up only capitalised names as enum values, so the kinds are
// also constant properties of this singleton.
class TextStyleEnum : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int normal READ normalKind CONSTANT)
    Q_PROPERTY(int title READ titleKind CONSTANT)
    Q_PROPERTY(int caption READ captionKind CONSTANT)

public:
    enum Kind { normal, title, caption };
    Q_ENUM(Kind)

    using QObject::QObject;

    static int normalKind() { return normal; }
    static int titleKind() { return title; }
    static int captionKind() { return caption; }
};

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
