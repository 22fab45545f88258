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

// One step in the direction of the delta's sign: louder for a positive one, quieter for a
// negative one, and as it was for none.
inline double steppedBy(double volume, qreal delta)
{
    if (delta > 0)
        return louder(volume);
    if (delta < 0)
        return quieter(volume);
    return volume;
}

} // namespace VolumeSteps
