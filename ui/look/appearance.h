#pragma once
// Colours and fonts of the window, as the program has always looked.

#include <QColor>
#include <QFont>

class QApplication;

namespace appearance {

inline const QColor ButtonFace{240, 240, 240};
inline const QColor WindowText{0, 0, 0};
inline const QColor Cream{255, 251, 240};
inline const QColor Maroon{128, 0, 0};
inline const QColor RubberBand{0, 128, 0};
inline const QColor NodeFill{255, 0, 0};
inline const QColor Route{0, 0, 255};
// Orange of the Okabe–Ito set: apart from the blue route for colour-blind eyes too.
inline const QColor ShortestRoute{230, 159, 0};
// Its outline: light against the maroon links and the cells' greys alike.
inline const QColor ShortestRouteOutline{255, 255, 255};

// Loads the Tahoma-compatible face when installed; sets style, palette and the font of
// everything that is not the window itself (dialogs, menus, tooltips).
void apply(QApplication& app);

// The font of the program's dialogs, menus and tooltips: the desktop's general font. The
// window's own face states a line smaller than its letters (Tahoma's line is 12 pixels at
// a character height of 10, the free face's 10): in Qt's dialogs, which lay texts out by
// the stated line, Ä, Ö and Ü would lose their dots and two-line texts would touch.
QFont dialogFont();

// Tahoma (or the system sans) with the given character height in pixels.
QFont tahoma(int pixelHeight, bool bold = false);

// Tahoma's line metrics at a character height, as the layout was made with: the face
// installed here may have other vertical metrics, so texts are placed by these.
int textAscent(int pixelHeight);
int textHeight(int pixelHeight);
// The character height of a font in pixels, whether it was given in pixels or points.
int pixelHeightOf(const QFont& font);

// The node canvas's own default font: 8 points of the dialog face at 96 dpi.
QFont nodeCanvasFont();

}  // namespace appearance
