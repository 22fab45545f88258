#pragma once

#include "material_desktop_video_controls_theme_data.h"

#include <QtGlobal>

// The one step every volume gesture takes (wheel, vertical drag, arrow keys), kept to 0–100.
namespace VolumeSteps {

inline double louder(double volume)
{
    return qBound(0.0, volume + MaterialDesktopVideoControlsThemeData::volumeStep, 100.0);
}

inline double quieter(double volume)
{
    return qBound(0.0, volume - MaterialDesktopVideoControlsThemeData::volumeStep, 100.0);
}

// A wheel turned towards the user (positive delta) lowers the volume; away from the user raises
// it; a turn without a vertical part leaves it as it was.
inline double afterWheel(double volume, qreal verticalDelta)
{
    if (verticalDelta > 0)
        return quieter(volume);
    if (verticalDelta < 0)
        return louder(volume);
    return volume;
}

} // namespace VolumeSteps
