// The program's text. API:
//   CustomText {
//       text: "..."
//       kind: TextStyleEnum.normal      // .normal 15/500 (default), .title 22/500, .caption 12/300
//       fontSize: 19                    // optional, replaces the kind's size
//       fontWeight: 700                 // optional, replaces the kind's weight
//       color: "white"                  // optional; otherwise the theme's text colour
//       horizontalAlignment: Text.AlignHCenter   // optional; otherwise the start edge
//   }
// Wraps at the available width; never elides or clips.
import QtQuick
import QtQuick.Controls
import Quorvel

Label {
    property int kind: TextStyleEnum.normal
    property int fontSize: 0
    property int fontWeight: 0

    font.family: AppFonts.text
    font.pixelSize: TextStyles.pixelSize(kind, fontSize)
    font.weight: TextStyles.weight(kind, fontWeight)
    wrapMode: Text.Wrap
}
