#pragma once
// The program as the desktop knows it: its names, its window icon, and Qt's own texts in
// the user's language.

class QApplication;

namespace appidentity {

// The program's name and its icon's name in the hicolor theme.
inline constexpr const char* Name = "erreichbarkeitsanalyse";

// Sets the application's name, display name, version, desktop file name and window icon,
// and installs Qt's translations for the system locale. Call once, right after creating
// the application; the translator lives as long as the application.
void apply(QApplication& app);

}  // namespace appidentity
