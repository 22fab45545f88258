// The focus ring of a control over the lesson's picture: the controls' icon colour with a line
// of the colour that stands out most from it, since what lies behind is the picture, which the
// program does not choose; of the two lines one reads on any frame.
//   PictureFocusRing { target: button }
import QtQuick
import Quorvel

FocusRing {
    ringColor: MaterialDesktopVideoControlsThemeData.buttonIconColor
    // 3:1, what a ring needs.
    lineColor: ContrastColors.readableOn(ringColor, "black", 3)
}
