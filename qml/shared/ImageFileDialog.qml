import QtQuick.Dialogs

// The file chooser for one existing file; MediaService gives it the image filter, the folder to
// open in and the listing's patterns. Always Qt's own chooser: a platform's chooser would read
// its patterns from the readable label, which has none.
FileDialog {
    fileMode: FileDialog.OpenFile
    // Qt 6.4's type information leaves out the dialog's options and their values, so qmllint
    // knows neither; the engine does.
    options: FileDialog.DontUseNativeDialog // qmllint disable type
}
