// A glyph of the Material Icons font by its name; the font's ligatures turn the name into the
// picture:
//   MaterialIcon { glyph: "visibility"; size: 24; color: AppColors.primary }
import QtQuick
import Quorvel

Text {
    property string glyph
    property int size: 24

    text: glyph
    font.family: AppFonts.icons
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
