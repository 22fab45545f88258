#include "presentation/componants/app_fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>

Q_LOGGING_CATEGORY(lcFonts, "quorvel.ui.fonts")

namespace {

// The font files are stored uncompressed in the program, so the font database reads them where
// they lie instead of taking a heap copy of each (~1.8 MB together, for as long as the program
// runs); only the pages a glyph needs are ever read in.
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
