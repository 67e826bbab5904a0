#pragma once
// The program's command line: `erreichbarkeitsanalyse [DATEI]` opens the window (with
// DATEI loaded), `--analyse DATEI [--fit] [--summary] [--progress] [--output PFAD]` analyses
// without any window.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class CommandLine {
public:
    enum class Action { Window, Analyse, Help, Version, Wrong };

    // Reads the arguments as the program got them (the program's name first). Needs no
    // application object, so the program can tell before creating one whether it needs a
    // display. Qt's own window options (-platform, -style, ...) are known and left to Qt.
    explicit CommandLine(const QStringList& arguments);
    // main()'s arguments as the constructor takes them.
    static QStringList arguments(int argc, char* argv[]);

    Action action() const { return action_; }
    QString file() const { return file_; }      // to open or analyse; empty: none
    QString output() const { return output_; }  // --output; empty: standard output
    bool fit() const { return fit_; }            // --fit: the drawing fitted into the panel
    bool summary() const { return summary_; }   // --summary: the figures as JSON, not the table
    bool progress() const { return progress_; } // --progress: the progress line whatever stderr is
    QString error() const { return error_; }    // Wrong: what is wrong, German, one line
    // The help text; call it once an application object exists.
    QString helpText() const { return parser_.helpText(); }

private:
    QCommandLineParser parser_;
    Action action_ = Action::Window;
    QString file_;
    QString output_;
    bool fit_ = false;
    bool summary_ = false;
    bool progress_ = false;
    QString error_;
};
