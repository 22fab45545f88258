/*
 * Opens the view's file chooser and hands the picked image's path back through a coroutine.
 * choose() builds a chooser, opens it and sleeps until a slot records the answer in m_accepted and
 * emits chooserClosed; it then reads the selection and disposes of the chooser. Static helpers
 * supply the filter text, the name patterns and the start folder.
 */
#include "core/utils/media_service.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

namespace {

Q_LOGGING_CATEGORY(lcImageChooser, "quorvel.files")

// The kinds a student's photo of a card or a receipt comes in, and that the back-end stores.
QStringList imageSuffixes()
{
    // Kept in lower case, because imageGlobs() pairs each letter with its upper-case form.
    return {QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpeg"),
            QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("webp")};
}

} // namespace

QString MediaService::imageNameFilter()
{
    return QStringLiteral("Images (") + imageSuffixes().join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QStringList MediaService::imageGlobs()
{
    QStringList globs;
    const QStringList suffixes = imageSuffixes();
    for (const QString &suffix : suffixes) {
        // The listing matches names case-sensitively here, and a camera's IMG_0001.JPG or a
        // renamed Photo.Jpg is as much an image as photo.jpg: every letter is a [xX] set.
        QString glob = QStringLiteral("*.");
        // For png this builds *.[pP][nN][gG].
        for (const QChar c : suffix)
            glob += QLatin1Char('[') + c + c.toUpper() + QLatin1Char(']');
        globs << glob;
    }
    return globs;
}

QUrl MediaService::startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The platform may name a Pictures folder that does not exist, so the directory itself is
    // checked.
    const bool hasPictures = !pictures.isEmpty() && QFileInfo(pictures).isDir();
    return QUrl::fromLocalFile(hasPictures ? pictures : QDir::homePath());
}

void MediaService::setChooser(QQmlComponent *chooser)
{
    if (m_chooser == chooser)
        return;
    m_chooser = chooser;
    emit chooserChanged();
}

std::optional<QString> MediaService::chosenPath(bool accepted, const QUrl &selected)
{
    if (!accepted)
        return std::nullopt;
    // An accepted URL that is not a local file gives an empty string, which stays distinct from
    // the nullopt of a cancelled pick.
    return selected.isLocalFile() ? selected.toLocalFile() : QString();
}

QCoro::QmlTask MediaService::getFile()
{
    return choose();
}

QCoro::Task<QVariant> MediaService::choose()
{
    auto *host = qobject_cast<QQuickItem *>(parent());
    if (!host) {
        qCWarning(lcImageChooser)
            << "the file chooser needs a service declared inside an item of a view";
        co_return QVariant();
    }
    if (!m_chooser) {
        qCWarning(lcImageChooser) << "the file chooser needs the view's chooser";
        co_return QVariant();
    }
    QObject *chooser = m_chooser->createWithInitialProperties(
        {{QStringLiteral("nameFilters"), QStringList{imageNameFilter()}},
         {QStringLiteral("currentFolder"), startFolder()},
         {QStringLiteral("parentWindow"), QVariant::fromValue(host->window())}},
        m_chooser->creationContext());
    if (!chooser) {
        qCWarning(lcImageChooser) << "the file chooser could not be made:"
                                  << m_chooser->errorString();
        co_return QVariant();
    }
    // Should the view's item go away first, it takes the chooser with it; chooserGuard then reads
    // as null.
    chooser->setParent(host);
    const QPointer<QObject> chooserGuard(chooser);
    // The chooser comes from a QML component and is held as a plain QObject, so its signals are
    // connected by name at run time.
    connect(chooser, SIGNAL(accepted()), this, SLOT(chooserAccepted()));
    connect(chooser, SIGNAL(rejected()), this, SLOT(chooserRejected()));

    const QPointer<MediaService> self(this);
    QMetaObject::invokeMethod(chooser, "open");
    co_await qCoro(this, &MediaService::chooserClosed);
    // The service may be destroyed while the coroutine waits; its members are out of reach then.
    if (!self)
        co_return QVariant();
    QUrl selected;
    if (chooserGuard) {
        selected = chooserGuard->property("selectedFile").toUrl();
        chooserGuard->deleteLater();
    }
    const std::optional<QString> path = chosenPath(m_accepted, selected);
    co_return path ? QVariant(*path) : QVariant();
}

void MediaService::chooserAccepted()
{
    // Set before the signal, since the coroutine reads it once woken.
    m_accepted = true;
    emit chooserClosed();
}

void MediaService::chooserRejected()
{
    m_accepted = false;
    emit chooserClosed();
}
