#pragma once
// Room for whole letters in message boxes. Faces state a line that is smaller than some of
// their letters: the dots of Ä, Ö and Ü reach above the stated ascent, so on a label's
// first line they are cut off, and on the next line they touch the descenders above.
// Each message box, as it is shown, gets its texts laid out with the room its face needs:
// a margin above the first line and lines far enough apart for a clear row between them.

#include <QObject>

class QFont;

class LetterRoom : public QObject {
public:
    explicit LetterRoom(QObject* parent = nullptr) : QObject(parent) {}

    // Pixels the tallest capitals and the deepest descenders of `font` reach beyond its
    // stated ascent and descent, drawn as the screen draws them.
    struct Overhang {
        int above = 0;
        int below = 0;
    };
    static Overhang overhangOf(const QFont& font);

    // A plain message text as rich text whose lines have room for `overhang` between them; its
    // characters stay as they are.
    static QString roomyText(const QString& plain, const QFont& font, Overhang overhang);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
