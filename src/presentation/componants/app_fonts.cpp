#include "presentation/componants/app_fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>

namespace {

Q_LOGGING_CATEGORY(lcFonts, "quorvel.ui.fonts")

// Font files barely shrink, so the resource compiler stores them as they are; the font database
// then reads them where they lie in the program instead of keeping a heap copy of each (~1.8 MB
// together, for the whole run). A compressed resource has to be unpacked, and takes the copy.
QString addFont(const QString &path)
{
    const QResource resource(path);
    const int id = resource.compressionAlgorithm() == QResource::NoCompression
                       ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                             reinterpret_cast<const char *>(resource.data()), resource.size()))
                       : QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qCWarning(lcFonts) << "cannot load font" << path;
        return {};
    }
    return families.constFirst();
}

} // namespace

AppFonts::AppFonts(QObject *parent)
    : QObject(parent), m_text(addFont(QStringLiteral(":/Quorvel/assets/fonts/bahjiii.ttf"))),
      m_icons(addFont(QStringLiteral(":/Quorvel/assets/fonts/MaterialIcons-Regular.ttf")))
{
    addFont(QStringLiteral(":/Quorvel/assets/fonts/bahjiii-bold.ttf"));
}
