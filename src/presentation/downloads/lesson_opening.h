#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class MediaPlayer;

// Opens a rendition's link in the player: an https link as it is, the link of a download from
// the student's sealed file (read through the player's own protocol).
namespace LessonOpening {

QCoro::Task<bool> openAndWait(MediaPlayer *player, QString link);

} // namespace LessonOpening
