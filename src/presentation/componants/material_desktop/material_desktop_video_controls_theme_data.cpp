#include "material_desktop_video_controls_theme_data.h"

const MaterialDesktopVideoControlsThemeData &MaterialDesktopVideoControlsThemeData::instance()
{
    static const MaterialDesktopVideoControlsThemeData theme;
    return theme;
}

MaterialDesktopVideoControlsThemeData *MaterialDesktopVideoControlsThemeData::create(QQmlEngine *,
                                                                                     QJSEngine *)
{
    // QML only reads constants; the one instance is shared by every engine and never freed by one.
    auto *theme = const_cast<MaterialDesktopVideoControlsThemeData *>(&instance());
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}
