import QtQuick.Dialogs

// The platform's file chooser for one existing file; MediaService gives it the image filter.
FileDialog {
    fileMode: FileDialog.OpenFile
}
