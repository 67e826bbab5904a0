#pragma once
// The tool bar's 20 x 20 images on white, drawn at start-up.

#include <QPixmap>

namespace toolbarimages {

QPixmap network();     // image 0: three red nodes linked in a triangle by dark red lines
QPixmap clear();       // image 1: a black X
QPixmap flowWidths();  // image 2: red discs of several sizes
QPixmap open();        // an open folder
QPixmap save();        // a disk
QPixmap saveAs();      // a disk with a pencil
QPixmap undo();        // an arrow bent back to the left
QPixmap redo();        // an arrow bent forward to the right
QPixmap relayout();    // three red nodes linked, with a curved arrow round them
QPixmap fit();         // a red node inside a frame, with arrows from the corners pointing in
QPixmap exportTo();    // a written page with an arrow leaving it to the right
QPixmap statistics();  // three bars of a histogram
QPixmap heatMap();     // a grid of squares shaded light to dark
QPixmap live();        // a table cell with a circular arrow: the table follows
QPixmap menu();        // three bars, one above the other

}  // namespace toolbarimages
