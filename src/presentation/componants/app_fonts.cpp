#include "presentation/componants/app_fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "quorvel.ui.fonts")

namespace {

QString addFont(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qCWarning(lcFonts) << "cannot load font" << path;
        return {};
    }
    return families.constFirst();
}

} // namespace

AppFonts::AppFonts(QObject *parent)
    : QObject(parent)
    , m_text(addFont(QStringLiteral(":/Quorvel/assets/fonts/bahjiii.ttf")))
    , m_icons(addFont(QStringLiteral(":/Quorvel/assets/fonts/MaterialIcons-Regular.ttf")))
{
    addFont(QStringLiteral(":/Quorvel/assets/fonts/bahjiii-bold.ttf"));
}
