#pragma once
// The program as the desktop knows it: its names, its window icon, and Qt's own texts in
// the user's language.

class QApplication;
class QCoreApplication;

namespace appidentity {

// The program's name and its icon's name in the hicolor theme.
inline constexpr const char* Name = "erreichbarkeitsanalyse";

// Sets the application's name, display name, version, desktop file name and window icon,
// and installs Qt's translations for the system locale. Call once, right after creating
// the application; the translator lives as long as the application.
void apply(QApplication& app);

// Qt's own texts (dialogs, buttons, the command line's help) in the language of the system
// locale, where qt6-translations-l10n has it; the translator lives as long as `app`.
void installQtTranslations(QCoreApplication& app);

}  // namespace appidentity
