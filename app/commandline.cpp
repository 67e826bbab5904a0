/*
 * Turns the argument list into one action with its values, or into a German error text, all inside
 * the constructor; the accessors hand out what it stored. The checks run in a fixed order and the
 * first that applies decides: parse errors, repeated options, help, version, analysis, then the
 * window. The parser stays a member because the help text is made from it later. Nothing here
 * prints or exits: main() does that according to the action.
 */
#include "commandline.h"

#include "document/localpath.h"

namespace {

QString quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(text);
}

// The options QGuiApplication and QApplication take from the command line themselves.
void addQtOptions(QCommandLineParser& parser)
{
    // These take a value, and the parser must know it: otherwise the "vnc" of "-platform vnc"
    // would count as a positional argument and be opened as the network file.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
                             "title", "name", "style", "stylesheet"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("wert"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // These stand alone; given a value name, they would swallow the file name after them.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments)
{
    // Single-dash words are Qt's window options (-platform vnc), not bundles of letters.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.setApplicationDescription(
        QStringLiteral("Erreichbarkeitsanalyse in einem von Hand gezeichneten Netz."));
    const QCommandLineOption help = parser_.addHelpOption();
    const QCommandLineOption version = parser_.addVersionOption();
    const QCommandLineOption analyse(
        {QStringLiteral("a"), QStringLiteral("analyse")},
        QStringLiteral("Analysiert DATEI ohne Fenster und schreibt die Tabelle als CSV auf die "
                       "Standardausgabe."),
        QStringLiteral("DATEI"));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Schreibt die CSV-Tabelle nach PFAD statt auf die Standardausgabe (nur mit "
                       "--analyse)."),
        QStringLiteral("PFAD"));
    const QCommandLineOption fit(
        QStringLiteral("fit"),
        QStringLiteral("Analysiert das Netz in die Zeichenfläche eingepasst, wie das Fenster es einpasst, "
                       "statt mit den Positionen der Datei (nur mit --analyse)."));
    const QCommandLineOption summary(
        {QStringLiteral("s"), QStringLiteral("summary")},
        QStringLiteral("Schreibt statt der Tabelle die Kennzahlen (kürzeste Routen, Durchmesser, "
                       "Radius, Umwege) als JSON (nur mit --analyse)."));
    // Neither the program nor mpirun can tell whether the user's standard error is a
    // terminal once mpirun stands between them: the rank's is a pipe, so the user asks.
    const QCommandLineOption progress(
        QStringLiteral("progress"),
        QStringLiteral("Zeigt die analysierten Zeilen und die verbleibende Zeit auf der Standardfehlerausgabe "
                       "auch dann, wenn sie kein Terminal ist, etwa unter mpirun (nur mit --analyse)."));
    parser_.addOption(analyse);
    parser_.addOption(output);
    parser_.addOption(fit);
    parser_.addOption(summary);
    parser_.addOption(progress);
    // addOption() refuses a name that is already taken, and its result is not looked at here, so
    // an option of the program must not share a name with one of Qt's.
    addQtOptions(parser_);
    parser_.addPositionalArgument(QStringLiteral("DATEI"),
                                  QStringLiteral("Netzdatei (GraphML, GEXF, GML oder DOT), die das Fenster öffnet."),
                                  QStringLiteral("[DATEI]"));

    // Holds until a branch below sets another action, so an early return has only to fill in
    // error_.
    action_ = Action::Wrong;
    // parse() only reports failure, whereas process() would print the message and end the program
    // itself.
    if (!parser_.parse(arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        const QString last = arguments.size() > 1 ? arguments.last() : QString();
        // An unknown "x" is shown as "-x", a longer "foo" as "--foo". A missing value can only
        // concern the last word, as in a closing "--output"; a lone "-" is no option, and a word
        // with "=" brought its value along, so both get the parser's own text.
        if (!unknown.isEmpty())
            error_ = QStringLiteral("Unbekannte Option %1.")
                         .arg(quoted((unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                                     unknown.first()));
        else if (last.startsWith(QLatin1Char('-')) && last.size() > 1 && !last.contains(QLatin1Char('=')))
            error_ = QStringLiteral("Nach %1 fehlt der Wert.").arg(quoted(last));
        else
            error_ = QStringLiteral("Die Befehlszeile ist ungültig: %1").arg(parser_.errorText());
        return;
    }
    const QStringList files = parser_.positionalArguments();
    // values() has one entry per occurrence, short and long names together: "-a x --analyse y"
    // gives two. value() would quietly take the last one. This comes before help, so repeating an
    // option is an error even beside --help.
    if (parser_.values(analyse).size() > 1 || parser_.values(output).size() > 1) {
        error_ = QStringLiteral("%1 und %2 gelten nur einmal.").arg(quoted(QStringLiteral("--analyse")),
                                                                    quoted(QStringLiteral("--output")));
        return;
    }
    // addHelpOption() registers "help-all" too, but the option it returns does not answer for that
    // name. Help wins over --version and --analyse when they are given together.
    if (parser_.isSet(help) || parser_.isSet(QStringLiteral("help-all"))) {
        action_ = Action::Help;
        return;
    }
    if (parser_.isSet(version)) {
        action_ = Action::Version;
        return;
    }
    if (parser_.isSet(analyse)) {
        if (!files.isEmpty()) {
            error_ = QStringLiteral("Neben %1 ist keine weitere Datei erlaubt: %2.")
                         .arg(quoted(QStringLiteral("--analyse")), quoted(files.first()));
            return;
        }
        // An empty name names no file: it would not be standard output either.
        for (const QCommandLineOption* option : {&analyse, &output})
            if (parser_.isSet(*option) && parser_.value(*option).isEmpty()) {
                // names() keeps the order of the definition, short name first, so the last is the
                // long one: "output" for "o" and "output".
                error_ = QStringLiteral("%1 braucht einen Pfad, ein leerer gilt nicht.")
                             .arg(quoted(QStringLiteral("--") + option->names().constLast()));
                return;
            }
        action_ = Action::Analyse;
        file_ = parser_.value(analyse);
        // Empty when --output was not given, which stands for standard output; an empty value
        // given explicitly was turned away above.
        output_ = parser_.value(output);
        fit_ = parser_.isSet(fit);
        summary_ = parser_.isSet(summary);
        progress_ = parser_.isSet(progress);
        return;
    }
    // Reached only without --analyse. The first one set in this list is named, whatever the order
    // typed: "--progress --fit" complains about --fit.
    for (const QCommandLineOption* option : {&output, &fit, &summary, &progress})
        if (parser_.isSet(*option)) {
            error_ = QStringLiteral("%1 gilt nur zusammen mit %2.")
                         .arg(quoted(QStringLiteral("--") + option->names().constLast()),
                              quoted(QStringLiteral("--analyse")));
            return;
        }
    if (files.size() > 1) {
        error_ = QStringLiteral("Das Fenster öffnet nur eine Datei, angegeben sind %1.").arg(files.size());
        return;
    }
    action_ = Action::Window;
    // value(0) gives an empty string when no file was named, where indexing would run past the
    // end.
    file_ = files.value(0);
}

QStringList CommandLine::arguments(int argc, char* argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        // A file name that is not UTF-8 keeps its bytes, and so still names its file.
        list << document::pathFromBytes(argv[i]);
    return list;
}
