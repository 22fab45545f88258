#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How far the subtitle line keeps from the edges of the picture it is drawn over. As made, the
// base padding, kept while no controls show.
class SubtitlePadding
{
    Q_GADGET
    QML_VALUE_TYPE(subtitlePadding)

    Q_PROPERTY(qreal left MEMBER left)
    Q_PROPERTY(qreal top MEMBER top)
    Q_PROPERTY(qreal right MEMBER right)
    Q_PROPERTY(qreal bottom MEMBER bottom)

public:
    qreal left = 16;
    qreal top = 0;
    qreal right = 16;
    qreal bottom = 24;

    bool operator==(const SubtitlePadding &) const = default;
};
