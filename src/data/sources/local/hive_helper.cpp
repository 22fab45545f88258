/*
 * Opens one settings box for the run and hands out typed reads of it. init moves the opened box
 * into the holder behind openBox, and the reads, settingBox and flush go through that holder;
 * until init has succeeded it is empty, so reads give none and flush does nothing. A failed write
 * travels the other way: the box's writer thread calls a handler, which queues a signal on the
 * thread the HiveNotices object lives in.
 */
#include "data/sources/local/hive_helper.h"

#include "box.h"

#include <QLoggingCategory>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcSettingsBox, "quorvel.settings")

std::unique_ptr<Box> &openBox()
{
    static std::unique_ptr<Box> box;
    return box;
}

const char *kindName(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return "yes/no";
    case QMetaType::QString:
        return "text";
    default:
        return "none";
    }
}

// The stored value when it has the expected kind; another kind is reported and ignored, so that
// the reader's default applies.
QVariant readAs(const QString &key, QMetaType::Type expected)
{
    const Box *box = openBox().get();
    if (!box)
        return {};
    QVariant value = box->get(key);
    // Kinds must match exactly, with no conversion: a stored text "true" read as yes/no gives
    // none, not true.
    if (value.isValid() && value.typeId() != expected) {
        qCWarning(lcSettingsBox) << "ignoring the stored" << key << "value: it is"
                                 << kindName(value) << "instead of"
                                 << kindName(QVariant(QMetaType(expected)));
        return {};
    }
    return value;
}

// Called on the box's writer thread.
void announceChoicesNotKept(HiveNotices *notices)
{
    QMetaObject::invokeMethod(
        notices,
        [notices] {
            // The queued call runs on the thread notices lives in, so the flag needs no lock. The
            // first run swaps false for true and emits; later ones get true back and stay silent.
            static bool told = false;
            if (!std::exchange(told, true))
                emit notices->choicesNotKept();
        },
        Qt::QueuedConnection);
}

} // namespace

HiveNotices *HiveNotices::instance()
{
    // Never deleted, so the pointer captured by the write failure handler stays valid until the
    // process ends.
    static auto *notices = new HiveNotices;
    return notices;
}

QCoro::Task<HiveHelper::OpenResult> HiveHelper::init()
{
    if (openBox())
        co_return OpenResult{OpenStatus::Opened, {}};
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        co_return OpenResult{OpenStatus::Failed,
                             QStringLiteral("The settings cannot be opened: the documents folder "
                                            "is unknown.")};
    Box::OpenResult opened = Box::open(documents, QStringLiteral("settings"));
    switch (opened.status) {
    case Box::OpenStatus::Opened: {
        HiveNotices *notices = HiveNotices::instance();
        // Set before the box is shared through openBox, so a write made through settingBox cannot
        // fail without a handler in place.
        opened.box->setWriteFailureHandler([notices] { announceChoicesNotKept(notices); });
        openBox() = std::move(opened.box);
        co_return OpenResult{OpenStatus::Opened, {}};
    }
    case Box::OpenStatus::Locked:
        co_return OpenResult{OpenStatus::AlreadyRunning,
                             QStringLiteral("Quorvel is already running")};
    case Box::OpenStatus::Failed:
        break;
    }
    co_return OpenResult{OpenStatus::Failed,
                         QStringLiteral("The settings cannot be opened: %1").arg(opened.error)};
}

Box *HiveHelper::settingBox()
{
    return openBox().get();
}

std::optional<bool> HiveHelper::readBool(const QString &key)
{
    const QVariant value = readAs(key, QMetaType::Bool);
    return value.isValid() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<QString> HiveHelper::readText(const QString &key)
{
    const QVariant value = readAs(key, QMetaType::QString);
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

void HiveHelper::flush()
{
    if (Box *box = openBox().get(); box && !box->flush())
        qCWarning(lcSettingsBox) << "some settings could not be written to disk";
}
