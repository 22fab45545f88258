#pragma once

#include "core/media/player/display_keep_awake.h"
#include "core/media/player/media_player.h"
#include "core/media/video/video_output.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The player's library is built without the views' QML module; these name its types for the
// views under the names they have in C++.
struct MediaPlayerForQml
{
    Q_GADGET
    QML_FOREIGN(MediaPlayer)
    QML_NAMED_ELEMENT(MediaPlayer)
};

struct VideoOutputForQml
{
    Q_GADGET
    QML_FOREIGN(VideoOutput)
    QML_NAMED_ELEMENT(VideoOutput)
};

struct DisplayKeepAwakeForQml
{
    Q_GADGET
    QML_FOREIGN(DisplayKeepAwake)
    QML_NAMED_ELEMENT(DisplayKeepAwake)
};

struct SeekPreviewForQml
{
    Q_GADGET
    QML_FOREIGN(SeekPreview)
    QML_NAMED_ELEMENT(SeekPreview)
    QML_UNCREATABLE("Every player has its own.")
};
