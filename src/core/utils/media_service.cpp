#include "core/utils/media_service.h"

#include <QCoro/QCoroSignal>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

Q_LOGGING_CATEGORY(lcImageChooser, "quorvel.files")

namespace {

const QUrl chooserView(QStringLiteral("qrc:/Quorvel/qml/shared/ImageFileDialog.qml"));

} // namespace

QString MediaService::imageNameFilter()
{
    QStringList patterns;
    const auto formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats) {
        // The chooser matches names case-sensitively here, and a camera's IMG_0001.JPG or a
        // renamed Photo.Jpg is as much an image as photo.jpg: every letter is a [xX] set.
        QString pattern = QStringLiteral("*.");
        for (const QChar c : QString::fromLatin1(format).toLower()) {
            if (c.isLetter())
                pattern += QLatin1Char('[') + c + c.toUpper() + QLatin1Char(']');
            else
                pattern += c;
        }
        patterns << pattern;
    }
    patterns.removeDuplicates();
    return QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::optional<QString> MediaService::chosenPath(bool accepted, const QUrl &selected)
{
    if (!accepted)
        return std::nullopt;
    return selected.isLocalFile() ? selected.toLocalFile() : QString();
}

QCoro::QmlTask MediaService::getFile()
{
    return choose();
}

QCoro::Task<QVariant> MediaService::choose()
{
    QQmlEngine *engine = qmlEngine(this);
    auto *host = qobject_cast<QQuickItem *>(parent());
    if (!engine || !host) {
        qCWarning(lcImageChooser) << "the file chooser needs a service declared inside an item of a view";
        co_return QVariant();
    }
    QQmlComponent component(engine, chooserView);
    QObject *chooser = component.createWithInitialProperties(
        {{QStringLiteral("nameFilters"), QStringList{imageNameFilter()}},
         {QStringLiteral("parentWindow"), QVariant::fromValue(host->window())}},
        qmlContext(this));
    if (!chooser) {
        qCWarning(lcImageChooser) << "the file chooser could not be made:" << component.errorString();
        co_return QVariant();
    }
    chooser->setParent(host);
    QPointer<QObject> chooserGuard(chooser);
    connect(chooser, SIGNAL(accepted()), this, SLOT(chooserAccepted()));
    connect(chooser, SIGNAL(rejected()), this, SLOT(chooserRejected()));

    QPointer<MediaService> self(this);
    QMetaObject::invokeMethod(chooser, "open");
    co_await qCoro(this, &MediaService::chooserClosed);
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
    m_accepted = true;
    emit chooserClosed();
}

void MediaService::chooserRejected()
{
    m_accepted = false;
    emit chooserClosed();
}
