/*
 * Searches a window's visible items, depth first, for the file dialog's list view and writes the
 * name patterns into that view's model, reporting whether it worked.
 */
#include "presentation/shared/file_dialog_listing.h"

#include <QLoggingCategory>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

Q_LOGGING_CATEGORY(lcImageChooser, "quorvel.files")

// A closed dialog's items may linger until their deferred deletion: only a shown listing counts.
QObject *listingBelow(QQuickItem *item)
{
    if (!item || !item->isVisible())
        return nullptr;
    // A view whose model is not a QObject gives null, and the search then goes on with its
    // siblings.
    if (item->objectName() == QLatin1String("fileDialogListView"))
        return item->property("model").value<QObject *>();
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QObject *listing = listingBelow(child))
            return listing;
    }
    return nullptr;
}

} // namespace

bool FileDialogListing::restrict(QQuickWindow *window, const QStringList &globs)
{
    QObject *listing = window ? listingBelow(window->contentItem()) : nullptr;
    // The write also fails when the model has no writable nameFilters, so both failures end in the
    // same warning.
    if (!listing || !QQmlProperty::write(listing, QStringLiteral("nameFilters"), globs)) {
        qCWarning(lcImageChooser)
            << "the file chooser's listing was not found: it lists every file";
        return false;
    }
    return true;
}
