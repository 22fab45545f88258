import QtQuick.Dialogs
import Quorvel

// The file chooser for one existing file; MediaService gives it the image filter and the folder
// to open in, the view the listing's patterns. Always Qt's own chooser: a platform's chooser
// would read its patterns from the readable label, which has none.
FileDialog {
    // The patterns the listing matches names with (the label's words match nothing).
    required property list<string> listingGlobs

    fileMode: FileDialog.OpenFile
    // Qt 6.4's type information leaves out the dialog's options and their values, so qmllint
    // knows neither; the engine does.
    options: FileDialog.DontUseNativeDialog // qmllint disable type
    onVisibleChanged: {
        if (visible)
            FileDialogListing.restrict(parentWindow, listingGlobs)
    }
}
